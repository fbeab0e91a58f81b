/*
 * Turns elapsed time into calls of the console's Timer1Timer, spaced by the design interval
 * divided by the rate: 300 ms at rate 1, 150 ms at rate 2. NextTick tells when a tick is due and
 * RunDue runs those due at the time it is given. RunTicks steps the console regardless of time or
 * pause.
 */
#include "core/console/SimClock.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace hc {
namespace {

std::chrono::steady_clock::duration IntervalAt(double rate)
{
    const auto nanoseconds = std::llround(kDesignTimerInterval * 1e6 / rate);
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::nanoseconds(nanoseconds));
}

bool InRange(double rate)
{
    return std::isfinite(rate) && rate >= SimClock::kSlowestRate && rate <= SimClock::kFastestRate;
}

} // namespace

SimClock::SimClock(TCommandConsole& console, double rate)
    : console_(console), rate_(InRange(rate) ? rate : 1), interval_(IntervalAt(rate_))
{
    last_ = Clock::now();
}

SimClock::~SimClock()
{
    if (counting_)
        console_.RemoveObserver(*this);
}

void SimClock::CountMinutes()
{
    // AddObserver takes duplicates, so a second registration would report each simulated minute
    // twice.
    if (!counting_)
        console_.AddObserver(*this);
    counting_ = true;
}

bool SimClock::SetRate(double rate)
{
    if (!InRange(rate))
        return false;
    rate_ = rate;
    interval_ = IntervalAt(rate);
    // The next tick is due one new interval after the last one: a faster
    // rate may make it due at once, and one far behind is the stall that
    // RunDue does not race through.
    return true;
}

void SimClock::SetPaused(bool paused, Clock::time_point now)
{
    // Time spent paused is not owed: the next tick comes a full interval after resuming.
    if (paused_ && !paused)
        last_ = now;
    paused_ = paused;
}

void SimClock::Start(Clock::time_point now)
{
    last_ = now;
}

SimClock::Clock::time_point SimClock::NextTick() const
{
    return paused_ ? Clock::time_point::max() : last_ + interval_;
}

int SimClock::RunDue(Clock::time_point now)
{
    if (paused_)
        return 0;
    // At 300 ms, more than 3300 ms since the last tick is a stall: one tick runs and the backlog
    // is dropped.
    if (now - (last_ + interval_) > 10 * interval_) {
        console_.Timer1Timer();
        last_ = now;
        return 1;
    }
    int ran = 0;
    while (last_ + interval_ <= now) {
        // Stepping by the interval keeps the remainder: 700 ms after the last tick, two run and
        // 100 ms count towards the next.
        last_ += interval_;
        console_.Timer1Timer();
        ++ran;
    }
    return ran;
}

void SimClock::RunTicks(long long count)
{
    for (long long i = 0; i < count; ++i)
        console_.Timer1Timer();
}

std::optional<double> ParseClockRate(std::string_view text)
{
    // A plain decimal: digits with at most one '.', no sign, no exponent.
    bool point = false;
    bool digit = false;
    for (const char c : text) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            digit = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digit || text.size() > 32)
        return std::nullopt;
    double rate = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rate);
    if (error != std::errc() || end != text.data() + text.size() || !InRange(rate))
        return std::nullopt;
    return rate;
}

std::string FormatClockRate(double rate)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", rate);
    std::string shown(text);
    // The point ends the stripping, so 10.000 becomes 10 and not 1; 1.500 becomes 1.5.
    while (shown.back() == '0')
        shown.pop_back();
    if (shown.back() == '.')
        shown.pop_back();
    return shown;
}

} // namespace hc
