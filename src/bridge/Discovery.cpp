/*
 * Builds the JSON configs from which Home Assistant sets up entities for the house and its rooms.
 * DiscoveryMessages walks the entity table once for the house and once per room, keeps the rows
 * whose device is present and hands each to Announce. Announce merges the shared keys from Entity
 * with the component's own from ComponentKeys and serialises the result beside its topic. Nothing
 * is published or remembered here: the result describes the house at the moment of the call, so it
 * has to be built again after rooms or devices change.
 */
#include "bridge/Discovery.h"

#include <nlohmann/json.hpp>

#include "core/house/DeviceTable.h"
#include "core/seams/Text.h"

namespace hc::bridge {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kManufacturer = "House Console";

// via_device has to equal the identifier that HouseDevice gives itself, or Home Assistant cannot
// hang the room below the house. The identifier is built from RoomLevel, not from the display
// name, which serves for showing and for the suggested area.
Json RoomDevice(const TRoom& room, const Topics& topics)
{
    return {{"identifiers", Json::array({topics.NodeId() + "_" + RoomLevel(room)})},
            {"name", room.GetDisplayName()},
            {"suggested_area", room.GetDisplayName()},
            {"manufacturer", kManufacturer},
            {"model", "Simulated room"},
            {"via_device", topics.NodeId() + "_house"}};
}

// An entity id as Home Assistant writes one: lower case letters, digits and
// '_' only.
std::string Slug(std::string_view text)
{
    // Works byte by byte, so the length stays the same: "Hc-1_Den" becomes "hc_1_den". Ids that
    // differ only in case or punctuation therefore end up as the same slug.
    std::string slug;
    for (const char c : text) {
        const char lower = LowerAscii(c);
        slug.push_back((lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9') ? lower : '_');
    }
    return slug;
}

} // namespace

// The "_house" suffix is repeated in RoomDevice's via_device; change both together.
Json HouseDevice(const Topics& topics)
{
    return {{"identifiers", Json::array({topics.NodeId() + "_house"})},
            {"name", "House"},
            {"manufacturer", kManufacturer},
            {"model", "Simulated house"}};
}

Json EntityIds(std::string_view component, std::string_view name, const std::string& objectId, const Json& device,
               const Topics& topics)
{
    // unique_id keeps the id exactly as composed, since Home Assistant recognises an entity by it
    // across restarts; only default_entity_id is slugged. For node "hc", object "den_fan" and
    // component "fan" the two are "hc_den_fan" and "fan.hc_den_fan".
    const std::string id = topics.NodeId() + "_" + objectId;
    return {{"name", name},
            {"unique_id", id},
            {"object_id", id},
            {"default_entity_id", std::string(component) + "." + Slug(id)},
            {"device", device}};
}

namespace {

// What every entity carries: its ids and the house's availability, so that
// all of them go unavailable when the program ends.
Json Entity(const EntityRow& entity, const std::string& objectId, const Json& device, const Topics& topics)
{
    Json config = EntityIds(entity.component, entity.name, objectId, device, topics);
    config.update(Json{{"availability_topic", topics.Availability()},
                       {"payload_available", Topics::kOnline},
                       {"payload_not_available", Topics::kOffline}});
    return config;
}

// For a field whose key is "speed" this gives "{{ value_json.speed }}". The key must be one that
// the device's state document carries, because the template is evaluated on that document.
std::string ValueTemplate(Field field)
{
    return "{{ value_json." + std::string(FieldOf(field).key) + " }}";
}

// A switch's state in the words its command topic takes: "ON" or "OFF".
std::string WordsTemplate(Field field, std::string_view on, std::string_view off)
{
    // The field is tested for truth, so a boolean or a 0/1 number both work. The words are placed
    // between single quotes unescaped and so must not contain an apostrophe themselves.
    return "{{ '" + std::string(on) + "' if value_json." + std::string(FieldOf(field).key) + " else '" +
           std::string(off) + "' }}";
}

// The component's own keys, every topic, range and payload taken from the
// device table.
Json ComponentKeys(const EntityRow& entity, const TRoom* room, const Topics& topics)
{
    // One state topic serves the whole device: entities of the same device share it, and each
    // template picks its own field out of the document.
    const std::string state = topics.State(room, entity.device);
    const auto commandTopic = [&](std::string_view name) { return topics.FieldSet(room, entity.device, name); };
    // Null for an entity without a command, such as one that only reports. The fan, switch,
    // button, cover and alarm branches dereference it, so their table rows must name a command
    // that FindCommand finds.
    const CommandRow* command = entity.command.empty() ? nullptr : FindCommand(entity.device, entity.command);
    const FieldRow& field = FieldOf(entity.field);
    const std::string_view component = entity.component;
    if (component == "climate") {
        // A climate row must fill in level, levelCommand and current besides its main field: the
        // main field is the mode, level the temperature asked for, current the one measured.
        const FieldRow& setting = FieldOf(*entity.level);
        Json modes = Json::array();
        for (const std::string_view mode : field.choices)
            modes.push_back(mode);
        return {{"modes", std::move(modes)},
                {"mode_command_topic", commandTopic(entity.command)},
                {"mode_state_topic", state},
                {"mode_state_template", ValueTemplate(entity.field)},
                {"temperature_command_topic", commandTopic(entity.levelCommand)},
                {"temperature_state_topic", state},
                {"temperature_state_template", ValueTemplate(*entity.level)},
                {"current_temperature_topic", state},
                {"current_temperature_template", ValueTemplate(*entity.current)},
                {"min_temp", setting.lowest},
                {"max_temp", setting.highest},
                {"temp_step", 1},
                {"precision", 1.0},
                {"temperature_unit", "F"}};
    }
    if (component == "fan") {
        // The percentage topics carry the speed itself, not a percentage; Home Assistant converts
        // by means of the range. With a range of 1 to 3, speed 2 is shown as 66 percent, and
        // choosing 66 percent sends 2.
        const FieldRow& speed = FieldOf(*entity.level);
        return {{"command_topic", commandTopic(entity.command)},
                {"state_topic", state},
                {"state_value_template", WordsTemplate(entity.field, command->on, command->off)},
                {"payload_on", command->on},
                {"payload_off", command->off},
                {"percentage_command_topic", commandTopic(entity.levelCommand)},
                {"percentage_state_topic", state},
                {"percentage_value_template", ValueTemplate(*entity.level)},
                {"speed_range_min", speed.lowest},
                {"speed_range_max", speed.highest}};
    }
    if (component == "switch") {
        // The template yields the same words that state_on and state_off name, so the comparison
        // in Home Assistant matches whatever words the command row uses.
        return {{"command_topic", commandTopic(entity.command)},
                {"state_topic", state},
                {"value_template", WordsTemplate(entity.field, command->on, command->off)},
                {"payload_on", command->on},
                {"payload_off", command->off},
                {"state_on", command->on},
                {"state_off", command->off}};
    }
    if (component == "number") {
        // The limits come from the field's row, so the slider offers the table's range, in whole
        // steps because a number word is rounded to a whole number anyway.
        return {{"command_topic", commandTopic(entity.command)},
                {"state_topic", state},
                {"value_template", ValueTemplate(entity.field)},
                {"min", field.lowest},
                {"max", field.highest},
                {"step", 1},
                {"mode", "slider"}};
    }
    if (component == "button")
        return {{"command_topic", commandTopic(entity.command)}, {"payload_press", command->on}};
    if (component == "sensor") {
        // The house's own minutes, one every fourth tick of its clock, not
        // the wall clock's: no duration for Home Assistant to convert, and
        // no long-term statistics (no state_class) of a simulated count.
        return {{"state_topic", state},
                {"value_template", ValueTemplate(entity.field)},
                {"unit_of_measurement", "simulated min"},
                {"icon", "mdi:coffee"}};
    }
    if (component == "cover") {
        // The state words are separate from the command words: the template says "open" or
        // "closed" to match state_open and state_closed below, while the payloads come from the
        // command row. The null payload_stop tells Home Assistant that the door has no stop
        // command.
        const std::string states = "{{ 'open' if value_json." + std::string(field.key) + " else 'closed' }}";
        // clang-format off
        return {{"device_class", "garage"},
                {"command_topic", commandTopic(entity.command)},
                {"payload_open", command->on},
                {"payload_close", command->off},
                {"payload_stop", nullptr},
                {"state_topic", state},
                {"value_template", states},
                {"state_open", "open"},
                {"state_closed", "closed"}};
        // clang-format on
    }
    if (component == "alarm_control_panel") {
        // "armed_away" and "disarmed" are states Home Assistant itself defines for an alarm panel,
        // so they are fixed here and not taken from the command row. Listing arm_away alone keeps
        // the other arming modes off the panel.
        const std::string states = "{{ 'armed_away' if value_json." + std::string(field.key) + " else 'disarmed' }}";
        return {{"command_topic", commandTopic(entity.command)},
                {"payload_arm_away", command->on},
                {"payload_disarm", command->off},
                {"state_topic", state},
                {"value_template", states},
                {"supported_features", Json::array({"arm_away"})},
                {"code_arm_required", false},
                {"code_disarm_required", false}};
    }
    // A component without a branch above adds no keys, so its config would hold just the ids,
    // device and availability. A new component in the entity table needs its own branch.
    return Json::object();
}

// room is null for an entity of the house as a whole, whose object id is then the bare table name;
// in a room the level goes in front, which keeps the same device in two rooms apart.
void Announce(const EntityRow& entity, const TRoom* room, const Json& device, const Topics& topics,
              std::vector<Publication>& out)
{
    const std::string objectId =
        room != nullptr ? RoomLevel(*room) + "_" + std::string(entity.object) : std::string(entity.object);
    Json config = Entity(entity, objectId, device, topics);
    // update overwrites keys already present, so a component's own key would win over a shared one
    // of the same name.
    config.update(ComponentKeys(entity, room, topics));
    // dump throws on text that is not valid UTF-8, so the room names that went into the config
    // have to be valid.
    out.push_back({topics.Discovery(entity.component, objectId), config.dump()});
}

} // namespace

std::vector<Publication> DiscoveryMessages(const THouse& house, const Topics& topics)
{
    std::vector<Publication> out;
    const Json houseDevice = HouseDevice(topics);
    for (const EntityRow& entity : Entities())
        if (!InRoom(entity.device))
            Announce(entity, nullptr, houseDevice, topics, out);

    // Build order, as the state document lists the rooms.
    std::vector<const TRoom*> rooms;
    // Inserting at the front reverses the list: rooms linked as C, B, A are announced as A, B, C.
    // The vector holds pointers into the house, which must not change before the loop below is
    // done.
    for (const TRoom* room = house.RoomList; room != nullptr; room = room->Next)
        rooms.insert(rooms.begin(), room);
    for (const TRoom* room : rooms) {
        // Built once per room and given to each of its entities; the equal identifiers are what
        // make Home Assistant group them under one device.
        const Json device = RoomDevice(*room, topics);
        for (const EntityRow& entity : Entities())
            if (InRoom(entity.device) && HasDevice(room, entity.device))
                Announce(entity, room, device, topics, out);
    }
    return out;
}

} // namespace hc::bridge
