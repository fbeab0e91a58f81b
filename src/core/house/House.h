#pragma once
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "core/house/HouseObserver.h"
#include "core/house/Room.h"

namespace hc {

class Control;
class RadioGroup;

// The rooms, the security system and the garage door, for the whole run.
class THouse {
public:
    THouse() = default;
    THouse(const THouse&) = delete;
    THouse& operator=(const THouse&) = delete;

    // Puts a new room at the head of RoomList.
    TRoom& AddRoom(std::string_view displayName, std::string_view keyword, const RoomState& state);

    // Steps 1 to 4 of the build: the two devices take their starting state
    // from the radio groups (the console's design when there are none), then
    // every row of the room table is added. Binding the widgets is the
    // console's part.
    void BuildHouse(const RadioGroup* garageGroup, const RadioGroup* securityGroup);

    // Exact, case-sensitive match on the display name.
    TRoom* FindRoomByName(std::string_view displayName) const;
    // The room added buildIndex-th since the last build: after BuildHouse,
    // the room of that row of the room table.
    TRoom& BuiltRoom(std::size_t buildIndex) const { return *rooms_[buildIndex]; }
    // The first room one of whose widget references is this control.
    TRoom* getRoomFromIcon(const Control* control) const;

    // Told of every change to an appliance or a house-wide device.
    HouseObservers& Observers() { return observers_; }

    TRoom* RoomList = nullptr;
    std::unique_ptr<TSecurity> SecuritySystem;
    std::unique_ptr<TGarageDoor> GarageDoor;

private:
    HouseObservers observers_;
    std::vector<std::unique_ptr<TRoom>> rooms_;
};

} // namespace hc
