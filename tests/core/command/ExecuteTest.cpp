// Execution of valid statements on the house as start-up builds it: the
// answers, what changes in the house, and the radio groups that follow the
// garage door and the security system.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/command/InterpreterLinks.h"
#include "core/command/ParsedCommand.h"
#include "core/seams/Controls.h"
#include "support/SystemFixture.h"

namespace hc {
namespace {

using ::testing::IsEmpty;

// Checks what each kind of statement answers and what it changes in the house. Most tests submit
// text to a FreshSystem, compare the log lines with Logged, and compare snapshots from before and
// after, so that an unexpected change fails too. Others build a ParsedCommand by hand and call
// TInterpreterLinks directly, to watch the radio groups move or to reach outcomes that validation
// keeps away from typed statements. Since "nothing changed" is only as good as the snapshot, the
// last test changes the house in many ways and requires the snapshot to show each one.
TEST(ExecuteCommand, HeatingAndAirConditioningOfOneRoom)
{
    // A row gives the statement, its answers and the snapshot lines that change. Rows do not build
    // on each other: one turns Bedroom 1's heat on and its A/C off, yet the next still finds that
    // A/C on. The ambient moves only with a running system: at Bedroom 1 the A/C is on, so a
    // setting of 60 takes 72 down to 60, while at Bedroom 4 nothing runs and 80 leaves the ambient
    // at 75. Heat turned on in the kitchen leaves 75 alone as well, because the setting of 70 is
    // lower.
    ExpectOnFreshHouse({
        {"show bedroom1 a/c",
         {"Thermostat temperature at Bedroom 1 currently set to 72 deg. F; A/C is currently on."},
         {}},
        {"show bedroom2 heat",
         {"Thermostat temperature at Bedroom 2 currently set to 70 deg. F; heat is currently on."},
         {}},
        {"show kitchen a/c",
         {"Thermostat temperature at Kitchen currently set to 70 deg. F; A/C is currently off."},
         {}},
        {"set bedroom1 a/c 60",
         {"Thermostat temperature at Bedroom 1 reset to 60 deg. F"},
         {"Bedroom 1 hvac: ambient 60, thermostat 60, a/c on, heat off"}},
        {"set bedroom5 heat 80",
         {"Thermostat temperature at Bedroom 5 reset to 80 deg. F"},
         {"Bedroom 5 hvac: ambient 80, thermostat 80, a/c off, heat on"}},
        {"set bedroom4 heat 80",
         {"Thermostat temperature at Bedroom 4 reset to 80 deg. F"},
         {"Bedroom 4 hvac: ambient 75, thermostat 80, a/c off, heat off"}},
        {"off bedroom2 a/c", {"A/C at Bedroom 2 is already off."}, {}},
        {"off bedroom1 heat", {"Heat at Bedroom 1 is already off."}, {}},
        {"on bedroom1 a/c", {"A/C at Bedroom 1 is already on."}, {}},
        {"on kitchen heat",
         {"Heat at Kitchen turned on."},
         {"Kitchen hvac: ambient 75, thermostat 70, a/c off, heat on"}},
        {"on bedroom2 a/c",
         {"A/C at Bedroom 2 turned on."},
         {"Bedroom 2 hvac: ambient 70, thermostat 70, a/c on, heat off"}},
        {"on bedroom1 heat",
         {"Heat at Bedroom 1 turned on."},
         {"Bedroom 1 hvac: ambient 72, thermostat 72, a/c off, heat on"}},
        {"off bedroom1 a/c",
         {"A/C at Bedroom 1 turned off."},
         {"Bedroom 1 hvac: ambient 72, thermostat 72, a/c off, heat off"}},
        {"off pool heat", {"Heat at Pool turned off."}, {"Pool hvac: ambient 75, thermostat 75, a/c off, heat off"}},
        // A number without an action word matches no rule: nothing is done and
        // nothing is answered.
        {"kitchen heat 72", {}, {}},
        {"pool a/c 60", {}, {}},
        {"show all heat", {"To show status, you must identify specific space."}, {}},
        {"show all a/c", {"To show status, you must identify specific space."}, {}},
    });
}

TEST(ExecuteCommand, TemperatureReadingsOfOneRoom)
{
    // Setting the thermostat obeys the same rule as setting heat or A/C, though the answer is
    // worded differently. Nothing runs in the kitchen, so the ambient stays at 75 with a setting
    // of 65; Bedroom 5 is heating, so its ambient rises to 90 with the setting.
    ExpectOnFreshHouse({
        {"show kitchen ambient", {"Current ambient temperature in Kitchen is 75 degrees F."}, {}},
        {"show basketballcourt ambient", {"Current ambient temperature in Basketball Court is 68 degrees F."}, {}},
        {"show bathroom3 ambient", {"Current ambient temperature in Bathroom 3 is 75 degrees F."}, {}},
        {"show bedroom1 thermostat", {"Current thermostat temperature in Bedroom 1 is 72 degrees F."}, {}},
        {"set kitchen thermostat 65",
         {"Thermostat temperature at Kitchen set to 65 degrees F."},
         {"Kitchen hvac: ambient 75, thermostat 65, a/c off, heat off"}},
        {"set bedroom5 thermostat 90",
         {"Thermostat temperature at Bedroom 5 set to 90 degrees F."},
         {"Bedroom 5 hvac: ambient 90, thermostat 90, a/c off, heat on"}},
    });
}

TEST(ExecuteCommand, FanOfOneRoom)
{
    // One text serves every refused speed, whether it is too low, too high or meant for all rooms.
    const std::string speedRange = "Invalid command; speed parameter must be value between 1 and 3.";
    // The check for a fan comes before the check of the speed: Bathroom 1 with speed 4 is told
    // that it has no fan. Of several numbers the last one counts, so "7 2" sets 2 and "2 7" is
    // refused. A speed does not switch the fan on: the kitchen's stays off at speed 2. Switching
    // on or off keeps the speed, as the living room's 2 shows.
    ExpectOnFreshHouse({
        {"on bathroom1 fan", {Failed("Invalid command; Bathroom 1 does not have a fan.")}, {}},
        {"speed bathroom1 fan 4", {Failed("Invalid command; Bathroom 1 does not have a fan.")}, {}},
        {"speed kitchen fan 2", {"Speed set to 2."}, {"Kitchen fan: off, speed 2"}},
        {"speed kitchen fan 7 2", {"Speed set to 2."}, {"Kitchen fan: off, speed 2"}},
        {"speed livingroom fan 3", {"Speed set to 3."}, {"Living Room fan: on, speed 3"}},
        {"speed kitchen fan 4", {Failed(speedRange)}, {}},
        {"speed kitchen fan 0", {Failed(speedRange)}, {}},
        {"speed kitchen fan 2 7", {Failed(speedRange)}, {}},
        {"on livingroom fan", {"Fan at Living Room is already on."}, {}},
        {"on kitchen fan", {"Fan(s) switched on."}, {"Kitchen fan: on, speed 3"}},
        {"off kitchen fan", {"Fan at Kitchen is already off."}, {}},
        {"off livingroom fan", {"Fan(s) switched off."}, {"Living Room fan: off, speed 2"}},
        {"show kitchen fan", {"Fan at Kitchen is off; speed setting is 3."}, {}},
        {"show livingroom fan", {"Fan at Living Room is on; speed setting is 2."}, {}},
        {"show all fan", {Failed("Unable to show status for all fans at once. ")}, {}},
        // The first room of the walk refuses the speed before any fan changed.
        {"speed all fan 4", {Failed(speedRange)}, {}},
    });
}

TEST(ExecuteCommand, MusicOfOneRoom)
{
    const std::string volumeRange = "Invalid command; volume parameter must be value between 0 and 100.";
    // Both ends of the range are valid, unlike the fan's, where 0 is refused. Volume 0 leaves the
    // music on, and a volume given to music that is off is stored without switching it on: the
    // kitchen ends off at 60. Music switched off keeps its volume, 50 at the pool.
    ExpectOnFreshHouse({
        {"volume pool music 0", {"Volume set to 0."}, {"Pool music: on, volume 0"}},
        {"volume pool music 100", {"Volume set to 100."}, {"Pool music: on, volume 100"}},
        {"volume kitchen music 60", {"Volume set to 60."}, {"Kitchen music: off, volume 60"}},
        {"volume pool music 101", {Failed(volumeRange)}, {}},
        {"volume pool music -1", {Failed(volumeRange)}, {}},
        {"volume all music 101", {Failed(volumeRange)}, {}},
        {"on pool music", {"Music at Pool is already on."}, {}},
        {"on bedroom1 music", {"Music switched on."}, {"Bedroom 1 music: on, volume 20"}},
        {"off bedroom1 music", {"Music at Bedroom 1 is already off."}, {}},
        {"off pool music", {"Music switched off."}, {"Pool music: off, volume 50"}},
        {"show pool music", {"Music at Pool is on; volume setting is 50."}, {}},
        {"show kitchen music", {"Music at Kitchen is off; volume setting is 20."}, {}},
        {"show all music", {Failed("Unable to show status for music at all areas at once. ")}, {}},
    });
}

TEST(ExecuteCommand, ComputerOfOneRoom)
{
    // A room without a computer gets a refusal, marked by Failed. A computer already in the wanted
    // state gets an ordinary answer, and neither case changes the snapshot. Showing all rooms at
    // once is refused, although switching all of them is allowed.
    ExpectOnFreshHouse({
        {"on bedroom1 computer", {Failed("Invalid command; Bedroom 1 does not have computer.")}, {}},
        {"on office computer", {"Computer at Office is already on."}, {}},
        {"on kitchen computer", {"Computer switched on."}, {"Kitchen computer: on"}},
        {"off kitchen computer", {"Computer at Kitchen is already off."}, {}},
        {"off office computer", {"Computer switched off."}, {"Office computer: off"}},
        {"off bedroom2 computer", {"Computer switched off."}, {"Bedroom 2 computer: off"}},
        {"show office computer", {"Computer at Office is on."}, {}},
        {"show entertainmentroom computer", {"Computer at Entertainment Room is off."}, {}},
        {"show bedroom2 computer", {"Computer at Bedroom 2 is on."}, {}},
        {"show all computer", {Failed("Unable to show status for computers at all areas at once. ")}, {}},
    });
}

TEST(ExecuteCommand, CoffeeOfOneRoom)
{
    // The office starts with a clean pot and the kitchen with a brewed one, so each answer can be
    // reached with a single statement. Cleaning a clean pot changes nothing and says so.
    ExpectOnFreshHouse({
        {"brew pool coffee", {Failed("Invalid command; Pool does not have coffee.")}, {}},
        {"brew office coffee", {"Coffee brewed."}, {"Office coffee: brewed, age 0"}},
        {"show office coffee", {"Coffee at Office not ready, but pot is cleaned and ready for brewing."}, {}},
        {"show kitchen coffee", {"Coffee at Kitchen is brewed; age of coffee is 0 minutes."}, {}},
        {"clean office coffee", {"Coffee pot at Office is already cleaned and ready."}, {}},
        {"clean kitchen coffee", {"Coffee pot cleaned; ready to make new pot."}, {"Kitchen coffee: clean, age 0"}},
        {"show all coffee", {Failed("Unable to show status for coffee pots at all areas at once. ")}, {}},
    });
}

TEST(ExecuteCommand, CoffeeAgeIsShownAndBrewingStartsItAgain)
{
    FreshSystem fresh;
    // A reference into the house, so the checks at the end see what the statements did to this
    // very pot.
    TCoffee& pot = fresh.Room("KITCHEN").Coffee;
    // The pot is aged by hand; no clock runs in this test, so the age is exactly 12 when it is
    // shown.
    for (int minute = 0; minute < 12; ++minute) {
        pot.AgeOneMinute();
    }
    EXPECT_EQ(fresh.Submit("show kitchen coffee"),
              Logged("show kitchen coffee", {"Coffee at Kitchen is brewed; age of coffee is 12 minutes."}));
    EXPECT_EQ(fresh.Submit("brew kitchen coffee"), Logged("brew kitchen coffee", {"Coffee brewed."}));
    EXPECT_TRUE(pot.IsBrewed());
    // The pot was brewed before the statement as well, so the age going from 12 to 0 is what
    // proves the new brew.
    EXPECT_EQ(pot.GetAge(), 0);
}

// Rooms of the table all have heating and music; a room whose flag is cleared
// shows what the executor answers for a room without them.
TEST(ExecuteCommand, RoomWithoutHeatingOrMusic)
{
    struct Case {
        // A pointer to member names the flag that a case clears, which lets one loop cover both
        // HasHVAC and HasMusic.
        bool TRoom::*flag;
        std::string statement;
        std::string line;
    };
    // A/C and heat share one flag but refuse in different words. The volume of 500 is also out of
    // range, yet the answer names the missing music, so the room is checked before the number.
    const std::vector<Case> cases{
        {&TRoom::HasHVAC, "on pool a/c", Failed("This space does not have an A/C system.")},
        {&TRoom::HasHVAC, "off pool heat", Failed("Invalid command; Pool does not have a heating system.")},
        {&TRoom::HasHVAC, "show pool heat", Failed("Invalid command; Pool does not have a heating system.")},
        {&TRoom::HasHVAC, "set pool a/c 70", Failed("This space does not have an A/C system.")},
        // The temperature readings do not ask whether the room has the system.
        {&TRoom::HasHVAC, "show pool ambient", "Current ambient temperature in Pool is 75 degrees F."},
        {&TRoom::HasHVAC, "show pool thermostat", "Current thermostat temperature in Pool is 75 degrees F."},
        {&TRoom::HasMusic, "on pool music", Failed("Invalid command; Pool does not have music.")},
        {&TRoom::HasMusic, "volume pool music 500", Failed("Invalid command; Pool does not have music.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("statement: \"" + c.statement + "\"");
        // A new system for each case, since a cleared flag would otherwise carry over into the
        // next one.
        FreshSystem fresh;
        // The flag is cleared before the snapshot is taken; afterwards it would itself show up as
        // a changed line.
        fresh.Room("POOL").*c.flag = false;
        const SystemSnapshot before = fresh.Snapshot();
        EXPECT_EQ(fresh.Submit(c.statement), Logged(c.statement, {c.line}));
        EXPECT_THAT(ChangedLines(before, fresh.Snapshot()), IsEmpty());
    }
}

// The state of one room, as the rules for "ALL" change it.
struct RoomFacts {
    std::int32_t ambient = 0;
    std::int32_t thermostat = 0;
    bool ac = false;
    bool heat = false;
    bool fanOn = false;
    std::int32_t speed = 0;
    bool musicOn = false;
    std::int32_t volume = 0;
    bool computerOn = false;
    bool brewed = false;
    std::int32_t age = 0;
    // The default comparison covers every field, so a statement that also touched an appliance its
    // rule does not mention would fail.
    bool operator==(const RoomFacts&) const = default;
};

// Lets GoogleTest print the facts in readable form when two rooms differ; the flags appear as 0
// and 1.
std::ostream& operator<<(std::ostream& out, const RoomFacts& r)
{
    return out << "{ambient " << r.ambient << ", thermostat " << r.thermostat << ", a/c " << r.ac << ", heat " << r.heat
               << ", fan " << r.fanOn << " speed " << r.speed << ", music " << r.musicOn << " volume " << r.volume
               << ", computer " << r.computerOn << ", coffee " << r.brewed << " age " << r.age << "}";
}

RoomFacts FactsOf(const TRoom& room)
{
    // The values are matched to the fields by position. They must keep the order of the
    // declaration, because two neighbours of the same type could be swapped and still compile.
    return RoomFacts{room.HVAC.GetAmbient(), room.HVAC.GetThermostat(), room.HVAC.IsACOn(),  room.HVAC.IsHeatOn(),
                     room.Fan.IsOn(),        room.Fan.GetSpeed(),       room.Music.IsOn(),   room.Music.GetVolume(),
                     room.Computer.IsOn(),   room.Coffee.IsBrewed(),    room.Coffee.GetAge()};
}

// A running air conditioner pulls the room down to the setting, a running
// heater warms it up to it.
RoomFacts FollowThermostat(RoomFacts r)
{
    // Cooling never warms and heating never cools. With the A/C on and a setting of 70, an ambient
    // of 75 becomes 70 while one of 66 stays at 66.
    if (r.ac && r.ambient > r.thermostat) {
        r.ambient = r.thermostat;
    }
    if (r.heat && r.ambient < r.thermostat) {
        r.ambient = r.thermostat;
    }
    return r;
}

// Every room takes part, also where the room lacks the appliance: its hidden
// appliance changes too.
TEST(ExecuteCommand, AllAreasChangeEveryRoom)
{
    struct Case {
        std::string statement;
        std::string line;
        // The rule is the expected effect on one room: it takes the facts before the statement and
        // returns those after it.
        std::function<RoomFacts(RoomFacts)> rule;
    };
    auto setThermostat = [](std::int32_t t) {
        // The number is captured by value because the returned rule outlives this call; a
        // reference to the parameter would dangle. The rule switches nothing on, so a setting of
        // 80 warms only rooms whose heat already runs.
        return [t](RoomFacts r) {
            r.thermostat = t;
            return FollowThermostat(r);
        };
    };
    // Each statement starts on its own house. The thermostat's answer names only Bedroom 1, yet
    // the rule holds for every room: the line alone does not tell how far the statement reached.
    const std::vector<Case> cases{
        {"on all a/c", "A/C at all areas turned on.",
         [](RoomFacts r) {
             r.ac = true;
             // Heat and A/C exclude each other, so switching one on has to clear the other before
             // the ambient follows the setting.
             r.heat = false;
             return FollowThermostat(r);
         }},
        {"off all a/c", "A/C at all areas turned off.",
         [](RoomFacts r) {
             // Switching off leaves the ambient where it is; it does not drift back in this step.
             r.ac = false;
             return r;
         }},
        {"on all heat", "Heat at all areas turned on.",
         [](RoomFacts r) {
             r.heat = true;
             r.ac = false;
             return FollowThermostat(r);
         }},
        {"off all heat", "Heat at all areas turned off.",
         [](RoomFacts r) {
             r.heat = false;
             return r;
         }},
        {"set all heat 80", "Thermostat temperature at all areas reset to 80 deg. F", setThermostat(80)},
        {"set all a/c 60", "Thermostat temperature at all areas reset to 60 deg. F", setThermostat(60)},
        {"set all thermostat 70", "Thermostat temperature at Bedroom 1 set to 70 degrees F.", setThermostat(70)},
        {"on all fan", "Fan(s) switched on.",
         [](RoomFacts r) {
             // The speed is left as it was in each room, whatever value that is.
             r.fanOn = true;
             return r;
         }},
        {"off all fan", "Fan(s) switched off.",
         [](RoomFacts r) {
             r.fanOn = false;
             return r;
         }},
        {"speed all fan 2", "Speed set to 2.",
         [](RoomFacts r) {
             // Only the stored speed changes; fans that are off stay off.
             r.speed = 2;
             return r;
         }},
        {"on all music", "Music switched on.",
         [](RoomFacts r) {
             r.musicOn = true;
             return r;
         }},
        {"off all music", "Music switched off.",
         [](RoomFacts r) {
             r.musicOn = false;
             return r;
         }},
        {"volume all music 40", "Volume set to 40.",
         [](RoomFacts r) {
             // As with one room, the volume is stored without switching the music on.
             r.volume = 40;
             return r;
         }},
        {"on all computer", "Computer switched on.",
         [](RoomFacts r) {
             r.computerOn = true;
             return r;
         }},
        {"off all computer", "Computer switched off.",
         [](RoomFacts r) {
             r.computerOn = false;
             return r;
         }},
        {"brew all coffee", "Coffee brewed.",
         [](RoomFacts r) {
             r.brewed = true;
             // The age returns to 0 also for a pot that was already brewed, such as the kitchen's
             // after five minutes.
             r.age = 0;
             return r;
         }},
        {"clean all coffee", "Coffee pot cleaned; ready to make new pot.",
         [](RoomFacts r) {
             r.brewed = false;
             r.age = 0;
             return r;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("statement: \"" + c.statement + "\"");
        FreshSystem fresh;
        // An aged pot shows that brewing and cleaning start the age at 0.
        for (int minute = 0; minute < 5; ++minute) {
            fresh.Room("KITCHEN").Coffee.AgeOneMinute();
        }
        std::vector<RoomFacts> expected;
        // The expected facts have to be computed before Submit, since FactsOf reads the live rooms
        // and would otherwise see the result it is meant to predict.
        for (const TRoom* room : fresh.Rooms()) {
            expected.push_back(c.rule(FactsOf(*room)));
        }
        EXPECT_EQ(fresh.Submit(c.statement), Logged(c.statement, {c.line}));
        const std::vector<TRoom*> rooms = fresh.Rooms();
        // ASSERT, because the loop below uses the same index in both lists. The comparison also
        // relies on Rooms giving the same order both times.
        ASSERT_EQ(rooms.size(), expected.size());
        for (std::size_t i = 0; i < rooms.size(); ++i) {
            EXPECT_EQ(FactsOf(*rooms[i]), expected[i]) << rooms[i]->DisplayName;
        }
    }
}

TEST(ExecuteCommand, AllAreasOnOffAnswerWhetherAnyRoomChanged)
{
    // Names for the last column of the table, so that a row can be read without looking up the
    // field.
    constexpr bool kChanges = true;
    constexpr bool kNoChange = false;
    struct Step {
        std::string statement;
        std::string line;
        bool changes;
    };
    // The steps of one script share a house, and each answer depends on the steps before it. A
    // single room left to change is enough for "turned on"; "already on" requires that no room
    // changed. After "on all heat" and "off pool heat", only the pool differs, and the third
    // statement still counts as a change.
    const std::vector<std::vector<Step>> scripts{
        {{"on all a/c", "A/C at all areas turned on.", kChanges},
         {"on all a/c", "A/C at all areas is already on.", kNoChange}},
        {{"off all heat", "Heat at all areas turned off.", kChanges},
         {"off all heat", "Heat at all areas is already off.", kNoChange}},
        {{"off all a/c", "A/C at all areas turned off.", kChanges},
         {"off all a/c", "A/C at all areas is already off.", kNoChange}},
        {{"on all heat", "Heat at all areas turned on.", kChanges},
         {"on all heat", "Heat at all areas is already on.", kNoChange}},
        // Only one room left to change, first or last in the walk.
        {{"on all heat", "Heat at all areas turned on.", kChanges},
         {"off pool heat", "Heat at Pool turned off.", kChanges},
         {"on all heat", "Heat at all areas turned on.", kChanges}},
        {{"on all heat", "Heat at all areas turned on.", kChanges},
         {"off bedroom1 heat", "Heat at Bedroom 1 turned off.", kChanges},
         {"on all heat", "Heat at all areas turned on.", kChanges}},
        {{"off all a/c", "A/C at all areas turned off.", kChanges},
         {"on bathroom2 a/c", "A/C at Bathroom 2 turned on.", kChanges},
         {"off all a/c", "A/C at all areas turned off.", kChanges}},
        // Switching one mode off leaves the other mode alone.
        {{"on all heat", "Heat at all areas turned on.", kChanges},
         {"off all a/c", "A/C at all areas is already off.", kNoChange},
         {"show kitchen heat", "Thermostat temperature at Kitchen currently set to 70 deg. F; heat is currently on.",
          kNoChange}},
    };
    for (const std::vector<Step>& script : scripts) {
        // The house is made once per script and not once per step, or the second statement would
        // never find the work already done.
        FreshSystem fresh;
        std::string ran;
        for (const Step& step : script) {
            // Collects the statements run so far, so a failure shows the whole path to it, for
            // example "on all a/c, on all a/c".
            ran += (ran.empty() ? "" : ", ") + step.statement;
            SCOPED_TRACE("statements: " + ran);
            // Taken anew for each step; compared with the start of the script, a step without
            // effect would look like a change.
            const SystemSnapshot before = fresh.Snapshot();
            EXPECT_EQ(fresh.Submit(step.statement), Logged(step.statement, {step.line}));
            if (step.changes) {
                // Asks only that something changed. Which rooms change, and how, is checked by
                // AllAreasChangeEveryRoom.
                EXPECT_NE(fresh.Snapshot().text, before.text);
            } else {
                EXPECT_THAT(ChangedLines(before, fresh.Snapshot()), IsEmpty());
            }
        }
    }
}

TEST(ExecuteCommand, GarageDoorAndSecurityMoveTheirRadioGroups)
{
    struct Step {
        std::string statement;
        std::string line;
        int garageItem;   // 0 "Open", 1 "Closed"
        int securityItem; // 0 "Enabled", 1 "Not active"
    };
    // All steps run on one house, so their order matters: "already open" needs the opening before
    // it. "door" works as another name for the garage door, and blanks around a statement do no
    // harm. The last two steps show that the door and the security system move independently.
    const std::vector<Step> steps{
        {"show garagedoor", "Garage Door is closed.", 1, 0},
        {"close garagedoor", "Garage Door already closed.", 1, 0},
        {"open garagedoor", "Garage Door opened.", 0, 0},
        {"open door", "Garage Door already open.", 0, 0},
        {"show door", "Garage Door is open.", 0, 0},
        {" close door ", "Garage Door closed.", 1, 0},
        {"on security", "Security system already on-line.", 1, 0},
        {"show security", "Security system is on-line.", 1, 0},
        {"off security", "Security system disabled.", 1, 1},
        {"off security", "Security system already disabled.", 1, 1},
        {"show security", "Security system is currently disabled.", 1, 1},
        {"open garagedoor", "Garage Door opened.", 0, 1},
        {"on security", "Security system activated.", 0, 0},
    };
    FreshSystem fresh;
    // The log already holds one line before the first statement.
    std::size_t expectedLogSize = 1;
    for (const Step& step : steps) {
        SCOPED_TRACE("statement: \"" + step.statement + "\"");
        EXPECT_EQ(fresh.Submit(step.statement), Logged(step.statement, {step.line}));
        // Each statement adds its echo and one answer, also when it changes nothing, so the size
        // is 3 after the first step and 5 after the second.
        expectedLogSize += 2;
        EXPECT_EQ(fresh.system.Console().Log().size(), expectedLogSize);
        const THouse& house = fresh.system.House();
        EXPECT_EQ(house.GarageDoor->IsOpen(), step.garageItem == 0);
        EXPECT_EQ(house.SecuritySystem->IsActive(), step.securityItem == 0);
        // The group has to agree with the house after every step, including those that only show a
        // state.
        EXPECT_EQ(fresh.controls.RadioGroup1().ItemIndex(), step.garageItem);
        EXPECT_EQ(fresh.controls.RadioGroup2().ItemIndex(), step.securityItem);
        // The executor disables a group while moving its item, so finding it enabled proves that
        // it was released again.
        EXPECT_TRUE(fresh.controls.RadioGroup1().IsEnabled());
        EXPECT_TRUE(fresh.controls.RadioGroup2().IsEnabled());
    }
    // A typed statement warns of nothing; only the panel's own clicks do.
    EXPECT_THAT(fresh.reporter.messages, IsEmpty());
}

// Remembers how the executor moved the group: every change, and whether the
// group was enabled when its item was selected.
class RecordingRadioGroup final : public RadioGroup {
public:
    // The starting index is set without an event, so the list holds only what the executor did.
    explicit RecordingRadioGroup(int index) : index_(index) {}
    bool IsEnabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override
    {
        enabled_ = enabled;
        // Recorded on every call, even if the value is the same, so a needless disable or enable
        // would show up as well.
        events.push_back(enabled ? "enable" : "disable");
    }
    int ItemIndex() const override { return index_; }
    void SetItemIndex(int index) override
    {
        index_ = index;
        // The text takes the enabled state at the moment of the selection, which is what shows
        // whether the disable really came first.
        events.push_back("select " + std::to_string(index) + (enabled_ ? " while enabled" : " while disabled"));
    }

    std::vector<std::string> events;

private:
    bool enabled_ = true;
    int index_;
};

// The keywords are views: the texts must outlive the parsed statement.
ParsedCommand Parsed(std::int32_t systemCount, std::string_view system, std::string_view area, std::string_view action,
                     std::vector<std::int32_t> numbers = {})
{
    ParsedCommand parsed;
    // The count is passed separately from the keyword, which allows statements with no system or
    // with two, as the validation test needs.
    parsed.systemCount = systemCount;
    parsed.system = system;
    // Derived from the same text as the keyword, so the word and its text cannot disagree.
    parsed.systemWord = SystemWordOf(system);
    // An empty text stands for a missing area, with the count at 0; the action below is treated
    // the same way.
    parsed.areaCount = area.empty() ? 0 : 1;
    parsed.area = area;
    parsed.actionCount = action.empty() ? 0 : 1;
    parsed.action = action;
    parsed.actionWord = ActionWordOf(action);
    parsed.parameterCount = static_cast<std::int32_t>(numbers.size());
    // The last number counts, as in "speed kitchen fan 7 2", which sets 2. Without numbers the
    // value is -1, and parameterCount tells that apart from a typed -1.
    parsed.parameter = numbers.empty() ? -1 : numbers.back();
    return parsed;
}

CommandOutcome OutcomeAfterParsing()
{
    CommandOutcome outcome;
    // The executor is entered with ok already true and turns it false on a refusal. The message
    // keeps its default, which the guard test compares against.
    outcome.ok = true;
    return outcome;
}

TEST(ExecuteCommand, RadioGroupIsDisabledWhileItsItemMoves)
{
    // The complete sequence for moving a group to an item: disabled first, selected, then enabled
    // again. The lists are compared whole, so a missing, extra or reordered call fails.
    const std::vector<std::string> moved0{"disable", "select 0 while disabled", "enable"};
    const std::vector<std::string> moved1{"disable", "select 1 while disabled", "enable"};
    struct Case {
        bool doorOpen;
        bool securityActive;
        std::string system;
        std::string action;
        std::string response;
        std::vector<std::string> garageEvents;
        std::vector<std::string> securityEvents;
    };
    // A statement that finds the house already in the wanted state, or only shows it, must not
    // touch a group at all, not even to disable it. Where something does change, only the group of
    // that system moves.
    const std::vector<Case> cases{
        {false, true, "GARAGEDOOR", "OPEN", "Garage Door opened.", moved0, {}},
        {true, true, "GARAGEDOOR", "CLOSE", "Garage Door closed.", moved1, {}},
        {false, true, "GARAGEDOOR", "CLOSE", "Garage Door already closed.", {}, {}},
        {true, true, "GARAGEDOOR", "OPEN", "Garage Door already open.", {}, {}},
        {true, true, "GARAGEDOOR", "SHOW", "Garage Door is open.", {}, {}},
        {false, true, "SECURITYSYSTEM", "OFF", "Security system disabled.", {}, moved1},
        {false, false, "SECURITYSYSTEM", "ON", "Security system activated.", {}, moved0},
        {false, true, "SECURITYSYSTEM", "ON", "Security system already on-line.", {}, {}},
        {false, false, "SECURITYSYSTEM", "OFF", "Security system already disabled.", {}, {}},
        {false, false, "SECURITYSYSTEM", "SHOW", "Security system is currently disabled.", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action + " " + c.system + (c.doorOpen ? ", door open" : ", door closed") +
                     (c.securityActive ? ", security on-line" : ", security disabled"));
        FreshSystem fresh;
        THouse& house = fresh.system.House();
        if (c.doorOpen) {
            // The starting state is set on the house directly, so no statement has run and no
            // event has been recorded before the call under test.
            house.GarageDoor->OpenDoor();
        }
        if (!c.securityActive) {
            house.SecuritySystem->Deactivate();
        }
        // The item has to match the state just set, because cases without a change expect the
        // group to agree with the house at the end without having moved.
        RecordingRadioGroup garage(c.doorOpen ? 0 : 1);
        RecordingRadioGroup security(c.securityActive ? 0 : 1);
        // Puts the recording groups in place of the console's own, so every call the executor
        // makes on them is seen.
        HouseContext context{house, &garage, &security};
        CommandOutcome outcome = OutcomeAfterParsing();
        TInterpreterLinks::ExecuteCommand(Parsed(1, c.system, "", c.action), outcome, context);
        EXPECT_TRUE(outcome.ok);
        EXPECT_EQ(outcome.response, c.response);
        EXPECT_EQ(garage.events, c.garageEvents);
        EXPECT_EQ(security.events, c.securityEvents);
        // Whatever the case did, the group and the house agree at the end: item 0 exactly when the
        // door is open or the system active.
        EXPECT_EQ(house.GarageDoor->IsOpen(), garage.ItemIndex() == 0);
        EXPECT_EQ(house.SecuritySystem->IsActive(), security.ItemIndex() == 0);
    }
}

TEST(ExecuteCommand, WithoutRadioGroupsDoorAndSecurityStillChange)
{
    FreshSystem fresh;
    THouse& house = fresh.system.House();
    // Names the house alone and leaves the groups at their defaults; the executor has to manage
    // without any.
    HouseContext context{house};
    CommandOutcome open = OutcomeAfterParsing();
    TInterpreterLinks::ExecuteCommand(Parsed(1, "GARAGEDOOR", "", "OPEN"), open, context);
    EXPECT_EQ(open.response, "Garage Door opened.");
    EXPECT_TRUE(house.GarageDoor->IsOpen());
    CommandOutcome off = OutcomeAfterParsing();
    TInterpreterLinks::ExecuteCommand(Parsed(1, "SECURITYSYSTEM", "", "OFF"), off, context);
    EXPECT_EQ(off.response, "Security system disabled.");
    EXPECT_FALSE(house.SecuritySystem->IsActive());
    // The console's own groups were not part of it.
    EXPECT_EQ(fresh.controls.RadioGroup1().ItemIndex(), 1);
    // The items still say closed and enabled, although the door is now open and the security
    // system is off: the executor moves only the groups in the context it is given.
    EXPECT_EQ(fresh.controls.RadioGroup2().ItemIndex(), 0);
}

// Outcomes that validation never lets a statement reach, called on the
// executor directly with the console's own house.
TEST(ExecuteCommand, GuardsBehindValidation)
{
    struct Case {
        std::string name;
        ParsedCommand parsed;
        bool ok;
        std::string message; // the parser's default while ok
    };
    // What message must still hold when the executor neither refuses nor does anything.
    const std::string untouched = kDefaultParseMessage;
    // The speed is checked whatever the action, so even showing a fan with the number 5 is
    // refused. Without an area the executor finds no room to act on and returns quietly: ok stays
    // true, nothing is answered, and a valid volume of 40 has no effect.
    const std::vector<Case> cases{
        {"fan speed without a number", Parsed(1, "FAN", "KITCHEN", "SPEED"), false,
         "'Speed' command must include a parameter value (between 1 and 3)."},
        {"all fans' speed without a number", Parsed(1, "FAN", "ALL", "SPEED"), false,
         "'Speed' command must include a parameter value (between 1 and 3)."},
        {"fan shown with a number out of range", Parsed(1, "FAN", "KITCHEN", "SHOW", {5}), false,
         "Invalid command; speed parameter must be value between 1 and 3."},
        {"music volume without a number", Parsed(1, "MUSIC", "POOL", "VOLUME"), false,
         "'Volume' command must include a parameter value (between 0 and 100)."},
        {"fan without an area", Parsed(1, "FAN", "", "ON"), true, untouched},
        {"music without an area", Parsed(1, "MUSIC", "", "VOLUME", {40}), true, untouched},
        {"heat without an area", Parsed(1, "HEAT", "", "ON"), true, untouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshSystem fresh;
        const SystemSnapshot before = fresh.Snapshot();
        // The console's own context includes its radio groups, so the snapshot would show a group
        // that moved by mistake.
        HouseContext context = fresh.system.InterpreterLinks().Context();
        CommandOutcome outcome = OutcomeAfterParsing();
        TInterpreterLinks::ExecuteCommand(c.parsed, outcome, context);
        EXPECT_EQ(outcome.ok, c.ok);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(outcome.word, "");
        // A refusal is reported through message alone; response is left for answers of statements
        // that were carried out.
        EXPECT_EQ(outcome.response, "");
        EXPECT_THAT(ChangedLines(before, fresh.Snapshot()), IsEmpty());
    }
}

// The executor trusts validation with the number of systems: a statement
// without exactly one never reaches it, and changes nothing.
TEST(ExecuteCommand, OnlyStatementsWithOneSystemReachIt)
{
    // The same text answers too few and too many systems.
    const std::string noSystem = "Invalid instruction.  Your instruction must identify exactly one system (such "
                                 "as 'heat', 'coffee', or 'fan').";
    // The second case names only FAN; its count of 2 is what makes it two systems.
    const std::vector<std::pair<std::string, ParsedCommand>> cases{
        {"no system", Parsed(0, "", "KITCHEN", "ON")},
        {"two systems", Parsed(2, "FAN", "KITCHEN", "ON")},
    };
    for (const auto& [name, parsed] : cases) {
        SCOPED_TRACE(name);
        FreshSystem fresh;
        const SystemSnapshot before = fresh.Snapshot();
        HouseContext context = fresh.system.InterpreterLinks().Context();
        CommandOutcome outcome = OutcomeAfterParsing();
        // Calls the validation and not the executor, since this is the step that has to stop such
        // statements.
        TInterpreterLinks::ValidateCommand(parsed, outcome, context);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.message, noSystem);
        EXPECT_EQ(outcome.word, "");
        EXPECT_EQ(outcome.response, "");
        EXPECT_THAT(ChangedLines(before, fresh.Snapshot()), IsEmpty());
    }
}

// The snapshot that proves refusals harmless has to see every kind of change.
TEST(TakeSnapshot, SeesEveryKindOfChange)
{
    struct Case {
        // Works on the system directly and not by statement, so each case changes a thing of its
        // own choice without depending on the language.
        std::function<void(FreshSystem&)> change;
        std::string item; // the start of the line that has to change
        std::string now;  // what that line has to show afterwards
    };
    // The cases reach past what a statement would show. Bathroom 1's fan is hidden and still has
    // to appear, a room's own flags count, and so do the captions and glyphs of the panel. Some
    // changes are as small as they can be: a volume from 20 to 21, or a pot one minute older.
    const std::vector<Case> cases{
        {[](FreshSystem& f) { f.Room("KITCHEN").HVAC.SetThermostat(60); }, "Kitchen hvac: ", "thermostat 60"},
        {[](FreshSystem& f) { f.Room("KITCHEN").HVAC.TurnHeatOn(); }, "Kitchen hvac: ", "heat on"},
        {[](FreshSystem& f) { f.Room("BEDROOM1").HVAC.TurnOff(); }, "Bedroom 1 hvac: ", "a/c off"},
        {[](FreshSystem& f) { f.Room("BATHROOM1").Fan.TurnOn(); }, "Bathroom 1 fan: ", "on, speed 0"},
        {[](FreshSystem& f) { f.Room("BATHROOM1").Fan.SetState(false, 2); }, "Bathroom 1 fan: ", "off, speed 2"},
        {[](FreshSystem& f) { f.Room("BEDROOM1").Music.SetState(false, 21); }, "Bedroom 1 music: ", "off, volume 21"},
        {[](FreshSystem& f) { f.Room("BEDROOM1").Music.TurnOn(); }, "Bedroom 1 music: ", "on, volume 20"},
        {[](FreshSystem& f) { f.Room("BEDROOM2").Computer.TurnOff(); }, "Bedroom 2 computer: ", "off"},
        {[](FreshSystem& f) { f.Room("KITCHEN").Coffee.AgeOneMinute(); }, "Kitchen coffee: ", "brewed, age 1"},
        {[](FreshSystem& f) { f.Room("OFFICE").Coffee.Brew(); }, "Office coffee: ", "brewed, age 0"},
        {[](FreshSystem& f) { f.Room("POOL").HasCoffee = true; }, "Pool has: ", "coffee yes"},
        {[](FreshSystem& f) { f.system.House().GarageDoor->OpenDoor(); }, "garage door: ", "open"},
        {[](FreshSystem& f) { f.system.House().SecuritySystem->Deactivate(); }, "security system: ", "disabled"},
        {[](FreshSystem& f) { f.controls.RadioGroup1().SetItemIndex(0); }, "RadioGroup1: ", "item 0"},
        {[](FreshSystem& f) { f.controls.RadioGroup2().SetEnabled(false); }, "RadioGroup2: ", "disabled"},
        {[](FreshSystem& f) { f.controls.Recording("BitBtn53")->SetCaption("Age: 7"); },
         "widget BitBtn53: ", "caption \"Age: 7\""},
        {[](FreshSystem& f) { f.controls.Recording("BitBtn2")->SetGlyph(Picture::imgcoffeemade); },
         "widget BitBtn2: ", "glyph imgcoffeemade"},
    };
    using ::testing::AllOf;
    using ::testing::Contains;
    using ::testing::HasSubstr;
    using ::testing::StartsWith;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item + c.now);
        FreshSystem fresh;
        const SystemSnapshot before = fresh.Snapshot();
        // Two snapshots of an untouched system must be equal; otherwise every test that expects no
        // change would fail at random.
        EXPECT_EQ(fresh.Snapshot().text, before.text);
        c.change(fresh);
        // Requires one changed line that starts with the item and shows the new value. Other lines
        // may change with it, as a panel widget might when its appliance does.
        EXPECT_THAT(ChangedLines(before, fresh.Snapshot()), Contains(AllOf(StartsWith(c.item), HasSubstr(c.now))));
    }
}

} // namespace
} // namespace hc
