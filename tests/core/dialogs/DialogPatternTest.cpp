// The shared part of the device dialogs: the room part, the coffee
// statements, the opening checks and how an edit box's text is read.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/dialogs/DialogNumbers.h"
#include "core/dialogs/DialogRules.h"

namespace hc {
namespace {

// Sets the two names that the rules use for different ends: the display name appears in messages,
// the keyword goes into statements.
void Name(TRoom& room, std::string displayName, std::string keyword)
{
    room.DisplayName = std::move(displayName);
    room.RoomKeyword = std::move(keyword);
}

TEST(RoomPart, IsTheLowerCaseKeywordBetweenTwoBlanks)
{
    struct Case {
        const char* keyword;
        const char* part;
    };
    const Case cases[] = {
        {"BEDROOM1", " bedroom1 "},
        {"BASKETBALLCOURT", " basketballcourt "},
        {"KITCHEN", " kitchen "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        TRoom room;
        // The display name is deliberately unrelated, which shows that the part is made from the
        // keyword alone.
        Name(room, "any", c.keyword);
        EXPECT_EQ(RoomPart(room), c.part);
    }
}

// Unlike RoomPart, which puts a blank on both sides for statements to be built around it, these
// two return complete statements that begin with the lower-case keyword.
TEST(CoffeeStatements, JoinTheKeywordWithoutSurroundingBlanks)
{
    TRoom kitchen;
    Name(kitchen, "Kitchen", "KITCHEN");
    EXPECT_EQ(BrewStatement(kitchen), "kitchen brew coffee");
    EXPECT_EQ(CleanStatement(kitchen), "kitchen clean coffee");

    TRoom bedroom;
    Name(bedroom, "Bedroom 3", "BEDROOM3");
    EXPECT_EQ(BrewStatement(bedroom), "bedroom3 brew coffee");
    EXPECT_EQ(CleanStatement(bedroom), "bedroom3 clean coffee");
}

TEST(DecideOpening, FollowsRoomAndDeviceFlag)
{
    using Action = OpeningDecision::Action;
    TRoom withAll;
    Name(withAll, "Kitchen", "KITCHEN");
    withAll.HasHVAC = withAll.HasFan = withAll.HasMusic = withAll.HasComputer = withAll.HasCoffee = true;
    // Relies on a new room having none of the device flags set.
    TRoom withNone;
    Name(withNone, "Bathroom 1", "BATHROOM1");

    struct Case {
        DeviceDialog dialog;
        const char* device;
    };
    const Case dialogs[] = {
        {DeviceDialog::Thermostat, "HVAC"},   {DeviceDialog::Fan, "Fan"},       {DeviceDialog::Music, "Music"},
        {DeviceDialog::Computer, "Computer"}, {DeviceDialog::Coffee, "Coffee"},
    };
    for (const Case& c : dialogs) {
        SCOPED_TRACE(c.device);
        EXPECT_EQ(DeviceWord(c.dialog), c.device);

        // The room is checked before the flag, so a null room gives a message and is never looked
        // into.
        const OpeningDecision noRoom = DecideOpening(c.dialog, nullptr);
        EXPECT_EQ(noRoom.action, Action::ShowMessage);
        EXPECT_EQ(noRoom.message,
                  std::string("nil return value for getRoomFromIcon (in ") + c.device + " AcceptBitBtnPopup).");

        const OpeningDecision noDevice = DecideOpening(c.dialog, &withNone);
        EXPECT_EQ(noDevice.action, Action::ShowMessage);
        // The message names the room by its display name, "Bathroom 1", and not by its keyword.
        EXPECT_EQ(noDevice.message, std::string("Room Bathroom 1 does not have ") + c.device + ".");

        const OpeningDecision open = DecideOpening(c.dialog, &withAll);
        EXPECT_EQ(open.action, Action::Open);
        EXPECT_TRUE(open.message.empty());
    }
}

TEST(DecideOpening, LooksOnlyAtTheFlagOfItsOwnDevice)
{
    TRoom bathroom;
    Name(bathroom, "Bathroom 1", "BATHROOM1");
    // A mixture of flags shows what all or none cannot: a check of the wrong flag would open the
    // fan or refuse the music here.
    bathroom.HasHVAC = true;
    bathroom.HasMusic = true;
    EXPECT_EQ(DecideOpening(DeviceDialog::Thermostat, &bathroom).action, OpeningDecision::Action::Open);
    EXPECT_EQ(DecideOpening(DeviceDialog::Music, &bathroom).action, OpeningDecision::Action::Open);
    EXPECT_EQ(DecideOpening(DeviceDialog::Fan, &bathroom).message, "Room Bathroom 1 does not have Fan.");
    EXPECT_EQ(DecideOpening(DeviceDialog::Coffee, &bathroom).message, "Room Bathroom 1 does not have Coffee.");
}

TEST(ReadDecimalText, ReadsSignDigitsSeparatorAndExponent)
{
    struct Case {
        const char* text;
        const char* separator;
        std::optional<double> value;
    };
    // Digits may be missing on one side of the separator, and a separator alone even reads as 0.
    // An exponent needs something before it, so "E5" is refused while "5e" is 5. Only the
    // separator given counts, and the whole text must fit, so a blank at either end is enough to
    // refuse it.
    const Case cases[] = {
        {"72", ".", 72.0},
        {"-5", ".", -5.0},
        {"+5", ".", 5.0},
        {"7.", ".", 7.0},
        {".5", ".", 0.5},
        {".", ".", 0.0},
        {"72.5", ".", 72.5},
        {"7.2E1", ".", 72.0},
        {"7.2e1", ".", 72.0},
        {"5e", ".", 5.0}, // an empty exponent counts as 0
        {"9e-1", ".", 0.9},
        {"72,5", ",", 72.5},
        {"7,", ",", 7.0},
        {"", ".", std::nullopt},
        {"+", ".", std::nullopt},
        {"E5", ".", std::nullopt},
        {"72,5", ".", std::nullopt}, // not the user's separator
        {"72.5", ",", std::nullopt},
        {" 72", ".", std::nullopt},
        {"72 ", ".", std::nullopt},
        {"72F", ".", std::nullopt},
        {"--5", ".", std::nullopt},
        {"7.2.", ".", std::nullopt},
        {"%s", ".", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\" with \"" + c.separator + "\"");
        const std::optional<double> value = ReadDecimalText(c.text, c.separator);
        // Ends the test when only one side has a value, so that both may be dereferenced below.
        ASSERT_EQ(value.has_value(), c.value.has_value());
        if (value) {
            EXPECT_DOUBLE_EQ(*value, *c.value);
        }
    }
}

TEST(ReadDecimalText, SurvivesExponentsBeyondAnyDouble)
{
    // The exponent here is too large even for a 32-bit integer. The text is still well formed, so
    // the result is infinity, or zero for a negative exponent, and not a refusal.
    EXPECT_EQ(ReadDecimalText("1e99999999999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ReadDecimalText("-1e400"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(ReadDecimalText("1e-99999999999"), 0.0);
    // The digits count as well as the exponent: each of these is 1e490 or
    // 0.1 written another way.
    EXPECT_EQ(ReadDecimalText("1" + std::string(500, '0') + "e-10"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ReadDecimalText("-1" + std::string(500, '0') + "E-10"), -std::numeric_limits<double>::infinity());
    // 200000 zeros after the point and then a 1 make 10 to the power of -200001, and the exponent
    // brings that back to 0.1. Converting the digits first would give 0 and lose the value. The -1
    // makes a refused text fail the comparison instead of dereferencing an empty optional.
    EXPECT_DOUBLE_EQ(ReadDecimalText("." + std::string(200000, '0') + "1e200000").value_or(-1), 0.1);
    EXPECT_DOUBLE_EQ(ReadDecimalText("1" + std::string(200000, '0') + "e-200001").value_or(-1), 0.1);
}

TEST(ReadWholeNumber, AcceptsOnlySignAndDigits)
{
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    // The values must fit 32 signed bits: 2147483647 is read, and one more is refused and does not
    // wrap round. A leading zero does not mean octal, so "07" is 7. "72.0" and "7e1" are whole in
    // value but refused, because only a sign and digits may appear, whereas ReadDecimalText takes
    // such forms.
    const Case cases[] = {
        {"72", 72},
        {"07", 7},
        {"-5", -5},
        {"+5", 5},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"7.", std::nullopt},
        {"72.0", std::nullopt},
        {"7e1", std::nullopt},
        {" 7", std::nullopt},
        {"7 ", std::nullopt},
        {"%n", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(ReadWholeNumber(c.text), c.value);
    }
}

TEST(RoundHalfUp, TakesHalvesUpwards)
{
    struct Case {
        double value;
        double rounded;
    };
    // Halves go towards positive infinity, not away from zero: -1.5 becomes -1 and -0.5 becomes 0,
    // where std::round would give -2 and -1. Other values go to the nearest whole number, so -1.6
    // becomes -2.
    const Case cases[] = {
        {72.5, 73.0}, {71.5, 72.0}, {72.4, 72.0}, {72.6, 73.0}, {-0.5, 0.0}, {-1.5, -1.0}, {-1.6, -2.0}, {90.0, 90.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(RoundHalfUp(c.value), c.rounded);
    }
}

TEST(SubstituteText, PutsTheDataInLiterally)
{
    // Only the placeholder of the pattern is replaced. Whatever the user typed goes in as it is,
    // so a "%s" or "%n" in it is neither replaced again nor read as a format, and a pattern
    // without placeholder comes back unchanged.
    const char* pattern = "'%s' is not a valid integer value";
    EXPECT_EQ(SubstituteText(pattern, "7."), "'7.' is not a valid integer value");
    EXPECT_EQ(SubstituteText(pattern, ""), "'' is not a valid integer value");
    EXPECT_EQ(SubstituteText(pattern, "%s%n"), "'%s%n' is not a valid integer value");
    EXPECT_EQ(SubstituteText("no placeholder", "x"), "no placeholder");
}

} // namespace
} // namespace hc
