// The statements the thermostat dialog composes from its mode selection and
// setting box, against the room's HVAC as it stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dialogs/ThermostatControls.h"

namespace hc {
namespace {

using Statements = std::vector<std::string>;

// What the HVAC is doing before anything is composed, kept apart from ThermostatMode, which is
// what the user picked; the rows below vary the two independently.
enum class Running { BothOff, AC, Heat };

const char* Describe(Running running)
{
    switch (running) {
    case Running::BothOff: return "both off";
    case Running::AC: return "AC on";
    case Running::Heat: return "heat on";
    }
    // Reached only by a value outside the enumerators, since each named case has already returned.
    return "?";
}

const char* Describe(ThermostatMode mode)
{
    switch (mode) {
    case ThermostatMode::Off: return "Off";
    case ThermostatMode::Heat: return "Heat";
    case ThermostatMode::AirConditioning: return "Air Conditioning";
    }
    return "?";
}

// A room's HVAC at setting 72, brought there through its own operations.
void Prepare(THVAC& hvac, Running running, int setting = 72)
{
    hvac.SetAmbient(70);
    hvac.SetThermostat(setting);
    if (running == Running::AC) {
        hvac.TurnACOn();
    } else if (running == Running::Heat) {
        hvac.TurnHeatOn();
    }
}

// Prepare leaves the setting at 72, so a box of "72" means no setting statement is due, and any
// other number in the table means one is.
struct Row {
    ThermostatMode selected;
    Running running;
    const char* box;
    // Compared whole, so order and spacing both count. The room part brings its own blanks: " off
    // ac " followed by " bedroom1 " gives the double blank inside " off ac  bedroom1 ".
    Statements expected;
};

// Room part of BEDROOM1: " bedroom1 ".
// clang-format off
const Row kRows[] = {
    {ThermostatMode::Off, Running::BothOff, "72", {}},
    {ThermostatMode::Off, Running::AC, "72", {" off ac  bedroom1 "}},
    {ThermostatMode::Off, Running::Heat, "70", {" off heat  bedroom1 ", " bedroom1  heat set 70"}},
    {ThermostatMode::Heat, Running::Heat, "72", {}},
    {ThermostatMode::Heat, Running::Heat, "75", {" bedroom1  heat set 75"}},
    {ThermostatMode::Heat, Running::BothOff, "72", {" on heat  bedroom1 "}},
    {ThermostatMode::Heat, Running::BothOff, "68", {" bedroom1  heat set 68", " on heat  bedroom1 "}},
    {ThermostatMode::Heat, Running::AC, "68",
     {" bedroom1 AC off", " bedroom1  heat set 68", " on heat  bedroom1 "}},
    {ThermostatMode::Heat, Running::AC, "75", {" on heat  bedroom1 ", " bedroom1  heat set 75"}},
    {ThermostatMode::AirConditioning, Running::AC, "70", {" bedroom1  heat set 70"}},
    {ThermostatMode::AirConditioning, Running::BothOff, "78", {" bedroom1  AC set 78", " on ac  bedroom1 "}},
    {ThermostatMode::AirConditioning, Running::Heat, "76",
     {" bedroom1 Heat off", " bedroom1  AC set 76", " on ac  bedroom1 "}},
    {ThermostatMode::AirConditioning, Running::Heat, "70", {" on ac  bedroom1 ", " bedroom1  heat set 70"}},
    // Further cases of the same rules.
    {ThermostatMode::Off, Running::BothOff, "80", {" bedroom1  heat set 80"}},
    {ThermostatMode::AirConditioning, Running::AC, "72", {}},
    {ThermostatMode::AirConditioning, Running::BothOff, "72", {" on ac  bedroom1 "}},
    {ThermostatMode::AirConditioning, Running::BothOff, "65", {" on ac  bedroom1 ", " bedroom1  heat set 65"}},
    {ThermostatMode::Heat, Running::Heat, "60", {" bedroom1  heat set 60"}},
};
// clang-format on

TEST(ComposeThermostat, ComposesEachRowInOrder)
{
    const std::string roomPart = " bedroom1 ";
    for (const Row& row : kRows) {
        SCOPED_TRACE(std::string(Describe(row.selected)) + ", " + Describe(row.running) + ", box " + row.box);
        THVAC hvac;
        Prepare(hvac, row.running);
        // The expected lists are worked out against 72, so any other start would make the
        // comparison below meaningless.
        ASSERT_EQ(hvac.GetThermostat(), 72);
        EXPECT_EQ(ComposeThermostat(row.selected, row.box, hvac, roomPart), row.expected);
    }
}

TEST(ComposeThermostat, QueuesNothingWithoutAWholeNumber)
{
    // "72.5" and "7e1" can be read as numbers but are not written as whole ones, and " 72" fails
    // on its leading blank alone.
    const char* boxes[] = {"", "7.", "72.5", "ab", "7e1", " 72"};
    for (const char* box : boxes) {
        SCOPED_TRACE(std::string("box \"") + box + "\"");
        THVAC hvac;
        Prepare(hvac, Running::AC);
        // Off over a running AC would otherwise give " off ac ".
        EXPECT_TRUE(ComposeThermostat(ThermostatMode::Off, box, hvac, " bedroom1 ").empty());
    }
}

TEST(ComposeThermostat, WithoutASelectionOnlyTheSettingCounts)
{
    THVAC hvac;
    Prepare(hvac, Running::AC);
    // The AC is running, yet no switching statement appears because no mode is selected; 80
    // against 72 still yields the setting.
    EXPECT_EQ(ComposeThermostat(std::nullopt, "80", hvac, " pool "), Statements{" pool  heat set 80"});
    EXPECT_TRUE(ComposeThermostat(std::nullopt, "72", hvac, " pool ").empty());
}

TEST(ComposeThermostat, ComparesWithTheHVACAsItIsNow)
{
    // The same controls against a setting of 60 instead of 72: the heat is
    // now being raised, so the setting follows the switching on.
    THVAC hvac;
    Prepare(hvac, Running::BothOff, 60);
    EXPECT_EQ(ComposeThermostat(ThermostatMode::Heat, "68", hvac, " kitchen "),
              (Statements{" on heat  kitchen ", " kitchen  heat set 68"}));
}

} // namespace
} // namespace hc
