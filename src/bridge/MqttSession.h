#pragma once
// The bridge's connection to the broker, through libmosquitto, driven from
// the program's own thread and event loop: the loop watches Socket() for
// reading while WantRead() and for writing while WantWrite(), calls Readable
// and Writable, calls Readable again at once while ReadPending(), and calls
// Service when MillisecondsToService() has passed. libmosquitto's own thread
// is never started, so nothing but the program's one thread touches the
// house.
//
// One Readable handles a bounded number of packets (about the window of
// unacknowledged publications, see kWindow), so that a flood of messages
// leaves the loop's other work (a click, the clock, a signal) its turn.
//
// The connection is kept up for the program's whole run: lost, it is tried
// again after 1 s, then after twice as long each time up to 30 s. Each change
// of state is said once on the status line, never once per try.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bridge/BridgeOptions.h"
#include "bridge/HouseBridge.h"

struct mosquitto;
struct mosquitto_message;
struct mqtt5__property;

namespace hc::bridge {

class MqttSession final : public Outbox {
public:
    using Clock = std::chrono::steady_clock;
    using StatusLine = std::function<void(const std::string& line)>;

    // States (retained) handed to libmosquitto and not yet acknowledged, at
    // most. libmosquitto walks its list of unacknowledged messages on every
    // publication and acknowledgement, so a message costs it in proportion
    // to this list; the states beyond it wait here, one per topic, the
    // newest taking an older one's place.
    static constexpr std::size_t kWindow = 20;
    // Log lines and refusals, events a later message never repeats, go at
    // QoS 0, out at once; every kMarkerEvery-th of them at QoS 1, so that
    // the broker's acknowledgement tells how far it has read. A broker reads
    // a client's packets one at a time between its other work, and the
    // house answers a statement with several: while more than kMostUnread
    // publications may be unread there, the messages that come are held
    // rather than handled, so that "offline" at the end never waits behind
    // megabytes of them.
    static constexpr std::uint64_t kMarkerEvery = 16;
    static constexpr std::uint64_t kMostUnread = 128;
    // libmosquitto's own window: room for the states and every marker, so
    // that a marker is never held back behind QoS 0 messages that follow it.
    static constexpr int kSendMaximum = 64;
    // How long states wait, at most, while messages are held (see Drain).
    static constexpr std::chrono::milliseconds kStatesWaitInFlood{50};
    // Held messages handled in one turn, at most.
    static constexpr int kHandledPerTurn = 32;

    enum class Start {
        Connected,
        // Unreachable, or no answer yet: the house goes on and the session tries again.
        Waiting,
        // The broker refused the login, or TLS failed: the line has been said.
        Refused,
    };

    MqttSession(const BridgeOptions& options, StatusLine statusLine);
    ~MqttSession() override;
    MqttSession(const MqttSession&) = delete;
    MqttSession& operator=(const MqttSession&) = delete;

    // The bridge whose messages these are; set before Begin.
    void Attach(HouseBridge& bridge) { bridge_ = &bridge; }
    // Called whenever Socket(), WantRead() or WantWrite() may have changed.
    void SetInterestChanged(std::function<void()> changed) { interestChanged_ = std::move(changed); }
    // Called once when the first attempt is refused (login or TLS): the
    // program ends, as it would have within Begin.
    void SetRefusedAtStart(std::function<void()> refused) { refusedAtStart_ = std::move(refused); }

    // The first connection, waited for at most `patience` (zero: the first
    // attempt is started and the loop does the rest). A stop asked for
    // meanwhile (`stopAsked` true) ends the wait at once.
    Start Begin(std::chrono::milliseconds patience, const std::function<bool()>& stopAsked = {});

    int Socket() const;
    // Reading waits while output does not leave: what a flood asks of the
    // house cannot pile up faster than its answers go out.
    bool WantRead() const { return Socket() >= 0 && !WantWrite(); }
    bool WantWrite() const;
    // Work that a poll of the socket does not see: packets already read from
    // it (TLS decrypts whole records), or messages that wait for the broker
    // to catch up and may now be handled. Readable is due at once.
    bool ReadPending() const;
    void Readable();
    void Writable();
    void Service();
    int MillisecondsToService() const;

    // "offline" published at once, ahead of every state still waiting, then
    // what waits sent and the connection closed cleanly, waiting at most
    // `patience` for all of it to leave.
    void Finish(std::chrono::milliseconds patience);

    // States and discovery (retained) at QoS 1, through the window, at the
    // end of the turn (the newest of each topic); log lines and refusals at
    // QoS 0, out at once (see kMarkerEvery).
    void Publish(const std::string& topic, std::string_view payload, bool retain) override;
    // At QoS 1, with the correlation data where the broker speaks MQTT 5.
    void Answer(const std::string& topic, std::string_view payload, std::string_view correlation) override;

    // Messages published and acknowledged so far: how much the session has
    // had to hold, for a loop that returns memory after a burst.
    std::uint64_t Traffic() const { return published_ + acknowledged_; }

private:
    enum class Link {
        New,        // nothing tried yet
        Connecting, // a connection is being made
        Connected,
        Waiting, // down; the next try at retryAt_
        Refused, // the first attempt was refused; nothing more is tried
        Finished,
    };
    enum class Reported { Nothing, Connected, Down, Refused, TlsFailed };

    static void OnConnect(mosquitto*, void* self, int rc, int flags, const mqtt5__property* properties);
    static void OnDisconnect(mosquitto*, void* self, int rc, const mqtt5__property* properties);
    static void OnMessage(mosquitto*, void* self, const mosquitto_message* message, const mqtt5__property* properties);
    static void OnPublish(mosquitto*, void* self, int mid, int reason, const mqtt5__property* properties);
    static void OnSubscribe(mosquitto*, void* self, int mid, int count, const int* granted,
                            const mqtt5__property* properties);
    static void OnLog(mosquitto*, void* self, int level, const char* text);

    bool Attempting() const { return link_ == Link::Connecting; }
    void Attempt();
    // rc: a libmosquitto result; errnoValue: errno right after it.
    void Failed(int rc, int errnoValue);
    // The first attempt was refused: nothing more is tried.
    void RefuseForGood();
    void Report(Reported state, const std::string& line);
    // A refusal by the broker's access list, said once per topic for the run.
    void ReportRefusal(std::string_view what, const std::string& topic, int reason);
    void Changed();
    // Waiting states handed to libmosquitto while its window has room.
    void Drain(bool finishing = false);
    void Send(const std::string& topic, std::string_view payload, int qos, bool retain,
              std::string_view correlation = {});
    bool BrokerBehind() const { return sent_ - read_ > kMostUnread; }
    void Hold(std::string_view topic, std::string_view payload, std::string_view responseTopic,
              std::string_view correlation);
    void HandleHeld();

    BridgeOptions options_;
    StatusLine statusLine_;
    mosquitto* mosq_ = nullptr;
    HouseBridge* bridge_ = nullptr;
    std::function<void()> interestChanged_;
    std::function<void()> refusedAtStart_;

    Link link_ = Link::New;
    // Until the first connection is made or the first attempt fails, a
    // refused login or TLS failure ends the program rather than being tried
    // again.
    bool refusalFinal_ = false;
    // MQTT 5 until a broker says it speaks only 3.1.1; the one the current
    // attempt was made in.
    int protocol_;
    int attemptProtocol_;
    Reported reported_ = Reported::Nothing;
    std::chrono::seconds backoff_{1};
    Clock::time_point attemptStarted_{};
    Clock::time_point retryAt_{};
    Clock::time_point lastMisc_{};
    std::string lastTlsError_;
    std::uint64_t published_ = 0;
    std::uint64_t acknowledged_ = 0;

    // Retained messages waiting for the window, in order; a topic once.
    std::deque<std::string> waitingTopics_;
    Clock::time_point statesWaitingSince_{};
    std::unordered_map<std::string, std::string> waitingPayloads_;
    struct Unacknowledged {
        int mid;
        std::string topic;
        std::uint64_t sequence; // its place among all publications
        bool retained;
    };
    // QoS 1 messages in libmosquitto's hands.
    std::vector<Unacknowledged> unacknowledged_;
    // Publications made; the place of the last the broker has acknowledged
    // (and so read everything before it); the place of the last at QoS 1.
    std::uint64_t sent_ = kMarkerEvery;
    std::uint64_t read_ = kMarkerEvery;
    std::uint64_t lastMarker_ = 0;
    std::size_t retainedInFlight_ = 0;
    // kWindow, or less where the broker takes fewer unacknowledged messages
    // (MQTT 5's receive maximum) than the states and markers need.
    std::size_t stateWindow_ = kWindow;
    // Messages held while the broker is behind, in order: each as its topic,
    // payload, response topic and correlation data, every one after its
    // length, in one buffer rather than strings each.
    std::string held_;
    std::size_t heldAt_ = 0;
    std::size_t heldCount_ = 0;
    std::string heldTopic_;  // the topic of the last message held
    std::string takenTopic_; // the topic of the last held message handled
    // Topics of QoS 0 messages published on this connection.
    std::set<std::string> probed_;
    std::set<std::string> refusalsSaid_;
    int subscriptionMid_ = -1;
    std::vector<std::string> subscribed_;
};

} // namespace hc::bridge
