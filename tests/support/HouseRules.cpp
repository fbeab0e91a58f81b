/*
 * Checks the house by reading its state and answers with a sentence about the first check that
 * fails. BrokenHouseRule walks the linked room list and hands each room to BrokenRoomRule, passing
 * on the first non-empty answer; BrokenPanelRule separately compares the two radio groups with the
 * door and the security system. Since the checks return early, their order decides which of
 * several broken rules is reported.
 */
#include "support/HouseRules.h"

#include "core/house/Room.h"
#include "core/house/RoomTable.h"

namespace hc::testing {

std::string BrokenRoomRule(const TRoom& room)
{
    const std::string& name = room.DisplayName;
    const THVAC& hvac = room.HVAC;
    const auto number = [](int value) { return std::to_string(value); };
    if (hvac.IsACOn() && hvac.IsHeatOn())
        return name + " has both A/C and heat on";
    // Both bounds are allowed: 50 and 90 pass, 49 and 91 are reported.
    if (hvac.GetThermostat() < 50 || hvac.GetThermostat() > 90)
        return name + "'s thermostat is set to " + number(hvac.GetThermostat());
    if (hvac.GetAmbient() < 50 || hvac.GetAmbient() > 90)
        return name + "'s ambient temperature is " + number(hvac.GetAmbient());
    // A running A/C never leaves the room warmer than its setting, a
    // running heater never cooler.
    if (hvac.IsACOn() && hvac.GetAmbient() > hvac.GetThermostat())
        return name + ": A/C on at " + number(hvac.GetThermostat()) + " with the room at " + number(hvac.GetAmbient());
    // Equality passes: with heat on at 70, a room at 70 passes and one at 69 is reported.
    if (hvac.IsHeatOn() && hvac.GetAmbient() < hvac.GetThermostat())
        return name + ": heat on at " + number(hvac.GetThermostat()) + " with the room at " + number(hvac.GetAmbient());
    if (room.Fan.GetSpeed() < 0 || room.Fan.GetSpeed() > 3)
        return name + "'s fan runs at speed " + number(room.Fan.GetSpeed());
    if (room.Music.GetVolume() < 0 || room.Music.GetVolume() > 100)
        return name + "'s music plays at volume " + number(room.Music.GetVolume());
    // Only a brewed pot may have aged: brewed at 5 passes, clean at 5 is reported, and so is a
    // negative age.
    if (room.Coffee.GetAge() < 0 || (!room.Coffee.IsBrewed() && room.Coffee.GetAge() != 0))
        return name + "'s coffee pot is " + (room.Coffee.IsBrewed() ? "brewed" : "clean") + " at age " +
               number(room.Coffee.GetAge());
    return {};
}

std::string BrokenHouseRule(const THouse& house)
{
    std::size_t rooms = 0;
    for (const TRoom* room = house.RoomList; room != nullptr; room = room->Next) {
        ++rooms;
        if (std::string broken = BrokenRoomRule(*room); !broken.empty())
            return broken;
    }
    // Reached only when every listed room passed, so a broken room hides a wrong count.
    if (rooms != kRoomTable.size())
        return "the house has " + std::to_string(rooms) + " rooms";
    return {};
}

std::string BrokenPanelRule(const THouse& house, const RadioGroup& garage, const RadioGroup& security)
{
    if (!garage.IsEnabled() || !security.IsEnabled())
        return "a radio group was left disabled";
    // The door is dereferenced unchecked, so the house must have one.
    const bool open = house.GarageDoor->IsOpen();
    if (garage.ItemIndex() != (open ? 0 : 1))
        return "the garage group shows item " + std::to_string(garage.ItemIndex()) + " for a door that is " +
               (open ? "open" : "closed");
    const bool active = house.SecuritySystem->IsActive();
    if (security.ItemIndex() != (active ? 0 : 1))
        return "the security group shows item " + std::to_string(security.ItemIndex()) + " for a system that is " +
               (active ? "on-line" : "disabled");
    return {};
}

} // namespace hc::testing
