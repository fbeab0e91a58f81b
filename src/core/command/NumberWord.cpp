#include "command/NumberWord.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace hc {

namespace {

std::string_view TakeDigits(std::string_view& rest) {
    std::size_t n = 0;
    while (n < rest.size() && rest[n] >= '0' && rest[n] <= '9') {
        ++n;
    }
    const std::string_view digits = rest.substr(0, n);
    rest.remove_prefix(n);
    return digits;
}

bool TakeSign(std::string_view& rest, bool& negative) {
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
        return true;
    }
    return false;
}

// Far beyond any exponent that could still matter, and far from int64 limits
// once word lengths are added to it.
constexpr std::int64_t kExponentCap = 1'000'000'000;

std::int64_t ReadExponentSaturating(std::string_view digits) {
    std::int64_t value = 0;
    for (const char d : digits) {
        value = value * 10 + (d - '0');
        if (value >= kExponentCap) {
            return kExponentCap;
        }
    }
    return value;
}

} // namespace

std::optional<std::int32_t> ReadNumberWord(std::string_view word, std::string_view decimalSeparator) {
    std::string_view rest = word;
    bool negative = false;
    TakeSign(rest, negative);
    const std::string_view intDigits = TakeDigits(rest);
    bool hasSeparator = false;
    std::string_view fracDigits;
    if (!decimalSeparator.empty() && rest.starts_with(decimalSeparator)) {
        hasSeparator = true;
        rest.remove_prefix(decimalSeparator.size());
        fracDigits = TakeDigits(rest);
    }
    if (intDigits.empty() && !hasSeparator) {
        return std::nullopt;
    }
    std::int64_t exponent = 0;
    if (!rest.empty() && rest.front() == 'E') {
        rest.remove_prefix(1);
        bool negativeExponent = false;
        TakeSign(rest, negativeExponent);
        exponent = ReadExponentSaturating(TakeDigits(rest));
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    if (!rest.empty()) {
        return std::nullopt;
    }

    // Settle the decimal magnitude first, so that from_chars only ever sees a
    // value it can represent and a huge exponent cannot be mistaken either way.
    // With the digits d1 d2 ... (first one not zero) the value is
    // 0.d1d2... * 10^magnitude, which lies in [10^(magnitude-1), 10^magnitude).
    std::string digits;
    digits.reserve(intDigits.size() + fracDigits.size());
    digits.append(intDigits).append(fracDigits);
    const auto firstSignificant = digits.find_first_not_of('0');
    if (firstSignificant == std::string::npos) {
        return 0;
    }
    const std::int64_t magnitude = static_cast<std::int64_t>(intDigits.size()) -
                                   static_cast<std::int64_t>(firstSignificant) + exponent;
    if (magnitude < 0) {
        return 0; // below 0.1: rounds to 0, however far it underflows
    }
    if (magnitude > 10) {
        return std::nullopt; // at least 10^10: no 32-bit value
    }

    std::string normalised = negative ? "-0." : "0.";
    normalised.append(digits, firstSignificant, std::string::npos);
    normalised += 'e';
    normalised += std::to_string(magnitude);
    double value = 0;
    const char* const end = normalised.data() + normalised.size();
    const auto [ptr, ec] = std::from_chars(normalised.data(), end, value);
    if (ec != std::errc{} || ptr != end) {
        return std::nullopt;
    }
    // nearbyint in the default rounding mode sends halves to the even neighbour.
    const double rounded = std::nearbyint(value);
    if (rounded < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(rounded);
}

} // namespace hc
