/*
 * Checks the JSON picture of a house: the whole document against the room table, single appliance
 * objects against the operations just applied, and the text writer against odd bytes.
 * HouseDocument is compared field by field as JSON values, while ApplianceState goes through
 * JsonLine and is compared as text. The last tests need no house and look only at the keys and at
 * the escaping of strings.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/house/RoomTable.h"
#include "core/house/StateDocument.h"

namespace hc {
namespace {

class StateDocumentTest : public ::testing::Test {
protected:
    void SetUp() override { house.BuildHouse(nullptr, nullptr); }
    // The name must be that of a room in the built house, because the pointer found is
    // dereferenced unchecked.
    TRoom& Room(std::string_view name) { return *house.FindRoomByName(name); }
    THouse house;
};

TEST_F(StateDocumentTest, ListsEveryRoomInBuildOrderWithTheAppliancesTheTableGivesIt)
{
    const StateJson document = HouseDocument(house);
    // An assertion rather than an expectation, since the loop indexes the rooms by the table's
    // size.
    ASSERT_EQ(document["rooms"].size(), kRoomTable.size());
    for (std::size_t i = 0; i < kRoomTable.size(); ++i) {
        const RoomRow& row = kRoomTable[i];
        const StateJson& room = document["rooms"][i];
        SCOPED_TRACE(std::string(row.displayName));
        EXPECT_EQ(room["name"], std::string(row.displayName));
        EXPECT_EQ(room["keyword"], std::string(row.keyword));
        // Comparing presence with the table's flag works both ways: a missing object fails, and so
        // does one the room should not have.
        EXPECT_EQ(room.contains("hvac"), row.state.hasHVAC);
        EXPECT_EQ(room.contains("fan"), row.state.hasFan);
        EXPECT_EQ(room.contains("music"), row.state.hasMusic);
        EXPECT_EQ(room.contains("computer"), row.state.hasComputer);
        EXPECT_EQ(room.contains("coffee"), row.state.hasCoffee);
        if (row.state.hasHVAC) {
            const THVAC& hvac = Room(row.displayName).HVAC;
            EXPECT_EQ(room["hvac"]["setting"], row.state.thermostat);
            EXPECT_EQ(room["hvac"]["ambient"], hvac.GetAmbient());
            // Heat is looked at first, then A/C; a row with neither flag must read "off".
            EXPECT_EQ(room["hvac"]["mode"], row.state.heatOn ? "heat" : row.state.acOn ? "cool" : "off");
        }
    }
    // Equality with a whole object also fails if a further field appears beside this one.
    EXPECT_EQ(document["garage_door"], StateJson({{"open", false}}));
    EXPECT_EQ(document["security"], StateJson({{"active", true}}));
}

TEST_F(StateDocumentTest, EachApplianceObjectFollowsItsAppliance)
{
    TRoom& kitchen = Room("Kitchen");
    // The kitchen starts at 75 degrees with its system off. No thermal model is attached here, so
    // after these two calls the ambient already equals the setting, which is why 65 appears twice
    // in the expected text.
    kitchen.HVAC.SetThermostat(65);
    kitchen.HVAC.TurnACOn();
    kitchen.Fan.SetState(true, 3);
    kitchen.Music.SetState(true, 40);
    kitchen.Computer.TurnOn();
    kitchen.Coffee.Brew();
    kitchen.Coffee.AgeOneMinute();
    kitchen.Coffee.AgeOneMinute();
    house.GarageDoor->OpenDoor();
    house.SecuritySystem->Deactivate();

    // As text, the order of the fields and the lack of blanks are part of what is checked.
    EXPECT_EQ(JsonLine(ApplianceState(kitchen, WidgetKind::HVAC)), R"({"mode":"cool","setting":65,"ambient":65})");
    EXPECT_EQ(JsonLine(ApplianceState(kitchen, WidgetKind::Fan)), R"({"on":true,"speed":3})");
    EXPECT_EQ(JsonLine(ApplianceState(kitchen, WidgetKind::Music)), R"({"on":true,"volume":40})");
    EXPECT_EQ(JsonLine(ApplianceState(kitchen, WidgetKind::Computer)), R"({"on":true})");
    EXPECT_EQ(JsonLine(ApplianceState(kitchen, WidgetKind::Coffee)), R"({"brewed":true,"age":2})");
    kitchen.HVAC.TurnHeatOn();
    // Reads the mode through the field table instead of the document, covering the two modes the
    // text above does not show.
    EXPECT_EQ(FieldOf(Field::Mode).read(&kitchen, nullptr).choice, "heat");
    kitchen.HVAC.TurnOff();
    EXPECT_EQ(FieldOf(Field::Mode).read(&kitchen, nullptr).choice, "off");

    const StateJson document = HouseDocument(house);
    EXPECT_EQ(document["garage_door"]["open"], true);
    EXPECT_EQ(document["security"]["active"], false);
}

TEST_F(StateDocumentTest, ARoomWithoutAnApplianceHasNoStateForIt)
{
    for (const RoomRow& row : kRoomTable) {
        if (!row.state.hasFan) {
            EXPECT_TRUE(ApplianceState(Room(row.displayName), WidgetKind::Fan).is_null()) << row.displayName;
            // One room without a fan is enough; returning here also keeps the failure after the
            // loop from being reached.
            return;
        }
    }
    FAIL() << "the room table has no room without a fan";
}

TEST(StateDocumentKeys, AreDistinctAndOneLineStaysValidWhateverTheBytes)
{
    std::set<std::string_view> keys;
    // Equal keys would collapse in the set, leaving it smaller than the number of kinds.
    for (const WidgetKind kind : kEveryWidgetKind)
        keys.insert(DeviceKey(ApplianceDevice(kind)));
    EXPECT_EQ(keys.size(), kWidgetKinds);

    // The bytes ff and fe can never occur in UTF-8, so each comes back as its own replacement
    // character, EF BF BD. The control character 01 is valid and must survive the round trip.
    const StateJson text = {{"text", std::string("ok \xff\xfe\x01 end")}};
    const std::string line = JsonLine(text);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(StateJson::parse(line)["text"], "ok \xEF\xBF\xBD\xEF\xBF\xBD\x01 end");
}

// The shell writes its many statement lines with AppendJsonString and its
// other objects with JsonLine: a string must come out of both the same.
TEST(AppendJsonString, WritesEveryStringAsTheLibraryDoes)
{
    // clang-format off
    std::vector<std::string> cases = {
        "", "Fan(s) switched on.", "Unrecognized (or misused) word:  PLEASE", "trailing blank ", "a \"quote\"",
        "back\\slash", "slash / and DEL \x7f", std::string("NUL \0 inside", 12), "tab\tand\nnewline\r",
        "\x1b[2J", "K\xc3\xbc" "che \xe2\x98\x95", "\xff", "\xc3", "cut \xe2\x82", "\xed\xa0\x80", "\xc0\xaf",
        "\xf4\x90\x80\x80", std::string(70000, 'x'), std::string(70000, '\xfe'),
    };
    // clang-format on
    for (int byte = 0; byte < 256; ++byte)
        cases.push_back(std::string("<") + static_cast<char>(byte) + ">");
    // The cases include cut-off, overlong, surrogate and out-of-range UTF-8 sequences, two strings
    // of 70000 bytes, and each of the 256 byte values between angle brackets, so that a bad byte
    // is also seen with valid text following it.
    for (const std::string& text : cases) {
        // The brackets match the one-element array given to JsonLine, and show that
        // AppendJsonString adds to the text already there.
        std::string written = "[";
        AppendJsonString(written, text);
        written += "]";
        // The failure message is cut to 40 bytes because of the very long cases.
        EXPECT_EQ(written, JsonLine(StateJson::array({text}))) << text.substr(0, 40);
    }
}

} // namespace
} // namespace hc
