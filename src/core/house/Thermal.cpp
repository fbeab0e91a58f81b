#include "core/house/Thermal.h"

namespace hc {

namespace {

constexpr std::int32_t kWholeDegree = 100;

} // namespace

// clang-format off
constinit const std::array<ThermalRates, kRooms> kThermalRates = {{
    // system drift       room
    {50,  10},         // Bedroom 1
    {50,  10},         // Bedroom 2
    {50,  10},         // Bedroom 3
    {50,  10},         // Bedroom 4
    {50,  10},         // Bedroom 5
    {100, 20},         // Bathroom 1
    {100, 20},         // Bathroom 2
    {100, 20},         // Bathroom 3
    {100, 20},         // Bathroom 4
    {100, 20},         // Bathroom 5
    {25,  5},          // Entertainment Room
    {25,  5},          // Living Room
    {50,  10},         // Office
    {50,  10},         // Library
    {50,  10},         // Kitchen
    {50,  10},         // Dining Room
    {20,  4},          // Basketball Court
    {20,  4},          // Pool
}};
// clang-format on

HvacAction ActionOf(const THVAC& hvac)
{
    if (hvac.IsHeatOn())
        return hvac.GetAmbient() < hvac.GetThermostat() ? HvacAction::Heating : HvacAction::Idle;
    if (hvac.IsACOn())
        return hvac.GetAmbient() > hvac.GetThermostat() ? HvacAction::Cooling : HvacAction::Idle;
    return HvacAction::Off;
}

std::string_view ActionName(HvacAction action)
{
    switch (action) {
    case HvacAction::Off: return "off";
    case HvacAction::Idle: return "idle";
    case HvacAction::Heating: return "heating";
    case HvacAction::Cooling: return "cooling";
    }
    return {};
}

ThermalModel::ThermalModel(THouse& house, std::int32_t outside) : outside_(outside)
{
    rooms_.reserve(kRooms);
    for (std::size_t i = 0; i < kRooms; ++i) {
        TRoom& room = house.BuiltRoom(i);
        room.HVAC.SetGradual(true);
        rooms_.push_back({&room, kThermalRates[i]});
    }
}

void ThermalModel::Step()
{
    for (RoomHeat& heat : rooms_)
        StepRoom(heat);
}

void ThermalModel::StepRoom(RoomHeat& heat) const
{
    THVAC& hvac = heat.room->HVAC;
    const std::int32_t ambient = hvac.GetAmbient();
    const std::int32_t setting = hvac.GetThermostat();
    // Where the room is heading this minute, and how fast.
    std::int32_t target = outside_;
    std::int32_t rate = heat.rates.drift;
    switch (ActionOf(hvac)) {
    case HvacAction::Heating:
    case HvacAction::Cooling:
        target = setting;
        rate = heat.rates.system;
        break;
    case HvacAction::Idle:
        // The running system starts again as soon as the room drifts past
        // its setting, so the drift stops there.
        if (hvac.IsHeatOn() && outside_ < setting)
            target = setting;
        if (hvac.IsACOn() && outside_ > setting)
            target = setting;
        break;
    case HvacAction::Off: break;
    }
    const int direction = target > ambient ? 1 : target < ambient ? -1 : 0;
    if (direction != heat.direction) {
        heat.direction = direction;
        heat.progress = 0;
    }
    if (direction == 0)
        return;
    heat.progress += rate;
    if (heat.progress < kWholeDegree)
        return;
    heat.progress -= kWholeDegree;
    hvac.SetAmbient(ambient + direction);
}

} // namespace hc
