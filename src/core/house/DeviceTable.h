#pragma once
// Every fact about the house's devices that a program outside the console
// needs, written once as data: the devices and their keys, the fields of each
// one's state with their types and ranges, which of them a change from
// outside may set, the command topics that set one field with a plain
// payload, and the Home Assistant entities each device is announced as. The
// state document, the shell's status table, the bridge's reading of topics
// and payloads, and its discovery all walk these tables, so a key renamed
// here is renamed everywhere at once.
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>

#include "core/house/House.h"
#include "core/seams/Controls.h"

namespace hc {

// A room's appliance or one of the two house-wide devices.
enum class Device { HVAC, Fan, Music, Computer, Coffee, GarageDoor, Security };

// Every field of every device's state, in the order the state objects list
// them.
enum class Field { Mode, Setting, Ambient, FanOn, Speed, MusicOn, Volume, ComputerOn, Brewed, Age, Open, Active };

enum class FieldType { Switch, Number, Choice };

// What one field holds now; only the member of its type is meaningful.
struct FieldValue {
    bool flag = false;
    std::int32_t number = 0;
    std::string_view choice;
};

// The heating and air conditioning's modes, as its state says them.
inline constexpr std::string_view kModeOff = "off";
inline constexpr std::string_view kModeHeat = "heat";
inline constexpr std::string_view kModeCool = "cool";
inline constexpr std::array<std::string_view, 3> kHvacModes = {kModeOff, kModeHeat, kModeCool};

struct FieldRow {
    Field field;
    Device device;
    std::string_view key;
    FieldType type;
    // A change from outside may set it; the rest only the house moves.
    bool settable;
    // A Number's range as the language and the dialogs keep it; what only
    // the house moves may hold any value of its type.
    std::int32_t lowest;
    std::int32_t highest;
    // A Choice's words.
    std::span<const std::string_view> choices;
    // The shell's status table: the column's heading (for a house-wide
    // device, its line's) and a Switch's two words there.
    std::string_view heading;
    std::string_view yes;
    std::string_view no;
    // The value now: a room's appliance reads its room, a house-wide device
    // the house.
    FieldValue (*read)(const TRoom* room, const THouse* house);
};

struct DeviceRow {
    Device device;
    // In a room's state object, in topics and in Home Assistant's ids.
    std::string_view key;
    // A room's appliance is one of the widget kinds; the house-wide devices
    // have none.
    std::optional<WidgetKind> appliance;
};

// How a plain payload on a field's own command topic reads.
enum class PayloadForm {
    // A switch: the two words below, and the forms every switch takes.
    Switch,
    Number,
    // One of the field's choices.
    Choice,
    // A button: any payload sets the field to `pressed`.
    Press,
};

// <device>/<topic>/set, as Home Assistant's platforms send to one field.
struct CommandRow {
    Device device;
    std::string_view topic;
    Field field;
    PayloadForm form;
    // A Switch's payloads for true and false, as its entity announces them;
    // a Press's payload as its button announces it.
    std::string_view on;
    std::string_view off;
    bool pressed;
};

// One entity of Home Assistant's: the component, its object id (after the
// room's level for a room's appliance), its name, the field it shows and
// the command topic that sets it; some components show a second field (a
// fan's speed, a climate's setting) and a third (a climate's ambient).
struct EntityRow {
    Device device;
    std::string_view component;
    std::string_view object;
    std::string_view name;
    Field field;
    std::string_view command;
    std::optional<Field> level;
    std::string_view levelCommand;
    std::optional<Field> current;
};

std::span<const DeviceRow> Devices();
std::span<const FieldRow> Fields();
std::span<const CommandRow> Commands();
std::span<const EntityRow> Entities();

const DeviceRow& DeviceOf(Device device);
const FieldRow& FieldOf(Field field);
// The device's fields in the order of its state object.
std::span<const FieldRow> FieldsOf(Device device);
// The device's field of that key, or its field topic of that name; null
// when it has none.
const FieldRow* FindField(Device device, std::string_view key);
const CommandRow* FindCommand(Device device, std::string_view topic);

std::string_view DeviceKey(Device device);
// The device of a room's appliance of that kind.
Device ApplianceDevice(WidgetKind appliance);
bool InRoom(Device device);
// Whether the room has the appliance; the house-wide devices are always there.
bool HasDevice(const TRoom* room, Device device);

} // namespace hc
