#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace hc {

// Reads a number word of an upper-cased statement: optional sign, digits,
// optional separator and digits, optional exponent E with optional sign and
// digits (an empty run counts as 0), with at least one digit or the separator
// before the exponent and nothing after. The value is rounded to the nearest
// whole number by its exact decimal value, a half to the even neighbour; a
// value below 0.5 however small reads as 0. Empty when the word is no number
// word, also when the rounded value does not fit 32 signed bits.
std::optional<std::int32_t> ReadNumberWord(std::string_view word, std::string_view decimalSeparator = ".");

} // namespace hc
