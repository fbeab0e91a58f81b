// When the served shell hands a burst's memory back: once the loop is idle
// after it, never in the middle of it, never again on the idle turns that
// follow, and not for a few messages.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "shell/IdleRelease.h"

namespace {

struct Turn {
    std::uint64_t traffic;
    bool idle;
    int releasedSoFar;
};

struct Case {
    std::string name;
    std::vector<Turn> turns;
};

TEST(IdleRelease, ReleasesOnceAtTheFirstIdleTurnAfterABurst)
{
    constexpr std::uint64_t kBurst = 1000;
    const std::vector<Case> cases = {
        {"a burst: held while it lasts, released once when idle",
         {{400, false, 0}, {2500, false, 0}, {6000, false, 0}, {6000, true, 1}, {6000, true, 1}, {6010, true, 1}}},
        {"a few messages: nothing to hand back", {{10, true, 0}, {300, true, 0}, {999, true, 0}}},
        {"trickles that add up to a burst",
         {{400, true, 0}, {800, true, 0}, {1000, true, 1}, {1999, true, 1}, {2000, true, 2}}},
        {"a second burst after the first",
         {{5000, false, 0}, {5000, true, 1}, {5900, false, 1}, {9000, false, 1}, {9000, true, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int released = 0;
        hc::shell::IdleRelease release(kBurst, [&released] { ++released; });
        for (std::size_t i = 0; i < c.turns.size(); ++i) {
            const Turn& turn = c.turns[i];
            release.Turn(turn.traffic, turn.idle);
            EXPECT_EQ(released, turn.releasedSoFar) << "after turn " << i;
        }
    }
}

} // namespace
