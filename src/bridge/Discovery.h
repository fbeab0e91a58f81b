#pragma once
// Home Assistant's discovery: one retained config message per entity, under
// <prefix>/<component>/<node>/<object>/config. Every room is a device of its
// own (suggested in the area of its display name), the garage door and the
// security system belong to a device for the whole house.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/Topics.h"

namespace hc::bridge {

struct Publication {
    std::string topic;
    std::string payload;
};

std::vector<Publication> DiscoveryMessages(const THouse& house, const Topics& topics);

// The device of the whole house, which the garage door, the security system
// and any entity of the house as a whole belong to.
nlohmann::ordered_json HouseDevice(const Topics& topics);
// An entity's name, its stable id, the id of the entity Home Assistant makes
// of it (object_id for versions before 2025.10, default_entity_id since: the
// domain and the id as Home Assistant writes one) and its device.
nlohmann::ordered_json EntityIds(std::string_view component, std::string_view name, const std::string& objectId,
                                 const nlohmann::ordered_json& device, const Topics& topics);

} // namespace hc::bridge
