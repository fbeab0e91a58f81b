/*
 * Runs appliance operations against rooms that are bound in different ways and counts the widget
 * refreshes that come out. All tests but the last walk one shared list of operations, with a fresh
 * BoundRoom for each row so that no refresh carries over to the next. The display records the kind
 * and the address of what it was asked to show, which ties a refresh to one appliance of one room.
 * From a fully bound room the tests take away one link at a time, the back-reference, the display
 * or a widget, and check what still gets through.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/house/Appliances.h"
#include "core/house/Room.h"
#include "core/house/RoomTable.h"
#include "core/seams/Controls.h"

namespace hc {
namespace {

enum class Kind { HVAC, Fan, Music, Computer, Coffee };

// The binding test compares these names instead of the enum values, so a failure prints "fan"
// against "music". The "?" is reached only by a value outside the enumerators.
const char* KindName(Kind kind)
{
    switch (kind) {
    case Kind::HVAC: return "HVAC";
    case Kind::Fan: return "fan";
    case Kind::Music: return "music";
    case Kind::Computer: return "computer";
    case Kind::Coffee: return "coffee";
    }
    return "?";
}

// Records every refresh with the appliance it was asked to show.
class CountingDisplay final : public ApplianceDisplay {
public:
    struct Call {
        Kind kind;
        // An untyped address lets five appliance types share one vector. It is compared for
        // identity and not read through.
        const void* appliance;
    };

    void RefreshHVACWidget(const THVAC& hvac) override { calls.push_back({Kind::HVAC, &hvac}); }
    void RefreshFanWidget(const TFan& fan) override { calls.push_back({Kind::Fan, &fan}); }
    void RefreshMusicWidget(const TMusic& music) override { calls.push_back({Kind::Music, &music}); }
    void RefreshComputerWidget(const TComputer& computer) override { calls.push_back({Kind::Computer, &computer}); }
    void RefreshCoffeeWidget(const TCoffee& coffee) override { calls.push_back({Kind::Coffee, &coffee}); }

    std::vector<Call> calls;
};

// Gives the address a correct refresh must carry. This works because the display is handed the
// room's own member; a copy of the appliance would have another address.
const void* ApplianceOf(const TRoom& room, Kind kind)
{
    switch (kind) {
    case Kind::HVAC: return &room.HVAC;
    case Kind::Fan: return &room.Fan;
    case Kind::Music: return &room.Music;
    case Kind::Computer: return &room.Computer;
    case Kind::Coffee: return &room.Coffee;
    }
    return nullptr;
}

// Returns the pointer by reference, so a test can assign nullptr to the room's own slot. The
// function must return some slot on every path, hence the fallback after the switch.
Widget*& WidgetOf(TRoom& room, Kind kind)
{
    switch (kind) {
    case Kind::HVAC: return room.HVACWidget;
    case Kind::Fan: return room.FanWidget;
    case Kind::Music: return room.MusicWidget;
    case Kind::Computer: return room.ComputerWidget;
    case Kind::Coffee: return room.CoffeeWidget;
    }
    return room.HVACWidget;
}

// What the console's binding leaves on a room: widgets, display, and the
// appliances' back-reference.
struct BoundRoom {
    // The room holds addresses of the sibling members below and the appliances hold the room's
    // address. A copied BoundRoom would still point into the original, so build it in place.
    TRoom room;
    RecordingWidget hvac, fan, music, computer, coffee;
    CountingDisplay display;

    // Passing false leaves widgets and display in place but the appliances without a room, which
    // isolates the back-reference.
    explicit BoundRoom(bool setApplianceRooms = true)
    {
        room.HVACWidget = &hvac;
        room.FanWidget = &fan;
        room.MusicWidget = &music;
        room.ComputerWidget = &computer;
        room.CoffeeWidget = &coffee;
        room.Display = &display;
        if (setApplianceRooms) {
            room.HVAC.SetRoom(&room);
            room.Fan.SetRoom(&room);
            room.Music.SetRoom(&room);
            room.Computer.SetRoom(&room);
            room.Coffee.SetRoom(&room);
        }
    }
};

struct Operation {
    const char* name;
    Kind kind;
    std::function<void(TRoom&)> run;
    int refreshes; // on a room bound with every widget
};

// The thermostat rule redraws the widget itself, so the operations that
// apply it redraw twice.
const std::vector<Operation>& Operations()
{
    // Built on the first call and then shared; the lambdas keep no state and act on the room they
    // are given. A refused value still costs one refresh: SetState(true, 9) drops the speed but
    // takes the switch.
    static const std::vector<Operation> operations = {
        {"THVAC::TurnACOn", Kind::HVAC, [](TRoom& r) { r.HVAC.TurnACOn(); }, 2},
        {"THVAC::TurnHeatOn", Kind::HVAC, [](TRoom& r) { r.HVAC.TurnHeatOn(); }, 2},
        {"THVAC::SetThermostat", Kind::HVAC, [](TRoom& r) { r.HVAC.SetThermostat(68); }, 2},
        {"THVAC::TurnOff", Kind::HVAC, [](TRoom& r) { r.HVAC.TurnOff(); }, 1},
        {"THVAC::SetAmbient", Kind::HVAC, [](TRoom& r) { r.HVAC.SetAmbient(75); }, 1},
        {"TFan::TurnOn", Kind::Fan, [](TRoom& r) { r.Fan.TurnOn(); }, 1},
        {"TFan::TurnOff", Kind::Fan, [](TRoom& r) { r.Fan.TurnOff(); }, 1},
        {"TFan::SetState", Kind::Fan, [](TRoom& r) { r.Fan.SetState(true, 2); }, 1},
        {"TFan::SetState with an ignored speed", Kind::Fan, [](TRoom& r) { r.Fan.SetState(true, 9); }, 1},
        {"TMusic::TurnOn", Kind::Music, [](TRoom& r) { r.Music.TurnOn(); }, 1},
        {"TMusic::TurnOff", Kind::Music, [](TRoom& r) { r.Music.TurnOff(); }, 1},
        {"TMusic::SetState", Kind::Music, [](TRoom& r) { r.Music.SetState(true, 35); }, 1},
        {"TMusic::SetState with an ignored volume", Kind::Music, [](TRoom& r) { r.Music.SetState(false, 101); }, 1},
        {"TComputer::TurnOn", Kind::Computer, [](TRoom& r) { r.Computer.TurnOn(); }, 1},
        {"TComputer::TurnOff", Kind::Computer, [](TRoom& r) { r.Computer.TurnOff(); }, 1},
        {"TCoffee::Brew", Kind::Coffee, [](TRoom& r) { r.Coffee.Brew(); }, 1},
        {"TCoffee::Clean", Kind::Coffee, [](TRoom& r) { r.Coffee.Clean(); }, 1},
        {"TCoffee::AgeOneMinute", Kind::Coffee,
         [](TRoom& r) {
             // Aging a clean pot changes nothing, so the pot is brewed first. A total of one then
             // shows that aging by itself adds no refresh.
             r.Coffee.Brew();
             r.Coffee.AgeOneMinute();
         },
         1}, // the Brew's refresh only
    };
    return operations;
}

TEST(ApplianceRefreshTest, EachChangeRedrawsItsOwnWidgetOnceBound)
{
    for (const Operation& op : Operations()) {
        SCOPED_TRACE(op.name);
        BoundRoom bound;
        op.run(bound.room);
        // Stops the whole test at the first wrong count, so later operations are not run. For a
        // row with two refreshes, both must pass the checks in the loop.
        ASSERT_EQ(bound.display.calls.size(), static_cast<std::size_t>(op.refreshes));
        for (const CountingDisplay::Call& call : bound.display.calls) {
            EXPECT_STREQ(KindName(call.kind), KindName(op.kind));
            EXPECT_EQ(call.appliance, ApplianceOf(bound.room, op.kind));
        }
    }
}

TEST(ApplianceRefreshTest, NothingIsRedrawnBeforeTheAppliancesHaveARoom)
{
    for (const Operation& op : Operations()) {
        SCOPED_TRACE(op.name);
        BoundRoom bound(/*setApplianceRooms=*/false);
        op.run(bound.room);
        EXPECT_TRUE(bound.display.calls.empty());
    }
}

TEST(ApplianceRefreshTest, NothingIsRedrawnInARoomWithoutConsole)
{
    for (const Operation& op : Operations()) {
        SCOPED_TRACE(op.name);
        BoundRoom bound;
        // Removed after binding, so the widgets and back-references are still there and only the
        // absent display can explain the silence.
        bound.room.Display = nullptr;
        op.run(bound.room);
        EXPECT_TRUE(bound.display.calls.empty());
    }
}

TEST(ApplianceRefreshTest, AMissingWidgetSilencesAllButMusic)
{
    // The music refresh must still run so that the console can report the
    // missing widget as a program error.
    for (const Operation& op : Operations()) {
        SCOPED_TRACE(op.name);
        BoundRoom bound;
        WidgetOf(bound.room, op.kind) = nullptr;
        op.run(bound.room);
        // TMusic::TurnOn still expects 1 here, while THVAC::TurnACOn expects 0 in place of its
        // usual 2.
        const std::size_t expected = op.kind == Kind::Music ? static_cast<std::size_t>(op.refreshes) : 0;
        EXPECT_EQ(bound.display.calls.size(), expected);
    }
}

TEST(ApplianceRefreshTest, AnotherKindsMissingWidgetDoesNotSilenceAChange)
{
    for (const Operation& op : Operations()) {
        SCOPED_TRACE(op.name);
        BoundRoom bound;
        // All four other slots are cleared at once; a fan operation must still give its one
        // refresh with only the fan widget left.
        for (Kind other : {Kind::HVAC, Kind::Fan, Kind::Music, Kind::Computer, Kind::Coffee}) {
            if (other != op.kind) {
                WidgetOf(bound.room, other) = nullptr;
            }
        }
        op.run(bound.room);
        EXPECT_EQ(bound.display.calls.size(), static_cast<std::size_t>(op.refreshes));
    }
}

TEST(ApplianceRefreshTest, InitRoomRedrawsNothingForAnyRowOfTheTable)
{
    // The build applies each row through the refreshing operations while the
    // appliances have no room yet; a room that already carries widgets and a
    // display must stay silent all the same.
    for (const RoomRow& row : kRoomTable) {
        SCOPED_TRACE(std::string(row.displayName));
        BoundRoom bound(/*setApplianceRooms=*/false);
        bound.room.InitRoom(row.displayName, row.keyword, nullptr, row.state);
        EXPECT_TRUE(bound.display.calls.empty());
    }
}

} // namespace
} // namespace hc
