/*
 * Turns a message on a device's command topic into house language statements, or into a reason for
 * refusing it. ComposeChange first brings both kinds of message to one form, a JSON object of
 * state keys: a field topic's plain payload is translated through kFields, while a JSON payload is
 * checked key by key against kSettable. Garage door and security are then compared with the
 * objects passed in, and a room's appliance goes to Compose, which calls the same composing
 * functions as the dialogs. Nothing is executed here. Values are checked before composing, and the
 * later helpers rely on that.
 */
#include "bridge/ChangeRequests.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/console/PanelStatements.h"
#include "core/dialogs/ComputerControls.h"
#include "core/dialogs/DialogRules.h"
#include "core/dialogs/FanControls.h"
#include "core/dialogs/MusicControls.h"
#include "core/dialogs/ThermostatControls.h"
#include "core/house/StateDocument.h"

namespace hc::bridge {
namespace {

using Json = nlohmann::json;

// Selects the check a value must pass in WrongValue and, for field topics, how ComposeChange reads
// the plain payload.
enum class ValueType { Boolean, WholeNumber, Mode };

// One row permits one key for one device, so the same key, such as "on", can appear for several
// devices.
struct SettableKey {
    Device device;
    std::string_view key;
    ValueType type;
};

// The keys of each device's state object that a change may name.
constexpr SettableKey kSettable[] = {
    {Device::HVAC, "mode", ValueType::Mode},          {Device::HVAC, "setting", ValueType::WholeNumber},
    {Device::Fan, "on", ValueType::Boolean},          {Device::Fan, "speed", ValueType::WholeNumber},
    {Device::Music, "on", ValueType::Boolean},        {Device::Music, "volume", ValueType::WholeNumber},
    {Device::Computer, "on", ValueType::Boolean},     {Device::Coffee, "brewed", ValueType::Boolean},
    {Device::GarageDoor, "open", ValueType::Boolean}, {Device::Security, "active", ValueType::Boolean},
};

// Keys of the state objects that only the house itself moves.
constexpr SettableKey kReadOnly[] = {
    {Device::HVAC, "ambient", ValueType::WholeNumber},
    {Device::Coffee, "age", ValueType::WholeNumber},
};

// The field command topics, with the plain payloads Home Assistant's
// platforms send on them, as the key and value of a JSON change.
struct FieldWord {
    // An empty payload in the yes word marks the topic as a button.
    std::string_view payload;
    bool value;
};
// The field is the word in the topic and the key its name in the state object. They can differ:
// the fan's "power" topic sets "on".
struct FieldTopic {
    Device device;
    std::string_view field;
    std::string_view key;
    ValueType type;
    // For a Boolean: the two payloads; for a press (empty payloads) the value.
    FieldWord yes;
    FieldWord no;
};

// Each key and type here must agree with kSettable, because Compose reads the resulting object
// without checking it again. For a row with two payloads, yes must be the one that means true.
// "brew" and "clean" are two buttons on the same key.
constexpr FieldTopic kFields[] = {
    {Device::HVAC, "mode", "mode", ValueType::Mode, {}, {}},
    {Device::HVAC, "setting", "setting", ValueType::WholeNumber, {}, {}},
    {Device::Fan, "power", "on", ValueType::Boolean, {"ON", true}, {"OFF", false}},
    {Device::Fan, "speed", "speed", ValueType::WholeNumber, {}, {}},
    {Device::Music, "power", "on", ValueType::Boolean, {"ON", true}, {"OFF", false}},
    {Device::Music, "volume", "volume", ValueType::WholeNumber, {}, {}},
    {Device::Computer, "power", "on", ValueType::Boolean, {"ON", true}, {"OFF", false}},
    {Device::Coffee, "brew", "brewed", ValueType::Boolean, {"", true}, {}},
    {Device::Coffee, "clean", "brewed", ValueType::Boolean, {"", false}, {}},
    {Device::GarageDoor, "door", "open", ValueType::Boolean, {"OPEN", true}, {"CLOSE", false}},
    {Device::Security, "alarm", "active", ValueType::Boolean, {"ARM_AWAY", true}, {"DISARM", false}},
};

// ModeOf must know each of these words, since it turns one it does not know into Off. The refusal
// texts also spell them out.
constexpr std::string_view kModes[] = {"off", "heat", "cool"};

// Leaves the statements empty, so a refused change has nothing to run.
Composition Refuse(std::string reason)
{
    return {{}, std::move(reason)};
}

// A JSON number that is a whole number of 32 bits: 68 and 68.0 both are.
std::optional<std::int32_t> WholeNumber(const Json& value)
{
    // The library counts unsigned numbers as integers too. They are capped at INT64_MAX before the
    // range test, because a plain cast would turn 18446744073709551615 into -1 and let it through.
    if (value.is_number_integer()) {
        const std::int64_t n = value.is_number_unsigned()
                                   ? (value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)
                                          ? INT64_MAX
                                          : static_cast<std::int64_t>(value.get<std::uint64_t>()))
                                   : value.get<std::int64_t>();
        if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return static_cast<std::int32_t>(n);
    }
    // The range is tested before the cast, which is undefined for a double that does not fit. 1e3
    // gives 1000, while 68.5 fails the comparison with its floor.
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<std::int32_t>::min() ||
            d > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return static_cast<std::int32_t>(d);
    }
    return std::nullopt;
}

std::string Quoted(std::string_view key)
{
    return "\"" + std::string(key) + "\"";
}

// The reason a value does not fit its key; empty when it does.
std::string WrongValue(std::string_view key, ValueType type, const Json& value)
{
    switch (type) {
    case ValueType::Boolean:
        return value.is_boolean() ? std::string() : Quoted(key) + " must be true or false";
    case ValueType::WholeNumber:
        return WholeNumber(value) ? std::string() : Quoted(key) + " must be a whole number";
    case ValueType::Mode:
        // get_ref throws on a value that is not a string, hence the type test first.
        if (value.is_string())
            for (const std::string_view mode : kModes)
                if (value.get_ref<const std::string&>() == mode)
                    return {};
        return Quoted(key) + " must be \"off\", \"heat\" or \"cool\"";
    }
    return {};
}

// Takes either a word of the request that WrongValue has passed or HvacMode's word for the present
// state.
ThermostatMode ModeOf(std::string_view mode)
{
    if (mode == "heat")
        return ThermostatMode::Heat;
    if (mode == "cool")
        return ThermostatMode::AirConditioning;
    return ThermostatMode::Off;
}

// No value means the request does not mention the key, which callers treat differently from false.
// get<bool> throws on another type, so the change must have been checked already.
std::optional<bool> Flag(const Json& change, const char* key)
{
    const auto found = change.find(key);
    if (found == change.end())
        return std::nullopt;
    return found->get<bool>();
}

// Absent keys give no value here as well; an out-of-range number is still returned, for the
// language to refuse.
std::optional<std::int32_t> Number(const Json& change, const char* key)
{
    const auto found = change.find(key);
    if (found == change.end())
        return std::nullopt;
    return WholeNumber(*found);
}

// Both ends count as inside.
bool Within(std::int32_t value, std::int32_t lowest, std::int32_t highest)
{
    return value >= lowest && value <= highest;
}

// The change, checked, as the device's dialog composes it against the
// device's present state. A request is all or nothing: a number out of the
// device's range goes alone, with the rest of the request left as it is, so
// that the language refuses it and the house stays as it was.
std::vector<std::string> Compose(const TopicTarget& target, const Json& change)
{
    std::vector<std::string> statements;
    // The appliance cases dereference this, so a target for one of them must carry its room.
    const TRoom* room = target.room;
    switch (target.device) {
    case Device::HVAC: {
        const THVAC& hvac = room->HVAC;
        // A request without a setting is composed with the present one, since ComposeThermostat
        // takes mode and setting together.
        const std::int32_t setting = Number(change, "setting").value_or(hvac.GetThermostat());
        const auto mode = change.find("mode");
        // With a setting above kHighestSetting, {"mode": "heat"} is put aside and the present mode
        // is composed instead. Otherwise the house could start heating although the setting beside
        // it was refused.
        const bool keepMode =
            mode == change.end() || !Within(setting, THVAC::kLowestSetting, THVAC::kHighestSetting);
        const ThermostatMode selected =
            ModeOf(keepMode ? HvacMode(hvac) : std::string_view(mode->get_ref<const std::string&>()));
        return ComposeThermostat(selected, std::to_string(setting), hvac, RoomPart(*room));
    }
    case Device::Fan: {
        // The speed stays optional and is handed on that way, unlike the music's volume below,
        // which falls back to the present one. Without a speed there is nothing out of range and
        // the requested power counts.
        const std::optional<std::int32_t> speed = Number(change, "speed");
        const bool keepPower = speed && !Within(*speed, TFan::kLowestSpeed, TFan::kHighestSpeed);
        return ComposeFan(keepPower ? room->Fan.IsOn() : Flag(change, "on").value_or(room->Fan.IsOn()), speed,
                          room->Fan, RoomPart(*room));
    }
    case Device::Music: {
        const std::int32_t volume = Number(change, "volume").value_or(room->Music.GetVolume());
        // The same rule as for the fan: a volume out of range keeps the present power, so only the
        // volume is put to the language.
        const bool keepPower = !Within(volume, TMusic::kLowestVolume, TMusic::kHighestVolume);
        return ComposeMusic(keepPower ? room->Music.IsOn() : Flag(change, "on").value_or(room->Music.IsOn()), volume,
                            room->Music, RoomPart(*room));
    }
    case Device::Computer:
        return ComposeComputer(Flag(change, "on"), room->Computer, RoomPart(*room));
    case Device::Coffee:
        // As the dialog's buttons: brewing a brewed pot starts a fresh one.
        if (const std::optional<bool> brewed = Flag(change, "brewed"))
            statements.push_back(*brewed ? BrewStatement(*room) : CleanStatement(*room));
        return statements;
    // ComposeChange deals with these two itself, as they belong to no room.
    case Device::GarageDoor:
    case Device::Security:
        break;
    }
    return statements;
}

} // namespace

Composition ComposeChange(const TopicTarget& target, std::string_view payload, const TGarageDoor& door,
                          const TSecurity& security)
{
    // Both branches below fill this object, so the composing part needs no knowledge of how the
    // change arrived. "ON" on a fan's power topic becomes {"on": true}.
    Json change = Json::object();
    if (target.kind == TopicTarget::Kind::FieldSet) {
        const FieldTopic* field = nullptr;
        for (const FieldTopic& row : kFields)
            if (row.device == target.device && row.field == target.field)
                field = &row;
        if (field == nullptr)
            return Refuse("no such topic");
        switch (field->type) {
        case ValueType::Boolean:
            if (field->yes.payload.empty()) {
                // The payload is ignored here, including an empty one.
                change[std::string(field->key)] = field->yes.value;  // a button: any payload presses it
            } else if (payload == field->yes.payload || payload == field->no.payload) {
                // The comparison is exact, so "on" or "ON " is refused rather than read as false.
                change[std::string(field->key)] = payload == field->yes.payload;
            } else {
                return Refuse("the payload must be \"" + std::string(field->yes.payload) + "\" or \"" +
                              std::string(field->no.payload) + "\"");
            }
            break;
        case ValueType::WholeNumber: {
            // With exceptions turned off, malformed text comes back as a discarded value. "70.0"
            // is accepted; "true" and a number in quotes are JSON but no whole numbers.
            const Json value = Json::parse(payload, nullptr, false);
            if (value.is_discarded() || !WholeNumber(value))
                return Refuse("the payload must be a whole number");
            change[std::string(field->key)] = value;
            break;
        }
        case ValueType::Mode:
            // The bare word is the payload, without JSON quotes, so it is stored as a string and
            // not parsed.
            change[std::string(field->key)] = std::string(payload);
            // Only whether there is a reason matters: its text speaks of a key, and the sender on
            // this topic wrote none.
            if (std::string reason = WrongValue("mode", ValueType::Mode, change["mode"]); !reason.empty())
                return Refuse("the payload must be \"off\", \"heat\" or \"cool\"");
            break;
        }
    } else {
        change = Json::parse(payload, nullptr, false);
        if (change.is_discarded() || !change.is_object())
            return Refuse("the payload is not a JSON object");
        // All keys are checked before anything is composed, so one bad key refuses the whole
        // request. An empty object passes and composes nothing.
        for (const auto& [key, value] : change.items()) {
            const SettableKey* settable = nullptr;
            for (const SettableKey& row : kSettable)
                if (row.device == target.device && row.key == key)
                    settable = &row;
            if (settable == nullptr) {
                // A key that exists but cannot be set gets a reason of its own, so that the sender
                // does not take it for a misspelling.
                for (const SettableKey& row : kReadOnly)
                    if (row.device == target.device && row.key == key)
                        return Refuse(Quoted(key) + " cannot be set; only the house changes it");
                return Refuse(Quoted(key) + " is no setting of " + std::string(DeviceKey(target.device)));
            }
            if (std::string reason = WrongValue(key, settable->type, value); !reason.empty())
                return Refuse(std::move(reason));
        }
    }

    Composition composition;
    if (target.device == Device::GarageDoor) {
        // As the panel's radio group, which composes only a change of state.
        if (const std::optional<bool> open = Flag(change, "open"); open && *open != door.IsOpen())
            composition.statements.emplace_back(GarageDoorStatement(*open));
    } else if (target.device == Device::Security) {
        // Asking for the state already held gives no statements and no refusal, which the caller
        // can tell from an error by the empty reason.
        if (const std::optional<bool> active = Flag(change, "active"); active && *active != security.IsActive())
            composition.statements.emplace_back(SecurityStatement(*active));
    } else {
        composition.statements = Compose(target, change);
    }
    return composition;
}

// Decodes each character to its code point and checks that, since well-formed lead and
// continuation bytes alone do not make valid UTF-8. Empty text is valid.
bool ValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length;
        std::uint32_t point;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2;
            point = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            point = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            point = c & 0x07;
        } else {
            // A continuation byte where a character should start, or a byte from 0xF8 up.
            return false;
        }
        // The text ends inside a character; testing this first keeps the loop below within bounds.
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits. E2 82 AC starts as 0x2, becomes 0x82 and ends
            // as 0x20AC, the euro sign.
            point = (point << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and points beyond U+10FFFF.
        constexpr std::uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
        // The table is indexed by length, its first two entries being fillers. C0 80 decodes to 0,
        // below the 0x80 that two bytes must reach, and is refused.
        if (point < kShortest[length] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF)
            return false;
        i += length;
    }
    return true;
}

} // namespace hc::bridge
