#pragma once
// The house served on MQTT, as either program sets it up: the session, the
// bridge between it and the house, and how long each end is waited for.
// The program's own event loop drives the session (MqttSession.h).
#include <chrono>

#include "bridge/BridgeOptions.h"
#include "bridge/HouseBridge.h"
#include "bridge/MqttSession.h"

namespace hc::bridge {

class ServedHouse {
public:
    // A broker that takes the connection and never answers it.
    static constexpr std::chrono::seconds kFirstConnectionPatience{10};
    // "offline" and what still waits, at the end.
    static constexpr std::chrono::seconds kEndPatience{2};

    ServedHouse(const BridgeOptions& options, TCommandConsole& console, THouse& house,
                MqttSession::StatusLine statusLine);
    ~ServedHouse();
    ServedHouse(const ServedHouse&) = delete;
    ServedHouse& operator=(const ServedHouse&) = delete;

    MqttSession& Session() { return session_; }
    HouseBridge& Bridge() { return bridge_; }

    // The shell: the first connection waited for (a stop asked for meanwhile
    // ends the wait).
    MqttSession::Start WaitForBroker(const std::function<bool()>& stopAsked);
    // The desktop: the first attempt started, its outcome left to the event
    // loop, so that the window never waits for a broker.
    void ConnectBehind() { session_.Begin(std::chrono::milliseconds(0)); }
    // "offline" said and the connection closed; also on destruction.
    void Finish();

private:
    MqttSession session_;
    HouseBridge bridge_;
    bool finished_ = false;
};

} // namespace hc::bridge
