#pragma once
// The garage and security panel's two warnings, as the user reads them.
#include <string_view>

namespace hc::testing {

// Opening the garage door while the security system is enabled.
inline constexpr std::string_view kSecurityWarning =
    "Warning: security system is still active.  You should de-activate security system before the security system "
    "timer triggers an alarm.";
// Enabling the security system while the garage door is open.
inline constexpr std::string_view kGarageWarning =
    "Warning: Garage door is open.  You should close garage door before the security system activation timer "
    "triggers an alarm.";

} // namespace hc::testing
