#pragma once
// The rules every state of the house keeps, whatever the user did: the
// fuzzer checks them after every step of the headless system, the monkey
// after every event on the desktop. Each returns the first rule broken, in
// words, or an empty text; the words are composed only for a broken rule, so
// that the checks stay cheap enough to run thousands of times a second.
#include <string>

#include "core/house/House.h"
#include "core/seams/Controls.h"

namespace hc::testing {

// One room's appliances within their ranges and consistent with each other.
std::string BrokenRoomRule(const TRoom& room);

// Every room's appliances within their ranges and consistent with each
// other, and all eighteen rooms in the directory.
std::string BrokenHouseRule(const THouse& house);

// The garage and security groups are enabled and show the door's and the
// security system's state.
std::string BrokenPanelRule(const THouse& house, const RadioGroup& garage, const RadioGroup& security);

} // namespace hc::testing
