#pragma once
// A change asked for on a device's command topic, turned into the statements
// its dialog (or the garage/security panel) composes for the same change.
// The statements are composed against the house as it is when they run, and
// the language validates them like any other: a speed of 4 is composed and
// refused by the language, not by this file. What is refused here is what no
// dialog could express: a payload that is no JSON object, a key that names
// nothing settable, a value of the wrong type, a number beyond any the
// language reads.
//
// What each kind of field takes, whichever client sends it (Home Assistant,
// Node-RED, ioBroker, a script with mosquitto_pub):
//   switch  ON, OFF, TOGGLE in any case, true, false, 1, 0; on a field topic
//           also the words its entity announces (OPEN and CLOSE, ARM_AWAY
//           and DISARM); in a JSON object a boolean, 0 or 1, or any of those
//           words as a string
//   number  any finite decimal number (72, 71.6, 7.2e1), in a JSON object
//           also as a string; rounded as the language rounds a number word:
//           to the nearest whole number, a half to the even one
//   choice  one of its words in any case ("heat")
//   press   anything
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

// target is a Set or FieldSet target of ReadTopic; the target's room and the
// house are read as they are now.
Composition ComposeChange(const TopicTarget& target, std::string_view payload, const THouse& house);

bool ValidUtf8(std::string_view text);

} // namespace hc::bridge
