/*
 * Keeps submitted lines apart from the texts edited during recall: lines_ holds the former, edits_
 * and draft_ the latter. Each step first stores the text shown, then moves position_, then returns
 * what belongs there.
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
            // Erasing shifts every index, so the keys in edits_ no longer fit; the Rewind below
            // clears them.
            lines_.erase(lines_.begin());
        }
    }
    // Runs for blank and repeated lines too, so any submission ends the recall.
    Rewind();
}

void CommandHistory::Rewind()
{
    position_ = lines_.size();
    edits_.clear();
    draft_.clear();
}

const std::string& CommandHistory::Shown(std::size_t position) const
{
    if (position >= lines_.size())
        return draft_;
    const auto edit = edits_.find(position);
    return edit != edits_.end() ? edit->second : lines_[position];
}

void CommandHistory::Keep(const std::string& shown)
{
    // An edit changed back to the submitted text is forgotten, so edits_ holds only real
    // differences.
    if (position_ >= lines_.size())
        draft_ = shown;
    else if (shown == lines_[position_])
        edits_.erase(position_);
    else
        edits_[position_] = shown;
}

std::optional<std::string> CommandHistory::Up()
{
    return Up(Shown(position_));
}

std::string CommandHistory::Down()
{
    return Down(Shown(position_));
}

std::optional<std::string> CommandHistory::Up(const std::string& shown)
{
    if (lines_.empty())
        return std::nullopt;
    Keep(shown);
    if (position_ > 0)
        --position_;
    return Shown(position_);
}

std::string CommandHistory::Down(const std::string& shown)
{
    Keep(shown);
    if (position_ < lines_.size())
        ++position_;
    return Shown(position_);
}

} // namespace hcgui
