#pragma once
// How the dialogs read the text of an edit box: as a decimal number for
// following the box with a track bar and for range checks, as a whole number
// wherever a setting is counted or submitted.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hc {

// An optional sign, digits, optionally the decimal separator and digits,
// optionally an exponent (E or e, optional sign, digits; an empty run counts
// as 0). Before the exponent there must be a digit or the separator, and
// nothing may follow. "." reads as 0; "", "+" and "E5" are no numbers.
std::optional<double> ReadDecimalText(std::string_view text, std::string_view decimalSeparator = ".");

// An optional sign and at least one digit, nothing else, within 32 signed bits.
std::optional<std::int32_t> ReadWholeNumber(std::string_view text);

// The nearest whole number; a half goes up (72.5 gives 73, -0.5 gives 0).
double RoundHalfUp(double value);

// The pattern with its first "%s" replaced by data. The data is never read as
// a pattern itself, so a text typed by the user shows literally.
std::string SubstituteText(std::string_view pattern, std::string_view data);

} // namespace hc
