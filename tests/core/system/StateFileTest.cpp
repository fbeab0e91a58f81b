/*
 * Checks how a house's state becomes a JSON document and comes back from it. HouseDocument takes
 * the document from a house, CheckStateDocument answers with an empty string or the name of a bad
 * field, and RestoreHouse puts the document into a new house. The tests with a state path go
 * through PrepareSimulation, which fills a setup or refuses with an error; a Simulation built on
 * that setup then does the saving. The Simulation works on a Headless house's system, so the house
 * is declared first and outlives it.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

#include <limits>

#include "core/house/StateDocument.h"
#include "core/system/Simulation.h"
#include "core/system/StateFile.h"
#include "support/Headless.h"
#include "support/Snapshot.h"

namespace hc {
namespace {

using testing::Headless;
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path)
{
    // Binary mode keeps the bytes as they are on disk, so contents can be compared exactly. A file
    // that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder that lasts as long as the object and is removed with its contents. Declare it before
// any Simulation that saves into it: locals are destroyed in reverse order, so the folder then
// goes last.
struct TempDir {
    TempDir()
    {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/house-state-XXXXXX";
        path = ::mkdtemp(pattern);
    }
    ~TempDir() { fs::remove_all(path); }
    fs::path path;
};

// A file may give a pot any age: it comes back at once, and ages no further
// than an age can say.
TEST(StateFile, APotOfAnyAgeIsRestoredAtOnceAndNeverWrapsRound)
{
    Headless saved;
    StateJson document = HouseDocument(saved.system.House());
    // Rooms are taken by reference so that the edit lands in the document. The pot is marked
    // brewed because the check accepts no age but 0 for one that is not.
    for (StateJson& room : document["rooms"])
        if (room.contains("coffee"))
            room["coffee"] = {{"brewed", true}, {"age", std::numeric_limits<std::int32_t>::max()}};
    // The largest 32-bit value is still inside the accepted range of 0 to 2147483647.
    ASSERT_EQ(CheckStateDocument(document), "");
    Headless restored;
    RestoreHouse(restored.system, document);
    // Four ticks make a minute, so these eight would carry the age two past the largest value if
    // it did not stop there.
    restored.Ticks(8);
    EXPECT_EQ(restored.Room("Office").Coffee.GetAge(), std::numeric_limits<std::int32_t>::max());
    EXPECT_TRUE(restored.Room("Office").Coffee.IsBrewed());
}

TEST(StateFile, TheBuiltInHousesDocumentPassesTheCheck)
{
    Headless h;
    EXPECT_EQ(CheckStateDocument(HouseDocument(h.system.House())), "");
}

// What a user's restart must give back: a changed house restored into a
// new one looks as if the same statements had set it, widgets and radio
// groups included.
TEST(StateFile, ARestoredHouseLooksAsIfStatementsHadSetIt)
{
    // The statements touch switches, settings, speed, volume, both kinds of change to a pot, the
    // garage door and security, so that each sort of field differs from what a new house may hold.
    const std::vector<std::string> statements = {
        "off bedroom1 ac",      "set office heat 88",   "speed kitchen fan 2", "on kitchen fan",
        "volume pool music 77", "on library computer",  "brew office coffee",  "open garagedoor",
        "off security",         "clean kitchen coffee", "set pool ac 55",
    };
    Headless changed;
    for (const std::string& statement : statements)
        changed.Run(statement);
    changed.Ticks(4 * 7); // the office's pot is 7 minutes old
    const StateJson document = HouseDocument(changed.system.House());
    ASSERT_EQ(CheckStateDocument(document), "");

    Headless restored;
    RestoreHouse(restored.system, document);
    // Compared before either house ticks again, since ticking ages the pots. The document says
    // nothing of captions or radio groups, which is why those are checked separately below.
    EXPECT_EQ(HouseDocument(restored.system.House()), document);
    // 28 ticks at four to the minute give 7. The restored house has not ticked yet, so this age
    // can come from the document alone.
    EXPECT_EQ(restored.Room("Office").Coffee.GetAge(), 7);
    EXPECT_EQ(restored.WidgetNamed("BitBtn63").caption, changed.WidgetNamed("BitBtn63").caption);
    EXPECT_EQ(restored.controls.RadioGroup1().ItemIndex(), 0) << "the door's group shows it open";
    EXPECT_EQ(restored.controls.RadioGroup2().ItemIndex(), 1);
    EXPECT_EQ(restored.console().Log().size(), 1U) << "a restore writes no statement into the log";
    // Every widget as the statements left it, on the same animation frame.
    changed.Ticks(4);
    restored.Ticks(4);
    // Gives one line per widget, made of its name, caption and glyph number, so that a failed
    // comparison shows which widget differs. Empty names in the table are skipped because they
    // have no widget to look up.
    const auto widgetsOf = [](Headless& h) {
        std::vector<std::string> faces;
        for (const WidgetRow& row : kWidgetTable)
            for (const std::string_view name : row.widgets)
                if (!name.empty()) {
                    const RecordingWidget& widget = *h.controls.Recording(std::string(name));
                    faces.push_back(std::string(name) + " " + widget.caption + " " +
                                    std::to_string(static_cast<int>(widget.glyph)));
                }
        return faces;
    };
    EXPECT_EQ(widgetsOf(restored), widgetsOf(changed));
}

// Each row spoils one field of the built-in house's document; the answer
// names that field first.
TEST(StateFile, TheFirstBadFieldIsNamed)
{
    // One way to damage a good document: fault labels the row in a failure message, spoil edits
    // the document in place, and error is the complete answer expected.
    struct Row {
        const char* fault;
        std::function<void(StateJson&)> spoil;
        const char* error;
    };
    const Row rows[] = {
        {"setting out of range", [](StateJson& d) { d["rooms"][2]["hvac"]["setting"] = 91; },
         "rooms[2].hvac.setting: must be a whole number from 50 to 90"},
        {"setting not whole", [](StateJson& d) { d["rooms"][2]["hvac"]["setting"] = 72.5; },
         "rooms[2].hvac.setting: must be a whole number from 50 to 90"},
        {"speed 0", [](StateJson& d) { d["rooms"][0]["fan"]["speed"] = 0; },
         "rooms[0].fan.speed: must be a whole number from 1 to 3"},
        {"volume as a string", [](StateJson& d) { d["rooms"][17]["music"]["volume"] = "50"; },
         "rooms[17].music.volume: must be a whole number from 0 to 100"},
        {"mode unknown", [](StateJson& d) { d["rooms"][5]["hvac"]["mode"] = "auto"; },
         "rooms[5].hvac.mode: must be one of \"off\", \"heat\", \"cool\""},
        {"a foreign house's room", [](StateJson& d) { d["rooms"][0]["keyword"] = "GARAGE"; },
         "rooms[0].keyword: must be \"BEDROOM1\" (rooms in build order)"},
        {"a room too few", [](StateJson& d) { d["rooms"].erase(d["rooms"].size() - 1); },
         "rooms: must list the house's 18 rooms, not 17"},
        {"an appliance the room lacks",
         [](StateJson& d) {
             // The fan itself is well formed, with speed 1 inside 1 to 3, so the refusal must come
             // from the room having no fan.
             d["rooms"][5]["fan"] = {{"on", true}, {"speed", 1}};
         },
         "rooms[5].fan: is not an appliance of Bathroom 1"},
        {"an appliance missing", [](StateJson& d) { d["rooms"][14].erase("coffee"); }, "rooms[14].coffee: is missing"},
        {"an unknown field", [](StateJson& d) { d["rooms"][14]["coffee"]["strength"] = 3; },
         "rooms[14].coffee.strength: is not a field of the house's state"},
        {"a clean pot with an age", [](StateJson& d) { d["rooms"][12]["coffee"]["age"] = 3; },
         "rooms[12].coffee.age: must be 0 for a pot that is not brewed"},
        {"a negative age", [](StateJson& d) { d["rooms"][14]["coffee"]["age"] = -1; },
         "rooms[14].coffee.age: must be a whole number from 0 to 2147483647"},
        {"door as a word", [](StateJson& d) { d["garage_door"]["open"] = "no"; },
         "garage_door.open: must be true or false"},
        {"security missing", [](StateJson& d) { d.erase("security"); }, "security: is missing"},
        {"the first of two faults",
         [](StateJson& d) {
             // Two top-level faults at once: the answer must name rooms and leave the absent
             // garage_door unmentioned.
             d["rooms"] = 3;
             d.erase("garage_door");
         },
         "rooms: must be an array"},
        {"a field missing before a bad one",
         [](StateJson& d) {
             // Here one field is absent and another is bad in the same object. The expected answer
             // names the bad mode, not the missing ambient.
             d["rooms"][1]["hvac"].erase("ambient");
             d["rooms"][1]["hvac"]["mode"] = "warm";
         },
         "rooms[1].hvac.mode: must be one of \"off\", \"heat\", \"cool\""},
        {"the speed missing", [](StateJson& d) { d["rooms"][1]["fan"].erase("speed"); },
         "rooms[1].fan.speed: is missing"},
        {"a top-level stranger", [](StateJson& d) { d["version"] = 2; },
         "version: is not a field of the house's state"},
        {"not an object", [](StateJson& d) { d = StateJson::array(); },
         "the document must be a JSON object (the :status document)"},
        {"ambient beyond a whole number's range", [](StateJson& d) { d["rooms"][3]["hvac"]["ambient"] = 2147483648U; },
         "rooms[3].hvac.ambient: must be a whole number from -2147483648 to 2147483647"},
        {"an unknown action", [](StateJson& d) { d["rooms"][3]["hvac"]["action"] = "defrosting"; },
         "rooms[3].hvac.action: must be one of \"off\", \"idle\", \"heating\", \"cooling\""},
    };
    Headless h;
    for (const Row& row : rows) {
        // Each row starts from a fresh document, so one row's damage cannot reach the next; the
        // house itself is not changed.
        StateJson document = HouseDocument(h.system.House());
        row.spoil(document);
        EXPECT_EQ(CheckStateDocument(document), row.error) << row.fault;
    }
}

TEST(StateFile, ADamagedFileIsRefusedAndLeftAsItWas)
{
    TempDir dir;
    const fs::path path = dir.path / "house.json";
    // The text is 35 bytes long and stops inside a string, so the parser runs out at byte 36, the
    // number the error gives.
    const std::string torn = "{\"rooms\":[{\"keyword\":\"BEDROOM1\",\"na";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read below.
    std::ofstream(path) << torn;
    RunOptions options;
    options.statePath = path.string();
    SimulationSetup setup;
    std::string error;
    EXPECT_FALSE(PrepareSimulation(options, setup, error));
    EXPECT_EQ(error, "state file '" + path.string() + "': not JSON (byte 36)");
    EXPECT_EQ(ReadAll(path), torn);
}

TEST(StateFile, AMissingFileIsCreatedWithTheBuiltInHouse)
{
    TempDir dir;
    const fs::path path = dir.path / "house.json";
    RunOptions options;
    options.statePath = path.string();
    SimulationSetup setup;
    std::string error;
    ASSERT_TRUE(PrepareSimulation(options, setup, error)) << error;
    // An empty restored tells a new file from one that was read: there is no earlier state to put
    // back.
    EXPECT_FALSE(setup.restored);
    Headless h;
    {
        // The first save is already counted once the constructor returns, with no call to Service.
        // The inner scope ends the Simulation before the file is read.
        Simulation simulation(h.system, setup);
        EXPECT_EQ(simulation.Saves(), 1);
    }
    // The file holds the document as JsonLine writes it, plus one newline.
    EXPECT_EQ(ReadAll(path), JsonLine(HouseDocument(h.system.House())) + "\n");
    EXPECT_FALSE(fs::exists(dir.path / "house.json.new")) << "no sibling left behind";
}

TEST(StateFile, AMissingFileInADirectoryThatTakesNoneIsRefusedAtTheStart)
{
    RunOptions options;
    options.statePath = "/nonexistent-house-dir/state.json";
    SimulationSetup setup;
    std::string error;
    // The refusal comes from PrepareSimulation, before any Simulation exists, so a folder that
    // cannot be written to is reported at the start and not at a later save.
    EXPECT_FALSE(PrepareSimulation(options, setup, error));
    // Searched for as a part of the message, which leaves open whatever text follows the folder's
    // name.
    EXPECT_NE(
        error.find("state file '/nonexistent-house-dir/state.json': cannot create it in '/nonexistent-house-dir'"),
        std::string::npos)
        << error;
}

// A burst is saved once a second at the most, never inside a statement,
// and its last state always at the end.
TEST(StateFile, ABurstIsSavedOnceASecondAndItsEndAtExit)
{
    TempDir dir;
    const fs::path path = dir.path / "house.json";
    RunOptions options;
    options.statePath = path.string();
    SimulationSetup setup;
    std::string error;
    ASSERT_TRUE(PrepareSimulation(options, setup, error));
    Headless h;
    {
        Simulation simulation(h.system, setup);
        // Service is given its time by the caller, so the test counts forward from this point
        // without sleeping. The creation save has already happened by now.
        const auto start = Simulation::Clock::now();
        EXPECT_FALSE(simulation.SavePending());
        h.Run("on kitchen fan");
        EXPECT_TRUE(simulation.SavePending());
        // The last step has i = 99 and so a time of 495 ms, which keeps the whole burst within a
        // second of the creation save.
        for (int i = 0; i < 100; ++i) {
            h.Run(i % 2 ? "on kitchen fan" : "off kitchen fan");
            simulation.Service(start + std::chrono::milliseconds(i * 5));
        }
        EXPECT_EQ(simulation.Saves(), 1) << "only the creation within the first second";
        // At 1100 ms more than a second has passed since that save, so the whole burst is written
        // by a single further one.
        simulation.Service(start + std::chrono::milliseconds(1100));
        EXPECT_EQ(simulation.Saves(), 2);
        EXPECT_FALSE(simulation.SavePending());
        h.Run("on kitchen fan");
        simulation.Service(start + std::chrono::milliseconds(1500));
        EXPECT_EQ(simulation.Saves(), 2);
    }
    StateJson saved = StateJson::parse(ReadAll(path));
    EXPECT_EQ(saved["rooms"][14]["fan"]["on"], true) << "the exit saved the last change";
}

TEST(StateFile, AStatementThatChangesNothingSavesNothing)
{
    TempDir dir;
    RunOptions options;
    options.statePath = (dir.path / "house.json").string();
    SimulationSetup setup;
    std::string error;
    ASSERT_TRUE(PrepareSimulation(options, setup, error));
    Headless h;
    Simulation simulation(h.system, setup);
    // The first statement only asks, and the second ends in a stray word. Neither may mark the
    // house as changed.
    h.Run("show kitchen fan");
    h.Run("on kitchen fan please");
    EXPECT_FALSE(simulation.SavePending());
}

TEST(StateFile, ThermalRestoreKeepsATemperatureOnItsWayToTheSetting)
{
    Headless saved;
    StateJson document = HouseDocument(saved.system.House());
    // Room 12 is the office. An ambient of 64 with a setting of 72 is a room still being heated,
    // which the check must accept.
    document["rooms"][12]["hvac"] = {{"mode", "heat"}, {"setting", 72}, {"ambient", 64}, {"action", "heating"}};
    ASSERT_EQ(CheckStateDocument(document), "");
    // The setup is filled by hand, without PrepareSimulation or a file; the Simulation restores
    // the house from the document in it.
    SimulationSetup setup;
    setup.options.thermal = true;
    setup.restored = document;
    Headless h;
    Simulation simulation(h.system, setup);
    EXPECT_EQ(h.Room("Office").HVAC.GetAmbient(), 64);
    // The whole hvac object is compared, so mode, setting and the heating action must survive
    // along with the 64 degrees.
    EXPECT_EQ(HouseDocument(h.system.House())["rooms"][12]["hvac"], document["rooms"][12]["hvac"]);

    Headless plain;
    RestoreHouse(plain.system, document);
    EXPECT_EQ(plain.Room("Office").HVAC.GetAmbient(), 72) << "without --thermal the rule lifts it at once";
}

TEST(Simulation, WithoutOptionsItSavesNothingAndMovesNoTemperature)
{
    Headless h;
    const StateJson before = HouseDocument(h.system.House());
    Simulation simulation(h.system, SimulationSetup{});
    EXPECT_EQ(simulation.Thermal(), nullptr);
    // 4000 ticks are 1000 simulated minutes, ample time for a drift to show if temperatures moved
    // without the thermal option.
    h.Ticks(4000);
    h.Run("brew kitchen coffee");
    EXPECT_EQ(simulation.Saves(), 0);
    StateJson after = HouseDocument(h.system.House());
    // Room 14 is the kitchen, whose pot has its age changed by the ticks and the brewing. That one
    // field is copied back so that everything else, the brewed flag included, can be compared
    // exactly.
    after["rooms"][14]["coffee"]["age"] = before["rooms"][14]["coffee"]["age"];
    EXPECT_EQ(after, before);
}

TEST(Simulation, WithThermalEachSimulatedMinuteStepsTheRooms)
{
    SimulationSetup setup;
    setup.options.thermal = true;
    // 55 is below the kitchen's temperature, so with its hvac off the room drifts downwards.
    setup.options.outside = 55;
    Headless h;
    Simulation simulation(h.system, setup);
    h.Ticks(4 * 10); // ten minutes: the kitchen, off, drifts a degree
    EXPECT_EQ(h.Room("Kitchen").HVAC.GetAmbient(), 74);
    const std::vector<std::string> answer = h.Run("show kitchen ambient");
    ASSERT_EQ(answer.size(), 2U);
    EXPECT_NE(answer[1].find("74"), std::string::npos) << answer[1];
}

} // namespace
} // namespace hc
