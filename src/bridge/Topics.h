#pragma once
// The house's topics under its base topic, and what an incoming topic asks
// for. Rooms are named by their keyword in lower case ("bedroom1"),
// appliances by their key in the state document ("fan").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/house/DeviceTable.h"
#include "core/house/House.h"
#include "core/seams/Controls.h"

namespace hc::bridge {

class Topics {
public:
    Topics(std::string base, std::string discoveryPrefix);

    const std::string& Base() const { return base_; }
    const std::string& DiscoveryPrefix() const { return prefix_; }
    // The base as a Home Assistant id: the base itself when it holds only
    // letters, digits, '-' and '_'; otherwise each other character made '_'
    // and a digest of the whole base appended, so that two bases that differ
    // only there ("home/one", "home_one") never share their entities' ids.
    const std::string& NodeId() const { return node_; }

    // The house's availability, retained, and the will's payload.
    static constexpr std::string_view kOnline = "online";
    static constexpr std::string_view kOffline = "offline";
    std::string Availability() const { return base_ + "/availability"; }
    std::string Statement() const { return base_ + "/statement"; }
    std::string Log() const { return base_ + "/log"; }
    std::string HomeAssistantStatus() const { return prefix_ + "/status"; }

    // <base>/<room>/<appliance> or <base>/garage_door, <base>/security.
    std::string DevicePath(const TRoom* room, Device device) const;
    std::string State(const TRoom* room, Device device) const { return DevicePath(room, device) + "/state"; }
    std::string Set(const TRoom* room, Device device) const { return DevicePath(room, device) + "/set"; }
    // One field's own command topic, with a plain payload: .../fan/speed/set.
    std::string FieldSet(const TRoom* room, Device device, std::string_view field) const
    {
        return DevicePath(room, device) + "/" + std::string(field) + "/set";
    }
    std::string Discovery(std::string_view component, std::string_view objectId) const;

    // What the bridge subscribes to: the statement topic, and every topic
    // of two to five levels below the base that ends in "set", so that a
    // command on a topic of no device is answered rather than lost.
    std::vector<std::string> Subscriptions() const;

private:
    std::string base_;
    std::string prefix_;
    std::string node_;
};

// The room's level in its topics.
std::string RoomLevel(const TRoom& room);

// An incoming topic read against the house.
struct TopicTarget {
    enum class Kind { Statement, HomeAssistantStatus, Set, FieldSet, Unknown };
    Kind kind = Kind::Unknown;
    TRoom* room = nullptr; // for a room's appliance
    Device device = Device::HVAC;
    std::string field; // for FieldSet
};

// A room's appliance that the room does not have is unknown, as it is to
// Home Assistant, which never hears of it.
TopicTarget ReadTopic(std::string_view topic, const Topics& topics, const THouse& house);

} // namespace hc::bridge
