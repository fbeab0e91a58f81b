#include "shell/Completion.h"

#include <algorithm>

#include "core/command/Vocabulary.h"

namespace hc::shell {
namespace {

char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Upper-cases the way the parser does: the letters a to z only.
bool StartsLike(std::string_view keyword, std::string_view typed)
{
    // Has to come first: the loop below indexes keyword by positions in typed.
    if (typed.size() > keyword.size())
        return false;
    for (std::size_t i = 0; i < typed.size(); ++i)
        if (Upper(typed[i]) != keyword[i])
            return false;
    return true;
}

// Searches from the right past anything that is no letter: "KI2" counts as upper case, "Ki" as
// lower, and a word without letters as lower.
bool LastLetterUpper(std::string_view typed)
{
    for (auto c = typed.rbegin(); c != typed.rend(); ++c)
        if (IsLetter(*c))
            return *c >= 'A' && *c <= 'Z';
    return false;
}

std::string InCase(std::string_view keyword, bool upper)
{
    std::string text(keyword);
    for (char& c : text)
        c = upper ? Upper(c) : Lower(c);
    return text;
}

// Needs at least one word, as front() is read unchecked. The length can only shrink from word to
// word: KITCHEN and KITE give 3.
std::size_t CommonLength(const std::vector<std::string>& words)
{
    std::size_t length = words.front().size();
    for (const std::string& word : words) {
        std::size_t i = 0;
        while (i < length && i < word.size() && word[i] == words.front()[i])
            ++i;
        length = i;
    }
    return length;
}

} // namespace

std::vector<std::string_view> VocabularyKeywords()
{
    std::vector<std::string_view> keywords;
    for (const TokenRow& row : ReadTokenTable(TokenRows()))
        if (row.hasBlank && !row.keyword.empty())
            keywords.push_back(row.keyword);
    return keywords;
}

WordCompleter::WordCompleter(std::vector<std::string_view> keywords, std::vector<Directive> directives)
    : keywords_(std::move(keywords)), directives_(std::move(directives))
{}

void WordCompleter::NewLine()
{
    armed_ = false;
}

TabAnswer WordCompleter::Tab(std::string_view line, std::size_t cursor)
{
    cursor = std::min(cursor, line.size());
    // Only character 32 separates the words of a statement.
    const std::size_t blank = line.rfind(' ', cursor == 0 ? 0 : cursor - 1);
    // In "on kit" with the cursor at 6 the blank at 2 gives start 3 and the word "kit". Cursor 0
    // is a case of its own: a blank at position 0 would give start 1, and cursor - start would
    // wrap around.
    const std::size_t start = (blank == std::string_view::npos || cursor == 0) ? 0 : blank + 1;
    const std::string_view typed = line.substr(start, cursor - start);

    // Every candidate in full, spelt as it would be inserted.
    std::vector<std::string> candidates;
    std::vector<bool> argumentFollows;
    const bool upper = LastLetterUpper(typed);
    if (typed.empty() || typed.front() != ':') {
        for (const std::string_view keyword : keywords_)
            if (StartsLike(keyword, typed)) {
                // The typed part stays as it was typed, so the text to insert is simply what
                // follows it: "Ki" against KITCHEN gives "Kitchen".
                candidates.push_back(std::string(typed) + InCase(keyword.substr(typed.size()), upper));
                argumentFollows.push_back(true);
            }
    }
    // A directive is a whole line: only its first word can be one.
    if (start == 0) {
        for (const Directive& directive : directives_)
            if (directive.name.substr(0, typed.size()) == typed) {
                candidates.emplace_back(directive.name);
                argumentFollows.push_back(directive.takesArgument);
            }
    }

    TabAnswer answer;
    if (candidates.empty()) {
        armed_ = false;
        return answer;
    }
    if (candidates.size() == 1) {
        armed_ = false;
        answer.insert = candidates.front().substr(typed.size());
        if (argumentFollows.front())
            answer.insert.push_back(' ');
        return answer;
    }
    // Candidates that differ only in case cannot occur: keywords are upper
    // case and directives begin with ':'.
    const std::size_t common = CommonLength(candidates);
    // The subtraction cannot wrap: the candidates all begin with typed, so common is at least its
    // length.
    answer.insert = candidates.front().substr(typed.size(), common - typed.size());
    if (answer.insert.empty() && armed_ && lastLine_ == line && lastCursor_ == cursor) {
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
        answer.candidates = std::move(candidates);
        return answer;
    }
    armed_ = true;
    // Stores the line as it will read after the insertion, so that the next Tab can recognise it.
    // If "ki" grows to "kit", "kit" with cursor 3 is kept, and a second Tab there finds nothing to
    // add and lists.
    lastLine_ = std::string(line.substr(0, cursor)) + answer.insert + std::string(line.substr(cursor));
    lastCursor_ = cursor + answer.insert.size();
    return answer;
}

} // namespace hc::shell
