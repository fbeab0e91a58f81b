// The bridge's queue and log handed messages directly, where a real broker
// could not hold the console locked: the round trips themselves run on a
// real broker (shell_round_trips.py, console_round_trips.sh).
#include <gtest/gtest.h>

#include <string>

#include "RecordingOutbox.h"
#include "bridge/HouseBridge.h"
#include "support/Headless.h"
#include "support/HouseRules.h"
#include "support/PanelClicks.h"

namespace hc::bridge {
namespace {

// Hands messages to a HouseBridge through Receive and reads what it publishes from a
// RecordingOutbox, which keeps topic, payload and retain flag in order. DisableConsole makes the
// messages wait and ReturnToConsole lets them go. Statements run through headless and clicks on
// the panel reach the same outbox, because the bridge is built on the same console and house.
// Headless and outbox are declared before the bridge, so they exist when it is built and are
// destroyed after it. The test of Topics needs none of this and checks only the id derived from a
// base.
struct BridgeFixture : ::testing::Test {
    testing::Headless headless;
    testing::RecordingOutbox outbox;
    HouseBridge bridge{headless.console(), headless.system.House(), Topics("house-console", "homeassistant"), outbox};

    std::vector<std::string> Log() const { return outbox.On("house-console/log"); }
};

TEST_F(BridgeFixture, WhileTheConsoleIsLockedMessagesWaitAndRunInOrderOnceItUnlocks)
{
    // The lock has to come first: on an unlocked console a statement runs during Receive itself,
    // and nothing would be left waiting.
    headless.console().DisableConsole();
    bridge.Receive("house-console/statement", "open garagedoor");
    // This one message counts once in the queue but becomes two statements when it runs, so three
    // messages wait here and four statements appear in the log below.
    bridge.Receive("house-console/kitchen/fan/speed/set", "2");
    bridge.Receive("house-console/statement", "show garagedoor");
    EXPECT_EQ(bridge.Waiting(), 3u);
    EXPECT_TRUE(Log().empty());
    EXPECT_FALSE(headless.system.House().GarageDoor->IsOpen());

    // No wake is set in this test, so the unlock itself runs the queue and Waiting is 0 as soon as
    // the call returns.
    headless.console().ReturnToConsole();
    EXPECT_EQ(bridge.Waiting(), 0u);
    // The kitchen's fan is off: a speed runs it, as Home Assistant's fan
    // model and the fan dialog both have it.
    EXPECT_EQ(Log(), (std::vector<std::string>{"User command: open garagedoor", "Garage Door opened.",
                                               "User command:  fan on  kitchen ", "Fan(s) switched on.",
                                               "User command:  fan speed 2 kitchen ", "Speed set to 2.",
                                               "User command: show garagedoor", "Garage Door is open."}));
}

TEST_F(BridgeFixture, WithAWakeTheWaitingRunFromTheEventLoopNotInsideTheUnlock)
{
    int wakes = 0;
    // The callback only counts and does not run the queue, so the test can see the state between
    // the wake and RunWaiting.
    bridge.SetWake([&wakes] { ++wakes; });
    headless.console().DisableConsole();
    bridge.Receive("house-console/statement", "open garagedoor");
    headless.console().ReturnToConsole();
    EXPECT_EQ(wakes, 1);
    // The unlock has asked for a run but the message still waits; the door opens only through
    // RunWaiting.
    EXPECT_EQ(bridge.Waiting(), 1u);
    bridge.RunWaiting();
    EXPECT_TRUE(headless.system.House().GarageDoor->IsOpen());
}

TEST_F(BridgeFixture, BeyondAThousandWaitingAMessageIsRefusedAndNeverRuns)
{
    headless.console().DisableConsole();
    // Fills the queue exactly to its limit, so the next message is the first one too many.
    for (std::size_t i = 0; i < HouseBridge::kMostWaiting; ++i)
        bridge.Receive("house-console/statement", "show garagedoor");
    bridge.Receive("house-console/statement", "open garagedoor");
    // The refusal is logged while the console is still locked. It stands alone because none of the
    // waiting statements has run yet.
    EXPECT_EQ(Log(), (std::vector<std::string>{"Refused on house-console/statement: 1000 messages already wait for "
                                               "the console; this one is dropped."}));
    headless.console().ReturnToConsole();
    // One refusal, then an echo and an answer for each waiting statement: 1 + 2 * 1000 = 2001
    // lines. Had the refused message run, there would be 2003 and the door would be open.
    EXPECT_EQ(Log().size(), 1 + 2 * HouseBridge::kMostWaiting);
    EXPECT_FALSE(headless.system.House().GarageDoor->IsOpen());
}

TEST_F(BridgeFixture, StatementsFromOutsideKeepTheLogWithinItsBoundAsTypedOnesDo)
{
    for (int i = 0; i < 400; ++i)
        bridge.Receive("house-console/statement", "show garagedoor");
    // Untrimmed, the 400 statements alone would leave 800 lines. The allowance of 2 equals the
    // echo and answer of one statement.
    EXPECT_LE(headless.console().Log().size(), kLogTrimAbove + 2);
    EXPECT_EQ(headless.console().Log().back(), "Garage Door is closed.");
}

TEST_F(BridgeFixture, EveryLogLineGoesToTheLogTopicWhateverItsSourceAndEveryChangeToItsStateTopic)
{
    headless.Run("volume pool music 30");
    bridge.Receive("house-console/statement", "show pool music");
    testing::ClickGarage(headless.system, 0); // Open
    EXPECT_EQ(Log(),
              (std::vector<std::string>{"User command: volume pool music 30", "Volume set to 30.",
                                        "User command: show pool music", "Music at Pool is on; volume setting is 30.",
                                        "User command:  open garagedoor ", "Garage Door opened."}));
    // Only the volume change publishes a state; showing the music changes nothing and adds no
    // second one.
    EXPECT_EQ(outbox.On("house-console/pool/music/state"), (std::vector<std::string>{R"({"on":true,"volume":30})"}));
    // States are retained, so a broker gives the last one to a late subscriber. Log lines are not,
    // as they report moments rather than a condition.
    for (const auto& sent : outbox.sent)
        EXPECT_EQ(sent.retain, sent.topic != "house-console/log") << sent.topic;
}

TEST_F(BridgeFixture, AHeatingOrCoolingChangePublishesItsStateOnce)
{
    // The ambient stays at 75 in all three states: cooling only pulls a room down to its setting,
    // and 75 is already below 76.
    bridge.Receive("house-console/bedroom2/hvac/set", R"({"mode": "cool", "setting": 76})");
    // Three statements (heat off, the setting, AC on), one state each.
    EXPECT_EQ(outbox.On("house-console/bedroom2/hvac/state"),
              (std::vector<std::string>{R"({"mode":"off","setting":70,"ambient":75})",
                                        R"({"mode":"off","setting":76,"ambient":75})",
                                        R"({"mode":"cool","setting":76,"ambient":75})"}));
    // Drops the three states above, so the count below covers the next statement alone.
    outbox.sent.clear();
    headless.Run("set all heat 66");
    std::size_t states = 0;
    for (const auto& sent : outbox.sent)
        states += sent.topic.ends_with("/hvac/state");
    // A room that published its thermostat and its ambient separately would push the count above
    // 18.
    EXPECT_EQ(states, 18u);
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
    // ASSERT stops the test here, because front() on an empty vector is undefined.
    ASSERT_FALSE(outbox.sent.empty());
    EXPECT_EQ(outbox.sent.front().topic, "house-console/availability");
    EXPECT_EQ(outbox.sent.front().payload, "online");
    EXPECT_EQ(outbox.On("house-console/security/state"), (std::vector<std::string>{R"({"active":true})"}));
    EXPECT_EQ(testing::BrokenHouseRule(headless.system.House()), "");
}

} // namespace
} // namespace hc::bridge

namespace hc::bridge {
namespace {

TEST(TopicsNodeId, ABaseOfIdCharactersIsItsOwnIdAndTwoBasesNeverShareOne)
{
    EXPECT_EQ(Topics("house-console", "homeassistant").NodeId(), "house-console");
    EXPECT_EQ(Topics("home_one", "homeassistant").NodeId(), "home_one");
    const std::string slashed = Topics("home/one", "homeassistant").NodeId();
    const std::string spaced = Topics("home one", "homeassistant").NodeId();
    EXPECT_TRUE(slashed.starts_with("home_one_")) << slashed;
    // The replaced slash alone would give the id of the base "home_one"; the added ending keeps
    // the two apart.
    EXPECT_NE(slashed, "home_one");
    EXPECT_NE(slashed, spaced);
    EXPECT_EQ(slashed, Topics("home/one", "other").NodeId()) << "the id depends on the base alone";
    EXPECT_EQ(slashed.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_"),
              std::string::npos);
}

} // namespace
} // namespace hc::bridge
