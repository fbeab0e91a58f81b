#pragma once
// The shell's faults on purpose: ":offline ROOM [APPLIANCE]" and
// ":online ROOM [APPLIANCE]" take a room, or one appliance of it, off the
// network and back (core/house/Availability.h).
#include <string_view>

#include "core/house/Availability.h"

namespace hc::shell {

enum class FaultDirective { NotOne, Done, Malformed, NoSuchRoom, NoSuchAppliance };

// NotOne when the line is neither directive; otherwise what it did.
FaultDirective RunFaultDirective(std::string_view line, const THouse& house, Availability& faults);

// The refusal's message for the text output and the JSON object's "message".
std::string_view FaultRefusal(FaultDirective outcome);

} // namespace hc::shell
