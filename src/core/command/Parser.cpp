#include "core/command/Parser.h"

#include "core/command/NumberWord.h"

#include <algorithm>

namespace hc {

TParseLists::TParseLists(MessageReporter& reporter, VocabularyTables tables) : vocabulary_(reporter, tables)
{}

namespace {

// Only character 32 separates words; a tab stays inside its word. Calls
// visit(word) for each word in turn until it returns false.
template <typename Visit>
void ForEachWord(std::string_view text, Visit visit)
{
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

// The same walk over text that is upper-cased on the way, in one pass: each
// word before it is visited (with its WordHash), the rest of the text once a
// visit ends the walk.
template <typename Visit>
void UpperCaseEachWord(std::string& text, Visit visit)
{
    char* p = text.data();
    char* const end = p + text.size();
    for (;;) {
        while (p != end && *p == ' ') {
            ++p;
        }
        if (p == end) {
            return;
        }
        char* const start = p;
        std::uint32_t hash = kWordHashStart;
        for (; p != end && *p != ' '; ++p) {
            *p = UpperAscii(*p);
            hash = WordHashStep(hash, *p);
        }
        if (!visit(std::string_view(start, static_cast<std::size_t>(p - start)), hash)) {
            std::transform(p, end, p, UpperAscii);
            return;
        }
    }
}

} // namespace

std::vector<std::string_view> TParseLists::WordList() const
{
    std::vector<std::string_view> words;
    ForEachWord(statement_, [&words](std::string_view word) {
        words.push_back(word);
        return true;
    });
    return words;
}

void TParseLists::ParseCommand(std::string text, ParsedCommand& parsed, CommandOutcome& outcome)
{
    statement_ = std::move(text);
    parsed.systemCount = 0;
    parsed.system = {};
    parsed.areaCount = 0;
    parsed.area = {};
    parsed.actionCount = 0;
    parsed.action = {};
    parsed.parameterCount = 0;
    parsed.parameter = -1;
    parsed.systemWord = SystemWord::None;
    parsed.actionWord = ActionWord::None;
    outcome.ok = false;
    outcome.message.assign(std::string_view(kDefaultParseMessage));
    outcome.word.clear();

    // The first refusal ends the parse; later words are not looked at.
    bool refused = false;
    const auto refuse = [&](std::string_view message, std::string_view word) {
        outcome.message = message;
        outcome.word = word;
        outcome.ok = false;
        refused = true;
        return false;
    };
    // A number word begins with its sign, a digit or the separator; no
    // keyword does, so the others need no reading as a number.
    const char separatorStart = decimalSeparator_.empty() ? '0' : decimalSeparator_.front();
    const auto mayBeNumber = [separatorStart](char c) {
        return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == separatorStart;
    };
    UpperCaseEachWord(statement_, [&](std::string_view word, std::uint32_t hash) {
        if (mayBeNumber(word.front())) {
            if (const auto number = ReadNumberWord(word, decimalSeparator_)) {
                parsed.parameter = *number;
                ++parsed.parameterCount;
                return true;
            }
        }
        const WordMeaning* meaning = vocabulary_.Find(word, hash);
        if (meaning == nullptr) {
            return refuse("Unrecognized (or misused) word: ", word);
        }
        outcome.ok = meaning->token.found;
        if (!meaning->token.found) {
            // A damaged table; the default message stands and no word is blamed.
            refused = true;
            return false;
        }
        std::int32_t* count = nullptr;
        switch (meaning->token.tokenClass) {
        case kSystemWord:
            count = &parsed.systemCount;
            parsed.system = meaning->keyword;
            parsed.systemWord = meaning->system;
            break;
        case kAreaWord:
            count = &parsed.areaCount;
            parsed.area = meaning->keyword;
            break;
        case kActionWord:
            count = &parsed.actionCount;
            parsed.action = meaning->keyword;
            parsed.actionWord = meaning->action;
            break;
        default: return true; // a keyword of no class, from a damaged row, counts for nothing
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
