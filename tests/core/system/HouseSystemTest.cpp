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
#include "core/seams/Picture.h"
#include "core/system/HouseSystem.h"
#include "support/PanelClicks.h"
#include "support/RecordingReporter.h"
#include "support/Snapshot.h"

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
    system.Console().Submit(std::vector<std::string>{" open garagedoor ", "speed kitchen fan 3", "on nowhere fan"});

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
        system.Console().Submit(std::vector<std::string>{"show kitchen fan"});
    const std::size_t before = system.Console().Log().size();
    system.Console().Submit(std::vector<std::string>{"show kitchen fan"});
    EXPECT_EQ(system.Console().Log().size(), before + 2);
    // The command line trims first.
    system.Submit("show kitchen fan");
    EXPECT_EQ(system.Console().Log().size(), kLogTrimTo + 2);
}

// Everything of a system that a front end or a statement can see, in one
// text: the snapshot, the counts of sets on every widget, the log, the
// command line, the queue, the lock, the clock and the animation.
std::string Outside(HouseSystem& system, HeadlessControls& controls)
{
    std::string text = TakeSnapshot(system, controls).text;
    for (const auto& [name, widget] : controls.Widgets())
        text += "sets " + name + ": " + std::to_string(widget->captionSets) + " " + std::to_string(widget->glyphSets) +
                "\n";
    const TCommandConsole& console = system.Console();
    for (const std::string& line : console.Log())
        text += "log: " + line + "\n";
    text += "command line: " + console.CommandLineText() + "\n";
    for (const std::string& statement : system.Console().PendingCommands())
        text += "queued: " + statement + "\n";
    const AnimationState& animation = console.Animation();
    const auto frame = [](const std::optional<Picture>& picture) {
        return picture ? std::string(PictureName(*picture)) : std::string("none");
    };
    text += "enabled " + std::to_string(console.IsEnabled()) + ", cursor " + std::to_string(console.Cursor()) +
            ", phase " + std::to_string(console.AnimationPhase()) + ", clock " + std::to_string(console.CoffeeClock()) +
            ", interval " + std::to_string(console.TimerInterval()) + ", animation " +
            std::to_string(animation.displayAnimation) + " " + frame(animation.currentFanFrame) + " " +
            frame(animation.currentComputerFrame) + "\n";
    return text;
}

// A session that leaves a mark on every part of the system: statements
// typed and composed (a decimal comma among them), a trimmed log, ticks that
// age the coffee and turn the frames, "Display animation" unticked, both
// panel groups moved, a half-typed line, a locked console and another
// timer interval.
void Session(HouseSystem& system)
{
    const char* const statements[] = {
        "on kitchen fan",        "speed k f 2",           "set bedroom1 a/c 72", "on 2be heat",
        "brew kitchen coffee",   "volume pool music 40",  "on lib computer",     "on all a/c",
        "set kitchen heat 68,6", "set all thermostat 70", "show kitchen coffee", "on nowhere fan",
    };
    for (int round = 0; round < 25; ++round) {
        for (const char* statement : statements)
            system.Submit(statement);
    }
    system.Console().Submit(std::vector<std::string>{"open door", "off living computer"});
    TCommandConsole& console = system.Console();
    for (int tick = 0; tick < 23; ++tick)
        console.Timer1Timer();
    console.CheckBox1Click(false);
    // The door is open: enabling the security system again warns.
    testing::ClickSecurity(system, 1);
    testing::ClickSecurity(system, 0);
    testing::ClickGarage(system, 1);
    testing::ClickSecurity(system, 1);
    console.SetCommandLineText("off kitch");
    console.SetTimerInterval(100);
    console.DisableConsole();
}

TEST(HouseSystem, AResetSystemIsANewOneAndAnswersAsOne)
{
    StartupChoices choices;
    choices.decimalSeparator = ",";
    RecordingReporter reporter;
    HeadlessControls controls;
    HouseSystem system(controls, reporter, choices);
    const std::string atStart = Outside(system, controls);
    Session(system);
    ASSERT_NE(Outside(system, controls), atStart);
    ASSERT_EQ(reporter.messages.size(), 1u);
    reporter.messages.clear();
    Listener listener;
    system.House().Observers().Add(listener);
    system.Console().AddObserver(listener);

    controls.Reset();
    system.Reset();
    EXPECT_TRUE(listener.heard.empty());

    RecordingReporter freshReporter;
    HeadlessControls freshControls;
    HouseSystem fresh(freshControls, freshReporter, choices);
    EXPECT_EQ(Outside(system, controls), Outside(fresh, freshControls));
    EXPECT_EQ(Outside(system, controls), atStart);
    EXPECT_TRUE(system.ParseLists().WordList().empty());

    // The same session on both: the same answers, the same house, the same
    // messages; the observers are still attached and hear it.
    Session(system);
    Session(fresh);
    EXPECT_EQ(Outside(system, controls), Outside(fresh, freshControls));
    EXPECT_EQ(reporter.messages, freshReporter.messages);
    EXPECT_EQ(reporter.messages.size(), 1u);
    EXPECT_FALSE(listener.heard.empty());
}

} // namespace
} // namespace hc
