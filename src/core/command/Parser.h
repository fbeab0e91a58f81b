#pragma once
// TParseLists owns the vocabulary and the parser.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/command/ParsedCommand.h"
#include "core/command/Vocabulary.h"
#include "core/seams/Reporter.h"

namespace hc {

class TParseLists {
public:
    explicit TParseLists(MessageReporter& reporter, VocabularyTables tables = {});

    ExpandResult ExpandNickname(std::string_view word) const;
    TokenClassResult FindTokenClass(std::string_view keyword) const;

    // Splits, reads and classifies one statement. Every field of both results
    // is given its start value first; response is not touched.
    void ParseCommand(std::string_view text, ParsedCommand& parsed, CommandOutcome& outcome);
    // The same for a statement whose text the parser may keep: it is
    // upper-cased where it stands instead of being copied first.
    void ParseOwnedCommand(std::string&& text, ParsedCommand& parsed, CommandOutcome& outcome);

    // "." unless the desktop passes the user's own separator.
    void SetDecimalSeparator(std::string separator) { decimalSeparator_ = std::move(separator); }
    const std::string& DecimalSeparator() const { return decimalSeparator_; }

    // The words of the statement being parsed (of the last one, afterwards),
    // as views into the upper-cased statement.
    std::vector<std::string_view> WordList() const;
    // Empties WordList and lets go of the statement, once its words are no
    // longer needed; a long line is then not kept until the next one.
    void ClearWordList()
    {
        statement_.clear();
        statement_.shrink_to_fit();
    }

private:
    void ParseStatement(ParsedCommand& parsed, CommandOutcome& outcome);

    MessageReporter& reporter_;
    NickNameTable nickNames_;
    TokenTable tokens_;
    std::string decimalSeparator_ = ".";
    // The statement upper-cased; its words are read where they stand, one
    // after the other, so a line of many words costs no list of them.
    std::string statement_;
};

} // namespace hc
