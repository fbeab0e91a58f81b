#pragma once
// Start-up: the ten windows of the program, each created once and in order,
// living until the program ends.
#include <memory>

#include "core/command/Interpreter.h"
#include "core/command/Parser.h"
#include "core/console/CommandConsole.h"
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

    // ConsoleScreen, Thermostat, ParseLists, InterpreterLinks, FanControl,
    // MusicControl, ComputerControl, CoffeeControl, CommandHelpScreen,
    // ConsoleHelpScreen: the house is built after the thermostat dialog,
    // which therefore finds it through the console when it opens.
    HouseApp();
    HouseApp(const HouseApp&) = delete;
    HouseApp& operator=(const HouseApp&) = delete;
    ~HouseApp();

    // The console opens filling the work area, at a fixed size; the others
    // stay hidden.
    void Show();

    TConsoleScreen& ConsoleScreen() { return *consoleScreen_; }
    hc::TCommandConsole& Console();
    hc::TParseLists& ParseLists() { return *parseLists_; }
    hc::TInterpreterLinks& InterpreterLinks() { return *interpreterLinks_; }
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
    // In creation order; destroyed in reverse, so the house goes before the
    // console whose controls it refers to.
    std::unique_ptr<TConsoleScreen> consoleScreen_;
    std::unique_ptr<DeviceDialogSet> dialogs_;
    std::unique_ptr<hc::TParseLists> parseLists_;
    std::unique_ptr<hc::TInterpreterLinks> interpreterLinks_;
    std::unique_ptr<TCommandHelpScreen> commandHelpScreen_;
    std::unique_ptr<TConsoleHelpScreen> consoleHelpScreen_;
    DialogOwnership* ownership_ = nullptr;
    ConsoleZoom* zoom_ = nullptr;
};

} // namespace hcgui
