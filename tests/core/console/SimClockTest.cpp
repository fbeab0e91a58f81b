/*
 * Checks how a clock turns real time into console ticks at an adjustable rate, and how rates are
 * read from and shown as text. Time is passed in as time points counted from an arbitrary start,
 * so no test waits. Start sets the schedule, RunDue runs the ticks due by the given moment and
 * returns their number, and NextTick tells when the next one is due. Simulated minutes and
 * appliance ages advance only through these ticks.
 */
#include <gtest/gtest.h>

#include "core/console/SimClock.h"
#include "support/Headless.h"

namespace hc {
namespace {

using namespace std::chrono_literals;
using testing::Headless;
using Clock = SimClock::Clock;

TEST(ClockRate, ReadsPlainDecimalsFromATenthToAHundred)
{
    struct Row {
        const char* text;
        std::optional<double> rate;
    };
    // An empty optional means the text is refused. Both ends of the range belong to it: "0.1" and
    // "100" are read, "0.09" and "100.01" are not. Blanks, signs, exponents and a decimal comma
    // are refused even where the number would fit.
    const Row rows[] = {
        {"1", 1},       {"50", 50},   {"0.1", 0.1},   {"100", 100}, {"2.5", 2.5},  {".5", 0.5},
        {"100.0", 100}, {"0.09", {}}, {"100.01", {}}, {"0", {}},    {"-1", {}},    {"1e2", {}},
        {"", {}},       {"inf", {}},  {"nan", {}},    {"1,5", {}},  {"1.2.3", {}}, {" 5", {}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ParseClockRate(row.text), row.rate) << "'" << row.text << "'";
}

TEST(ClockRate, ShowsTheRateWithoutTrailingZeros)
{
    EXPECT_EQ(FormatClockRate(50), "50");
    EXPECT_EQ(FormatClockRate(0.5), "0.5");
    EXPECT_EQ(FormatClockRate(2.25), "2.25");
    EXPECT_EQ(FormatClockRate(0.1), "0.1");
}

TEST(ClockRate, TheIntervalIsTheConsoleTickDividedByTheRate)
{
    Headless h;
    SimClock clock(h.console());
    // A new clock runs at rate 1, which gives the console's own 300 ms. Rate 50 gives 300 / 50 = 6
    // ms and rate 0.1 gives 300 / 0.1 = 3000 ms.
    EXPECT_EQ(clock.Interval(), 300ms);
    ASSERT_TRUE(clock.SetRate(50));
    EXPECT_EQ(clock.Interval(), 6ms);
    ASSERT_TRUE(clock.SetRate(0.1));
    EXPECT_EQ(clock.Interval(), 3000ms);
    EXPECT_FALSE(clock.SetRate(101));
    EXPECT_FALSE(clock.SetRate(0.05));
    EXPECT_EQ(clock.Rate(), 0.1) << "a refused rate changes nothing";
}

// The coffee rule of an automation ("clean it after 30 minutes") at rate 50:
// thirty simulated minutes in 36 s / 50 = 0.72 s of real time.
TEST(ClockRate, AtFiftyCoffeeAgesThirtyMinutesIn720Milliseconds)
{
    Headless h;
    SimClock clock(h.console(), 50);
    clock.CountMinutes();
    const Clock::time_point start{};
    clock.Start(start);
    TCoffee& pot = h.Room("Kitchen").Coffee;
    int ran = 0;
    // The end is included because the last tick falls exactly on it: 720 / 6 = 120 ticks. Four
    // ticks make a simulated minute, so 120 of them age the pot by 30.
    for (auto now = start; now <= start + 720ms; now += 1ms)
        ran += clock.RunDue(now);
    EXPECT_EQ(ran, 120);
    EXPECT_EQ(pot.GetAge(), 30);
    EXPECT_EQ(clock.Minutes(), 30);
}

TEST(ClockRate, EveryTickIsTheConsolesOwnSoTheFanTurnsThroughEveryFrame)
{
    Headless h;
    SimClock clock(h.console(), 100);
    const Clock::time_point start{};
    clock.Start(start);
    std::vector<Picture> frames;
    // At rate 100 a tick is due every 3 ms, so each pass runs exactly one and no frame can slip by
    // between two looks at the glyph.
    for (int step = 1; step <= 4; ++step) {
        EXPECT_EQ(clock.RunDue(start + step * 3ms), 1);
        frames.push_back(h.WidgetNamed("BitBtn2").glyph); // Bedroom 1's fan runs
    }
    EXPECT_EQ(frames,
              (std::vector<Picture>{Picture::imgfanon2, Picture::imgfanon1, Picture::imgfanon4, Picture::imgfanon3}));
}

TEST(ClockRate, AnOpenDialogStillStopsSimulatedTime)
{
    Headless h;
    SimClock clock(h.console(), 10);
    clock.CountMinutes();
    const Clock::time_point start{};
    clock.Start(start);
    h.console().DisableConsole();
    // At rate 10 the interval is 30 ms, so ten ticks are due by 300 ms. RunDue counts them
    // although the disabled console ignores them.
    EXPECT_EQ(clock.RunDue(start + 300ms), 10) << "the ticks come";
    EXPECT_EQ(h.Room("Kitchen").Coffee.GetAge(), 0) << "and do nothing";
    EXPECT_EQ(clock.Minutes(), 0);
    h.console().EnableConsole();
    // Four more ticks fall due, at 330, 360, 390 and 420 ms, and make one whole minute. The ten
    // ignored ticks left no part of a minute behind.
    clock.RunDue(start + 420ms);
    EXPECT_EQ(h.Room("Kitchen").Coffee.GetAge(), 1);
}

TEST(ClockRate, PausedRunsNothingAndStartsAgainFromTheMomentItGoesOn)
{
    Headless h;
    SimClock clock(h.console(), 1);
    clock.CountMinutes();
    const Clock::time_point start{};
    clock.Start(start);
    clock.SetPaused(true, start);
    // While paused there is no next tick, which the greatest time point expresses.
    EXPECT_EQ(clock.NextTick(), Clock::time_point::max());
    EXPECT_EQ(clock.RunDue(start + 10s), 0);
    clock.SetPaused(false, start + 10s);
    // The paused ten seconds are not made up for: a full interval starts at the moment of
    // resuming, so ticks fall due at 10.3 s and 10.6 s.
    EXPECT_EQ(clock.NextTick(), start + 10s + 300ms);
    EXPECT_EQ(clock.RunDue(start + 10s + 299ms), 0);
    EXPECT_EQ(clock.RunDue(start + 10s + 600ms), 2);
    clock.SetPaused(true, start + 11s);
    // RunTicks does not ask about the pause. With the two ticks from before, six have run, which
    // is one full minute and half of the next.
    clock.RunTicks(4);
    EXPECT_EQ(clock.Minutes(), 1) << "ticks asked for run while paused";
}

TEST(ClockRate, AfterAStallItRunsOneTickInsteadOfRacing)
{
    Headless h;
    SimClock clock(h.console(), 1);
    const Clock::time_point start{};
    clock.Start(start);
    EXPECT_EQ(clock.RunDue(start + 3s), 10) << "ten intervals late is caught up";
    // 57 s behind would be 190 ticks. A single tick runs instead, and the schedule starts afresh
    // from the present moment.
    EXPECT_EQ(clock.RunDue(start + 60s), 1) << "a minute late is not";
    EXPECT_EQ(clock.NextTick(), start + 60s + 300ms);
}

TEST(ClockRate, AFasterRateMakesTheNextTickDueOneNewIntervalAfterTheLast)
{
    Headless h;
    SimClock clock(h.console(), 1);
    const Clock::time_point start{};
    clock.Start(start);
    ASSERT_EQ(clock.RunDue(start + 300ms), 1);
    ASSERT_TRUE(clock.SetRate(10));
    // The last tick ran at 300 ms and the new interval is 30 ms, so the wait under way is
    // shortened from 600 ms to 330 ms. By 400 ms the ticks at 330, 360 and 390 ms are due.
    EXPECT_EQ(clock.NextTick(), start + 330ms);
    EXPECT_EQ(clock.RunDue(start + 400ms), 3);
}

} // namespace
} // namespace hc
