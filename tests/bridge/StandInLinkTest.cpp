// The stand-in house's MQTT side in-process: the clock's requests, the
// faults that silence a room, and what discovery gains, against a bridge
// whose messages are recorded.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "bridge/RecordingOutbox.h"
#include "bridge/StandInLink.h"
#include "support/Headless.h"

namespace hc {
namespace {

using Json = nlohmann::json;

// Joins a StandInLink to a Simulation and a HouseBridge, so that a request given to Receive acts
// on the simulated house and its answer is read from a RecordingOutbox. The order of building
// matters: the bridge is made from h and outbox, then the constructor fills setup, makes the
// simulation from it and makes the link last, from all of them. Destruction runs the other way, so
// the link goes before everything it was given. The tests follow clock requests, a room taken
// offline and back, and the discovery messages with and without testing options.
struct Served {
    explicit Served(RunOptions options)
    {
        setup.options = std::move(options);
        simulation = std::make_unique<Simulation>(h.system, setup);
        // The member named bridge does not hide the namespace here, since a name before :: is
        // looked up among namespaces and types only.
        link = std::make_unique<bridge::StandInLink>(*simulation, bridge, h.system.House(), outbox);
    }
    testing::Headless h;
    testing::RecordingOutbox outbox;
    bridge::HouseBridge bridge{h.system.Console(), h.system.House(), bridge::Topics("house-console", "homeassistant"),
                               outbox};
    SimulationSetup setup;
    std::unique_ptr<Simulation> simulation;
    std::unique_ptr<bridge::StandInLink> link;

    std::vector<std::string> Logged() const { return outbox.On("house-console/log"); }
    // Needs at least one clock state in the outbox, as back() on an empty vector is undefined.
    // Comparing parsed JSON makes key order and spacing irrelevant.
    Json LastClock() const { return Json::parse(outbox.On("house-console/clock/state").back()); }
};

// Setting the rate alone is enough for the link to serve the clock and room availability topics;
// with default options the clock topic is refused as unknown.
RunOptions WithRate(double rate)
{
    RunOptions options;
    options.clockRate = rate;
    return options;
}

TEST(StandInLink, ClockRequestsSetTheRatePauseAndRunTicks)
{
    Served s(WithRate(1));
    s.bridge.Connected();
    // Connected publishes the first clock state, which this line depends on.
    EXPECT_EQ(s.LastClock(), Json::parse(R"({"rate": 1, "paused": false, "minutes": 0})"));
    s.bridge.Receive("house-console/clock/set", R"({"rate": 0.5, "paused": true})");
    EXPECT_EQ(s.simulation->TimeClock().Rate(), 0.5);
    EXPECT_TRUE(s.simulation->TimeClock().Paused());
    // The ticks run although the clock is paused. Eight ticks make two minutes, so the kitchen's
    // brewed pot goes from age 0 to 2.
    s.bridge.Receive("house-console/clock/set", R"({"ticks": 8})");
    EXPECT_EQ(s.LastClock(), Json::parse(R"({"rate": 0.5, "paused": true, "minutes": 2})"));
    EXPECT_EQ(s.h.Room("Kitchen").Coffee.GetAge(), 2);
    // Accepted clock requests leave no log line; only refusals do.
    EXPECT_TRUE(s.Logged().empty());
}

TEST(StandInLink, ABadClockRequestIsRefusedWholeAndChangesNothing)
{
    struct Row {
        const char* payload;
        const char* reason;
    };
    // The numbers out of range lie just past a limit or below zero. The second row pairs a good
    // rate with bad ticks, to show that the good half is not applied either.
    const Row rows[] = {
        {R"({"rate": 100.5})", R"("rate" must be a number from 0.1 to 100)"},
        {R"({"rate": 5, "ticks": -4})", R"("ticks" must be a whole number from 0 to 100000000)"},
        {R"({"ticks": 100000001})", R"("ticks" must be a whole number from 0 to 100000000)"},
        {R"({"paused": 1})", R"("paused" must be true or false)"},
        {R"({"paused": false, "tempo": 3})", R"("tempo" is no setting of the clock)"},
        {"[]", R"(the payload must be a JSON object with "rate", "ticks" or "paused")"},
    };
    Served s(WithRate(2));
    for (const Row& row : rows) {
        // Each row must find only its own refusal in the log, so the previous row's messages are
        // removed.
        s.outbox.sent.clear();
        s.bridge.Receive("house-console/clock/set", row.payload);
        EXPECT_EQ(s.Logged(),
                  std::vector<std::string>{std::string("Refused on house-console/clock/set: ") + row.reason + "."})
            << row.payload;
        // The rate is still the 2 given at the start; a request applied piece by piece would leave
        // 5 here after the second row.
        EXPECT_EQ(s.simulation->TimeClock().Rate(), 2) << row.payload;
        EXPECT_FALSE(s.simulation->TimeClock().Paused()) << row.payload;
    }
}

TEST(StandInLink, AnOfflineRoomDropsItsCommandsAndPublishesNoStateUntilItIsBack)
{
    Served s(WithRate(1));
    s.bridge.Receive("house-console/kitchen/availability/set", "offline");
    EXPECT_EQ(s.outbox.On("house-console/kitchen/availability"), std::vector<std::string>{"offline"});
    s.outbox.sent.clear();
    s.bridge.Receive("house-console/kitchen/fan/power/set", "ON");
    // The command is dropped before it becomes a statement, so the fan stays off and the log holds
    // only the notice of the drop.
    EXPECT_FALSE(s.h.Room("Kitchen").Fan.IsOn());
    EXPECT_EQ(s.Logged(),
              std::vector<std::string>{"Dropped on house-console/kitchen/fan/power/set: kitchen is offline."});
    s.h.Run("on kitchen fan");
    EXPECT_TRUE(s.h.Room("Kitchen").Fan.IsOn()) << "the language still reaches it";
    // The fan did change, but its state is held back while the room is offline.
    EXPECT_TRUE(s.outbox.On("house-console/kitchen/fan/state").empty());
    s.bridge.Receive("house-console/kitchen/availability/set", "online");
    // Coming back publishes the present state once, including the change made by statement in the
    // meantime.
    EXPECT_EQ(s.outbox.On("house-console/kitchen/fan/state"), std::vector<std::string>{R"({"on":true,"speed":3})"});
    EXPECT_EQ(s.outbox.On("house-console/kitchen/availability").back(), "online");
}

TEST(StandInLink, WithoutATestingOptionItsTopicsAreUnknownAndDiscoveryIsTheBridgesOwn)
{
    Served s(RunOptions{});
    s.bridge.Receive("house-console/clock/set", R"({"rate": 5})");
    EXPECT_EQ(s.Logged(), std::vector<std::string>{"Refused on house-console/clock/set: no such topic."});
    // Removes the refusal just logged, so that the outbox holds nothing but discovery for the
    // comparison.
    s.outbox.sent.clear();
    s.bridge.Announce();
    // A second bridge on its own house, with no link attached, supplies the expected discovery.
    testing::RecordingOutbox plain;
    testing::Headless other;
    bridge::HouseBridge alone(other.system.Console(), other.system.House(),
                              bridge::Topics("house-console", "homeassistant"), plain);
    alone.Announce();
    // ASSERT guards the loop, which indexes both lists with the length of one.
    ASSERT_EQ(s.outbox.sent.size(), plain.sent.size());
    for (std::size_t i = 0; i < plain.sent.size(); ++i)
        EXPECT_EQ(s.outbox.sent[i].payload, plain.sent[i].payload) << plain.sent[i].topic;
}

TEST(StandInLink, DiscoveryGainsTheClockBothAvailabilitiesTheActionAndTheName)
{
    RunOptions options;
    options.thermal = true;
    options.houseName = "Beach House";
    Served s(options);
    s.bridge.Announce();
    // Keyed by topic, so the size counts distinct topics; a repeated topic would overwrite its
    // entry. A payload that is not JSON makes parse throw, which fails the test.
    std::map<std::string, Json> configs;
    for (const auto& sent : s.outbox.sent)
        configs[sent.topic] = Json::parse(sent.payload);
    EXPECT_EQ(configs.size(), 87U);
    const Json& kitchen = configs.at("homeassistant/climate/house-console/kitchen_hvac/config");
    EXPECT_EQ(kitchen["availability"], Json::parse(R"([
        {"topic": "house-console/availability", "payload_available": "online", "payload_not_available": "offline"},
        {"topic": "house-console/kitchen/availability", "payload_available": "online",
         "payload_not_available": "offline"}])"));
    // With "all", Home Assistant shows the device as available only while both topics say online,
    // so either the bridge or the room can take it down.
    EXPECT_EQ(kitchen["availability_mode"], "all");
    EXPECT_FALSE(kitchen.contains("availability_topic"));
    EXPECT_EQ(kitchen["action_topic"], "house-console/kitchen/hvac/state");
    EXPECT_EQ(kitchen["device"]["name"], "Beach House Kitchen");
    EXPECT_EQ(kitchen["device"]["suggested_area"], "Kitchen");
    const Json& door = configs.at("homeassistant/cover/house-console/garage_door/config");
    // The door belongs to the house and not to a room, so it has the bridge's availability alone.
    EXPECT_EQ(door["availability"].size(), 1U);
    EXPECT_EQ(door["device"]["name"], "Beach House");
    const Json& rate = configs.at("homeassistant/number/house-console/clock_rate/config");
    // Home Assistant puts the chosen number in place of value: 5 becomes {"rate": 5}, the form
    // that clock/set accepts.
    EXPECT_EQ(rate["command_template"], R"({"rate": {{ value }}})");
    EXPECT_EQ(rate["device"]["identifiers"], door["device"]["identifiers"]) << "on the house's device";
    EXPECT_TRUE(configs.contains("homeassistant/switch/house-console/clock_paused/config"));
    EXPECT_TRUE(configs.contains("homeassistant/button/house-console/clock_minute/config"));
}

} // namespace
} // namespace hc
