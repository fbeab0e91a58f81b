/*
 * Describes the house's devices as constant tables: the devices, their fields, the commands that
 * change fields, and the entities that tie fields to commands. Callers take a whole table as a
 * span or look up one row by enum value, key or topic. Each field row carries its own reader, so a
 * value is fetched from the room or the house without a switch over devices. Devices and fields
 * are indexed by their enum values, which fixes the order of those rows; commands and entities are
 * searched or walked instead.
 */
#include "core/house/DeviceTable.h"

#include <algorithm>

namespace hc {
namespace {

// Together these limits span the whole 32-bit range, for a number without bounds of its own.
// Ambient uses both; Age uses only the upper one, above a lowest value of 0.
constexpr std::int32_t kAnyNumber = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kAnyNumberAbove = std::numeric_limits<std::int32_t>::max();

// Fills only the switch part and leaves the number 0 and the choice empty, so a caller has to go
// by the row's FieldType to know which part counts.
FieldValue Flag(bool value)
{
    return {value, 0, {}};
}

FieldValue Number(std::int32_t value)
{
    return {false, value, {}};
}

FieldValue HvacMode(const TRoom* room, const THouse*)
{
    const THVAC& hvac = room->HVAC;
    // THVAC clears one system when it turns the other on, so at most one test holds and their
    // order does not affect the result.
    return {false, 0, hvac.IsHeatOn() ? kModeHeat : hvac.IsACOn() ? kModeCool : kModeOff};
}

// clang-format off
constexpr DeviceRow kDevices[] = {
    {Device::HVAC,       "hvac",        WidgetKind::HVAC},
    {Device::Fan,        "fan",         WidgetKind::Fan},
    {Device::Music,      "music",       WidgetKind::Music},
    {Device::Computer,   "computer",    WidgetKind::Computer},
    {Device::Coffee,     "coffee",      WidgetKind::Coffee},
    {Device::GarageDoor, "garage_door", std::nullopt},
    {Device::Security,   "security",    std::nullopt},
};

// Rows follow the order of Field, and the rows of one device must also stand together, because
// FieldsOf returns a single run. The ranges come from the appliance classes, so a changed limit
// there reaches this table by itself. Ambient and Age, the two rows with false after the type,
// have no row in kCommands. The readers do not test their pointers: a room field needs a room, and
// the garage door and security fields need a house with that device.
constexpr FieldRow kFields[] = {
    {Field::Mode,       Device::HVAC,       "mode",    FieldType::Choice, true,  0, 0, kHvacModes, "Mode", "", "",
     HvacMode},
    {Field::Setting,    Device::HVAC,       "setting", FieldType::Number, true,  THVAC::kLowestSetting,
     THVAC::kHighestSetting, {}, "Setting", "", "",
     [](const TRoom* room, const THouse*) { return Number(room->HVAC.GetThermostat()); }},
    {Field::Ambient,    Device::HVAC,       "ambient", FieldType::Number, false, kAnyNumber, kAnyNumberAbove, {},
     "Ambient", "", "",
     [](const TRoom* room, const THouse*) { return Number(room->HVAC.GetAmbient()); }},
    {Field::FanOn,      Device::Fan,        "on",      FieldType::Switch, true,  0, 0, {}, "Fan", "on", "off",
     [](const TRoom* room, const THouse*) { return Flag(room->Fan.IsOn()); }},
    {Field::Speed,      Device::Fan,        "speed",   FieldType::Number, true,  TFan::kLowestSpeed,
     TFan::kHighestSpeed, {}, "Speed", "", "",
     [](const TRoom* room, const THouse*) { return Number(room->Fan.GetSpeed()); }},
    {Field::MusicOn,    Device::Music,      "on",      FieldType::Switch, true,  0, 0, {}, "Music", "on", "off",
     [](const TRoom* room, const THouse*) { return Flag(room->Music.IsOn()); }},
    {Field::Volume,     Device::Music,      "volume",  FieldType::Number, true,  TMusic::kLowestVolume,
     TMusic::kHighestVolume, {}, "Volume", "", "",
     [](const TRoom* room, const THouse*) { return Number(room->Music.GetVolume()); }},
    {Field::ComputerOn, Device::Computer,   "on",      FieldType::Switch, true,  0, 0, {}, "Computer", "on", "off",
     [](const TRoom* room, const THouse*) { return Flag(room->Computer.IsOn()); }},
    {Field::Brewed,     Device::Coffee,     "brewed",  FieldType::Switch, true,  0, 0, {}, "Coffee", "brewed",
     "clean",
     [](const TRoom* room, const THouse*) { return Flag(room->Coffee.IsBrewed()); }},
    {Field::Age,        Device::Coffee,     "age",     FieldType::Number, false, 0, kAnyNumberAbove, {}, "Age", "",
     "",
     [](const TRoom* room, const THouse*) { return Number(room->Coffee.GetAge()); }},
    {Field::Open,       Device::GarageDoor, "open",    FieldType::Switch, true,  0, 0, {}, "Garage door", "open",
     "closed",
     [](const TRoom*, const THouse* house) { return Flag(house->GarageDoor->IsOpen()); }},
    {Field::Active,     Device::Security,   "active",  FieldType::Switch, true,  0, 0, {}, "Security system",
     "on-line", "disabled",
     [](const TRoom*, const THouse* house) { return Flag(house->SecuritySystem->IsActive()); }},
};

// The payloads are those of Home Assistant's platforms: a switch's and a
// fan's ON and OFF, a cover's OPEN and CLOSE, an alarm panel's ARM_AWAY and
// DISARM, a button's PRESS.
constexpr CommandRow kCommands[] = {
    {Device::HVAC,       "mode",    Field::Mode,       PayloadForm::Choice, "",         "",       false},
    {Device::HVAC,       "setting", Field::Setting,    PayloadForm::Number, "",         "",       false},
    {Device::Fan,        "power",   Field::FanOn,      PayloadForm::Switch, "ON",       "OFF",    false},
    {Device::Fan,        "speed",   Field::Speed,      PayloadForm::Number, "",         "",       false},
    {Device::Music,      "power",   Field::MusicOn,    PayloadForm::Switch, "ON",       "OFF",    false},
    {Device::Music,      "volume",  Field::Volume,     PayloadForm::Number, "",         "",       false},
    {Device::Computer,   "power",   Field::ComputerOn, PayloadForm::Switch, "ON",       "OFF",    false},
    {Device::Coffee,     "brew",    Field::Brewed,     PayloadForm::Press,  "PRESS",    "",       true},
    {Device::Coffee,     "clean",   Field::Brewed,     PayloadForm::Press,  "PRESS",    "",       false},
    {Device::GarageDoor, "door",    Field::Open,       PayloadForm::Switch, "OPEN",     "CLOSE",  false},
    {Device::Security,   "alarm",   Field::Active,     PayloadForm::Switch, "ARM_AWAY", "DISARM", false},
};

// A device may have several rows here: music has a switch and a number, coffee two buttons and a
// sensor. Each command word that is not empty must be a topic of the same device in kCommands, or
// FindCommand returns null for it. The coffee age can only be read, so its command is empty.
constexpr EntityRow kEntities[] = {
    {Device::GarageDoor, "cover",               "garage_door",  "Garage door",
     Field::Open,       "door",    std::nullopt,   "",        std::nullopt},
    {Device::Security,   "alarm_control_panel", "security",     "Security system",
     Field::Active,     "alarm",   std::nullopt,   "",        std::nullopt},
    {Device::HVAC,       "climate",             "hvac",         "Heating and air conditioning",
     Field::Mode,       "mode",    Field::Setting, "setting", Field::Ambient},
    {Device::Fan,        "fan",                 "fan",          "Fan",
     Field::FanOn,      "power",   Field::Speed,   "speed",   std::nullopt},
    {Device::Music,      "switch",              "music",        "Music",
     Field::MusicOn,    "power",   std::nullopt,   "",        std::nullopt},
    {Device::Music,      "number",              "music_volume", "Music volume",
     Field::Volume,     "volume",  std::nullopt,   "",        std::nullopt},
    {Device::Computer,   "switch",              "computer",     "Computer",
     Field::ComputerOn, "power",   std::nullopt,   "",        std::nullopt},
    {Device::Coffee,     "button",              "coffee_brew",  "Brew coffee",
     Field::Brewed,     "brew",    std::nullopt,   "",        std::nullopt},
    {Device::Coffee,     "button",              "coffee_clean", "Clean coffee pot",
     Field::Brewed,     "clean",   std::nullopt,   "",        std::nullopt},
    {Device::Coffee,     "sensor",              "coffee_age",   "Coffee age",
     Field::Age,        "",        std::nullopt,   "",        std::nullopt},
};
// clang-format on

} // namespace

// The spans of these four functions view constants that last for the whole run, so callers may
// keep them and pointers to their rows.
std::span<const DeviceRow> Devices()
{
    return kDevices;
}

std::span<const FieldRow> Fields()
{
    return kFields;
}

std::span<const CommandRow> Commands()
{
    return kCommands;
}

std::span<const EntityRow> Entities()
{
    return kEntities;
}

const DeviceRow& DeviceOf(Device device)
{
    // The index is the enum value itself, unchecked, so the argument must be an enumerator that
    // has a row.
    return kDevices[static_cast<std::size_t>(device)];
}

const FieldRow& FieldOf(Field field)
{
    return kFields[static_cast<std::size_t>(field)];
}

std::span<const FieldRow> FieldsOf(Device device)
{
    // The run starts at the device's first row and ends at the next row of another device. For
    // Music it starts at index 5 (MusicOn) and stops at 7 (ComputerOn), giving two rows. A device
    // without fields gives an empty span.
    const auto first = std::find_if(std::begin(kFields), std::end(kFields),
                                    [device](const FieldRow& row) { return row.device == device; });
    const auto last =
        std::find_if(first, std::end(kFields), [device](const FieldRow& row) { return row.device != device; });
    return {first, last};
}

const FieldRow* FindField(Device device, std::string_view key)
{
    // Keys are unique only within a device: "on" belongs to the fan, the music and the computer,
    // so the device has to narrow the search first.
    for (const FieldRow& row : FieldsOf(device))
        if (row.key == key)
            return &row;
    return nullptr;
}

const CommandRow* FindCommand(Device device, std::string_view topic)
{
    // Topics repeat across devices too, as "power" does. The coffee topics "brew" and "clean" both
    // lead to Field::Brewed, and the last column, true or false, tells them apart.
    for (const CommandRow& row : kCommands)
        if (row.device == device && row.topic == topic)
            return &row;
    return nullptr;
}

std::string_view DeviceKey(Device device)
{
    return DeviceOf(device).key;
}

Device ApplianceDevice(WidgetKind appliance)
{
    for (const DeviceRow& row : kDevices)
        if (row.appliance == appliance)
            return row.device;
    return Device::HVAC;
}

bool InRoom(Device device)
{
    return DeviceOf(device).appliance.has_value();
}

bool HasDevice(const TRoom* room, Device device)
{
    const std::optional<WidgetKind> appliance = DeviceOf(device).appliance;
    // This test comes before the one for null, so a house-wide device counts as present even
    // without a room.
    if (!appliance)
        return true;
    if (room == nullptr)
        return false;
    switch (*appliance) {
    case WidgetKind::HVAC: return room->HasHVAC;
    case WidgetKind::Fan: return room->HasFan;
    case WidgetKind::Music: return room->HasMusic;
    case WidgetKind::Computer: return room->HasComputer;
    case WidgetKind::Coffee: return room->HasCoffee;
    }
    return false;
}

// The tables are indexed by their enums.
static_assert([] {
    // Checked while compiling: a device or field row out of its enum's order stops the build,
    // where DeviceOf or FieldOf would otherwise return the wrong row.
    for (std::size_t i = 0; i < std::size(kDevices); ++i)
        if (static_cast<std::size_t>(kDevices[i].device) != i)
            return false;
    for (std::size_t i = 0; i < std::size(kFields); ++i)
        if (static_cast<std::size_t>(kFields[i].field) != i)
            return false;
    return true;
}());

} // namespace hc
