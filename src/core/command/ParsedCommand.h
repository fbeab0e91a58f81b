#pragma once
// What one statement becomes: its words by class, and the outcome that the
// parser starts and validation and execution finish.
#include <cstdint>
#include <string>

namespace hc {

struct ParsedCommand {
    std::int32_t systemCount = 0;
    std::string system;
    std::int32_t areaCount = 0;
    std::string area;
    std::int32_t actionCount = 0;
    std::string action;
    std::int32_t parameterCount = 0;
    std::int32_t parameter = -1;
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
