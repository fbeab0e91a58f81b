// `:status` from the real house-shell, as text and with --json, after a
// session that changes every kind of appliance and both house-wide devices;
// both read back against the same session's house, read through the core's
// getters.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "core/console/HeadlessControls.h"
#include "core/house/RoomTable.h"
#include "core/house/StateDocument.h"
#include "core/system/HouseSystem.h"
#include "support/RecordingReporter.h"

#ifndef HOUSE_SHELL_BINARY
#error "HOUSE_SHELL_BINARY is set by the build to the house-shell under test"
#endif

namespace hc {
namespace {

// One line of input for the shell, with what is needed to replay it on the core. With ticks at 0
// the line goes to Submit; otherwise the timer is run that many times.
struct Step {
    std::string_view line;
    int ticks; // > 0: the line is ":tick" with this count
};

// clang-format off
const Step kSession[] = {
    {"on kitchen heat", 0},           // cool, heat and off all appear
    {"off bedroom1 a/c", 0},
    {"set office heat 60", 0},        // the setting, and the ambient follows it down
    {"on kitchen fan", 0},
    {"speed kitchen fan 1", 0},
    {"off livingroom fan", 0},
    {"off pool music", 0},
    {"volume bedroom2 music 85", 0},
    {"on entertainmentroom computer", 0},
    {"off library computer", 0},
    {"brew kitchen coffee", 0},
    {"brew entertainmentroom coffee", 0},
    {":tick 40", 40},                 // the pots age
    {"clean entertainmentroom coffee", 0},
    {"open garagedoor", 0},
    {"off security", 0},
    {"on bathroom1 fan", 0},          // refused: changes nothing
};
// clang-format on

std::string ShellOutput(const std::vector<std::string>& arguments, const std::string& input)
{
    // Runs the real shell with the input as its standard input and returns all it printed.
    // Failures are recorded without stopping, so a caller may get an empty text and has to check
    // the number of lines before indexing.
    std::string file = (std::filesystem::temp_directory_path() / "house-status-XXXXXX").string();
    // mkstemp writes the chosen name over the X's in place, hence the writable data().
    const int fd = ::mkstemp(file.data());
    EXPECT_GE(fd, 0);
    ::close(fd);
    const char* const path = file.c_str();
    // The unnamed stream is flushed and closed at the end of this statement, so the shell started
    // below finds the whole input.
    std::ofstream(path, std::ios::binary) << input;
    // popen hands the command to sh. The binary and the input path are quoted against blanks, but
    // the arguments are not and must be plain words such as --json.
    std::string command = "'" HOUSE_SHELL_BINARY "'";
    for (const std::string& argument : arguments)
        command += " " + argument;
    command += std::string(" < '") + path + "'";
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        // Reads to the end of the output before pclose, so the shell is never cut off while it
        // still writes.
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, n);
        // pclose gives the wait status; 0 means a normal exit with status 0.
        EXPECT_EQ(::pclose(pipe), 0) << command;
    } else {
        ADD_FAILURE() << "cannot run " << command;
    }
    ::unlink(path);
    return output;
}

// Splits at newlines and drops them: "a\nb\n" gives "a" and "b", and start ends at 4, the size of
// the text. A last piece without a newline is left out and fails the check, so a truncated output
// does not pass.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "output ends inside a line";
    return lines;
}

// The cells of a table row, cut at runs of two blanks or more (room names
// hold single blanks), each with the column where it starts.
struct Cell {
    std::string text;
    std::size_t start;
};

// "Pool  -   60" gives "Pool" at 0, "-" at 6 and "60" at 10. Columns only one blank apart would
// run together into one cell, and the tests would then see too few cells.
std::vector<Cell> Cells(const std::string& row)
{
    std::vector<Cell> cells;
    std::size_t i = 0;
    while (i < row.size()) {
        while (i < row.size() && row[i] == ' ')
            ++i;
        if (i == row.size())
            break;
        std::size_t end = i;
        // A blank ends the cell only if another blank or the end of the row follows, which keeps a
        // name of two words whole.
        while (end < row.size() && !(row[end] == ' ' && (end + 1 == row.size() || row[end + 1] == ' ')))
            ++end;
        cells.push_back({row.substr(i, end - i), i});
        i = end;
    }
    return cells;
}

const char* OnOff(bool on)
{
    return on ? "on" : "off";
}

// The word expected in both the table and the JSON. Heat is asked first, and "off" is what remains
// when neither is on.
std::string Mode(const THVAC& hvac)
{
    return hvac.IsHeatOn() ? "heat" : hvac.IsACOn() ? "cool" : "off";
}

// Replays kSession on a house in this process while building the same session as text for the
// shell. The tests then compare what the shell prints with this house, so both must go through the
// same steps in the same order.
class StatusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const Step& step : kSession) {
            input += std::string(step.line) + "\n";
            // The tick line is not given to Submit; its effect is replayed by enabling the console
            // and calling the timer handler once per tick, 40 times for ":tick 40".
            if (step.ticks > 0) {
                system.Console().EnableConsole();
                for (int i = 0; i < step.ticks; ++i)
                    system.Console().Timer1Timer();
            } else {
                system.Submit(std::string(step.line));
            }
        }
        input += ":status\n";
        // Nothing in the session may reach the reporter, not even the refused fan command.
        ASSERT_TRUE(reporter.messages.empty());
    }

    // The result of the lookup is dereferenced unchecked, so the name has to be one the house
    // knows; the tests take theirs from kRoomTable.
    TRoom& Room(std::string_view name) { return *system.House().FindRoomByName(name); }

    RecordingReporter reporter;
    HeadlessControls controls;
    // Built from the two members above, so it must stay declared after them: members are
    // constructed in this order and destroyed in the reverse.
    HouseSystem system{controls, reporter};
    std::string input;
};

// Guards the other tests: a device still in its initial state could be reported wrongly from a
// default and nobody would notice. A second, untouched house provides the state to compare with.
TEST_F(StatusTest, TheSessionChangesEveryKindOfApplianceAndBothDevices)
{
    RecordingReporter builtReporter;
    HeadlessControls builtControls;
    HouseSystem built(builtControls, builtReporter);
    for (const WidgetKind kind : kEveryWidgetKind) {
        bool changed = false;
        for (const RoomRow& row : kRoomTable) {
            const TRoom& now = Room(row.displayName);
            const TRoom& before = *built.House().FindRoomByName(row.displayName);
            // One changed room is enough for a kind. Rooms without the appliance are skipped
            // before their state is compared.
            changed = changed || (HasDevice(&now, ApplianceDevice(kind)) &&
                                  ApplianceState(now, kind) != ApplianceState(before, kind));
        }
        EXPECT_TRUE(changed) << DeviceKey(ApplianceDevice(kind));
    }
    EXPECT_NE(system.House().GarageDoor->IsOpen(), built.House().GarageDoor->IsOpen());
    EXPECT_NE(system.House().SecuritySystem->IsActive(), built.House().SecuritySystem->IsActive());
}

TEST_F(StatusTest, JsonIsTheHouseAsTheCoreHasIt)
{
    const std::vector<std::string> lines = Lines(ShellOutput({"--json"}, input));
    // With --json each input line gives exactly one output line: 17 steps and :status make 18, and
    // the last is the one wanted.
    ASSERT_EQ(lines.size(), std::size(kSession) + 1);
    const StateJson object = StateJson::parse(lines.back());
    ASSERT_EQ(object["directive"], ":status");
    ASSERT_EQ(object["ok"], true);
    const StateJson& status = object["status"];

    // Fatal, because the loop below indexes the array by the rows of kRoomTable; it also fixes the
    // rooms to that order.
    ASSERT_EQ(status["rooms"].size(), kRoomTable.size());
    for (std::size_t i = 0; i < kRoomTable.size(); ++i) {
        const TRoom& room = Room(kRoomTable[i].displayName);
        const StateJson& got = status["rooms"][i];
        SCOPED_TRACE(room.GetDisplayName());
        EXPECT_EQ(got["keyword"], room.GetRoomKeyword());
        EXPECT_EQ(got["name"], room.GetDisplayName());
        // Each flag counts as 0 or 1 beside the keyword and the name, so a room with just HVAC and
        // a fan has 4 members. An entry for an appliance the room lacks is caught here, since the
        // checks below look only at those it has.
        EXPECT_EQ(got.size(), 2u + room.HasHVAC + room.HasFan + room.HasMusic + room.HasComputer + room.HasCoffee);
        if (room.HasHVAC) {
            EXPECT_EQ(got["hvac"]["mode"], Mode(room.HVAC));
            EXPECT_EQ(got["hvac"]["setting"], room.HVAC.GetThermostat());
            EXPECT_EQ(got["hvac"]["ambient"], room.HVAC.GetAmbient());
        }
        if (room.HasFan) {
            EXPECT_EQ(got["fan"]["on"], room.Fan.IsOn());
            EXPECT_EQ(got["fan"]["speed"], room.Fan.GetSpeed());
        }
        if (room.HasMusic) {
            EXPECT_EQ(got["music"]["on"], room.Music.IsOn());
            EXPECT_EQ(got["music"]["volume"], room.Music.GetVolume());
        }
        if (room.HasComputer) {
            EXPECT_EQ(got["computer"]["on"], room.Computer.IsOn());
        }
        if (room.HasCoffee) {
            EXPECT_EQ(got["coffee"]["brewed"], room.Coffee.IsBrewed());
            EXPECT_EQ(got["coffee"]["age"], room.Coffee.GetAge());
        }
    }
    // Compares the whole object, so an additional member would fail as well as a wrong value.
    EXPECT_EQ(status["garage_door"], StateJson({{"open", system.House().GarageDoor->IsOpen()}}));
    EXPECT_EQ(status["security"], StateJson({{"active", system.House().SecuritySystem->IsActive()}}));
}

TEST_F(StatusTest, TextIsAnAlignedTableOfTheHouseAsTheCoreHasIt)
{
    const std::vector<std::string> output = Lines(ShellOutput({}, input));
    // The heading, one row per room and the two house-wide devices. The log comes first, so the
    // table is cut from the end of the output; the size check keeps that cut inside the vector.
    const std::size_t tableLines = 1 + kRoomTable.size() + 2;
    ASSERT_GE(output.size(), tableLines);
    const std::vector<std::string> table(output.end() - static_cast<std::ptrdiff_t>(tableLines), output.end());

    const std::vector<std::string> headings = {"Room",  "Mode",   "Setting",  "Ambient", "Fan", "Speed",
                                               "Music", "Volume", "Computer", "Coffee",  "Age"};
    // Words on the left of their column, numbers on the right.
    const std::vector<bool> right = {false, false, true, true, false, true, false, true, false, false, true};
    const std::vector<Cell> heading = Cells(table[0]);
    ASSERT_EQ(heading.size(), headings.size()) << table[0];
    for (std::size_t c = 0; c < headings.size(); ++c)
        EXPECT_EQ(heading[c].text, headings[c]);

    for (std::size_t i = 0; i < kRoomTable.size(); ++i) {
        const TRoom& room = Room(kRoomTable[i].displayName);
        const std::string& line = table[1 + i];
        SCOPED_TRACE(line);
        const auto number = [](int value) { return std::to_string(value); };
        // An absent appliance puts "-" in each of its columns, so a row has 11 cells whatever the
        // room holds and the cell numbers match the headings.
        const std::vector<std::string> expected = {
            room.GetDisplayName(),
            room.HasHVAC ? Mode(room.HVAC) : "-",
            room.HasHVAC ? number(room.HVAC.GetThermostat()) : "-",
            room.HasHVAC ? number(room.HVAC.GetAmbient()) : "-",
            room.HasFan ? OnOff(room.Fan.IsOn()) : "-",
            room.HasFan ? number(room.Fan.GetSpeed()) : "-",
            room.HasMusic ? OnOff(room.Music.IsOn()) : "-",
            room.HasMusic ? number(room.Music.GetVolume()) : "-",
            room.HasComputer ? OnOff(room.Computer.IsOn()) : "-",
            room.HasCoffee ? (room.Coffee.IsBrewed() ? "brewed" : "clean") : "-",
            room.HasCoffee ? number(room.Coffee.GetAge()) : "-",
        };
        const std::vector<Cell> cells = Cells(line);
        ASSERT_EQ(cells.size(), expected.size());
        for (std::size_t c = 0; c < expected.size(); ++c) {
            EXPECT_EQ(cells[c].text, expected[c]) << headings[c];
            // Numbers must end in the column where their heading ends: under a "Setting" that
            // starts at 20 and ends at 27, "60" has to start at 25.
            if (right[c])
                EXPECT_EQ(cells[c].start + cells[c].text.size(), heading[c].start + heading[c].text.size())
                    << headings[c] << " ends where its heading ends";
            else
                EXPECT_EQ(cells[c].start, heading[c].start) << headings[c] << " starts where its heading starts";
        }
        // Cells ignores blanks at the end of a row, so padding after the last column has to be
        // looked for separately.
        EXPECT_NE(line.back(), ' ');
    }
    EXPECT_EQ(table[tableLines - 2],
              std::string("Garage door: ") + (system.House().GarageDoor->IsOpen() ? "open" : "closed"));
    EXPECT_EQ(table[tableLines - 1],
              std::string("Security system: ") + (system.House().SecuritySystem->IsActive() ? "on-line" : "disabled"));
}

TEST_F(StatusTest, TheTableFollowsTheLogAndLeavesItAlone)
{
    // Without :status the output is the log; with it, the same log and then
    // the table, so the directive added no line to the log itself.
    std::string withoutStatus = input.substr(0, input.size() - std::string(":status\n").size());
    const std::string log = ShellOutput({}, withoutStatus);
    // A command after :status shows that the log goes on normally once the table is printed.
    const std::string both = ShellOutput({}, input + "show kitchen fan\n");
    ASSERT_EQ(both.compare(0, log.size(), log), 0);
    const std::vector<std::string> after = Lines(both.substr(log.size()));
    // After the common log come the table, with its heading, rooms and two device lines, and two
    // lines for the added command, the first being its echo.
    ASSERT_EQ(after.size(), 1 + kRoomTable.size() + 2 + 2);
    EXPECT_EQ(after[after.size() - 2], "User command: show kitchen fan");
}

} // namespace
} // namespace hc
