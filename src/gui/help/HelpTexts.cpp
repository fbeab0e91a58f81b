#include "gui/help/HelpTexts.h"

#include <QStringList>

namespace hcgui {
namespace {

// clang-format off
constexpr std::string_view kCommandHelp[] = {
    "Command system help:",
    "",
    "The Command System is available from the edit box at the very bottom of the screen.  Any entry in this box should ",
    "be followed by the user pressing the \"Process Command Line\" button; the command will be accepted and ",
    "processed by the system.",
    "",
    "If the command is invalid or not properly constructed, an appropriate error message will be presented.  Otherwise, a ",
    "response message will be provided.  The original (user-entered) command, and the system response, will be ",
    "displayed in the list box above the edit box where the original command was entered.  Up to several hundred ",
    "commands, and the corresponding responses, will be displayed in the list box; it is possible to scroll back through ",
    "the contents in order to review previous commands.",
    "",
    "The console screen display (with widgets corresponding to individual systems) will also be updated (in real time) in ",
    "response to any commands which are entered in the command line edit box.  This provides an alternate means of ",
    "feedback to the user regarding system status.",
    "",
    "Acceptable commands require some combination of the following:",
    "",
    "1. system identifiers.  Exactly one system identifier is required for each command.  System identifiers include the ",
    "following keywords:  heat, airconditioning, thermostattemperature, fan, music, computer, garagedoor, ",
    "securitysystem, coffee.",
    "",
    "2. area specifiers.  No area identifier is to be provided if the system identifier is either \"garagedoor\" or ",
    "\"securitysystem\".  For all other system identifiers, exactly one area specifier is required.  Area specifiers consist of ",
    "the following keywords:  bedroom1, bedroom2, bedroom3, bedroom4, bedroom5, bathroom1, bathroom2, ",
    "bathroom3, bathroom4, bathroom5, entertainmentroom, livingroom, office, kitchen, diningroom, basketballcourt, ",
    "pool.",
    "",
    "3. action indicators.  One action indicator is required in each command.  Most action indicators are specific to ",
    "certain systems; refer to printed documentation.  Action indicator words are:  on, off, show, set, speed, volume, ",
    "brew, and clean.",
    "",
    "4. parameter values.  Parameter values are required only for action indicators of \"speed\", \"volume\", and \"set\".",
    "",
    "Most keywords can be truncated to the first few characters.  This is described in more detail in the printed ",
    "documentation.  ",
};
// clang-format on

// The first line's "ystem" is how the window has always read.
// clang-format off
constexpr std::string_view kConsoleHelp[] = {
    "Console ystem help:",
    "",
    "The Console System is available by clicking the left-mouse button on the screen at the location of various buttons",
    "or other screen \"widgets.\"  For most of the buttons/widgets, a pop-up form will be presented which will provide",
    "further options to you.",
    "",
    "Each subsequent screen will display detailed information regarding the current state of the indicated system, with ",
    "user options.",
    "",
    "Any changes which are made through this (the console interface) will be actually implemented as statements which ",
    "are generated and sent to (and processed by) the command based interface.  These statements, and the response ",
    "statements indicating completion, are presented at the list box near the bottom of the main screen; they provide ",
    "information regarding the syntax of statements which the command based system can utilize.",
    "",
    "Further information regarding the use of the console based system can be found in the printed documentation.",
    "",
    "",
};
// clang-format on

} // namespace

// The span points into a static array and takes its length from it, so it stays valid for the
// whole run and follows when lines are added or removed.
std::span<const std::string_view> CommandHelpLines()
{
    return kCommandHelp;
}

std::span<const std::string_view> ConsoleHelpLines()
{
    return kConsoleHelp;
}

// Newlines go between the lines and not after the last: two lines "a" and "b" become "a\nb". A
// span with no lines gives an empty string.
QString HelpText(std::span<const std::string_view> lines)
{
    QStringList text;
    text.reserve(static_cast<qsizetype>(lines.size()));
    // A string_view need not end in a null character, so the length is passed along with the
    // pointer. The bytes are read as UTF-8, which the literals must therefore be if they go beyond
    // ASCII.
    for (std::string_view line : lines)
        text << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    // A newline inside a line would not be told apart from these separators and would show as an
    // extra line.
    return text.join(QLatin1Char('\n'));
}

} // namespace hcgui
