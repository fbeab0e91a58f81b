#pragma once
// The vocabulary of the command language: the two ordered tables of text rows
// and the one lookup built from them.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/seams/Reporter.h"
#include "core/seams/Text.h"

namespace hc {

// Keyword classes.
inline constexpr int kSystemWord = 1;
inline constexpr int kAreaWord = 2;
inline constexpr int kActionWord = 3;

// The rows as stored, blank runs between the columns included.
std::span<const std::string_view> NickNameRows();
std::span<const std::string_view> TokenRows();

struct VocabularyTables {
    std::span<const std::string_view> nickNames = NickNameRows();
    std::span<const std::string_view> tokens = TokenRows();
};

// The rows as read into their columns, in table order: the readers of the
// two tables' text rows, used once when the vocabulary is built.
struct NickNameRow {
    std::string_view nickname;
    std::string_view keyword;
};
using NickNameTable = std::vector<NickNameRow>;
NickNameTable ReadNickNameTable(std::span<const std::string_view> rows);

struct TokenRow {
    bool hasBlank = false; // a row without one ends a scan with a report
    std::string_view keyword;
    std::string_view classText; // leading blanks skipped
};
using TokenTable = std::vector<TokenRow>;
TokenTable ReadTokenTable(std::span<const std::string_view> rows);

// The systems and actions of the language, as every stage after the parser
// tells them apart. None: no such word in the statement, or a keyword of an
// injected table that the language does not know.
enum class SystemWord : std::uint8_t {
    None,
    AirConditioning,
    AmbientTemperature,
    Computer,
    Coffee,
    Fan,
    GarageDoor,
    Heat,
    Music,
    SecuritySystem,
    ThermostatTemperature,
};
inline constexpr std::size_t kSystemWords = 11; // None included

enum class ActionWord : std::uint8_t { None, Brew, Clean, Close, Off, Open, On, Set, Show, Speed, Volume };

// The area word that stands for every room.
inline constexpr std::string_view kAllAreas = "ALL";

// The system or action a canonical keyword names; None for any other text.
SystemWord SystemWordOf(std::string_view keyword);
ActionWord ActionWordOf(std::string_view keyword);

// The keyword found is a view into the table's rows, which outlive every
// statement.
struct ExpandResult {
    bool found = false;
    std::string_view keyword;
};

struct TokenClassResult {
    bool found = false;
    int tokenClass = 0;
};

// Everything one accepted word stands for, settled when the tables are read.
struct WordMeaning {
    std::string_view keyword;
    TokenClassResult token;
    SystemWord system = SystemWord::None;
    ActionWord action = ActionWord::None;
};

// The two tables read once: every word that a row accepts (a keyword, a
// nickname, a beginning of a keyword from its nickname on) and every special
// word is entered in one index with what it stands for, the later row
// overriding the earlier as a scan of the rows in order would, and each
// keyword's class is found once by the Tokens rule. A damaged Tokens table is
// reported then, each program-error text once; lookups report nothing.
// The index's hash of a word (FNV-1a), step by step, so that the parser can
// work it out while it upper-cases the word.
inline constexpr std::uint32_t kWordHashStart = 2166136261U;
constexpr std::uint32_t WordHashStep(std::uint32_t hash, char c)
{
    return (hash ^ static_cast<unsigned char>(c)) * 16777619U;
}
constexpr std::uint32_t WordHash(std::string_view word)
{
    std::uint32_t hash = kWordHashStart;
    for (const char c : word) {
        hash = WordHashStep(hash, c);
    }
    return hash;
}

class Vocabulary {
public:
    explicit Vocabulary(MessageReporter& reporter, VocabularyTables tables = {});
    Vocabulary(const Vocabulary&) = delete;
    Vocabulary& operator=(const Vocabulary&) = delete;

    // A word as the parser hands it over: upper case, without blanks. Null
    // when no row and no special word accepts it.
    const WordMeaning* Find(std::string_view upperWord) const { return Find(upperWord, WordHash(upperWord)); }
    // The same with the word's WordHash already worked out.
    const WordMeaning* Find(std::string_view upperWord, std::uint32_t hash) const;

    // Any word: upper-cased and cut at its first blank first.
    ExpandResult ExpandNickname(std::string_view word) const;
    // A canonical keyword, compared exactly.
    TokenClassResult FindTokenClass(std::string_view keyword) const;

private:
    // Open addressing over the words; a slot holds an index into meanings_
    // (or kEmpty), and the word it was entered under.
    struct Slot {
        std::string_view word;
        std::uint32_t hash = 0;
        std::uint16_t meaning = kEmpty;
    };
    static constexpr std::uint16_t kEmpty = 0xFFFF;

    void Enter(std::vector<Slot>& slots, std::string_view word, std::uint16_t meaning);
    static const Slot* Probe(const std::vector<Slot>& slots, std::string_view word, std::uint32_t hash);

    std::vector<WordMeaning> meanings_; // one per keyword
    std::vector<Slot> words_;           // accepted word -> its keyword's meaning
    std::vector<Slot> keywords_;        // keyword -> its meaning
};

} // namespace hc
