#pragma once
// A full, comparable picture of the house and of what the console shows.
#include <string>

namespace hc {

class HeadlessControls;
class HouseSystem;

// Every field of every appliance of every room, the door, the security
// system, both radio groups and every widget's caption and glyph.
struct SystemSnapshot {
    std::string text; // one line per item, readable in a failing test
    bool operator==(const SystemSnapshot&) const = default;
};

SystemSnapshot TakeSnapshot(HouseSystem& system, HeadlessControls& controls);

} // namespace hc
