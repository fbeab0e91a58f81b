#pragma once
// Everything outside the console's own widgets that follows the house (the
// shell's state output, a network bridge) hears of each change here. An
// appliance tells its room's observers after its widget's refresh, once the
// room is bound (as the widgets, they hear nothing of the build); the
// house-wide devices tell them of every change.
#include <algorithm>
#include <vector>

#include "core/seams/Controls.h"

namespace hc {

class TRoom;
class TGarageDoor;
class TSecurity;

class HouseObserver {
public:
    virtual ~HouseObserver() = default;
    // One of the room's appliances went through an operation (or aged).
    virtual void ApplianceChanged(const TRoom& room, WidgetKind appliance) = 0;
    virtual void GarageDoorChanged(const TGarageDoor& door) = 0;
    virtual void SecurityChanged(const TSecurity& security) = 0;
};

// The house's observers, told in the order they were added.
class HouseObservers {
public:
    void Add(HouseObserver& observer) { observers_.push_back(&observer); }
    void Remove(HouseObserver& observer)
    {
        observers_.erase(std::remove(observers_.begin(), observers_.end(), &observer), observers_.end());
    }
    bool Empty() const { return observers_.empty(); }

    void ApplianceChanged(const TRoom& room, WidgetKind appliance) const
    {
        for (HouseObserver* observer : observers_)
            observer->ApplianceChanged(room, appliance);
    }
    void GarageDoorChanged(const TGarageDoor& door) const
    {
        for (HouseObserver* observer : observers_)
            observer->GarageDoorChanged(door);
    }
    void SecurityChanged(const TSecurity& security) const
    {
        for (HouseObserver* observer : observers_)
            observer->SecurityChanged(security);
    }

private:
    std::vector<HouseObserver*> observers_;
};

} // namespace hc
