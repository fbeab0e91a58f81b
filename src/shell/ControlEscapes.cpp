/*
 * Turns control characters into printable ASCII, and tells beforehand whether a text holds any.
 * ShowsAsItStands and EscapeControls go through the bytes with the same tests, so they agree only
 * while both are changed together and get the same utf8 flag. EnvironmentIsUtf8 derives a value
 * for that flag from the environment's locale.
 */
#include "shell/ControlEscapes.h"

#include <langinfo.h>

#include <clocale>
#include <cstring>

namespace hc::shell {
namespace {

bool C0(unsigned char c)
{
    return (c < 0x20 && c != '\t' && c != '\n') || c == 0x7F;
}

// UTF-8 encodes U+0080 to U+009F as 0xC2 and then the code itself as one byte. A 0xC2 that ends
// the text is not a match, and nothing is read past the end.
bool C1Lead(std::string_view text, std::size_t i)
{
    return static_cast<unsigned char>(text[i]) == 0xC2 && i + 1 < text.size() &&
           static_cast<unsigned char>(text[i + 1]) >= 0x80 && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
}

void Caret(std::string& out, unsigned char c)
{
    out += '^';
    // Escape, 0x1B, becomes 0x5B and shows as ^[. For DEL the sum would be 0xBF, outside ASCII,
    // hence its own sign.
    out += c == 0x7F ? '?' : static_cast<char>(c + 0x40);
}

} // namespace

bool ShowsAsItStands(std::string_view text, bool utf8)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (C0(c) || (utf8 ? C1Lead(text, i) : c >= 0x80 && c <= 0x9F))
            return false;
    }
    return true;
}

std::string EscapeControls(std::string_view text, bool utf8)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (C0(c)) {
            Caret(out, c);
        } else if (utf8 && C1Lead(text, i)) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            // Advancing i consumes the second byte too, which would otherwise be written out
            // again. 0x9B gives '9' and 'B'.
            const auto code = static_cast<unsigned char>(text[++i]);
            out += "<U+00";
            out += kHex[code >> 4];
            out += kHex[code & 15];
            out += '>';
        } else if (!utf8 && c >= 0x80 && c <= 0x9F) {
            out += "M-";
            Caret(out, static_cast<unsigned char>(c - 0x80));
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool EnvironmentIsUtf8()
{
    // Asked of setlocale and put back: newlocale leaks its search path where
    // LOCPATH is set, and the shell's rules do not depend on the locale.
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    // A copy, because a later setlocale call may overwrite the string behind the pointer.
    const std::string saved = current != nullptr ? current : "C";
    bool utf8 = false;
    if (std::setlocale(LC_CTYPE, "") != nullptr) {
        const char* codeset = ::nl_langinfo(CODESET);
        utf8 = codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
    }
    std::setlocale(LC_CTYPE, saved.c_str());
    return utf8;
}

} // namespace hc::shell
