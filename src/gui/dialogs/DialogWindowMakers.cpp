/*
 * Wraps each device dialog in an adapter that start-up can hold as a DeviceWindow;
 * UseDeviceDialogs only stores one factory per device, and a dialog is built when its factory is
 * called.
 */
#include "dialogs/DialogWindowMakers.h"

#include <memory>
#include <type_traits>
#include <utility>

#include "app/HouseApp.h"
#include "dialogs/CoffeeControl.h"
#include "dialogs/ComputerControl.h"
#include "dialogs/FanControl.h"
#include "dialogs/MusicControl.h"
#include "dialogs/Thermostat.h"

namespace hcgui {
namespace {

template <class Dialog>
class DialogWindow final : public DeviceWindow {
public:
    template <class... Args>
    explicit DialogWindow(Args&&... args) : dialog_(std::forward<Args>(args)...)
    {
    }
    QWidget& Window() override { return dialog_; }
    void AcceptBitBtnPopup(hc::Widget& widget) override { dialog_.AcceptBitBtnPopup(widget); }

private:
    // Held by value, so the reference from Window() is good only while the adapter lives.
    Dialog dialog_;
};

template <class Dialog>
WindowMakers::Device Maker()
{
    // The branch not taken is dropped for each dialog type, so only the thermostat needs a
    // constructor that accepts the picture store.
    return [](HouseApp& app) -> std::unique_ptr<DeviceWindow> {
        if constexpr (std::is_same_v<Dialog, TThermostat>)
            return std::make_unique<DialogWindow<Dialog>>(app.Console(), app.Pictures());
        else
            return std::make_unique<DialogWindow<Dialog>>(app.Console());
    };
}

} // namespace

void UseDeviceDialogs(WindowMakers& makers)
{
    makers.thermostat = Maker<TThermostat>();
    makers.fan = Maker<TFanControl>();
    makers.music = Maker<TMusicControl>();
    makers.computer = Maker<TComputerControl>();
    makers.coffee = Maker<TCoffeeControl>();
}

} // namespace hcgui
