#pragma once
// The house as the interpreter changes it.
#include "core/house/House.h"

namespace hc {

class RadioGroup;

// The radio groups are the console's garage and security groups; none when
// the house runs without a console.
struct HouseContext {
    THouse& house;
    RadioGroup* garageGroup = nullptr;
    RadioGroup* securityGroup = nullptr;
};

} // namespace hc
