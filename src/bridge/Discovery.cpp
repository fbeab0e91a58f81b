/*
 * Builds the Home Assistant discovery messages that describe the house and its appliances as MQTT
 * entities. DiscoveryMessages announces the garage door and security system, then lets
 * AnnounceRoom add the entities for the appliances each room has. Every configuration starts from
 * Entity's common part, is extended with its component's keys and is collected as text by
 * Announcements. The topics and payloads named in them have to match what ComposeChange accepts,
 * and the templates have to match the keys of the state objects.
 */
#include "bridge/Discovery.h"

#include "core/house/StateDocument.h"

namespace hc::bridge {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kManufacturer = "House Console";

// The "_house" identifier is what each room's via_device refers to, so the two must be spelled
// alike. The library reads a braced list of pairs as an object; Json::array makes the identifiers
// a list.
Json HouseDevice(const Topics& topics)
{
    return {{"identifiers", Json::array({topics.NodeId() + "_house"})},
            {"name", "House"},
            {"manufacturer", kManufacturer},
            {"model", "Simulated house"}};
}

// The identifier is built from RoomLevel and not from the display name, so changing how a room is
// shown does not by itself make it a new device.
Json RoomDevice(const TRoom& room, const Topics& topics)
{
    return {{"identifiers", Json::array({topics.NodeId() + "_" + RoomLevel(room)})},
            {"name", room.GetDisplayName()},
            {"suggested_area", room.GetDisplayName()},
            {"manufacturer", kManufacturer},
            {"model", "Simulated room"},
            {"via_device", topics.NodeId() + "_house"}};
}

// What every entity carries: its name, its stable id and the house's
// availability, so that all of them go unavailable when the program ends.
Json Entity(const std::string& name, const std::string& objectId, const Json& device, const Topics& topics)
{
    // Home Assistant recognises an entity by its unique_id, so changing how this is composed would
    // make existing ones appear as new. The node id in front keeps two houses on one broker apart
    // if their node ids differ.
    return {{"name", name},
            {"unique_id", topics.NodeId() + "_" + objectId},
            {"object_id", topics.NodeId() + "_" + objectId},
            {"device", device},
            {"availability_topic", topics.Availability()},
            {"payload_available", "online"},
            {"payload_not_available", "offline"}};
}

// Gathers the messages in the order they are added. It holds the topics by reference, so they must
// outlive it.
class Announcements {
public:
    explicit Announcements(const Topics& topics) : topics_(topics) {}

    // The object id should be the one given to Entity, so that topic and unique_id name the same
    // thing. The configuration becomes text at once, and later changes to it would have no effect.
    void Add(const char* component, const std::string& objectId, Json config)
    {
        messages_.push_back({topics_.Discovery(component, objectId), config.dump()});
    }
    // Moves the messages out, so it is called once, after the last Add.
    std::vector<Publication> Take() { return std::move(messages_); }

private:
    const Topics& topics_;
    std::vector<Publication> messages_;
};

// Turns the state object's boolean into the same words the command topics use, so that states and
// payloads can be compared directly.
constexpr const char* kOnOffTemplate = "{{ 'ON' if value_json.on else 'OFF' }}";

// Adds one or more entities for each appliance the room has; a room without appliances adds none.
void AnnounceRoom(const TRoom& room, const Topics& topics, Announcements& out)
{
    const std::string level = RoomLevel(room);
    const Json device = RoomDevice(room, topics);
    const auto state = [&](Device d) { return topics.State(&room, d); };
    // Each field name passed here needs a row for its device in the kFields table of
    // ChangeRequests.cpp, or commands on the topic are refused as "no such topic".
    const auto field = [&](Device d, const char* f) { return topics.FieldSet(&room, d, f); };

    if (room.HasHVAC) {
        Json config = Entity("Heating and air conditioning", level + "_hvac", device, topics);
        // update merges these keys into the common ones. Mode, setting and ambient temperature all
        // come from the one HVAC state topic, each picked out by its own template.
        config.update(Json{{"modes", Json::array({"off", "heat", "cool"})},
                           {"mode_command_topic", field(Device::HVAC, "mode")},
                           {"mode_state_topic", state(Device::HVAC)},
                           {"mode_state_template", "{{ value_json.mode }}"},
                           {"temperature_command_topic", field(Device::HVAC, "setting")},
                           {"temperature_state_topic", state(Device::HVAC)},
                           {"temperature_state_template", "{{ value_json.setting }}"},
                           {"current_temperature_topic", state(Device::HVAC)},
                           {"current_temperature_template", "{{ value_json.ambient }}"},
                           {"min_temp", 50},
                           {"max_temp", 90},
                           {"temp_step", 1},
                           {"precision", 1.0},
                           {"temperature_unit", "F"}});
        out.Add("climate", level + "_hvac", std::move(config));
    }
    if (room.HasFan) {
        Json config = Entity("Fan", level + "_fan", device, topics);
        // Home Assistant shows a percentage but converts it by way of the speed range, so the
        // topics carry the house's own speed numbers. Taking the limits from TFan keeps both sides
        // on the same scale.
        config.update(Json{{"command_topic", field(Device::Fan, "power")},
                           {"state_topic", state(Device::Fan)},
                           {"state_value_template", kOnOffTemplate},
                           {"payload_on", "ON"},
                           {"payload_off", "OFF"},
                           {"percentage_command_topic", field(Device::Fan, "speed")},
                           {"percentage_state_topic", state(Device::Fan)},
                           {"percentage_value_template", "{{ value_json.speed }}"},
                           {"speed_range_min", TFan::kLowestSpeed},
                           {"speed_range_max", TFan::kHighestSpeed}});
        out.Add("fan", level + "_fan", std::move(config));
    }
    if (room.HasMusic) {
        // Music needs two entities, as a switch has no level: this one for power and a number for
        // the volume. Both read the same state topic.
        Json power = Entity("Music", level + "_music", device, topics);
        power.update(Json{{"command_topic", field(Device::Music, "power")},
                          {"state_topic", state(Device::Music)},
                          {"value_template", kOnOffTemplate},
                          {"payload_on", "ON"},
                          {"payload_off", "OFF"},
                          {"state_on", "ON"},
                          {"state_off", "OFF"}});
        out.Add("switch", level + "_music", std::move(power));
        // The longer object id keeps the volume's unique_id and discovery topic distinct from the
        // switch's.
        Json volume = Entity("Music volume", level + "_music_volume", device, topics);
        volume.update(Json{{"command_topic", field(Device::Music, "volume")},
                           {"state_topic", state(Device::Music)},
                           {"value_template", "{{ value_json.volume }}"},
                           {"min", TMusic::kLowestVolume},
                           {"max", TMusic::kHighestVolume},
                           {"step", 1},
                           {"mode", "slider"}});
        out.Add("number", level + "_music_volume", std::move(volume));
    }
    if (room.HasComputer) {
        Json config = Entity("Computer", level + "_computer", device, topics);
        // state_on and state_off are compared with the template's result, so they must be the
        // words kOnOffTemplate produces.
        config.update(Json{{"command_topic", field(Device::Computer, "power")},
                           {"state_topic", state(Device::Computer)},
                           {"value_template", kOnOffTemplate},
                           {"payload_on", "ON"},
                           {"payload_off", "OFF"},
                           {"state_on", "ON"},
                           {"state_off", "OFF"}});
        out.Add("switch", level + "_computer", std::move(config));
    }
    if (room.HasCoffee) {
        // Brewing and cleaning are buttons, not a switch, because brewing again while the pot is
        // brewed is meaningful and starts a fresh one. ComposeChange acts on the topic alone, so
        // the text "PRESS" carries no meaning.
        Json brew = Entity("Brew coffee", level + "_coffee_brew", device, topics);
        brew.update(Json{{"command_topic", field(Device::Coffee, "brew")}, {"payload_press", "PRESS"}});
        out.Add("button", level + "_coffee_brew", std::move(brew));
        Json clean = Entity("Clean coffee pot", level + "_coffee_clean", device, topics);
        clean.update(Json{{"command_topic", field(Device::Coffee, "clean")}, {"payload_press", "PRESS"}});
        out.Add("button", level + "_coffee_clean", std::move(clean));
        Json age = Entity("Coffee age", level + "_coffee_age", device, topics);
        // A sensor without a command topic, since ComposeChange refuses to set the age.
        age.update(Json{{"state_topic", state(Device::Coffee)},
                        {"value_template", "{{ value_json.age }}"},
                        {"unit_of_measurement", "min"},
                        {"device_class", "duration"},
                        {"state_class", "measurement"}});
        out.Add("sensor", level + "_coffee_age", std::move(age));
    }
}

} // namespace

// Returns the complete set on each call: the two house-wide entities first, then the rooms'. A
// house without rooms still yields those two.
std::vector<Publication> DiscoveryMessages(const THouse& house, const Topics& topics)
{
    Announcements out(topics);
    const Json house_device = HouseDevice(topics);

    Json door = Entity("Garage door", "garage_door", house_device, topics);
    // The null room selects the house-wide topics. A null payload_stop tells Home Assistant that
    // the door cannot be stopped midway, so it offers no stop button; "OPEN" and "CLOSE" are the
    // only payloads the door topic takes.
    door.update(Json{{"device_class", "garage"},
                     {"command_topic", topics.FieldSet(nullptr, Device::GarageDoor, "door")},
                     {"payload_open", "OPEN"},
                     {"payload_close", "CLOSE"},
                     {"payload_stop", nullptr},
                     {"state_topic", topics.State(nullptr, Device::GarageDoor)},
                     {"value_template", "{{ 'open' if value_json.open else 'closed' }}"},
                     {"state_open", "open"},
                     {"state_closed", "closed"}});
    out.Add("cover", "garage_door", std::move(door));

    Json security = Entity("Security system", "security", house_device, topics);
    // Only arming away is offered, because the system is just active or not, and the template maps
    // those to "armed_away" and "disarmed". No code is asked for, as the command topic accepts the
    // bare words only.
    security.update(Json{{"command_topic", topics.FieldSet(nullptr, Device::Security, "alarm")},
                         {"payload_arm_away", "ARM_AWAY"},
                         {"payload_disarm", "DISARM"},
                         {"state_topic", topics.State(nullptr, Device::Security)},
                         {"value_template", "{{ 'armed_away' if value_json.active else 'disarmed' }}"},
                         {"supported_features", Json::array({"arm_away"})},
                         {"code_arm_required", false},
                         {"code_disarm_required", false}});
    out.Add("alarm_control_panel", "security", std::move(security));

    // Build order, as the state document lists the rooms.
    std::vector<const TRoom*> rooms;
    // Inserting each room at the front reverses the list: C, B, A in RoomList is announced as A,
    // B, C.
    for (const TRoom* room = house.RoomList; room != nullptr; room = room->Next)
        rooms.insert(rooms.begin(), room);
    for (const TRoom* room : rooms)
        AnnounceRoom(*room, topics, out);
    return out.Take();
}

} // namespace hc::bridge
