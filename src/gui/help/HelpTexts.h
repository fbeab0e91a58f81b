#pragma once
// The fixed texts of the two help screens, one entry per line of the text
// box. Trailing blanks and the double blanks after full stops belong to the
// text; the box wraps long lines at its own width.
#include <span>
#include <string_view>

#include <QString>

namespace hcgui {

std::span<const std::string_view> CommandHelpLines();
std::span<const std::string_view> ConsoleHelpLines();

// The lines joined with a line feed, as the text box holds them.
QString HelpText(std::span<const std::string_view> lines);

} // namespace hcgui
