/*
 * Keeps lines oldest first and walks a recall position over them; a position equal to the line
 * count means past the newest. Add rewinds even when it skips the line.
 */
#include "gui/console/CommandHistory.h"

namespace hcgui {

void CommandHistory::Add(const std::string& line)
{
    const bool blank = line.find_first_not_of(' ') == std::string::npos;
    if (!blank && (lines_.empty() || lines_.back() != line)) {
        lines_.push_back(line);
        bytes_ += line.size();
        // The newest line stays, however long: it is the one recalled first.
        while (lines_.size() > 1 && (lines_.size() > capacity_ || bytes_ > capacityBytes_)) {
            bytes_ -= lines_.front().size();
            lines_.erase(lines_.begin());
        }
    }
    Rewind();
}

std::optional<std::string> CommandHistory::Up()
{
    if (lines_.empty())
        return std::nullopt;
    if (position_ > 0)
        --position_;
    return lines_[position_];
}

std::string CommandHistory::Down()
{
    // Stops at the line count, so after any number of Downs one Up gives the newest.
    if (position_ < lines_.size())
        ++position_;
    return position_ < lines_.size() ? lines_[position_] : std::string();
}

} // namespace hcgui
