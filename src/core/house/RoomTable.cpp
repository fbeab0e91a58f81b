#include "core/house/RoomTable.h"

namespace hc {

namespace {

// Short words for the flag columns, of the same width as the other cells, so that the table lines
// up and reads as a grid.
constexpr bool yes = true;
constexpr bool no = false;

// A cell that is never applied because the room lacks the appliance.
struct Dash {
    // Two conversions let the same dash stand in a flag column and in a number column. Each
    // parameter type picks the operator that yields it exactly, so the call is not ambiguous.
    constexpr operator bool() const { return false; }
    constexpr operator std::int32_t() const { return 0; }
};
// The braces are required: a constexpr object of a class without a user-provided constructor must
// have an initialiser.
constexpr Dash dash{};

// Every room has heating and air conditioning and music, so the table leaves
// those two flags out.
constexpr RoomRow Room(std::string_view displayName, std::string_view keyword, bool acOn, bool heatOn,
                       std::int32_t ambient, std::int32_t thermostat, bool fan, bool fanOn, std::int32_t speed,
                       bool musicOn, std::int32_t volume, bool computer, bool computerOn, bool coffee, bool brewed)
{
    return RoomRow{displayName, keyword,
                   RoomState{yes, acOn, heatOn, ambient, thermostat, fan, fanOn, speed, yes, musicOn, volume, computer,
                             computerOn, coffee, brewed}};
}

// Fills the cell of a widget the room's panel lacks, so that the cells after it keep their column.
constexpr std::string_view none = "";

} // namespace

// clang-format off
constinit const std::array<RoomRow, kRooms> kRoomTable = {
    //    display name          keyword              A/C  heat amb therm fan  on    speed music vol  comp  on    coffee brewed
    Room("Bedroom 1",          "BEDROOM1",          yes, no,  75, 72,   yes, yes,  2,    no,   20,  no,   dash, no,    dash),
    Room("Bedroom 2",          "BEDROOM2",          no,  yes, 75, 70,   yes, no,   1,    yes,  15,  yes,  yes,  no,    dash),
    Room("Bedroom 3",          "BEDROOM3",          no,  yes, 75, 70,   yes, no,   1,    no,   15,  yes,  yes,  no,    dash),
    Room("Bedroom 4",          "BEDROOM4",          no,  no,  75, 66,   yes, no,   1,    no,   30,  yes,  yes,  no,    dash),
    Room("Bedroom 5",          "BEDROOM5",          no,  yes, 75, 65,   yes, no,   3,    yes,  35,  yes,  yes,  no,    dash),
    Room("Bathroom 1",         "BATHROOM1",         no,  no,  75, 70,   no,  dash, dash, no,   10,  no,   dash, no,    dash),
    Room("Bathroom 2",         "BATHROOM2",         yes, no,  75, 70,   no,  dash, dash, yes,  20,  no,   dash, no,    dash),
    Room("Bathroom 3",         "BATHROOM3",         no,  yes, 75, 74,   no,  dash, dash, no,   10,  no,   dash, no,    dash),
    Room("Bathroom 4",         "BATHROOM4",         no,  no,  75, 71,   no,  dash, dash, no,   5,   no,   dash, no,    dash),
    Room("Bathroom 5",         "BATHROOM5",         yes, no,  75, 71,   no,  dash, dash, yes,  15,  no,   dash, no,    dash),
    Room("Entertainment Room", "ENTERTAINMENTROOM", yes, no,  75, 68,   yes, no,   2,    yes,  80,  yes,  no,   yes,   no),
    Room("Living Room",        "LIVINGROOM",        no,  no,  75, 71,   yes, yes,  2,    yes,  10,  no,   dash, no,    dash),
    Room("Office",             "OFFICE",            no,  yes, 75, 70,   yes, yes,  1,    no,   30,  yes,  yes,  yes,   no),
    Room("Library",            "LIBRARY",           no,  no,  75, 71,   yes, no,   1,    yes,  5,   yes,  yes,  no,    dash),
    Room("Kitchen",            "KITCHEN",           no,  no,  75, 70,   yes, no,   3,    no,   20,  yes,  no,   yes,   yes),
    Room("Dining Room",        "DININGROOM",        no,  no,  75, 70,   yes, yes,  1,    no,   40,  no,   dash, no,    dash),
    Room("Basketball Court",   "BASKETBALLCOURT",   yes, no,  75, 68,   no,  dash, dash, no,   90,  no,   dash, no,    dash),
    Room("Pool",               "POOL",              no,  yes, 75, 75,   no,  dash, dash, yes,  50,  no,   dash, no,    dash),
};

// The console's control names; Bedrooms 2 to 5 have a computer but their
// panels have no computer widget.
using enum RoomPlace;
// Columns must stay in WidgetKind order, because WidgetRow::Widget uses the kind as an index:
// Coffee is 4, which for the Kitchen gives "BitBtn73". The names follow no formula that could
// replace the table; the HVAC name comes before the fan's in Bedroom 1 but after it in Bedroom 2.
// Too many rows fail to compile, but a row left out would not: the last element would be
// zero-filled and stand for Bedroom1 with no widgets.
constinit const std::array<WidgetRow, kRooms> kWidgetTable = {{
    // room               HVAC        fan         music       computer    coffee
    {Bedroom1,          {"BitBtn1",  "BitBtn2",  "BitBtn3",  none,       none}},
    {Bedroom2,          {"BitBtn7",  "BitBtn6",  "BitBtn9",  none,       none}},
    {Bedroom3,          {"BitBtn12", "BitBtn11", "BitBtn14", none,       none}},
    {Bedroom4,          {"BitBtn17", "BitBtn16", "BitBtn19", none,       none}},
    {Bedroom5,          {"BitBtn22", "BitBtn21", "BitBtn24", none,       none}},
    {Bathroom1,         {"BitBtn27", none,       "BitBtn29", none,       none}},
    {Bathroom2,         {"BitBtn32", none,       "BitBtn34", none,       none}},
    {Bathroom3,         {"BitBtn37", none,       "BitBtn39", none,       none}},
    {Bathroom4,         {"BitBtn42", none,       "BitBtn44", none,       none}},
    {Bathroom5,         {"BitBtn47", none,       "BitBtn49", none,       none}},
    {EntertainmentRoom, {"BitBtn52", "BitBtn51", "BitBtn54", "BitBtn55", "BitBtn53"}},
    {LivingRoom,        {"BitBtn57", "BitBtn56", "BitBtn59", none,       none}},
    {Office,            {"BitBtn62", "BitBtn61", "BitBtn64", "BitBtn65", "BitBtn63"}},
    {Library,           {"BitBtn67", "BitBtn66", "BitBtn69", "BitBtn70", none}},
    {Kitchen,           {"BitBtn72", "BitBtn71", "BitBtn74", "BitBtn75", "BitBtn73"}},
    {DiningRoom,        {"BitBtn77", "BitBtn76", "BitBtn79", none,       none}},
    {BasketballCourt,   {"BitBtn82", none,       "BitBtn84", none,       none}},
    {Pool,              {"BitBtn81", none,       "BitBtn83", none,       none}},
}};
// clang-format on

} // namespace hc
