#pragma once
// The vocabulary of the command language: the two ordered tables of text rows
// and the two lookups over them.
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

// The rows never change once the vocabulary exists, so each one is read
// once into its columns; a lookup then visits every row in table order and
// applies the rules of the text rows to it.
struct NickNameRow {
    std::string_view nickname;
    std::string_view keyword;
};
using NickNameTable = std::vector<NickNameRow>;
NickNameTable ReadNickNameTable(std::span<const std::string_view> rows);

struct TokenRow {
    bool hasBlank = false;       // a row without one ends the scan with a report
    std::string_view keyword;
    std::string_view classText;  // leading blanks skipped
};
using TokenTable = std::vector<TokenRow>;
TokenTable ReadTokenTable(std::span<const std::string_view> rows);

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

// Turns one typed word into its canonical keyword. Reports nothing.
ExpandResult ExpandNickname(const NickNameTable& table, std::string_view word);

// The class of a canonical keyword. A damaged table is reported through the
// reporter with the program-error texts.
TokenClassResult FindTokenClass(const TokenTable& table, std::string_view keyword, MessageReporter& reporter);

} // namespace hc
