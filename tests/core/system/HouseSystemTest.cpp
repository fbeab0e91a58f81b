// The one root of the system: start-up in its order, the front end's step
// between the console and the vocabulary, its choices, and the two ways in
// from outside (observers and submitted statements).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/console/HeadlessControls.h"
#include "core/house/House.h"
#include "core/house/HouseObserver.h"
#include "core/house/Room.h"
#include "core/system/HouseSystem.h"
#include "support/RecordingReporter.h"

namespace hc {
namespace {

TEST(HouseSystem, StartUpBindsEveryWidgetWithOneRefresh)
{
    RecordingReporter reporter;
    HeadlessControls controls;
    HouseSystem system(controls, reporter);
    EXPECT_TRUE(reporter.messages.empty());
    ASSERT_EQ(controls.Widgets().size(), 54u);
    for (const auto& [name, widget] : controls.Widgets()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(widget->captionSets, 1);
        EXPECT_NE(system.House().getRoomFromIcon(widget.get()), nullptr);
    }
    EXPECT_EQ(system.House().getRoomFromIcon(&controls.RadioGroup1()), nullptr);
    EXPECT_EQ(system.House().getRoomFromIcon(&controls.RadioGroup2()), nullptr);
    EXPECT_EQ(system.House().getRoomFromIcon(controls.FindWidget("BitBtn53")),
              system.House().FindRoomByName("Entertainment Room"));
    // The console's design: "Closed" and "Enabled".
    EXPECT_FALSE(system.House().GarageDoor->IsOpen());
    EXPECT_TRUE(system.House().SecuritySystem->IsActive());
}

TEST(HouseSystem, TheFrontEndsStepRunsOnceBetweenTheConsoleAndTheHouse)
{
    RecordingReporter reporter;
    HeadlessControls controls;
    int runs = 0;
    const TCommandConsole* seen = nullptr;
    StartupChoices choices;
    choices.consoleCreated = [&](TCommandConsole& console) {
        ++runs;
        seen = &console;
        // FormCreate has run; the house is not built yet, so no widget has
        // been refreshed from a room.
        EXPECT_EQ(console.Log(), std::deque<std::string>{"Awaiting command line input."});
        EXPECT_TRUE(console.PendingCommands().empty());
        for (const auto& [name, widget] : controls.Widgets()) {
            SCOPED_TRACE(name);
            EXPECT_EQ(widget->captionSets, 0);
        }
    };
    HouseSystem system(controls, reporter, choices);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seen, &system.Console());
    EXPECT_EQ(controls.Recording("BitBtn2")->captionSets, 1);
    EXPECT_TRUE(reporter.messages.empty());
}

TEST(HouseSystem, NumberWordsUseTheChosenDecimalSeparator)
{
    struct Case {
        const char* separator;
        const char* statement;
        const char* answer;
    };
    const Case cases[] = {
        {".", "set kitchen heat 68.6", "Thermostat temperature at Kitchen reset to 69 deg. F"},
        {".", "set kitchen heat 68,6", "Unrecognized (or misused) word:  68,6"},
        {",", "set kitchen heat 68,6", "Thermostat temperature at Kitchen reset to 69 deg. F"},
        {",", "set kitchen heat 68.6", "Unrecognized (or misused) word:  68.6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("separator '") + c.separator + "': " + c.statement);
        RecordingReporter reporter;
        HeadlessControls controls;
        StartupChoices choices;
        choices.decimalSeparator = c.separator;
        HouseSystem system(controls, reporter, choices);
        EXPECT_EQ(system.ParseLists().DecimalSeparator(), c.separator);
        system.Submit(c.statement);
        const auto& log = system.Console().Log();
        ASSERT_EQ(log.size(), 3u);
        EXPECT_EQ(log[1], std::string("User command: ") + c.statement);
        EXPECT_EQ(log[2], c.answer);
    }
}

// What an outside party (a bridge, the shell's state output) hears.
class Listener final : public HouseObserver, public ConsoleObserver {
public:
    void ApplianceChanged(const TRoom& room, WidgetKind) override { heard.push_back("appliance " + room.DisplayName); }
    void GarageDoorChanged(const TGarageDoor& door) override
    {
        heard.push_back(door.IsOpen() ? "door open" : "door closed");
    }
    void SecurityChanged(const TSecurity&) override { heard.push_back("security"); }
    void StatementConcluded(std::string_view statement, const CommandOutcome& outcome) override
    {
        heard.push_back("statement '" + std::string(statement) + (outcome.ok ? "' done" : "' refused"));
    }
    std::vector<std::string> heard;
};

TEST(HouseSystem, SubmittedStatementsRunLikeADialogsApplyAndReachEveryObserver)
{
    RecordingReporter reporter;
    HeadlessControls controls;
    HouseSystem system(controls, reporter);
    Listener listener;
    system.House().Observers().Add(listener);
    system.Console().AddObserver(listener);
    // A statement left in the queue is not the caller's: it is replaced.
    system.Console().PendingCommands().push_back(" on security ");

    system.SubmitStatements({" open garagedoor ", "speed kitchen fan 3", "on nowhere fan"});

    EXPECT_EQ(std::vector<std::string>(system.Console().Log().begin() + 1, system.Console().Log().end()),
              (std::vector<std::string>{
                  "User command:  open garagedoor ",
                  "Garage Door opened.",
                  "User command: speed kitchen fan 3",
                  "Speed set to 3.",
                  "User command: on nowhere fan",
                  "Unrecognized (or misused) word:  NOWHERE",
              }));
    EXPECT_EQ(listener.heard, (std::vector<std::string>{
                                  "door open",
                                  "statement ' open garagedoor ' done",
                                  "appliance Kitchen",
                                  "statement 'speed kitchen fan 3' done",
                                  "statement 'on nowhere fan' refused",
                              }));
    EXPECT_TRUE(system.Console().PendingCommands().empty());
    EXPECT_EQ(controls.RadioGroup1().ItemIndex(), 0);
    EXPECT_TRUE(system.House().SecuritySystem->IsActive());
    EXPECT_TRUE(reporter.messages.empty());
}

TEST(HouseSystem, SubmittedStatementsNeverTrimTheLog)
{
    RecordingReporter reporter;
    HeadlessControls controls;
    HouseSystem system(controls, reporter);
    while (system.Console().Log().size() <= kLogTrimAbove)
        system.SubmitStatements({"show kitchen fan"});
    const std::size_t before = system.Console().Log().size();
    system.SubmitStatements({"show kitchen fan"});
    EXPECT_EQ(system.Console().Log().size(), before + 2);
    // The command line trims first.
    system.Submit("show kitchen fan");
    EXPECT_EQ(system.Console().Log().size(), kLogTrimTo + 2);
}

} // namespace
} // namespace hc
