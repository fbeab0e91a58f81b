#pragma once
// `:status` for people: the state document of the house as an aligned table,
// one row per room and a column per thing an appliance shows, then the
// garage door and the security system. Drawn from the same document that
// programs read, so the two never disagree.
#include <string>
#include <vector>

#include "core/house/StateDocument.h"

namespace hc::shell {

// The lines of the table, without their '\n' and without trailing blanks.
// A room without an appliance shows "-" in that appliance's columns.
std::vector<std::string> StatusTable(const StateJson& houseDocument);

} // namespace hc::shell
