#pragma once
// The console's clock in real time, at a rate (--clock-rate): every tick is
// the console's own 300 ms tick, coffee and animation unchanged, and the
// rate only shortens or lengthens the real time between two ticks. So a
// rate of 50 ages coffee a simulated minute every 24 ms and turns a fan
// through every frame, where several ticks per longer interval would make
// some rates show a fan standing still. A locked console (an open dialog)
// still stops simulated time, since each tick is the console's.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/console/CommandConsole.h"

namespace hc {

class SimClock final : public ConsoleObserver {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr double kSlowestRate = 0.1;
    static constexpr double kFastestRate = 100;
    // A run of ticks asked at once (:tick N, or over the network) is
    // bounded, as the shell's :tick is: days of simulated time, not for ever.
    static constexpr long long kMostTicks = 100000000;

    // The console must outlive the clock.
    explicit SimClock(TCommandConsole& console, double rate = 1);
    ~SimClock() override;
    SimClock(const SimClock&) = delete;
    SimClock& operator=(const SimClock&) = delete;

    double Rate() const { return rate_; }
    // False, and nothing changed, for a rate outside 0.1 to 100.
    bool SetRate(double rate);
    bool Paused() const { return paused_; }
    void SetPaused(bool paused, Clock::time_point now = Clock::now());

    // The real time between two ticks: 300 ms divided by the rate.
    Clock::duration Interval() const { return interval_; }
    // The first tick is due one interval after now.
    void Start(Clock::time_point now);
    // When the next tick is due; never while paused.
    Clock::time_point NextTick() const;
    // Runs every tick due by now and returns how many ran. After a stall of
    // more than ten intervals the clock does not race to catch up: it runs
    // one tick and starts again from now.
    int RunDue(Clock::time_point now);
    // count ticks at once, whether paused or not (a script's own time).
    void RunTicks(long long count);

    // Counts the simulated minutes (ticks on which the coffee pots aged)
    // from now on, as an observer of the console: only where they are read,
    // since every observer is told of every line the log gains.
    void CountMinutes();
    std::int64_t Minutes() const { return minutes_; }

    void SimulatedMinute() override { ++minutes_; }

private:
    TCommandConsole& console_;
    double rate_;
    bool paused_ = false;
    Clock::duration interval_;
    Clock::time_point last_{};
    std::int64_t minutes_ = 0;
    bool counting_ = false;
};

// The rate as a user writes it ("50", "0.5", "2.5"), with '.' whatever the
// locale; nothing for anything else or a rate out of range.
std::optional<double> ParseClockRate(std::string_view text);
// The rate as the programs show it: "50", "0.5", "2.25".
std::string FormatClockRate(double rate);

} // namespace hc
