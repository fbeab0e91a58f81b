#include "core/command/NumberWord.h"

#include "core/seams/Text.h"

namespace hc {

std::optional<std::int32_t> ReadNumberWord(std::string_view word, std::string_view decimalSeparator) {
    // The statement is upper case by now, so the exponent letter is E.
    if (const std::optional<DecimalForm> form = ReadDecimalForm(word, decimalSeparator, "E")) {
        return NearestInt32HalfEven(*form);
    }
    return std::nullopt;
}

} // namespace hc
