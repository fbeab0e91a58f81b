// The fan dialog: filling its two groups and the statements it composes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dialogs/FanControls.h"

namespace hc {
namespace {

using Statements = std::vector<std::string>;

// Power comes before speed, and each part appears only if it differs from the fan. With speed 3
// chosen for a fan off at 1, both result. A speed can be changed while the fan stays off, and no
// selected speed means no speed statement.
TEST(ComposeFan, ComposesEachRowInOrder)
{
    struct Row {
        bool powerOn;
        std::optional<int> speed;
        Statements expected;
    };
    // A fan that is off at speed 1; room part of BEDROOM2: " bedroom2 ".
    const Row rows[] = {
        {false, 1, {}},
        {true, 1, {" fan on  bedroom2 "}},
        {true, 3, {" fan on  bedroom2 ", " fan speed 3 bedroom2 "}},
        {false, 2, {" fan speed 2 bedroom2 "}},
        {false, std::nullopt, {}},
        {true, std::nullopt, {" fan on  bedroom2 "}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.powerOn ? "On" : "Off") + ", speed " +
                     (row.speed ? std::to_string(*row.speed) : "none"));
        TFan fan;
        // The fan is built anew for each row, so all rows are compared with the same starting
        // state.
        fan.SetState(false, 1);
        EXPECT_EQ(ComposeFan(row.powerOn, row.speed, fan, " bedroom2 "), row.expected);
    }
}

// Power and speed are judged separately: switching off at the running speed gives one statement,
// and choosing speed 1 as well adds a second after it.
TEST(ComposeFan, SwitchingOffAFanThatRunsAtTheChosenSpeed)
{
    TFan fan;
    fan.SetState(true, 2);
    EXPECT_EQ(ComposeFan(false, 2, fan, " pool "), Statements{" fan off  pool "});
    EXPECT_EQ(ComposeFan(false, 1, fan, " pool "), (Statements{" fan off  pool ", " fan speed 1 pool "}));
    EXPECT_TRUE(ComposeFan(true, 2, fan, " pool ").empty());
}

// The speed is shown even for a fan that is off, as the last row with speed 3 requires.
TEST(FanControls, FillShowsPowerAndSpeed)
{
    struct Case {
        bool on;
        int speed;
        bool powerOn;
        int shownSpeed;
    };
    const Case cases[] = {{false, 1, false, 1}, {true, 2, true, 2}, {true, 3, true, 3}, {false, 3, false, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.on ? "on" : "off") + " at " + std::to_string(c.speed));
        TFan fan;
        fan.SetState(c.on, c.speed);
        FanControls controls;
        controls.Fill(fan);
        EXPECT_EQ(controls.PowerOn(), c.powerOn);
        EXPECT_EQ(controls.Speed(), c.shownSpeed);
    }
}

TEST(FanControls, SpeedOutsideOneToThreeLeavesTheSelection)
{
    const TFan neverSet; // speed 0
    FanControls controls;
    EXPECT_FALSE(controls.PowerOn());
    controls.Fill(neverSet);
    EXPECT_FALSE(controls.Speed().has_value());

    TFan running;
    running.SetState(true, 3);
    controls.Fill(running);
    ASSERT_EQ(controls.Speed(), 3);
    controls.Fill(neverSet);
    EXPECT_FALSE(controls.PowerOn());
    EXPECT_EQ(controls.Speed(), 3);

    controls.SelectSpeed(4);
    controls.SelectSpeed(0);
    EXPECT_EQ(controls.Speed(), 3);
}

// Composing alone changes neither fan nor controls. After a cancel the fan still runs at 2, and
// Fill must overwrite both edited groups, leaving no difference to compose.
TEST(FanControls, ReopeningShowsTheFanAgainAfterACancel)
{
    TFan fan;
    fan.SetState(true, 2);
    FanControls controls;
    controls.Fill(fan);
    controls.SelectPower(false);
    controls.SelectSpeed(1);
    ASSERT_EQ(controls.Compose(fan, " office "), (Statements{" fan off  office ", " fan speed 1 office "}));
    controls.Fill(fan);
    EXPECT_TRUE(controls.PowerOn());
    EXPECT_EQ(controls.Speed(), 2);
    EXPECT_TRUE(controls.Compose(fan, " office ").empty());
}

} // namespace
} // namespace hc
