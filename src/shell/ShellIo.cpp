/*
 * Moves bytes between descriptors and the shell's own buffers, keeping the errno of a failed read
 * or write for the caller. Output passes through Put, which escapes text if asked and empties the
 * buffer through Flush when the next piece does not fit; after one failure nothing more is
 * written. Input runs through a single loop in Next that looks for a newline in what is buffered,
 * makes room, then reads again. That loop depends on begin_, end_ and scanned_ staying in step
 * whenever bytes are moved.
 */
#include "shell/ShellIo.h"

#include "shell/ControlEscapes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace hc::shell {

OutputBuffer::OutputBuffer(int fd, std::size_t capacity) : fd_(fd), capacity_(capacity), data_(new char[capacity])
{}

// A line and its newline go out together.
void OutputBuffer::Put(std::string_view text, std::string_view end)
{
    if (Failed())
        return;
    // Escaping is switched off for the inner call, or the escaped text would be examined for
    // escaping again.
    if (escape_ && !ShowsAsItStands(text, utf8_)) {
        escape_ = false;
        Put(shell::EscapeControls(text, utf8_), end);
        escape_ = true;
        return;
    }
    const std::size_t size = text.size() + end.size();
    if (size_ + size > capacity_ && !Flush())
        return;
    // Longer than the whole buffer: out at once, as it stands.
    if (size > capacity_) {
        // The buffer is empty here, since a piece larger than the capacity has just forced a
        // Flush, so the order of the output holds.
        WriteAll(text.data(), text.size()) && WriteAll(end.data(), end.size());
        return;
    }
    Copy(text);
    Copy(end);
}

bool OutputBuffer::Flush()
{
    if (Failed())
        return false;
    const bool written = WriteAll(data_.get(), size_);
    // Emptied after a failure too: the bytes are given up and error_ stays set.
    size_ = 0;
    return written;
}

bool OutputBuffer::WriteAll(const char* data, std::size_t size)
{
    // write may take only part of the bytes, so the rest is offered again.
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error_ = errno;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

LineReader::LineReader(int fd, std::size_t chunk, std::size_t longest)
    : fd_(fd), chunk_(chunk), buffer_(chunk), longest_(longest)
{}

bool LineReader::Readable() const
{
    pollfd p{fd_, POLLIN, 0};
    int n;
    do
        n = ::poll(&p, 1, 0);
    while (n < 0 && errno == EINTR);
    // Anything but "nothing yet" (data, end, an error) is for read to tell.
    return n != 0;
}

namespace {

// What is kept of a line too long to hold: enough for its echo.
constexpr std::size_t kKeptOfTooLong = 256;

} // namespace

LineReader::Result LineReader::Next(std::string& line)
{
    for (;;) {
        const char* const start = buffer_.data() + begin_;
        // Bytes searched in an earlier round are skipped, so a long line arriving in pieces is not
        // searched from its start each time.
        const std::size_t from = dropping_ ? begin_ : std::max(begin_, scanned_);
        const void* newline = std::memchr(buffer_.data() + from, '\n', end_ - from);
        const auto length = static_cast<std::size_t>(
            (newline != nullptr ? static_cast<const char*>(newline) : buffer_.data() + end_) - start);
        // Without a newline, length is all that is buffered, so an endless line is caught early.
        // With longest_ 10, eleven bytes start the dropping; two more and a newline make
        // tooLongLength_ 13.
        if (!dropping_ && length > longest_) {
            // Its start is kept for the answer; the rest goes as it comes.
            line.assign(start, std::min(kKeptOfTooLong, length));
            dropping_ = true;
            tooLongLength_ = 0;
        }
        if (dropping_) {
            tooLongLength_ += length;
            begin_ += length;
            if (newline != nullptr || atEnd_) {
                if (newline != nullptr)
                    ++begin_;
                dropping_ = false;
                return Result::TooLong;
            }
        } else if (newline != nullptr) {
            line.assign(start, length);
            begin_ += length + 1;
            return Result::Line;
        } else if (atEnd_) {
            // An unfinished last line is returned first; the next call finds nothing left and
            // returns End.
            if (begin_ == end_)
                return Result::End;
            line.assign(start, end_ - begin_);
            begin_ = end_;
            return Result::Line;
        }
        scanned_ = end_;
        // Keep the unfinished line at the front and room behind it.
        if (begin_ > 0) {
            std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
            end_ -= begin_;
            scanned_ = end_;
            begin_ = 0;
        }
        // A long line grew the buffer; once it is gone, so is the room.
        if (buffer_.size() > 4 * chunk_ && end_ < chunk_) {
            buffer_.resize(chunk_);
            buffer_.shrink_to_fit();
        }
        // A read into no room would return 0 and pass for the end of input.
        if (buffer_.size() - end_ < chunk_ / 2)
            buffer_.resize(buffer_.size() * 2);
        // If this happens inside an overlong line, `line` already holds its start and is not
        // filled again, so the caller must pass the same string next time.
        if (dry_ && !Readable())
            return Result::Wait;
        // error_ is not set here, so a caller has to look at what its callback did before
        // reporting Error().
        if (idle_ && !Readable() && !idle_())
            return Result::Error;
        const ssize_t n = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error_ = errno;
            return Result::Error;
        }
        if (n == 0)
            atEnd_ = true;
        end_ += static_cast<std::size_t>(n);
    }
}

bool DescriptorOpen(int fd)
{
    // Only EBADF means closed; another fcntl failure still counts as open.
    return ::fcntl(fd, F_GETFD) != -1 || errno != EBADF;
}

void WriteErrorLine(std::string_view line)
{
    std::string text(line);
    text.push_back('\n');
    const char* data = text.data();
    std::size_t size = text.size();
    while (size > 0) {
        const ssize_t n = ::write(STDERR_FILENO, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

} // namespace hc::shell
