#pragma once
// The console's event loop drives the bridge's connection: a QSocketNotifier
// for reading, one for writing while the session has something to send, and
// a timer for the keep-alive and the retries. Everything runs on the one
// user-interface thread, between the other events.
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

private:
    // The session's socket or its wish to write may have changed.
    void Follow();
    void DropNotifiers();

    hc::bridge::MqttSession& session_;
    hc::bridge::HouseBridge& bridge_;
    int socket_ = -1;
    QSocketNotifier* read_ = nullptr;
    QSocketNotifier* write_ = nullptr;
    QTimer service_;
};

} // namespace hcgui
