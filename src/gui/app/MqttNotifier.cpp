#include "gui/app/MqttNotifier.h"

namespace hcgui {

MqttNotifier::MqttNotifier(hc::bridge::MqttSession& session, hc::bridge::HouseBridge& bridge)
    : session_(session), bridge_(bridge)
{
    service_.setSingleShot(true);
    QObject::connect(&service_, &QTimer::timeout, this, [this] {
        session_.Service();
        Follow();
    });
    session_.SetInterestChanged([this] { Follow(); });
    // Messages that waited for a dialog run once the dialog's own Apply has
    // finished, from the event loop rather than inside its unlock.
    bridge_.SetWake([this] { QTimer::singleShot(0, this, [this] { bridge_.RunWaiting(); }); });
    Follow();
}

MqttNotifier::~MqttNotifier()
{
    session_.SetInterestChanged({});
    bridge_.SetWake({});
    DropNotifiers();
}

// A notifier may be the one whose signal is running: it goes once that is over.
void MqttNotifier::DropNotifiers()
{
    for (QSocketNotifier* notifier : {read_, write_}) {
        if (notifier != nullptr) {
            notifier->setEnabled(false);
            notifier->deleteLater();
        }
    }
    read_ = write_ = nullptr;
    socket_ = -1;
}

void MqttNotifier::Read()
{
    session_.Readable();
}

void MqttNotifier::Follow()
{
    const int socket = session_.Socket();
    if (socket != socket_) {
        DropNotifiers();
        if (socket >= 0) {
            socket_ = socket;
            read_ = new QSocketNotifier(socket, QSocketNotifier::Read, this);
            write_ = new QSocketNotifier(socket, QSocketNotifier::Write, this);
            QObject::connect(read_, &QSocketNotifier::activated, this, [this] { Read(); });
            QObject::connect(write_, &QSocketNotifier::activated, this, [this] { session_.Writable(); });
        }
    }
    if (read_ != nullptr)
        read_->setEnabled(session_.WantRead());
    if (write_ != nullptr)
        write_->setEnabled(session_.WantWrite());
    if (session_.ReadPending() && !pendingQueued_) {
        pendingQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            pendingQueued_ = false;
            Read();
        });
    }
    const int due = session_.MillisecondsToService();
    if (!service_.isActive() || service_.remainingTime() > due)
        service_.start(due);
}

} // namespace hcgui
