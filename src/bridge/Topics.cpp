/*
 * Builds topic names and reads incoming ones back into a target. Both directions take their levels
 * from RoomLevel and DeviceKey or ApplianceKey, so a spelling changed there changes for both. The
 * subscriptions use wildcards and let in more than the house has, so ReadTopic decides what a
 * topic means, using the house's current rooms and appliances.
 */
#include "bridge/Topics.h"

#include "core/house/StateDocument.h"
#include "core/seams/Text.h"

namespace hc::bridge {
namespace {

constexpr WidgetKind kAppliances[] = {WidgetKind::HVAC, WidgetKind::Fan, WidgetKind::Music, WidgetKind::Computer,
                                      WidgetKind::Coffee};

// Works byte by byte, so a two-byte UTF-8 character gives two underscores. A slash must go because
// it would add a level to the discovery topic; "home/main" and "home_main" therefore share one
// node id.
std::string NodeIdOf(std::string_view base)
{
    std::string node;
    for (const char c : base) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '_';
        node.push_back(kept ? c : '_');
    }
    return node;
}

// The levels of a topic; "a//b" has an empty one.
std::vector<std::string_view> Levels(std::string_view topic)
{
    std::vector<std::string_view> levels;
    for (;;) {
        const std::size_t slash = topic.find('/');
        // Without a slash, find gives npos and substr takes the rest. Even an empty topic yields
        // one level, so the result is never empty.
        levels.push_back(topic.substr(0, slash));
        if (slash == std::string_view::npos)
            return levels;
        topic.remove_prefix(slash + 1);
    }
}

} // namespace

Device DeviceOf(WidgetKind appliance)
{
    switch (appliance) {
    case WidgetKind::HVAC: return Device::HVAC;
    case WidgetKind::Fan: return Device::Fan;
    case WidgetKind::Music: return Device::Music;
    case WidgetKind::Computer: return Device::Computer;
    case WidgetKind::Coffee: return Device::Coffee;
    }
    // Reached only by a value outside the cases above.
    return Device::HVAC;
}

std::string_view DeviceKey(Device device)
{
    switch (device) {
    case Device::HVAC: return ApplianceKey(WidgetKind::HVAC);
    case Device::Fan: return ApplianceKey(WidgetKind::Fan);
    case Device::Music: return ApplianceKey(WidgetKind::Music);
    case Device::Computer: return ApplianceKey(WidgetKind::Computer);
    case Device::Coffee: return ApplianceKey(WidgetKind::Coffee);
    case Device::GarageDoor: return "garage_door";
    case Device::Security: return "security";
    }
    return {};
}

// node_ is made from base_, because the parameter has been moved from by then. Members are
// initialised in declaration order, so base_ must be declared before node_.
Topics::Topics(std::string base, std::string discoveryPrefix)
    : base_(std::move(base)), prefix_(std::move(discoveryPrefix)), node_(NodeIdOf(base_))
{
}

// With base "home", the garage door and no room this gives "home/garage_door"; a room puts its own
// level in between.
std::string Topics::DevicePath(const TRoom* room, Device device) const
{
    std::string path = base_;
    path += '/';
    if (room != nullptr) {
        path += RoomLevel(*room);
        path += '/';
    }
    path += DeviceKey(device);
    return path;
}

std::string Topics::Discovery(std::string_view component, std::string_view objectId) const
{
    return prefix_ + "/" + std::string(component) + "/" + node_ + "/" + std::string(objectId) + "/config";
}

// A + matches exactly one level, so each length of command topic needs its own pattern.
std::vector<std::string> Topics::Subscriptions() const
{
    // garage_door/set and security/set are one level shorter than a room's
    // appliance; their field topics are as long as an appliance's set.
    return {Statement(), base_ + "/+/set", base_ + "/+/+/set", base_ + "/+/+/+/set", HomeAssistantStatus()};
}

// ReadTopic compares exactly, so a topic with capitals in the room level matches no room.
std::string RoomLevel(const TRoom& room)
{
    return LowerCaseAscii(room.GetRoomKeyword());
}

// A topic that is not recognised returns with the kind a fresh TopicTarget has.
TopicTarget ReadTopic(std::string_view topic, const Topics& topics, const THouse& house)
{
    TopicTarget target;
    if (topic == topics.HomeAssistantStatus()) {
        target.kind = TopicTarget::Kind::HomeAssistantStatus;
        return target;
    }
    const std::string& base = topics.Base();
    // With base "home", "home/" is too short and "homes/x" fails on the slash. The length is
    // tested first, which keeps the index in range.
    if (topic.size() <= base.size() + 1 || topic.substr(0, base.size()) != base || topic[base.size()] != '/')
        return target;
    const std::vector<std::string_view> levels = Levels(topic.substr(base.size() + 1));
    if (levels.size() == 1 && levels[0] == "statement") {
        target.kind = TopicTarget::Kind::Statement;
        return target;
    }
    if (levels.size() < 2 || levels.back() != "set")
        return target;

    // The house-wide devices: <base>/garage_door/set, <base>/garage_door/<field>/set.
    for (const Device device : {Device::GarageDoor, Device::Security}) {
        // Tried before the rooms, so a room whose keyword gave one of these two names could not be
        // reached.
        if (levels[0] != DeviceKey(device))
            continue;
        target.device = device;
        if (levels.size() == 2) {
            target.kind = TopicTarget::Kind::Set;
        } else if (levels.size() == 3) {
            target.kind = TopicTarget::Kind::FieldSet;
            target.field = std::string(levels[1]);
        }
        return target;
    }
    if (levels.size() != 3 && levels.size() != 4)
        return target;
    TRoom* room = nullptr;
    // The search does not stop at a match: if two rooms had the same level, the later one in the
    // list would win.
    for (TRoom* r = house.RoomList; r != nullptr; r = r->Next)
        if (RoomLevel(*r) == levels[0])
            room = r;
    if (room == nullptr)
        return target;
    for (const WidgetKind appliance : kAppliances) {
        // An appliance the room lacks is treated like an unknown name, so no command is composed
        // for it.
        if (levels[1] != ApplianceKey(appliance) || !HasAppliance(*room, appliance))
            continue;
        target.room = room;
        target.device = DeviceOf(appliance);
        if (levels.size() == 3) {
            target.kind = TopicTarget::Kind::Set;
        } else {
            target.kind = TopicTarget::Kind::FieldSet;
            // Copied into a string, since the levels are views into the caller's topic.
            target.field = std::string(levels[2]);
        }
        return target;
    }
    return target;
}

} // namespace hc::bridge
