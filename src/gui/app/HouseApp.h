#pragma once
// Start-up: the ten windows of the program, each created once and in order,
// living until the program ends.
#include <memory>

#include "core/system/HouseSystem.h"
#include "gui/console/MessageBoxReporter.h"
#include "gui/console/PictureStore.h"

class QApplication;

namespace hcgui {

class ConsoleZoom;
class DeviceDialogSet;
class DialogOwnership;
class TCommandHelpScreen;
class TConsoleHelpScreen;
class TConsoleScreen;

class HouseApp final {
public:
    // The program's look, the same on every desktop so that the fixed layout
    // holds: call once, before HouseApp is created.
    static void PrepareApplication(QApplication& application);

    // The console window, then the system over its controls (the console,
    // the vocabulary and the house, with the thermostat dialog created right
    // after the console), then the other four dialogs and the two help
    // screens. The house is built after the thermostat dialog, which
    // therefore finds it through the console when it opens.
    HouseApp();
    HouseApp(const HouseApp&) = delete;
    HouseApp& operator=(const HouseApp&) = delete;
    ~HouseApp();

    // The console opens filling the work area, at a fixed size; the others
    // stay hidden.
    void Show();

    TConsoleScreen& ConsoleScreen() { return *consoleScreen_; }
    hc::HouseSystem& System() { return *system_; }
    hc::TCommandConsole& Console() { return system_->Console(); }
    hc::TParseLists& ParseLists() { return system_->ParseLists(); }
    hc::TInterpreterLinks& InterpreterLinks() { return system_->InterpreterLinks(); }
    const PictureStore& Pictures() const { return pictures_; }
    hc::MessageReporter& Messages() { return messages_; }

    // The five device dialogs; the console's widget clicks reach them
    // through the set.
    DeviceDialogSet& Dialogs() { return *dialogs_; }
    TCommandHelpScreen& CommandHelpScreen() { return *commandHelpScreen_; }
    TConsoleHelpScreen& ConsoleHelpScreen() { return *consoleHelpScreen_; }
    // The dialogs as the console's own, and the zoom of every window; both
    // live as the console's children.
    DialogOwnership& Ownership() { return *ownership_; }
    ConsoleZoom& Zoom() { return *zoom_; }

private:
    MessageBoxReporter messages_;
    PictureStore pictures_;
    // Destroyed in reverse: the windows, which follow the system, before
    // the system; the system's controls are the console window's, which
    // nothing uses while the system goes.
    std::unique_ptr<hc::HouseSystem> system_;
    std::unique_ptr<TConsoleScreen> consoleScreen_;
    std::unique_ptr<DeviceDialogSet> dialogs_;
    std::unique_ptr<TCommandHelpScreen> commandHelpScreen_;
    std::unique_ptr<TConsoleHelpScreen> consoleHelpScreen_;
    DialogOwnership* ownership_ = nullptr;
    ConsoleZoom* zoom_ = nullptr;
};

} // namespace hcgui
