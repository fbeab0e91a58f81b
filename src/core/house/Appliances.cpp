#include "core/house/Appliances.h"

#include <limits>

#include "core/house/HouseObserver.h"
#include "core/house/Room.h"

namespace hc {

namespace {

// The room's console, once the room has been bound to its widgets; until then
// (the house build, a house without a console) a change redraws nothing.
ApplianceDisplay* BoundDisplay(const TRoom* room)
{
    return room != nullptr ? room->Display : nullptr;
}

void TellObservers(const TRoom* room, WidgetKind appliance)
{
    if (room != nullptr && room->Observers != nullptr)
        room->Observers->ApplianceChanged(*room, appliance);
}

} // namespace

// --- THVAC ---------------------------------------------------------------

void THVAC::TurnACOn()
{
    HeatOn = false;
    ACOn = true;
    FollowThermostat();
    Refresh();
}

void THVAC::TurnHeatOn()
{
    ACOn = false;
    HeatOn = true;
    FollowThermostat();
    Refresh();
}

void THVAC::TurnOff()
{
    HeatOn = false;
    ACOn = false;
    Refresh();
}

void THVAC::SetThermostat(std::int32_t temperature)
{
    ThermostatSetting = temperature;
    FollowThermostat();
    Refresh();
}

void THVAC::SetAmbient(std::int32_t temperature)
{
    Ambient = temperature;
    Refresh();
}

// Without the thermal model, the only thing that ever moves the room's
// temperature after the build: a running system reaches its setting at
// once, and only in the direction it works in. A gradual room leaves its
// temperature to the thermal model, which moves it by the minute.
void THVAC::FollowThermostat()
{
    if (Gradual) {
        Redraw();
        return;
    }
    if (ACOn && Ambient > ThermostatSetting) {
        Ambient = ThermostatSetting;
    }
    if (HeatOn && Ambient < ThermostatSetting) {
        Ambient = ThermostatSetting;
    }
    Redraw();
}

// The rule redraws the widget on its own, and the operation that applied it
// refreshes again once it is done: the widget is drawn twice, but observers
// hear of the change once, when the operation has finished it.
void THVAC::Redraw() const
{
    ApplianceDisplay* display = BoundDisplay(Room);
    if (display != nullptr && Room->HVACWidget != nullptr) {
        display->RefreshHVACWidget(*this);
    }
}

void THVAC::Refresh() const
{
    Redraw();
    TellObservers(Room, WidgetKind::HVAC);
}

// --- TFan ----------------------------------------------------------------

void TFan::TurnOn()
{
    state_.Switch(true);
    Refresh();
}

void TFan::TurnOff()
{
    state_.Switch(false);
    Refresh();
}

void TFan::SetState(bool on, std::int32_t speed)
{
    state_.Set(on, speed);
    Refresh();
}

void TFan::Refresh() const
{
    ApplianceDisplay* display = BoundDisplay(Room);
    if (display != nullptr && Room->FanWidget != nullptr) {
        display->RefreshFanWidget(*this);
    }
    TellObservers(Room, WidgetKind::Fan);
}

// --- TMusic --------------------------------------------------------------

void TMusic::TurnOn()
{
    state_.Switch(true);
    Refresh();
}

void TMusic::TurnOff()
{
    state_.Switch(false);
    Refresh();
}

void TMusic::SetState(bool on, std::int32_t volume)
{
    state_.Set(on, volume);
    Refresh();
}

// Unlike the other kinds, a bound room without a music widget still reaches
// the console: its music refresh reports that as a program error.
void TMusic::Refresh() const
{
    ApplianceDisplay* display = BoundDisplay(Room);
    if (display != nullptr) {
        display->RefreshMusicWidget(*this);
    }
    TellObservers(Room, WidgetKind::Music);
}

// --- TComputer -----------------------------------------------------------

void TComputer::TurnOn()
{
    On = true;
    Refresh();
}

void TComputer::TurnOff()
{
    On = false;
    Refresh();
}

void TComputer::Refresh() const
{
    ApplianceDisplay* display = BoundDisplay(Room);
    if (display != nullptr && Room->ComputerWidget != nullptr) {
        display->RefreshComputerWidget(*this);
    }
    TellObservers(Room, WidgetKind::Computer);
}

// --- TCoffee -------------------------------------------------------------

void TCoffee::Brew()
{
    Brewed = true;
    Age = 0;
    Refresh();
}

void TCoffee::Clean()
{
    Brewed = false;
    Age = 0;
    Refresh();
}

void TCoffee::RestoreBrewed(std::int32_t age)
{
    Brewed = true;
    Age = age < 0 ? 0 : age;
    Refresh();
}

// No redraw here: the timer that ages the pots redraws their widgets itself,
// after deciding whether the animation shows the age at all.
bool TCoffee::AgeOneMinute()
{
    if (Brewed) {
        // A pot restored from a saved house may be as old as an age can
        // say; it stays that old rather than wrapping round.
        if (Age < std::numeric_limits<std::int32_t>::max())
            ++Age;
        TellObservers(Room, WidgetKind::Coffee);
    }
    return Brewed;
}

void TCoffee::Refresh() const
{
    ApplianceDisplay* display = BoundDisplay(Room);
    if (display != nullptr && Room->CoffeeWidget != nullptr) {
        display->RefreshCoffeeWidget(*this);
    }
    TellObservers(Room, WidgetKind::Coffee);
}

// --- TGarageDoor and TSecurity -------------------------------------------

void TGarageDoor::OpenDoor()
{
    Open = true;
    if (Observers != nullptr)
        Observers->GarageDoorChanged(*this);
}

void TGarageDoor::CloseDoor()
{
    Open = false;
    if (Observers != nullptr)
        Observers->GarageDoorChanged(*this);
}

void TSecurity::Activate()
{
    Active = true;
    if (Observers != nullptr)
        Observers->SecurityChanged(*this);
}

void TSecurity::Deactivate()
{
    Active = false;
    if (Observers != nullptr)
        Observers->SecurityChanged(*this);
}

} // namespace hc
