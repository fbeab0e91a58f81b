/*
 * Runs one libmosquitto client without a thread, in small steps called from an event loop. Attempt
 * starts a connection, Readable and Writable move its bytes, and from inside those calls
 * libmosquitto invokes the static callbacks, which update the flags and hand messages to the
 * bridge. Connection errors come together in Failed, which ends the attempt and sets retryAt_;
 * Service starts the next one when that time has come. Begin and Finish drive the same client with
 * short poll loops of their own, for the first connection and the farewell.
 */
#include "bridge/MqttSession.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <mosquitto.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <unistd.h>

namespace hc::bridge {
namespace {

using namespace std::chrono_literals;

constexpr int kKeepAliveSeconds = 30;
// mosquitto_loop_misc sends the keepalive pings and notices when their answers stay out, so it has
// to run much more often than the keepalive interval.
constexpr auto kMiscEvery = 1s;
constexpr auto kFirstBackoff = 1s;
constexpr auto kLongestBackoff = 30s;
// A broker that takes the connection but never answers it.
constexpr auto kConnectPatience = 10s;
constexpr int kQos = 1;

// libmosquitto's library state, for as long as one session lives.
int g_sessions = 0;

// MOSQ_ERR_ERRNO says only that the cause is in errno, so the caller has to save errno right after
// the failing call.
std::string Reason(int rc, int errnoValue)
{
    if (rc == MOSQ_ERR_ERRNO)
        return std::strerror(errnoValue);
    return mosquitto_strerror(rc);
}

int Milliseconds(std::chrono::steady_clock::duration d)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
    // A negative timeout would make poll wait without end, so a moment already past gives 0;
    // anything beyond a minute gives 60000.
    return static_cast<int>(std::clamp<long long>(ms, 0, 60'000));
}

} // namespace

MqttSession::MqttSession(const BridgeOptions& options, StatusLine statusLine)
    : options_(options), statusLine_(std::move(statusLine))
{
    // The library must be initialised before the first client is made; the destructor mirrors
    // this, destroying the client before the last session cleans up.
    if (g_sessions++ == 0)
        mosquitto_lib_init();
    // A broker drops an existing client when another arrives with the same id, so the process id
    // keeps two programs with one base topic apart: "home/main" in process 4321 gives
    // "home_main-4321".
    const std::string clientId = Topics(options_.baseTopic, "").NodeId() + "-" + std::to_string(::getpid());
    // True asks for a clean session: the broker keeps no subscriptions between connections, which
    // is why OnConnect subscribes every time. The last argument comes back to the callbacks as
    // self.
    mosq_ = mosquitto_new(clientId.c_str(), true, this);
    if (mosq_ == nullptr)
        return;
    mosquitto_connect_callback_set(mosq_, &MqttSession::OnConnect);
    mosquitto_disconnect_callback_set(mosq_, &MqttSession::OnDisconnect);
    mosquitto_message_callback_set(mosq_, &MqttSession::OnMessage);
    mosquitto_publish_callback_set(mosq_, &MqttSession::OnPublish);
    mosquitto_log_callback_set(mosq_, &MqttSession::OnLog);
    // Every publication leaves at once: "offline" at the end must not wait
    // behind a window of unacknowledged ones while the DISCONNECT goes ahead.
    mosquitto_int_option(mosq_, MOSQ_OPT_SEND_MAXIMUM, 65535);
    // An answer is a few small packets (the acknowledgement, then the state):
    // Nagle's algorithm would hold the second for the broker's delayed ACK.
    mosquitto_int_option(mosq_, MOSQ_OPT_TCP_NODELAY, 1);
    // The will has to be set before connecting. The broker publishes it, retained, if the
    // connection ends without a DISCONNECT; 7 is the length of "offline".
    const std::string availability = options_.baseTopic + "/availability";
    mosquitto_will_set(mosq_, availability.c_str(), 7, "offline", kQos, true);
    if (!options_.broker.user.empty())
        mosquitto_username_pw_set(mosq_, options_.broker.user.c_str(), options_.password.c_str());
    if (options_.broker.tls) {
        // The broker's certificate is checked against the given CA file or, without one, against
        // the system's certificates.
        if (!options_.caFile.empty())
            mosquitto_tls_set(mosq_, options_.caFile.c_str(), nullptr, nullptr, nullptr, nullptr);
        else
            mosquitto_int_option(mosq_, MOSQ_OPT_TLS_USE_OS_CERTS, 1);
    }
}

MqttSession::~MqttSession()
{
    if (mosq_ != nullptr)
        mosquitto_destroy(mosq_);
    if (--g_sessions == 0)
        mosquitto_lib_cleanup();
}

// An ordinary failure clears attempting_ and so ends the wait early; the result is then Waiting,
// and later calls of Service try again.
MqttSession::Start MqttSession::Begin(std::chrono::milliseconds patience, const std::function<bool()>& stopAsked)
{
    if (mosq_ == nullptr) {
        Report(Reported::Down, "MQTT: cannot start the MQTT client (out of memory)");
        return Start::Refused;
    }
    starting_ = true;
    Attempt();
    const Clock::time_point deadline = Clock::now() + patience;
    while (attempting_ && !connected_ && !refused_ && Clock::now() < deadline && !(stopAsked && stopAsked())) {
        pollfd p{Socket(), static_cast<short>(POLLIN | (WantWrite() ? POLLOUT : 0)), 0};
        if (p.fd < 0)
            break;
        // At most 100 ms at a time, so that stopAsked and Service get their turn on a silent
        // socket; with 40 ms left to the deadline it waits 40.
        const int n = ::poll(&p, 1, std::min(100, Milliseconds(deadline - Clock::now())));
        if (n < 0 && errno != EINTR)
            break;
        if (n > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR)))
            Readable();
        if (n > 0 && (p.revents & POLLOUT))
            Writable();
        Service();
    }
    starting_ = false;
    if (connected_)
        return Start::Connected;
    if (refused_)
        return Start::Refused;
    return Start::Waiting;
}

int MqttSession::Socket() const
{
    // -1 as soon as an attempt has failed, whatever libmosquitto still holds, so the event loop
    // stops watching that descriptor.
    return attempting_ && mosq_ != nullptr ? mosquitto_socket(mosq_) : -1;
}

bool MqttSession::WantWrite() const
{
    return Socket() >= 0 && mosquitto_want_write(mosq_);
}

void MqttSession::Attempt()
{
    refused_ = false;
    attempting_ = true;
    attemptStarted_ = Clock::now();
    lastMisc_ = attemptStarted_;
    lastTlsError_.clear();
    // Cleared first, so that a failure which sets no errno is not explained by an older one.
    errno = 0;
    // Host, port and keepalive are given once; a reconnect uses those the client already has.
    const int rc = firstTry_ ? mosquitto_connect_async(mosq_, options_.broker.host.c_str(), options_.broker.port,
                                                       kKeepAliveSeconds)
                             : mosquitto_reconnect_async(mosq_);
    const int error = errno;
    firstTry_ = false;
    if (rc != MOSQ_ERR_SUCCESS)
        Failed(rc, error);
    Changed();
}

void MqttSession::Readable()
{
    if (Socket() < 0)
        return;
    errno = 0;
    int rc = mosquitto_loop_read(mosq_, 1);
    if (rc == MOSQ_ERR_SUCCESS)
        ReadPending();
    else
        Failed(rc, errno);
    // Reading may have queued acknowledgements or the bridge's answers; they go out now rather
    // than on the loop's next turn.
    if (WantWrite())
        Writable();
    Changed();
}

// TLS decrypts whole records: packets already read from the socket wait in
// the TLS buffer, where polling the socket does not see them.
void MqttSession::ReadPending()
{
    // The bound keeps an endless stream from holding the thread. Socket() is asked each time
    // because a packet's callback may have ended the connection.
    for (int i = 0; i < 100000 && Socket() >= 0; ++i) {
        auto* ssl = static_cast<SSL*>(mosquitto_ssl_get(mosq_));
        // Without TLS there is no SSL object, and polling the socket is enough.
        if (ssl == nullptr || SSL_pending(ssl) <= 0)
            return;
        errno = 0;
        const int rc = mosquitto_loop_read(mosq_, 1);
        if (rc != MOSQ_ERR_SUCCESS) {
            Failed(rc, errno);
            return;
        }
    }
}

void MqttSession::Writable()
{
    if (Socket() < 0)
        return;
    errno = 0;
    const int rc = mosquitto_loop_write(mosq_, 1);
    if (rc != MOSQ_ERR_SUCCESS)
        Failed(rc, errno);
    Changed();
}

void MqttSession::Service()
{
    const Clock::time_point now = Clock::now();
    if (!attempting_) {
        // While finishing, a lost connection is not opened again.
        if (!finishing_ && now >= retryAt_)
            Attempt();
        return;
    }
    if (!connected_ && now - attemptStarted_ > kConnectPatience) {
        // Presented as a system timeout, so that Reason gives the usual text for it.
        Failed(MOSQ_ERR_ERRNO, ETIMEDOUT);
        Changed();
        return;
    }
    if (now - lastMisc_ >= kMiscEvery) {
        lastMisc_ = now;
        errno = 0;
        const int rc = mosquitto_loop_misc(mosq_);
        if (rc != MOSQ_ERR_SUCCESS && rc != MOSQ_ERR_NO_CONN)
            Failed(rc, errno);
        Changed();
    }
}

int MqttSession::MillisecondsToService() const
{
    const Clock::time_point now = Clock::now();
    if (!attempting_)
        return Milliseconds(retryAt_ - now);
    // With the last upkeep 300 ms ago this gives 700. It also wakes the loop while a connection is
    // being made, so that kConnectPatience is noticed.
    return Milliseconds(lastMisc_ + kMiscEvery - now);
}

void MqttSession::Finish(std::chrono::milliseconds patience)
{
    // Set first: from here Publish drops everything, so nothing queues behind "offline", and
    // Failed neither reports nor plans a retry.
    finishing_ = true;
    if (!connected_)
        return;
    const std::string availability = options_.baseTopic + "/availability";
    // Said explicitly, because a clean DISCONNECT makes the broker discard the will. It goes
    // straight to libmosquitto, as Publish now refuses.
    mosquitto_publish(mosq_, nullptr, availability.c_str(), 7, "offline", kQos, true);
    mosquitto_disconnect(mosq_);
    const Clock::time_point deadline = Clock::now() + patience;
    // Waits until the bytes are written, not until the broker acknowledges them.
    while (Socket() >= 0 && mosquitto_want_write(mosq_) && Clock::now() < deadline) {
        pollfd p{Socket(), POLLOUT, 0};
        if (::poll(&p, 1, std::min(50, Milliseconds(deadline - Clock::now()))) < 0 && errno != EINTR)
            break;
        if (mosquitto_loop_write(mosq_, 1) != MOSQ_ERR_SUCCESS)
            break;
    }
    connected_ = false;
    attempting_ = false;
}

void MqttSession::Publish(const std::string& topic, std::string_view payload, bool retain)
{
    // Every state is published again on the next connection.
    if (!connected_ || finishing_)
        return;
    // The size is passed along because a string_view need not end in a null. Only messages
    // libmosquitto accepted are counted.
    if (mosquitto_publish(mosq_, nullptr, topic.c_str(), static_cast<int>(payload.size()), payload.data(), kQos,
                          retain) == MOSQ_ERR_SUCCESS)
        ++published_;
    Changed();
}

void MqttSession::Failed(int rc, int errnoValue)
{
    // One failure can arrive twice, through OnDisconnect inside a loop call and then as that
    // call's result. The second finds attempting_ false and is ignored, so the delay doubles once.
    if (!attempting_)
        return;
    const bool wasConnected = connected_;
    attempting_ = false;
    connected_ = false;
    if (finishing_)
        return;
    retryAt_ = Clock::now() + backoff_;
    // The waits run 1, 2, 4, 8, 16 and then 30 s, since 32 is over the limit; OnConnect sets the
    // delay back to 1 s.
    backoff_ = std::min<std::chrono::seconds>(backoff_ * 2, kLongestBackoff);
    const std::string broker = options_.BrokerName();
    const char* const retrying = starting_ ? "" : "; retrying";
    if (refused_)
        return;  // the refusal has been said; the broker closed the connection after it
    if (rc == MOSQ_ERR_TLS) {
        // During Begin a TLS failure counts as a refusal and is returned as such; later it is
        // retried like a lost connection.
        refused_ = starting_;
        const std::string reason = lastTlsError_.empty() ? std::string("handshake failed") : lastTlsError_;
        Report(Reported::TlsFailed, "MQTT: TLS with " + broker + " failed (" + reason + ")" + retrying);
        return;
    }
    const std::string reason = Reason(rc, errnoValue);
    if (wasConnected || reported_ == Reported::Connected)
        Report(Reported::Down, "MQTT: lost the connection to " + broker + " (" + reason + "); retrying");
    else
        Report(Reported::Down, "MQTT: cannot reach " + broker + " (" + reason + "); retrying");
}

void MqttSession::Report(Reported state, const std::string& line)
{
    // Compared by state, not by text: a second failure of the same kind stays silent even if its
    // reason differs.
    if (state == reported_)
        return;
    reported_ = state;
    if (statusLine_)
        statusLine_(line);
}

void MqttSession::Changed()
{
    if (interestChanged_)
        interestChanged_();
}

void MqttSession::OnConnect(mosquitto*, void* self, int rc)
{
    auto& session = *static_cast<MqttSession*>(self);
    const std::string broker = session.options_.BrokerName();
    if (rc != 0) {
        // Stays set until the next Attempt, so that Failed, called when the connection then
        // closes, adds no second line.
        session.refused_ = true;
        session.Report(Reported::Refused, "MQTT: " + broker + " refused the login (" +
                                              mosquitto_connack_string(rc) + ")" +
                                              (session.starting_ ? "" : "; retrying"));
        return;
    }
    session.connected_ = true;
    session.everConnected_ = true;
    session.backoff_ = kFirstBackoff;
    session.Report(Reported::Connected, "MQTT: connected to " + broker);
    if (session.bridge_ == nullptr)
        return;
    // Subscribed before the bridge announces itself, so the requests for its topics are queued
    // ahead of the messages that invite commands.
    for (const std::string& topic : session.bridge_->Names().Subscriptions())
        mosquitto_subscribe(session.mosq_, nullptr, topic.c_str(), kQos);
    session.bridge_->Connected();
}

void MqttSession::OnDisconnect(mosquitto*, void* self, int rc)
{
    auto& session = *static_cast<MqttSession*>(self);
    // A zero would read as success in the message, so it becomes "connection lost"; during Finish,
    // Failed says nothing anyway.
    session.Failed(rc == 0 ? MOSQ_ERR_CONN_LOST : rc, errno);
}

void MqttSession::OnMessage(mosquitto*, void* self, const mosquitto_message* message)
{
    auto& session = *static_cast<MqttSession*>(self);
    // A retained command would run again at every connection, long after it
    // was meant; commands are events, and only new ones count.
    if (session.bridge_ == nullptr || message->retain)
        return;
    // The payload has a length and may hold any bytes; an empty one can come as a null pointer and
    // becomes an empty view.
    const std::string_view payload(static_cast<const char*>(message->payload),
                                   message->payload != nullptr ? static_cast<std::size_t>(message->payloadlen) : 0);
    session.bridge_->Receive(message->topic, payload);
}

void MqttSession::OnPublish(mosquitto*, void* self, int)
{
    // At QoS 1 this is called once the broker has acknowledged the message, not when it is sent.
    ++static_cast<MqttSession*>(self)->acknowledged_;
}

void MqttSession::OnLog(mosquitto*, void* self, int level, const char* text)
{
    auto& session = *static_cast<MqttSession*>(self);
    // "OpenSSL Error[0]: error:0A000086:SSL routines::certificate verify failed"
    const std::string_view line = text != nullptr ? text : "";
    if (level != MOSQ_LOG_ERR || line.find("OpenSSL Error") == std::string_view::npos)
        return;
    // Keeps what follows the last colon, here "certificate verify failed", for Failed to put in
    // its line when the TLS error code arrives.
    const std::size_t colon = line.rfind(':');
    session.lastTlsError_ = std::string(colon == std::string_view::npos ? line : line.substr(colon + 1));
}

} // namespace hc::bridge
