/*
 * Composes the log texts for statements and pastes over the size limit, with the numbers taken
 * from the header's constants.
 */
#include "core/console/StatementLimit.h"

#include "core/console/CommandConsole.h"

namespace hc {
namespace {

// The head ends before a character cut in two, so the echo stays valid UTF-8.
std::string_view WholeCharacters(std::string_view head)
{
    if (head.size() <= kOverlongEchoBytes)
        return head;
    // head[end] is the first byte left out. If a three-byte character fills bytes 59 to 61, byte
    // 60 is a continuation byte, so end steps back to 59 and the whole character is dropped.
    std::size_t end = kOverlongEchoBytes;
    while (end > 0 && (static_cast<unsigned char>(head[end]) & 0xC0) == 0x80)
        --end;
    return head.substr(0, end);
}

} // namespace

std::string OverlongEcho(std::string_view head, std::size_t length)
{
    std::string echo(kUserCommandEcho);
    echo += WholeCharacters(head);
    echo += "... (";
    echo += std::to_string(length);
    echo += " characters in all)";
    return echo;
}

std::string OverlongAnswer()
{
    return "Statement too long: a statement may hold at most " + std::to_string(kMostStatementBytes) +
           " characters; nothing was done.";
}

std::string CutPasteNotice()
{
    // The line holds one byte more than a statement may, so a full line of 16385 is refused and
    // not run truncated.
    return "Text cut short: the command line holds at most " + std::to_string(kMostStatementBytes + 1) +
           " characters, and a statement longer than " + std::to_string(kMostStatementBytes) + " is not run.";
}

} // namespace hc
