#pragma once
// ConsoleHelpScreen: the widgets and the device dialogs.
#include "gui/help/HelpScreenWindow.h"

namespace hcgui {

class TConsoleHelpScreen final : public HelpScreenWindow {
    Q_OBJECT
public:
    // returnToConsole: the console's ReturnToConsole. LinkHelpScreens joins
    // the screen with CommandHelpScreen.
    explicit TConsoleHelpScreen(Action returnToConsole);

public slots:
    void Button1Click(); // "Co&mmand Help Screen"
    void Button2Click(); // "&Cancel"
};

} // namespace hcgui
