/*
 * Number and text helpers for the dialogs; parsing is split between ReadDecimalForm, which checks
 * the form, and NearestDouble, which makes the value.
 */
#include "core/dialogs/DialogNumbers.h"

#include <cmath>

namespace hc {

std::optional<double> ReadDecimalText(std::string_view text, std::string_view decimalSeparator)
{
    const std::optional<DecimalForm> form = ReadDecimalForm(text, decimalSeparator, "Ee");
    if (!form) {
        return std::nullopt;
    }
    return NearestDouble(*form);
}

double RoundHalfUp(double value)
{
    const double below = std::floor(value);
    // floor goes towards minus infinity, so -1.2 has below = -2 and a distance of 0.8, which gives
    // -1.
    return value - below >= 0.5 ? below + 1.0 : below;
}

std::string SubstituteText(std::string_view pattern, std::string_view data)
{
    const std::size_t at = pattern.find("%s");
    if (at == std::string_view::npos) {
        return std::string(pattern);
    }
    std::string text(pattern.substr(0, at));
    text += data;
    text += pattern.substr(at + 2);
    return text;
}

} // namespace hc
