/*
 * Checks the state rules of the appliances, the garage door and the security system on bare
 * objects, with no room, display or widget involved. The table-driven tests give each case a fresh
 * object, bring it to a start state, apply one change and read the result back through the
 * getters. One HVAC test differs: it takes a single system through a fixed sequence, so its steps
 * depend on their order. A refused speed or volume leaves the old value but not the old switch
 * state, and a change of HVAC mode applies the thermostat setting at once.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/house/Appliances.h"

namespace hc {
namespace {

// Switch and speed are judged separately: a speed outside 1 to 3 is dropped, yet the on/off value
// given with it still applies. From on at speed 3, SetState(false, -1) leaves the fan off at speed
// 3.
TEST(FanTest, SetStateTakesOnlySpeedsOneToThree)
{
    struct Case {
        const char* name;
        bool startOn;
        std::int32_t startSpeed;
        bool on;
        std::int32_t speed;
        bool expectedOn;
        std::int32_t expectedSpeed;
    };
    const std::vector<Case> cases = {
        {"on with speed 0 keeps speed", false, 2, true, 0, true, 2},
        {"on with speed 4 keeps speed", false, 2, true, 4, true, 2},
        {"off with speed 3 sets speed", true, 1, false, 3, false, 3},
        {"lowest speed 1 is taken", true, 3, true, 1, true, 1},
        {"negative speed is ignored", true, 3, false, -1, false, 3},
        {"fresh fan keeps speed 0 on a bad speed", false, 0, true, 7, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFan fan;
        // SetState does not take speed 0, so a start speed of 0 stands for a fan that is left
        // fresh. Its startOn is not applied then, and a bad speed afterwards leaves the fan on at
        // speed 0.
        if (c.startSpeed != 0) {
            fan.SetState(c.startOn, c.startSpeed);
        }
        fan.SetState(c.on, c.speed);
        EXPECT_EQ(fan.IsOn(), c.expectedOn);
        EXPECT_EQ(fan.GetSpeed(), c.expectedSpeed);
    }
}

// Both ends of the range are accepted, so 0 is a real volume here, unlike speed 0 for the fan. As
// with the fan, a refused volume does not stop the switch from changing.
TEST(MusicTest, SetStateTakesOnlyVolumesZeroToHundred)
{
    struct Case {
        const char* name;
        bool on;
        std::int32_t volume;
        std::int32_t expectedVolume;
    };
    // Every case starts playing at volume 40.
    const std::vector<Case> cases = {
        {"volume 0 is taken", false, 0, 0},
        {"volume 100 is taken", true, 100, 100},
        {"volume 101 is ignored", false, 101, 40},
        {"volume -1 is ignored", true, -1, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMusic music;
        // 40 differs from every volume in the table, so a kept volume cannot be mistaken for a
        // taken one.
        music.SetState(true, 40);
        music.SetState(c.on, c.volume);
        EXPECT_EQ(music.IsOn(), c.on);
        EXPECT_EQ(music.GetVolume(), c.expectedVolume);
    }
}

TEST(SwitchTest, TurningOnAndOffKeepsSpeedAndVolume)
{
    TFan fan;
    // SetState stores the speed even with the switch off. This gives TurnOn and TurnOff a value
    // other than zero that they could lose.
    fan.SetState(false, 2);
    TMusic music;
    music.SetState(false, 35);
    TComputer computer;

    fan.TurnOn();
    music.TurnOn();
    computer.TurnOn();
    EXPECT_TRUE(fan.IsOn());
    EXPECT_TRUE(music.IsOn());
    EXPECT_TRUE(computer.IsOn());
    EXPECT_EQ(fan.GetSpeed(), 2);
    EXPECT_EQ(music.GetVolume(), 35);

    fan.TurnOff();
    music.TurnOff();
    computer.TurnOff();
    EXPECT_FALSE(fan.IsOn());
    EXPECT_FALSE(music.IsOn());
    EXPECT_FALSE(computer.IsOn());
    EXPECT_EQ(fan.GetSpeed(), 2);
    EXPECT_EQ(music.GetVolume(), 35);
}

// Holds all four values a step is checked for, so a step that moves a second value by accident is
// caught as well.
struct HVACExpect {
    std::int32_t ambient;
    std::int32_t thermostat;
    bool acOn;
    bool heatOn;
};

// A failure is reported at a line in this helper; the SCOPED_TRACE of the caller tells which step
// it belongs to.
void ExpectHVAC(const THVAC& hvac, const HVACExpect& expected)
{
    EXPECT_EQ(hvac.GetAmbient(), expected.ambient);
    EXPECT_EQ(hvac.GetThermostat(), expected.thermostat);
    EXPECT_EQ(hvac.IsACOn(), expected.acOn);
    EXPECT_EQ(hvac.IsHeatOn(), expected.heatOn);
}

TEST(HVACTest, AmbientFollowsTheSettingOnlyTheWayTheSystemWorks)
{
    // One room through a sequence of operations; each step's state follows
    // from the one before.
    struct Step {
        const char* name;
        std::function<void(THVAC&)> run;
        HVACExpect expected;
    };
    // A setting that the current mode cannot follow waits for the next mode. With the A/C on and
    // the ambient at 72, setting 80 changes only the thermostat; TurnHeatOn then applies that 80
    // and the ambient goes from 72 to 80. Moving or removing a step changes what the later ones
    // must expect.
    const std::vector<Step> steps = {
        {"TurnACOn on a fresh system", [](THVAC& h) { h.TurnACOn(); }, {0, 0, true, false}},
        {"SetAmbient 75 ignores the thermostat rule", [](THVAC& h) { h.SetAmbient(75); }, {75, 0, true, false}},
        {"SetThermostat 72 cools to 72", [](THVAC& h) { h.SetThermostat(72); }, {72, 72, true, false}},
        {"SetThermostat 80 never warms with A/C", [](THVAC& h) { h.SetThermostat(80); }, {72, 80, true, false}},
        {"TurnHeatOn warms to 80 and stops the A/C", [](THVAC& h) { h.TurnHeatOn(); }, {80, 80, false, true}},
        {"SetThermostat 70 never cools with heat", [](THVAC& h) { h.SetThermostat(70); }, {80, 70, false, true}},
        {"TurnACOn stops the heat and cools to 70", [](THVAC& h) { h.TurnACOn(); }, {70, 70, true, false}},
        {"TurnOff keeps the ambient", [](THVAC& h) { h.TurnOff(); }, {70, 70, false, false}},
        {"SetThermostat 90 while off keeps the ambient", [](THVAC& h) { h.SetThermostat(90); }, {70, 90, false, false}},
        {"TurnHeatOn warms to 90", [](THVAC& h) { h.TurnHeatOn(); }, {90, 90, false, true}},
        {"TurnOff keeps 90", [](THVAC& h) { h.TurnOff(); }, {90, 90, false, false}},
    };
    THVAC hvac;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.run(hvac);
        ExpectHVAC(hvac, step.expected);
    }
}

// Each row pairs a mode with an ambient above, below or at the setting. The A/C may only lower the
// ambient, heat may only raise it, and with both off it stays.
TEST(HVACTest, ThermostatRuleByModeAndDirection)
{
    enum class Mode { Off, AC, Heat };
    struct Case {
        const char* name;
        Mode mode;
        std::int32_t ambient;
        std::int32_t setting;
        std::int32_t expectedAmbient;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"A/C pulls a warm room down", Mode::AC, 75, 72, 72},
        {"A/C leaves a cool room", Mode::AC, 70, 72, 70},
        {"A/C at the setting stays", Mode::AC, 72, 72, 72},
        {"heat warms a cool room", Mode::Heat, 70, 72, 72},
        {"heat leaves a warm room", Mode::Heat, 75, 72, 75},
        {"off leaves a warm room", Mode::Off, 75, 60, 75},
        {"off leaves a cool room", Mode::Off, 55, 60, 55},
        {"no range limit in the model", Mode::Heat, 75, 200, 200},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        THVAC hvac;
        // The mode first: on a fresh system (all zero) it moves nothing, so
        // the ambient given next is the one the setting acts on.
        if (c.mode == Mode::AC) {
            hvac.TurnACOn();
        } else if (c.mode == Mode::Heat) {
            hvac.TurnHeatOn();
        }
        // SetAmbient stores its value without applying the thermostat rule, and SetThermostat then
        // applies it. With the A/C on, 75 stays 75 although the thermostat is still 0, and setting
        // 72 brings it down to 72.
        hvac.SetAmbient(c.ambient);
        hvac.SetThermostat(c.setting);
        EXPECT_EQ(hvac.GetAmbient(), c.expectedAmbient);
        EXPECT_EQ(hvac.GetThermostat(), c.setting);
        EXPECT_EQ(hvac.IsACOn(), c.mode == Mode::AC);
        EXPECT_EQ(hvac.IsHeatOn(), c.mode == Mode::Heat);
    }
}

TEST(HVACTest, ModesAreExclusive)
{
    struct Case {
        const char* name;
        // Turns a mode on so that the change has a flag to clear or to keep. On a fresh system
        // both flags are false already, and the TurnOff rows would pass without TurnOff doing
        // anything.
        std::function<void(THVAC&)> before;
        std::function<void(THVAC&)> change;
        bool acOn;
        bool heatOn;
    };
    const std::vector<Case> cases = {
        {"TurnACOn while heating switches the heat off", [](THVAC& h) { h.TurnHeatOn(); },
         [](THVAC& h) { h.TurnACOn(); }, true, false},
        {"TurnHeatOn while cooling switches the A/C off", [](THVAC& h) { h.TurnACOn(); },
         [](THVAC& h) { h.TurnHeatOn(); }, false, true},
        {"TurnOff while cooling", [](THVAC& h) { h.TurnACOn(); }, [](THVAC& h) { h.TurnOff(); }, false, false},
        {"TurnOff while heating", [](THVAC& h) { h.TurnHeatOn(); }, [](THVAC& h) { h.TurnOff(); }, false, false},
        {"SetThermostat keeps the mode", [](THVAC& h) { h.TurnHeatOn(); }, [](THVAC& h) { h.SetThermostat(60); }, false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        THVAC hvac;
        c.before(hvac);
        c.change(hvac);
        EXPECT_EQ(hvac.IsACOn(), c.acOn);
        EXPECT_EQ(hvac.IsHeatOn(), c.heatOn);
    }
}

TEST(CoffeeTest, BrewCleanAndAging)
{
    struct Case {
        const char* name;
        std::int32_t minutesBrewedBefore;  // -1: the pot stays clean
        std::function<bool(TCoffee&)> run; // returns what the last step returned, if anything
        bool expectedResult;
        bool expectedBrewed;
        std::int32_t expectedAge;
    };
    // AgeOneMinute returns true when a brewed pot counted the minute and false when the pot is
    // clean, so the result tells the two apart even without reading the age.
    const auto age = [](TCoffee& c) { return c.AgeOneMinute(); };
    // clang-format off
    const std::vector<Case> cases = {
        {"aging a clean pot changes nothing", -1, age, false, false, 0},
        {"aging a fresh pot counts one minute", 0, age, true, true, 1},
        {"aging goes on past 99", 99, age, true, true, 100},
        {"brewing a pot of age 40 starts again at 0", 40, [](TCoffee& c) { c.Brew(); return c.IsBrewed(); },
         true, true, 0},
        {"cleaning a pot of age 40", 40, [](TCoffee& c) { c.Clean(); return c.IsBrewed(); }, false, false, 0},
        {"aging after cleaning changes nothing", 40, [](TCoffee& c) { c.Clean(); return c.AgeOneMinute(); },
         false, false, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCoffee coffee;
        // -1 skips the brewing, 0 brews without aging, and 40 brews and then ages forty times.
        if (c.minutesBrewedBefore >= 0) {
            coffee.Brew();
            for (std::int32_t i = 0; i < c.minutesBrewedBefore; ++i) {
                coffee.AgeOneMinute();
            }
            // Confirms the start state first, so that a fault in counting minutes is not blamed on
            // the step under test.
            ASSERT_EQ(coffee.GetAge(), c.minutesBrewedBefore);
        }
        // Must come before the two getters below, which read the state that this call leaves
        // behind.
        EXPECT_EQ(c.run(coffee), c.expectedResult);
        EXPECT_EQ(coffee.IsBrewed(), c.expectedBrewed);
        EXPECT_EQ(coffee.GetAge(), c.expectedAge);
    }
}

TEST(HouseDevicesTest, GarageDoorAndSecurityKeepTheirStartAndSwitch)
{
    // Both start values go through the same calls. With true, OpenDoor and Activate meet a door
    // already open and a system already active, and must leave them so; a call that merely toggled
    // would fail here.
    for (const bool start : {false, true}) {
        SCOPED_TRACE(start ? "starting open / active" : "starting closed / off-line");
        TGarageDoor door(start);
        TSecurity security(start);
        EXPECT_EQ(door.IsOpen(), start);
        EXPECT_EQ(security.IsActive(), start);

        door.OpenDoor();
        security.Activate();
        EXPECT_TRUE(door.IsOpen());
        EXPECT_TRUE(security.IsActive());

        door.CloseDoor();
        security.Deactivate();
        EXPECT_FALSE(door.IsOpen());
        EXPECT_FALSE(security.IsActive());
    }
}

} // namespace
} // namespace hc
