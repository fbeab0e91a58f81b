#pragma once
// Bytes of the log that a terminal would act on instead of showing: a
// carriage return overprints, an escape sequence moves the cursor, sets the
// title or worse. At a terminal they are shown as cat -v and less show them;
// into a pipe or a file the log goes byte for byte.
#include <string>
#include <string_view>

namespace hc::shell {

// The text with every control character made visible: C0 controls but the
// tab and the newline as ^@ to ^_, DEL as ^?. In a UTF-8 locale the C1 controls (U+0080 to
// U+009F) show as <U+009B>; in any other locale the bytes 0x80 to 0x9F, which
// a terminal may read as C1 controls, show as M-^@ to M-^_. Everything else,
// characters beyond ASCII and invalid bytes included, stays as it is.
std::string EscapeControls(std::string_view text, bool utf8);

// Whether nothing in the text would be changed by EscapeControls.
bool ShowsAsItStands(std::string_view text, bool utf8);

// Whether the locale of the environment encodes text as UTF-8.
bool EnvironmentIsUtf8();

} // namespace hc::shell
