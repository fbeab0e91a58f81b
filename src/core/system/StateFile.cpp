/*
 * Loads a saved house document from disk, checks it, puts it into a running house, and writes new
 * documents back. ReadStateFile parses the text and passes it to CheckStateDocument, which walks
 * the rooms, their devices and the two house-wide devices with a Checker and returns the first
 * failure as text. RestoreHouse then reads fields through Value, Flag and Number without testing
 * that they exist, so it must get a document for which the check returned no error. WriteStateFile
 * replaces the file with finished text, and CanCreateStateFile asks beforehand whether the
 * directory takes a new file. No state is kept here between calls.
 */
#include "core/system/StateFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/house/RoomTable.h"
#include "core/house/Thermal.h"

namespace hc {
namespace {

// A state file is small (a few kilobytes); anything far larger is not one.
constexpr std::size_t kLargestStateFile = 1 << 20;

using Json = StateJson;

// Carries the first failure out of the nested checks. Each test returns true, or records its
// message through Fail and returns false; callers stop at the first false, since a later Fail
// would overwrite the message.
class Checker {
public:
    std::string error;

    bool Object(const Json& value, const std::string& path)
    {
        if (value.is_object())
            return true;
        return Fail(path, "must be an object");
    }

    // Exactly these keys, in any order.
    bool Keys(const Json& object, const std::string& path, std::initializer_list<std::string_view> required,
              std::initializer_list<std::string_view> optional = {})
    {
        // Both lists serve only to recognise names here. A required key that is absent passes this
        // loop and is reported by Field when the caller asks for it.
        for (const auto& [key, value] : object.items()) {
            bool known = false;
            for (const std::string_view name : required)
                known = known || key == name;
            for (const std::string_view name : optional)
                known = known || key == name;
            if (!known)
                return Fail(Join(path, key), "is not a field of the house's state");
        }
        return true;
    }

    // The field, or none with the failure named.
    const Json* Field(const Json& object, const std::string& path, std::string_view key)
    {
        // Looked up with find because operator[] on a const object has undefined behaviour for a
        // missing key. The pointer points into the caller's document and lives no longer than it.
        const auto found = object.find(std::string(key));
        if (found == object.end()) {
            Fail(Join(path, key), "is missing");
            return nullptr;
        }
        return &*found;
    }

    bool Bool(const Json& object, const std::string& path, std::string_view key)
    {
        const Json* field = Field(object, path, key);
        return field != nullptr && Bool(*field, Join(path, key));
    }
    bool Whole(const Json& object, const std::string& path, std::string_view key, std::int64_t lowest,
               std::int64_t highest)
    {
        const Json* field = Field(object, path, key);
        return field != nullptr && Whole(*field, Join(path, key), lowest, highest);
    }
    // Fetches the field first, so an absent one is reported as missing and not as a wrong word;
    // the overload below then judges the value under the joined path.
    bool Word(const Json& object, const std::string& path, std::string_view key,
              std::initializer_list<std::string_view> words)
    {
        const Json* field = Field(object, path, key);
        return field != nullptr && Word(*field, Join(path, key), words);
    }

    bool Bool(const Json& value, const std::string& path)
    {
        if (value.is_boolean())
            return true;
        return Fail(path, "must be true or false");
    }

    bool Whole(const Json& value, const std::string& path, std::int64_t lowest, std::int64_t highest)
    {
        // True for signed and unsigned integers alike, but not for a number written with a
        // fraction: 20.0 is parsed as floating point and refused.
        const bool whole = value.is_number_integer();
        if (whole) {
            // Unsigned values above the signed range compare as they are.
            if (value.is_number_unsigned()
                    ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(highest)
                    : value.get<std::int64_t>() >= lowest && value.get<std::int64_t>() <= highest)
                return true;
        }
        return Fail(path, "must be a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest));
    }

    bool Word(const Json& value, const std::string& path, std::initializer_list<std::string_view> words)
    {
        if (value.is_string()) {
            for (const std::string_view word : words)
                if (value.get_ref<const std::string&>() == word)
                    return true;
        }
        // Builds the quoted list for the message: the words a and b give "a", "b", with the comma
        // put before each word but the first.
        std::string list;
        for (const std::string_view word : words)
            list += (list.empty() ? "\"" : ", \"") + std::string(word) + "\"";
        return Fail(path, "must be one of " + list);
    }

    // Returns false so that a check can record its failure and leave in one statement.
    bool Fail(const std::string& path, const std::string& why)
    {
        error = path + ": " + why;
        return false;
    }

    // The document itself has the empty path, so its fields are named without a leading dot: ""
    // and rooms give rooms, while rooms[3].fan and speed give rooms[3].fan.speed.
    static std::string Join(const std::string& path, std::string_view key)
    {
        return path.empty() ? std::string(key) : path + "." + std::string(key);
    }
};

// One device's state object against its rows of the device table: each
// field of its type and within its range, no field the table lacks (but
// the action a gradual room adds, which the restore leaves to the model).
bool CheckDevice(Checker& c, const Json& state, Device device, const std::string& path)
{
    if (!c.Object(state, path))
        return false;
    // Unknown keys are refused before the table's own fields are looked at, so a misspelt field is
    // reported under the name it has in the file and not as the absence of the right one.
    for (const auto& [key, value] : state.items()) {
        const bool known = FindField(device, key) != nullptr || (device == Device::HVAC && key == kHvacActionKey);
        if (!known)
            return c.Fail(path + "." + key, "is not a field of the house's state");
    }
    for (const FieldRow& field : FieldsOf(device)) {
        const Json* value = c.Field(state, path, field.key);
        if (value == nullptr)
            return false;
        const std::string at = path + "." + std::string(field.key);
        switch (field.type) {
        case FieldType::Switch:
            if (!c.Bool(*value, at))
                return false;
            break;
        case FieldType::Number:
            if (!c.Whole(*value, at, field.lowest, field.highest))
                return false;
            break;
        case FieldType::Choice: {
            // The type is tested first because get_ref throws on a value that is not a string, and
            // ReadStateFile catches parse errors only.
            bool chosen = value->is_string();
            if (chosen)
                chosen = std::find(field.choices.begin(), field.choices.end(), value->get_ref<const std::string&>()) !=
                         field.choices.end();
            if (!chosen) {
                std::string list;
                for (const std::string_view word : field.choices)
                    list += (list.empty() ? "\"" : ", \"") + std::string(word) + "\"";
                return c.Fail(at, "must be one of " + list);
            }
            break;
        }
        }
    }
    // The action is optional: a document without it passes, but when it is there it must be one of
    // the four known words.
    if (device == Device::HVAC && state.contains(std::string(kHvacActionKey)) &&
        !c.Word(state, path, kHvacActionKey, {kHvacActions[0], kHvacActions[1], kHvacActions[2], kHvacActions[3]}))
        return false;
    // A clean pot has no age: cleaning sets it to 0.
    if (device == Device::Coffee && !state[std::string(FieldOf(Field::Brewed).key)].get<bool>() &&
        state[std::string(FieldOf(Field::Age).key)].get<std::int64_t>() != 0)
        return c.Fail(path + "." + std::string(FieldOf(Field::Age).key), "must be 0 for a pot that is not brewed");
    return true;
}

// Compares one saved room with the built room at the same index, so the same rooms in another
// order are refused. Keyword and name must match exactly, and the appliances must be those the
// built room has.
bool CheckRoom(Checker& c, const Json& room, const TRoom& built, const std::string& path)
{
    if (!c.Object(room, path))
        return false;
    for (const auto& [key, value] : room.items()) {
        bool known = key == "keyword" || key == "name";
        // A key counts as known here if it names a device that can stand in some room. Whether
        // this room has it is settled further down, where the message can name the room.
        for (const DeviceRow& device : Devices())
            known = known || (InRoom(device.device) && key == device.key);
        if (!known)
            return c.Fail(path + "." + key, "is not a field of the house's state");
    }
    // The order of the tests matters: contains guards the const operator[], and is_string guards
    // get_ref.
    if (!room.contains("keyword") || !room["keyword"].is_string() ||
        room["keyword"].get_ref<const std::string&>() != built.GetRoomKeyword())
        return c.Fail(path + ".keyword", "must be \"" + built.GetRoomKeyword() + "\" (rooms in build order)");
    if (!room.contains("name") || !room["name"].is_string() ||
        room["name"].get_ref<const std::string&>() != built.GetDisplayName())
        return c.Fail(path + ".name", "must be \"" + built.GetDisplayName() + "\"");
    for (const DeviceRow& device : Devices()) {
        if (!InRoom(device.device))
            continue;
        const std::string key(device.key);
        const bool has = HasDevice(&built, device.device);
        if (has && !room.contains(key))
            return c.Fail(path + "." + key, "is missing");
        // An appliance the room lacks is refused and not ignored, because RestoreHouse would skip
        // it silently and the next save would drop it from the file.
        if (!has && room.contains(key))
            return c.Fail(path + "." + key, "is not an appliance of " + built.GetDisplayName());
        if (has && !CheckDevice(c, room[key], device.device, path + "." + key))
            return false;
    }
    return true;
}

// Shows the restored state on a console radio group as a statement would:
// disabled around the change, its click handler submits nothing.
void ShowOnGroup(RadioGroup& group, int index)
{
    // The group ends up enabled whatever it was before the call.
    group.SetEnabled(false);
    group.SetItemIndex(index);
    group.SetEnabled(true);
}

} // namespace

// Goes from the outside in: the document's type, its top-level keys, the number of rooms, each
// room, then the house-wide devices. The later steps index without testing again, so they rely on
// the earlier ones having passed.
std::string CheckStateDocument(const StateJson& document)
{
    Checker c;
    if (!document.is_object())
        return "the document must be a JSON object (the :status document)";
    if (!c.Keys(document, "", {"rooms", "garage_door", "security"}))
        return c.error;
    const Json* found = c.Field(document, "", "rooms");
    if (found == nullptr)
        return c.error;
    const Json& rooms = *found;
    if (!rooms.is_array())
        return "rooms: must be an array";
    // The exact count is what makes rooms[i] valid in the loop below, and in RestoreHouse, which
    // runs over the same table.
    if (rooms.size() != kRoomTable.size())
        return "rooms: must list the house's " + std::to_string(kRoomTable.size()) + " rooms, not " +
               std::to_string(rooms.size());
    // The rooms as the built-in house has them, each with its appliances.
    THouse builtIn;
    // A local house serves as the pattern and is gone on return, so a refused document leaves the
    // running house as it was.
    builtIn.BuildHouse(nullptr, nullptr);
    for (std::size_t i = 0; i < kRoomTable.size(); ++i) {
        if (!CheckRoom(c, rooms[i], builtIn.BuiltRoom(i), "rooms[" + std::to_string(i) + "]"))
            return c.error;
    }
    // These two sit at the top level of the document beside the rooms, so their path is just the
    // device's key.
    for (const Device device : {Device::GarageDoor, Device::Security}) {
        const Json* state = c.Field(document, "", DeviceKey(device));
        if (state == nullptr || !CheckDevice(c, *state, device, std::string(DeviceKey(device))))
            return c.error;
    }
    return {};
}

// The value of a field in a room's object, or in the house document for a
// house-wide device; the document has been checked.
const Json& Value(const Json& holder, Field field)
{
    // The field's table row names both steps: for Field::Speed and a room's object as holder, this
    // reads the speed inside that room's fan object. Both keys must exist, as a const operator[]
    // does not report a missing one.
    const FieldRow& row = FieldOf(field);
    return holder[std::string(DeviceKey(row.device))][std::string(row.key)];
}

bool Flag(const Json& holder, Field field)
{
    return Value(holder, field).get<bool>();
}

// The conversion to 32 bits makes no range check of its own.
std::int32_t Number(const Json& holder, Field field)
{
    return Value(holder, field).get<std::int32_t>();
}

// The house must be built already, since its door and security pointers are followed untested.
// Simulation calls this before it registers as a house observer, so restoring does not itself mark
// the state as changed and cause a save.
void RestoreHouse(HouseSystem& system, const StateJson& document)
{
    THouse& house = system.House();
    const Json& rooms = document["rooms"];
    for (std::size_t i = 0; i < kRoomTable.size(); ++i) {
        TRoom& room = house.BuiltRoom(i);
        const Json& state = rooms[i];
        // The Has flags of the built room decide what is read, and CheckRoom has made sure that
        // the document holds an object for each appliance the room has.
        if (room.HasHVAC) {
            const std::string& mode = Value(state, Field::Mode).get_ref<const std::string&>();
            // As the build: the mode, then the ambient, then the setting, so
            // that the thermostat rule (where it holds) shapes the result as
            // it shaped the saved one.
            if (mode == kModeHeat)
                room.HVAC.TurnHeatOn();
            else if (mode == kModeCool)
                room.HVAC.TurnACOn();
            else
                room.HVAC.TurnOff();
            room.HVAC.SetAmbient(Number(state, Field::Ambient));
            room.HVAC.SetThermostat(Number(state, Field::Setting));
        }
        if (room.HasFan)
            room.Fan.SetState(Flag(state, Field::FanOn), Number(state, Field::Speed));
        if (room.HasMusic)
            room.Music.SetState(Flag(state, Field::MusicOn), Number(state, Field::Volume));
        if (room.HasComputer) {
            if (Flag(state, Field::ComputerOn))
                room.Computer.TurnOn();
            else
                room.Computer.TurnOff();
        }
        if (room.HasCoffee) {
            // However old the saved pot, it comes back at once: a file may
            // say any age, and aging it minute by minute could take minutes.
            if (Flag(state, Field::Brewed))
                room.Coffee.RestoreBrewed(Number(state, Field::Age));
            else
                room.Coffee.Clean();
        }
    }
    TGarageDoor& door = *house.GarageDoor;
    // On this group index 0 stands for open and 1 for closed. The door is moved by its own call,
    // because the click handler that would otherwise do it is kept quiet.
    if (Flag(document, Field::Open)) {
        door.OpenDoor();
        ShowOnGroup(system.Controls().RadioGroup1(), 0);
    } else {
        door.CloseDoor();
        ShowOnGroup(system.Controls().RadioGroup1(), 1);
    }
    TSecurity& security = *house.SecuritySystem;
    // The same pattern as the door: index 0 is active, 1 is inactive.
    if (Flag(document, Field::Active)) {
        security.Activate();
        ShowOnGroup(system.Controls().RadioGroup2(), 0);
    } else {
        security.Deactivate();
        ShowOnGroup(system.Controls().RadioGroup2(), 1);
    }
}

// The document is filled by parsing before it is checked, so after Refused it may hold unchecked
// content; callers use it only on Read, as PrepareSimulation does.
StateRead ReadStateFile(const std::string& path, StateJson& document, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        // A missing directory gives the same error as a missing file. PrepareSimulation tells them
        // apart by asking CanCreateStateFile next.
        if (errno == ENOENT)
            return StateRead::Missing;
        error = std::strerror(errno);
        return StateRead::Refused;
    }
    struct stat info {};
    // Opening a directory for reading can succeed, so the kind of file is asked for separately and
    // gets a clear message.
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        error = "not a regular file";
        return StateRead::Refused;
    }
    std::string text;
    char chunk[4096];
    // The last, partial chunk makes read fail yet still delivers bytes, hence the test of gcount.
    // A file of 5000 bytes comes as 4096, then 904 with a failed read, then 0, which ends the
    // loop.
    while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(file.gcount()));
        // Tested after each chunk, so an endless or huge file is dropped early: exactly 1048576
        // bytes still pass, one more is refused.
        if (text.size() > kLargestStateFile) {
            error = "larger than a state of the house can be (1 MiB)";
            return StateRead::Refused;
        }
    }
    if (file.bad()) {
        error = std::strerror(errno);
        return StateRead::Refused;
    }
    try {
        document = StateJson::parse(text);
    } catch (const StateJson::parse_error& e) {
        error = "not JSON (byte " + std::to_string(e.byte) + ")";
        return StateRead::Refused;
    }
    // An empty text means that the check found nothing wrong, and so decides the outcome.
    error = CheckStateDocument(document);
    return error.empty() ? StateRead::Read : StateRead::Refused;
}

bool WriteStateFile(const std::string& path, std::string_view text, std::string& error)
{
    // The sibling lies in the same directory because rename replaces a file in one step only
    // within a file system.
    const std::string sibling = path + ".new";
    // Reads errno when called, so nothing that may change errno can run between the failing call
    // and this one.
    const auto fail = [&error](std::string_view what) {
        error = std::string(what) + ": " + std::strerror(errno);
        return false;
    };
    // Truncating lets a sibling left behind by a killed program be reused.
    const int fd = ::open(sibling.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return fail("cannot create '" + sibling + "'");
    std::size_t written = 0;
    while (written < text.size()) {
        // One write may take fewer bytes than asked: if 3000 of 5000 are taken, the next round
        // starts at 3000 with 2000 to go. An interrupted call is repeated from the same place.
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Closing and unlinking may set errno themselves, so the cause is kept aside and put
            // back for the message.
            const int saved = errno;
            ::close(fd);
            ::unlink(sibling.c_str());
            errno = saved;
            return fail("cannot write '" + sibling + "'");
        }
        written += static_cast<std::size_t>(n);
    }
    // The data must be on the disk before the rename. Otherwise a power failure could leave the
    // new name on a file whose content never arrived.
    if (::fsync(fd) != 0) {
        const int saved = errno;
        ::close(fd);
        ::unlink(sibling.c_str());
        errno = saved;
        return fail("cannot flush '" + sibling + "'");
    }
    if (::close(fd) != 0)
        return fail("cannot close '" + sibling + "'");
    if (::rename(sibling.c_str(), path.c_str()) != 0)
        return fail("cannot rename '" + sibling + "' to '" + path + "'");
    // The rename itself reaches the disk with the directory.
    const std::size_t slash = path.rfind('/');
    // For house.json this is the current directory, for /house.json the root, and for
    // /var/house.json it is /var. The root needs its own case because the part before its slash is
    // empty.
    const std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // By now the new document is in place under its name, so a directory that cannot be opened or
    // flushed does not turn the save into a failure.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// Only asks and creates nothing, so a later write can still fail, for instance on a full disk.
bool CanCreateStateFile(const std::string& path, std::string& error)
{
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    // Adding a name to a directory takes both write and search permission on it.
    if (::access(directory.c_str(), W_OK | X_OK) != 0) {
        error = "cannot create it in '" + directory + "': " + std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace hc
