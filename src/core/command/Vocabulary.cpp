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

std::string_view SkipBlanks(std::string_view text)
{
    const auto start = text.find_first_not_of(kBlank);
    return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

// The text up to the first blank (all of it when there is none).
std::string_view FirstPiece(std::string_view text)
{
    return text.substr(0, text.find(kBlank));
}

// The systems and actions by their keywords; the only place where a system
// or action keyword is compared as text.
struct SystemKeyword {
    std::string_view keyword;
    SystemWord word;
};
constexpr std::array<SystemKeyword, kSystemWords - 1> kSystemKeywords = {{
    {"AIRCONDITIONING", SystemWord::AirConditioning},
    {"AMBIENTTEMPERATURE", SystemWord::AmbientTemperature},
    {"COMPUTER", SystemWord::Computer},
    {"COFFEE", SystemWord::Coffee},
    {"FAN", SystemWord::Fan},
    {"GARAGEDOOR", SystemWord::GarageDoor},
    {"HEAT", SystemWord::Heat},
    {"MUSIC", SystemWord::Music},
    {"SECURITYSYSTEM", SystemWord::SecuritySystem},
    {"THERMOSTATTEMPERATURE", SystemWord::ThermostatTemperature},
}};

struct ActionKeyword {
    std::string_view keyword;
    ActionWord word;
};
constexpr std::array<ActionKeyword, 10> kActionKeywords = {{
    {"BREW", ActionWord::Brew},
    {"CLEAN", ActionWord::Clean},
    {"CLOSE", ActionWord::Close},
    {"OFF", ActionWord::Off},
    {"OPEN", ActionWord::Open},
    {"ON", ActionWord::On},
    {"SET", ActionWord::Set},
    {"SHOW", ActionWord::Show},
    {"SPEED", ActionWord::Speed},
    {"VOLUME", ActionWord::Volume},
}};

// The words a NickNames row accepts: W matches the row (N, K) when W equals
// K, or W begins with N and either equals N or is a beginning of K. So: K,
// N, and when N begins K, every beginning of K from N's length on.
template <typename Visit>
void ForEachAcceptedWord(const NickNameRow& row, Visit visit)
{
    visit(row.keyword);
    visit(row.nickname);
    if (row.keyword.starts_with(row.nickname)) {
        for (std::size_t n = row.nickname.size() + 1; n < row.keyword.size(); ++n) {
            visit(row.keyword.substr(0, n));
        }
    }
}

// The Tokens rule for one keyword: every row in order, a match not ending
// the scan, so that a second match and a damaged row are both found. The
// texts it reports are handed to `report`.
template <typename Report>
TokenClassResult ScanTokenClass(const TokenTable& table, std::string_view keyword, Report report)
{
    TokenClassResult result;
    for (const TokenRow& row : table) {
        if (!row.hasBlank) {
            report("Program error; unsuccessful parse of tokens list!");
            break;
        }
        if (row.keyword != keyword) {
            continue;
        }
        if (const std::optional<std::int32_t> tokenClass = ReadWholeNumber(row.classText)) {
            result.tokenClass = *tokenClass;
        } else {
            result.tokenClass = -1;
            report("pe: *" + std::string(keyword) + "*" + std::string(row.keyword) + "*" + std::string(row.classText) +
                   "*");
        }
        if (result.found) {
            result.found = false;
            report("Program error; multiple token matches!");
            break;
        }
        result.found = true;
    }
    return result;
}

} // namespace

std::span<const std::string_view> NickNameRows()
{
    return kNickNames;
}
std::span<const std::string_view> TokenRows()
{
    return kTokens;
}

NickNameTable ReadNickNameTable(std::span<const std::string_view> rows)
{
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

TokenTable ReadTokenTable(std::span<const std::string_view> rows)
{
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

SystemWord SystemWordOf(std::string_view keyword)
{
    for (const SystemKeyword& system : kSystemKeywords) {
        if (system.keyword == keyword) {
            return system.word;
        }
    }
    return SystemWord::None;
}

ActionWord ActionWordOf(std::string_view keyword)
{
    for (const ActionKeyword& action : kActionKeywords) {
        if (action.keyword == keyword) {
            return action.word;
        }
    }
    return ActionWord::None;
}

Vocabulary::Vocabulary(MessageReporter& reporter, VocabularyTables tables)
{
    const NickNameTable nickNames = ReadNickNameTable(tables.nickNames);
    const TokenTable tokens = ReadTokenTable(tables.tokens);

    // Every keyword a lookup can meet: those of the Tokens rows, those the
    // NickNames rows lead to, those of the special words.
    std::vector<std::string_view> keywords;
    const auto addKeyword = [&keywords](std::string_view keyword) {
        if (std::find(keywords.begin(), keywords.end(), keyword) == keywords.end()) {
            keywords.push_back(keyword);
        }
    };
    for (const TokenRow& row : tokens) {
        if (row.hasBlank) {
            addKeyword(row.keyword);
        }
    }
    for (const NickNameRow& row : nickNames) {
        addKeyword(row.keyword);
    }
    for (const SpecialWord& special : kSpecialWords) {
        addKeyword(special.keyword);
    }

    // Each keyword's class by the Tokens rule, once. A damaged table would
    // give the same text for many keywords; it is shown once.
    std::vector<std::string> reported;
    const auto report = [&](std::string text) {
        if (std::find(reported.begin(), reported.end(), text) == reported.end()) {
            reporter.ShowMessage(text);
            reported.push_back(std::move(text));
        }
    };
    meanings_.reserve(keywords.size());
    for (const std::string_view keyword : keywords) {
        meanings_.push_back(
            {keyword, ScanTokenClass(tokens, keyword, report), SystemWordOf(keyword), ActionWordOf(keyword)});
    }

    std::size_t accepted = kSpecialWords.size();
    for (const NickNameRow& row : nickNames) {
        accepted += 2 + row.keyword.size();
    }
    std::size_t capacity = 64;
    while (capacity < 2 * accepted) {
        capacity *= 2;
    }
    words_.resize(capacity);
    capacity = 64;
    while (capacity < 2 * meanings_.size()) {
        capacity *= 2;
    }
    keywords_.resize(capacity);

    const auto meaningOf = [this](std::string_view keyword) {
        return static_cast<std::uint16_t>(Probe(keywords_, keyword, WordHash(keyword)) - keywords_.data());
    };
    for (std::size_t i = 0; i < meanings_.size(); ++i) {
        Enter(keywords_, meanings_[i].keyword, static_cast<std::uint16_t>(i));
    }
    // In table order, a later row entering a word again overrides it: the
    // last matching row of a scan is the one that decides.
    for (const NickNameRow& row : nickNames) {
        const std::uint16_t meaning = keywords_[meaningOf(row.keyword)].meaning;
        ForEachAcceptedWord(row, [&](std::string_view word) {
            if (!word.empty()) {
                Enter(words_, word, meaning);
            }
        });
    }
    // The special words are settled before any row is looked at.
    for (const SpecialWord& special : kSpecialWords) {
        Enter(words_, special.word, keywords_[meaningOf(special.keyword)].meaning);
    }
}

const Vocabulary::Slot* Vocabulary::Probe(const std::vector<Slot>& slots, std::string_view word, std::uint32_t hash)
{
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots[i];
        if (slot.meaning == kEmpty || (slot.hash == hash && slot.word == word)) {
            return &slot;
        }
    }
}

void Vocabulary::Enter(std::vector<Slot>& slots, std::string_view word, std::uint16_t meaning)
{
    const std::uint32_t hash = WordHash(word);
    Slot& slot = slots[static_cast<std::size_t>(Probe(slots, word, hash) - slots.data())];
    slot.word = word;
    slot.hash = hash;
    slot.meaning = meaning;
}

const WordMeaning* Vocabulary::Find(std::string_view upperWord, std::uint32_t hash) const
{
    const Slot* slot = Probe(words_, upperWord, hash);
    return slot->meaning == kEmpty ? nullptr : &meanings_[slot->meaning];
}

ExpandResult Vocabulary::ExpandNickname(std::string_view word) const
{
    const std::string upper = UpperCaseAscii(word);
    const WordMeaning* meaning = Find(FirstPiece(SkipBlanks(upper)));
    if (meaning == nullptr) {
        return {};
    }
    return {true, meaning->keyword};
}

TokenClassResult Vocabulary::FindTokenClass(std::string_view keyword) const
{
    const Slot* slot = Probe(keywords_, keyword, WordHash(keyword));
    return slot->meaning == kEmpty ? TokenClassResult{} : meanings_[slot->meaning].token;
}

} // namespace hc
