#pragma once
// The nine windows that start-up creates after the console, as the program
// reaches them. Each is created once, hidden, and lives until the program
// ends. A window is made by a maker so that the real dialogs and help
// screens can take the place of the placeholders one at a time.
#include <QWidget>

#include <functional>
#include <memory>

#include "seams/Controls.h"

namespace hcgui {

class HouseApp;

class AppWindow {
public:
    virtual ~AppWindow() = default;
    virtual QWidget& Window() = 0;
};

// A device dialog as the console's widget clicks reach it.
class DeviceWindow : public AppWindow {
public:
    // Fills the dialog from the widget's room, shows it and locks the console.
    virtual void AcceptBitBtnPopup(hc::Widget& widget) = 0;
};

// A help screen as the console's help buttons and the other help screen
// reach it.
class HelpWindow : public AppWindow {
public:
    // Shows the window, or brings it to the front when it is shown already.
    virtual void ShowHelp() = 0;
};

// Each maker is called once, in the start-up order, with the program whose
// earlier windows already exist (the house only from the fan dialog on: the
// thermostat comes before it).
struct WindowMakers {
    using Device = std::function<std::unique_ptr<DeviceWindow>(HouseApp&)>;
    using Help = std::function<std::unique_ptr<HelpWindow>(HouseApp&)>;
    Device thermostat;
    Device fan;
    Device music;
    Device computer;
    Device coffee;
    Help commandHelp;
    Help consoleHelp;
};

// The windows the program runs with: the five device dialogs and the two
// help screens.
WindowMakers DefaultWindowMakers();
// Empty windows with the captions, for tests of the console alone.
WindowMakers PlaceholderWindowMakers();

// Placeholders: an empty window with the caption; a device placeholder
// shows itself without locking the console, since it could not unlock it.
std::unique_ptr<DeviceWindow> MakePlaceholderDevice(const QString& caption);
std::unique_ptr<HelpWindow> MakePlaceholderHelp(const QString& caption);

} // namespace hcgui
