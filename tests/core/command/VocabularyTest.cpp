/*
 * Checks how typed words become keywords and how keywords get their class, from the stored table
 * rows up to the finished lookup. The stored rows are first compared with literal copies, then the
 * lookup is run against a hand-written table of accepted words, with exhaustive short words and
 * near misses. Damaged Tokens tables show what is reported and what result remains. The last part
 * rebuilds both reading rules as plain scans over the rows and demands that the vocabulary's index
 * agrees with them word by word. Helpers build a new vocabulary for each lookup, so the cases
 * share no state apart from the constant expectation tables.
 */
#include "core/command/Vocabulary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/seams/Reporter.h"
#include "support/RecordingReporter.h"

namespace hc {
namespace {

// ---- The stored rows ---------------------------------------------------------

struct StoredRow {
    // A row is kept as left word, number of blanks and right word, so that the length of the blank
    // run can be read and checked. {"AI", 3, "AIRCONDITIONING"} stands for "AI", three blanks and
    // "AIRCONDITIONING".
    std::string_view left;
    int blanks;
    std::string_view right;
};

// The order matters, because the last matching row decides. "LIB" stands twice, first for LIBRARY
// and then for LIVINGROOM, so "lib" means the living room. OFF has no row here; it is recognised
// as a special word before the rows are read.
constexpr std::array<StoredRow, 49> kExpectedNickNames = {{
    {"ALL", 1, "ALL"},
    {"AI", 3, "AIRCONDITIONING"},
    {"AM", 4, "AMBIENTTEMPERATURE"},
    {"1BE", 4, "BEDROOM1"},
    {"2BE", 7, "BEDROOM2"},
    {"3BE", 3, "BEDROOM3"},
    {"4BE", 7, "BEDROOM4"},
    {"5BE", 6, "BEDROOM5"},
    {"1BA", 9, "BATHROOM1"},
    {"2BA", 4, "BATHROOM2"},
    {"3BA", 4, "BATHROOM3"},
    {"4BA", 6, "BATHROOM4"},
    {"5BA", 7, "BATHROOM5"},
    {"BEDROOM1", 4, "BEDROOM1"},
    {"BEDROOM2", 7, "BEDROOM2"},
    {"BEDROOM3", 3, "BEDROOM3"},
    {"BEDROOM4", 7, "BEDROOM4"},
    {"BEDROOM5", 6, "BEDROOM5"},
    {"BATHROOM1", 9, "BATHROOM1"},
    {"BATHROOM2", 4, "BATHROOM2"},
    {"BATHROOM3", 4, "BATHROOM3"},
    {"BATHROOM4", 6, "BATHROOM4"},
    {"BATHROOM5", 7, "BATHROOM5"},
    {"BA", 10, "BASKETBALLCOURT"},
    {"BR", 5, "BREW"},
    {"CLE", 6, "CLEAN"},
    {"CLO", 7, "CLOSE"},
    {"COM", 7, "COMPUTER"},
    {"COF", 6, "COFFEE"},
    {"DIN", 5, "DININGROOM"},
    {"ENT", 4, "ENTERTAINMENTROOM"},
    {"F", 6, "FAN"},
    {"G", 8, "GARAGEDOOR"},
    {"H", 8, "HEAT"},
    {"K", 9, "KITCHEN"},
    {"LIB", 4, "LIBRARY"},
    {"LIB", 4, "LIVINGROOM"},
    {"M", 7, "MUSIC"},
    {"OFFI", 5, "OFFICE"},
    {"OP", 6, "OPEN"},
    {"ON", 2, "ON"},
    {"P", 6, "POOL"},
    {"SEC", 5, "SECURITYSYSTEM"},
    {"SET", 3, "SET"},
    {"SH", 5, "SHOW"},
    {"SP", 5, "SPEED"},
    {"TH", 4, "THERMOSTATTEMPERATURE"},
    {"TE", 4, "THERMOSTATTEMPERATURE"},
    {"V", 3, "VOLUME"},
}};

// The right column is the class: 1 for a system, 2 for an area, 3 for an action. OFF does have a
// row here, since a special word still needs a class once it has been expanded.
constexpr std::array<StoredRow, 39> kExpectedTokens = {{
    {"ALL", 1, "2"},
    {"AIRCONDITIONING", 1, "1"},
    {"AMBIENTTEMPERATURE", 1, "1"},
    {"BEDROOM1", 1, "2"},
    {"BEDROOM2", 1, "2"},
    {"BEDROOM3", 1, "2"},
    {"BEDROOM4", 1, "2"},
    {"BEDROOM5", 1, "2"},
    {"BATHROOM1", 1, "2"},
    {"BATHROOM2", 1, "2"},
    {"BATHROOM3", 1, "2"},
    {"BATHROOM4", 1, "2"},
    {"BATHROOM5", 1, "2"},
    {"BASKETBALLCOURT", 1, "2"},
    {"BREW", 1, "3"},
    {"CLEAN", 1, "3"},
    {"CLOSE", 1, "3"},
    {"COMPUTER", 1, "1"},
    {"COFFEE", 1, "1"},
    {"DININGROOM", 1, "2"},
    {"ENTERTAINMENTROOM", 1, "2"},
    {"FAN", 1, "1"},
    {"GARAGEDOOR", 1, "1"},
    {"HEAT", 1, "1"},
    {"KITCHEN", 1, "2"},
    {"LIBRARY", 1, "2"},
    {"LIVINGROOM", 1, "2"},
    {"MUSIC", 1, "1"},
    {"OFF", 1, "3"},
    {"OFFICE", 1, "2"},
    {"OPEN", 1, "3"},
    {"ON", 1, "3"},
    {"POOL", 1, "2"},
    {"SECURITYSYSTEM", 1, "1"},
    {"SET", 1, "3"},
    {"SHOW", 1, "3"},
    {"SPEED", 2, "3"},
    {"THERMOSTATTEMPERATURE", 1, "1"},
    {"VOLUME", 3, "3"},
}};

// Works for both tables, whose lengths differ, by taking the array size as a template parameter.
// Each expected row is put together again as text, so a single blank too many or too few fails.
template <std::size_t N>
void ExpectRowsStoredAs(std::span<const std::string_view> rows, const std::array<StoredRow, N>& expected)
{
    // This has to stop the function: the loop indexes the expected array by the position in the
    // rows, and a longer stored table would read past its end.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const StoredRow& e = expected[i];
        const std::string text = std::string(e.left) + std::string(e.blanks, ' ') + std::string(e.right);
        // Rows are counted from 1 in the message, so the first entry of the array is "row 1".
        EXPECT_EQ(rows[i], text) << "row " << i + 1;
    }
}

TEST(VocabularyRows, NickNamesAreStoredInOrderWithTheirBlankRuns)
{
    ExpectRowsStoredAs(NickNameRows(), kExpectedNickNames);
}

TEST(VocabularyRows, TokensAreStoredInOrderWithTheirBlankRuns)
{
    ExpectRowsStoredAs(TokenRows(), kExpectedTokens);
}

TEST(UpperCaseAscii, ChangesOnlyTheLettersAToZ)
{
    // Holds the direct neighbours of the two letter ranges, '@' and '[' around A to Z, '`' and '{'
    // around a to z, so a bound that is off by one shows up. The two bytes above 127 must pass
    // through unchanged whatever the locale.
    const std::string mixed = "aZz09 /\t\xE4\xC4~`{@[";
    EXPECT_EQ(UpperCaseAscii(mixed), "AZZ09 /\t\xE4\xC4~`{@[");
    EXPECT_EQ(UpperCaseAscii(""), "");
    // And back: only A to Z change.
    EXPECT_EQ(LowerCaseAscii(mixed), "azz09 /\t\xE4\xC4~`{@[");
    EXPECT_EQ(LowerCaseAscii(""), "");
}

// ---- Accepted words ----------------------------------------------------------

// Per keyword: its beginnings from `shortest` up to the whole keyword are
// accepted, and so are `others`; no other word gives the keyword.
struct AcceptedWords {
    // For KITCHEN with the shortest form "K" this accepts K, KI, KIT and so on up to KITCHEN. When
    // no shorter beginning is accepted, shortest is the whole keyword and the abbreviations stand
    // in others.
    std::string_view keyword;
    std::string_view shortest;
    std::vector<std::string_view> others;
};

const std::vector<AcceptedWords>& AcceptedWordTable()
{
    // LIBRARY starts at "LIBR" because "LIB" belongs to LIVINGROOM. LIVINGROOM accepts no
    // beginning of its own, since its nickname "LIB" is not one: "LIVING" does not start with
    // "LIB" and so never fits that row.
    static const std::vector<AcceptedWords> table = {
        {"AIRCONDITIONING", "AI", {"AC", "A/C"}},
        {"ALL", "ALL", {}},
        {"AMBIENTTEMPERATURE", "AM", {}},
        {"BASKETBALLCOURT", "BA", {}},
        {"BATHROOM1", "BATHROOM1", {"1BA"}},
        {"BATHROOM2", "BATHROOM2", {"2BA"}},
        {"BATHROOM3", "BATHROOM3", {"3BA"}},
        {"BATHROOM4", "BATHROOM4", {"4BA"}},
        {"BATHROOM5", "BATHROOM5", {"5BA"}},
        {"BEDROOM1", "BEDROOM1", {"1BE"}},
        {"BEDROOM2", "BEDROOM2", {"2BE"}},
        {"BEDROOM3", "BEDROOM3", {"3BE"}},
        {"BEDROOM4", "BEDROOM4", {"4BE"}},
        {"BEDROOM5", "BEDROOM5", {"5BE"}},
        {"BREW", "BR", {}},
        {"CLEAN", "CLE", {}},
        {"CLOSE", "CLO", {}},
        {"COFFEE", "COF", {}},
        {"COMPUTER", "COM", {}},
        {"DININGROOM", "DIN", {}},
        {"ENTERTAINMENTROOM", "ENT", {}},
        {"FAN", "F", {}},
        {"GARAGEDOOR", "G", {"DOOR"}},
        {"HEAT", "H", {}},
        {"KITCHEN", "K", {}},
        {"LIBRARY", "LIBR", {}},
        {"LIVINGROOM", "LIVINGROOM", {"LIB"}},
        {"MUSIC", "M", {}},
        {"OFF", "OFF", {}},
        {"OFFICE", "OFFI", {}},
        {"ON", "ON", {}},
        {"OPEN", "OP", {}},
        {"POOL", "P", {}},
        {"SECURITYSYSTEM", "SEC", {}},
        {"SET", "SET", {}},
        {"SHOW", "SH", {}},
        {"SPEED", "SP", {}},
        {"THERMOSTATTEMPERATURE", "TH", {"TE"}},
        {"VOLUME", "V", {}},
    };
    return table;
}

// Every accepted word with the keyword it must give.
const std::map<std::string, std::string, std::less<>>& AcceptedWordMap()
{
    // Built once, on first use, so a contradiction in the table is reported in whichever test asks
    // first. The transparent comparison std::less<> lets a string_view be looked up without making
    // a string.
    static const auto map = [] {
        std::map<std::string, std::string, std::less<>> m;
        const auto add = [&m](std::string_view word, std::string_view keyword) {
            // emplace leaves an existing entry alone and hands back its iterator. A word listed
            // twice for the same keyword is therefore accepted, and one listed for two different
            // keywords is reported as an error of the test table.
            const auto [it, inserted] = m.emplace(word, keyword);
            EXPECT_TRUE(inserted || it->second == keyword) << "test table gives " << word << " twice";
        };
        for (const AcceptedWords& row : AcceptedWordTable()) {
            // The upper bound is inclusive so that the whole keyword is entered too. Where
            // shortest equals the keyword, the loop runs exactly once.
            for (std::size_t n = row.shortest.size(); n <= row.keyword.size(); ++n) {
                add(row.keyword.substr(0, n), row.keyword);
            }
            for (const std::string_view other : row.others) {
                add(other, row.keyword);
            }
        }
        return m;
    }();
    return map;
}

// The map holds upper-case words and compares exactly, so the caller must pass the word in upper
// case and without blanks. A word that is not listed gives nullopt.
std::optional<std::string> ExpectedKeyword(std::string_view upperWord)
{
    const auto& map = AcceptedWordMap();
    const auto it = map.find(upperWord);
    if (it == map.end()) {
        return std::nullopt;
    }
    return it->second;
}

// The lookups over the given rows, through a vocabulary built from them as
// the parser builds its own.
ExpandResult Expand(std::span<const std::string_view> nickNames, std::string_view word)
{
    // The reporter and the vocabulary last for this one call, while the result is used after it.
    // The keyword returned must therefore refer to the rows' own text or to a literal, not to
    // storage that the vocabulary owns.
    SilentReporter reporter;
    const Vocabulary vocabulary(reporter, VocabularyTables{nickNames, TokenRows()});
    return vocabulary.ExpandNickname(word);
}

// Building the vocabulary and asking it happen in one call with the caller's reporter. Messages
// from reading the table and from the lookup land in the same list, and each further call on a
// damaged table reads it anew.
TokenClassResult ClassOf(std::span<const std::string_view> tokens, std::string_view keyword, MessageReporter& reporter)
{
    const Vocabulary vocabulary(reporter, VocabularyTables{NickNameRows(), tokens});
    return vocabulary.FindTokenClass(keyword);
}

// Every second letter in lower case: "KITCHEN" becomes "kItChEn".
std::string AlternatingCase(std::string_view text)
{
    std::string mixed(text);
    // Starts at the first character and skips every other one. Digits and '/' are left as they
    // are, so "A/C" becomes "a/c" and "1BA" becomes "1Ba" with its letter 'B' untouched.
    for (std::size_t i = 0; i < mixed.size(); i += 2) {
        if (mixed[i] >= 'A' && mixed[i] <= 'Z') {
            mixed[i] = static_cast<char>(mixed[i] - 'A' + 'a');
        }
    }
    return mixed;
}

// Asks with the typed spelling as it is and expects the full keyword in upper case, so the folding
// of case is left to the vocabulary and not done by the test.
void ExpectGives(std::string_view typed, std::string_view keyword)
{
    const ExpandResult r = Expand(NickNameRows(), typed);
    EXPECT_TRUE(r.found) << "word \"" << typed << "\"";
    EXPECT_EQ(r.keyword, keyword) << "word \"" << typed << "\"";
}

// Not the keyword of this row, and exactly what the accepted-word table says
// (most such words are not found at all; "OFFI" is a word of OFFICE).
void ExpectNotGiving(std::string_view word, std::string_view keyword)
{
    // The word must be in upper case, because ExpectedKeyword compares exactly. "OFFI", reached by
    // adding a letter to OFF, passes the first check since it is not OFF, and the later ones then
    // require OFFICE. For an unlisted word the keyword must be empty as well as found being false.
    const ExpandResult r = Expand(NickNameRows(), word);
    EXPECT_NE(r.keyword, keyword) << "word \"" << word << "\"";
    const auto expected = ExpectedKeyword(word);
    EXPECT_EQ(r.found, expected.has_value()) << "word \"" << word << "\"";
    EXPECT_EQ(r.keyword, expected.value_or("")) << "word \"" << word << "\"";
}

// Tries each accepted word in upper, lower and alternating case. The bounds are those used for the
// accepted-word map, so for FAN the words are F, FA and FAN, each in three spellings.
TEST(ExpandNickname, AcceptsEveryBeginningFromTheNicknameUpToTheWholeKeywordInAnyCase)
{
    for (const AcceptedWords& row : AcceptedWordTable()) {
        SCOPED_TRACE(std::string(row.keyword));
        for (std::size_t n = row.shortest.size(); n <= row.keyword.size(); ++n) {
            const std::string_view beginning = row.keyword.substr(0, n);
            ExpectGives(beginning, row.keyword);
            ExpectGives(LowerCaseAscii(beginning), row.keyword);
            ExpectGives(AlternatingCase(beginning), row.keyword);
        }
        for (const std::string_view other : row.others) {
            ExpectGives(other, row.keyword);
            ExpectGives(LowerCaseAscii(other), row.keyword);
            ExpectGives(AlternatingCase(other), row.keyword);
        }
    }
}

// A match may not run on past the keyword: "FANA" to "FANZ" all begin with the nickname "F" but
// are no beginning of FAN. A lookup that tested the nickname alone would accept them.
TEST(ExpandNickname, RefusesTheWholeKeywordWithOneLetterMore)
{
    for (const AcceptedWords& row : AcceptedWordTable()) {
        SCOPED_TRACE(std::string(row.keyword));
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            ExpectNotGiving(std::string(row.keyword) + letter, row.keyword);
        }
    }
}

TEST(ExpandNickname, RefusesAWordThatLeavesTheKeyword)
{
    for (const AcceptedWords& row : AcceptedWordTable()) {
        SCOPED_TRACE(std::string(row.keyword));
        // The bound excludes the whole keyword, because there is no next letter to replace. Rows
        // whose shortest form is already the keyword, such as ALL and SET, add nothing here.
        for (std::size_t n = row.shortest.size(); n < row.keyword.size(); ++n) {
            for (char letter = 'A'; letter <= 'Z'; ++letter) {
                // The keyword's own next letter is left out, as it gives an accepted word. For
                // CLEAN after "CLE" each letter but 'A' is tried, so "CLEB" must fail and "CLEA"
                // is not asked.
                if (letter != row.keyword[n]) {
                    ExpectNotGiving(std::string(row.keyword.substr(0, n)) + letter, row.keyword);
                }
            }
        }
    }
}

// A shorter beginning may still belong to another keyword. "BA" is a beginning of BATHROOM1 but
// must give BASKETBALLCOURT, and "LIB" from LIBRARY must give LIVINGROOM; ExpectNotGiving takes
// the right answer from the table.
TEST(ExpandNickname, ShorterBeginningsDoNotGiveTheKeyword)
{
    for (const AcceptedWords& row : AcceptedWordTable()) {
        SCOPED_TRACE(std::string(row.keyword));
        for (std::size_t n = 1; n < row.shortest.size(); ++n) {
            const std::string_view beginning = row.keyword.substr(0, n);
            if (std::find(row.others.begin(), row.others.end(), beginning) == row.others.end()) {
                ExpectNotGiving(beginning, row.keyword);
            }
        }
    }
}

// Every word of up to three characters built from the letters, digits and "/"
// is found exactly when the accepted-word table lists it.
TEST(ExpandNickname, ShortWordsAreFoundExactlyWhenListed)
{
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/";
    // Starts with the empty word, which is checked too and from which the first round grows the
    // one-character words. With 37 characters this makes 1 + 37 + 1369 + 50653 = 52060 words.
    std::vector<std::string> words = {""};
    for (int length = 1; length <= 3; ++length) {
        // The new words are gathered apart and appended after the loop, because adding to the
        // vector while it is being walked would invalidate the iterators.
        std::vector<std::string> longer;
        for (const std::string& w : words) {
            // Extends only the words of the previous round. Without this the shorter ones would be
            // extended again, and the same words would be entered several times.
            if (static_cast<int>(w.size()) != length - 1) {
                continue;
            }
            for (const char c : kAlphabet) {
                longer.push_back(w + c);
            }
        }
        words.insert(words.end(), longer.begin(), longer.end());
    }
    for (const std::string& w : words) {
        const ExpandResult r = Expand(NickNameRows(), w);
        const auto expected = ExpectedKeyword(w);
        // Stops at the first wrong word, so that one broken rule does not print thousands of
        // failures.
        ASSERT_EQ(r.found, expected.has_value()) << "word \"" << w << "\"";
        ASSERT_EQ(r.keyword, expected.value_or("")) << "word \"" << w << "\"";
    }
}

// An input as it may be typed, in any case and with blanks, beside the keyword it must give.
struct ExpandCase {
    std::string_view typed;
    std::string_view keyword; // empty: not found
};

// Several entries look acceptable and are not. "te" is a nickname of THERMOSTATTEMPERATURE, but
// "tem" must then be a beginning of that keyword, which goes on with "TH", so it fails. "bath"
// begins with the nickname "BA" but is no beginning of BASKETBALLCOURT. "off x" gives OFF, since
// the word is cut at its first blank.
constexpr ExpandCase kExpandCases[] = {
    {"kitchen", "KITCHEN"},
    {"KITCHEN", "KITCHEN"},
    {"Kit", "KITCHEN"},
    {"k", "KITCHEN"},
    {"kitchens", ""},
    {"lib", "LIVINGROOM"},
    {"libr", "LIBRARY"},
    {"liv", ""},
    {"living", ""},
    {"te", "THERMOSTATTEMPERATURE"},
    {"th", "THERMOSTATTEMPERATURE"},
    {"thermo", "THERMOSTATTEMPERATURE"},
    {"tem", ""},
    {"temp", ""},
    {"off", "OFF"},
    {"of", ""},
    {"offi", "OFFICE"},
    {"o", ""},
    {"ac", "AIRCONDITIONING"},
    {"A/C", "AIRCONDITIONING"},
    {"a/c", "AIRCONDITIONING"},
    {"air", "AIRCONDITIONING"},
    {"a", ""},
    {"door", "GARAGEDOOR"},
    {"doors", ""},
    {"1be", "BEDROOM1"},
    {"bed", ""},
    {"bedroom", ""},
    {"bed1", ""},
    {"ba", "BASKETBALLCOURT"},
    {"bas", "BASKETBALLCOURT"},
    {"bath", ""},
    {"se", ""},
    {"s", ""},
    {"sec", "SECURITYSYSTEM"},
    {"security", "SECURITYSYSTEM"},
    {"set", "SET"},
    {"sett", ""},
    {"all", "ALL"},
    {"al", ""},
    {"fans", ""},
    {"airx", ""},
    // A tab is an ordinary character, not a blank.
    {"k\t", ""},
    {"\tk", ""},
    // Letters outside a to z are not upper-cased, so they never match.
    {"K\xC4", ""},
    // Only the first blank-delimited piece counts.
    {"  kit chen", "KITCHEN"},
    {" door ", "GARAGEDOOR"},
    {"off x", "OFF"},
    {"", ""},
    {"   ", ""},
};

TEST(ExpandNickname, EdgeCases)
{
    for (const ExpandCase& c : kExpandCases) {
        SCOPED_TRACE("word \"" + std::string(c.typed) + "\"");
        const ExpandResult r = Expand(NickNameRows(), c.typed);
        EXPECT_EQ(r.found, !c.keyword.empty());
        EXPECT_EQ(r.keyword, c.keyword);
    }
}

TEST(ExpandNickname, TheLastMatchingRowWins)
{
    // With the two "LIB" rows the other way round, "LIB" means the library.
    constexpr std::array<std::string_view, 2> swapped = {"LIB    LIVINGROOM", "LIB    LIBRARY"};
    // Both rows match "LIB" by nickname, and the second replaces the answer of the first. A lookup
    // that stopped at the first match would give LIVINGROOM.
    EXPECT_EQ(Expand(swapped, "lib").keyword, "LIBRARY");
    // "LIVING" does not begin with "LIB" and is not the whole keyword, so the order of the rows
    // cannot make it acceptable.
    EXPECT_EQ(Expand(swapped, "living").keyword, "");
    EXPECT_EQ(Expand(NickNameRows(), "lib").keyword, "LIVINGROOM");
}

TEST(ExpandNickname, ReadsRowsWithAnyBlankRuns)
{
    // Covers blanks before the nickname, a long run between the columns, blanks after the keyword
    // and a third word. That third word is no part of the keyword, so "pool" is found and "x" is
    // not.
    constexpr std::array<std::string_view, 3> rows = {"   K KITCHEN", "F          FAN   ", "  P  POOL  X"};
    for (const ExpandCase& c :
         {ExpandCase{"kit", "KITCHEN"}, ExpandCase{"fa", "FAN"}, ExpandCase{"pool", "POOL"}, ExpandCase{"x", ""}}) {
        SCOPED_TRACE("word \"" + std::string(c.typed) + "\"");
        const ExpandResult r = Expand(rows, c.typed);
        EXPECT_EQ(r.found, !c.keyword.empty());
        EXPECT_EQ(r.keyword, c.keyword);
    }
}

TEST(ExpandNickname, SpecialWordsNeedNoRow)
{
    // An empty span of rows leaves nothing but the special words. "kitchen" is asked as the
    // counterpart, to show that ordinary keywords do come from the rows.
    const std::span<const std::string_view> noRows;
    for (const ExpandCase& c :
         {ExpandCase{"off", "OFF"}, ExpandCase{"AC", "AIRCONDITIONING"}, ExpandCase{"a/C", "AIRCONDITIONING"},
          ExpandCase{"Door", "GARAGEDOOR"}, ExpandCase{"kitchen", ""}}) {
        SCOPED_TRACE("word \"" + std::string(c.typed) + "\"");
        const ExpandResult r = Expand(noRows, c.typed);
        EXPECT_EQ(r.found, !c.keyword.empty());
        EXPECT_EQ(r.keyword, c.keyword);
    }
}

// ---- Token classes -----------------------------------------------------------

struct ClassCase {
    // The classes are given by their named constants here, while kExpectedTokens holds the digits
    // as text. Passing both tests ties the constants to the digits stored in the table.
    std::string_view keyword;
    int tokenClass;
};

// clang-format off
constexpr ClassCase kClasses[] = {
    {"AIRCONDITIONING", kSystemWord}, {"AMBIENTTEMPERATURE", kSystemWord}, {"COMPUTER", kSystemWord},
    {"COFFEE", kSystemWord},          {"FAN", kSystemWord},                {"GARAGEDOOR", kSystemWord},
    {"HEAT", kSystemWord},            {"MUSIC", kSystemWord},              {"SECURITYSYSTEM", kSystemWord},
    {"THERMOSTATTEMPERATURE", kSystemWord},
    {"BEDROOM1", kAreaWord},          {"BEDROOM2", kAreaWord},             {"BEDROOM3", kAreaWord},
    {"BEDROOM4", kAreaWord},          {"BEDROOM5", kAreaWord},             {"BATHROOM1", kAreaWord},
    {"BATHROOM2", kAreaWord},         {"BATHROOM3", kAreaWord},            {"BATHROOM4", kAreaWord},
    {"BATHROOM5", kAreaWord},         {"BASKETBALLCOURT", kAreaWord},      {"DININGROOM", kAreaWord},
    {"ENTERTAINMENTROOM", kAreaWord}, {"KITCHEN", kAreaWord},              {"LIBRARY", kAreaWord},
    {"LIVINGROOM", kAreaWord},        {"OFFICE", kAreaWord},               {"POOL", kAreaWord},
    {"ALL", kAreaWord},
    {"BREW", kActionWord},            {"CLEAN", kActionWord},              {"CLOSE", kActionWord},
    {"OFF", kActionWord},             {"OPEN", kActionWord},               {"ON", kActionWord},
    {"SET", kActionWord},             {"SHOW", kActionWord},               {"SPEED", kActionWord},
    {"VOLUME", kActionWord},
};
// clang-format on

TEST(FindTokenClass, EveryKeywordHasItsClass)
{
    RecordingReporter reporter;
    for (const ClassCase& c : kClasses) {
        SCOPED_TRACE(std::string(c.keyword));
        const TokenClassResult r = ClassOf(TokenRows(), c.keyword, reporter);
        EXPECT_TRUE(r.found);
        EXPECT_EQ(r.tokenClass, c.tokenClass);
    }
    EXPECT_TRUE(reporter.messages.empty());
}

// Joins the two steps: a keyword from the first lookup must be known to the second. A keyword
// spelled differently in the two tables, or left out of the Tokens rows, is caught here.
TEST(FindTokenClass, EveryKeywordThatExpandNicknameGivesHasAClass)
{
    RecordingReporter reporter;
    for (const auto& [word, keyword] : AcceptedWordMap()) {
        SCOPED_TRACE("word \"" + word + "\"");
        const ExpandResult expanded = Expand(NickNameRows(), word);
        // Ends the test when a listed word is not found, since the class check after it would then
        // be made with an empty keyword.
        ASSERT_TRUE(expanded.found);
        const TokenClassResult r = ClassOf(TokenRows(), expanded.keyword, reporter);
        EXPECT_TRUE(r.found);
        EXPECT_GE(r.tokenClass, kSystemWord);
        EXPECT_LE(r.tokenClass, kActionWord);
    }
    EXPECT_TRUE(reporter.messages.empty());
}

// At this step there is no folding of case and no matching by beginnings; it expects a keyword
// already expanded. "2" is asked because it is the class text of many rows and must not be taken
// for a keyword. An unknown keyword gives class 0 and is no error worth a message.
TEST(FindTokenClass, ComparesExactly)
{
    RecordingReporter reporter;
    for (const std::string_view keyword : {"kitchen", "Kitchen", "KITCHE", "KITCHENS", "K", "", "2"}) {
        SCOPED_TRACE("keyword \"" + std::string(keyword) + "\"");
        const TokenClassResult r = ClassOf(TokenRows(), keyword, reporter);
        EXPECT_FALSE(r.found);
        EXPECT_EQ(r.tokenClass, 0);
    }
    EXPECT_TRUE(reporter.messages.empty());
}

// ---- Damaged Tokens tables ---------------------------------------------------

struct DamagedCase {
    // The expected class is kept apart from found, because a lookup can fail and still carry the
    // class it read last. The messages are compared in full and in order.
    std::string_view name;
    std::vector<std::string_view> rows;
    std::string_view keyword;
    bool found;
    int tokenClass;
    std::vector<std::string> messages;
};

TEST(FindTokenClass, ReportsADamagedTable)
{
    const std::string noBlank = "Program error; unsuccessful parse of tokens list!";
    const std::string twoRows = "Program error; multiple token matches!";
    // A row without a blank ends the reading, so FAN behind "BROKEN" stays unknown, but a match
    // made before it stands. An unreadable class becomes -1 and the keyword still counts as found.
    // With two matches found is false and the class of the second remains: rows of classes 1, 3
    // and 2 give 3, as the third is not reached. If the second class is unreadable too, its
    // message comes before the one about multiple matches.
    const std::vector<DamagedCase> cases = {
        {"row without a blank before the match ends the scan", {"ON 3", "BROKEN", "FAN 1"}, "FAN", false, 0, {noBlank}},
        {"row without a blank after the match keeps it", {"FAN 1", "BROKEN", "ON 3"}, "FAN", true, 1, {noBlank}},
        {"row of blanks only has no blank left once they are skipped", {"FAN 1", "    "}, "FAN", true, 1, {noBlank}},
        {"unreadable class", {"ON 3", "FAN x"}, "FAN", true, -1, {"pe: *FAN*FAN*x*"}},
        {"class text keeps what follows its leading blanks", {"FAN   1 2"}, "FAN", true, -1, {"pe: *FAN*FAN*1 2*"}},
        {"empty class", {"FAN "}, "FAN", true, -1, {"pe: *FAN*FAN**"}},
        {"class out of int range", {"FAN 99999999999"}, "FAN", true, -1, {"pe: *FAN*FAN*99999999999*"}},
        {"two matching rows", {"FAN 1", "ON 3", "FAN 1"}, "FAN", false, 1, {twoRows}},
        {"second of two matches keeps its class", {"FAN 1", "FAN 3", "FAN 2"}, "FAN", false, 3, {twoRows}},
        {"unreadable class in the second match", {"FAN 1", "FAN ?"}, "FAN", false, -1, {"pe: *FAN*FAN*?*", twoRows}},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        RecordingReporter reporter;
        // A fresh reporter for each case keeps the messages of one damaged table out of the
        // comparison for the next.
        const TokenClassResult r = ClassOf(c.rows, c.keyword, reporter);
        EXPECT_EQ(r.found, c.found);
        EXPECT_EQ(r.tokenClass, c.tokenClass);
        EXPECT_EQ(reporter.messages, c.messages);
    }
}

// A sign in front is accepted, and no range of classes is enforced at this step, so -2 comes back
// as it stands. UP and DOWN occur in no nickname row, which shows that the class lookup rests on
// the Tokens rows alone.
TEST(FindTokenClass, ReadsTheClassAsASignedDecimalInteger)
{
    RecordingReporter reporter;
    constexpr std::array<std::string_view, 2> rows = {"UP +3", "DOWN -2"};
    EXPECT_EQ(ClassOf(rows, "UP", reporter).tokenClass, 3);
    EXPECT_EQ(ClassOf(rows, "DOWN", reporter).tokenClass, -2);
    EXPECT_TRUE(reporter.messages.empty());
}

} // namespace
} // namespace hc

namespace hc {
namespace {

// ---- The one lookup against the rows' own rule --------------------------------

// The reading rule of the NickNames rows as the tables state it: every row
// from the first to the last, without stopping at a match, the last matching
// row deciding; the special words before any row. The vocabulary's index
// must give exactly this for every word.
ExpandResult ScanNickNames(const NickNameTable& rows, std::string_view word)
{
    // Starts as not found with an empty keyword, and this is the answer for an empty word, for
    // blanks only and when no row matches.
    ExpandResult result;
    if (word.empty()) {
        return result;
    }
    const std::string upper = UpperCaseAscii(word);
    std::string_view w = upper;
    // For a word of blanks find_first_not_of gives npos. Taking the smaller of that and the size
    // removes everything, whereas remove_prefix with more than the size is undefined.
    w.remove_prefix(std::min(w.find_first_not_of(' '), w.size()));
    // Keeps the text up to the next blank, so "  kit chen" is looked up as "KIT". Without a blank
    // find gives npos and substr keeps the rest whole.
    w = w.substr(0, w.find(' '));
    if (w.empty()) {
        return result;
    }
    constexpr std::pair<std::string_view, std::string_view> special[] = {
        {"OFF", "OFF"}, {"AC", "AIRCONDITIONING"}, {"A/C", "AIRCONDITIONING"}, {"DOOR", "GARAGEDOOR"}};
    for (const auto& [specialWord, keyword] : special) {
        if (w == specialWord) {
            // Returns before any row is read, so a row such as "AC ACTION" cannot take "AC" away
            // from the air conditioning.
            return {true, keyword};
        }
    }
    for (const NickNameRow& row : rows) {
        // A row matches by its whole keyword, even if the nickname is no beginning of it, or by a
        // word that starts with the nickname and is either just that or a beginning of the
        // keyword. For "K" and KITCHEN, "KIT" passes and "KIX" does not. For the row "XQ KITCHEN",
        // "XQ" and "KITCHEN" pass, but "KIT" does not.
        if (w == row.keyword || (w.starts_with(row.nickname) && (w == row.nickname || row.keyword.starts_with(w)))) {
            // Overwrites an earlier match and goes on. Leaving the loop here would make the first
            // matching row win instead of the last.
            result = {true, row.keyword};
        }
    }
    return result;
}

// The Tokens rule for one keyword, every row in order.
TokenClassResult ScanTokens(const TokenTable& rows, std::string_view keyword)
{
    TokenClassResult result;
    for (const TokenRow& row : rows) {
        // A row without a blank ends the whole scan and is not just skipped, so a keyword further
        // down is treated as missing.
        if (!row.hasBlank) {
            break;
        }
        if (row.keyword != keyword) {
            continue;
        }
        // The class is stored before the check for a second match, so the later class survives
        // even when the result is turned into not found. An unreadable text counts as -1.
        result.tokenClass = ReadWholeNumber(row.classText).value_or(-1);
        // The second match withdraws the first and ends the scan. "FAN 1", "FAN 3", "FAN 2" leaves
        // class 3 with found false, and the third row is never looked at.
        if (result.found) {
            result.found = false;
            break;
        }
        result.found = true;
    }
    return result;
}

// Every word the rows can lead to and its near misses: each beginning of
// every nickname and keyword, each with every letter, digit and '/' after
// it, in upper, lower and mixed case, with blanks around, and the special
// words.
std::vector<std::string> WordsOfTheRows(const NickNameTable& rows)
{
    // Starts with the special words and their near misses. "OF" and "A/" stop short of one and
    // "DOORS" runs past one, and the empty word and a single blank must give nothing.
    std::vector<std::string> bases = {"OFF", "AC", "A/C", "DOOR", "", " ", "OF", "A/", "DOORS"};
    for (const NickNameRow& row : rows) {
        for (const std::string_view column : {row.nickname, row.keyword}) {
            // Counts from 1 because the empty word is already in the list. Beginnings of the
            // nickname are taken as well as those of the keyword, since a nickname need not be a
            // beginning of its keyword.
            for (std::size_t n = 1; n <= column.size(); ++n) {
                bases.emplace_back(column.substr(0, n));
            }
        }
    }
    std::vector<std::string> words;
    for (const std::string& base : bases) {
        words.push_back(base);
        words.push_back(LowerCaseAscii(base));
        words.push_back(AlternatingCase(base));
        // The blanks in front and the " x" behind must not change the answer: "  K x" has to give
        // the same as "K".
        words.push_back("  " + base + " x");
        for (const char c : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/")) {
            // Adds each of the 37 characters to each base, which makes both the next correct
            // beginning and the words that leave it. From "KI" come "KIT" as well as "KIA" and
            // "KI/".
            words.push_back(base + c);
        }
    }
    return words;
}

// Builds one vocabulary for all words, as the index is made from the rows and not from the words
// asked. The scan walks the same rows for every word, so a difference points at the index or at
// its handling of case and blanks.
void ExpectIndexFollowsTheRows(std::span<const std::string_view> nickNames)
{
    SilentReporter reporter;
    const Vocabulary vocabulary(reporter, VocabularyTables{nickNames, TokenRows()});
    const NickNameTable rows = ReadNickNameTable(nickNames);
    for (const std::string& word : WordsOfTheRows(rows)) {
        const ExpandResult scanned = ScanNickNames(rows, word);
        const ExpandResult indexed = vocabulary.ExpandNickname(word);
        EXPECT_EQ(indexed.found, scanned.found) << "word \"" << word << "\"";
        EXPECT_EQ(indexed.keyword, scanned.keyword) << "word \"" << word << "\"";
    }
}

// The stored rows are the ones the accepted-word table describes by hand. Here the expectation
// comes from the rows themselves, so it follows them when a row is added or changed.
TEST(Vocabulary, TheIndexGivesWhatAScanOfTheRowsGives)
{
    ExpectIndexFollowsTheRows(NickNameRows());
}

TEST(Vocabulary, TheIndexFollowsTheRowsItIsGiven)
{
    // The two "LIB" rows the other way round; a row whose nickname is not a
    // beginning of its keyword; a row with a nickname only; repeated rows.
    constexpr std::array<std::string_view, 7> rows = {
        "LIB    LIVINGROOM", "LIB    LIBRARY", "XQ KITCHEN", "K KITCHEN", "F", "  P  POOL  X", "K KEEP"};
    // The two "K" rows overlap only in part: "K" goes to KEEP as the later row, "KI" still to
    // KITCHEN and "KE" to KEEP. An index that kept one row for each nickname would lose KITCHEN's
    // beginnings.
    ExpectIndexFollowsTheRows(rows);
    // Each row leads through a special word. "OFF" is a beginning of OFFSIDE but must stay OFF,
    // while "OFFS" gives OFFSIDE; in the same way "DOOR" stays GARAGEDOOR and "DOORM" gives
    // DOORMAT.
    constexpr std::array<std::string_view, 3> specialsInRows = {"AC ACTION", "OF OFFSIDE", "DO DOORMAT"};
    ExpectIndexFollowsTheRows(specialsInRows);
}

TEST(Vocabulary, EachKeywordHasTheClassAScanOfTheTokensGives)
{
    // Begins with the stored rows as a whole. The small tables after them bring in a row without a
    // blank before and after a match, a double keyword, and an unreadable class as the second
    // match and as the sole one.
    const std::vector<std::vector<std::string_view>> tables = {
        {TokenRows().begin(), TokenRows().end()},
        {"ON 3", "BROKEN", "FAN 1"},
        {"FAN 1", "BROKEN", "ON 3"},
        {"FAN 1", "ON 3", "FAN 1"},
        {"FAN 1", "FAN ?"},
        {"KITCHEN two", "ON 3", "FAN 1"},
    };
    for (const std::vector<std::string_view>& table : tables) {
        SCOPED_TRACE("tokens table of " + std::to_string(table.size()) + " rows beginning " + std::string(table[0]));
        SilentReporter reporter;
        const Vocabulary vocabulary(reporter, VocabularyTables{NickNameRows(), table});
        const TokenTable rows = ReadTokenTable(table);
        std::vector<std::string_view> keywords;
        // The keywords are taken from the stored rows, not from the table under test. In the
        // damaged tables most of them are missing, so the agreement on not found and class 0 is
        // checked as well.
        for (const TokenRow& row : ReadTokenTable(TokenRows())) {
            keywords.push_back(row.keyword);
        }
        for (const std::string_view keyword : keywords) {
            const TokenClassResult scanned = ScanTokens(rows, keyword);
            const TokenClassResult indexed = vocabulary.FindTokenClass(keyword);
            EXPECT_EQ(indexed.found, scanned.found) << keyword;
            EXPECT_EQ(indexed.tokenClass, scanned.tokenClass) << keyword;
        }
    }
}

// A damaged table is told once when it is read, whatever the statements.
TEST(Vocabulary, ADamagedTableIsReportedOnceWhenItIsRead)
{
    RecordingReporter reporter;
    const std::vector<std::string_view> tokens = {"ON 3", "BROKEN", "FAN 1"};
    const Vocabulary vocabulary(reporter, VocabularyTables{NickNameRows(), tokens});
    // Checked before any lookup, so the message must come from building the vocabulary.
    EXPECT_EQ(reporter.messages, std::vector<std::string>{"Program error; unsuccessful parse of tokens list!"});
    // The two lookups fall on either side of the broken row. ON stands before it and keeps its
    // class, FAN stands after it and is unknown, and the message count below shows that neither
    // lookup reports the damage again.
    EXPECT_FALSE(vocabulary.FindTokenClass("FAN").found);
    EXPECT_TRUE(vocabulary.FindTokenClass("ON").found);
    EXPECT_EQ(reporter.messages.size(), 1U);
}

// Both functions go by the exact upper-case keyword and answer None for anything else. "FAN" gives
// None as an action because it names a system.
TEST(Vocabulary, SystemsAndActionsAreNamedByTheirKeywords)
{
    EXPECT_EQ(SystemWordOf("FAN"), SystemWord::Fan);
    EXPECT_EQ(SystemWordOf("THERMOSTATTEMPERATURE"), SystemWord::ThermostatTemperature);
    EXPECT_EQ(SystemWordOf("fan"), SystemWord::None);
    EXPECT_EQ(SystemWordOf("ZAP"), SystemWord::None);
    EXPECT_EQ(ActionWordOf("VOLUME"), ActionWord::Volume);
    EXPECT_EQ(ActionWordOf("FAN"), ActionWord::None);
    SilentReporter reporter;
    const Vocabulary vocabulary(reporter);
    for (const std::string_view word : {"F", "SP", "V", "DOOR", "A/C", "OFF"}) {
        // Find gives a null pointer for an unknown word. The assertion ends the test here, before
        // the lines below dereference the results.
        ASSERT_NE(vocabulary.Find(word), nullptr) << word;
    }
    EXPECT_EQ(vocabulary.Find("F")->system, SystemWord::Fan);
    EXPECT_EQ(vocabulary.Find("SP")->action, ActionWord::Speed);
    EXPECT_EQ(vocabulary.Find("V")->action, ActionWord::Volume);
    EXPECT_EQ(vocabulary.Find("DOOR")->system, SystemWord::GarageDoor);
    EXPECT_EQ(vocabulary.Find("A/C")->system, SystemWord::AirConditioning);
    EXPECT_EQ(vocabulary.Find("OFF")->action, ActionWord::Off);
    // The kitchen is a known word but an area, so its entry exists with no system set. That
    // differs from an unknown word, which has no entry at all.
    EXPECT_EQ(vocabulary.Find("K")->system, SystemWord::None);
    // Unlike ExpandNickname, Find does not fold case: "K" is found just above and "k" is not. A
    // caller must pass the word in upper case.
    EXPECT_EQ(vocabulary.Find("k"), nullptr);
}

} // namespace
} // namespace hc
