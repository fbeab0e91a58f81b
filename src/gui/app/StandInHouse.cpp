/*
 * Drives the simulation from the event loop with two single-shot timers, one for pending saves and
 * the console's own, taken over for the clock's ticks. Each is armed for the next due moment and
 * armed again after it fires, as long as something is still due.
 */
#include "gui/app/StandInHouse.h"

#include <chrono>
#include <cstdio>

#include "bridge/StandInLink.h"
#include "core/console/SimClock.h"
#include "gui/app/HouseApp.h"
#include "gui/console/ConsoleScreen.h"

namespace hcgui {
namespace {

using Clock = hc::Simulation::Clock;

int MillisecondsUntil(Clock::time_point due)
{
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(due - Clock::now()).count();
    // Rounded up, so that 0.4 ms left waits 1 ms and does not wake too early. A moment already
    // past gives 0, and a far one is cut to a day, which fits an int; the handlers then arm the
    // timer again for the rest.
    return static_cast<int>(std::clamp<long long>(wait, 0, 24 * 3600 * 1000));
}

} // namespace

StandInHouse::StandInHouse(HouseApp& app, const hc::SimulationSetup& setup) : app_(app)
{
    simulation_ = std::make_unique<hc::Simulation>(app.System(), setup, [](const std::string& line) {
        std::fprintf(stderr, "house-console: %s\n", line.c_str());
    });
    saveTimer_.setSingleShot(true);
    QObject::connect(&saveTimer_, &QTimer::timeout, this, [this] {
        simulation_->Service(Clock::now());
        if (simulation_->SavePending())
            ArmSave();
    });
    simulation_->OnSavePending([this] { ArmSave(); });
    if (setup.options.ChangesClock()) {
        TakeClock();
        ShowRate();
    }
}

StandInHouse::~StandInHouse()
{
    // The callback captures this object, so it is taken back before the object goes.
    simulation_->OnSavePending({});
}

void StandInHouse::ArmSave()
{
    // A running timer is left alone, so a stream of changes cannot keep putting the save off.
    if (!saveTimer_.isActive())
        saveTimer_.start(MillisecondsUntil(simulation_->SaveDue()));
}

void StandInHouse::TakeClock()
{
    // The constructor may have taken the clock before Serve asks for it; it is started once.
    if (clockTaken_)
        return;
    clockTaken_ = true;
    // Each tick stays the console's own; only the wait between two follows
    // the rate, so the console's timer is armed for the next one each time.
    QTimer& timer = app_.ConsoleScreen().Timer();
    // Drops every receiver the timer had, so a timeout runs the handler below alone.
    QObject::disconnect(&timer, &QTimer::timeout, nullptr, nullptr);
    timer.stop();
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, this, [this] {
        simulation_->TimeClock().RunDue(Clock::now());
        ArmTick();
    });
    simulation_->TimeClock().Start(Clock::now());
    ArmTick();
}

void StandInHouse::ArmTick()
{
    hc::SimClock& clock = simulation_->TimeClock();
    QTimer& timer = app_.ConsoleScreen().Timer();
    // A paused clock has no next tick to wait for; the timer rests until a clock change calls
    // ArmTick again.
    if (clock.Paused()) {
        timer.stop();
        return;
    }
    timer.start(MillisecondsUntil(clock.NextTick()));
}

void StandInHouse::Serve(hc::bridge::StandInLink& link)
{
    if (!link.Serving())
        return;
    TakeClock();
    link.clockChanged = [this] {
        ArmTick();
        ShowRate();
    };
}

void StandInHouse::ShowRate()
{
    const double rate = simulation_->TimeClock().Rate();
    QString title = TConsoleScreen::kCaption;
    if (rate != 1)
        title += QStringLiteral(" \u2014 clock \u00d7") + QString::fromStdString(hc::FormatClockRate(rate));
    app_.ConsoleScreen().setWindowTitle(title);
}

} // namespace hcgui
