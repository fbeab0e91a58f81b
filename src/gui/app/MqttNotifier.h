#pragma once
// The console's event loop drives the bridge's connection: a QSocketNotifier
// for reading while the session's output leaves, one for writing while it
// does not, and a timer for the keep-alive and the retries. Everything runs
// on the one user-interface thread, between the other events: each
// activation handles a bounded number of packets, so that a flood of
// messages leaves a click its turn.
#include <memory>

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include "bridge/HouseBridge.h"
#include "bridge/MqttSession.h"

namespace hcgui {

class MqttNotifier final : public QObject {
public:
    MqttNotifier(hc::bridge::MqttSession& session, hc::bridge::HouseBridge& bridge);
    ~MqttNotifier() override;

    // The session's socket or its wish to read or write may have changed.
    void Follow();

private:
    void Read();
    void DropNotifiers();

    hc::bridge::MqttSession& session_;
    hc::bridge::HouseBridge& bridge_;
    int socket_ = -1;
    QSocketNotifier* read_ = nullptr;
    QSocketNotifier* write_ = nullptr;
    QTimer service_;
    // Packets the session has read and not yet handled: another turn at once.
    bool pendingQueued_ = false;
};

} // namespace hcgui
