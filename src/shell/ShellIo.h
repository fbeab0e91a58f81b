#pragma once
// The shell's standard input and output on their descriptors, with buffers of
// its own: iostreams would hide the errno of a failed read or write, and a
// write per log line costs more than the statement that produced it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hc::shell {

// Output gathered in a buffer and written out on Flush (and whenever the
// buffer fills). The first failed write is kept; everything after it is
// dropped, so the caller can end at once and say why.
class OutputBuffer {
public:
    explicit OutputBuffer(int fd, std::size_t capacity = 64 * 1024);

    // For a terminal: control characters are shown, not sent (see
    // EscapeControls).
    void EscapeControls(bool utf8)
    {
        escape_ = true;
        utf8_ = utf8;
    }

    // Every log line of a script passes here: text that fits the buffer as
    // it stands is copied in without a call, the rest takes Put's way.
    void Append(std::string_view text)
    {
        if (Takes(text.size()))
            Copy(text);
        else
            Put(text, {});
    }
    void AppendLine(std::string_view line)
    {
        if (Takes(line.size() + 1)) {
            Copy(line);
            data_[size_++] = '\n';
        } else {
            Put(line, "\n");
        }
    }
    // Writes everything buffered; false once a write has failed.
    bool Flush();

    bool Failed() const { return error_ != 0; }
    int Error() const { return error_; }
    bool Empty() const { return size_ == 0; }

private:
    // Room for `size` more bytes that need no escaping, and no failure yet.
    bool Takes(std::size_t size) const { return !escape_ && error_ == 0 && size <= capacity_ - size_; }
    void Copy(std::string_view text)
    {
        if (!text.empty())
            std::memcpy(data_.get() + size_, text.data(), text.size());
        size_ += text.size();
    }
    void Put(std::string_view text, std::string_view end);
    bool WriteAll(const char* data, std::size_t size);

    int fd_;
    std::size_t capacity_;
    // Never grown: a buffer of its own rather than a string, whose appends
    // check and grow on every line.
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    int error_ = 0;
    bool escape_ = false;
    bool utf8_ = false;
};

// Lines of an input descriptor, '\n' removed. A last line without its '\n'
// is still a line. Before a read that would have to wait for more input,
// the idle callback runs (the shell writes its answers out there).
//
// A line longer than the longest one wanted is never held whole: its start
// is kept, the rest is counted and dropped as it arrives, so the reader's
// memory stays within a few chunks whatever the input.
class LineReader {
public:
    // Wait: no whole line yet and nothing more to read now (only after
    // ReturnWhenDry).
    enum class Result { Line, TooLong, End, Error, Wait };

    explicit LineReader(int fd, std::size_t chunk = 64 * 1024, std::size_t longest = SIZE_MAX);

    void SetIdle(std::function<bool()> idle) { idle_ = std::move(idle); }
    // For a loop that waits for the descriptor itself: Next returns Wait
    // rather than waiting in read.
    void ReturnWhenDry() { dry_ = true; }
    // The next line in `line`; End at the end of input, Error when a read
    // failed (Error() says why) or the idle callback returned false.
    // TooLong for a line of more than `longest` bytes: `line` then holds its
    // first bytes and TooLongLength() its whole length.
    Result Next(std::string& line);
    int Error() const { return error_; }
    std::size_t TooLongLength() const { return tooLongLength_; }

private:
    bool Readable() const;

    int fd_;
    std::size_t chunk_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::size_t scanned_ = 0; // bytes before it hold no '\n'
    std::size_t longest_;
    bool dropping_ = false; // inside a line too long to hold
    std::size_t tooLongLength_ = 0;
    bool atEnd_ = false;
    bool dry_ = false;
    int error_ = 0;
    std::function<bool()> idle_;
};

// A descriptor that was closed when the program started; a later open could
// otherwise take its number and be read or written in its place.
bool DescriptorOpen(int fd);

// Writes one line to standard error, as it stands; a failure there has
// nowhere left to be reported.
void WriteErrorLine(std::string_view line);

} // namespace hc::shell
