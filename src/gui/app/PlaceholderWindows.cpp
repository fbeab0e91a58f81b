/*
 * Builds two sets of window makers, callables that each create a window when handed the HouseApp.
 * PlaceholderWindowMakers fills its set with empty titled widgets that can be shown and raised but
 * do nothing more; DefaultWindowMakers passes its set to UseDeviceDialogs and then puts in the two
 * help screens itself. No window is created until a maker is called.
 */
#include "app/AppWindows.h"

#include "app/HouseApp.h"
#include "dialogs/DialogWindowMakers.h"
#include "help/CommandHelpScreen.h"
#include "help/ConsoleHelpScreen.h"

namespace hcgui {
namespace {

class PlaceholderDevice final : public DeviceWindow {
public:
    explicit PlaceholderDevice(const QString& caption) { window_.setWindowTitle(caption); }
    QWidget& Window() override { return window_; }
    // The widget passed in changes nothing: the one window is shown, or brought to the front when
    // it is already open.
    void AcceptBitBtnPopup(hc::Widget& /*widget*/) override
    {
        window_.show();
        window_.raise();
    }

private:
    QWidget window_;
};

class PlaceholderHelp final : public HelpWindow {
public:
    explicit PlaceholderHelp(const QString& caption) { window_.setWindowTitle(caption); }
    QWidget& Window() override { return window_; }
    void ShowHelp() override
    {
        window_.show();
        window_.raise();
        window_.activateWindow();
    }

private:
    QWidget window_;
};

// The closure keeps the bare pointer, not a copy of the text, so caption must outlive the maker;
// the string literals passed below do.
WindowMakers::Device Device(const char* caption)
{
    return [caption](HouseApp&) { return MakePlaceholderDevice(QString::fromUtf8(caption)); };
}

WindowMakers::Help Help(const char* caption)
{
    return [caption](HouseApp&) { return MakePlaceholderHelp(QString::fromUtf8(caption)); };
}

} // namespace

std::unique_ptr<DeviceWindow> MakePlaceholderDevice(const QString& caption)
{
    return std::make_unique<PlaceholderDevice>(caption);
}

std::unique_ptr<HelpWindow> MakePlaceholderHelp(const QString& caption)
{
    return std::make_unique<PlaceholderHelp>(caption);
}

WindowMakers PlaceholderWindowMakers()
{
    // The entries fill WindowMakers by position, so their order must follow that of its members.
    return WindowMakers{
        Device("Thermostat Controls"),
        Device("Fan Control"),
        Device("Music Control"),
        Device("Computer Control"),
        Device("Coffee Control"),
        Help("Command System Help Screen"),
        Help("Console System Help Screen"),
    };
}

WindowMakers DefaultWindowMakers()
{
    WindowMakers makers;
    UseDeviceDialogs(makers);
    // Each help screen looks the other up when its button is pressed: the
    // console help does not exist yet when the command help is made.
    makers.commandHelp = [](HouseApp& app) -> std::unique_ptr<HelpWindow> {
        // Both callbacks hold the HouseApp by reference and use it when they run, so it must
        // outlive the screen.
        return std::make_unique<TCommandHelpScreen>([&app] { app.Console().ReturnToConsole(); },
                                                    [&app] { app.ConsoleHelpScreen()->ShowHelp(); });
    };
    makers.consoleHelp = [](HouseApp& app) -> std::unique_ptr<HelpWindow> {
        return std::make_unique<TConsoleHelpScreen>([&app] { app.Console().ReturnToConsole(); },
                                                    [&app] { app.CommandHelpScreen()->ShowHelp(); });
    };
    return makers;
}

} // namespace hcgui
