#include "core/command/NumberWord.h"

#include "core/seams/Text.h"

#include <algorithm>

namespace hc {

std::optional<std::int32_t> ReadNumberWord(std::string_view word, std::string_view decimalSeparator)
{
    // Most number words are a few plain digits: their value is the number
    // they spell, with nothing to round.
    if (!word.empty() && word.size() <= 9 &&
        std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        std::int32_t value = 0;
        for (const char c : word) {
            value = value * 10 + (c - '0');
        }
        return value;
    }
    // The statement is upper case by now, so the exponent letter is E.
    if (const std::optional<DecimalForm> form = ReadDecimalForm(word, decimalSeparator, "E")) {
        return NearestInt32HalfEven(*form);
    }
    return std::nullopt;
}

} // namespace hc
