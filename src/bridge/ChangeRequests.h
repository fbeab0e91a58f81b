#pragma once
// A change asked for on a device's command topic, turned into the statements
// its dialog (or the garage/security panel) composes for the same change.
// The statements are composed against the house as it is when they run, and
// the language validates them like any other: a speed of 4 is composed and
// refused by the language, not by this file. What is refused here is what no
// dialog could express: a payload that is no JSON object, a key that names
// nothing settable, a value of the wrong type.
#include <string>
#include <string_view>
#include <vector>

#include "bridge/Topics.h"

namespace hc::bridge {

struct Composition {
    std::vector<std::string> statements;
    // Not empty: the change was refused for this reason and nothing runs.
    std::string refusal;
};

// target is a Set or FieldSet target of ReadTopic; a room's appliance is
// compared with the target's room, the house-wide devices with these two.
Composition ComposeChange(const TopicTarget& target, std::string_view payload, const TGarageDoor& door,
                          const TSecurity& security);

bool ValidUtf8(std::string_view text);

} // namespace hc::bridge
