#include "command/Parser.h"

#include "command/NumberWord.h"

#include <algorithm>

namespace hc {

TParseLists::TParseLists(MessageReporter& reporter, VocabularyTables tables)
    : reporter_(reporter), nickNames_(ReadNickNameTable(tables.nickNames)),
      tokens_(ReadTokenTable(tables.tokens)) {}

ExpandResult TParseLists::ExpandNickname(std::string_view word) const {
    return hc::ExpandNickname(nickNames_, word);
}

TokenClassResult TParseLists::FindTokenClass(std::string_view keyword) const {
    return hc::FindTokenClass(tokens_, keyword, reporter_);
}

void TParseLists::ParseCommand(std::string_view text, ParsedCommand& parsed, CommandOutcome& outcome) {
    parsed.systemCount = 0;
    parsed.system.clear();
    parsed.areaCount = 0;
    parsed.area.clear();
    parsed.actionCount = 0;
    parsed.action.clear();
    parsed.parameterCount = 0;
    parsed.parameter = -1;
    outcome.ok = false;
    outcome.message = kDefaultParseMessage;
    outcome.word.clear();
    wordList_.clear();

    // The buffer outlives the statement so that parsing one allocates nothing
    // once the longest statement so far has been seen.
    upper_.assign(text);
    std::transform(upper_.begin(), upper_.end(), upper_.begin(), UpperAscii);
    const std::string& upper = upper_;
    // Only character 32 separates words; a tab stays inside its word.
    for (std::size_t pos = 0;;) {
        const auto start = upper.find_first_not_of(' ', pos);
        if (start == std::string::npos) {
            break;
        }
        const auto end = upper.find(' ', start);
        wordList_.emplace_back(upper, start, end == std::string::npos ? std::string::npos : end - start);
        if (end == std::string::npos) {
            break;
        }
        pos = end;
    }

    for (const std::string& word : wordList_) {
        if (const auto number = ReadNumberWord(word, decimalSeparator_)) {
            parsed.parameter = *number;
            ++parsed.parameterCount;
            continue;
        }
        const ExpandResult expanded = ExpandNickname(word);
        if (!expanded.found) {
            outcome.message = "Unrecognized (or misused) word: ";
            outcome.word = word;
            outcome.ok = false;
            return;
        }
        const TokenClassResult token = FindTokenClass(expanded.keyword);
        outcome.ok = token.found;
        if (!token.found) {
            return; // a damaged table; the default message stands and no word is blamed
        }
        std::int32_t* count = nullptr;
        switch (token.tokenClass) {
        case kSystemWord:
            count = &parsed.systemCount;
            parsed.system = expanded.keyword;
            break;
        case kAreaWord:
            count = &parsed.areaCount;
            parsed.area = expanded.keyword;
            break;
        case kActionWord:
            count = &parsed.actionCount;
            parsed.action = expanded.keyword;
            break;
        default:
            continue; // a keyword of no class, from a damaged row, counts for nothing
        }
        if (++*count > 1) {
            outcome.message = "Keyword in command conflicts with earlier keyword: ";
            outcome.word = word;
            outcome.ok = false;
            return;
        }
    }
    outcome.ok = true;
}

} // namespace hc
