#include "shell/JsonOutput.h"

#include <utility>

#include "core/console/StatementJson.h"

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
    AppendAnswerLine(answer_, line);
}

void JsonOutput::StatementConcluded(std::string_view statement, const CommandOutcome& outcome)
{
    AppendStatementObject(line_, statement, outcome, answer_);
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
