#include "shell/ShellIo.h"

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
    line.clear();
    for (;;) {
        const char* const start = buffer_.data() + begin_;
        if (const void* newline = std::memchr(start, '\n', end_ - begin_)) {
            const char* const stop = static_cast<const char*>(newline);
            line.append(start, stop);
            begin_ += static_cast<std::size_t>(stop - start) + 1;
            return Result::Line;
        }
        // The unfinished line goes where it ends up anyway: the buffer keeps
        // its one size, and a long line is in memory once while it is read.
        line.append(start, end_ - begin_);
        begin_ = end_ = 0;
        if (atEnd_)
            return line.empty() ? Result::End : Result::Line;
        if (idle_ && !Readable() && !idle_())
            return Result::Error;
        const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error_ = errno;
            return Result::Error;
        }
        if (n == 0)
            atEnd_ = true;
        end_ = static_cast<std::size_t>(n);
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
