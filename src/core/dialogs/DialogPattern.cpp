/*
 * Holds the dialogs' shared rules: the statement texts for a room, the decision whether a dialog
 * may open, and the reading of numbers typed into edit boxes. The functions keep no state and work
 * only on their arguments. Both number readers walk the text with one index, use DigitRun to
 * measure digits, and return nullopt unless the whole text has been used up.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "dialogs/DialogNumbers.h"
#include "dialogs/DialogRules.h"

namespace hc {

namespace {

std::string LowerKeyword(std::string_view keyword)
{
    std::string lower(keyword);
    for (char& c : lower) {
        // Only ASCII letters change, whatever the locale, so the bytes of a multi-byte UTF-8
        // character pass through untouched.
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Returns a count and not a position; it is 0 when from stands on a non-digit or at the end of the
// text.
std::size_t DigitRun(std::string_view text, std::size_t from)
{
    std::size_t end = from;
    while (end < text.size() && IsDigit(text[end])) {
        ++end;
    }
    return end - from;
}

} // namespace

std::string RoomPart(const TRoom& room)
{
    std::string part = LowerKeyword(room.KeywordRef());
    // The spaces on both sides keep the keyword a separate word when it is joined to other parts:
    // KITCHEN becomes " kitchen ".
    part.insert(part.begin(), ' ');
    part.push_back(' ');
    return part;
}

std::string BrewStatement(const TRoom& room) { return LowerKeyword(room.KeywordRef()) + " brew coffee"; }

std::string CleanStatement(const TRoom& room) { return LowerKeyword(room.KeywordRef()) + " clean coffee"; }

std::string_view DeviceWord(DeviceDialog dialog)
{
    switch (dialog) {
    case DeviceDialog::Thermostat: return "HVAC";
    case DeviceDialog::Fan: return "Fan";
    case DeviceDialog::Music: return "Music";
    case DeviceDialog::Computer: return "Computer";
    case DeviceDialog::Coffee: return "Coffee";
    }
    // Reached only by a value outside the five cases, since the switch has no default.
    return "";
}

bool RoomHasDevice(const TRoom& room, DeviceDialog dialog)
{
    switch (dialog) {
    case DeviceDialog::Thermostat: return room.HasHVAC;
    case DeviceDialog::Fan: return room.HasFan;
    case DeviceDialog::Music: return room.HasMusic;
    case DeviceDialog::Computer: return room.HasComputer;
    case DeviceDialog::Coffee: return room.HasCoffee;
    }
    return false;
}

OpeningDecision DecideOpening(DeviceDialog dialog, bool visible, const TRoom* room)
{
    using Action = OpeningDecision::Action;
    // Tested before the room, so a dialog already showing gives no message even when room is null.
    if (visible) {
        return {Action::Ignore, {}};
    }
    const std::string device(DeviceWord(dialog));
    if (room == nullptr) {
        return {Action::ShowMessage, "nil return value for getRoomFromIcon (in " + device + " AcceptBitBtnPopup)."};
    }
    if (!RoomHasDevice(*room, dialog)) {
        return {Action::ShowMessage, "Room " + room->DisplayNameRef() + " does not have " + device + "."};
    }
    return {Action::Open, {}};
}

std::optional<double> ReadDecimalText(std::string_view text, std::string_view decimalSeparator)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t intDigits = DigitRun(text, i);
    const std::string_view intPart = text.substr(i, intDigits);
    i += intDigits;

    bool hasSeparator = false;
    std::string_view fracPart;
    // An empty separator would match everywhere, so it is ruled out first and then simply means
    // that no fraction is read. With "," as separator, "72,5" gives intPart "72" and fracPart "5".
    if (!decimalSeparator.empty() && text.substr(i).starts_with(decimalSeparator)) {
        hasSeparator = true;
        i += decimalSeparator.size();
        const std::size_t fracDigits = DigitRun(text, i);
        fracPart = text.substr(i, fracDigits);
        i += fracDigits;
    }
    // A separator alone is enough to go on, so ".5" and "." pass, while "", "+" and "E5" stop
    // here.
    if (intPart.empty() && !hasSeparator) {
        return std::nullopt;
    }

    // The exponent is kept within a bound that no double can reach from
    // either side, so that its digits can be as many as the text holds.
    constexpr long kExponentBound = 100000;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        const std::size_t expDigits = DigitRun(text, i);
        for (std::size_t k = i; k < i + expDigits; ++k) {
            // Clamping at every digit keeps the product small enough for a 32-bit long. For
            // "1e9999999" the exponent grows to 99999, then stays at 100000 for the remaining
            // digits.
            exponent = std::min(kExponentBound, exponent * 10 + (text[k] - '0'));
        }
        i += expDigits;
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    // Whatever the steps above did not consume, such as a trailing space or a second separator,
    // makes the text no number.
    if (i != text.size()) {
        return std::nullopt;
    }

    // from_chars reads "." as the separator whatever the locale says.
    std::string plain = intPart.empty() ? std::string("0") : std::string(intPart);
    // A fraction is added only when it has digits: "72." becomes "72e0", and ",5" with a comma
    // separator becomes "0.5e0".
    if (!fracPart.empty()) {
        plain += '.';
        plain += fracPart;
    }
    plain += 'e';
    plain += std::to_string(exponent);

    double value = 0.0;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec == std::errc::result_out_of_range) {
        value = exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (ec != std::errc() || end != plain.data() + plain.size()) {
        return std::nullopt;
    }
    // The sign is applied last because from_chars does not accept a leading plus; plain is
    // therefore built without any sign.
    return negative ? -value : value;
}

std::optional<std::int32_t> ReadWholeNumber(std::string_view text)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Refuses an empty text, a bare sign, and anything with a non-digit after the sign, so the
    // loop below can subtract '0' without checking.
    if (i == text.size() || DigitRun(text, i) != text.size() - i) {
        return std::nullopt;
    }
    // The limit is 2147483648, one above the largest int32, because the magnitude of the smallest
    // int32 needs it. Checking after each digit also keeps the 64-bit product from overflowing,
    // however long the text is.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > kLimit) {
            return std::nullopt;
        }
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    // Catches the one magnitude the loop lets through for both signs: "-2147483648" is accepted,
    // "2147483648" is not.
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

double RoundHalfUp(double value)
{
    const double below = std::floor(value);
    // For an infinity the difference is NaN, the comparison fails, and the infinity is returned as
    // it came.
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
    // The 2 skips the "%s" itself; a second "%s" in the pattern is copied as it stands.
    text += pattern.substr(at + 2);
    return text;
}

} // namespace hc
