#pragma once
// The lines submitted from the command line, recalled with Up and Down as a
// shell does: Up steps back from the newest, Down forward again, and Down
// past the newest gives an empty line to type a new statement into.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace hcgui {

class CommandHistory {
public:
    // Bounded in lines and in bytes: each line may be as long as the command
    // line takes, and 500 of those would be a hundred megabytes.
    explicit CommandHistory(std::size_t capacity = 500, std::size_t capacityBytes = 1024 * 1024)
        : capacity_(capacity), capacityBytes_(capacityBytes)
    {}

    // Keeps a submitted line (as typed) and starts recall from the newest
    // again. Lines of blanks only are not kept, nor a repeat of the newest.
    void Add(const std::string& line);

    // The next older line; nothing while the history is empty. At the oldest
    // line it stays there.
    std::optional<std::string> Up();
    // The next newer line, or the line begun before the first Up ("" when
    // none was) once past the newest.
    std::string Down();
    // The same steps from the line as the command line shows it now: an
    // edit of a recalled line, or the new line begun, is kept with the
    // step and shown again when the recall comes back to it, until the next
    // line is submitted or the recall starts afresh. The submitted lines
    // themselves never change.
    std::optional<std::string> Up(const std::string& shown);
    std::string Down(const std::string& shown);

    // Recall starts from the newest again, as after a new line; the edits
    // made while recalling are dropped.
    void Rewind();

    std::size_t Size() const { return lines_.size(); }
    std::size_t Bytes() const { return bytes_; }

private:
    std::size_t capacity_;
    std::size_t capacityBytes_;
    std::size_t bytes_ = 0;
    std::vector<std::string> lines_; // oldest first
    std::size_t position_ = 0;       // lines_.size(): past the newest

    // The text shown at a position: its edit, its line, or the new line.
    const std::string& Shown(std::size_t position) const;
    void Keep(const std::string& shown);

    std::map<std::size_t, std::string> edits_; // by position in lines_
    std::string draft_;                        // the new line begun
};

} // namespace hcgui
