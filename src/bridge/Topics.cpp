#include "bridge/Topics.h"

#include <cstdint>

#include "core/house/StateDocument.h"
#include "core/seams/Text.h"

namespace hc::bridge {
namespace {

bool IdCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

std::string NodeIdOf(std::string_view base)
{
    std::string node;
    bool replaced = false;
    for (const char c : base) {
        replaced = replaced || !IdCharacter(c);
        node.push_back(IdCharacter(c) ? c : '_');
    }
    if (!replaced)
        return node;
    // FNV-1a over the base as given: 64 bits, so that a base that happens
    // to spell another's id and digest is not a case anyone meets.
    std::uint64_t digest = 0xcbf29ce484222325ULL;
    for (const char c : base) {
        digest ^= static_cast<unsigned char>(c);
        digest *= 0x100000001b3ULL;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    node += '_';
    for (int shift = 60; shift >= 0; shift -= 4)
        node.push_back(kHex[(digest >> shift) & 0xF]);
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

Topics::Topics(std::string base, std::string discoveryPrefix)
    : base_(std::move(base)), prefix_(std::move(discoveryPrefix)), node_(NodeIdOf(base_))
{}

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

std::vector<std::string> Topics::Subscriptions() const
{
    // garage_door/set and security/set are one level shorter than a room's
    // appliance; their field topics are as long as an appliance's set.
    return {Statement(),          base_ + "/+/set",       base_ + "/+/+/set",
            base_ + "/+/+/+/set", base_ + "/+/+/+/+/set", HomeAssistantStatus()};
}

// ReadTopic compares exactly, so a topic with capitals in the room level matches no room.
std::string RoomLevel(const TRoom& room)
{
    return LowerCaseAscii(room.GetRoomKeyword());
}

TopicTarget ReadTopic(std::string_view topic, const Topics& topics, const THouse& house)
{
    TopicTarget target;
    if (topic == topics.HomeAssistantStatus()) {
        target.kind = TopicTarget::Kind::HomeAssistantStatus;
        return target;
    }
    const std::string& base = topics.Base();
    if (topic.size() <= base.size() + 1 || topic.substr(0, base.size()) != base || topic[base.size()] != '/')
        return target;
    const std::vector<std::string_view> levels = Levels(topic.substr(base.size() + 1));
    if (levels.size() == 1 && levels[0] == "statement") {
        target.kind = TopicTarget::Kind::Statement;
        return target;
    }
    if (levels.size() < 2 || levels.back() != "set")
        return target;

    // The house-wide devices: <base>/garage_door/set, <base>/garage_door/<field>/set;
    // a room's: <base>/<room>/<appliance>/set, <base>/<room>/<appliance>/<field>/set.
    TRoom* room = nullptr;
    std::size_t device = 0;
    if (levels.size() == 3 || levels.size() == 4) {
        for (TRoom* r = house.RoomList; r != nullptr; r = r->Next)
            if (RoomLevel(*r) == levels[0])
                room = r;
        device = room != nullptr ? 1 : 0;
    }
    const std::size_t rest = levels.size() - device; // the device's level, maybe a field's, and "set"
    if (rest != 2 && rest != 3)
        return target;
    for (const DeviceRow& row : Devices()) {
        if (levels[device] != row.key || InRoom(row.device) != (room != nullptr) || !HasDevice(room, row.device))
            continue;
        target.room = room;
        target.device = row.device;
        if (rest == 2) {
            target.kind = TopicTarget::Kind::Set;
        } else {
            target.kind = TopicTarget::Kind::FieldSet;
            target.field = std::string(levels[device + 1]);
        }
        return target;
    }
    return target;
}

} // namespace hc::bridge
