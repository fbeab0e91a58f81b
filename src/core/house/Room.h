#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/house/Appliances.h"

namespace hc {

class Widget;
class TRoom;
class HouseObservers;

// The console's five refresh operations as the appliances reach them. A room
// has none until its widgets are bound; a build without a console never binds.
class ApplianceDisplay {
public:
    virtual ~ApplianceDisplay() = default;
    virtual void RefreshHVACWidget(const THVAC& hvac) = 0;
    virtual void RefreshFanWidget(const TFan& fan) = 0;
    virtual void RefreshMusicWidget(const TMusic& music) = 0;
    virtual void RefreshComputerWidget(const TComputer& computer) = 0;
    virtual void RefreshCoffeeWidget(const TCoffee& coffee) = 0;
};

// One row of the room table: the arguments of AddRoom after the two names.
struct RoomState {
    bool hasHVAC = false;
    bool acOn = false;
    bool heatOn = false;
    std::int32_t ambient = 0;
    std::int32_t thermostat = 0;
    bool hasFan = false;
    bool fanOn = false;
    std::int32_t fanSpeed = 0;
    bool hasMusic = false;
    bool musicOn = false;
    std::int32_t volume = 0;
    bool hasComputer = false;
    bool computerOn = false;
    bool hasCoffee = false;
    bool coffeeBrewed = false;
};

class TRoom {
public:
    TRoom() = default;
    TRoom(const TRoom&) = delete;
    TRoom& operator=(const TRoom&) = delete;

    void InitRoom(std::string_view displayName, std::string_view roomKeyword, TRoom* next, const RoomState& state);

    const std::string& GetDisplayName() const { return DisplayName; }
    const std::string& GetRoomKeyword() const { return RoomKeyword; }

    std::string DisplayName;
    std::string RoomKeyword;
    TRoom* Next = nullptr;
    THVAC HVAC;
    TMusic Music;
    TFan Fan;
    TComputer Computer;
    TCoffee Coffee;
    bool HasHVAC = false;
    bool HasFan = false;
    bool HasMusic = false;
    bool HasComputer = false;
    bool HasCoffee = false;
    Widget* HVACWidget = nullptr;
    Widget* FanWidget = nullptr;
    Widget* MusicWidget = nullptr;
    Widget* ComputerWidget = nullptr;
    Widget* CoffeeWidget = nullptr;
    // Set together with the appliances' Room when the widgets are bound.
    ApplianceDisplay* Display = nullptr;
    // The house's observers, from the moment the house adds the room.
    const HouseObservers* Observers = nullptr;
};

} // namespace hc
