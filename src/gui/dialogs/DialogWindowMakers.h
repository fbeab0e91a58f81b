#pragma once
// The real device dialogs for start-up's window makers: each maker creates
// its dialog when start-up reaches it, the thermostat's before the house
// exists, the others after.
#include "app/AppWindows.h"

namespace hcgui {

// Puts the five dialogs in place of the device placeholders.
void UseDeviceDialogs(WindowMakers& makers);

} // namespace hcgui
