#pragma once
// The fan dialog's two radio groups as plain state.
#include <optional>
#include <string>
#include <vector>

#include "core/dialogs/DialogRules.h"

namespace hc {

// Power "On" or "Off"; speed 1 to 3, none when no item is selected.
std::vector<std::string> ComposeFan(bool powerOn, std::optional<int> speed, const TFan& fan,
                                    const std::string& roomPart);

class FanControls {
public:
    // "Off" selects Power "Off", else "On"; the speed group shows the fan's
    // speed when it is 1 to 3 and keeps its selection otherwise.
    void Fill(const TFan& fan);

    // The user's selections. A speed outside 1 to 3 is no item and is ignored.
    void SelectPower(bool on) { powerOn_ = on; }
    void SelectSpeed(int speed);

    std::vector<std::string> Compose(const TFan& fan, const std::string& roomPart) const;

    bool PowerOn() const { return powerOn_; }
    // Empty while no speed item is selected.
    std::optional<int> Speed() const { return speed_; }

private:
    bool powerOn_ = false;
    std::optional<int> speed_;
};

} // namespace hc
