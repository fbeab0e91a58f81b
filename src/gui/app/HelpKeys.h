#pragma once
// The desktop's help keys on the console: F1 shows the Command System Help
// Screen, Shift+F1 the Console System Help Screen, as the console's two help
// buttons do, and like them not while a dialog holds the console.
class QShortcut;

namespace hcgui {

class TConsoleScreen;

struct HelpKeys {
    QShortcut* commandHelp; // F1
    QShortcut* consoleHelp; // Shift+F1
};

// The shortcuts live as children of the console.
HelpKeys AddHelpKeys(TConsoleScreen& console);

} // namespace hcgui
