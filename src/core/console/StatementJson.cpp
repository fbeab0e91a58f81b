#include "core/console/StatementJson.h"

#include <cstdint>
#include <cstring>

#include "core/house/StateDocument.h"

namespace hc {
namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

// Whether a byte of the eight may be a control character, a byte beyond
// ASCII, a quote or a backslash: eight bytes tested at once, where a test
// per byte cost --json a third of its time. "May": a borrow can raise a
// false alarm, never miss one; AppendJsonString settles it.
bool MaybeNotPlain(std::uint64_t word)
{
    const auto zeroIn = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
    const std::uint64_t below = (word - 0x20 * kOnes) & ~word & kHighs;
    return ((word & kHighs) | below | zeroIn(word ^ ('"' * kOnes)) | zeroIn(word ^ ('\\' * kOnes))) != 0;
}

bool Plain(std::string_view text)
{
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, sizeof word);
        if (MaybeNotPlain(word))
            return false;
    }
    for (; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x20 || byte >= 0x80 || byte == '"' || byte == '\\')
            return false;
    }
    return true;
}

void AppendText(std::string& out, std::string_view text)
{
    if (!Plain(text)) {
        AppendJsonString(out, text);
        return;
    }
    out += '"';
    out += text;
    out += '"';
}

} // namespace

void AppendAnswerLine(std::string& elements, std::string_view line)
{
    if (!elements.empty())
        elements += ',';
    AppendText(elements, line);
}

void AppendStatementObject(std::string& out, std::string_view statement, const CommandOutcome& outcome,
                           std::string_view elements)
{
    out += "{\"statement\":";
    AppendText(out, statement);
    out += outcome.ok ? ",\"ok\":true" : ",\"ok\":false";
    out += ",\"answer\":[";
    out += elements;
    out += ']';
    if (!outcome.ok) {
        out += ",\"message\":";
        AppendText(out, outcome.message);
        out += ",\"word\":";
        AppendText(out, outcome.word);
    }
    out += '}';
}

} // namespace hc
