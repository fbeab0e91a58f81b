// The bridge's handling of (topic, payload), fuzzed: messages go straight to
// HouseBridge::Receive, as MqttSession hands them over, with the console
// locked and unlocked between them. After every message the house keeps its
// rules; a message that was refused (or that the console's queue held back)
// changed nothing at all; every state published is a JSON object.
//
// The input is a sequence of messages, each ended by the byte 0x00:
//   first byte < 0xF0: the topic, chosen from kTopics by (byte % count); the
//                      rest of the message is the payload
//   0xF0-0xF7:         the rest is the topic itself, up to the first 0x01,
//                      and after it the payload
//   0xF8-0xFB:         the console locks;  0xFC-0xFF: the console unlocks
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "bridge/HouseBridge.h"
#include "core/console/HeadlessControls.h"
#include "core/system/HouseSystem.h"
#include "support/HouseRules.h"
#include "support/Snapshot.h"

namespace {

constexpr std::string_view kTopics[] = {
    "house-console/statement",
    "house-console/kitchen/fan/set",
    "house-console/kitchen/fan/power/set",
    "house-console/kitchen/fan/speed/set",
    "house-console/bedroom1/hvac/set",
    "house-console/bedroom1/hvac/mode/set",
    "house-console/bedroom1/hvac/setting/set",
    "house-console/pool/music/set",
    "house-console/pool/music/volume/set",
    "house-console/pool/music/power/set",
    "house-console/library/computer/set",
    "house-console/library/computer/power/set",
    "house-console/office/coffee/set",
    "house-console/office/coffee/brew/set",
    "house-console/office/coffee/clean/set",
    "house-console/garage_door/set",
    "house-console/garage_door/door/set",
    "house-console/security/set",
    "house-console/security/alarm/set",
    "house-console/bathroom1/fan/set",
    "homeassistant/status",
};

class Quiet final : public hc::MessageReporter {
public:
    void ShowMessage(const std::string&) override {}
};

struct Outbox final : hc::bridge::Outbox {
    void Publish(const std::string& topic, std::string_view payload, bool) override
    {
        if (topic == "house-console/log") {
            if (payload.substr(0, 11) == "Refused on ")
                ++refusals;
            return;
        }
        if (topic.size() < 6 || topic.compare(topic.size() - 6, 6, "/state") != 0)
            return;
        const auto state = nlohmann::json::parse(payload, nullptr, false);
        if (state.is_discarded() || !state.is_object()) {
            std::fprintf(stderr, "state on %s is no JSON object: %.*s\n", topic.c_str(),
                         static_cast<int>(payload.size()), payload.data());
            std::abort();
        }
    }
    int refusals = 0;
};

[[noreturn]] void Fail(const std::string& what, std::string_view topic)
{
    std::fprintf(stderr, "after a message on %.*s: %s\n", static_cast<int>(topic.size()), topic.data(), what.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Quiet quiet;
    hc::HeadlessControls controls;
    hc::HouseSystem system(controls, quiet);
    Outbox outbox;
    hc::bridge::HouseBridge bridge(system.Console(), system.House(),
                                   hc::bridge::Topics("house-console", "homeassistant"), outbox);
    std::string_view input(reinterpret_cast<const char*>(data), size);
    int steps = 0;
    while (!input.empty() && steps++ < 200) {
        const std::size_t end = input.find('\0');
        std::string_view message = input.substr(0, end);
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
        if (message.empty())
            continue;
        const auto selector = static_cast<unsigned char>(message.front());
        message.remove_prefix(1);
        if (selector >= 0xF8) {
            if (selector >= 0xFC)
                system.Console().ReturnToConsole();
            else
                system.Console().DisableConsole();
            continue;
        }
        std::string_view topic;
        std::string_view payload = message;
        if (selector >= 0xF0) {
            const std::size_t split = message.find('\x01');
            topic = message.substr(0, split);
            payload = split == std::string_view::npos ? std::string_view() : message.substr(split + 1);
        } else {
            topic = kTopics[selector % std::size(kTopics)];
        }
        const std::size_t waitingBefore = bridge.Waiting();
        const int refusalsBefore = outbox.refusals;
        const hc::SystemSnapshot before = hc::TakeSnapshot(system, controls);
        bridge.Receive(topic, payload);
        if (const std::string broken = hc::testing::BrokenHouseRule(system.House()); !broken.empty())
            Fail(broken, topic);
        const bool refused = outbox.refusals > refusalsBefore;
        const bool heldBack = !system.Console().IsEnabled() && bridge.Waiting() >= waitingBefore;
        if ((refused || heldBack) && !(hc::TakeSnapshot(system, controls) == before))
            Fail(refused ? "a refused message changed the system" : "a message held back changed the system", topic);
        if (system.Console().IsEnabled() && bridge.Waiting() != 0)
            Fail("messages wait while the console is usable", topic);
    }
    system.Console().ReturnToConsole();
    if (bridge.Waiting() != 0)
        Fail("messages still wait after the console unlocked", "(end)");
    return 0;
}
