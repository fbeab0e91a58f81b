// The bridge's queue and log handed messages directly, where a real broker
// could not hold the console locked: the round trips themselves run on a
// real broker (shell_round_trips.py, console_round_trips.sh).
#include <gtest/gtest.h>

#include <string>

#include "bridge/HouseBridge.h"
#include "support/Headless.h"
#include "support/HouseRules.h"
#include "RecordingOutbox.h"

namespace hc::bridge {
namespace {

struct BridgeFixture : ::testing::Test {
    testing::Headless headless;
    testing::RecordingOutbox outbox;
    HouseBridge bridge{headless.console(), headless.system.House(), Topics("house-console", "homeassistant"),
                       outbox};

    std::vector<std::string> Log() const { return outbox.On("house-console/log"); }
};

TEST_F(BridgeFixture, WhileTheConsoleIsLockedMessagesWaitAndRunInOrderOnceItUnlocks)
{
    headless.console().DisableConsole();
    bridge.Receive("house-console/statement", "open garagedoor");
    bridge.Receive("house-console/kitchen/fan/speed/set", "2");
    bridge.Receive("house-console/statement", "show garagedoor");
    EXPECT_EQ(bridge.Waiting(), 3u);
    EXPECT_TRUE(Log().empty());
    EXPECT_FALSE(headless.system.House().GarageDoor->IsOpen());

    headless.console().ReturnToConsole();
    EXPECT_EQ(bridge.Waiting(), 0u);
    EXPECT_EQ(Log(), (std::vector<std::string>{"User command: open garagedoor", "Garage Door opened.",
                                                "User command:  fan speed 2 kitchen ", "Speed set to 2.",
                                                "User command: show garagedoor", "Garage Door is open."}));
}

TEST_F(BridgeFixture, WithAWakeTheWaitingRunFromTheEventLoopNotInsideTheUnlock)
{
    int wakes = 0;
    bridge.SetWake([&wakes] { ++wakes; });
    headless.console().DisableConsole();
    bridge.Receive("house-console/statement", "open garagedoor");
    headless.console().ReturnToConsole();
    EXPECT_EQ(wakes, 1);
    EXPECT_EQ(bridge.Waiting(), 1u);
    bridge.RunWaiting();
    EXPECT_TRUE(headless.system.House().GarageDoor->IsOpen());
}

TEST_F(BridgeFixture, BeyondAThousandWaitingAMessageIsRefusedAndNeverRuns)
{
    headless.console().DisableConsole();
    for (std::size_t i = 0; i < HouseBridge::kMostWaiting; ++i)
        bridge.Receive("house-console/statement", "show garagedoor");
    bridge.Receive("house-console/statement", "open garagedoor");
    EXPECT_EQ(Log(), (std::vector<std::string>{"Refused on house-console/statement: 1000 messages already wait for "
                                                "the console; this one is dropped."}));
    headless.console().ReturnToConsole();
    EXPECT_EQ(Log().size(), 1 + 2 * HouseBridge::kMostWaiting);
    EXPECT_FALSE(headless.system.House().GarageDoor->IsOpen());
}

TEST_F(BridgeFixture, StatementsFromOutsideKeepTheLogWithinItsBoundAsTypedOnesDo)
{
    for (int i = 0; i < 400; ++i)
        bridge.Receive("house-console/statement", "show garagedoor");
    EXPECT_LE(headless.console().Log().size(), kLogTrimAbove + 2);
    EXPECT_EQ(headless.console().Log().back(), "Garage Door is closed.");
}

TEST_F(BridgeFixture, OnlyTheLinesOfStatementsFromOutsideGoToTheLogTopicButEveryChangeToItsStateTopic)
{
    headless.Run("volume pool music 30");
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(outbox.On("house-console/pool/music/state"),
              (std::vector<std::string>{R"({"on":true,"volume":30})"}));
    for (const auto& sent : outbox.sent)
        EXPECT_TRUE(sent.retain) << sent.topic;
}

TEST_F(BridgeFixture, HiddenAppliancesChangedForAllRoomsHaveNoStateTopic)
{
    headless.Run("on all fan");
    for (const auto& sent : outbox.sent)
        EXPECT_EQ(sent.topic.find("bathroom"), std::string::npos) << sent.topic;
    EXPECT_EQ(outbox.On("house-console/kitchen/fan/state"), (std::vector<std::string>{R"({"on":true,"speed":3})"}));
}

TEST_F(BridgeFixture, ConnectedSaysOnlineFirstThenTheDiscoveryAndEveryState)
{
    bridge.Connected();
    ASSERT_FALSE(outbox.sent.empty());
    EXPECT_EQ(outbox.sent.front().topic, "house-console/availability");
    EXPECT_EQ(outbox.sent.front().payload, "online");
    EXPECT_EQ(outbox.On("house-console/security/state"), (std::vector<std::string>{R"({"active":true})"}));
    EXPECT_EQ(testing::BrokenHouseRule(headless.system.House()), "");
}

} // namespace
} // namespace hc::bridge
