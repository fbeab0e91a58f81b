#include "bridge/ChangeRequests.h"

#include <array>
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
#include "core/seams/Text.h"

namespace hc::bridge {
namespace {

using Json = nlohmann::json;

// What a payload asks of one field.
struct Wish {
    enum class Kind { None, Flag, Toggle, Number, Choice };
    Kind kind = Kind::None;
    bool flag = false;
    std::int32_t number = 0;
    std::string_view choice; // one of the field's own words
};

Wish FlagWish(bool flag)
{
    return {Wish::Kind::Flag, flag, 0, {}};
}

Wish NumberWish(std::int32_t number)
{
    return {Wish::Kind::Number, false, number, {}};
}

Wish ChoiceWish(std::string_view choice)
{
    return {Wish::Kind::Choice, false, 0, choice};
}

constexpr std::size_t kFieldCount = static_cast<std::size_t>(Field::Active) + 1;

// The wishes of one message, by field.
class Change {
public:
    void Set(Field field, const Wish& wish) { wishes_[static_cast<std::size_t>(field)] = wish; }
    bool Empty() const
    {
        for (const Wish& wish : wishes_)
            if (wish.kind != Wish::Kind::None)
                return false;
        return true;
    }
    // A switch's wish against its present state: TOGGLE turns it over.
    std::optional<bool> Flag(Field field, bool now) const
    {
        const Wish& wish = Of(field);
        if (wish.kind == Wish::Kind::Toggle)
            return !now;
        if (wish.kind == Wish::Kind::Flag)
            return wish.flag;
        return std::nullopt;
    }
    std::optional<std::int32_t> Number(Field field) const
    {
        const Wish& wish = Of(field);
        return wish.kind == Wish::Kind::Number ? std::optional<std::int32_t>(wish.number) : std::nullopt;
    }
    std::optional<std::string_view> Choice(Field field) const
    {
        const Wish& wish = Of(field);
        return wish.kind == Wish::Kind::Choice ? std::optional<std::string_view>(wish.choice) : std::nullopt;
    }

private:
    const Wish& Of(Field field) const { return wishes_[static_cast<std::size_t>(field)]; }
    std::array<Wish, kFieldCount> wishes_{};
};

// The words every switch takes, as the field's bridges send them:
// Home Assistant's ON and OFF, Node-RED's booleans, 1 and 0, and TOGGLE.
struct SwitchWord {
    std::string_view word;
    Wish::Kind kind;
    bool flag;
};
constexpr SwitchWord kSwitchWords[] = {
    {"ON", Wish::Kind::Flag, true},        {"OFF", Wish::Kind::Flag, false}, {"TRUE", Wish::Kind::Flag, true},
    {"FALSE", Wish::Kind::Flag, false},    {"1", Wish::Kind::Flag, true},    {"0", Wish::Kind::Flag, false},
    {"TOGGLE", Wish::Kind::Toggle, false},
};

constexpr std::string_view kBlanks = " \t\r\n";

// A plain payload without the blanks and line ends a client may send with it.
std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool SameWord(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UpperAscii(a[i]) != UpperAscii(b[i]))
            return false;
    return true;
}

std::string Quoted(std::string_view text)
{
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

// "off", "heat" or "cool"
std::string Alternatives(std::span<const std::string_view> words)
{
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0)
            text += i + 1 == words.size() ? " or " : ", ";
        text += Quoted(words[i]);
    }
    return text;
}

// The command that announces the words of a switch field; null when none does.
const CommandRow* SwitchCommand(Field field)
{
    for (const CommandRow& command : Commands())
        if (command.field == field && command.form == PayloadForm::Switch)
            return &command;
    return nullptr;
}

std::optional<Wish> ReadSwitch(std::string_view text, const CommandRow* command)
{
    text = Trimmed(text);
    if (command != nullptr && SameWord(text, command->on))
        return FlagWish(true);
    if (command != nullptr && SameWord(text, command->off))
        return FlagWish(false);
    for (const SwitchWord& word : kSwitchWords)
        if (SameWord(text, word.word))
            return Wish{word.kind, word.flag, 0, {}};
    return std::nullopt;
}

// "OPEN, CLOSE, ON, OFF or TOGGLE": the words a switch takes, its own first.
std::string SwitchWords(const CommandRow* command)
{
    std::string words;
    if (command != nullptr && command->on != "ON")
        words = std::string(command->on) + ", " + std::string(command->off) + ", ";
    return words + "ON, OFF or TOGGLE";
}

// A number as the language reads a number word, rounded to a whole one; a
// number beyond 32 bits is read, and refused by the caller with the range.
enum class NumberRead { Whole, Beyond, NoNumber };

NumberRead ReadNumber(std::string_view text, std::int32_t& whole)
{
    const std::string upper = UpperCaseAscii(Trimmed(text));
    const std::optional<DecimalForm> form = ReadDecimalForm(upper, ".", "E");
    if (!form)
        return NumberRead::NoNumber;
    const std::optional<std::int32_t> rounded = NearestInt32HalfEven(*form);
    if (!rounded)
        return NumberRead::Beyond;
    whole = *rounded;
    return NumberRead::Whole;
}

std::string Range(const FieldRow& field)
{
    return "a number from " + std::to_string(field.lowest) + " to " + std::to_string(field.highest);
}

// One value of a JSON object at its top level, as the parser saw it: a
// number keeps its text, so that it is rounded from its digits, as a number
// word is, and one too large for a double is still a number.
struct Entry {
    enum class Type { Null, Boolean, Integer, Float, String, Nested, Overflow };
    std::string key;
    Type type = Type::Null;
    bool boolean = false;
    std::int64_t integer = 0;
    bool integerBeyond = false;
    std::string text;
};

class FlatObject final : public nlohmann::json_sax<Json> {
public:
    std::vector<Entry> entries;
    bool object = false;

    bool null() override { return Value(Entry::Type::Null); }
    bool boolean(bool value) override
    {
        entry_.boolean = value;
        return Value(Entry::Type::Boolean);
    }
    bool number_integer(number_integer_t value) override
    {
        entry_.integer = value;
        return Value(Entry::Type::Integer);
    }
    bool number_unsigned(number_unsigned_t value) override
    {
        entry_.integerBeyond = value > static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max());
        entry_.integer = entry_.integerBeyond ? 0 : static_cast<std::int64_t>(value);
        return Value(Entry::Type::Integer);
    }
    bool number_float(number_float_t, const string_t& text) override
    {
        entry_.text = text;
        return Value(Entry::Type::Float);
    }
    bool string(string_t& text) override
    {
        entry_.text = std::move(text);
        return Value(Entry::Type::String);
    }
    bool binary(binary_t&) override { return Value(Entry::Type::Nested); }
    bool start_object(std::size_t) override
    {
        if (depth_ == 0)
            object = true;
        else if (!Value(Entry::Type::Nested))
            return false;
        ++depth_;
        return true;
    }
    bool key(string_t& key) override
    {
        if (depth_ == 1)
            key_ = std::move(key);
        return true;
    }
    bool end_object() override
    {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override
    {
        if (!Value(Entry::Type::Nested))
            return false;
        ++depth_;
        return true;
    }
    bool end_array() override
    {
        --depth_;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override
    {
        // A number too large for a double ends the parse; it is still the
        // value of its key, out of any range.
        constexpr int kNumberOverflow = 406;
        if (error.id == kNumberOverflow && depth_ == 1) {
            overflow_ = true;
            Value(Entry::Type::Overflow);
        }
        return false;
    }
    bool Overflowed() const { return overflow_; }

private:
    bool Value(Entry::Type type)
    {
        if (depth_ == 0)
            return false; // a top level that is no object
        if (depth_ == 1) {
            entry_.key = key_;
            entry_.type = type;
            entries.push_back(std::move(entry_));
        }
        entry_ = Entry{};
        return true;
    }

    int depth_ = 0;
    std::string key_;
    Entry entry_;
    bool overflow_ = false;
};

// Reads a /set object into the change; empty, or the reason it is refused.
std::string ReadObject(Device device, std::string_view payload, Change& change)
{
    constexpr std::string_view kNoObject = "the payload is not a JSON object";
    // The parser ends its input at a NUL, and what follows would go unread.
    if (payload.find('\0') != std::string_view::npos)
        return std::string(kNoObject);
    FlatObject object;
    const bool parsed = Json::sax_parse(payload.begin(), payload.end(), &object);
    if (!object.object || (!parsed && !object.Overflowed()))
        return std::string(kNoObject);
    if (object.entries.empty())
        return "the payload names no setting";
    for (const Entry& entry : object.entries) {
        const FieldRow* field = FindField(device, entry.key);
        if (field == nullptr)
            return Quoted(entry.key) + " is no setting of " + std::string(DeviceKey(device));
        if (!field->settable)
            return Quoted(entry.key) + " cannot be set; only the house changes it";
        Wish wish;
        switch (field->type) {
        case FieldType::Switch: {
            const CommandRow* command = SwitchCommand(field->field);
            std::optional<Wish> read;
            if (entry.type == Entry::Type::Boolean)
                read = FlagWish(entry.boolean);
            else if (entry.type == Entry::Type::Integer && !entry.integerBeyond &&
                     (entry.integer == 0 || entry.integer == 1))
                read = FlagWish(entry.integer == 1);
            else if (entry.type == Entry::Type::String)
                read = ReadSwitch(entry.text, command);
            if (!read)
                return Quoted(entry.key) + " must be true or false, 1 or 0, or " + SwitchWords(command);
            wish = *read;
            break;
        }
        case FieldType::Number: {
            NumberRead read = NumberRead::NoNumber;
            std::int32_t whole = 0;
            if (entry.type == Entry::Type::Integer) {
                const bool fits = !entry.integerBeyond && entry.integer >= std::numeric_limits<std::int32_t>::min() &&
                                  entry.integer <= std::numeric_limits<std::int32_t>::max();
                read = fits ? NumberRead::Whole : NumberRead::Beyond;
                whole = fits ? static_cast<std::int32_t>(entry.integer) : 0;
            } else if (entry.type == Entry::Type::Float || entry.type == Entry::Type::String) {
                read = ReadNumber(entry.text, whole);
            } else if (entry.type == Entry::Type::Overflow) {
                read = NumberRead::Beyond;
            }
            if (read == NumberRead::NoNumber)
                return Quoted(entry.key) + " must be a number";
            if (read == NumberRead::Beyond)
                return Quoted(entry.key) + " must be " + Range(*field);
            wish = NumberWish(whole);
            break;
        }
        case FieldType::Choice: {
            for (const std::string_view choice : field->choices)
                if (entry.type == Entry::Type::String && SameWord(entry.text, choice))
                    wish = ChoiceWish(choice);
            if (wish.kind == Wish::Kind::None)
                return Quoted(entry.key) + " must be " + Alternatives(field->choices);
            break;
        }
        }
        change.Set(field->field, wish);
    }
    return {};
}

// Reads the plain payload of a field's own topic into the change; empty, or
// the reason it is refused.
std::string ReadFieldPayload(const CommandRow& command, std::string_view payload, Change& change)
{
    const FieldRow& field = FieldOf(command.field);
    switch (command.form) {
    case PayloadForm::Press: change.Set(command.field, FlagWish(command.pressed)); return {};
    case PayloadForm::Switch:
        if (const std::optional<Wish> wish = ReadSwitch(payload, &command)) {
            change.Set(command.field, *wish);
            return {};
        }
        return "the payload must be " + SwitchWords(&command) + ", true or false, 1 or 0";
    case PayloadForm::Number: {
        std::int32_t whole = 0;
        switch (ReadNumber(payload, whole)) {
        case NumberRead::Whole: change.Set(command.field, NumberWish(whole)); return {};
        case NumberRead::Beyond: return "the payload must be " + Range(field);
        case NumberRead::NoNumber: return "the payload must be a number";
        }
        return {};
    }
    case PayloadForm::Choice:
        for (const std::string_view choice : field.choices) {
            if (SameWord(Trimmed(payload), choice)) {
                change.Set(command.field, ChoiceWish(choice));
                return {};
            }
        }
        return "the payload must be " + Alternatives(field.choices);
    }
    return {};
}

ThermostatMode ModeOf(std::string_view mode)
{
    if (mode == kModeHeat)
        return ThermostatMode::Heat;
    if (mode == kModeCool)
        return ThermostatMode::AirConditioning;
    return ThermostatMode::Off;
}

bool Within(std::int32_t value, Field field)
{
    return value >= FieldOf(field).lowest && value <= FieldOf(field).highest;
}

// The change as the device's dialog composes it against the device's present
// state. A request is all or nothing: a number out of the device's range goes
// alone, with the rest of the request left as it is, so that the language
// refuses it and the house stays as it was.
std::vector<std::string> Compose(const TopicTarget& target, const Change& change, const THouse& house)
{
    std::vector<std::string> statements;
    const TRoom* room = target.room;
    switch (target.device) {
    case Device::HVAC: {
        const THVAC& hvac = room->HVAC;
        const std::int32_t setting = change.Number(Field::Setting).value_or(hvac.GetThermostat());
        const std::optional<std::string_view> mode = change.Choice(Field::Mode);
        const bool keepMode = !mode || !Within(setting, Field::Setting);
        const std::string_view selected = keepMode ? FieldOf(Field::Mode).read(room, &house).choice : *mode;
        return ComposeThermostat(ModeOf(selected), std::to_string(setting), hvac, RoomPart(*room));
    }
    case Device::Fan: {
        const TFan& fan = room->Fan;
        const std::optional<std::int32_t> speed = change.Number(Field::Speed);
        const std::optional<bool> on = change.Flag(Field::FanOn, fan.IsOn());
        // Home Assistant's fan model: a speed of 0 is off, any other speed
        // runs the fan at it. A speed of 0 for a fan asked to run is no
        // speed at all, and goes alone to be refused.
        if (speed == 0 && on != true)
            return ComposeFan(false, std::nullopt, fan, RoomPart(*room));
        if (speed && !Within(*speed, Field::Speed))
            return ComposeFan(fan.IsOn(), speed, fan, RoomPart(*room));
        return ComposeFan(on.value_or(speed ? true : fan.IsOn()), speed, fan, RoomPart(*room));
    }
    case Device::Music: {
        const TMusic& music = room->Music;
        const std::int32_t volume = change.Number(Field::Volume).value_or(music.GetVolume());
        const bool keepPower = !Within(volume, Field::Volume);
        const bool on = keepPower ? music.IsOn() : change.Flag(Field::MusicOn, music.IsOn()).value_or(music.IsOn());
        return ComposeMusic(on, volume, music, RoomPart(*room));
    }
    case Device::Computer:
        return ComposeComputer(change.Flag(Field::ComputerOn, room->Computer.IsOn()), room->Computer, RoomPart(*room));
    case Device::Coffee:
        // As the dialog's buttons: brewing a brewed pot starts a fresh one,
        // and Clean Pot is there only for a pot that holds coffee.
        if (const std::optional<bool> brewed = change.Flag(Field::Brewed, room->Coffee.IsBrewed());
            brewed && (*brewed || room->Coffee.IsBrewed()))
            statements.push_back(*brewed ? BrewStatement(*room) : CleanStatement(*room));
        return statements;
    case Device::GarageDoor:
        // As the panel's radio group, which composes only a change of state.
        if (const std::optional<bool> open = change.Flag(Field::Open, house.GarageDoor->IsOpen());
            open && *open != house.GarageDoor->IsOpen())
            statements.emplace_back(GarageDoorStatement(*open));
        return statements;
    case Device::Security:
        if (const std::optional<bool> active = change.Flag(Field::Active, house.SecuritySystem->IsActive());
            active && *active != house.SecuritySystem->IsActive())
            statements.emplace_back(SecurityStatement(*active));
        return statements;
    }
    return statements;
}

// Leaves the statements empty, so a refused change has nothing to run.
Composition Refuse(std::string reason)
{
    return {{}, std::move(reason)};
}

} // namespace

Composition ComposeChange(const TopicTarget& target, std::string_view payload, const THouse& house)
{
    Change change;
    if (target.kind == TopicTarget::Kind::FieldSet) {
        const CommandRow* command = FindCommand(target.device, target.field);
        if (command == nullptr)
            return Refuse("no such topic");
        if (std::string reason = ReadFieldPayload(*command, payload, change); !reason.empty())
            return Refuse(std::move(reason));
    } else if (std::string reason = ReadObject(target.device, payload, change); !reason.empty()) {
        return Refuse(std::move(reason));
    }
    return {Compose(target, change, house), {}};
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
