#pragma once
// What one statement becomes: its words by class, and the outcome that the
// parser starts and validation and execution finish.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/command/Vocabulary.h"

namespace hc {

// The keywords are views into the vocabulary's rows, which outlive every
// statement.
struct ParsedCommand {
    std::int32_t systemCount = 0;
    std::string_view system;
    std::int32_t areaCount = 0;
    std::string_view area;
    std::int32_t actionCount = 0;
    std::string_view action;
    std::int32_t parameterCount = 0;
    std::int32_t parameter = -1;
    // The last system and action word as the later stages tell them apart.
    SystemWord systemWord = SystemWord::None;
    ActionWord actionWord = ActionWord::None;
};

inline constexpr const char* kDefaultParseMessage =
    "Entered command not recognized; must be comprised of recognizable terms.";

struct CommandOutcome {
    bool ok = false;
    std::string message = kDefaultParseMessage;
    std::string word;
    std::string response;
};

} // namespace hc
