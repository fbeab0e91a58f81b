/*
 * Runs statements through TParseLists::ParseCommand and compares the ParsedCommand and
 * CommandOutcome it fills with an Expected. The table from ParseCases serves three tests: with
 * fresh results for each statement, with the statement passed as a temporary, and with one pair of
 * results reused throughout. Further tests cover the start values, the word list, the decimal
 * separator and vocabulary tables passed in by the test. A RecordingReporter collects program
 * errors, which are kept apart from refusals of what the user typed.
 */
#include "core/command/Parser.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/seams/Reporter.h"
#include "support/RecordingReporter.h"

namespace hc {
namespace {

constexpr std::string_view kUnrecognized = "Unrecognized (or misused) word: ";
constexpr std::string_view kConflict = "Keyword in command conflicts with earlier keyword: ";
// Also the message left in place by a successful parse, so the text alone does not tell success
// from refusal; ok does.
constexpr std::string_view kDefault = "Entered command not recognized; must be comprised of recognizable terms.";

// The defaults are the full result of an empty statement, so a case names only what differs from
// that. The text fields are views and need text that outlives them, which the string literals in
// the tables do.
struct Expected {
    bool ok = true;
    std::string_view message = kDefault;
    std::string_view word;
    std::string_view system;
    int systemCount = 0;
    std::string_view area;
    int areaCount = 0;
    std::string_view action;
    int actionCount = 0;
    int parameterCount = 0;
    // The value when no number was read. Negative numbers are valid parameters, so parameterCount,
    // not this value, tells whether one was given.
    int parameter = -1;
};

// Leaves out outcome.response, which ParseCommand does not touch; the tests that care about it
// check it themselves.
void ExpectParse(const ParsedCommand& parsed, const CommandOutcome& outcome, const Expected& e)
{
    EXPECT_EQ(outcome.ok, e.ok);
    EXPECT_EQ(outcome.message, e.message);
    EXPECT_EQ(outcome.word, e.word);
    EXPECT_EQ(parsed.systemCount, e.systemCount);
    EXPECT_EQ(parsed.system, e.system);
    EXPECT_EQ(parsed.areaCount, e.areaCount);
    EXPECT_EQ(parsed.area, e.area);
    EXPECT_EQ(parsed.actionCount, e.actionCount);
    EXPECT_EQ(parsed.action, e.action);
    EXPECT_EQ(parsed.parameterCount, e.parameterCount);
    EXPECT_EQ(parsed.parameter, e.parameter);
}

struct ParseCase {
    std::string statement;
    Expected expected;
};

// Holds full keywords, so "on k f" matches it only after the nicknames K and F have been expanded.
Expected KitchenFanOn()
{
    Expected e;
    e.system = "FAN";
    e.systemCount = 1;
    e.area = "KITCHEN";
    e.areaCount = 1;
    e.action = "ON";
    e.actionCount = 1;
    return e;
}

// Numbers may repeat where keywords may not: the last one wins and the count goes up with each.
// "set kitchen heat 70 72" expects parameter 72 and count 2. Passing (-1, 0) describes the same
// command before a number has been read.
Expected KitchenHeatSet(int parameter, int parameterCount = 1)
{
    Expected e;
    e.system = "HEAT";
    e.systemCount = 1;
    e.area = "KITCHEN";
    e.areaCount = 1;
    e.action = "SET";
    e.actionCount = 1;
    e.parameter = parameter;
    e.parameterCount = parameterCount;
    return e;
}

// Touches only the outcome. The parsed fields stay as given, because a refusal ends the parse but
// keeps what the words before it have set.
Expected Refused(Expected e, std::string_view message, std::string_view word)
{
    e.ok = false;
    e.message = message;
    e.word = word;
    return e;
}

// Lets a table row adjust a copy of a base case within a single expression. The plain function
// pointer accepts only lambdas that capture nothing.
Expected With(Expected e, void (*change)(Expected&))
{
    change(e);
    return e;
}

// Built on the first call and shared by reference afterwards. The order of the rows matters to
// StartsEveryStatementAfresh, where each row runs on the results left by the one before.
const std::vector<ParseCase>& ParseCases()
{
    // clang-format off
    static const std::vector<ParseCase> cases = {
        // Word order is free.
        {"on kitchen fan", KitchenFanOn()},
        {"kitchen fan on", KitchenFanOn()},
        {"fan on kitchen", KitchenFanOn()},
        {"fAn KiTcHeN oN", KitchenFanOn()},
        {"on k f", KitchenFanOn()},
        // Runs of blanks count as one separator; leading and trailing ones vanish.
        {"  SET   kitchen   heat   72  ", KitchenHeatSet(72)},
        {"set kitchen heat 72", KitchenHeatSet(72)},
        {"set kitchen heat 72.5", KitchenHeatSet(72)},
        {"set kitchen heat 73.5", KitchenHeatSet(74)},
        {"set kitchen heat 7.2E1", KitchenHeatSet(72)},
        {"set kitchen heat 7.2e1", KitchenHeatSet(72)},
        {"set kitchen heat -5", KitchenHeatSet(-5)},
        {"set kitchen heat 70 72", KitchenHeatSet(72, 2)},
        {"72 set 70 kitchen heat 71", KitchenHeatSet(71, 3)},
        {"on all fan", With(KitchenFanOn(), [](Expected& e) { e.area = "ALL"; })},
        {"lib music on", With(KitchenFanOn(), [](Expected& e) { e.area = "LIVINGROOM"; e.system = "MUSIC"; })},
        {"libr music on", With(KitchenFanOn(), [](Expected& e) { e.area = "LIBRARY"; e.system = "MUSIC"; })},
        {"a/c off door", With(Expected{}, [](Expected& e) {
             // A/C makes the system count 1; DOOR is a second system word, raises it to 2 and puts
             // its own keyword in place before being refused. The refusal names DOOR as typed, not
             // GARAGEDOOR.
             e.system = "GARAGEDOOR";
             e.systemCount = 2;
             e.action = "OFF";
             e.actionCount = 1;
             e.ok = false;
             e.message = kConflict;
             e.word = "DOOR";
         })},
        {"72", With(Expected{}, [](Expected& e) { e.parameterCount = 1; e.parameter = 72; })},
        {"", Expected{}},
        {"     ", Expected{}},

        // The second word of a class is refused; count and keyword have
        // already taken it.
        {"on on kitchen fan", With(Expected{}, [](Expected& e) {
             // The parse ends at the second ON, so KITCHEN and FAN are not reached and their
             // counts stay 0.
             e = Refused(e, kConflict, "ON");
             e.action = "ON";
             e.actionCount = 2;
         })},
        {"fan heat kitchen on", With(Expected{}, [](Expected& e) {
             e = Refused(e, kConflict, "HEAT");
             e.system = "HEAT";
             e.systemCount = 2;
         })},
        {"on kitchen pool fan", With(Expected{}, [](Expected& e) {
             // KITCHEN and POOL are both areas. POOL replaces KITCHEN and brings the count to 2,
             // and FAN behind it is not read.
             e = Refused(e, kConflict, "POOL");
             e.action = "ON";
             e.actionCount = 1;
             e.area = "POOL";
             e.areaCount = 2;
         })},
        // The offending word is the word as typed, upper-cased, not its keyword.
        {"fan f kitchen on", With(Expected{}, [](Expected& e) {
             // F expands to FAN, the keyword already held. Repeating the same keyword is a
             // conflict too, since the class is counted and the keywords are not compared.
             e = Refused(e, kConflict, "F");
             e.system = "FAN";
             e.systemCount = 2;
         })},
        {"on kitchen fan k", Refused(With(KitchenFanOn(), [](Expected& e) { e.areaCount = 2; }), kConflict, "K")},
        {"1be bedroom1", With(Expected{}, [](Expected& e) {
             // 1BE begins with a digit yet is an area word, not a number: the area count reaches 2
             // and the parameter count stays 0.
             e = Refused(e, kConflict, "BEDROOM1");
             e.area = "BEDROOM1";
             e.areaCount = 2;
         })},
        {"on kitchen fan off", Refused(With(KitchenFanOn(), [](Expected& e) {
             e.action = "OFF";
             e.actionCount = 2;
         }), kConflict, "OFF")},

        // A word that is neither a number nor a keyword ends the parse.
        {"on kitchen fan please", Refused(KitchenFanOn(), kUnrecognized, "PLEASE")},
        {"xyz on on", Refused(Expected{}, kUnrecognized, "XYZ")},
        {"on kitchen fan 2147483648", Refused(KitchenFanOn(), kUnrecognized, "2147483648")},
        {"on kitchen fan -2147483649", Refused(KitchenFanOn(), kUnrecognized, "-2147483649")},
        {"on kitchen fan 1E400", Refused(KitchenFanOn(), kUnrecognized, "1E400")},
        {"on kitchen fan 72F", Refused(KitchenFanOn(), kUnrecognized, "72F")},
        {"on kitchen fan e5", Refused(KitchenFanOn(), kUnrecognized, "E5")},
        {"on kitchen fan 0x10", Refused(KitchenFanOn(), kUnrecognized, "0X10")},
        {"on kitchen fan +", Refused(KitchenFanOn(), kUnrecognized, "+")},
        {"set kitchen heat 72 x 5", Refused(KitchenHeatSet(72), kUnrecognized, "X")},
        {"fans on", Refused(Expected{}, kUnrecognized, "FANS")},
        // Only the blank separates words.
        {"on\tkitchen fan", Refused(Expected{}, kUnrecognized, "ON\tKITCHEN")},
    };
    // clang-format on
    return cases;
}

TEST(ParseCommand, Statements)
{
    // One parser serves all rows while the results are new for each, so a wrong field here cannot
    // stem from values left in the results.
    RecordingReporter reporter;
    TParseLists parseLists(reporter);
    for (const ParseCase& c : ParseCases()) {
        SCOPED_TRACE("statement \"" + c.statement + "\"");
        ParsedCommand parsed;
        CommandOutcome outcome;
        parseLists.ParseCommand(c.statement, parsed, outcome);
        ExpectParse(parsed, outcome, c.expected);
    }
    // Refused words are reported through the outcome alone. The reporter is for faults in the
    // tables, and these are intact.
    EXPECT_TRUE(reporter.messages.empty());
}

// A statement handed over reads exactly like a copied one, and its words are
// there until they are cleared.
TEST(ParseCommand, ReadsAHandedOverStatementLikeACopiedOne)
{
    RecordingReporter reporter;
    TParseLists parseLists(reporter);
    for (const ParseCase& c : ParseCases()) {
        SCOPED_TRACE("statement \"" + c.statement + "\"");
        ParsedCommand parsed;
        CommandOutcome outcome;
        // The explicit copy makes a temporary to hand over and leaves the row's own statement
        // whole for the second call below.
        parseLists.ParseCommand(std::string(c.statement), parsed, outcome);
        ExpectParse(parsed, outcome, c.expected);
        // Copies the views into owned strings, because the next ParseCommand builds a new word
        // list and the old views need not stay valid after that.
        const auto words = [&parseLists] {
            const std::vector<std::string_view> list = parseLists.WordList();
            return std::vector<std::string>(list.begin(), list.end());
        };
        // Has to be taken before the second call, which replaces the list.
        const std::vector<std::string> handed = words();
        parseLists.ParseCommand(c.statement, parsed, outcome);
        EXPECT_EQ(words(), handed);
        parseLists.ClearWordList();
        EXPECT_TRUE(parseLists.WordList().empty());
    }
    EXPECT_TRUE(reporter.messages.empty());
}

// One TParseLists and one pair of results through every statement, as the
// console uses them: nothing of a statement may leak into the next.
TEST(ParseCommand, StartsEveryStatementAfresh)
{
    RecordingReporter reporter;
    TParseLists parseLists(reporter);
    ParsedCommand parsed;
    CommandOutcome outcome;
    // Set once, before the loop, so a single statement that wrote to response would make all later
    // checks fail.
    outcome.response = "kept";
    // Refused and accepted rows alternate in places. After "a/c off door", for example, the row
    // "72" must find ok true again, the word empty and the system count back at 0.
    for (const ParseCase& c : ParseCases()) {
        SCOPED_TRACE("statement \"" + c.statement + "\"");
        parseLists.ParseCommand(c.statement, parsed, outcome);
        ExpectParse(parsed, outcome, c.expected);
        EXPECT_EQ(outcome.response, "kept");
    }
}

TEST(ParseCommand, AssignsEveryStartValueOverWhateverWasThere)
{
    RecordingReporter reporter;
    TParseLists parseLists(reporter);
    // The counts, keywords, parameter, message and word all differ from their start values. The
    // empty statement has no word that could set them, so the expected values can only come from
    // the reset at the start, such as 99 going back to -1.
    ParsedCommand parsed{5, "HEAT", 6, "POOL", 7, "SET", 8, 99};
    CommandOutcome outcome{true, "old message", "OLD", "old response"};
    parseLists.ParseCommand("", parsed, outcome);
    ExpectParse(parsed, outcome, Expected{});
    EXPECT_EQ(outcome.response, "old response");
}

TEST(ParseCommand, KeepsTheWordsOfTheLastStatement)
{
    RecordingReporter reporter;
    TParseLists parseLists(reporter);
    ParsedCommand parsed;
    CommandOutcome outcome;
    // The tab stays inside its word, which is no keyword and ends the parse just as the tabbed
    // word in the table does. The list still holds 7 and FAN, so it shows the whole statement and
    // not just the words that were judged.
    parseLists.ParseCommand("  on  Kit\tchen 7  fan ", parsed, outcome);
    EXPECT_EQ(parseLists.WordList(), (std::vector<std::string_view>{"ON", "KIT\tCHEN", "7", "FAN"}));
    parseLists.ParseCommand("x", parsed, outcome);
    EXPECT_EQ(parseLists.WordList(), (std::vector<std::string_view>{"X"}));
    // A statement of blanks has to empty the list, not leave the X of the previous one.
    parseLists.ParseCommand("   ", parsed, outcome);
    EXPECT_TRUE(parseLists.WordList().empty());
}

TEST(ParseCommand, ReadsNumbersWithTheUsersDecimalSeparator)
{
    RecordingReporter reporter;
    TParseLists parseLists(reporter);
    EXPECT_EQ(parseLists.DecimalSeparator(), ".");
    // From here on the point is an ordinary character. "72.5" is then neither a number nor a
    // keyword, so it ends the parse with SET, KITCHEN and HEAT already taken and no parameter.
    parseLists.SetDecimalSeparator(",");
    const ParseCase cases[] = {
        {"set kitchen heat 72,5", KitchenHeatSet(72)},
        {"set kitchen heat 73,5", KitchenHeatSet(74)},
        {"set kitchen heat 72.5", Refused(KitchenHeatSet(-1, 0), kUnrecognized, "72.5")},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE("statement \"" + c.statement + "\"");
        ParsedCommand parsed;
        CommandOutcome outcome;
        parseLists.ParseCommand(c.statement, parsed, outcome);
        ExpectParse(parsed, outcome, c.expected);
    }
}

// The two lookups follow each other: a nickname leads to its keyword, and the keyword to its
// class. The beginning of a keyword, like "living", is not enough to be found, and such a miss is
// no program error.
TEST(ParseCommand, LooksUpThroughTheParseListsTables)
{
    RecordingReporter reporter;
    TParseLists parseLists(reporter);
    EXPECT_EQ(parseLists.ExpandNickname("lib").keyword, "LIVINGROOM");
    EXPECT_EQ(parseLists.FindTokenClass("LIVINGROOM").tokenClass, kAreaWord);
    EXPECT_FALSE(parseLists.ExpandNickname("living").found);
    EXPECT_TRUE(reporter.messages.empty());
}

// ---- Damaged Tokens tables injected into the parser --------------------------

struct DamagedParseCase {
    // Used only in the trace of a failing case.
    std::string_view name;
    // Each sound row is a keyword, a blank and a class digit; the expected results show 1 as
    // system, 2 as area and 3 as action.
    std::vector<std::string_view> tokens;
    std::string statement;
    std::string message; // the one program-error text raised
    Expected expected;
};

// The table is searched past a match to its end, which is how a duplicate or a broken row behind
// the match is noticed. A broken row before the match leaves the word without a class and ends the
// parse, while one behind it is reported but does not undo the class. An unreadable class skips
// just that word: FAN after KITCHEN is still taken and ok stays true.
TEST(ParseCommand, ADamagedTokensTableIsReportedAndDecidesTheParse)
{
    // clang-format off
    const std::vector<DamagedParseCase> cases = {
        {"row without a blank before the keyword's row: no class, default refusal",
         {"ON 3", "BROKENROW", "FAN 1", "KITCHEN 2"},
         "fan on kitchen",
         "Program error; unsuccessful parse of tokens list!",
         Refused(Expected{}, kDefault, "")},
        {"row without a blank after the keyword's row: the class found stands",
         {"FAN 1", "BROKENROW"},
         "fan",
         "Program error; unsuccessful parse of tokens list!",
         With(Expected{}, [](Expected& e) { e.system = "FAN"; e.systemCount = 1; })},
        {"unreadable class: the word is ignored",
         {"ON 3", "FAN 1", "KITCHEN two"},
         "on kitchen fan",
         "pe: *KITCHEN*KITCHEN*two*",
         With(KitchenFanOn(), [](Expected& e) { e.area = ""; e.areaCount = 0; })},
        {"two matching rows: default refusal",
         {"ON 3", "FAN 1", "KITCHEN 2", "FAN 1"},
         "on fan kitchen",
         "Program error; multiple token matches!",
         With(Expected{}, [](Expected& e) {
             // ON has one row and is taken. FAN has two, so the parse ends there with no offending
             // word named, and KITCHEN is not reached.
             e = Refused(e, kDefault, "");
             e.action = "ON";
             e.actionCount = 1;
         })},
    };
    // clang-format on
    for (const DamagedParseCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", statement \"" + c.statement + "\"");
        // New for each case, because the whole message list is compared below and must hold
        // exactly one entry.
        RecordingReporter reporter;
        // The nicknames are the regular ones, so words expand as usual and the damage lies in the
        // Tokens rows alone.
        TParseLists parseLists(reporter, VocabularyTables{NickNameRows(), c.tokens});
        ParsedCommand parsed;
        CommandOutcome outcome;
        parseLists.ParseCommand(c.statement, parsed, outcome);
        EXPECT_EQ(reporter.messages, std::vector<std::string>{c.message});
        ExpectParse(parsed, outcome, c.expected);
    }
}

TEST(ParseCommand, UsesTheNickNamesTableItIsGiven)
{
    RecordingReporter reporter;
    // The nickname stands first and its keyword second. ZZ becomes ZAP, whose class 1 makes it the
    // system; ON is listed as a nickname of itself.
    constexpr std::array<std::string_view, 2> nickNames = {"ZZ ZAP", "ON ON"};
    constexpr std::array<std::string_view, 2> tokens = {"ZAP 1", "ON 3"};
    TParseLists parseLists(reporter, VocabularyTables{nickNames, tokens});
    ParsedCommand parsed;
    CommandOutcome outcome;
    parseLists.ParseCommand("zz on", parsed, outcome);
    ExpectParse(parsed, outcome, With(Expected{}, [](Expected& e) {
                    e.system = "ZAP";
                    e.systemCount = 1;
                    e.action = "ON";
                    e.actionCount = 1;
                }));
    // FAN is known to the regular tables but not to these. Its refusal shows that the given tables
    // replace the regular ones and that there is no fallback to them.
    parseLists.ParseCommand("fan on", parsed, outcome);
    ExpectParse(parsed, outcome, Refused(Expected{}, kUnrecognized, "FAN"));
    EXPECT_TRUE(reporter.messages.empty());
}

} // namespace
} // namespace hc
