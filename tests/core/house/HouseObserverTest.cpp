/*
 * Drives a built house through its appliances, garage door and security system and compares what a
 * registered observer hears with the change made. The observer turns each callback into a short
 * string, so a whole run of notifications can be checked as one list. An appliance reaches the
 * observers once SetRoom has given it its room, whereas the door and the security system are heard
 * without such a step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/house/House.h"

namespace hc {
namespace {

// Writes each change as "<room keyword> <kind>", "door", or "security".
class RecordingObserver final : public HouseObserver {
public:
    void ApplianceChanged(const TRoom& room, WidgetKind appliance) override
    {
        heard.push_back(room.GetRoomKeyword() + " " + std::to_string(static_cast<int>(appliance)));
    }
    void GarageDoorChanged(const TGarageDoor& door) override
    {
        heard.push_back(door.IsOpen() ? "door open" : "door closed");
    }
    void SecurityChanged(const TSecurity& security) override
    {
        heard.push_back(security.IsActive() ? "security on" : "security off");
    }
    std::vector<std::string> heard;
};

// Formats the kind exactly as ApplianceChanged does, so the expected strings hold whatever numbers
// the enumeration gives.
std::string Kind(WidgetKind kind)
{
    return std::to_string(static_cast<int>(kind));
}

// The binding's part that reaches the appliances; no widgets needed.
void BindAppliances(TRoom& room)
{
    room.HVAC.SetRoom(&room);
    room.Fan.SetRoom(&room);
    room.Music.SetRoom(&room);
    room.Computer.SetRoom(&room);
    room.Coffee.SetRoom(&room);
}

TEST(HouseObserver, HearsEveryOperationOnceTheRoomIsBoundButNotTheBuild)
{
    THouse house;
    RecordingObserver observer;
    // Registered ahead of the build, so that a notification sent during the build would be caught
    // below.
    house.Observers().Add(observer);
    house.BuildHouse(nullptr, nullptr);
    EXPECT_TRUE(observer.heard.empty()) << "the build itself is no change";

    TRoom& kitchen = *house.FindRoomByName("Kitchen");
    kitchen.Fan.TurnOn();
    EXPECT_TRUE(observer.heard.empty()) << "an unbound room tells nobody, as it redraws nothing";
    BindAppliances(kitchen);
    struct Row {
        std::function<void()> operation;
        std::string heard;
    };
    // The rows run in order on one house: Brew leaves a full pot for AgeOneMinute, since an empty
    // one ages without a notification. The kitchen's HVAC starts off, so the first row also shows
    // that an operation is heard when it leaves the state as it was.
    const std::vector<Row> rows = {
        {[&] { kitchen.HVAC.TurnOff(); }, "KITCHEN " + Kind(WidgetKind::HVAC)},
        // The thermostat rule these apply redraws the widget but tells no one
        // apart from the operation: one change, one state published.
        {[&] { kitchen.HVAC.TurnHeatOn(); }, "KITCHEN " + Kind(WidgetKind::HVAC)},
        {[&] { kitchen.HVAC.SetThermostat(80); }, "KITCHEN " + Kind(WidgetKind::HVAC)},
        {[&] { kitchen.HVAC.TurnACOn(); }, "KITCHEN " + Kind(WidgetKind::HVAC)},
        {[&] { kitchen.Fan.SetState(true, 2); }, "KITCHEN " + Kind(WidgetKind::Fan)},
        {[&] { kitchen.Music.TurnOn(); }, "KITCHEN " + Kind(WidgetKind::Music)},
        {[&] { kitchen.Computer.TurnOff(); }, "KITCHEN " + Kind(WidgetKind::Computer)},
        {[&] { kitchen.Coffee.Brew(); }, "KITCHEN " + Kind(WidgetKind::Coffee)},
        {[&] { kitchen.Coffee.AgeOneMinute(); }, "KITCHEN " + Kind(WidgetKind::Coffee)},
        {[&] { house.GarageDoor->OpenDoor(); }, "door open"},
        {[&] { house.GarageDoor->CloseDoor(); }, "door closed"},
        {[&] { house.SecuritySystem->Deactivate(); }, "security off"},
        {[&] { house.SecuritySystem->Activate(); }, "security on"},
    };
    for (const Row& row : rows) {
        observer.heard.clear();
        row.operation();
        // Comparing with a list of exactly one entry fails on a missing notification as well as on
        // a second one.
        EXPECT_EQ(observer.heard, std::vector<std::string>{row.heard});
    }
}

TEST(HouseObserver, AnEmptyPotAgesSilentlyAndARemovedObserverHearsNothing)
{
    THouse house;
    house.BuildHouse(nullptr, nullptr);
    RecordingObserver observer;
    house.Observers().Add(observer);
    TRoom& kitchen = *house.FindRoomByName("Kitchen");
    BindAppliances(kitchen);
    kitchen.Coffee.Clean();
    // Drops whatever Clean caused, so that only the ageing is judged.
    observer.heard.clear();
    EXPECT_FALSE(kitchen.Coffee.AgeOneMinute());
    EXPECT_TRUE(observer.heard.empty());

    house.Observers().Remove(observer);
    // Both operations are heard while an observer is registered, so the silence here comes from
    // the removal.
    kitchen.Fan.TurnOn();
    house.GarageDoor->OpenDoor();
    EXPECT_TRUE(observer.heard.empty());
}

} // namespace
} // namespace hc
