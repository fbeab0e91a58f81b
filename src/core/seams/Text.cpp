#include "core/seams/Text.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace hc {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view TakeDigits(std::string_view& rest)
{
    std::size_t n = 0;
    while (n < rest.size() && IsDigit(rest[n])) {
        ++n;
    }
    const std::string_view digits = rest.substr(0, n);
    rest.remove_prefix(n);
    return digits;
}

// A leading "+" or "-"; true for "-".
bool TakeSign(std::string_view& rest)
{
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        const bool negative = rest.front() == '-';
        rest.remove_prefix(1);
        return negative;
    }
    return false;
}

std::int64_t ReadExponentSaturating(std::string_view digits)
{
    std::int64_t value = 0;
    for (const char d : digits) {
        value = value * 10 + (d - '0');
        if (value >= kDecimalExponentCap) {
            return kDecimalExponentCap;
        }
    }
    return value;
}

// The digits of a form as one sequence, integer digits first, without
// joining them into a new string: a number word may be as long as the line.
class Digits {
public:
    explicit Digits(const DecimalForm& form) : integer_(form.integerDigits), fraction_(form.fractionDigits) {}

    std::int64_t Size() const { return static_cast<std::int64_t>(integer_.size() + fraction_.size()); }
    // The digit at index, 0 beyond either end.
    int At(std::int64_t index) const
    {
        if (index < 0 || index >= Size()) {
            return 0;
        }
        const auto i = static_cast<std::size_t>(index);
        return (i < integer_.size() ? integer_[i] : fraction_[i - integer_.size()]) - '0';
    }
    // The index of the first digit that is not 0 at or after from; Size() if none.
    std::int64_t FirstNonZero(std::int64_t from) const
    {
        for (std::int64_t i = std::max<std::int64_t>(from, 0); i < Size(); ++i) {
            if (At(i) != 0) {
                return i;
            }
        }
        return Size();
    }
    // How many digits stand before the point once the exponent is applied.
    static std::int64_t PointAt(const DecimalForm& form)
    {
        return static_cast<std::int64_t>(form.integerDigits.size()) + form.exponent;
    }

private:
    std::string_view integer_;
    std::string_view fraction_;
};

std::string EachByte(std::string_view text, char (*convert)(char))
{
    std::string converted(text);
    std::transform(converted.begin(), converted.end(), converted.begin(), convert);
    return converted;
}

} // namespace

std::string UpperCaseAscii(std::string_view text)
{
    return EachByte(text, UpperAscii);
}

std::string LowerCaseAscii(std::string_view text)
{
    return EachByte(text, LowerAscii);
}

std::optional<std::int32_t> ReadWholeNumber(std::string_view text)
{
    std::string_view rest = text;
    const bool negative = TakeSign(rest);
    const std::string_view digits = TakeDigits(rest);
    if (digits.empty() || !rest.empty()) {
        return std::nullopt;
    }
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (const char d : digits) {
        magnitude = magnitude * 10 + (d - '0');
        if (magnitude > kLimit) {
            return std::nullopt;
        }
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::optional<DecimalForm> ReadDecimalForm(std::string_view text, std::string_view decimalSeparator,
                                           std::string_view exponentLetters)
{
    DecimalForm form;
    std::string_view rest = text;
    form.negative = TakeSign(rest);
    form.integerDigits = TakeDigits(rest);
    bool hasSeparator = false;
    if (!decimalSeparator.empty() && rest.starts_with(decimalSeparator)) {
        hasSeparator = true;
        rest.remove_prefix(decimalSeparator.size());
        form.fractionDigits = TakeDigits(rest);
    }
    if (form.integerDigits.empty() && !hasSeparator) {
        return std::nullopt;
    }
    if (!rest.empty() && exponentLetters.find(rest.front()) != std::string_view::npos) {
        rest.remove_prefix(1);
        const bool negativeExponent = TakeSign(rest);
        form.exponent = ReadExponentSaturating(TakeDigits(rest));
        if (negativeExponent) {
            form.exponent = -form.exponent;
        }
    }
    if (!rest.empty()) {
        return std::nullopt;
    }
    return form;
}

std::optional<std::int32_t> NearestInt32HalfEven(const DecimalForm& form)
{
    const Digits digits(form);
    const std::int64_t first = digits.FirstNonZero(0);
    if (first == digits.Size()) {
        return 0;
    }
    // The value is 0.d1d2... times ten to the magnitude, d1 being the first
    // digit that is not 0: it lies in [10^(magnitude-1), 10^magnitude).
    const std::int64_t point = Digits::PointAt(form);
    const std::int64_t magnitude = point - first;
    if (magnitude > 10) {
        return std::nullopt; // at least 10^10: no 32-bit value
    }
    // The whole part, at most ten digits; digits beyond the written ones are 0.
    std::int64_t whole = 0;
    for (std::int64_t i = first; i < point; ++i) {
        whole = whole * 10 + digits.At(i);
    }
    // The rest after the point decides: above a half rounds away from zero,
    // below it towards zero, an exact half to the even neighbour.
    const int next = digits.At(point);
    const bool beyondHalf = next > 5 || (next == 5 && digits.FirstNonZero(point + 1) < digits.Size());
    const bool exactHalf = next == 5 && !beyondHalf;
    if (beyondHalf || (exactHalf && whole % 2 != 0)) {
        ++whole;
    }
    const std::int64_t value = form.negative ? -whole : whole;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

double NearestDouble(const DecimalForm& form)
{
    const Digits digits(form);
    const std::int64_t first = digits.FirstNonZero(0);
    const double zero = form.negative ? -0.0 : 0.0;
    if (first == digits.Size()) {
        return zero;
    }
    const std::int64_t magnitude = Digits::PointAt(form) - first;
    // Doubles end near 1.8e308 and 4.9e-324: beyond these bounds every value
    // overflows or underflows, and within them from_chars sees a small exponent.
    constexpr std::int64_t kBeyondEveryDouble = 400;
    if (magnitude > kBeyondEveryDouble) {
        return form.negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    if (magnitude < -kBeyondEveryDouble) {
        return zero;
    }
    // from_chars reads "." as the separator whatever the locale says.
    std::string plain = "0.";
    const std::int64_t last = digits.Size();
    plain.reserve(static_cast<std::size_t>(last - first) + 8);
    for (std::int64_t i = first; i < last; ++i) {
        plain += static_cast<char>('0' + digits.At(i));
    }
    plain += 'e';
    plain += std::to_string(magnitude);
    double value = 0.0;
    const char* const end = plain.data() + plain.size();
    const auto [ptr, ec] = std::from_chars(plain.data(), end, value);
    if (ec == std::errc::result_out_of_range) {
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return form.negative ? -value : value;
}

} // namespace hc
