/*
 * Copies what the house and its console show into plain values and later tells whether they still
 * show the same. TakeState and StateHolds read the same items through the same getters, rooms by
 * way of RoomStateOf, so an item added to one has to be added to the other. Both pair rooms and
 * widgets by position, which makes the order of the widget list part of the state.
 */
#include "HouseState.h"

#include "core/console/HeadlessControls.h"
#include "core/house/Room.h"
#include "core/system/HouseSystem.h"

namespace hc::fuzz {

RoomState RoomStateOf(const TRoom& room)
{
    // The values fill RoomState by position, in the order its members are declared; swapping two
    // of the same type would still compile.
    return {room.HVAC.IsACOn(),   room.HVAC.IsHeatOn(),   room.HVAC.GetThermostat(), room.HVAC.GetAmbient(),
            room.Fan.IsOn(),      room.Fan.GetSpeed(),    room.Music.IsOn(),         room.Music.GetVolume(),
            room.Computer.IsOn(), room.Coffee.IsBrewed(), room.Coffee.GetAge()};
}

void TakeState(HouseSystem& system, const std::vector<const RecordingWidget*>& widgets, HouseState& state)
{
    // Clearing keeps the vector's capacity, so repeated snapshots into one state need not allocate
    // again.
    state.rooms.clear();
    for (const TRoom* room = system.House().RoomList; room != nullptr; room = room->Next)
        state.rooms.push_back(RoomStateOf(*room));
    state.widgets.resize(widgets.size());
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        state.widgets[i].caption = widgets[i]->caption;
        state.widgets[i].glyph = widgets[i]->glyph;
    }
    state.doorOpen = system.House().GarageDoor->IsOpen();
    state.securityActive = system.House().SecuritySystem->IsActive();
    state.garageItem = system.Controls().RadioGroup1().ItemIndex();
    state.securityItem = system.Controls().RadioGroup2().ItemIndex();
    state.garageEnabled = system.Controls().RadioGroup1().IsEnabled();
    state.securityEnabled = system.Controls().RadioGroup2().IsEnabled();
}

bool StateHolds(HouseSystem& system, const std::vector<const RecordingWidget*>& widgets, const HouseState& state)
{
    std::size_t i = 0;
    for (const TRoom* room = system.House().RoomList; room != nullptr; room = room->Next, ++i) {
        // The size test comes first because it guards the index: with 3 stored rooms and 4 live
        // ones, i reaches 3 and the answer is false before rooms[3] is touched.
        if (i == state.rooms.size() || !(RoomStateOf(*room) == state.rooms[i]))
            return false;
    }
    // Catches the opposite case, a live list that ended early: 2 live rooms against 3 stored leave
    // i at 2.
    if (i != state.rooms.size() || widgets.size() != state.widgets.size())
        return false;
    for (std::size_t w = 0; w < widgets.size(); ++w) {
        if (widgets[w]->caption != state.widgets[w].caption || widgets[w]->glyph != state.widgets[w].glyph)
            return false;
    }
    return state.doorOpen == system.House().GarageDoor->IsOpen() &&
           state.securityActive == system.House().SecuritySystem->IsActive() &&
           state.garageItem == system.Controls().RadioGroup1().ItemIndex() &&
           state.securityItem == system.Controls().RadioGroup2().ItemIndex() &&
           state.garageEnabled == system.Controls().RadioGroup1().IsEnabled() &&
           state.securityEnabled == system.Controls().RadioGroup2().IsEnabled();
}

std::string FirstChange(const HouseState& before, const HouseState& after)
{
    // Equal counts let the loop below index both lists by one bound.
    if (before.rooms.size() != after.rooms.size())
        return "the number of rooms";
    for (std::size_t i = 0; i < before.rooms.size(); ++i)
        if (!(before.rooms[i] == after.rooms[i]))
            return "the appliances of room " + std::to_string(i + 1) + " of the list";
    for (std::size_t i = 0; i < before.widgets.size() && i < after.widgets.size(); ++i)
        if (!(before.widgets[i] == after.widgets[i]))
            return "widget " + std::to_string(i + 1) + " ('" + before.widgets[i].caption + "' became '" +
                   after.widgets[i].caption + "')";
    if (before.doorOpen != after.doorOpen || before.garageItem != after.garageItem ||
        before.garageEnabled != after.garageEnabled)
        return "the garage door or its group";
    return "the security system or its group";
}

} // namespace hc::fuzz
