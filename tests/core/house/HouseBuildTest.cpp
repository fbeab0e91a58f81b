/*
 * Builds houses and single rooms and reads back what comes out: the order of the list, the
 * starting state of the rooms, the two house devices and the lookups by name and by place. AddRoom
 * puts a room at the head of a linked list, so the list runs newest first, while BuiltRoom counts
 * in the order of adding. Tests that are not about the radio groups pass null for them, which
 * gives a house without a console. The last test leaves the house out and calls InitRoom directly,
 * to check how a room's given state turns into appliance state.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/house/House.h"
#include "core/house/Room.h"
#include "core/house/RoomTable.h"
#include "core/seams/Controls.h"

namespace hc {
namespace {

// Follows Next from the head until null, so the keywords come in list order. A house with an empty
// list gives an empty vector.
std::vector<std::string> Keywords(const THouse& house)
{
    std::vector<std::string> keywords;
    for (const TRoom* room = house.RoomList; room != nullptr; room = room->Next) {
        keywords.push_back(room->GetRoomKeyword());
    }
    return keywords;
}

TEST(HouseBuildTest, RoomListRunsFromPoolToBedroomOne)
{
    THouse house;
    house.BuildHouse(nullptr, nullptr);
    const std::vector<std::string> expected = {
        "POOL",       "BASKETBALLCOURT",   "DININGROOM", "KITCHEN",   "LIBRARY",   "OFFICE",
        "LIVINGROOM", "ENTERTAINMENTROOM", "BATHROOM5",  "BATHROOM4", "BATHROOM3", "BATHROOM2",
        "BATHROOM1",  "BEDROOM5",          "BEDROOM4",   "BEDROOM3",  "BEDROOM2",  "BEDROOM1",
    };
    EXPECT_EQ(Keywords(house), expected);
    // The next line reads through the pointer, so an empty list has to stop the test here.
    ASSERT_NE(house.RoomList, nullptr);
    EXPECT_EQ(house.RoomList->GetDisplayName(), "Pool");
}

// The starting state of every room, in RoomList order. A room that lacks an
// appliance shows that appliance in its all-zero state.
struct ExpectedRoom {
    const char* displayName;
    const char* keyword;
    std::int32_t ambient;
    std::int32_t thermostat;
    bool acOn;
    bool heatOn;
    bool hasFan;
    bool fanOn;
    std::int32_t fanSpeed;
    bool musicOn;
    std::int32_t volume;
    bool hasComputer;
    bool computerOn;
    bool hasCoffee;
    bool brewed;
};

constexpr bool Y = true;
constexpr bool N = false;

// clang-format off
const std::vector<ExpectedRoom> kStartingHouse = {
    // name                 keyword              amb therm A/C heat fan on speed music vol comp on coffee brewed
    {"Pool",               "POOL",              75, 75,   N,  Y,   N,  N, 0,    Y,    50, N,   N, N,     N},
    {"Basketball Court",   "BASKETBALLCOURT",   68, 68,   Y,  N,   N,  N, 0,    N,    90, N,   N, N,     N},
    {"Dining Room",        "DININGROOM",        75, 70,   N,  N,   Y,  Y, 1,    N,    40, N,   N, N,     N},
    {"Kitchen",            "KITCHEN",           75, 70,   N,  N,   Y,  N, 3,    N,    20, Y,   N, Y,     Y},
    {"Library",            "LIBRARY",           75, 71,   N,  N,   Y,  N, 1,    Y,     5, Y,   Y, N,     N},
    {"Office",             "OFFICE",            75, 70,   N,  Y,   Y,  Y, 1,    N,    30, Y,   Y, Y,     N},
    {"Living Room",        "LIVINGROOM",        75, 71,   N,  N,   Y,  Y, 2,    Y,    10, N,   N, N,     N},
    {"Entertainment Room", "ENTERTAINMENTROOM", 68, 68,   Y,  N,   Y,  N, 2,    Y,    80, Y,   N, Y,     N},
    {"Bathroom 5",         "BATHROOM5",         71, 71,   Y,  N,   N,  N, 0,    Y,    15, N,   N, N,     N},
    {"Bathroom 4",         "BATHROOM4",         75, 71,   N,  N,   N,  N, 0,    N,     5, N,   N, N,     N},
    {"Bathroom 3",         "BATHROOM3",         75, 74,   N,  Y,   N,  N, 0,    N,    10, N,   N, N,     N},
    {"Bathroom 2",         "BATHROOM2",         70, 70,   Y,  N,   N,  N, 0,    Y,    20, N,   N, N,     N},
    {"Bathroom 1",         "BATHROOM1",         75, 70,   N,  N,   N,  N, 0,    N,    10, N,   N, N,     N},
    {"Bedroom 5",          "BEDROOM5",          75, 65,   N,  Y,   Y,  N, 3,    Y,    35, Y,   Y, N,     N},
    {"Bedroom 4",          "BEDROOM4",          75, 66,   N,  N,   Y,  N, 1,    N,    30, Y,   Y, N,     N},
    {"Bedroom 3",          "BEDROOM3",          75, 70,   N,  Y,   Y,  N, 1,    N,    15, Y,   Y, N,     N},
    {"Bedroom 2",          "BEDROOM2",          75, 70,   N,  Y,   Y,  N, 1,    Y,    15, Y,   Y, N,     N},
    {"Bedroom 1",          "BEDROOM1",          72, 72,   Y,  N,   Y,  Y, 2,    N,    20, N,   N, N,     N},
};
// clang-format on

TEST(HouseBuildTest, EveryRoomStartsInItsTableState)
{
    THouse house;
    house.BuildHouse(nullptr, nullptr);
    // List and table are walked in step, one room for each row. The null check in the loop catches
    // a list that is too short, and the check after the loop one that is too long.
    const TRoom* room = house.RoomList;
    for (const ExpectedRoom& e : kStartingHouse) {
        SCOPED_TRACE(e.displayName);
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->GetDisplayName(), e.displayName);
        EXPECT_EQ(room->GetRoomKeyword(), e.keyword);

        EXPECT_TRUE(room->HasHVAC);
        // The ambient is the value after the thermostat rule has run. Bedroom 1 has its A/C on and
        // stands at its setting of 72, while the Office heats with a setting of 70 and stays at
        // 75, because heat never cools.
        EXPECT_EQ(room->HVAC.GetAmbient(), e.ambient);
        EXPECT_EQ(room->HVAC.GetThermostat(), e.thermostat);
        EXPECT_EQ(room->HVAC.IsACOn(), e.acOn);
        EXPECT_EQ(room->HVAC.IsHeatOn(), e.heatOn);

        EXPECT_EQ(room->HasFan, e.hasFan);
        EXPECT_EQ(room->Fan.IsOn(), e.fanOn);
        // The speed is kept apart from the switch: the Kitchen fan starts off but already has
        // speed 3, while a room without a fan shows 0.
        EXPECT_EQ(room->Fan.GetSpeed(), e.fanSpeed);

        EXPECT_TRUE(room->HasMusic);
        EXPECT_EQ(room->Music.IsOn(), e.musicOn);
        EXPECT_EQ(room->Music.GetVolume(), e.volume);

        EXPECT_EQ(room->HasComputer, e.hasComputer);
        EXPECT_EQ(room->Computer.IsOn(), e.computerOn);

        EXPECT_EQ(room->HasCoffee, e.hasCoffee);
        EXPECT_EQ(room->Coffee.IsBrewed(), e.brewed);
        // Holds for the Kitchen too, whose pot starts brewed: it is brewed at build time with no
        // minute counted yet.
        EXPECT_EQ(room->Coffee.GetAge(), 0);

        // Binding is the console's step; the build leaves every room unbound.
        EXPECT_EQ(room->HVAC.GetRoom(), nullptr);
        EXPECT_EQ(room->Fan.GetRoom(), nullptr);
        EXPECT_EQ(room->Music.GetRoom(), nullptr);
        EXPECT_EQ(room->Computer.GetRoom(), nullptr);
        EXPECT_EQ(room->Coffee.GetRoom(), nullptr);
        EXPECT_EQ(room->Display, nullptr);
        EXPECT_EQ(room->HVACWidget, nullptr);
        EXPECT_EQ(room->MusicWidget, nullptr);

        room = room->Next;
    }
    EXPECT_EQ(room, nullptr);
}

TEST(HouseBuildTest, DevicesStartFromTheRadioGroupSelections)
{
    // Item 0 of the garage group is "Open", of the security group "Enabled";
    // no group stands for a house without a console.
    struct Case {
        const char* name;
        // Empty means that BuildHouse gets a null pointer for this group, not a group without a
        // selection.
        std::optional<int> garageIndex;
        std::optional<int> securityIndex;
        bool doorOpen;
        bool securityActive;
    };
    // Each missing group falls back on its own: no garage group gives a closed door, no security
    // group an active system. Together that is the same start as the row Closed / Enabled.
    const std::vector<Case> cases = {
        {"Open / Enabled", 0, 0, true, true},
        {"Open / Not active", 0, 1, true, false},
        {"Closed / Enabled (the console's design)", 1, 0, false, true},
        {"Closed / Not active", 1, 1, false, false},
        {"no radio groups", std::nullopt, std::nullopt, false, true},
        {"garage group only, Open", 0, std::nullopt, true, true},
        {"security group only, Not active", std::nullopt, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The groups are declared before the house and are therefore destroyed after it, so the
        // pointers given to BuildHouse stay valid for the whole life of the house.
        std::optional<PlainRadioGroup> garage;
        std::optional<PlainRadioGroup> security;
        if (c.garageIndex) {
            garage.emplace(*c.garageIndex);
        }
        if (c.securityIndex) {
            security.emplace(*c.securityIndex);
        }
        THouse house;
        // &* turns a filled optional into the address of its group; an empty one must become null
        // and may not be dereferenced.
        house.BuildHouse(garage ? &*garage : nullptr, security ? &*security : nullptr);
        ASSERT_NE(house.GarageDoor, nullptr);
        ASSERT_NE(house.SecuritySystem, nullptr);
        EXPECT_EQ(house.GarageDoor->IsOpen(), c.doorOpen);
        EXPECT_EQ(house.SecuritySystem->IsActive(), c.securityActive);
        // Building reads the groups; it does not move them.
        if (garage) {
            EXPECT_EQ(garage->ItemIndex(), *c.garageIndex);
        }
        if (security) {
            EXPECT_EQ(security->ItemIndex(), *c.securityIndex);
        }
    }
}

TEST(HouseBuildTest, FindRoomByNameMatchesTheDisplayNameExactly)
{
    THouse house;
    house.BuildHouse(nullptr, nullptr);
    struct Case {
        const char* name;
        const char* expectedKeyword; // nullptr: no room
    };
    // The near misses differ by letter case, by using the keyword, by a space at one end or by
    // stopping short of the number. A lookup that ignored case, trimmed its input or matched a
    // prefix would return a room for one of them.
    const std::vector<Case> cases = {
        {"Bedroom 1", "BEDROOM1"},
        {"Pool", "POOL"},
        {"Entertainment Room", "ENTERTAINMENTROOM"},
        {"bedroom 1", nullptr},
        {"BEDROOM 1", nullptr},
        {"BEDROOM1", nullptr},
        {"Bedroom 1 ", nullptr},
        {" Bedroom 1", nullptr},
        {"Bedroom", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        // The quotes make a leading or trailing space visible in a failure message.
        SCOPED_TRACE(std::string("FindRoomByName(\"") + c.name + "\")");
        const TRoom* room = house.FindRoomByName(c.name);
        if (c.expectedKeyword == nullptr) {
            EXPECT_EQ(room, nullptr);
        } else {
            ASSERT_NE(room, nullptr);
            EXPECT_EQ(room->GetRoomKeyword(), c.expectedKeyword);
        }
    }
}

TEST(HouseBuildTest, AddRoomPutsEachNewRoomAtTheHead)
{
    THouse house;
    // Only two flags are set; the values keep their defaults, since this test is about links and
    // not about appliance state.
    RoomState state;
    state.hasHVAC = true;
    state.hasMusic = true;
    TRoom& first = house.AddRoom("First", "FIRST", state);
    EXPECT_EQ(house.RoomList, &first);
    EXPECT_EQ(first.Next, nullptr);
    TRoom& second = house.AddRoom("Second", "SECOND", state);
    EXPECT_EQ(house.RoomList, &second);
    // The second room must link to the very object returned by the first call, so adding a room
    // may not move the earlier ones.
    EXPECT_EQ(second.Next, &first);
    EXPECT_EQ(house.FindRoomByName("First"), &first);
    // Having an HVAC does not give a room its widget: the state says hasHVAC, yet the pointer
    // stays null.
    EXPECT_EQ(first.HVACWidget, nullptr);
    EXPECT_EQ(first.CoffeeWidget, nullptr);
}

TEST(HouseBuildTest, BuildingAgainStartsFromAnEmptyList)
{
    THouse house;
    house.BuildHouse(nullptr, nullptr);
    // The head of the list is the Pool, which starts at volume 50. Setting 99 leaves a mark that a
    // room carried over from the first build would still show.
    house.RoomList->Music.SetState(false, 99);
    house.BuildHouse(nullptr, nullptr);
    // A second build that added to the old list would give 36 rooms.
    EXPECT_EQ(Keywords(house).size(), 18u);
    EXPECT_EQ(house.FindRoomByName("Pool")->Music.GetVolume(), 50);
}

// The binding finds each row's room by its place in the build: that place
// must name the room the table's row describes, in a house built again too,
// and a room added afterwards must not move the table's rooms.
TEST(HouseBuildTest, EachBuiltRoomIsFoundByItsRowOfTheRoomTable)
{
    THouse house;
    house.BuildHouse(nullptr, nullptr);
    // Builds a second time on purpose: place 0 must then mean the first room of the new build, not
    // one left from the old.
    house.BuildHouse(nullptr, nullptr);
    // Adds a room behind the table's places. It borrows the first row's state, which has no part
    // in the checks.
    house.AddRoom("Attic", "ATTIC", kRoomTable[0].state);
    for (std::size_t i = 0; i < kRoomTable.size(); ++i) {
        SCOPED_TRACE(kRoomTable[i].displayName);
        TRoom& room = house.BuiltRoom(i);
        // Compares addresses, so the place and the display name must lead to the same room object,
        // not just to rooms that look alike.
        EXPECT_EQ(&room, house.FindRoomByName(kRoomTable[i].displayName));
        EXPECT_EQ(room.GetRoomKeyword(), kRoomTable[i].keyword);
    }
    // The table's places run from 0 to size minus one, so the added room gets the next number. It
    // is the head of the list all the same, as the two orders run in opposite directions.
    EXPECT_EQ(house.BuiltRoom(kRoomTable.size()).GetDisplayName(), "Attic");
    EXPECT_EQ(house.BuiltRoom(static_cast<std::size_t>(RoomPlace::Pool)).GetDisplayName(), "Pool");
}

// The state is what goes into InitRoom; the values after it are what the appliances must show
// afterwards, which can differ from the state.
struct InitCase {
    const char* name;
    RoomState state;
    std::int32_t ambient;
    std::int32_t thermostat;
    bool acOn;
    bool heatOn;
    bool fanOn;
    std::int32_t fanSpeed;
    bool musicOn;
    std::int32_t volume;
    bool computerOn;
    bool brewed;
};

// Fills in the HVAC part alone. The other flags keep their defaults, so the rows that use it
// expect zero and false for everything else.
RoomState Hvac(bool acOn, bool heatOn, std::int32_t ambient, std::int32_t thermostat)
{
    RoomState s;
    s.hasHVAC = true;
    s.acOn = acOn;
    s.heatOn = heatOn;
    s.ambient = ambient;
    s.thermostat = thermostat;
    return s;
}

TEST(InitRoomTest, AppliesOnlyWhatTheRoomHasInTheOrderOfTheSteps)
{
    RoomState lacksAll; // every Has flag false, every value set
    lacksAll.acOn = true;
    lacksAll.ambient = 75;
    lacksAll.thermostat = 72;
    lacksAll.fanOn = true;
    lacksAll.fanSpeed = 2;
    lacksAll.musicOn = true;
    lacksAll.volume = 30;
    lacksAll.computerOn = true;
    lacksAll.coffeeBrewed = true;

    // The values are the same as in lacksAll and only the flags differ. This ties the outcome to
    // the flags: an ambient of 75 with setting 72 ends as 0 without an HVAC and as 72 with one
    // whose A/C is on.
    RoomState hasAll = lacksAll;
    hasAll.hasHVAC = hasAll.hasFan = hasAll.hasMusic = hasAll.hasComputer = hasAll.hasCoffee = true;

    RoomState badFanSpeed = hasAll;
    // Speed 5 is out of range and the fan is fresh, so the fan ends switched on at speed 0; the
    // rest of the room is set as usual.
    badFanSpeed.fanSpeed = 5;

    // With A/C and heat both given, the A/C goes on first and cannot move 75 towards 78; the heat
    // then switches it off and warms the room to 78. In the other order the A/C would be the one
    // left on.
    const std::vector<InitCase> cases = {
        {"A/C on, set to 72, cools from 75", Hvac(true, false, 75, 72), 72, 72, true, false, false, 0, false, 0, false,
         false},
        {"A/C on, set to 80, stays at 75", Hvac(true, false, 75, 80), 75, 80, true, false, false, 0, false, 0, false,
         false},
        {"heat on, set to 74, stays at 75", Hvac(false, true, 75, 74), 75, 74, false, true, false, 0, false, 0, false,
         false},
        {"heat on, set to 78, warms from 75", Hvac(false, true, 75, 78), 78, 78, false, true, false, 0, false, 0, false,
         false},
        {"off, set to 60, stays at 75", Hvac(false, false, 75, 60), 75, 60, false, false, false, 0, false, 0, false,
         false},
        {"A/C and heat both given: heat comes second and wins", Hvac(true, true, 75, 78), 78, 78, false, true, false, 0,
         false, 0, false, false},
        {"a room that has nothing keeps everything zero", lacksAll, 0, 0, false, false, false, 0, false, 0, false,
         false},
        {"a room that has everything takes every value", hasAll, 72, 72, true, false, true, 2, true, 30, true, true},
        {"a bad fan speed is not applied", badFanSpeed, 72, 72, true, false, true, 0, true, 30, true, true},
    };
    for (const InitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Only its address matters here: InitRoom has to store it as the link to the following
        // room.
        TRoom next;
        TRoom room;
        room.InitRoom("Den", "DEN", &next, c.state);
        EXPECT_EQ(room.GetDisplayName(), "Den");
        EXPECT_EQ(room.GetRoomKeyword(), "DEN");
        EXPECT_EQ(room.Next, &next);
        // The flags are taken over as given, also when they are false and the values that come
        // with them are passed over.
        EXPECT_EQ(room.HasHVAC, c.state.hasHVAC);
        EXPECT_EQ(room.HasFan, c.state.hasFan);
        EXPECT_EQ(room.HasMusic, c.state.hasMusic);
        EXPECT_EQ(room.HasComputer, c.state.hasComputer);
        EXPECT_EQ(room.HasCoffee, c.state.hasCoffee);
        EXPECT_EQ(room.HVAC.GetAmbient(), c.ambient);
        EXPECT_EQ(room.HVAC.GetThermostat(), c.thermostat);
        EXPECT_EQ(room.HVAC.IsACOn(), c.acOn);
        EXPECT_EQ(room.HVAC.IsHeatOn(), c.heatOn);
        EXPECT_EQ(room.Fan.IsOn(), c.fanOn);
        EXPECT_EQ(room.Fan.GetSpeed(), c.fanSpeed);
        EXPECT_EQ(room.Music.IsOn(), c.musicOn);
        EXPECT_EQ(room.Music.GetVolume(), c.volume);
        EXPECT_EQ(room.Computer.IsOn(), c.computerOn);
        EXPECT_EQ(room.Coffee.IsBrewed(), c.brewed);
        EXPECT_EQ(room.Coffee.GetAge(), 0);
    }
}

} // namespace
} // namespace hc
