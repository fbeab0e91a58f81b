// The console's 300 ms clock: coffee ages one simulated minute every time
// the summed intervals reach a second, and running fans and computers turn
// through their frames while "Display animation" is ticked.
#include "core/console/CommandConsole.h"

namespace hc {
namespace {

struct Frames {
    Picture computer;
    Picture fan;
};

// By phase; the phase runs 1, 2, 3, 0, ... so a fan shows 2, 1, 4, 3.
constexpr Frames kFrames[4] = {
    {Picture::imgcomputerblink1, Picture::imgfanon3},
    {Picture::imgcomputerblink1, Picture::imgfanon2},
    {Picture::imgcomputerblink2, Picture::imgfanon1},
    {Picture::imgcomputerblink2, Picture::imgfanon4},
};

// The summed timer intervals that make one simulated minute of a pot's age.
constexpr int kMillisecondsPerCoffeeMinute = 1000;

} // namespace

void TCommandConsole::Timer1Timer()
{
    if (!enabled_)
        return;
    animationPhase_ = (animationPhase_ + 1) % 4;
    coffeeClock_ += timerInterval_;
    if (coffeeClock_ >= kMillisecondsPerCoffeeMinute)
        coffeeClock_ = 0;

    THouse& house = House();
    if (coffeeClock_ == 0) {
        for (TRoom* room = house.RoomList; room != nullptr; room = room->Next) {
            if (room->HasCoffee && room->CoffeeWidget != nullptr && room->Coffee.IsBrewed())
                room->Coffee.AgeOneMinute();
        }
        for (ConsoleObserver* observer : observers_)
            observer->SimulatedMinute();
    }
    if (!animation_.displayAnimation)
        return;

    const Frames& frames = kFrames[animationPhase_];
    animation_.currentComputerFrame = frames.computer;
    animation_.currentFanFrame = frames.fan;
    for (TRoom* room = house.RoomList; room != nullptr; room = room->Next) {
        if (room->HasFan && room->FanWidget != nullptr && room->Fan.IsOn())
            ShowFace(*room->FanWidget, WidgetFace{std::nullopt, frames.fan});
        if (room->HasComputer && room->ComputerWidget != nullptr && room->Computer.IsOn())
            ShowFace(*room->ComputerWidget, WidgetFace{std::nullopt, frames.computer});
        if (room->HasCoffee && room->CoffeeWidget != nullptr && room->Coffee.IsBrewed())
            display_.RefreshCoffeeWidget(room->Coffee);
    }
}

void TCommandConsole::CheckBox1Click(bool ticked)
{
    animation_.displayAnimation = ticked;
    if (ticked)
        return;
    for (TRoom* room = House().RoomList; room != nullptr; room = room->Next) {
        if (room->FanWidget != nullptr)
            display_.RefreshFanWidget(room->Fan);
        if (room->ComputerWidget != nullptr)
            display_.RefreshComputerWidget(room->Computer);
        if (room->CoffeeWidget != nullptr)
            display_.RefreshCoffeeWidget(room->Coffee);
    }
}

} // namespace hc
