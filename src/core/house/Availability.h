#pragma once
// Faults on purpose: a room, or one appliance of it, that has lost its
// network. The house goes on working on it (the console and the command
// language reach it as ever); only what serves the house outside, the MQTT
// bridge, drops its commands and stops publishing its states. So this is a
// table of flags beside the house, not a state of the appliances.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "core/house/House.h"
#include "core/seams/Controls.h"

namespace hc {

class Availability {
public:
    enum class Change { Changed, Unchanged, NoSuchRoom, NoSuchAppliance };

    // The room by its keyword in any case ("kitchen"), the appliance by its
    // key in the device table ("fan"); the room must have the appliance.
    Change Set(const THouse& house, std::string_view room, std::optional<std::string_view> appliance, bool online);

    bool RoomOnline(const TRoom& room) const;
    // Online when both its room and itself are.
    bool ApplianceOnline(const TRoom& room, WidgetKind appliance) const;
    bool AnyOffline() const { return !offlineRooms_.empty() || !offlineAppliances_.empty(); }

    // Told after each change, with the room and the appliance the change
    // named (none for the whole room).
    std::function<void(const TRoom& room, std::optional<WidgetKind> appliance)> changed;

private:
    std::set<std::string> offlineRooms_; // keywords
    std::set<std::pair<std::string, WidgetKind>> offlineAppliances_;
};

// The room of that keyword, in any case; none for another word.
TRoom* RoomByKeyword(const THouse& house, std::string_view keyword);

} // namespace hc
