/*
 * Checks ReadNumberWord with tables of words and the results expected for them: the accepted form,
 * rounding, the 32-bit range, underflow and the decimal separator. The tables go through
 * ExpectReads, which calls the function for each row and compares optionals, so a refused word and
 * a word worth 0 are different results. The tests share no state, and rows can be added or moved
 * freely.
 */
#include "core/command/NumberWord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hc {
namespace {

// Stands in the tables for a refused word. It must stay distinct from 0, which is a proper result
// for words such as "." or "1E-400".
constexpr std::optional<std::int32_t> kNoNumber = std::nullopt;

struct NumberCase {
    // An owned string, not a view, because some rows are joined from pieces at run time and a view
    // of such a temporary would dangle. It also carries its own length, which the row with an
    // embedded zero byte needs.
    std::string word;
    std::optional<std::int32_t> value;
};

// EXPECT_EQ does not stop the test, so one run shows every row that fails in a table.
void ExpectReads(const std::vector<NumberCase>& cases, std::string_view separator)
{
    for (const NumberCase& c : cases) {
        // All rows fail at the same EXPECT_EQ line; only this trace tells which word and separator
        // were being read.
        SCOPED_TRACE("word \"" + c.word + "\" with separator \"" + std::string(separator) + "\"");
        EXPECT_EQ(ReadNumberWord(c.word, separator), c.value);
    }
}

// The exponent is applied before rounding, so "720E-1" is exactly 72. Rounding goes to the nearest
// integer rather than cutting off: ".6" gives 1 and ".4" gives 0.
TEST(ReadNumberWord, ReadsTheFormOfANumberWord)
{
    ExpectReads(
        {
            {"72", 72},
            {"0", 0},
            {"+72", 72},
            {"-72", -72},
            {"00072", 72},
            {"72.", 72},
            {"72.0", 72},
            {".6", 1},
            {".4", 0},
            {"7.2E1", 72},
            {"720E-1", 72},
            {"0.072E+3", 72},
            {"1E9", 1000000000},
            // Empty runs count as 0, as long as a digit or the separator
            // comes before the exponent.
            {".", 0},
            {"+.", 0},
            {"-.", 0},
            {"5E", 5},
            {"5E+", 5},
            {"5E-", 5},
            {".E", 0},
            {"-.E-", 0},
        },
        ".");
}

// The whole word has to fit the form; no valid beginning is read out of it, so "72F" is refused
// and not taken as 72. The zero-byte row passes the length 2 explicitly, since without it the
// string would end at the zero and become the valid word "5".
TEST(ReadNumberWord, RefusesWhatIsNotOfTheForm)
{
    ExpectReads(
        {
            {"", kNoNumber},
            {"+", kNoNumber},
            {"-", kNoNumber},
            {"E5", kNoNumber},
            {"E", kNoNumber},
            {"+E5", kNoNumber},
            {"++5", kNoNumber},
            {"+-5", kNoNumber},
            {"5-", kNoNumber},
            {"5+", kNoNumber},
            {"0x10", kNoNumber},
            {"1.5.2", kNoNumber},
            {"..", kNoNumber},
            {"72F", kNoNumber},
            {"1E5.5", kNoNumber},
            {"1E5E5", kNoNumber},
            {"1E--5", kNoNumber},
            {"1E+-5", kNoNumber},
            {"1EE5", kNoNumber},
            // The statement is upper-cased before the parser reads it, so
            // the exponent letter is always E.
            {"1e5", kNoNumber},
            {"INF", kNoNumber},
            {"NAN", kNoNumber},
            {"INFINITY", kNoNumber},
            {"1,5", kNoNumber},
            {" 5", kNoNumber},
            {"5 ", kNoNumber},
            {"5\t", kNoNumber},
            {"\t5", kNoNumber},
            {std::string("5\0", 2), kNoNumber},
        },
        ".");
}

TEST(ReadNumberWord, RoundsHalvesToTheEvenNeighbour)
{
    ExpectReads(
        {
            {"72.5", 72},
            {"73.5", 74},
            {"2.5", 2},
            {"-0.5", 0},
            {"0.5", 0},
            {"1.5", 2},
            {"-1.5", -2},
            {"-2.5", -2},
            {"3.5", 4},
            {"-3.5", -4},
            {"72.49", 72},
            {"72.51", 73},
            {"-72.51", -73},
            {"725E-1", 72},
        },
        ".");
}

// Past the digits a double holds, a value close to a half must not become
// one, nor a half something else: the digits themselves decide.
TEST(ReadNumberWord, RoundsByTheExactDecimalValue)
{
    // 500 places are more than a double's exponent range spans. In "." + zeros + "725E502" the 7
    // stands at place 501, so the value is 72.5 and rounds to 72, though the digits without the
    // exponent would underflow to 0 in a double.
    const std::string zeros(500, '0');
    // The double nearest to 73.49999999999999999 is 73.5, which would round to 74; the expected 73
    // comes out only if the digits are compared exactly.
    ExpectReads(
        {
            {"73.49999999999999999", 73},
            {"0.5000000000000000001", 1},
            {"72.500000000000000001", 73},
            {"72.500000000000000000", 72},
            {"1.49999999999999999999", 1},
            {"2.50000000000000000001", 3},
            {"0.49999999999999999999", 0},
            {"-0.5000000000000000001", -1},
            {"-72.500000000000000001", -73},
            {"-73.49999999999999999", -73},
            {"-2.50000000000000000000", -2},
            {"7.2500000000000000001E1", 73},
            {"725000000000000000001E-19", 73},
            {"0.0000000000000000000725E21", 72},
            {"734999999999999999999E-19", 73},
            {"5E-1", 0},
            {"15E-1", 2},
            {"50000000000000000001E-20", 1},
            {"." + zeros + "725E502", 72},
            {"." + zeros + "7250000001E502", 73},
            {"." + zeros + "735E502", 74},
            {"0." + zeros + "5", 0},
            {"0.5" + zeros + "1", 1},
            {"72" + zeros + "E-500", 72},
            {"725" + zeros + "E-501", 72},
            {"725" + zeros + "1E-502", 73},
        },
        ".");
}

// The range applies to the rounded value, not to the digits as written. 2147483647.5 is a tie that
// goes to the even 2147483648 and is refused, while -2147483648.5 goes to the even -2147483648 and
// still fits.
TEST(ReadNumberWord, KeepsTheRoundedValueWithin32SignedBits)
{
    ExpectReads(
        {
            {"2147483647", 2147483647},
            {"2147483646.5", 2147483646},
            {"2147483647.4", 2147483647},
            {"2147483647.49999999999", 2147483647},
            {"2147483647499999999999E-12", 2147483647},
            {"2.14748364749999999999E9", 2147483647},
            {"2147483647.5", kNoNumber},
            {"2147483647.50000000000", kNoNumber},
            {"21474836475E-1", kNoNumber},
            {"2147483646.50000000000", 2147483646},
            {"2147483646.50000000001", 2147483647},
            {"2147483648", kNoNumber},
            {"-2147483648", INT32_MIN},
            {"-2147483648.5", INT32_MIN},
            {"-21474836485E-1", INT32_MIN},
            {"-2147483648.49999999999999", INT32_MIN},
            {"-2147483648.50000000000001", kNoNumber},
            {"-2147483647.5", INT32_MIN},
            {"-2147483648.6", kNoNumber},
            {"-2147483649", kNoNumber},
            {"0.21474836465E10", 2147483646},
            {"0.21474836475E10", kNoNumber},
            {"3E9", kNoNumber},
            {"9999999999", kNoNumber},
            {"1E10", kNoNumber},
            {"1E400", kNoNumber},
            {"-1E400", kNoNumber},
            {"1E99999999999999999999", kNoNumber},
            {std::string(400, '9'), kNoNumber},
        },
        ".");
}

// Exponents here can exceed even 64 bits, so their size must not overflow while being read. A zero
// stays 0 under any of them, where "1E400" is refused. With 500 zeros after the point, "1E500"
// makes 0.1 and gives 0, and "1E501" makes exactly 1.
TEST(ReadNumberWord, ReadsAnUnderflowAndAZeroWithAnyExponentAsZero)
{
    ExpectReads(
        {
            {"1E-400", 0},
            {"-1E-400", 0},
            {"1E-99999999999999999999", 0},
            {"0E99999999999", 0},
            {"0E99999999999999999999", 0},
            {"-0.000E400", 0},
            {"0.0000000000000000000000000000001", 0},
            {"." + std::string(500, '0') + "1E500", 0},
            {"." + std::string(500, '0') + "1E501", 1},
            {"." + std::string(500, '0') + "72E502", 72},
            {std::string(1000, '0') + "72", 72},
        },
        ".");
}

// The given separator replaces the point instead of joining it, so "72.5" is refused under a
// comma. A separator of two bytes counts only as a whole; its first byte alone is refused. Those
// literals are split before the 5 because a hex escape would otherwise take it in as one more
// digit.
TEST(ReadNumberWord, UsesTheGivenDecimalSeparator)
{
    ExpectReads(
        {
            {"72,5", 72},
            {"73,5", 74},
            {",", 0},
            {"-,5", 0},
            {"7,2E1", 72},
            {"72.5", kNoNumber},
            {".", kNoNumber},
            {"72", 72},
        },
        ",");
    // A locale's separator may be more than one byte (U+066B in UTF-8).
    // clang-format off
    ExpectReads(
        {
            {"72\xD9\xAB" "5", 72},
            {"\xD9\xAB", 0},
            {"72\xD9" "5", kNoNumber},
            {"72.5", kNoNumber},
        },
        "\xD9\xAB");
    // clang-format on
}

// The one test that leaves out the separator argument.
TEST(ReadNumberWord, DefaultsToThePointAsSeparator)
{
    EXPECT_EQ(ReadNumberWord("73.5"), 74);
    EXPECT_EQ(ReadNumberWord("73,5"), kNoNumber);
}

} // namespace
} // namespace hc
