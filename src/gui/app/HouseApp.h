#pragma once
// Start-up: the ten windows of the program, each created once and in order,
// living until the program ends.
#include <QObject>

#include <memory>

#include "app/AppWindows.h"
#include "command/Interpreter.h"
#include "command/Parser.h"
#include "console/CommandConsole.h"
#include "console/MessageBoxReporter.h"
#include "console/PictureStore.h"

class QApplication;

namespace hcgui {

class TConsoleScreen;

class HouseApp final : public hc::DeviceDialogs {
public:
    // The program's look, the same on every desktop so that the fixed layout
    // holds: call once, before HouseApp is created.
    static void PrepareApplication(QApplication& application);

    explicit HouseApp(WindowMakers makers = DefaultWindowMakers());
    HouseApp(const HouseApp&) = delete;
    HouseApp& operator=(const HouseApp&) = delete;
    ~HouseApp() override;

    // The console opens maximized; the others stay hidden.
    void Show();

    TConsoleScreen& ConsoleScreen() { return *consoleScreen_; }
    hc::TCommandConsole& Console();
    hc::TParseLists& ParseLists() { return *parseLists_; }
    hc::TInterpreterLinks& InterpreterLinks() { return *interpreterLinks_; }
    // Whether start-up has come as far as building the house.
    bool HasHouse() const { return interpreterLinks_ != nullptr; }
    const PictureStore& Pictures() const { return pictures_; }
    hc::MessageReporter& Messages() { return messages_; }

    // Null until start-up has created them.
    DeviceWindow* Thermostat() { return thermostat_.get(); }
    DeviceWindow* FanControl() { return fanControl_.get(); }
    DeviceWindow* MusicControl() { return musicControl_.get(); }
    DeviceWindow* ComputerControl() { return computerControl_.get(); }
    DeviceWindow* CoffeeControl() { return coffeeControl_.get(); }
    HelpWindow* CommandHelpScreen() { return commandHelpScreen_.get(); }
    HelpWindow* ConsoleHelpScreen() { return consoleHelpScreen_.get(); }

    // hc::DeviceDialogs: the widget clicks, by kind.
    void AcceptBitBtnPopup(hc::WidgetKind kind, hc::Widget& widget) override;

private:
    MessageBoxReporter messages_;
    PictureStore pictures_;
    // In creation order; destroyed in reverse, so the house goes before the
    // console whose controls it refers to.
    std::unique_ptr<TConsoleScreen> consoleScreen_;
    std::unique_ptr<DeviceWindow> thermostat_;
    std::unique_ptr<hc::TParseLists> parseLists_;
    std::unique_ptr<hc::TInterpreterLinks> interpreterLinks_;
    std::unique_ptr<DeviceWindow> fanControl_;
    std::unique_ptr<DeviceWindow> musicControl_;
    std::unique_ptr<DeviceWindow> computerControl_;
    std::unique_ptr<DeviceWindow> coffeeControl_;
    std::unique_ptr<HelpWindow> commandHelpScreen_;
    std::unique_ptr<HelpWindow> consoleHelpScreen_;
};

} // namespace hcgui
