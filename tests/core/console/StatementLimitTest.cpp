/*
 * Checks that a statement longer than the limit is refused before it can change the house,
 * whichever of three routes brings it to the console, and that one of exactly the limit still
 * runs. A refusal writes two log lines: a shortened echo with the full length, then the reason.
 * The padded statement is valid apart from its length, so a missed check would show as a running
 * kitchen fan.
 */
#include <gtest/gtest.h>

#include "core/console/StatementLimit.h"
#include "support/Headless.h"
#include "support/Snapshot.h"

namespace hc {
namespace {

using testing::Headless;

// A valid statement padded with blanks to the given length: were it run, it
// would switch the kitchen fan on.
std::string PaddedStatement(std::size_t length)
{
    std::string text = "on kitchen fan";
    text.resize(length, ' ');
    return text;
}

TEST(StatementLimit, AStatementOverTheLimitIsRefusedUnrunOnEveryRoute)
{
    enum class Route { CommandLine, CopiedProcess, Queue };
    for (const Route route : {Route::CommandLine, Route::CopiedProcess, Route::Queue}) {
        SCOPED_TRACE(static_cast<int>(route));
        Headless h;
        const SystemSnapshot before = TakeSnapshot(h.system, h.controls);
        const std::string text = PaddedStatement(kMostStatementBytes + 1);
        // Remembers how many lines were there before, so that only those written by this route are
        // compared.
        const std::size_t lines = h.appended.lines.size();
        switch (route) {
        case Route::CommandLine: h.system.Submit(text); break;
        case Route::CopiedProcess: h.console().ProcessCommand(text); break;
        case Route::Queue: h.console().Submit({&text, 1}); break;
        }
        // The echo shows the first 60 bytes, here the 14 of the statement and 46 blanks, followed
        // by the true length, 16384 + 1.
        const std::vector<std::string> expected = {
            "User command: on kitchen fan                                              ... (16385 characters in all)",
            "Statement too long: a statement may hold at most 16384 characters; nothing was done.",
        };
        EXPECT_EQ(std::vector<std::string>(h.appended.lines.begin() + static_cast<std::ptrdiff_t>(lines),
                                           h.appended.lines.end()),
                  expected);
        EXPECT_TRUE(TakeSnapshot(h.system, h.controls) == before) << "a refused statement changed the house";
        EXPECT_FALSE(h.Room("Kitchen").Fan.IsOn());
    }
}

TEST(StatementLimit, AStatementAtTheLimitIsRun)
{
    Headless h;
    const std::vector<std::string> lines = h.Run(PaddedStatement(kMostStatementBytes));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "Fan(s) switched on.");
    EXPECT_TRUE(h.Room("Kitchen").Fan.IsOn());
}

// The echo shows whole characters only, so the log stays valid UTF-8.
TEST(StatementLimit, TheEchoOfARefusedStatementEndsBeforeACharacterCutInTwo)
{
    // The cut comes after 60 bytes and the accented letter takes two. After 59 letters it would
    // fill bytes 60 and 61, so it is left out whole; after 58 it ends at byte 60 and stays.
    const struct {
        std::string head;
        std::string shown;
    } cases[] = {
        {std::string(59, 'a') + "\xC3\xA9" + "b", std::string(59, 'a')},
        {std::string(58, 'a') + "\xC3\xA9" + "b", std::string(58, 'a') + "\xC3\xA9"},
        {"short", "short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.head);
        // The total is passed apart from the head, so even "short" gets the dots and the count.
        EXPECT_EQ(OverlongEcho(c.head, 70000), "User command: " + c.shown + "... (70000 characters in all)");
    }
}

} // namespace
} // namespace hc
