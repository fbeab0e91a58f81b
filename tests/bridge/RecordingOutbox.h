#pragma once
// The bridge's messages kept in order, for the tests that hand it messages
// directly; the tests on a real broker carry them over the network.
#include <string>
#include <vector>

#include "bridge/HouseBridge.h"

namespace hc::testing {

struct RecordingOutbox final : bridge::Outbox {
    struct Sent {
        std::string topic;
        std::string payload;
        bool retain;
    };
    void Publish(const std::string& topic, std::string_view payload, bool retain) override
    {
        sent.push_back({topic, std::string(payload), retain});
    }
    std::vector<std::string> On(const std::string& topic) const
    {
        std::vector<std::string> payloads;
        for (const Sent& s : sent)
            if (s.topic == topic)
                payloads.push_back(s.payload);
        return payloads;
    }
    std::vector<Sent> sent;
};

} // namespace hc::testing
