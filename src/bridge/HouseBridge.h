#pragma once
// The house on a message bus, without the bus: it hears every change of the
// house and publishes the device's state, and turns every message for the
// house into statements submitted through the console's queue, as a dialog's
// Apply submits them. MqttSession carries its messages; the tests and the
// fuzzer hand it messages directly.
#include <chrono>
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

class StandInLink;

// Where the bridge's messages go. The retained ones (states, discovery, the
// availability) are sent at least once; the others, events no later message
// repeats, as the carrier sees fit (MqttSession: QoS 0, see there).
class Outbox {
public:
    virtual ~Outbox() = default;
    virtual void Publish(const std::string& topic, std::string_view payload, bool retain) = 0;
    // The answer to one request (MQTT 5): on the topic the request named,
    // with its correlation data. Where the bus has no such thing, nothing.
    virtual void Answer(const std::string& /*topic*/, std::string_view /*payload*/, std::string_view /*correlation*/) {}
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

    // Home Assistant says "online" once per start; however many come, the
    // house announces itself again at most once per kAnnounceEvery, and one
    // that came meanwhile is answered when the time is up.
    static constexpr std::chrono::seconds kAnnounceEvery{5};
    using Clock = std::chrono::steady_clock;

    // A connection is up: "online", the discovery and every state.
    void Connected();
    void Announce();
    void PublishEveryState();

    // A message on one of the topics of Topics::Subscriptions().
    void Receive(std::string_view topic, std::string_view payload);
    // The same, with a request's response topic and correlation data: a
    // statement so asked is answered there as one --json object (see
    // core/console/StatementJson.h) besides its lines on the log.
    void Receive(std::string_view topic, std::string_view payload, std::string_view responseTopic,
                 std::string_view correlation);
    // Called by the session at least once a second: an announcement put off
    // is made once its time has come.
    void Service(Clock::time_point now);

    // The messages that waited for the console, in order, once it is usable.
    void RunWaiting();
    std::size_t Waiting() const { return waiting_.size(); }
    // Asked to arrange a call of RunWaiting from the event loop once the
    // console unlocks; without it, they run at once.
    void SetWake(std::function<void()> wake) { wake_ = std::move(wake); }
    // The stand-in house's topics, faults and discovery (StandInLink.h);
    // none: the bridge as it is without the testing options.
    void SetStandIn(StandInLink* link) { standIn_ = link; }
    // The device's state, unless its room or itself is offline.
    void PublishStateOf(const TRoom* room, Device device) { PublishState(room, device); }

    // HouseObserver
    void ApplianceChanged(const TRoom& room, WidgetKind appliance) override;
    void GarageDoorChanged(const TGarageDoor& door) override;
    void SecurityChanged(const TSecurity& security) override;
    // ConsoleObserver
    void LogAppended(const std::string& line) override;
    void LockChanged(bool enabled) override;
    void StatementConcluded(std::string_view statement, const CommandOutcome& outcome) override;

private:
    struct Message {
        std::string topic;
        std::string payload;
        std::string responseTopic; // empty: nobody waits for an answer
        std::string correlation;
    };

    void Handle(const Message& message);
    void Submit(const std::vector<std::string>& statements);
    void Refuse(std::string_view topic, std::string_view reason);
    void PublishState(const TRoom* room, Device device);
    void AnnounceAgain(Clock::time_point now);

    TCommandConsole& console_;
    THouse& house_;
    Topics topics_;
    Outbox& outbox_;
    std::deque<Message> waiting_;
    std::function<void()> wake_;
    StandInLink* standIn_ = nullptr;
    bool running_ = false;
    // The request whose statement runs, and the answer's lines so far.
    const Message* answering_ = nullptr;
    bool echoed_ = false;
    std::string answer_;
    Clock::time_point nextAnnouncement_{};
    bool announcementDue_ = false;
};

} // namespace hc::bridge
