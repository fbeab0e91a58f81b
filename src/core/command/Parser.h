#pragma once
// TParseLists owns the vocabulary and the parser.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "command/ParsedCommand.h"
#include "command/Vocabulary.h"
#include "seams/Reporter.h"

namespace hc {

class TParseLists {
public:
    explicit TParseLists(MessageReporter& reporter, VocabularyTables tables = {});

    ExpandResult ExpandNickname(std::string_view word) const;
    TokenClassResult FindTokenClass(std::string_view keyword) const;

    // Splits, reads and classifies one statement. Every field of both results
    // is given its start value first; response is not touched.
    void ParseCommand(std::string_view text, ParsedCommand& parsed, CommandOutcome& outcome);

    // "." unless the desktop passes the user's own separator.
    void SetDecimalSeparator(std::string separator) { decimalSeparator_ = std::move(separator); }
    const std::string& DecimalSeparator() const { return decimalSeparator_; }

    // The words of the statement being parsed (of the last one, afterwards).
    const std::vector<std::string>& WordList() const { return wordList_; }

private:
    MessageReporter& reporter_;
    NickNameTable nickNames_;
    TokenTable tokens_;
    std::string decimalSeparator_ = ".";
    std::vector<std::string> wordList_;
    std::string upper_;
};

} // namespace hc
