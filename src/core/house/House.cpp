#include "core/house/House.h"

#include "core/house/RoomTable.h"
#include "core/seams/Controls.h"

namespace hc {

TRoom& THouse::AddRoom(std::string_view displayName, std::string_view keyword, const RoomState& state)
{
    rooms_.push_back(std::make_unique<TRoom>());
    TRoom& room = *rooms_.back();
    room.InitRoom(displayName, keyword, RoomList, state);
    room.Observers = &observers_;
    // New rooms go to the head, so every walk sees the rooms in reverse build
    // order and Bedroom 1 comes last.
    RoomList = &room;
    return room;
}

void THouse::BuildHouse(const RadioGroup* garageGroup, const RadioGroup* securityGroup)
{
    RoomList = nullptr;
    rooms_.clear();

    // Item 0 is "Enabled" and "Open". Without a console the groups' design
    // selections stand in: security "Enabled", door "Closed".
    const bool securityActive = securityGroup == nullptr || securityGroup->ItemIndex() == 0;
    SecuritySystem = std::make_unique<TSecurity>(securityActive, &observers_);
    const bool doorOpen = garageGroup != nullptr && garageGroup->ItemIndex() == 0;
    GarageDoor = std::make_unique<TGarageDoor>(doorOpen, &observers_);

    for (const RoomRow& row : kRoomTable) {
        AddRoom(row.displayName, row.keyword, row.state);
    }
}

TRoom* THouse::FindRoomByName(std::string_view displayName) const
{
    for (TRoom* room = RoomList; room != nullptr; room = room->Next) {
        if (room->DisplayName == displayName) {
            return room;
        }
    }
    return nullptr;
}

TRoom* THouse::getRoomFromIcon(const Control* control) const
{
    // Rooms hold empty references where they lack a widget kind, so a null or
    // non-widget control must be turned away before comparing.
    const auto* widget = dynamic_cast<const Widget*>(control);
    if (widget == nullptr) {
        return nullptr;
    }
    for (TRoom* room = RoomList; room != nullptr; room = room->Next) {
        if (room->HVACWidget == widget || room->FanWidget == widget || room->MusicWidget == widget ||
            room->ComputerWidget == widget || room->CoffeeWidget == widget) {
            return room;
        }
    }
    return nullptr;
}

} // namespace hc
