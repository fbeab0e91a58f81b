#pragma once
// The vocabulary of the command language: the two ordered tables of text rows
// and the two lookups over them.
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "seams/Reporter.h"
#include "seams/Text.h"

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

struct ExpandResult {
    bool found = false;
    std::string keyword;
};

struct TokenClassResult {
    bool found = false;
    int tokenClass = 0;
};

// Turns one typed word into its canonical keyword. Reports nothing.
ExpandResult ExpandNickname(std::span<const std::string_view> nickNames, std::string_view word);

// The class of a canonical keyword. A damaged table is reported through the
// reporter with the program-error texts.
TokenClassResult FindTokenClass(std::span<const std::string_view> tokens, std::string_view keyword,
                                MessageReporter& reporter);

// The tables never change once the vocabulary exists, so each row is read
// once into its columns. A lookup visits, in table order, every row that can
// match the word at all: a row matches only a word that begins with the
// first letter of its nickname or of its keyword, so the rows are listed by
// those letters. The rules applied to each row are those of the text rows.
struct NickNameRow {
    std::string_view nickname;
    std::string_view keyword;
};
struct NickNameTable {
    std::vector<NickNameRow> rows;
    std::array<std::vector<std::size_t>, 256> rowsByFirstLetter;  // in table order
};
NickNameTable ReadNickNameTable(std::span<const std::string_view> rows);

struct TokenRow {
    bool hasBlank = false;       // a row without one ends the scan with a report
    std::string_view keyword;
    std::string_view classText;  // leading blanks skipped
};
struct TokenTable {
    std::vector<TokenRow> rows;
    // A row without a blank is reported by every lookup that reaches it,
    // whatever the keyword; only a table without such a row is read by letter.
    bool everyRowHasBlank = true;
    std::array<std::vector<std::size_t>, 256> rowsByFirstLetter;
};
TokenTable ReadTokenTable(std::span<const std::string_view> rows);

// The lookups over tables already read. The keyword found is a view into the
// table, which outlives every statement.
struct ExpandView {
    bool found = false;
    std::string_view keyword;
};
ExpandView ExpandNicknameView(const NickNameTable& table, std::string_view word);
TokenClassResult FindTokenClass(const TokenTable& table, std::string_view keyword, MessageReporter& reporter);

} // namespace hc
