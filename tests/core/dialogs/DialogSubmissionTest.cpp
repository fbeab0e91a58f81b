// Composed statements run through the console's interpreter exactly as the
// dialogs' Apply submits them: every one is a valid statement, and their
// order decides what the thermostat rule does to the room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/console/HeadlessControls.h"
#include "core/dialogs/CoffeeControls.h"
#include "core/dialogs/ComputerControls.h"
#include "core/dialogs/FanControls.h"
#include "core/dialogs/MusicControls.h"
#include "core/dialogs/ThermostatControls.h"
#include "core/seams/Reporter.h"
#include "core/system/HouseSystem.h"
#include "support/RecordingReporter.h"

namespace hc {
namespace {

using Statements = std::vector<std::string>;

// Gives each test a house of its own with a console, so that composed statements meet the real
// interpreter. A test sets a device's starting state directly, composes statements from the wanted
// state, submits them, and then looks at both the log and the device.
class DialogSubmission : public ::testing::Test {
protected:
    TRoom& Room(const char* displayName)
    {
        TRoom* room = system.House().FindRoomByName(displayName);
        EXPECT_NE(room, nullptr) << displayName;
        return *room;
    }

    // Apply's frame: the statements replace the queue and are submitted.
    // Returns the log lines that the submission wrote.
    Statements Submit(const Statements& statements)
    {
        const std::size_t before = system.Console().Log().size();
        system.Console().Submit(statements);
        const auto& log = system.Console().Log();
        // Copies the lines out of the log, so the result stays valid when a later submission adds
        // to it.
        return Statements(log.begin() + static_cast<std::ptrdiff_t>(before), log.end());
    }

    // Each statement echoed and answered, none refused by the interpreter.
    void ExpectEachEchoedAndAnswered(const Statements& statements, const Statements& logged)
    {
        // Must hold before the loop, which reads up to index 2n - 1. Statement i has its echo at
        // 2i and its answer at 2i + 1, so three statements give six lines.
        ASSERT_EQ(logged.size(), 2 * statements.size());
        for (std::size_t i = 0; i < statements.size(); ++i) {
            SCOPED_TRACE(statements[i]);
            EXPECT_EQ(logged[2 * i], "User command: " + statements[i]);
            // Searching backwards from position 0 can match only at the very start, so this asks
            // whether the line begins with the echo's words. An echo here would mean that the
            // statement before it got no answer.
            EXPECT_EQ(logged[2 * i + 1].rfind("User command: ", 0), std::string::npos);
        }
    }

    RecordingReporter reporter;
    HeadlessControls controls;
    // Declared last because it is built from the two members above: they are constructed before it
    // and destroyed after it.
    HouseSystem system{controls, reporter};
};

TEST_F(DialogSubmission, RaisedHeatFollowsTheLoweredSetting)
{
    THVAC& hvac = Room("Bedroom 1").HVAC;
    hvac.TurnOff();
    // The room is colder than both the old setting of 72 and the new one of 68, so the heat will
    // act whichever of the two is in force when it comes on.
    hvac.SetAmbient(65);
    hvac.SetThermostat(72);

    ThermostatControls controls(reporter);
    controls.Fill(hvac);
    controls.FormShow();
    controls.SettingsClick(ThermostatMode::Heat);
    ASSERT_TRUE(controls.TypeText("68"));
    const Statements statements = controls.Apply(hvac, RoomPart(Room("Bedroom 1")));
    // The setting has to come before the heat. The room then warms from 65 to 68; with the heat
    // first it would be warmed to the old 72.
    ASSERT_EQ(statements, (Statements{" bedroom1  heat set 68", " on heat  bedroom1 "}));

    ExpectEachEchoedAndAnswered(statements, Submit(statements));
    EXPECT_TRUE(hvac.IsHeatOn());
    EXPECT_EQ(hvac.GetThermostat(), 68);
    EXPECT_EQ(hvac.GetAmbient(), 68);
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(DialogSubmission, SwitchingFromACToHeatNeverCoolsTheRoom)
{
    THVAC& hvac = Room("Bedroom 1").HVAC;
    hvac.TurnOff();
    hvac.SetAmbient(70);
    hvac.SetThermostat(72);
    hvac.TurnACOn();
    // Air conditioning set to 72 leaves a room at 70 alone, so the test really starts from 70.
    ASSERT_EQ(hvac.GetAmbient(), 70);

    const Statements statements = ComposeThermostat(ThermostatMode::Heat, "68", hvac, RoomPart(Room("Bedroom 1")));
    // Cooling must stop before the setting falls to 68, or the air conditioning still running
    // would take the room from 70 down to 68. Heat set to 68 then has nothing to do in a room at
    // 70, so the temperature stays as it was.
    ASSERT_EQ(statements.front(), " bedroom1 AC off");
    ExpectEachEchoedAndAnswered(statements, Submit(statements));
    EXPECT_TRUE(hvac.IsHeatOn());
    EXPECT_FALSE(hvac.IsACOn());
    EXPECT_EQ(hvac.GetThermostat(), 68);
    EXPECT_EQ(hvac.GetAmbient(), 70);
}

TEST_F(DialogSubmission, OffWithAChangedSettingStoresTheSetting)
{
    THVAC& hvac = Room("Bedroom 1").HVAC;
    hvac.SetThermostat(72);
    hvac.TurnHeatOn();

    // Mode and setting both differ from the present state of heat at 72. The new 70 must be stored
    // although nothing is left running that would use it.
    const Statements statements = ComposeThermostat(ThermostatMode::Off, "70", hvac, RoomPart(Room("Bedroom 1")));
    ExpectEachEchoedAndAnswered(statements, Submit(statements));
    EXPECT_FALSE(hvac.IsHeatOn());
    EXPECT_FALSE(hvac.IsACOn());
    EXPECT_EQ(hvac.GetThermostat(), 70);
}

TEST_F(DialogSubmission, AirConditioningRaisedFromHeat)
{
    THVAC& hvac = Room("Bedroom 1").HVAC;
    hvac.SetThermostat(72);
    hvac.TurnHeatOn();

    const Statements statements =
        ComposeThermostat(ThermostatMode::AirConditioning, "76", hvac, RoomPart(Room("Bedroom 1")));
    ExpectEachEchoedAndAnswered(statements, Submit(statements));
    EXPECT_TRUE(hvac.IsACOn());
    EXPECT_FALSE(hvac.IsHeatOn());
    EXPECT_EQ(hvac.GetThermostat(), 76);
}

TEST_F(DialogSubmission, FanMusicComputerAndCoffeeStatementsAreCarriedOut)
{
    TRoom& kitchen = Room("Kitchen");
    const std::string part = RoomPart(kitchen);
    // Each starting value differs from what is chosen below, so no dialog can leave a statement
    // out because nothing has changed.
    kitchen.Fan.SetState(false, 3);
    kitchen.Music.SetState(false, 20);
    kitchen.Computer.TurnOff();

    FanControls fan;
    fan.Fill(kitchen.Fan);
    fan.SelectPower(true);
    fan.SelectSpeed(1);
    MusicControls music;
    music.Fill(kitchen.Music);
    music.SelectMusicOn(true);
    music.TrackBar1Change(55);
    ComputerControls computer;
    computer.Fill(kitchen.Computer);
    computer.RadioGroup1Click(true);

    Statements statements = fan.Compose(kitchen.Fan, part);
    // Keeps the order fan, music, computer, with the coffee added last, as one list for a single
    // submission.
    for (const Statements& more : {music.Compose(kitchen.Music, part), computer.Compose(kitchen.Computer, part)}) {
        statements.insert(statements.end(), more.begin(), more.end());
    }
    statements.push_back(BrewStatement(kitchen));
    // Two for the fan (power and speed), two for the music (power and volume), one for the
    // computer and one for the coffee.
    ASSERT_EQ(statements.size(), 6u);

    ExpectEachEchoedAndAnswered(statements, Submit(statements));
    EXPECT_TRUE(kitchen.Fan.IsOn());
    EXPECT_EQ(kitchen.Fan.GetSpeed(), 1);
    EXPECT_TRUE(kitchen.Music.IsOn());
    EXPECT_EQ(kitchen.Music.GetVolume(), 55);
    EXPECT_TRUE(kitchen.Computer.IsOn());
    EXPECT_TRUE(kitchen.Coffee.IsBrewed());
    EXPECT_EQ(kitchen.Coffee.GetAge(), 0);

    // Cleaning is submitted separately, after the checks above have seen the pot brewed. Submit
    // returns only the new lines, so two are expected here and not fourteen.
    ExpectEachEchoedAndAnswered({CleanStatement(kitchen)}, Submit({CleanStatement(kitchen)}));
    EXPECT_FALSE(kitchen.Coffee.IsBrewed());
    EXPECT_TRUE(reporter.messages.empty());
}

} // namespace
} // namespace hc
