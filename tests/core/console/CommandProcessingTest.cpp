#include <gtest/gtest.h>

#include "support/Headless.h"

namespace hc {
namespace {

using testing::Headless;
using Lines = std::vector<std::string>;

// One statement with the full list of lines it must append; an empty list means that nothing may
// be logged.
struct LogCase {
    const char* statement;
    Lines expected;
};

TEST(CommandProcessing, EachSubmissionAppendsItsEchoAndOutcome)
{
    const LogCase cases[] = {
        {"on kitchen fan", {"User command: on kitchen fan", "Fan(s) switched on."}},
        {"   on kitchen fan", {"User command:    on kitchen fan", "Fan(s) switched on."}},
        {"on kitchen fan please", {"User command: on kitchen fan please", "Unrecognized (or misused) word:  PLEASE"}},
        {"on on kitchen fan",
         {"User command: on on kitchen fan", "Keyword in command conflicts with earlier keyword:  ON"}},
        {"on computer",
         {"User command: on computer",
          "Specific area (or 'ALL') must be indicated in order to operate or turn off computer(s). "}},
        // Valid, yet matching no rule: the echo alone.
        {"kitchen heat 72", {"User command: kitchen heat 72"}},
        {"   ", {}},
        {"", {}},
    };
    for (const LogCase& c : cases) {
        SCOPED_TRACE(c.statement);
        Headless h;
        EXPECT_EQ(h.Run(c.statement), c.expected);
        EXPECT_EQ(h.console().CommandLineText(), "");
    }
}

// A statement handed over and one the console copies are answered alike.
TEST(CommandProcessing, CopiedAndHandedOverStatementsAreAnsweredAlike)
{
    const LogCase cases[] = {
        {"on kitchen fan", {"User command: on kitchen fan", "Fan(s) switched on."}},
        {"  Set Kitchen HEAT 72.5 ",
         {"User command:   Set Kitchen HEAT 72.5 ", "Thermostat temperature at Kitchen reset to 72 deg. F"}},
        {"on kitchen fan please", {"User command: on kitchen fan please", "Unrecognized (or misused) word:  PLEASE"}},
        {"on on kitchen fan",
         {"User command: on on kitchen fan", "Keyword in command conflicts with earlier keyword:  ON"}},
        {"fan",
         {"User command: fan",
          "Invalid command: '' is not valid; acceptable commands are 'on', 'off', 'show', and 'speed'. "}},
    };
    for (const LogCase& c : cases) {
        SCOPED_TRACE(c.statement);
        Headless copied;
        const std::string text = c.statement;
        std::size_t before = copied.console().Log().size();
        copied.console().ProcessCommand(text);
        EXPECT_EQ(copied.LinesSince(before), c.expected);
        Headless handed;
        before = handed.console().Log().size();
        handed.console().ProcessCommand(std::string(c.statement));
        EXPECT_EQ(handed.LinesSince(before), c.expected);
    }
}

TEST(CommandProcessing, QueuedStatementsKeepTheirBlanksAndRunInOrder)
{
    Headless h;
    const std::size_t before = h.console().Log().size();
    h.console().Submit(Lines{" open garagedoor ", " off security ", "show garagedoor"});
    EXPECT_TRUE(h.console().PendingCommands().empty());
    EXPECT_EQ(h.LinesSince(before),
              (Lines{"User command:  open garagedoor ", "Garage Door opened.", "User command:  off security ",
                     "Security system disabled.", "User command: show garagedoor", "Garage Door is open."}));
}

TEST(CommandProcessing, ConsoleStartsWithItsFirstLine)
{
    Headless h;
    EXPECT_EQ(h.console().Log(), (std::deque<std::string>{"Awaiting command line input."}));
}

// Fills the log to `lines` lines with queued statements, which never trim.
void FillLog(Headless& h, std::size_t lines)
{
    while (h.console().Log().size() + 2 <= lines) {
        h.console().Submit(Lines{"show garagedoor"});
    }
    if (h.console().Log().size() < lines) {
        h.console().Submit(Lines{"kitchen heat 72"}); // the echo alone
    }
    ASSERT_EQ(h.console().Log().size(), lines);
}

TEST(CommandProcessing, TheCommandLineTrimsALogOfMoreThan500LinesTo250First)
{
    struct Case {
        std::size_t linesBefore;
        const char* statement;
        std::size_t linesAfter;
    } const cases[] = {
        {500, "show garagedoor", 502}, // exactly 500 is left alone
        {501, "show garagedoor", 252}, // cut to 250, then its own two lines
        {501, "", 250},                // an empty line still trims
        {700, "   ", 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.linesBefore) + " lines, then '" + c.statement + "'");
        Headless h;
        FillLog(h, c.linesBefore);
        const std::string lastBefore = h.console().Log().back();
        h.Run(c.statement);
        EXPECT_EQ(h.console().Log().size(), c.linesAfter);
        if (c.linesAfter == 250) {
            EXPECT_EQ(h.console().Log().back(), lastBefore);
        }
    }
}

// A front end without a command line hands its lines over as the button
// sends them: the same log, trimmed alike, and no word of a command line.
TEST(CommandProcessing, ALineHandedOverIsAnsweredAsTheButtonAnswersIt)
{
    struct CommandLineWatch final : ConsoleObserver {
        void CommandLineChanged(const std::string&) override { ++changes; }
        int changes = 0;
    };
    const char* const statements[] = {"on kitchen fan",  "   on kitchen fan", "on kitchen fan please", "   ", "",
                                      "kitchen heat 72", "show garagedoor"};
    for (const std::size_t linesBefore : {std::size_t{1}, std::size_t{501}}) {
        for (const char* statement : statements) {
            SCOPED_TRACE(std::to_string(linesBefore) + " lines, then '" + statement + "'");
            Headless button;
            Headless handed;
            FillLog(button, linesBefore);
            FillLog(handed, linesBefore);
            CommandLineWatch watch;
            handed.console().AddObserver(watch);
            button.Run(statement);
            handed.console().SubmitLine(std::string(statement));
            EXPECT_EQ(handed.console().Log(), button.console().Log());
            EXPECT_EQ(handed.appended.lines, button.appended.lines);
            EXPECT_EQ(handed.console().CommandLineText(), "");
            EXPECT_EQ(watch.changes, 0);
        }
    }
}

// Trimmed lines lend their buffers to the lines that follow: what those say
// must not depend on what the buffer held before.
TEST(CommandProcessing, LinesAfterATrimReadAsOnAFreshConsole)
{
    // clang-format off
    const char* const statements[] = {
        "show garagedoor",
        "on kitchen fan",
        "on kitchen fan please",
        "kitchen heat 72",
        "set kitchen heat 95",
        "show kitchen coffee",
        "open door",
        "show all computer",
    };
    // clang-format on
    Headless trimmed;
    FillLog(trimmed, 501);
    trimmed.Run("show garagedoor");
    // 250 kept lines plus the two of this statement: proof that a trim took place, without which
    // the comparison below would test nothing.
    ASSERT_EQ(trimmed.console().Log().size(), 252u);
    Headless fresh;
    // Twice round, so that the second round's lines take buffers that held
    // the first round's.
    for (int round = 0; round < 2; ++round) {
        for (const char* statement : statements) {
            SCOPED_TRACE(std::string(statement) + ", round " + std::to_string(round));
            EXPECT_EQ(trimmed.Run(statement), fresh.Run(statement));
        }
    }
    // At 1015 characters this is far longer than the statements before it, so its echo outgrows a
    // buffer that held one of their lines. It is still under the statement limit.
    const std::string longLine = "show garagedoor" + std::string(1000, ' ');
    EXPECT_EQ(trimmed.Run(longLine), fresh.Run(longLine));
}

TEST(CommandProcessing, QueuedStatementsNeverTrim)
{
    Headless h;
    FillLog(h, 501);
    h.console().Submit(Lines{"show garagedoor"});
    EXPECT_EQ(h.console().Log().size(), 503u);
}

TEST(CommandProcessing, ReturningToTheCommandLineDiscardsWhatWasLeftInIt)
{
    Headless h;
    h.console().SetCommandLineText("on kitchen");
    h.console().Edit1Enter();
    EXPECT_EQ(h.console().CommandLineText(), "");
}

TEST(ConsoleLock, DisableAndEnableSetTheFlagAndTheCursor)
{
    Headless h;
    EXPECT_TRUE(h.console().IsEnabled());
    EXPECT_EQ(h.console().Cursor(), crDefault);
    h.console().DisableConsole();
    h.console().DisableConsole(); // one flag, not a count
    EXPECT_FALSE(h.console().IsEnabled());
    EXPECT_EQ(h.console().Cursor(), crNo);
    h.console().ReturnToConsole();
    EXPECT_TRUE(h.console().IsEnabled());
    EXPECT_EQ(h.console().Cursor(), crDefault);
}

} // namespace
} // namespace hc

namespace hc {
namespace {

// Each observer hears every statement once its lines are in the log, with
// the outcome those lines show.
struct ConcludedStatements final : ConsoleObserver {
    void LogAppended(const std::string&) override { ++lines; }
    void StatementConcluded(std::string_view statement, const CommandOutcome& outcome) override
    {
        // Message and word mean something only for a refusal.
        heard.push_back({std::string(statement), outcome.ok, outcome.ok ? "" : outcome.message,
                         outcome.ok ? "" : outcome.word, lines});
    }
    struct Heard {
        std::string statement;
        bool ok;
        std::string message;
        std::string word;
        int linesBefore;
        bool operator==(const Heard&) const = default;
        friend void PrintTo(const Heard& h, std::ostream* os)
        {
            *os << "{" << h.statement << "|" << h.ok << "|" << h.message << "|" << h.word << "|" << h.linesBefore
                << "}";
        }
    };
    std::vector<Heard> heard;
    int lines = 0;
};

TEST(CommandProcessing, EveryObserverHearsEachStatementWithItsOutcomeAfterItsLines)
{
    testing::Headless h;
    ConcludedStatements first;
    ConcludedStatements second;
    h.console().AddObserver(first);
    h.console().AddObserver(second);

    h.Run("  on kitchen fan");
    h.Run("on kitchen fan please");
    h.Run("off computer");
    h.Run("   ");
    h.console().Submit(Lines{"show  kitchen fan ", "set kitchen heat 99"});

    using Heard = ConcludedStatements::Heard;
    const std::vector<Heard> expected = {
        {"  on kitchen fan", true, "", "", 2},
        {"on kitchen fan please", false, "Unrecognized (or misused) word: ", "PLEASE", 4},
        {"off computer", false,
         "Specific area (or 'ALL') must be indicated in order to operate or turn off computer(s).", "", 6},
        {"show  kitchen fan ", true, "", "", 8},
        {"set kitchen heat 99", false, "Assigned temperature values must lie in range between 50 and 90 degrees.", "",
         10},
    };
    ASSERT_EQ(first.heard.size(), expected.size());
    EXPECT_EQ(first.heard, expected);
    EXPECT_EQ(second.heard, expected);

    h.console().RemoveObserver(first);
    h.Run("on kitchen fan");
    EXPECT_EQ(first.heard.size(), expected.size());
    EXPECT_EQ(second.heard.size(), expected.size() + 1);
}

} // namespace
} // namespace hc
