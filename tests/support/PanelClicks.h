#pragma once
// A user's clicks on the headless console's garage and security panel.
#include "core/console/HeadlessControls.h"
#include "core/system/HouseSystem.h"

namespace hc::testing {

// A user's click on item index (0 or 1) of a radio group: the selection
// moves and, if it changed, the group's click handler runs.
inline void ClickRadioItem(TCommandConsole& console, RadioGroup& group, int index, bool garage)
{
    if (group.ItemIndex() == index || index < 0 || index > 1)
        return;
    group.SetItemIndex(index);
    if (garage)
        console.RadioGroup1Click();
    else
        console.RadioGroup2Click();
}

inline void ClickGarage(HouseSystem& system, int index)
{
    ClickRadioItem(system.Console(), system.Controls().RadioGroup1(), index, true);
}

inline void ClickSecurity(HouseSystem& system, int index)
{
    ClickRadioItem(system.Console(), system.Controls().RadioGroup2(), index, false);
}

} // namespace hc::testing
