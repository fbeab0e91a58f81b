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
    // Reads the tables; a damaged Tokens table is reported here, once.
    explicit TParseLists(MessageReporter& reporter, VocabularyTables tables = {});

    ExpandResult ExpandNickname(std::string_view word) const { return vocabulary_.ExpandNickname(word); }
    TokenClassResult FindTokenClass(std::string_view keyword) const { return vocabulary_.FindTokenClass(keyword); }

    // Splits, reads and classifies one statement. Every field of both results
    // is given its start value first; response is not touched. The parser
    // takes the text and upper-cases it where it stands; it is the WordList
    // until the next statement or ClearWordList.
    void ParseCommand(std::string text, ParsedCommand& parsed, CommandOutcome& outcome);

    // "." unless the desktop passes the user's own separator.
    void SetDecimalSeparator(std::string separator) { decimalSeparator_ = std::move(separator); }
    const std::string& DecimalSeparator() const { return decimalSeparator_; }

    // The words of the statement being parsed (of the last one, afterwards),
    // as views into the upper-cased statement.
    std::vector<std::string_view> WordList() const;
    // Empties WordList and lets go of the statement, once its words are no
    // longer needed; a long line is then not kept until the next one.
    void ClearWordList() { std::string().swap(statement_); }

private:
    Vocabulary vocabulary_;
    std::string decimalSeparator_ = ".";
    // The statement upper-cased; its words are read where they stand, one
    // after the other, so a line of many words costs no list of them.
    std::string statement_;
};

} // namespace hc
