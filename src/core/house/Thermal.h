#pragma once
// Rooms that warm up and cool down (--thermal): instead of reaching its
// setting at once, a room's ambient temperature moves by whole degrees, one
// step of the model per simulated minute. A running heater warms the room
// toward its setting, a running air conditioner cools it, and a room whose
// system is off, or that has reached its setting, drifts toward the outside
// temperature; a running system holds its setting against that drift.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/house/House.h"
#include "core/house/RoomTable.h"

namespace hc {

// What a room's system is doing, as Home Assistant's climate action says it.
enum class HvacAction { Off, Idle, Heating, Cooling };

HvacAction ActionOf(const THVAC& hvac);
// "off", "idle", "heating", "cooling".
std::string_view ActionName(HvacAction action);
// The state object's key for it, present only where the room is gradual.
inline constexpr std::string_view kHvacActionKey = "action";
inline constexpr std::array<std::string_view, 4> kHvacActions = {"off", "idle", "heating", "cooling"};

// How fast a room follows, in hundredths of a degree F per simulated minute:
// its heater or air conditioner while working, and its drift toward the
// outside. Small rooms change quickly, the court and the pool slowly.
struct ThermalRates {
    std::int32_t system;
    std::int32_t drift;
};

// By the room table's rows, in build order.
extern const std::array<ThermalRates, kRooms> kThermalRates;

inline constexpr std::int32_t kDefaultOutside = 75;
// The outside temperatures the model takes, in degrees F.
inline constexpr std::int32_t kLowestOutside = -40;
inline constexpr std::int32_t kHighestOutside = 140;

class ThermalModel {
public:
    // Makes every room of the built house gradual; the house must have been
    // built from the room table and outlive the model.
    ThermalModel(THouse& house, std::int32_t outside);
    ThermalModel(const ThermalModel&) = delete;
    ThermalModel& operator=(const ThermalModel&) = delete;

    // One simulated minute for every room, in build order.
    void Step();

    std::int32_t Outside() const { return outside_; }

private:
    struct RoomHeat {
        TRoom* room;
        ThermalRates rates;
        // Hundredths of a degree gained toward the next whole one, in the
        // direction the room last moved.
        std::int32_t progress = 0;
        int direction = 0;
    };

    void StepRoom(RoomHeat& heat) const;

    std::int32_t outside_;
    std::vector<RoomHeat> rooms_;
};

} // namespace hc
