#include "shell/FaultDirectives.h"

#include <optional>
#include <vector>

namespace hc::shell {
namespace {

constexpr std::string_view kOffline = ":offline";
constexpr std::string_view kOnline = ":online";

std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(' ', at);
        if (start == std::string_view::npos)
            break;
        const std::size_t end = std::min(text.find(' ', start), text.size());
        words.push_back(text.substr(start, end - start));
        at = end;
    }
    return words;
}

} // namespace

FaultDirective RunFaultDirective(std::string_view line, const THouse& house, Availability& faults)
{
    const std::vector<std::string_view> words = Words(line);
    if (words.empty() || (words[0] != kOffline && words[0] != kOnline))
        return FaultDirective::NotOne;
    if (words.size() < 2 || words.size() > 3)
        return FaultDirective::Malformed;
    const bool online = words[0] == kOnline;
    const std::optional<std::string_view> appliance =
        words.size() == 3 ? std::optional<std::string_view>(words[2]) : std::nullopt;
    switch (faults.Set(house, words[1], appliance, online)) {
    case Availability::Change::Changed:
    case Availability::Change::Unchanged: return FaultDirective::Done;
    case Availability::Change::NoSuchRoom: return FaultDirective::NoSuchRoom;
    case Availability::Change::NoSuchAppliance: return FaultDirective::NoSuchAppliance;
    }
    return FaultDirective::Malformed;
}

std::string_view FaultRefusal(FaultDirective outcome)
{
    switch (outcome) {
    case FaultDirective::Malformed: return "Unknown directive:";
    case FaultDirective::NoSuchRoom: return "No such room:";
    case FaultDirective::NoSuchAppliance: return "No such appliance in that room:";
    case FaultDirective::NotOne:
    case FaultDirective::Done: break;
    }
    return {};
}

} // namespace hc::shell
