/*
 * Owns the device dialogs and passes a widget click to the one that matches its kind.
 * CreateThermostat and CreateOthers fill the pointers, which start out empty. A click goes through
 * Dialog, which turns the kind into a pointer, and is dropped while that pointer is empty.
 */
#include "gui/dialogs/DeviceDialogSet.h"

#include "gui/dialogs/CoffeeDialog.h"
#include "gui/dialogs/ComputerDialog.h"
#include "gui/dialogs/FanDialog.h"
#include "gui/dialogs/MusicDialog.h"
#include "gui/dialogs/ThermostatDialog.h"

namespace hcgui {

DeviceDialogSet::DeviceDialogSet(hc::TCommandConsole& console, const PictureStore& pictures)
    : console_(console), pictures_(pictures)
{}

// Defaulted here because destroying the unique_ptr members needs the complete dialog types, which
// the header only declares.
DeviceDialogSet::~DeviceDialogSet() = default;

TThermostat& DeviceDialogSet::CreateThermostat()
{
    if (!thermostat_)
        thermostat_ = std::make_unique<TThermostat>(console_, pictures_);
    return *thermostat_;
}

void DeviceDialogSet::CreateOthers()
{
    // A repeated call keeps the dialogs that exist, so pointers already handed out stay valid.
    if (!fanControl_)
        fanControl_ = std::make_unique<TFanControl>(console_);
    if (!musicControl_)
        musicControl_ = std::make_unique<TMusicControl>(console_);
    if (!computerControl_)
        computerControl_ = std::make_unique<TComputerControl>(console_);
    if (!coffeeControl_)
        coffeeControl_ = std::make_unique<TCoffeeControl>(console_);
}

DeviceDialogWindow* DeviceDialogSet::Dialog(hc::WidgetKind kind) const
{
    switch (kind) {
    case hc::WidgetKind::HVAC: return thermostat_.get();
    case hc::WidgetKind::Fan: return fanControl_.get();
    case hc::WidgetKind::Music: return musicControl_.get();
    case hc::WidgetKind::Computer: return computerControl_.get();
    case hc::WidgetKind::Coffee: return coffeeControl_.get();
    }
    return nullptr;
}

void DeviceDialogSet::AcceptBitBtnPopup(hc::WidgetKind kind, hc::Widget& widget)
{
    if (DeviceDialogWindow* dialog = Dialog(kind))
        dialog->AcceptBitBtnPopup(widget);
}

} // namespace hcgui
