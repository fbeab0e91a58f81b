#include "shell/JsonOutput.h"

#include <utility>

namespace hc::shell {
namespace {

StateJson DirectiveObject(std::string_view line, bool ok)
{
    return {{"directive", line}, {"ok", ok}};
}

// A buffer grown by a long line is given back once the line is written: a
// script's one huge line must not stay in memory for the rest of it.
void Release(std::string& buffer)
{
    constexpr std::size_t kKept = 64 * 1024;
    if (buffer.capacity() > kKept)
        std::string().swap(buffer);
    buffer.clear();
}

} // namespace

void JsonOutput::LogAppended(const std::string& line)
{
    // A statement's first line is its echo, which the object's "statement"
    // already holds without the prefix.
    if (!inStatement_) {
        inStatement_ = true;
        return;
    }
    if (!answer_.empty())
        answer_ += ',';
    AppendJsonString(answer_, line);
}

void JsonOutput::StatementConcluded(std::string_view statement, const CommandOutcome& outcome)
{
    line_ += "{\"statement\":";
    AppendJsonString(line_, statement);
    line_ += outcome.ok ? ",\"ok\":true" : ",\"ok\":false";
    line_ += ",\"answer\":[";
    line_ += answer_;
    line_ += ']';
    if (!outcome.ok) {
        line_ += ",\"message\":";
        AppendJsonString(line_, outcome.message);
        line_ += ",\"word\":";
        AppendJsonString(line_, outcome.word);
    }
    line_ += '}';
    out_.AppendLine(line_);
    Release(line_);
    Release(answer_);
    inStatement_ = false;
    concluded_ = true;
}

bool JsonOutput::TakeConcluded()
{
    return std::exchange(concluded_, false);
}

void JsonOutput::Ignored(std::string_view line)
{
    Write({{"statement", line}, {"ok", true}, {"answer", StateJson::array()}});
}

void JsonOutput::Ticked(std::string_view line, long long ticks)
{
    StateJson object = DirectiveObject(line, true);
    object["ticks"] = ticks;
    Write(object);
}

void JsonOutput::Status(std::string_view line, StateJson houseDocument)
{
    StateJson object = DirectiveObject(line, true);
    object["status"] = std::move(houseDocument);
    Write(object);
}

void JsonOutput::Quit(std::string_view line)
{
    Write(DirectiveObject(line, true));
}

void JsonOutput::Done(std::string_view line)
{
    Write(DirectiveObject(line, true));
}

void JsonOutput::UnknownDirective(std::string_view line, std::string_view message)
{
    StateJson object = DirectiveObject(line, false);
    object["message"] = message;
    object["word"] = line;
    Write(object);
}

void JsonOutput::Write(const StateJson& object)
{
    out_.AppendLine(JsonLine(object));
}

} // namespace hc::shell
