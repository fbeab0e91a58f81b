#include "core/command/Parser.h"

#include "core/command/NumberWord.h"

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

namespace {

// Only character 32 separates words; a tab stays inside its word. Calls
// visit(word) for each word in turn until it returns false.
template <typename Visit>
void ForEachWord(std::string_view text, Visit visit) {
    for (std::size_t pos = 0;;) {
        const auto start = text.find_first_not_of(' ', pos);
        if (start == std::string_view::npos) {
            return;
        }
        const auto end = text.find(' ', start);
        if (!visit(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)) ||
            end == std::string_view::npos) {
            return;
        }
        pos = end;
    }
}

} // namespace

std::vector<std::string_view> TParseLists::WordList() const {
    std::vector<std::string_view> words;
    ForEachWord(statement_, [&words](std::string_view word) {
        words.push_back(word);
        return true;
    });
    return words;
}

void TParseLists::ParseCommand(std::string_view text, ParsedCommand& parsed, CommandOutcome& outcome) {
    // The buffer outlives the statement so that parsing one allocates nothing
    // once the longest statement so far has been seen.
    statement_.assign(text);
    ParseStatement(parsed, outcome);
}

void TParseLists::ParseOwnedCommand(std::string&& text, ParsedCommand& parsed, CommandOutcome& outcome) {
    statement_ = std::move(text);
    ParseStatement(parsed, outcome);
}

void TParseLists::ParseStatement(ParsedCommand& parsed, CommandOutcome& outcome) {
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

    std::transform(statement_.begin(), statement_.end(), statement_.begin(), UpperAscii);

    // The first refusal ends the parse; later words are not looked at.
    bool refused = false;
    const auto refuse = [&](const char* message, std::string_view word) {
        outcome.message = message;
        outcome.word = word;
        outcome.ok = false;
        refused = true;
        return false;
    };
    ForEachWord(statement_, [&](std::string_view word) {
        if (const auto number = ReadNumberWord(word, decimalSeparator_)) {
            parsed.parameter = *number;
            ++parsed.parameterCount;
            return true;
        }
        const ExpandResult expanded = ExpandNickname(word);
        if (!expanded.found) {
            return refuse("Unrecognized (or misused) word: ", word);
        }
        const TokenClassResult token = FindTokenClass(expanded.keyword);
        outcome.ok = token.found;
        if (!token.found) {
            // A damaged table; the default message stands and no word is blamed.
            refused = true;
            return false;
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
            return true; // a keyword of no class, from a damaged row, counts for nothing
        }
        if (++*count > 1) {
            return refuse("Keyword in command conflicts with earlier keyword: ", word);
        }
        return true;
    });
    if (!refused) {
        outcome.ok = true;
    }
}

} // namespace hc
