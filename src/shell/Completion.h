#pragma once
// Tab completion of the word left of the cursor over the words the shell
// understands: the canonical keywords of the vocabulary and the directives.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace hc::shell {

struct Directive {
    std::string_view name; // ":tick"
    bool takesArgument;    // completion then adds the blank before it
};

// The shell's own directives; the shell and its completion both read them here.
inline constexpr Directive kTickDirective{":tick", true}; // ":tick N"
inline constexpr Directive kQuitDirective{":quit", false};
inline constexpr Directive kStatusDirective{":status", false};
inline constexpr Directive kDirectives[] = {kTickDirective, kStatusDirective, kQuitDirective};

// The canonical keywords of the core's vocabulary table, in its order.
std::vector<std::string_view> VocabularyKeywords();

struct TabAnswer {
    std::string insert;                  // text to insert at the cursor
    std::vector<std::string> candidates; // when not empty: list these
};

class WordCompleter {
public:
    // Keywords in upper case, as the vocabulary holds them.
    WordCompleter(std::vector<std::string_view> keywords, std::vector<Directive> directives);

    // One press of Tab with the cursor at `cursor` in `line`. A single
    // candidate is completed with a blank after it; several are completed
    // as far as they agree; a second Tab on the same unfinished line lists
    // them. Keywords take the case of the last letter typed (lower case
    // when none was); directives match and complete as they are spelt.
    TabAnswer Tab(std::string_view line, std::size_t cursor);

    // A new line begins: a Tab there is a first Tab again.
    void NewLine();

private:
    std::vector<std::string_view> keywords_;
    std::vector<Directive> directives_;
    bool armed_ = false; // the last Tab left this line and cursor unfinished
    std::string lastLine_;
    std::size_t lastCursor_ = 0;
};

} // namespace hc::shell
