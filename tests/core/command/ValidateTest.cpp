// Validation of whole statements, typed into the console of a freshly built
// house. A refused statement logs its echo and the rule's message followed by
// one blank (the word is empty), and changes nothing anywhere.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/SystemFixture.h"

namespace hc {
namespace {

// One refused statement with the rule text it must draw. The message is written without the
// closing blank that the log line carries, because ExpectRefused passes it through Failed before
// it is compared.
struct Refusal {
    std::string statement;
    std::string message;
};

// Turns each refusal into a case with exactly one expected answer and an empty list of state
// changes. A rule that prints the right text but still alters a room therefore fails here as well.
void ExpectRefused(const std::vector<Refusal>& refusals)
{
    std::vector<StatementCase> cases;
    for (const Refusal& r : refusals) {
        // The last, empty list stands for the changed state lines. An accepted statement names
        // them there, such as "Kitchen fan: off, speed 2"; for a refusal there must be none.
        cases.push_back({r.statement, {Failed(r.message)}, {}});
    }
    ExpectOnFreshHouse(cases);
}

const std::string kNoSystem =
    "Invalid instruction.  Your instruction must identify exactly one system (such as 'heat', 'coffee', or 'fan').";

// The system is looked for before anything else. "show all 70" has an action, an area and a value
// and still fails, because none of its words names a system.
TEST(ValidateCommand, StatementWithoutASystemIsRefused)
{
    ExpectRefused({
        {"on kitchen", kNoSystem},
        {"72", kNoSystem},
        {"kitchen", kNoSystem},
        {"show all 70", kNoSystem},
    });
}

// Heat and a/c share one chain of checks: area first, then the presence of an action or a value,
// then the action word, and the temperature range last. Statements that break several rules at
// once pin this order, so moving a check changes which message appears.
TEST(ValidateCommand, HeatingAndAirConditioningChecksApplyInOrder)
{
    const std::string heatArea =
        "Heating system commands must indicate the specific area (or 'all').  Example:  on kitchen heat";
    const std::string acArea =
        "A/C system commands must indicate the specific area (or 'all').  Example:  on kitchen a/c";
    const std::string range = "Assigned temperature values must lie in range between 50 and 90 degrees.";
    // "brew a/c 95" breaks three rules and must report the missing area, while "brew kitchen heat
    // 95" has its area and must report the action before the range. With several values the last
    // one is judged: "set kitchen heat 72 95" fails on 95. A 'SET' without a value falls under the
    // range message, and 'OFF' does not excuse a bad value. Two values without an action, as in
    // "kitchen a/c 70 72", count as lacking both.
    ExpectRefused({
        {"on heat", heatArea},
        {"on a/c", acArea},
        {"heat 72", heatArea},
        {"brew a/c 95", acArea},
        {"kitchen heat", "Heating system commands must indicate an action and/or a temperature value."},
        {"kitchen a/c 70 72", "A/C system commands must indicate an action and/or a temperature value."},
        {"brew kitchen heat", "'BREW' is not a valid command for Heating system(s)."},
        {"speed all a/c", "'SPEED' is not a valid command for A/C system(s)."},
        {"brew kitchen heat 95", "'BREW' is not a valid command for Heating system(s)."},
        {"on kitchen heat 95", range},
        {"set kitchen heat 49", range},
        {"set kitchen heat", range},
        {"set kitchen heat -50", range},
        {"kitchen a/c 91", range},
        {"set kitchen heat 72 95", range},
        {"off kitchen heat 70 20", range},
    });
}

// Ambient and thermostat readings have their own chain, and the area rule depends on the action.
// 'SHOW' needs one specific area, so "show all thermostat" is refused, whereas "set all
// thermostat" gets past the area check and fails for its missing value.
TEST(ValidateCommand, TemperatureReadingChecksApplyInOrder)
{
    const std::string showArea = "'Show' commands for ambient or thermostat temperature must indicate the specific "
                                 "areas.  Example:  show diningroom ambient";
    const std::string setRange =
        "Invalid parameter; Thermostat temperature 'SET' commands temperature values must be between 50 and 90.";
    // "show all ambient 70" breaks the area rule and the no-parameter rule, and the area must
    // answer. For 'SET' the last value decides again: "set kitchen thermostat 70 49" is refused
    // for 49 although 70 lies in range. A missing action is reported even when a value is present,
    // as in "kitchen thermostat 70".
    ExpectRefused({
        {"show ambient", showArea},
        {"show all thermostat", showArea},
        {"show all ambient 70", showArea},
        {"set thermostat 70", "Thermostat temperature system commands must indicate the specific area (or "
                              "'all').  Example:  show kitchen thermostat."},
        {"ambient", "Ambient temperature system commands must indicate the specific area (or 'all').  Example:  "
                    "show kitchen ambient."},
        {"set kitchen thermostat",
         "Invalid command; Thermostat temperature 'SET' commands must include a temperature value between 50 and 90."},
        {"set all thermostat",
         "Invalid command; Thermostat temperature 'SET' commands must include a temperature value between 50 and 90."},
        {"show kitchen ambient 70",
         "Invalid parameter; 'SHOW' commands may not include parameter values (such as '70')."},
        {"show kitchen thermostat -5",
         "Invalid parameter; 'SHOW' commands may not include parameter values (such as '-5')."},
        {"set kitchen thermostat 95", setRange},
        {"set kitchen thermostat 70 49", setRange},
        {"kitchen ambient", "Ambient temperature commands must indicate an action word."},
        {"kitchen thermostat 70", "Thermostat temperature commands must indicate an action word."},
        {"set kitchen ambient 70", "'SET' is not a valid command with respect to Ambient temperature."},
        {"on kitchen thermostat", "'ON' is not a valid command with respect to Thermostat temperature."},
    });
}

// Without an area a fan or music statement would find no room and answer
// nothing. The group's own checks come first; the missing area is refused
// only where they would have let the statement pass.
TEST(ValidateCommand, FanAndMusicWithoutAnAreaAreRefusedAfterTheGroupsChecks)
{
    const std::string fanArea =
        "Fan system commands must indicate the specific area (or 'all').  Example:  on kitchen fan";
    const std::string musicArea =
        "Music system commands must indicate the specific area (or 'all').  Example:  on kitchen music";
    // This text starts with the closing quote so that each case can put its own action word in
    // front: "Invalid command: 'BREW" plus this tail. Without an action word the quotes stay
    // empty, which is what "fan" alone must show.
    const std::string fanActions = "' is not valid; acceptable commands are 'on', 'off', 'show', and 'speed'.";
    const std::string musicActions = "' is not valid; acceptable commands are 'on', 'off', 'show', and 'volume'.";
    // Each group checks the action word, then whether a value is allowed or required, and last the
    // area. "brew fan 9" therefore reports 'BREW', and "show fan 1 7" quotes 7, the last value.
    // "speed fan 9" and "volume music 500" draw the area message: at this stage a value outside
    // the stated range is no reason for refusal, only a missing one is.
    ExpectRefused({
        // F1 to F3 and M1 to M3 answer first.
        {"fan", "Invalid command: '" + fanActions},
        {"brew fan", "Invalid command: 'BREW" + fanActions},
        {"brew fan 9", "Invalid command: 'BREW" + fanActions},
        {"volume fan 2", "Invalid command: 'VOLUME" + fanActions},
        {"on fan 2", "Invalid command; parameter value ('2') is not acceptable in conjunction with a 'ON' command."},
        {"show fan 1 7",
         "Invalid command; parameter value ('7') is not acceptable in conjunction with a 'SHOW' command."},
        {"speed fan",
         "Invalid command; a parameter value (range from 1 to 3) is required in conjunction with a 'SPEED' command."},
        {"music", "Invalid command: '" + musicActions},
        {"brew music 500", "Invalid command: 'BREW" + musicActions},
        {"speed music 2", "Invalid command: 'SPEED" + musicActions},
        {"off music 5",
         "Invalid command; parameter value ('5') is not acceptable in conjunction with a 'OFF' command."},
        {"volume music",
         "Invalid command; parameter value (range from 0 to 100) is required in conjunction with a 'VOLUME' command."},
        // What would otherwise pass is refused for its missing area.
        {"on fan", fanArea},
        {"off fan", fanArea},
        {"show fan", fanArea},
        {"speed fan 2", fanArea},
        {"speed fan 9", fanArea},
        {"speed fan 2 -4", fanArea},
        {"on music", musicArea},
        {"off music", musicArea},
        {"show music", musicArea},
        {"volume music 40", musicArea},
        {"volume music 500", musicArea},
    });
}

// The other refusals build their expected line through Failed. This one spells out the whole log,
// so the blank after the message is pinned by a literal and a change in the helper cannot hide its
// loss.
TEST(ValidateCommand, FanAreaRefusalLineEndsWithOneBlank)
{
    FreshSystem fresh;
    fresh.system.Submit("on fan");
    // Comparing the complete log also proves that nothing else is written: the start line, the
    // echo of the statement as typed, and one refusal line ending in "fan" and a blank.
    EXPECT_EQ(fresh.Log(), (std::vector<std::string>{
                               kStartLine,
                               "User command: on fan",
                               "Fan system commands must indicate the specific area (or 'all').  Example:  on "
                               "kitchen fan ",
                           }));
}

// The same fan checks with the area given, so that none of these messages depends on the area
// being absent. 'ALL' counts as an area here, as "volume all fan 2" and "off all fan -1" show, and
// a negative value is quoted back with its sign.
TEST(ValidateCommand, FanChecksWithAnAreaApplyInOrder)
{
    const std::string actions = "' is not valid; acceptable commands are 'on', 'off', 'show', and 'speed'.";
    ExpectRefused({
        {"kitchen fan", "Invalid command: '" + actions},
        {"brew kitchen fan", "Invalid command: 'BREW" + actions},
        {"volume all fan 2", "Invalid command: 'VOLUME" + actions},
        {"on kitchen fan 2",
         "Invalid command; parameter value ('2') is not acceptable in conjunction with a 'ON' command."},
        {"show kitchen fan 1 3",
         "Invalid command; parameter value ('3') is not acceptable in conjunction with a 'SHOW' command."},
        {"off all fan -1",
         "Invalid command; parameter value ('-1') is not acceptable in conjunction with a 'OFF' command."},
        {"speed kitchen fan",
         "Invalid command; a parameter value (range from 1 to 3) is required in conjunction with a 'SPEED' command."},
    });
}

// Music follows the order of the fan checks with 'VOLUME' in the place of 'SPEED'. "speed kitchen
// music 2" is refused for its action, although the same words with "fan" are accepted and set the
// speed.
TEST(ValidateCommand, MusicChecksWithAnAreaApplyInOrder)
{
    const std::string actions = "' is not valid; acceptable commands are 'on', 'off', 'show', and 'volume'.";
    ExpectRefused({
        {"kitchen music", "Invalid command: '" + actions},
        {"speed kitchen music 2", "Invalid command: 'SPEED" + actions},
        {"on kitchen music 5",
         "Invalid command; parameter value ('5') is not acceptable in conjunction with a 'ON' command."},
        {"show all music 50",
         "Invalid command; parameter value ('50') is not acceptable in conjunction with a 'SHOW' command."},
        {"volume kitchen music",
         "Invalid command; parameter value (range from 0 to 100) is required in conjunction with a 'VOLUME' command."},
    });
}

// Computers and coffee pots take no values at all, and that is checked first, then the area, then
// the action. "computer 1" lacks an area and an action as well, yet it must complain about the
// '1'.
TEST(ValidateCommand, ComputerAndCoffeeChecksApplyInOrder)
{
    const std::string computerActions =
        "Invalid; acceptable computer system commands are limited to 'ON', 'OFF', and 'SHOW'.";
    const std::string coffeeActions =
        "Invalid; acceptable coffee system commands are limited to 'BREW', 'CLEAN', and 'SHOW'.";
    // The action check comes last, so a missing action and a wrong one give the same text: "office
    // computer" and "brew office computer" both list the accepted commands.
    ExpectRefused({
        {"on office computer 1", "Parameters (such as '1') are not accepted in connection with computers."},
        {"computer 1", "Parameters (such as '1') are not accepted in connection with computers."},
        {"on computer", "Specific area (or 'ALL') must be indicated in order to operate or turn off computer(s)."},
        {"office computer", computerActions},
        {"brew office computer", computerActions},
        {"brew kitchen coffee 2", "Parameters (such as '2') are not accepted in connection with coffee pots."},
        {"coffee 3", "Parameters (such as '3') are not accepted in connection with coffee pots."},
        {"brew coffee", "Specific area (or 'ALL') must be indicated in order to brew coffee or clean pots."},
        {"kitchen coffee", coffeeActions},
        {"on kitchen coffee", coffeeActions},
    });
}

// Here the area rule is turned round: an area must not be given. The value check still runs first,
// so "kitchen security 1" reports the '1' and not the kitchen, and "on kitchen security" reports
// the area. The action is judged last, which is why plain "security" gets as far as the list of
// commands.
TEST(ValidateCommand, SecurityAndGarageDoorChecksApplyInOrder)
{
    ExpectRefused({
        {"on security 1", "Parameters (such as '1') are not accepted in connection with security system."},
        {"kitchen security 1", "Parameters (such as '1') are not accepted in connection with security system."},
        {"on kitchen security", "Invalid; specific area(s) are meaningless in connection with security system.  "
                                "(Command must not indicate any area(s))."},
        {"security", "Invalid; acceptable security system commands are limited to 'ON', 'OFF', and 'SHOW'."},
        {"open security", "Invalid; acceptable security system commands are limited to 'ON', 'OFF', and 'SHOW'."},
        {"open door 1", "Parameters (such as '1') are not accepted in connection with garage door."},
        {"kitchen door 5", "Parameters (such as '5') are not accepted in connection with garage door."},
        {"open kitchen garagedoor", "Invalid; specific area(s) are meaningless in connection with garage door.  "
                                    "(Command must not indicate any area(s))."},
        {"on garagedoor", "Invalid; acceptable garage door commands are limited to 'OPEN', 'CLOSE', and 'SHOW'."},
        {"garagedoor", "Invalid; acceptable garage door commands are limited to 'OPEN', 'CLOSE', and 'SHOW'."},
    });
}

// Statements at the edges of the rules that pass and are carried out.
TEST(ValidateCommand, StatementsAtTheEdgesAreAccepted)
{
    // Each case names its answers and then the state lines that change, and each starts from a new
    // house: the kitchen thermostat is back at 70 for "on kitchen heat 72" although earlier cases
    // set it. That case also shows that 'ON' ignores its value. The long fractions fail if a value
    // goes through a double, since 73.49999999999999999 would become 73.5 and could round to 74.
    // As with refusals the last value counts, so "set kitchen heat 95 72" passes. "kitchen heat
    // 72" is accepted without an answer or a change.
    ExpectOnFreshHouse({
        {"set kitchen heat 50",
         {"Thermostat temperature at Kitchen reset to 50 deg. F"},
         {"Kitchen hvac: ambient 75, thermostat 50, a/c off, heat off"}},
        {"set kitchen heat 90",
         {"Thermostat temperature at Kitchen reset to 90 deg. F"},
         {"Kitchen hvac: ambient 75, thermostat 90, a/c off, heat off"}},
        // Number words round by their exact value, however many digits.
        {"set kitchen heat 73.49999999999999999",
         {"Thermostat temperature at Kitchen reset to 73 deg. F"},
         {"Kitchen hvac: ambient 75, thermostat 73, a/c off, heat off"}},
        {"set kitchen heat 72.500000000000000001",
         {"Thermostat temperature at Kitchen reset to 73 deg. F"},
         {"Kitchen hvac: ambient 75, thermostat 73, a/c off, heat off"}},
        {"volume pool music 0.5000000000000000001", {"Volume set to 1."}, {"Pool music: on, volume 1"}},
        {"set kitchen heat 95 72",
         {"Thermostat temperature at Kitchen reset to 72 deg. F"},
         {"Kitchen hvac: ambient 75, thermostat 72, a/c off, heat off"}},
        {"on pool heat", {"Heat at Pool is already on."}, {}},
        {"on kitchen heat 72",
         {"Heat at Kitchen turned on."},
         {"Kitchen hvac: ambient 75, thermostat 70, a/c off, heat on"}},
        {"kitchen heat 72", {}, {}},
        {"show kitchen ambient 70 71", {"Current ambient temperature in Kitchen is 75 degrees F."}, {}},
        {"set kitchen thermostat 70 50",
         {"Thermostat temperature at Kitchen set to 50 degrees F."},
         {"Kitchen hvac: ambient 75, thermostat 50, a/c off, heat off"}},
        {"speed kitchen fan 2", {"Speed set to 2."}, {"Kitchen fan: off, speed 2"}},
        {"volume kitchen music 5 40", {"Volume set to 40."}, {"Kitchen music: off, volume 40"}},
        {"show pool music", {"Music at Pool is on; volume setting is 50."}, {}},
        {"show office computer", {"Computer at Office is on."}, {}},
        {"show kitchen coffee", {"Coffee at Kitchen is brewed; age of coffee is 0 minutes."}, {}},
        {"show garagedoor", {"Garage Door is closed."}, {}},
        {"show security", {"Security system is on-line."}, {}},
    });
}

} // namespace
} // namespace hc
