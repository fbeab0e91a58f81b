#pragma once
// The bridge's connection to the broker, through libmosquitto, driven from
// the program's own thread and event loop: the loop watches Socket() (for
// writing too while WantWrite()), calls Readable, Writable and, when
// MillisecondsToService() has passed, Service. libmosquitto's own thread is
// never started, so nothing but the program's one thread touches the house.
//
// The connection is kept up for the program's whole run: lost, it is tried
// again after 1 s, then after twice as long each time up to 30 s. Each change
// of state is said once on the status line, never once per try.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "bridge/BridgeOptions.h"
#include "bridge/HouseBridge.h"

struct mosquitto;
struct mosquitto_message;

namespace hc::bridge {

class MqttSession final : public Outbox {
public:
    using Clock = std::chrono::steady_clock;
    using StatusLine = std::function<void(const std::string& line)>;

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
    // Called whenever Socket() or WantWrite() may have changed.
    void SetInterestChanged(std::function<void()> changed) { interestChanged_ = std::move(changed); }

    // The first connection, waited for at most `patience`.
    // A stop asked for meanwhile (`stopAsked` true) ends the wait at once.
    Start Begin(std::chrono::milliseconds patience, const std::function<bool()>& stopAsked = {});

    int Socket() const;
    bool WantWrite() const;
    bool IsConnected() const { return connected_; }
    void Readable();
    void Writable();
    void Service();
    int MillisecondsToService() const;

    // "offline" published and the connection closed cleanly, waiting at most
    // `patience` for both to leave.
    void Finish(std::chrono::milliseconds patience);

    void Publish(const std::string& topic, std::string_view payload, bool retain) override;

    // Messages published and acknowledged so far: how much the session has
    // had to hold, for a loop that returns memory after a burst.
    std::uint64_t Traffic() const { return published_ + acknowledged_; }

private:
    enum class Reported { Nothing, Connected, Down, Refused, TlsFailed };

    static void OnConnect(mosquitto*, void* self, int rc);
    static void OnDisconnect(mosquitto*, void* self, int rc);
    static void OnMessage(mosquitto*, void* self, const mosquitto_message* message);
    static void OnPublish(mosquitto*, void* self, int mid);
    static void OnLog(mosquitto*, void* self, int level, const char* text);

    void Attempt();
    // rc: a libmosquitto result; errnoValue: errno right after it.
    void Failed(int rc, int errnoValue);
    void Report(Reported state, const std::string& line);
    void Changed();
    void ReadPending();

    BridgeOptions options_;
    StatusLine statusLine_;
    mosquitto* mosq_ = nullptr;
    HouseBridge* bridge_ = nullptr;
    std::function<void()> interestChanged_;

    bool attempting_ = false;  // a connection is being made or is up
    bool connected_ = false;
    bool everConnected_ = false;
    bool refused_ = false;     // the last attempt ended in a refused login or TLS failure
    bool finishing_ = false;
    bool firstTry_ = true;
    bool starting_ = false;   // within Begin: a refusal ends the program
    Reported reported_ = Reported::Nothing;
    std::chrono::seconds backoff_{1};
    Clock::time_point attemptStarted_{};
    Clock::time_point retryAt_{};
    Clock::time_point lastMisc_{};
    std::string lastTlsError_;
    std::uint64_t published_ = 0;
    std::uint64_t acknowledged_ = 0;
};

} // namespace hc::bridge
