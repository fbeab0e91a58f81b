#include "gui/help/CommandHelpScreen.h"

#include <QPushButton>

#include "gui/help/HelpTexts.h"

namespace hcgui {
namespace {

HelpScreenDesign Design()
{
    return HelpScreenDesign{
        "CommandHelpScreen",
        "Command System Help Screen",
        QPoint(169, 24),
        QSize(587, 446),
        QRect(8, 8, 561, 377),
        "Command system help text",
        CommandHelpLines(),
        {"&Cancel", "Cancel", QRect(336, 392, 137, 25)},
        {"Co&nsole Help Screen", "Console Help Screen", QRect(120, 392, 153, 25)},
    };
}

} // namespace

TCommandHelpScreen::TCommandHelpScreen(Action returnToConsole) : HelpScreenWindow(Design(), std::move(returnToConsole))
{
    connect(&Button1(), &QPushButton::clicked, this, &TCommandHelpScreen::Button1Click);
    connect(&Button2(), &QPushButton::clicked, this, &TCommandHelpScreen::Button2Click);
}

void TCommandHelpScreen::Button1Click()
{
    Leave();
}

void TCommandHelpScreen::Button2Click()
{
    // Does nothing until LinkHelpScreens has set the action; this window stays open behind the
    // other.
    ShowOther();
}

} // namespace hcgui
