#pragma once
// The house on a message bus, without the bus: it hears every change of the
// house and publishes the device's state, and turns every message for the
// house into statements submitted through the console's queue, as a dialog's
// Apply submits them. MqttSession carries its messages; the tests and the
// fuzzer hand it messages directly.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/Topics.h"
#include "core/console/CommandConsole.h"
#include "core/house/House.h"

namespace hc::bridge {

// Where the bridge's messages go. Every one is sent at least once (QoS 1).
class Outbox {
public:
    virtual ~Outbox() = default;
    virtual void Publish(const std::string& topic, std::string_view payload, bool retain) = 0;
};

class HouseBridge final : public HouseObserver, public ConsoleObserver {
public:
    // While the console is locked, messages wait for it, at most this many.
    static constexpr std::size_t kMostWaiting = 1000;
    static constexpr std::size_t kLargestPayload = 64 * 1024;

    HouseBridge(TCommandConsole& console, THouse& house, Topics topics, Outbox& outbox);
    ~HouseBridge() override;
    HouseBridge(const HouseBridge&) = delete;
    HouseBridge& operator=(const HouseBridge&) = delete;

    const Topics& Names() const { return topics_; }

    // A connection is up: "online", the discovery and every state.
    void Connected();
    void Announce();
    void PublishEveryState();

    // A message on one of the topics of Topics::Subscriptions().
    void Receive(std::string_view topic, std::string_view payload);

    // The messages that waited for the console, in order, once it is usable.
    void RunWaiting();
    std::size_t Waiting() const { return waiting_.size(); }
    // Asked to arrange a call of RunWaiting from the event loop once the
    // console unlocks; without it, they run at once.
    void SetWake(std::function<void()> wake) { wake_ = std::move(wake); }

    // HouseObserver
    void ApplianceChanged(const TRoom& room, WidgetKind appliance) override;
    void GarageDoorChanged(const TGarageDoor& door) override;
    void SecurityChanged(const TSecurity& security) override;
    // ConsoleObserver
    void LogAppended(const std::string& line) override;
    void LockChanged(bool enabled) override;

private:
    struct Message {
        std::string topic;
        std::string payload;
    };

    void Handle(const Message& message);
    void Submit(const std::vector<std::string>& statements);
    void Refuse(std::string_view topic, std::string_view reason);
    void PublishState(const TRoom* room, Device device);

    TCommandConsole& console_;
    THouse& house_;
    Topics topics_;
    Outbox& outbox_;
    std::deque<Message> waiting_;
    std::function<void()> wake_;
    bool running_ = false;
};

} // namespace hc::bridge
