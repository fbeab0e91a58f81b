/*
 * Binds a built house to recording widgets through the console's display and checks which widget
 * belongs to which room, what it shows and when it is redrawn. The expected layout is kept in
 * kPanels, apart from the program's own widget table, and the two are compared through the bound
 * rooms. BoundHouse creates the widgets and builds the house, but leaves it unbound until Bind is
 * called, so tests can look at either side of that step. Each widget counts its caption and glyph
 * sets, which makes a redraw visible even if it writes the same content again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/console/WidgetDisplay.h"
#include "core/house/House.h"
#include "core/house/RoomTable.h"
#include "core/seams/Controls.h"
#include "core/seams/Reporter.h"
#include "support/RecordingReporter.h"

namespace hc {
namespace {

// The console's panels as the binding must see them, written out here so that
// a slip in the built-in widget table shows up as a failure.
struct PanelRow {
    // The room's display name; in the fields after it, an empty string means that the room has no
    // widget of that kind.
    const char* room;
    const char* hvac;
    const char* fan;
    const char* music;
    const char* computer;
    const char* coffee;
};

// clang-format off
const std::vector<PanelRow> kPanels = {
    {"Bedroom 1",          "BitBtn1",  "BitBtn2",  "BitBtn3",  "",         ""},
    {"Bedroom 2",          "BitBtn7",  "BitBtn6",  "BitBtn9",  "",         ""},
    {"Bedroom 3",          "BitBtn12", "BitBtn11", "BitBtn14", "",         ""},
    {"Bedroom 4",          "BitBtn17", "BitBtn16", "BitBtn19", "",         ""},
    {"Bedroom 5",          "BitBtn22", "BitBtn21", "BitBtn24", "",         ""},
    {"Bathroom 1",         "BitBtn27", "",         "BitBtn29", "",         ""},
    {"Bathroom 2",         "BitBtn32", "",         "BitBtn34", "",         ""},
    {"Bathroom 3",         "BitBtn37", "",         "BitBtn39", "",         ""},
    {"Bathroom 4",         "BitBtn42", "",         "BitBtn44", "",         ""},
    {"Bathroom 5",         "BitBtn47", "",         "BitBtn49", "",         ""},
    {"Entertainment Room", "BitBtn52", "BitBtn51", "BitBtn54", "BitBtn55", "BitBtn53"},
    {"Living Room",        "BitBtn57", "BitBtn56", "BitBtn59", "",         ""},
    {"Office",             "BitBtn62", "BitBtn61", "BitBtn64", "BitBtn65", "BitBtn63"},
    {"Library",            "BitBtn67", "BitBtn66", "BitBtn69", "BitBtn70", ""},
    {"Kitchen",            "BitBtn72", "BitBtn71", "BitBtn74", "BitBtn75", "BitBtn73"},
    {"Dining Room",        "BitBtn77", "BitBtn76", "BitBtn79", "",         ""},
    {"Basketball Court",   "BitBtn82", "",         "BitBtn84", "",         ""},
    {"Pool",               "BitBtn81", "",         "BitBtn83", "",         ""},
};
// clang-format on

struct WidgetRecord {
    std::string caption;
    Picture glyph;
    // The counts take part in the comparison, so two records are equal only if no redraw happened
    // in between, even one that changed nothing visible.
    int captionSets;
    int glyphSets;
    bool operator==(const WidgetRecord&) const = default;
};

// A built house bound to 54 recording widgets by the built-in widget table,
// through the console's own binding operation.
class BoundHouse {
public:
    // Creates one widget for each name in kPanels and builds the house. The rooms have no widgets
    // yet when this returns.
    BoundHouse()
    {
        for (const PanelRow& row : kPanels) {
            for (const char* name : {row.hvac, row.fan, row.music, row.computer, row.coffee}) {
                // Skipping the empty names keeps "" out of the map, so that Find("") gives null
                // and no widget can match a case's empty name.
                if (*name != '\0') {
                    widgets.emplace(name, std::make_unique<RecordingWidget>());
                }
            }
        }
        house.BuildHouse(nullptr, nullptr);
    }

    // Passes each row of the program's widget table to the display, which stores the widgets in
    // the room and refreshes them once.
    void Bind()
    {
        for (const WidgetRow& row : kWidgetTable) {
            // Unpacked by position, in the order the binding call takes its arguments; reordering
            // either side would put widgets into the wrong slots.
            const auto& [hvac, fan, music, computer, coffee] = row.widgets;
            display.AssociateRoomNameWithIcons(house, row.RoomName(), Find(hvac), Find(fan), Find(music),
                                               Find(computer), Find(coffee));
        }
    }

    // Gives null for an unknown name, which the binding takes to mean that the room has no such
    // widget.
    RecordingWidget* Find(std::string_view name)
    {
        // The map's transparent comparison lets a string_view be looked up without making a string
        // of it.
        const auto found = widgets.find(name);
        return found == widgets.end() ? nullptr : found->second.get();
    }

    // The name must be one of the built house's rooms, since a reference cannot stand for a
    // missing one.
    TRoom& Room(const char* displayName)
    {
        TRoom* room = house.FindRoomByName(displayName);
        EXPECT_NE(room, nullptr) << displayName;
        return *room;
    }

    // Copies the contents and counts out of the widgets, so a snapshot taken before a change stays
    // as it was afterwards.
    std::map<std::string, WidgetRecord, std::less<>> Snapshot() const
    {
        std::map<std::string, WidgetRecord, std::less<>> snapshot;
        for (const auto& [name, w] : widgets) {
            snapshot.emplace(name, WidgetRecord{w->caption, w->glyph, w->captionSets, w->glyphSets});
        }
        return snapshot;
    }

    // Declared first and so destroyed last: the rooms and the display point to or have been given
    // these widgets, and must be gone before them.
    std::map<std::string, std::unique_ptr<RecordingWidget>, std::less<>> widgets;
    AnimationState animation; // "Display animation" ticked, no fan frame yet
    RecordingReporter reporter;
    TWidgetDisplay display{animation, reporter};
    THouse house;
};

// The widget table names its rooms by their place in the room table: a place
// out of step with the room table would bind one room's widgets to another.
TEST(WidgetBindingTest, EachWidgetRowNamesItsPanelsRoomByItsPlaceInTheRoomTable)
{
    // Both tables are indexed with the same i below, so a difference in length has to stop the
    // test here.
    ASSERT_EQ(kWidgetTable.size(), kPanels.size());
    for (std::size_t i = 0; i < kWidgetTable.size(); ++i) {
        SCOPED_TRACE(kPanels[i].room);
        EXPECT_EQ(kWidgetTable[i].RoomName(), kPanels[i].room);
        // The row's room value must equal its own index; the next check then compares addresses,
        // so that RoomAt has to return that very table entry and not merely an equal one.
        EXPECT_EQ(static_cast<std::size_t>(kWidgetTable[i].room), i);
        EXPECT_EQ(&RoomAt(kWidgetTable[i].room), &kRoomTable[i]);
    }
}

TEST(WidgetBindingTest, BindingRefreshesEachBoundWidgetOnce)
{
    BoundHouse bound;
    bound.Bind();
    EXPECT_TRUE(bound.reporter.messages.empty());
    for (const auto& [name, widget] : bound.widgets) {
        SCOPED_TRACE(name);
        EXPECT_EQ(widget->captionSets, 1);
        // At most one, not exactly one: a running fan takes its glyph from the animation, and with
        // no frame yet its glyph is left alone.
        EXPECT_LE(widget->glyphSets, 1);
    }
}

TEST(WidgetBindingTest, BoundWidgetsShowTheStartingHouse)
{
    struct Case {
        const char* control;
        const char* caption;
        std::optional<Picture> glyph; // nullopt: the glyph is not the refresh's to set
    };
    // The captions differ by kind: a setting for HVAC, state and speed for a fan, state and volume
    // for music, state alone for a computer, and "Off" or the age for coffee.
    const std::vector<Case> cases = {
        {"BitBtn1", "72", Picture::imghvacAC},        // Bedroom 1, A/C
        {"BitBtn7", "70", Picture::imghvacheat},      // Bedroom 2, heat
        {"BitBtn27", "70", Picture::ImgHVACoff},      // Bathroom 1, off
        {"BitBtn81", "75", Picture::imghvacheat},     // Pool
        {"BitBtn82", "68", Picture::imghvacAC},       // Basketball Court
        {"BitBtn2", "On: 2", std::nullopt},           // Bedroom 1 fan, no frame yet
        {"BitBtn16", "Off: 1", Picture::imgfanoff},   // Bedroom 4 fan
        {"BitBtn71", "Off: 3", Picture::imgfanoff},   // Kitchen fan
        {"BitBtn3", "Off 20", Picture::None},         // Bedroom 1 music
        {"BitBtn83", "On 50", Picture::None},         // Pool music
        {"BitBtn84", "Off 90", Picture::None},        // Basketball Court music
        {"BitBtn55", "Off", Picture::imgcomputeroff}, // Entertainment Room computer
        {"BitBtn65", "On", Picture::imgcomputerblink1},
        {"BitBtn53", "Off", Picture::imgcoffeeclean},   // Entertainment Room coffee
        {"BitBtn73", "Age: 0", Picture::imgcoffeemade}, // Kitchen coffee, brewed
    };
    BoundHouse bound;
    bound.Bind();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        const RecordingWidget* widget = bound.Find(c.control);
        // Stops before the widget is dereferenced, should a control name be mistyped.
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->caption, c.caption);
        // An empty glyph means the picture is not checked at all, as for Bedroom 1's running fan.
        if (c.glyph) {
            EXPECT_EQ(widget->glyph, *c.glyph);
        }
    }
}

TEST(WidgetBindingTest, BindingSetsTheRoomOfAllFiveAppliances)
{
    BoundHouse bound;
    bound.Bind();
    // Follows the linked list through every room, including those without some of the widgets:
    // Bedroom 1 has no computer button, yet its computer must know its room.
    for (TRoom* room = bound.house.RoomList; room != nullptr; room = room->Next) {
        SCOPED_TRACE(room->GetDisplayName());
        EXPECT_EQ(room->HVAC.GetRoom(), room);
        EXPECT_EQ(room->Fan.GetRoom(), room);
        EXPECT_EQ(room->Music.GetRoom(), room);
        EXPECT_EQ(room->Computer.GetRoom(), room);
        EXPECT_EQ(room->Coffee.GetRoom(), room);
    }
}

TEST(WidgetBindingTest, AChangeRedrawsOnlyItsOwnWidget)
{
    struct Case {
        const char* name;
        // Both functions take the house as a parameter because each case runs on a new one, made
        // long after the table.
        std::function<void(BoundHouse&)> change;
        std::function<bool(BoundHouse&)> houseChanged;
        const char* redrawn; // "" where the room has no widget of that kind
        const char* caption;
    };
    // The first five cases change an appliance whose room has no widget for it. The house must
    // still change while no widget is touched; the other five must redraw exactly the one named.
    const std::vector<Case> cases = {
        {"Bedroom 2 computer off", [](BoundHouse& b) { b.Room("Bedroom 2").Computer.TurnOff(); },
         [](BoundHouse& b) { return !b.Room("Bedroom 2").Computer.IsOn(); }, "", ""},
        {"Dining Room computer on", [](BoundHouse& b) { b.Room("Dining Room").Computer.TurnOn(); },
         [](BoundHouse& b) { return b.Room("Dining Room").Computer.IsOn(); }, "", ""},
        {"Bathroom 1 fan on at 3", [](BoundHouse& b) { b.Room("Bathroom 1").Fan.SetState(true, 3); },
         [](BoundHouse& b) { return b.Room("Bathroom 1").Fan.GetSpeed() == 3; }, "", ""},
        {"Bedroom 1 coffee brewed", [](BoundHouse& b) { b.Room("Bedroom 1").Coffee.Brew(); },
         [](BoundHouse& b) { return b.Room("Bedroom 1").Coffee.IsBrewed(); }, "", ""},
        {"Library coffee brewed", [](BoundHouse& b) { b.Room("Library").Coffee.Brew(); },
         [](BoundHouse& b) { return b.Room("Library").Coffee.IsBrewed(); }, "", ""},
        {"Office coffee brewed", [](BoundHouse& b) { b.Room("Office").Coffee.Brew(); },
         [](BoundHouse& b) { return b.Room("Office").Coffee.IsBrewed(); }, "BitBtn63", "Age: 0"},
        {"Pool thermostat 68", [](BoundHouse& b) { b.Room("Pool").HVAC.SetThermostat(68); },
         [](BoundHouse& b) { return b.Room("Pool").HVAC.GetThermostat() == 68; }, "BitBtn81", "68"},
        {"Bathroom 4 music on", [](BoundHouse& b) { b.Room("Bathroom 4").Music.TurnOn(); },
         [](BoundHouse& b) { return b.Room("Bathroom 4").Music.IsOn(); }, "BitBtn44", "On 5"},
        {"Library computer off", [](BoundHouse& b) { b.Room("Library").Computer.TurnOff(); },
         [](BoundHouse& b) { return !b.Room("Library").Computer.IsOn(); }, "BitBtn70", "Off"},
        {"Living Room fan off", [](BoundHouse& b) { b.Room("Living Room").Fan.TurnOff(); },
         [](BoundHouse& b) { return !b.Room("Living Room").Fan.IsOn(); }, "BitBtn56", "Off: 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoundHouse bound;
        bound.Bind();
        // Taken after binding, so the refresh that binding itself causes is already in the counts.
        const auto before = bound.Snapshot();
        c.change(bound);
        EXPECT_TRUE(c.houseChanged(bound));
        const auto after = bound.Snapshot();
        for (const auto& [name, record] : after) {
            if (name == c.redrawn) {
                // Only an increase is asked for, because one change may set the caption more than
                // once.
                EXPECT_GT(record.captionSets, before.at(name).captionSets);
                EXPECT_EQ(record.caption, c.caption);
            } else {
                // Comparing whole records also catches a redraw that wrote the same caption and
                // picture.
                EXPECT_EQ(record, before.at(name)) << name << " was redrawn";
            }
        }
        // For a computer, a fan or a coffee maker a missing widget is an ordinary case and passes
        // without a report, unlike for music.
        EXPECT_TRUE(bound.reporter.messages.empty());
    }
}

TEST(WidgetBindingTest, MusicWithoutItsWidgetIsReportedAsAProgramError)
{
    BoundHouse bound;
    // Bind is not used here, since every panel has a music widget; the Pool is bound by hand with
    // only its HVAC widget.
    bound.display.AssociateRoomNameWithIcons(bound.house, "Pool", bound.Find("BitBtn81"), nullptr, nullptr, nullptr,
                                             nullptr);
    const std::vector<std::string> atBinding = {"error; attempt to update music icon with nil reverse pointer"};
    EXPECT_EQ(bound.reporter.messages, atBinding);

    // The Pool's music starts on, so this is a real change and leads to a second refresh, which
    // finds no widget either.
    bound.Room("Pool").Music.TurnOff();
    // The report comes once for each refresh: the first from the binding, the second from this
    // change.
    const std::vector<std::string> afterChange = {atBinding[0], atBinding[0]};
    EXPECT_EQ(bound.reporter.messages, afterChange);
    // The missing widget stops the drawing, not the change to the house.
    EXPECT_FALSE(bound.Room("Pool").Music.IsOn());
}

TEST(GetRoomFromIconTest, FindsTheRoomOfEveryWidgetInItsKindsSlot)
{
    BoundHouse bound;
    bound.Bind();
    std::size_t found = 0;
    for (const PanelRow& row : kPanels) {
        TRoom& room = bound.Room(row.room);
        // Pairs each expected name with the pointer the binding stored in the slot of that kind,
        // so a widget placed in a neighbouring slot is noticed.
        const std::vector<std::pair<const char*, Widget*>> slots = {
            {row.hvac, room.HVACWidget},         {row.fan, room.FanWidget},       {row.music, room.MusicWidget},
            {row.computer, room.ComputerWidget}, {row.coffee, room.CoffeeWidget},
        };
        for (const auto& [name, slot] : slots) {
            SCOPED_TRACE(std::string(row.room) + " / " + (*name != '\0' ? name : "(none)"));
            RecordingWidget* widget = bound.Find(name);
            // Where the name is empty, Find gives null, so this also requires the slot to have
            // stayed empty.
            EXPECT_EQ(slot, widget);
            if (widget != nullptr) {
                EXPECT_EQ(bound.house.getRoomFromIcon(widget), &room);
                ++found;
            }
        }
    }
    // Guards against the loop passing by skipping: 18 HVAC and 18 music widgets, 11 fans, 4
    // computers and 3 coffee makers make 54.
    EXPECT_EQ(found, 54u);
}

TEST(GetRoomFromIconTest, ForeignControlsBelongToNoRoom)
{
    BoundHouse bound;
    bound.Bind();
    RecordingWidget stranger;
    PlainRadioGroup garageGroup(1);
    struct Case {
        const char* name;
        const Control* control;
    };
    // The null case matters because many bound rooms have empty slots: comparing pointers alone
    // would match null with Bedroom 1's missing computer widget, for example.
    const std::vector<Case> cases = {
        {"a widget of no panel", &stranger},
        {"the garage radio group", &garageGroup},
        {"no control", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bound.house.getRoomFromIcon(c.control), nullptr);
    }
}

TEST(GetRoomFromIconTest, NoWidgetHasARoomBeforeBinding)
{
    // Without Bind the widgets exist and the house is built, but no slot points to a widget yet.
    BoundHouse bound;
    for (const auto& [name, widget] : bound.widgets) {
        SCOPED_TRACE(name);
        EXPECT_EQ(bound.house.getRoomFromIcon(widget.get()), nullptr);
    }
}

TEST(GetRoomFromIconTest, TheFirstRoomOfTheListWins)
{
    // Never the case in the built house; shows the walk order and that every
    // slot is compared, not only the first.
    THouse house;
    house.BuildHouse(nullptr, nullptr);
    RecordingWidget shared;
    // Written straight into the slots, past the binding, to put one widget in two rooms. Bedroom 1
    // has it in the HVAC slot and the Pool in the coffee slot.
    house.FindRoomByName("Bedroom 1")->HVACWidget = &shared;
    house.FindRoomByName("Pool")->CoffeeWidget = &shared;
    // The walk meets the Pool before Bedroom 1, although the room table lists Bedroom 1 first. A
    // search in table order, or one that looked at HVAC slots alone, would answer Bedroom 1.
    EXPECT_EQ(house.getRoomFromIcon(&shared), house.FindRoomByName("Pool"));
}

} // namespace
} // namespace hc
