#include "core/command/Vocabulary.h"

#include <algorithm>
#include <array>

namespace hc {

namespace {

// Nickname, a run of blanks, keyword. The blank runs differ from row to row
// and are kept as they are: the reading rules must cope with any of them.
// Both "LIB" rows stay, in this order; the later one wins for "LIB" itself.
constexpr std::array<std::string_view, 49> kNickNames = {
    "ALL ALL",
    "AI   AIRCONDITIONING",
    "AM    AMBIENTTEMPERATURE",
    "1BE    BEDROOM1",
    "2BE       BEDROOM2",
    "3BE   BEDROOM3",
    "4BE       BEDROOM4",
    "5BE      BEDROOM5",
    "1BA         BATHROOM1",
    "2BA    BATHROOM2",
    "3BA    BATHROOM3",
    "4BA      BATHROOM4",
    "5BA       BATHROOM5",
    "BEDROOM1    BEDROOM1",
    "BEDROOM2       BEDROOM2",
    "BEDROOM3   BEDROOM3",
    "BEDROOM4       BEDROOM4",
    "BEDROOM5      BEDROOM5",
    "BATHROOM1         BATHROOM1",
    "BATHROOM2    BATHROOM2",
    "BATHROOM3    BATHROOM3",
    "BATHROOM4      BATHROOM4",
    "BATHROOM5       BATHROOM5",
    "BA          BASKETBALLCOURT",
    "BR     BREW",
    "CLE      CLEAN",
    "CLO       CLOSE",
    "COM       COMPUTER",
    "COF      COFFEE",
    "DIN     DININGROOM",
    "ENT    ENTERTAINMENTROOM",
    "F      FAN",
    "G        GARAGEDOOR",
    "H        HEAT",
    "K         KITCHEN",
    "LIB    LIBRARY",
    "LIB    LIVINGROOM",
    "M       MUSIC",
    "OFFI     OFFICE",
    "OP      OPEN",
    "ON  ON",
    "P      POOL",
    "SEC     SECURITYSYSTEM",
    "SET   SET",
    "SH     SHOW",
    "SP     SPEED",
    "TH    THERMOSTATTEMPERATURE",
    "TE    THERMOSTATTEMPERATURE",
    "V   VOLUME",
};

// Keyword, a run of blanks, class (1 system, 2 area, 3 action word).
constexpr std::array<std::string_view, 39> kTokens = {
    "ALL 2",
    "AIRCONDITIONING 1",
    "AMBIENTTEMPERATURE 1",
    "BEDROOM1 2",
    "BEDROOM2 2",
    "BEDROOM3 2",
    "BEDROOM4 2",
    "BEDROOM5 2",
    "BATHROOM1 2",
    "BATHROOM2 2",
    "BATHROOM3 2",
    "BATHROOM4 2",
    "BATHROOM5 2",
    "BASKETBALLCOURT 2",
    "BREW 3",
    "CLEAN 3",
    "CLOSE 3",
    "COMPUTER 1",
    "COFFEE 1",
    "DININGROOM 2",
    "ENTERTAINMENTROOM 2",
    "FAN 1",
    "GARAGEDOOR 1",
    "HEAT 1",
    "KITCHEN 2",
    "LIBRARY 2",
    "LIVINGROOM 2",
    "MUSIC 1",
    "OFF 3",
    "OFFICE 2",
    "OPEN 3",
    "ON 3",
    "POOL 2",
    "SECURITYSYSTEM 1",
    "SET 3",
    "SHOW 3",
    "SPEED  3",
    "THERMOSTATTEMPERATURE 1",
    "VOLUME   3",
};

// Words that no row could produce ("OFF" has no row, "A/C" and "DOOR" are not
// beginnings of their keywords); they are settled before the table is read.
struct SpecialWord {
    std::string_view word;
    std::string_view keyword;
};
constexpr std::array<SpecialWord, 4> kSpecialWords = {{
    {"OFF", "OFF"},
    {"AC", "AIRCONDITIONING"},
    {"A/C", "AIRCONDITIONING"},
    {"DOOR", "GARAGEDOOR"},
}};

// Only character 32 separates; a tab is an ordinary character.
constexpr char kBlank = ' ';

std::string_view SkipBlanks(std::string_view text) {
    const auto start = text.find_first_not_of(kBlank);
    return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

// The text up to the first blank (all of it when there is none).
std::string_view FirstPiece(std::string_view text) {
    return text.substr(0, text.find(kBlank));
}

// Keywords are a few letters long: comparing them in place is cheaper than a
// library call per row.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

bool BeginsWith(std::string_view text, std::string_view start) {
    return text.size() >= start.size() && SameText(text.substr(0, start.size()), start);
}

} // namespace

std::span<const std::string_view> NickNameRows() { return kNickNames; }
std::span<const std::string_view> TokenRows() { return kTokens; }

NickNameTable ReadNickNameTable(std::span<const std::string_view> rows) {
    NickNameTable table;
    table.reserve(rows.size());
    for (const std::string_view row : rows) {
        const std::string_view rest = SkipBlanks(row);
        const std::string_view nick = FirstPiece(rest);
        const std::string_view keyword = FirstPiece(SkipBlanks(rest.substr(nick.size())));
        table.push_back({nick, keyword});
    }
    return table;
}

TokenTable ReadTokenTable(std::span<const std::string_view> rows) {
    TokenTable table;
    table.reserve(rows.size());
    for (const std::string_view row : rows) {
        const std::string_view rest = SkipBlanks(row);
        const auto blank = rest.find(kBlank);
        if (blank == std::string_view::npos) {
            table.push_back({});
            continue;
        }
        table.push_back({true, rest.substr(0, blank), SkipBlanks(rest.substr(blank + 1))});
    }
    return table;
}

ExpandResult ExpandNickname(const NickNameTable& table, std::string_view word) {
    ExpandResult result;
    if (word.empty()) {
        return result;
    }
    // Words from the parser are upper case already and hold no blank; only
    // other callers pay for the copy.
    std::string upper;
    std::string_view w = word;
    const bool plain = word.find(kBlank) == std::string_view::npos &&
                       std::none_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    if (!plain) {
        upper = UpperCaseAscii(word);
        w = FirstPiece(SkipBlanks(upper));
        if (w.empty()) {
            return result;
        }
    }
    for (const SpecialWord& special : kSpecialWords) {
        if (w == special.word) {
            result.found = true;
            result.keyword = special.keyword;
            return result;
        }
    }
    // Every row, in order and without an early exit: a later row overrides
    // an earlier one, which is how "LIB" comes to mean the living room.
    for (const NickNameRow& row : table) {
        const bool matches = SameText(w, row.keyword) ||
                             (BeginsWith(w, row.nickname) &&
                              (w.size() == row.nickname.size() || BeginsWith(row.keyword, w)));
        if (matches) {
            result.found = true;
            result.keyword = row.keyword;
        }
    }
    return result;
}

TokenClassResult FindTokenClass(const TokenTable& table, std::string_view keyword, MessageReporter& reporter) {
    TokenClassResult result;
    // Every row, in order; a match does not end the scan, so a second one
    // and a damaged row are reported whichever keyword reaches them.
    for (const TokenRow& row : table) {
        if (!row.hasBlank) {
            reporter.ShowMessage("Program error; unsuccessful parse of tokens list!");
            break;
        }
        if (!SameText(row.keyword, keyword)) {
            continue;
        }
        if (const std::optional<std::int32_t> tokenClass = ReadWholeNumber(row.classText)) {
            result.tokenClass = *tokenClass;
        } else {
            result.tokenClass = -1;
            reporter.ShowMessage("pe: *" + std::string(keyword) + "*" + std::string(row.keyword) + "*" +
                                 std::string(row.classText) + "*");
        }
        if (result.found) {
            result.found = false;
            reporter.ShowMessage("Program error; multiple token matches!");
            break;
        }
        result.found = true;
    }
    return result;
}

} // namespace hc
