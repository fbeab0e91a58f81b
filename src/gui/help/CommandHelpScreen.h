#pragma once
// CommandHelpScreen: the command line and the words of the command language.
#include "gui/help/HelpScreenWindow.h"

namespace hcgui {

class TCommandHelpScreen final : public HelpScreenWindow {
    Q_OBJECT
public:
    // returnToConsole: the console's ReturnToConsole. LinkHelpScreens joins
    // the screen with ConsoleHelpScreen.
    explicit TCommandHelpScreen(Action returnToConsole);

public slots:
    void Button1Click(); // "&Cancel"
    void Button2Click(); // "Co&nsole Help Screen"
};

} // namespace hcgui
