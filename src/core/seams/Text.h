#pragma once
// How every stage reads text: the ASCII case conversion of keywords, whole
// numbers, and the one grammar of decimal numbers that both the number words
// of a statement and the dialogs' edit boxes use.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hc {

// Only the letters a to z (A to Z) change; every other byte stays as it is.
constexpr char UpperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
std::string UpperCaseAscii(std::string_view text);
std::string LowerCaseAscii(std::string_view text);

// An optional sign and at least one digit, nothing else, within 32 signed bits.
std::optional<std::int32_t> ReadWholeNumber(std::string_view text);

// A decimal number as written: the value is
// (sign) integerDigits.fractionDigits times ten to the exponent.
struct DecimalForm {
    bool negative = false;
    std::string_view integerDigits; // views into the text read
    std::string_view fractionDigits;
    std::int64_t exponent = 0; // saturated at +-kDecimalExponentCap
};

// Beyond the length of any text that fits in memory, so a saturated exponent
// still tells on which side of any digit the point stands, and far enough
// from the int64 limits that lengths can be added to it.
inline constexpr std::int64_t kDecimalExponentCap = 1'000'000'000'000'000;

// An optional sign "+" or "-"; a run of digits; optionally the decimal
// separator and a second run of digits; optionally an exponent letter, an
// optional sign and a run of digits. Each run may be empty (an empty exponent
// counts as 0), but before the exponent there must be at least one digit or
// the separator, and nothing may follow. So "." reads as 0; "", "+" and "E5"
// are no numbers. exponentLetters lists the letters that start an exponent.
std::optional<DecimalForm> ReadDecimalForm(std::string_view text, std::string_view decimalSeparator,
                                           std::string_view exponentLetters);

// The nearest whole number, a half to the even neighbour, worked out from the
// digits themselves (no rounding on the way); empty when it does not fit 32
// signed bits.
std::optional<std::int32_t> NearestInt32HalfEven(const DecimalForm& form);

// The nearest double; beyond the largest double an infinity, below the
// smallest a zero, both with the form's sign.
double NearestDouble(const DecimalForm& form);

} // namespace hc
