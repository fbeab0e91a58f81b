#pragma once
// The five device dialogs as the console's widget clicks reach them. The
// thermostat dialog is created early, before the vocabulary and the house;
// the other four once the house has been built, in the start-up's order.
// The dialogs find the house through the console when they open, so none
// of them needs it at creation.
#include <memory>

#include "core/console/CommandConsole.h"

namespace hcgui {

class DeviceDialogWindow;
class PictureStore;
class TCoffeeControl;
class TComputerControl;
class TFanControl;
class TMusicControl;
class TThermostat;

class DeviceDialogSet final : public hc::DeviceDialogs {
public:
    // Creates no window yet. The console and the picture store must outlive
    // the set; a store's creation also registers the dialogs' pictures.
    DeviceDialogSet(hc::TCommandConsole& console, const PictureStore& pictures);
    ~DeviceDialogSet() override;
    DeviceDialogSet(const DeviceDialogSet&) = delete;
    DeviceDialogSet& operator=(const DeviceDialogSet&) = delete;

    // The start-up's second window; once only.
    TThermostat& CreateThermostat();
    // FanControl, MusicControl, ComputerControl and CoffeeControl, in this
    // order; once only.
    void CreateOthers();

    // None until created.
    TThermostat* Thermostat() const { return thermostat_.get(); }
    TFanControl* FanControl() const { return fanControl_.get(); }
    TMusicControl* MusicControl() const { return musicControl_.get(); }
    TComputerControl* ComputerControl() const { return computerControl_.get(); }
    TCoffeeControl* CoffeeControl() const { return coffeeControl_.get(); }
    // The dialog that a widget of the kind opens.
    DeviceDialogWindow* Dialog(hc::WidgetKind kind) const;

    // hc::DeviceDialogs: the kind's dialog opens for the widget's room; a
    // dialog not created yet ignores the click.
    void AcceptBitBtnPopup(hc::WidgetKind kind, hc::Widget& widget) override;

private:
    hc::TCommandConsole& console_;
    const PictureStore& pictures_;
    std::unique_ptr<TThermostat> thermostat_;
    std::unique_ptr<TFanControl> fanControl_;
    std::unique_ptr<TMusicControl> musicControl_;
    std::unique_ptr<TComputerControl> computerControl_;
    std::unique_ptr<TCoffeeControl> coffeeControl_;
};

} // namespace hcgui
