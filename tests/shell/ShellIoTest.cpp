// The shell's buffered output and its line reader, on real descriptors.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "shell/ControlEscapes.h"
#include "shell/ShellIo.h"

namespace {

using hc::shell::LineReader;
using hc::shell::OutputBuffer;

// Owns both ends of a pipe for one test. An end holding -1 counts as closed already, so no
// descriptor number is closed twice; code that closes an end by hand must store -1 there as well.
struct Pipe {
    int read = -1, write = -1;
    Pipe()
    {
        int fds[2];
        // A constructor cannot use a fatal assertion, so a failed pipe2 is recorded and the test
        // runs on. O_CLOEXEC keeps both ends out of programs started meanwhile, where a stray
        // write end would hold back the end of the input.
        EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        read = fds[0];
        write = fds[1];
    }
    ~Pipe()
    {
        CloseWrite();
        if (read >= 0)
            ::close(read);
    }
    // Once the queued bytes are read, the reader meets the end of the input instead of waiting. A
    // second call does nothing, which lets the destructor call this too.
    void CloseWrite()
    {
        if (write >= 0)
            ::close(write);
        write = -1;
    }
    // The single write has to take the whole text. The descriptor blocks, so a text larger than
    // the room left in the pipe waits here until somebody reads.
    void Put(const std::string& text) { ASSERT_EQ(::write(write, text.data(), text.size()), ssize_t(text.size())); }
    // Everything in the pipe now, without waiting for more.
    std::string Take()
    {
        // Non-blocking mode is switched on just for this drain; the old flags go back afterwards
        // so that later reads of this end wait again.
        const int flags = ::fcntl(read, F_GETFL);
        ::fcntl(read, F_SETFL, flags | O_NONBLOCK);
        std::string text;
        char chunk[4096];
        ssize_t n;
        // Stops at 0, when the write end is closed, and at -1, when the pipe is merely empty; both
        // mean there is nothing more to take now.
        while ((n = ::read(read, chunk, sizeof chunk)) > 0)
            text.append(chunk, static_cast<std::size_t>(n));
        ::fcntl(read, F_SETFL, flags);
        return text;
    }
};

TEST(OutputBuffer, WritesOnlyOnFlushOrWhenFull)
{
    Pipe pipe;
    // With room for 16 bytes, "abc\n", "def\n" and "gh" add up to 10. The next line needs 7, and
    // 17 do not fit, so the 10 go out and the 7 stay until Flush.
    OutputBuffer out(pipe.write, 16);
    out.AppendLine("abc");
    out.AppendLine("def");
    out.Append("gh");
    EXPECT_EQ(pipe.Take(), "") << "written before the buffer was full";
    out.AppendLine("ijklmn"); // does not fit behind the 10 bytes held
    EXPECT_EQ(pipe.Take(), "abc\ndef\ngh");
    EXPECT_TRUE(out.Flush());
    EXPECT_EQ(pipe.Take(), "ijklmn\n");
    // Longer than the whole buffer: out at once, after what was held, in order.
    out.Append("x");
    // 41 bytes with the newline can never fit in 16. The held "x" must leave first or the order
    // would break, and the Flush below finds nothing left to write.
    out.AppendLine(std::string(40, 'y'));
    EXPECT_EQ(pipe.Take(), "x" + std::string(40, 'y') + "\n");
    EXPECT_TRUE(out.Flush());
    EXPECT_EQ(pipe.Take(), "");
    EXPECT_FALSE(out.Failed());
}

TEST(OutputBuffer, TheFirstFailedWriteIsKeptAndEverythingAfterDropped)
{
    struct Case {
        const char* name;
        int fd;
        int error;
    };
    // This device opens normally but answers each write with ENOSPC, like a full disk.
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    Pipe noReader;
    ::close(noReader.read);
    noReader.read = -1;
    // Ignored, SIGPIPE leaves the error to the write.
    const auto oldSigpipe = std::signal(SIGPIPE, SIG_IGN);
    // Three ways for a write to fail, each with its own errno, so a buffer that reported a fixed
    // error would be caught.
    const Case cases[] = {{"full", full, ENOSPC}, {"closed", -1, EBADF}, {"no reader", noReader.write, EPIPE}};
    for (const Case& c : cases) {
        OutputBuffer out(c.fd, 16);
        // 4 bytes fit in 16, so no write has been tried yet and even a closed descriptor goes
        // unnoticed until Flush.
        out.AppendLine("abc");
        EXPECT_FALSE(out.Failed()) << c.name;
        EXPECT_FALSE(out.Flush()) << c.name;
        EXPECT_TRUE(out.Failed()) << c.name;
        EXPECT_EQ(out.Error(), c.error) << c.name;
        // Too long to be held, this line would normally go straight to the descriptor. After the
        // failure it is dropped: the buffer stays empty and the first errno is kept.
        out.AppendLine(std::string(100, 'z'));
        EXPECT_FALSE(out.Flush()) << c.name;
        EXPECT_EQ(out.Error(), c.error) << c.name;
        EXPECT_TRUE(out.Empty()) << c.name;
    }
    // The disposition belongs to the whole process, so tests that run later would inherit the
    // ignored signal.
    std::signal(SIGPIPE, oldSigpipe);
    ::close(full);
}

struct ReadCase {
    const char* name;
    std::string input;
    std::vector<std::string> lines;
};

TEST(LineReader, SplitsLinesAcrossReads)
{
    const std::string longLine(1000, 'w');
    const ReadCase cases[] = {
        {"empty", "", {}},
        {"two lines", "a\nb\n", {"a", "b"}},
        {"last line without its newline", "a\nbc", {"a", "bc"}},
        {"empty lines", "\n\n", {"", ""}},
        {"carriage return kept", "on\r\n", {"on\r"}},
        {"a zero byte kept", std::string("o\0n\n", 4), {std::string("o\0n", 3)}},
        {"a line longer than many reads", "x\n" + longLine + "\ny", {"x", longLine, "y"}},
    };
    // Reads of 4 and 7 bytes cut lines at different places, and the 1000-byte line takes at least
    // 250 reads of 4; 65536 takes each input whole.
    for (const std::size_t chunk : {std::size_t{4}, std::size_t{7}, std::size_t{65536}}) {
        for (const ReadCase& c : cases) {
            Pipe pipe;
            // Writing everything before reading works in one thread because the longest input,
            // 1004 bytes, fits in the pipe.
            pipe.Put(c.input);
            pipe.CloseWrite();
            LineReader reader(pipe.read, chunk);
            std::vector<std::string> lines;
            std::string line;
            // Declared outside the loop so that the check below can tell a proper end from a read
            // error, which would stop the loop as well.
            LineReader::Result result;
            while ((result = reader.Next(line)) == LineReader::Result::Line)
                lines.push_back(line);
            EXPECT_EQ(result, LineReader::Result::End) << c.name;
            EXPECT_EQ(lines, c.lines) << c.name << ", reads of " << chunk;
            EXPECT_EQ(reader.Next(line), LineReader::Result::End) << c.name << ": the end stays the end";
        }
    }
}

// A line over the longest wanted comes back as its start and its length;
// the lines around it are untouched.
TEST(LineReader, ALineTooLongIsCountedNotHeld)
{
    // One result of Next; length stays 0 for a line that was within the limit.
    struct Got {
        LineReader::Result result;
        std::string line;
        std::size_t length;
        bool operator==(const Got&) const = default;
    };
    // The limit is 300 bytes, but a longer line comes back as its first 256. One byte over is 256
    // + 45 = 301, and the newline is not counted.
    const std::string head(256, 'h');
    const struct {
        const char* name;
        std::string input;
        std::vector<Got> expected;
    } cases[] = {
        {"at the limit", std::string(300, 'a') + "\n", {{LineReader::Result::Line, std::string(300, 'a'), 0}}},
        {"one byte over",
         "x\n" + head + std::string(45, 'b') + "\ny\n",
         {{LineReader::Result::Line, "x", 0},
          {LineReader::Result::TooLong, head, 301},
          {LineReader::Result::Line, "y", 0}}},
        {"far over, last without its newline",
         head + std::string(100000, 'c'),
         {{LineReader::Result::TooLong, head, 100256}}},
        {"two in a row",
         head + std::string(50, 'd') + "\n" + head + std::string(60, 'e') + "\n",
         {{LineReader::Result::TooLong, head, 306}, {LineReader::Result::TooLong, head, 316}}},
    };
    for (const std::size_t chunk : {std::size_t{7}, std::size_t{64}, std::size_t{65536}}) {
        for (const auto& c : cases) {
            Pipe pipe;
            // The 100256-byte input is more than a pipe holds by default, so the write has to wait
            // for the reader; done in the same thread it would never finish.
            std::thread writer([&] {
                pipe.Put(c.input);
                pipe.CloseWrite();
            });
            LineReader reader(pipe.read, chunk, 300);
            std::vector<Got> got;
            std::string line;
            LineReader::Result result;
            // TooLong does not end the loop: the next call starts at the line after it. The length
            // is asked for before that call, while it still belongs to this line.
            while ((result = reader.Next(line)) != LineReader::Result::End && result != LineReader::Result::Error)
                got.push_back({result, line, result == LineReader::Result::TooLong ? reader.TooLongLength() : 0});
            writer.join();
            EXPECT_EQ(result, LineReader::Result::End) << c.name;
            EXPECT_TRUE(got == c.expected) << c.name << ", reads of " << chunk << ": " << got.size() << " results";
        }
    }
}

TEST(ControlEscapes, ControlCharactersShowAsCatVShowsThem)
{
    using hc::shell::EscapeControls;
    using hc::shell::ShowsAsItStands;
    // clang-format off
    const struct {
        std::string text;
        bool utf8;
        std::string shown;
    } cases[] = {
        {"show pool fan", true, "show pool fan"},
        {"a\rb", true, "a^Mb"},
        {"\x1b[2J\x07\x7f", true, "^[[2J^G^?"},
        {std::string("n\0l", 3), false, "n^@l"},
        {"tab\tstays", true, "tab\tstays"},
        {"k\xc3\xa9", true, "k\xc3\xa9"},
        {"k\xc3\xa9", false, "k\xc3\xa9"},
        {"\xc2\x9b" "2J", true, "<U+009B>2J"},
        {"\xc2\x9b" "2J", false, "\xc2M-^[2J"},
        {"\x9b", true, "\x9b"},
        {"\xff\xfe", true, "\xff\xfe"},
    };
    // clang-format on
    for (const auto& c : cases) {
        // A control byte shows as a caret and the character 64 above it: 0x0d becomes ^M. The
        // bytes c2 9b are one control character in UTF-8, but two separate bytes otherwise, where
        // 9b shows as M-^[ and c2 stands.
        EXPECT_EQ(EscapeControls(c.text, c.utf8), c.shown) << c.text << (c.utf8 ? " (UTF-8)" : " (C)");
        // Must be true exactly when escaping would change nothing, so a caller may skip the
        // escaping on its word.
        EXPECT_EQ(ShowsAsItStands(c.text, c.utf8), c.text == c.shown) << c.text;
    }
}

TEST(OutputBuffer, EscapesControlsOnlyWhenAskedTo)
{
    for (const bool escape : {false, true}) {
        Pipe pipe;
        OutputBuffer out(pipe.write, 8);
        if (escape)
            out.EscapeControls(true);
        // The literal is split because a hex escape swallows all hex digits after it, and the "b"
        // would become part of the number.
        out.AppendLine("a\x1b"
                       "b");
        // Covers the path for text that does not fit the 8 bytes, where escaping must happen too:
        // 20 returns become 40 characters, while the closing newline stays a newline.
        out.AppendLine(std::string(20, '\r')); // longer than the buffer
        EXPECT_TRUE(out.Flush());
        std::string returns;
        for (int i = 0; i < 20; ++i)
            returns += escape ? "^M" : "\r";
        EXPECT_EQ(pipe.Take(), (escape ? "a^[b\n"
                                       : "a\x1b"
                                         "b\n") +
                                   returns + "\n");
    }
}

TEST(LineReader, IdleRunsOnlyWhenTheNextReadWouldWait)
{
    Pipe pipe;
    pipe.Put("a\nb");
    LineReader reader(pipe.read, 64);
    int idle = 0;
    std::string more;
    // Plays the other side of the conversation: it supplies the next input while the reader would
    // wait, and reports failure once there is none to give.
    reader.SetIdle([&] {
        ++idle;
        pipe.Put(more);
        return !more.empty();
    });
    std::string line;
    more = "c\nd\n";
    ASSERT_EQ(reader.Next(line), LineReader::Result::Line);
    EXPECT_EQ(line, "a");
    EXPECT_EQ(idle, 0) << "input was waiting in the pipe";
    // "b" is held without a newline and the pipe is empty, so the callback runs, puts "c\nd\n"
    // there, and the line is completed as "bc".
    ASSERT_EQ(reader.Next(line), LineReader::Result::Line);
    EXPECT_EQ(line, "bc");
    EXPECT_EQ(idle, 1) << "\"b\" alone is no line: the reader had to wait";
    ASSERT_EQ(reader.Next(line), LineReader::Result::Line);
    EXPECT_EQ(line, "d");
    EXPECT_EQ(idle, 1) << "\"d\" was read with \"c\"";
    more.clear();
    EXPECT_EQ(reader.Next(line), LineReader::Result::Error) << "an idle callback that fails ends the reading";
    // No read failed, so there is no errno to report; 0 tells a stop by the callback from a real
    // read error.
    EXPECT_EQ(reader.Error(), 0);
    EXPECT_EQ(idle, 2);
}

TEST(LineReader, ReadErrorsAreReportedWithTheirErrno)
{
    const int directory = ::open(".", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(directory, 0);
    struct Case {
        const char* name;
        int fd;
        int error;
    };
    const Case cases[] = {{"a directory", directory, EISDIR}, {"a closed descriptor", -1, EBADF}};
    for (const Case& c : cases) {
        LineReader reader(c.fd);
        // The callback succeeds each time, so an Error below can come only from the descriptor.
        reader.SetIdle([] { return true; });
        std::string line;
        EXPECT_EQ(reader.Next(line), LineReader::Result::Error) << c.name;
        EXPECT_EQ(reader.Error(), c.error) << c.name;
    }
    ::close(directory);
}

TEST(DescriptorOpen, TellsAClosedDescriptorFromAnOpenOne)
{
    Pipe pipe;
    EXPECT_TRUE(hc::shell::DescriptorOpen(pipe.read));
    // Kept aside because CloseWrite overwrites the member with -1, and the question is about a
    // real number that has just been closed.
    const int number = pipe.write;
    pipe.CloseWrite();
    EXPECT_FALSE(hc::shell::DescriptorOpen(number));
}

} // namespace
