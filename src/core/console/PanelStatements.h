#pragma once
// The statements of the garage/security panel: its radio groups compose
// them, and so does everything else that moves the two devices from outside.
#include <string_view>

namespace hc {

constexpr std::string_view GarageDoorStatement(bool open)
{
    return open ? " open garagedoor " : " close garagedoor ";
}
constexpr std::string_view SecurityStatement(bool active)
{
    return active ? " on security " : " off security ";
}

} // namespace hc
