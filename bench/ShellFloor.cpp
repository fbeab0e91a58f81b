// house-shell-floor [--plain] ANSWERS: what house-shell costs without the
// console. It
// reads standard input with the shell's own line reader and writes, for
// every line, that line's part of ANSWERS (the output house-shell gave for
// the same input) through the shell's own output buffer, flushed where the
// shell flushes. Same input, same output bytes, same buffering: the time
// left between the two programs is the console's.
//
// --plain: the same bytes read and written with nothing between, in chunks
// of 64 KiB: the floor of any program that reads the input and writes that
// output, line reader and output buffer included in what is measured.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shell/ShellIo.h"

namespace {

// Each statement's part begins with its echo.
constexpr std::string_view kEcho = "\nUser command: ";

// The answers stay in the page cache's own pages: copying them into the
// floor's memory first would be work the shell does not do.
std::string_view MapFile(const char* path)
{
    const int fd = ::open(path, O_RDONLY);
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0)
        return {};
    const auto size = static_cast<std::size_t>(status.st_size);
    void* data = size == 0 ? nullptr : ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    ::close(fd);
    if (data == MAP_FAILED)
        return {};
    return {static_cast<const char*>(data), size};
}

// From `from` up to the next echo (its newline included), or to the end.
std::size_t PartEnd(std::string_view answers, std::size_t from)
{
    if (from >= answers.size())
        return answers.size();
    const void* next = ::memmem(answers.data() + from, answers.size() - from, kEcho.data(), kEcho.size());
    return next == nullptr ? answers.size()
                           : static_cast<std::size_t>(static_cast<const char*>(next) - answers.data()) + 1;
}

} // namespace

int main(int argc, char** argv)
{
    const bool plain = argc == 3 && std::string_view(argv[1]) == "--plain";
    if (argc != 2 && !plain) {
        std::fprintf(stderr, "usage: house-shell-floor [--plain] ANSWERS < input > output\n");
        return 2;
    }
    if (plain) {
        const std::string_view answers = MapFile(argv[2]);
        constexpr std::size_t kChunk = 64 * 1024;
        std::string buffer(kChunk, '\0');
        while (::read(STDIN_FILENO, buffer.data(), kChunk) > 0) {
        }
        for (std::size_t at = 0; at < answers.size(); at += kChunk) {
            const std::size_t size = std::min(kChunk, answers.size() - at);
            if (::write(STDOUT_FILENO, answers.data() + at, size) != static_cast<ssize_t>(size))
                return 1;
        }
        return 0;
    }
    const std::string_view answers = MapFile(argv[1]);
    hc::shell::OutputBuffer out(STDOUT_FILENO);
    // The greeting, before the first statement.
    std::size_t at = PartEnd(answers, 0);
    out.Append(answers.substr(0, at));

    hc::shell::LineReader input(STDIN_FILENO);
    input.SetIdle([&out] { return out.Flush(); });
    std::string line;
    while (input.Next(line) == hc::shell::LineReader::Result::Line) {
        const std::size_t end = PartEnd(answers, at);
        out.Append(answers.substr(at, end - at));
        at = end;
    }
    return out.Flush() ? 0 : 1;
}
