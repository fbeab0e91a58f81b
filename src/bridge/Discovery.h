#pragma once
// Home Assistant's discovery: one retained config message per entity, under
// <prefix>/<component>/<node>/<object>/config. Every room is a device of its
// own (suggested in the area of its display name), the garage door and the
// security system belong to a device for the whole house.
#include <string>
#include <vector>

#include "bridge/Topics.h"

namespace hc::bridge {

struct Publication {
    std::string topic;
    std::string payload;
};

std::vector<Publication> DiscoveryMessages(const THouse& house, const Topics& topics);

} // namespace hc::bridge
