#include "gui/help/ConsoleHelpScreen.h"

#include <QPushButton>

#include "gui/help/HelpTexts.h"

namespace hcgui {
namespace {

HelpScreenDesign Design()
{
    return HelpScreenDesign{
        "ConsoleHelpScreen",
        "Console System Help Screen",
        QPoint(19, 103),
        QSize(586, 469),
        QRect(7, 3, 561, 377),
        "Console system help text",
        ConsoleHelpLines(),
        {"Co&mmand Help Screen", "Command Help Screen", QRect(136, 400, 131, 25)},
        {"&Cancel", "Cancel", QRect(344, 400, 129, 25)},
    };
}

} // namespace

TConsoleHelpScreen::TConsoleHelpScreen(Action returnToConsole) : HelpScreenWindow(Design(), std::move(returnToConsole))
{
    connect(&Button1(), &QPushButton::clicked, this, &TConsoleHelpScreen::Button1Click);
    connect(&Button2(), &QPushButton::clicked, this, &TConsoleHelpScreen::Button2Click);
}

void TConsoleHelpScreen::Button1Click()
{
    ShowOther();
}

void TConsoleHelpScreen::Button2Click()
{
    Leave();
}

} // namespace hcgui
