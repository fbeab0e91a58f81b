#include "core/house/StateDocument.h"

#include <algorithm>
#include <vector>

#include "core/house/Thermal.h"

namespace hc {

std::string_view ApplianceKey(WidgetKind appliance)
{
    switch (appliance) {
    case WidgetKind::HVAC: return "hvac";
    case WidgetKind::Fan: return "fan";
    case WidgetKind::Music: return "music";
    case WidgetKind::Computer: return "computer";
    case WidgetKind::Coffee: return "coffee";
    }
    return {};
}

std::string_view HvacMode(const THVAC& hvac)
{
    if (hvac.IsHeatOn())
        return "heat";
    if (hvac.IsACOn())
        return "cool";
    return "off";
}

StateJson ApplianceState(const THVAC& hvac)
{
    StateJson state = {{"mode", HvacMode(hvac)}, {"setting", hvac.GetThermostat()}, {"ambient", hvac.GetAmbient()}};
    // Only a room that warms up over time has anything to say between
    // switched on and at its setting.
    if (hvac.IsGradual())
        state["action"] = ActionName(ActionOf(hvac));
    return state;
}

StateJson ApplianceState(const TFan& fan)
{
    return {{"on", fan.IsOn()}, {"speed", fan.GetSpeed()}};
}

StateJson ApplianceState(const TMusic& music)
{
    return {{"on", music.IsOn()}, {"volume", music.GetVolume()}};
}

StateJson ApplianceState(const TComputer& computer)
{
    return {{"on", computer.IsOn()}};
}

StateJson ApplianceState(const TCoffee& coffee)
{
    return {{"brewed", coffee.IsBrewed()}, {"age", coffee.GetAge()}};
}

bool HasAppliance(const TRoom& room, WidgetKind appliance)
{
    switch (appliance) {
    case WidgetKind::HVAC: return room.HasHVAC;
    case WidgetKind::Fan: return room.HasFan;
    case WidgetKind::Music: return room.HasMusic;
    case WidgetKind::Computer: return room.HasComputer;
    case WidgetKind::Coffee: return room.HasCoffee;
    }
    return false;
}

StateJson ApplianceState(const TRoom& room, WidgetKind appliance)
{
    if (!HasAppliance(room, appliance))
        return nullptr;
    switch (appliance) {
    case WidgetKind::HVAC: return ApplianceState(room.HVAC);
    case WidgetKind::Fan: return ApplianceState(room.Fan);
    case WidgetKind::Music: return ApplianceState(room.Music);
    case WidgetKind::Computer: return ApplianceState(room.Computer);
    case WidgetKind::Coffee: return ApplianceState(room.Coffee);
    }
    return nullptr;
}

StateJson GarageDoorState(const TGarageDoor& door)
{
    return {{"open", door.IsOpen()}};
}

StateJson SecurityState(const TSecurity& security)
{
    return {{"active", security.IsActive()}};
}

StateJson RoomDocument(const TRoom& room)
{
    StateJson document = {{"keyword", room.GetRoomKeyword()}, {"name", room.GetDisplayName()}};
    for (const WidgetKind appliance : kEveryWidgetKind) {
        if (HasAppliance(room, appliance))
            document[std::string(ApplianceKey(appliance))] = ApplianceState(room, appliance);
    }
    return document;
}

StateJson HouseDocument(const THouse& house)
{
    // The room list runs from the last room built to the first.
    std::vector<const TRoom*> rooms;
    for (const TRoom* room = house.RoomList; room != nullptr; room = room->Next)
        rooms.push_back(room);
    StateJson list = StateJson::array();
    for (auto room = rooms.rbegin(); room != rooms.rend(); ++room)
        list.push_back(RoomDocument(**room));

    StateJson document = {{"rooms", std::move(list)}};
    document["garage_door"] = house.GarageDoor ? GarageDoorState(*house.GarageDoor) : StateJson(nullptr);
    document["security"] = house.SecuritySystem ? SecurityState(*house.SecuritySystem) : StateJson(nullptr);
    return document;
}

std::string JsonLine(const StateJson& document)
{
    return document.dump(-1, ' ', false, StateJson::error_handler_t::replace);
}

void AppendJsonString(std::string& out, std::string_view text)
{
    // Printable ASCII but the quote and the backslash stands in a JSON
    // string as it is; a control character, a byte of UTF-8 (valid or not)
    // or either of those two is the library's to write.
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\';
    });
    if (!plain) {
        out += JsonLine(StateJson(text));
        return;
    }
    out += '"';
    out += text;
    out += '"';
}

} // namespace hc
