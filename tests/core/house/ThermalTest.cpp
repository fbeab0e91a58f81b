/*
 * Steps a thermal model over a house and checks how each room's ambient temperature moves, minute
 * by minute, toward the thermostat setting or the outside temperature. Most tests set a room up
 * through its HVAC, collect the ambient with Trajectory and ask ActionOf what the system is doing.
 * Others cover a house without the model, the action shown in the state document, and the limits
 * of the rate table.
 */
#include <gtest/gtest.h>

#include "core/console/HeadlessControls.h"
#include "core/house/StateDocument.h"
#include "core/house/Thermal.h"
#include "core/system/HouseSystem.h"
#include "support/RecordingReporter.h"

namespace hc {
namespace {

struct ThermalHouse {
    explicit ThermalHouse(std::int32_t outside = kDefaultOutside) : model(system.House(), outside) {}
    TRoom& Room(const char* name) { return *system.House().FindRoomByName(name); }
    // The ambient after each of `minutes` steps.
    std::vector<std::int32_t> Trajectory(const char* name, int minutes)
    {
        // The steps carry on from wherever earlier ones left the house; index i holds the reading
        // after minute i + 1.
        std::vector<std::int32_t> ambient;
        for (int i = 0; i < minutes; ++i) {
            model.Step();
            ambient.push_back(Room(name).HVAC.GetAmbient());
        }
        return ambient;
    }
    // The order of these members matters: the system is built from the controls and the reporter,
    // and the model from the system's house. Destruction runs the other way, so the model goes
    // before the house it was built on.
    RecordingReporter reporter;
    HeadlessControls controls;
    HouseSystem system{controls, reporter};
    ThermalModel model;
};

using Path = std::vector<std::int32_t>;

// The office (0.5 F a minute working, 0.1 drifting) is the README's example.
TEST(Thermal, AHeaterWarmsTheOfficeHalfADegreeAMinuteAndStopsAtItsSetting)
{
    ThermalHouse h;
    THVAC& hvac = h.Room("Office").HVAC;
    hvac.SetAmbient(66);
    hvac.SetThermostat(70);
    EXPECT_EQ(hvac.GetAmbient(), 66) << "a gradual room does not jump";
    EXPECT_EQ(ActionOf(hvac), HvacAction::Heating);
    // At 0.5 a minute a whole degree takes two steps: the first minute still reads 66, the second
    // 67, and the eighth reaches 70, where the ninth stays.
    EXPECT_EQ(h.Trajectory("Office", 9), (Path{66, 67, 67, 68, 68, 69, 69, 70, 70}));
    EXPECT_EQ(ActionOf(hvac), HvacAction::Idle);
}

TEST(Thermal, AnAirConditionerCoolsABathroomADegreeAMinute)
{
    ThermalHouse h;
    THVAC& hvac = h.Room("Bathroom 1").HVAC;
    hvac.SetThermostat(72);
    hvac.TurnACOn();
    EXPECT_EQ(ActionOf(hvac), HvacAction::Cooling);
    // Starting from 75, three steps of one degree reach 72 and the fourth must not overshoot.
    EXPECT_EQ(h.Trajectory("Bathroom 1", 4), (Path{74, 73, 72, 72}));
}

TEST(Thermal, ASystemOffDriftsTowardTheOutsideAFifthAsFast)
{
    ThermalHouse h(60);
    THVAC& hvac = h.Room("Kitchen").HVAC; // off, 75
    EXPECT_EQ(ActionOf(hvac), HvacAction::Off);
    const Path path = h.Trajectory("Kitchen", 30);
    // After nine minutes 0.9 of a degree has built up, yet the reading stays at 75 until the tenth
    // completes the degree. Thirty minutes make three degrees, hence 72.
    EXPECT_EQ(path[8], 75);
    EXPECT_EQ(path[9], 74) << "0.1 F a minute: a degree in ten";
    EXPECT_EQ(path[29], 72);
}

TEST(Thermal, ARunningHeaterHoldsItsSettingAgainstAColderOutside)
{
    ThermalHouse h(40);
    THVAC& hvac = h.Room("Bathroom 3").HVAC; // heat, setting 74, ambient 75
    // The room starts one degree above its setting, so the heater has nothing to do until the
    // drift has used that degree up.
    ASSERT_EQ(hvac.GetAmbient(), 75);
    const Path path = h.Trajectory("Bathroom 3", 60);
    EXPECT_EQ(path[4], 74) << "drifts at 0.2 F a minute";
    // Drift alone would have taken 12 degrees in 60 minutes, down to 63.
    EXPECT_EQ(path.back(), 74) << "and stops at the setting";
    EXPECT_EQ(ActionOf(hvac), HvacAction::Idle);
}

TEST(Thermal, WithoutTheModelTheThermostatRuleStillHolds)
{
    RecordingReporter reporter;
    HeadlessControls controls;
    // Built directly instead of through ThermalHouse, so no model is attached and the ambient
    // follows the setting at once.
    HouseSystem system{controls, reporter};
    TRoom& office = *system.House().FindRoomByName("Office");
    office.HVAC.SetThermostat(80);
    EXPECT_EQ(office.HVAC.GetAmbient(), 80);
    EXPECT_FALSE(ApplianceState(office, WidgetKind::HVAC).contains("action"))
        << "the state document is unchanged without the model";
}

TEST(Thermal, TheStateSaysWhatTheSystemIsDoing)
{
    ThermalHouse h;
    struct Row {
        const char* room;
        const char* statement;
        const char* action;
    };
    // The rows share one house and depend on their order. The office is at 75, so a setting of 80
    // calls for heat and 60 does not; setting the kitchen's temperature does not switch its system
    // on, which the next row does.
    const Row rows[] = {
        {"Office", "set office heat 80", "heating"}, {"Office", "set office heat 60", "idle"},
        {"Kitchen", "set kitchen ac 60", "off"},     {"Kitchen", "on kitchen ac", "cooling"},
        {"Kitchen", "off kitchen ac", "off"},
    };
    for (const Row& row : rows) {
        h.system.Submit(row.statement);
        EXPECT_EQ(ApplianceState(h.Room(row.room), WidgetKind::HVAC)["action"], row.action) << row.statement;
    }
    // No step was taken, so the action changed purely through the comparison of setting and
    // ambient.
    EXPECT_EQ(h.Room("Office").HVAC.GetAmbient(), 75) << "statements moved no temperature";
}

TEST(Thermal, EveryRoomHasItsRates)
{
    // Rates count hundredths of a degree a step: 100 is a full degree, and the office's 0.5 is 50.
    for (const ThermalRates& rates : kThermalRates) {
        EXPECT_GT(rates.system, 0);
        EXPECT_LE(rates.system, 100) << "one degree a step at the most";
        EXPECT_GT(rates.drift, 0);
        EXPECT_LT(rates.drift, rates.system);
    }
}

} // namespace
} // namespace hc
