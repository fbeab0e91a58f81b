#include "core/house/StateDocument.h"

#include <algorithm>
#include <vector>

#include "core/house/Thermal.h"

namespace hc {

StateJson FieldJson(const FieldRow& field, const FieldValue& value)
{
    switch (field.type) {
    case FieldType::Switch: return value.flag;
    case FieldType::Number: return value.number;
    case FieldType::Choice: return value.choice;
    }
    return nullptr;
}

StateJson DeviceState(const TRoom* room, Device device, const THouse* house)
{
    if (!HasDevice(room, device))
        return nullptr;
    StateJson state = StateJson::object();
    for (const FieldRow& field : FieldsOf(device))
        state[std::string(field.key)] = FieldJson(field, field.read(room, house));
    // Only a room that warms up over time has anything to say between
    // switched on and at its setting; without the thermal model the object
    // is the table's alone.
    if (device == Device::HVAC && room->HVAC.IsGradual())
        state[std::string(kHvacActionKey)] = ActionName(ActionOf(room->HVAC));
    return state;
}

StateJson ApplianceState(const TRoom& room, WidgetKind appliance)
{
    return DeviceState(&room, ApplianceDevice(appliance), nullptr);
}

StateJson RoomDocument(const TRoom& room)
{
    StateJson document = {{"keyword", room.GetRoomKeyword()}, {"name", room.GetDisplayName()}};
    for (const DeviceRow& device : Devices()) {
        if (InRoom(device.device) && HasDevice(&room, device.device))
            document[std::string(device.key)] = DeviceState(&room, device.device, nullptr);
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
    for (const Device device : {Device::GarageDoor, Device::Security}) {
        const bool built = device == Device::GarageDoor ? house.GarageDoor != nullptr : house.SecuritySystem != nullptr;
        document[std::string(DeviceKey(device))] = built ? DeviceState(nullptr, device, &house) : StateJson(nullptr);
    }
    return document;
}

std::string JsonLine(const StateJson& document)
{
    // An indent of -1 keeps everything on one line, false leaves valid UTF-8 unescaped, and
    // replace stops dump from throwing on invalid bytes.
    return document.dump(-1, ' ', false, StateJson::error_handler_t::replace);
}

void AppendJsonString(std::string& out, std::string_view text)
{
    // Printable ASCII but the quote and the backslash stands in a JSON
    // string as it is; a control character, a byte of UTF-8 (valid or not)
    // or either of those two is the library's to write.
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // 0x7F counts as plain too, which matches JsonLine: the library escapes it only when asked
        // for pure ASCII.
        return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\';
    });
    if (!plain) {
        out += JsonLine(StateJson(text));
        return;
    }
    // An empty text also comes here, as all_of holds for no characters, and gives a pair of
    // quotes.
    out += '"';
    out += text;
    out += '"';
}

} // namespace hc
