#pragma once
// A parsed statement as validation and execution read it, and how either
// stage refuses one.
#include <string>
#include <string_view>
#include <utility>

#include "core/command/ParsedCommand.h"

namespace hc {

struct Statement {
    const ParsedCommand& parsed;
    // A keyword field whose count is 0 reads as empty.
    std::string_view area;
    std::string_view action;
    ActionWord actionWord;
    bool all; // the area is "ALL"

    explicit Statement(const ParsedCommand& p)
        : parsed(p), area(p.areaCount == 0 ? std::string_view() : p.area),
          action(p.actionCount == 0 ? std::string_view() : p.action),
          actionWord(p.actionCount == 0 ? ActionWord::None : p.actionWord), all(area == kAllAreas)
    {}
    bool Is(ActionWord word) const { return actionWord == word; }
    // The number as messages and answers write it.
    std::string Number() const { return std::to_string(parsed.parameter); }
};

// The statement is refused with the message: no word is blamed and there is
// no answer. Returns false, so that a check can end with it.
inline bool Refuse(CommandOutcome& outcome, std::string_view message)
{
    outcome.ok = false;
    outcome.message.assign(message); // into the buffer the outcome keeps
    outcome.word.clear();
    outcome.response.clear();
    return false;
}

} // namespace hc
