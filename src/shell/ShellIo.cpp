#include "shell/ShellIo.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace hc::shell {

OutputBuffer::OutputBuffer(int fd, std::size_t capacity) : fd_(fd), capacity_(capacity)
{
    buffer_.reserve(capacity_);
}

void OutputBuffer::Append(std::string_view text)
{
    Put(text, {});
}

void OutputBuffer::AppendLine(std::string_view line)
{
    Put(line, "\n");
}

// A line and its newline go out together.
void OutputBuffer::Put(std::string_view text, std::string_view end)
{
    if (Failed())
        return;
    const std::size_t size = text.size() + end.size();
    if (buffer_.size() + size > capacity_ && !Flush())
        return;
    // Longer than the whole buffer: out at once, as it stands.
    if (size > capacity_) {
        WriteAll(text.data(), text.size()) && WriteAll(end.data(), end.size());
        return;
    }
    buffer_.append(text);
    buffer_.append(end);
}

bool OutputBuffer::Flush()
{
    if (Failed())
        return false;
    const bool written = WriteAll(buffer_.data(), buffer_.size());
    buffer_.clear();
    return written;
}

bool OutputBuffer::WriteAll(const char* data, std::size_t size)
{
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

LineReader::LineReader(int fd, std::size_t chunk) : fd_(fd), chunk_(chunk), buffer_(chunk) {}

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

LineReader::Result LineReader::Next(std::string& line)
{
    for (;;) {
        const char* const start = buffer_.data() + begin_;
        const std::size_t from = std::max(begin_, scanned_);
        if (const void* newline = std::memchr(buffer_.data() + from, '\n', end_ - from)) {
            const char* const stop = static_cast<const char*>(newline);
            line.assign(start, stop);
            begin_ += static_cast<std::size_t>(stop - start) + 1;
            return Result::Line;
        }
        scanned_ = end_;
        if (atEnd_) {
            if (begin_ == end_)
                return Result::End;
            line.assign(start, end_ - begin_);
            begin_ = end_;
            return Result::Line;
        }
        // Keep the unfinished line at the front and room behind it.
        if (begin_ > 0) {
            std::memmove(buffer_.data(), start, end_ - begin_);
            end_ -= begin_;
            scanned_ = end_;
            begin_ = 0;
        }
        if (buffer_.size() - end_ < chunk_ / 2)
            buffer_.resize(buffer_.size() * 2);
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
