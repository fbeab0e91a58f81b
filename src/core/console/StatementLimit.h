#pragma once
// How long one statement may be. No word of the language is longer than a
// few dozen characters, so a statement far beyond that is a paste or a file
// gone wrong; refusing it keeps every front end responsive and its memory
// flat. The limit counts bytes of the statement as typed (UTF-8). It is also
// what the desktop's command line holds, and the toolkit lays that line out
// at every paint: at 16 KiB a full line costs the idle console about one
// per cent of a core more, at 64 KiB four.
#include <cstddef>
#include <string>
#include <string_view>

namespace hc {

inline constexpr std::size_t kMostStatementBytes = 16 * 1024;

// How much of a refused statement its echo shows.
inline constexpr std::size_t kOverlongEchoBytes = 60;

// Whether a statement of this many bytes is refused unparsed.
constexpr bool StatementTooLong(std::size_t length)
{
    return length > kMostStatementBytes;
}

// The two log lines of a refused statement: its echo, cut short, and the
// answer. head is the statement's start (at least kOverlongEchoBytes of it
// where there are), length its whole size.
std::string OverlongEcho(std::string_view head, std::size_t length);
std::string OverlongAnswer();

// Said in the log when a paste or a key into the full command line was cut
// at the line's capacity: what stays there is longer than any statement that
// runs.
std::string CutPasteNotice();

} // namespace hc
