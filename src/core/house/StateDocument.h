#pragma once
// The state of the house as one document for programs: the shell's `:status`
// and the network bridge publish exactly these objects, so the schema lives
// here once.
//
//   {"rooms": [{"keyword": "BEDROOM1", "name": "Bedroom 1",
//               "hvac": {"mode": "off"|"heat"|"cool", "setting": 72, "ambient": 72},
//                       (and "action": "off"|"idle"|"heating"|"cooling" where
//                        the room warms up over time, core/house/Thermal.h)
//               "fan": {"on": false, "speed": 1},
//               "music": {"on": false, "volume": 0},
//               "computer": {"on": false},
//               "coffee": {"brewed": false, "age": 0}}, ...],
//    "garage_door": {"open": false},
//    "security": {"active": true}}
//
// A room lists only the appliances it has; rooms come in build order. The
// keys, their order and their types are the device table's.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/house/DeviceTable.h"
#include "core/house/House.h"
#include "core/seams/Controls.h"

namespace hc {

// Keys keep the order above.
using StateJson = nlohmann::ordered_json;

// The device's state object, with the fields of the device table in their
// order: a room's appliance of `room` (null when the room has none), a
// house-wide device of `house`.
StateJson DeviceState(const TRoom* room, Device device, const THouse* house);
StateJson ApplianceState(const TRoom& room, WidgetKind appliance);
// A field's value as its state object holds it.
StateJson FieldJson(const FieldRow& field, const FieldValue& value);

StateJson RoomDocument(const TRoom& room);
StateJson HouseDocument(const THouse& house);

// One line of JSON. Whatever bytes the strings hold, the line is valid JSON:
// invalid UTF-8 becomes U+FFFD, one for each maximal ill-formed subsequence
// (as Unicode recommends).
std::string JsonLine(const StateJson& document);

// Appends `text` as one JSON string, quotes included, exactly as JsonLine
// writes it. For writers of many small objects of a fixed shape (the shell's
// lines for a script's statements), where building a document for each
// costs more than the statement: most log lines need no escape and are
// copied as they stand; any other goes through the library.
void AppendJsonString(std::string& out, std::string_view text);

} // namespace hc
