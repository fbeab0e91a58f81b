#include "core/dialogs/FanControls.h"

namespace hc {

std::vector<std::string> ComposeFan(bool powerOn, std::optional<int> speed, const TFan& fan,
                                    const std::string& roomPart)
{
    std::vector<std::string> statements;
    if (!powerOn && fan.IsOn()) {
        statements.push_back(" fan off " + roomPart);
    } else if (powerOn && !fan.IsOn()) {
        statements.push_back(" fan on " + roomPart);
    }
    // The speed is its own statement, also for a fan being switched off.
    if (speed && fan.GetSpeed() != *speed) {
        statements.push_back(" fan speed " + std::to_string(*speed) + roomPart);
    }
    return statements;
}

void FanControls::Fill(const TFan& fan)
{
    powerOn_ = false;
    if (fan.IsOn()) {
        powerOn_ = true;
    }
    SelectSpeed(fan.GetSpeed());
}

void FanControls::SelectSpeed(int speed)
{
    // A fan that was never given a speed (0) leaves the group as it was.
    if (speed >= TFan::kLowestSpeed && speed <= TFan::kHighestSpeed) {
        speed_ = speed;
    }
}

std::vector<std::string> FanControls::Compose(const TFan& fan, const std::string& roomPart) const
{
    return ComposeFan(powerOn_, speed_, fan, roomPart);
}

} // namespace hc
