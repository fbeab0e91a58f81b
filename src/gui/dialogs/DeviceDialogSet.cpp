#include "dialogs/DeviceDialogSet.h"

#include "dialogs/CoffeeControl.h"
#include "dialogs/ComputerControl.h"
#include "dialogs/FanControl.h"
#include "dialogs/MusicControl.h"
#include "dialogs/Thermostat.h"

namespace hcgui {

DeviceDialogSet::DeviceDialogSet(hc::TCommandConsole& console, const PictureStore& pictures)
    : console_(console), pictures_(pictures)
{
}

DeviceDialogSet::~DeviceDialogSet() = default;

TThermostat& DeviceDialogSet::CreateThermostat()
{
    if (!thermostat_)
        thermostat_ = std::make_unique<TThermostat>(console_, pictures_);
    return *thermostat_;
}

void DeviceDialogSet::CreateOthers()
{
    if (!fanControl_)
        fanControl_ = std::make_unique<TFanControl>(console_);
    if (!musicControl_)
        musicControl_ = std::make_unique<TMusicControl>(console_);
    if (!computerControl_)
        computerControl_ = std::make_unique<TComputerControl>(console_);
    if (!coffeeControl_)
        coffeeControl_ = std::make_unique<TCoffeeControl>(console_);
}

void DeviceDialogSet::AcceptBitBtnPopup(hc::WidgetKind kind, hc::Widget& widget)
{
    switch (kind) {
    case hc::WidgetKind::HVAC:
        if (thermostat_)
            thermostat_->AcceptBitBtnPopup(widget);
        break;
    case hc::WidgetKind::Fan:
        if (fanControl_)
            fanControl_->AcceptBitBtnPopup(widget);
        break;
    case hc::WidgetKind::Music:
        if (musicControl_)
            musicControl_->AcceptBitBtnPopup(widget);
        break;
    case hc::WidgetKind::Computer:
        if (computerControl_)
            computerControl_->AcceptBitBtnPopup(widget);
        break;
    case hc::WidgetKind::Coffee:
        if (coffeeControl_)
            coffeeControl_->AcceptBitBtnPopup(widget);
        break;
    }
}

} // namespace hcgui
