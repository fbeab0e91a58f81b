#pragma once
// How the dialogs read the text of an edit box: as a decimal number for
// following the box with a track bar and for range checks, as a whole number
// (ReadWholeNumber) wherever a setting is counted or submitted.
#include <optional>
#include <string>
#include <string_view>

#include "core/seams/Text.h"

namespace hc {

// The decimal form of a number word, with the exponent letter in either case:
// an optional sign, digits, optionally the decimal separator and digits,
// optionally E or e, an optional sign and digits (an empty run counts as 0).
// Before the exponent there must be a digit or the separator, and nothing may
// follow. "." reads as 0; "", "+" and "E5" are no numbers. A value beyond
// every double reads as an infinity, one too small for any as 0.
std::optional<double> ReadDecimalText(std::string_view text, std::string_view decimalSeparator = ".");

// The nearest whole number; a half goes up (72.5 gives 73, -0.5 gives 0).
double RoundHalfUp(double value);

// The pattern with its first "%s" replaced by data. The data is never read as
// a pattern itself, so a text typed by the user shows literally.
std::string SubstituteText(std::string_view pattern, std::string_view data);

} // namespace hc
