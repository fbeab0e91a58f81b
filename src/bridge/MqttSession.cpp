#include "bridge/MqttSession.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <mosquitto.h>
#include <mqtt_protocol.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace hc::bridge {
namespace {

using namespace std::chrono_literals;

constexpr int kKeepAliveSeconds = 30;
constexpr auto kMiscEvery = 1s;
constexpr auto kFirstBackoff = 1s;
constexpr auto kLongestBackoff = 30s;
// A broker that takes the connection but never answers it.
constexpr auto kConnectPatience = 10s;
// The will and the states: what a later subscriber must find.
constexpr int kRetainedQos = 1;

constexpr int kSendBuffer = 32 * 1024;

// libmosquitto's library state, for as long as one session lives.
int g_sessions = 0;

std::string Reason(int rc, int errnoValue)
{
    if (rc >= 128) // an MQTT 5 reason code from the broker
        return mosquitto_reason_string(rc);
    if (rc == MOSQ_ERR_ERRNO)
        return std::strerror(errnoValue);
    return mosquitto_strerror(rc);
}

// The login's refusal in the words of MQTT 3.1.1, whichever version refused it.
std::string ConnackText(int rc)
{
    switch (rc) {
    case MQTT_RC_CLIENTID_NOT_VALID: rc = CONNACK_REFUSED_IDENTIFIER_REJECTED; break;
    case MQTT_RC_SERVER_UNAVAILABLE: rc = CONNACK_REFUSED_SERVER_UNAVAILABLE; break;
    case MQTT_RC_BAD_USERNAME_OR_PASSWORD: rc = CONNACK_REFUSED_BAD_USERNAME_PASSWORD; break;
    case MQTT_RC_NOT_AUTHORIZED: rc = CONNACK_REFUSED_NOT_AUTHORIZED; break;
    default: break;
    }
    if (rc < 128)
        return mosquitto_connack_string(rc);
    return mosquitto_reason_string(rc);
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
    : options_(options), statusLine_(std::move(statusLine)),
      // libmosquitto's asynchronous connect sends no MQTT 5 session expiry,
      // without which an MQTT 5 session ends with its connection.
      protocol_(options.keepSession ? MQTT_PROTOCOL_V311 : MQTT_PROTOCOL_V5), attemptProtocol_(protocol_)
{
    if (g_sessions++ == 0)
        mosquitto_lib_init();
    const Topics topics(options_.baseTopic, options_.discoveryPrefix);
    // A kept session is found again by its client id.
    const std::string clientId =
        options_.keepSession ? topics.NodeId() : topics.NodeId() + "-" + std::to_string(::getpid());
    mosq_ = mosquitto_new(clientId.c_str(), !options_.keepSession, this);
    if (mosq_ == nullptr)
        return;
    mosquitto_int_option(mosq_, MOSQ_OPT_PROTOCOL_VERSION, protocol_);
    mosquitto_connect_v5_callback_set(mosq_, &MqttSession::OnConnect);
    mosquitto_disconnect_v5_callback_set(mosq_, &MqttSession::OnDisconnect);
    mosquitto_message_v5_callback_set(mosq_, &MqttSession::OnMessage);
    mosquitto_publish_v5_callback_set(mosq_, &MqttSession::OnPublish);
    mosquitto_subscribe_v5_callback_set(mosq_, &MqttSession::OnSubscribe);
    mosquitto_log_callback_set(mosq_, &MqttSession::OnLog);
    // An answer is a few small packets (the acknowledgement, then the state):
    // Nagle's algorithm would hold the second for the broker's delayed ACK.
    mosquitto_int_option(mosq_, MOSQ_OPT_TCP_NODELAY, 1);
    mosquitto_int_option(mosq_, MOSQ_OPT_SEND_MAXIMUM, kSendMaximum);
    const std::string availability = topics.Availability();
    mosquitto_will_set(mosq_, availability.c_str(), static_cast<int>(Topics::kOffline.size()), Topics::kOffline.data(),
                       kRetainedQos, true);
    if (!options_.broker.user.empty())
        mosquitto_username_pw_set(mosq_, options_.broker.user.c_str(), options_.password.c_str());
    if (options_.broker.tls) {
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

MqttSession::Start MqttSession::Begin(std::chrono::milliseconds patience, const std::function<bool()>& stopAsked)
{
    if (mosq_ == nullptr) {
        Report(Reported::Down, "MQTT: cannot start the MQTT client (out of memory)");
        link_ = Link::Refused;
        return Start::Refused;
    }
    refusalFinal_ = true;
    Attempt();
    const Clock::time_point deadline = Clock::now() + patience;
    while ((Attempting() || (link_ == Link::Waiting && refusalFinal_)) && Clock::now() < deadline &&
           !(stopAsked && stopAsked())) {
        // Down only to try again in the other protocol version, at once.
        if (link_ == Link::Waiting) {
            Service();
            continue;
        }
        pollfd p{Socket(), static_cast<short>(WantWrite() ? POLLOUT : POLLIN), 0};
        if (p.fd < 0)
            break;
        const int n = ReadPending() ? 1 : ::poll(&p, 1, std::min(100, Milliseconds(deadline - Clock::now())));
        if (n < 0 && errno != EINTR)
            break;
        if (ReadPending() || (n > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR))))
            Readable();
        if (n > 0 && (p.revents & POLLOUT))
            Writable();
        Service();
    }
    if (link_ == Link::Connected)
        return Start::Connected;
    if (link_ == Link::Refused)
        return Start::Refused;
    return Start::Waiting;
}

int MqttSession::Socket() const
{
    return (Attempting() || link_ == Link::Connected) && mosq_ != nullptr ? mosquitto_socket(mosq_) : -1;
}

bool MqttSession::WantWrite() const
{
    return Socket() >= 0 && mosquitto_want_write(mosq_);
}

bool MqttSession::ReadPending() const
{
    if (Socket() < 0)
        return false;
    if (heldCount_ > 0 && !BrokerBehind())
        return true;
    auto* ssl = static_cast<SSL*>(mosquitto_ssl_get(mosq_));
    return ssl != nullptr && SSL_pending(ssl) > 0;
}

void MqttSession::Attempt()
{
    link_ = Link::Connecting;
    attemptProtocol_ = protocol_;
    attemptStarted_ = Clock::now();
    lastMisc_ = attemptStarted_;
    lastTlsError_.clear();
    errno = 0;
    const int rc =
        mosquitto_connect_async(mosq_, options_.broker.host.c_str(), options_.broker.port, kKeepAliveSeconds);
    const int error = errno;
    if (rc != MOSQ_ERR_SUCCESS) {
        Failed(rc, error);
    } else if (const int socket = mosquitto_socket(mosq_); socket >= 0) {
        // What the kernel holds unsent is what "offline" waits behind at the
        // end: the broker reads a client's packets one at a time between its
        // other work. Beyond this, output waits in the house, which then
        // reads no more until it leaves.
        ::setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &kSendBuffer, sizeof kSendBuffer);
    }
    Changed();
}

void MqttSession::Readable()
{
    if (Socket() < 0)
        return;
    errno = 0;
    // At most as many packets as libmosquitto holds unacknowledged messages,
    // and at least one: the window bounds one turn's work.
    const int rc = mosquitto_loop_read(mosq_, 1);
    if (rc != MOSQ_ERR_SUCCESS)
        Failed(rc, errno);
    HandleHeld();
    Drain();
    if (WantWrite())
        Writable();
    Changed();
}

// A flood comes on one topic: a topic like the one before it is held as a
// length of kSameTopic alone.
constexpr std::uint32_t kSameTopic = 0xffffffff;

void MqttSession::Hold(std::string_view topic, std::string_view payload, std::string_view responseTopic,
                       std::string_view correlation)
{
    const auto put = [this](std::string_view text, std::uint32_t size) {
        held_.append(reinterpret_cast<const char*>(&size), sizeof size);
        held_.append(text);
    };
    if (heldCount_ > 0 && topic == heldTopic_) {
        put({}, kSameTopic);
    } else {
        heldTopic_.assign(topic);
        put(topic, static_cast<std::uint32_t>(topic.size()));
    }
    put(payload, static_cast<std::uint32_t>(payload.size()));
    put(responseTopic, static_cast<std::uint32_t>(responseTopic.size()));
    put(correlation, static_cast<std::uint32_t>(correlation.size()));
    ++heldCount_;
}

void MqttSession::HandleHeld()
{
    const auto take = [this] {
        std::uint32_t size = 0;
        std::memcpy(&size, held_.data() + heldAt_, sizeof size);
        heldAt_ += sizeof size;
        if (size == kSameTopic)
            return std::string_view();
        const std::string_view text(held_.data() + heldAt_, size);
        heldAt_ += size;
        return text;
    };
    for (int handled = 0; heldCount_ > 0 && !BrokerBehind() && handled < kHandledPerTurn && link_ != Link::Finished;
         ++handled) {
        std::uint32_t size = 0;
        std::memcpy(&size, held_.data() + heldAt_, sizeof size);
        if (size != kSameTopic)
            takenTopic_.assign(take());
        else
            take();
        const std::string_view payload = take();
        const std::string_view responseTopic = take();
        const std::string_view correlation = take();
        --heldCount_;
        // The views stay valid: nothing is held while held messages are handled.
        if (bridge_ != nullptr)
            bridge_->Receive(takenTopic_, payload, responseTopic, correlation);
    }
    if (heldCount_ == 0) {
        held_.clear();
        heldAt_ = 0;
        if (held_.capacity() > 64 * 1024)
            held_.shrink_to_fit();
    } else if (heldAt_ > held_.size() / 2) {
        held_.erase(0, heldAt_);
        heldAt_ = 0;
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
    if (link_ == Link::Waiting) {
        if (now >= retryAt_)
            Attempt();
        return;
    }
    if (Attempting() && now - attemptStarted_ > kConnectPatience) {
        Failed(MOSQ_ERR_ERRNO, ETIMEDOUT);
        Changed();
        return;
    }
    if (link_ == Link::Connected && bridge_ != nullptr)
        bridge_->Service(now);
    if (link_ == Link::Connected && !waitingTopics_.empty()) {
        Drain();
        if (WantWrite())
            Writable();
    }
    if ((Attempting() || link_ == Link::Connected) && now - lastMisc_ >= kMiscEvery) {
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
    switch (link_) {
    case Link::Waiting: return Milliseconds(retryAt_ - now);
    case Link::Connecting: return Milliseconds(lastMisc_ + kMiscEvery - now);
    case Link::Connected:
        // States that wait with room in the window leave on the next turn.
        if (!waitingTopics_.empty() && retainedInFlight_ < stateWindow_)
            return heldCount_ > 0 ? Milliseconds(statesWaitingSince_ + kStatesWaitInFlood - now) : 0;
        return Milliseconds(lastMisc_ + kMiscEvery - now);
    default: return 60'000;
    }
}

void MqttSession::Finish(std::chrono::milliseconds patience)
{
    const bool connected = link_ == Link::Connected;
    const int socket = Socket();
    // From here on nothing reaches the house and nothing new is published.
    link_ = Link::Finished;
    if (!connected || socket < 0)
        return;
    const Clock::time_point deadline = Clock::now() + patience;
    // At QoS 0, "offline" goes behind what is already on its way and ahead of
    // every state still waiting for the window.
    const std::string availability = Topics(options_.baseTopic, options_.discoveryPrefix).Availability();
    Send(availability, Topics::kOffline, 0, true);
    // Then the states that wait, so that the broker keeps the last of each.
    const auto step = [&](short events) {
        pollfd p{mosquitto_socket(mosq_), events, 0};
        if (p.fd < 0 || ::poll(&p, 1, std::min(50, Milliseconds(deadline - Clock::now()))) < 0)
            return errno == EINTR;
        bool ok = true;
        if (p.revents & (POLLIN | POLLHUP | POLLERR))
            ok = mosquitto_loop_read(mosq_, 1) == MOSQ_ERR_SUCCESS;
        if (ok && (p.revents & POLLOUT))
            ok = mosquitto_loop_write(mosq_, 1) == MOSQ_ERR_SUCCESS;
        return ok;
    };
    while (Clock::now() < deadline && (!waitingTopics_.empty() || !unacknowledged_.empty())) {
        Drain(true);
        if (!step(static_cast<short>(POLLIN | (mosquitto_want_write(mosq_) ? POLLOUT : 0))))
            break;
    }
    if (mosquitto_socket(mosq_) < 0)
        return;
    mosquitto_disconnect(mosq_);
    while (mosquitto_socket(mosq_) >= 0 && mosquitto_want_write(mosq_) && Clock::now() < deadline)
        if (!step(POLLOUT))
            break;
}

void MqttSession::Publish(const std::string& topic, std::string_view payload, bool retain)
{
    // Every state is published again on the next connection.
    if (link_ != Link::Connected)
        return;
    if (retain) {
        if (waitingTopics_.empty())
            statesWaitingSince_ = Clock::now();
        const auto [place, added] = waitingPayloads_.try_emplace(topic, payload);
        if (added)
            waitingTopics_.push_back(topic);
        else
            place->second.assign(payload);
        // Out at the end of the turn: a device changed many times in one
        // turn (a flood of statements) is published once, as it ends.
    } else {
        // The first of its topic on each connection at QoS 1: a broker whose
        // access list refuses the topic says so in its acknowledgement.
        Send(topic, payload, probed_.insert(topic).second ? 1 : 0, false);
    }
    Changed();
}

void MqttSession::Drain(bool finishing)
{
    // While a flood is held, the states wait for it a little: a device
    // changed by every statement of it is then published once in a while,
    // not once for each, and the broker's time goes to the answers.
    if (!finishing && heldCount_ > 0 && !waitingTopics_.empty() &&
        Clock::now() - statesWaitingSince_ < kStatesWaitInFlood)
        return;
    while ((link_ == Link::Connected || finishing) && retainedInFlight_ < stateWindow_ && !waitingTopics_.empty()) {
        const auto found = waitingPayloads_.find(waitingTopics_.front());
        Send(found->first, found->second, kRetainedQos, true);
        waitingPayloads_.erase(found);
        waitingTopics_.pop_front();
    }
}

void MqttSession::Answer(const std::string& topic, std::string_view payload, std::string_view correlation)
{
    if (link_ == Link::Connected)
        Send(topic, payload, 1, false, correlation);
    Changed();
}

void MqttSession::Send(const std::string& topic, std::string_view payload, int qos, bool retain,
                       std::string_view correlation)
{
    if (qos == 0 && sent_ + 1 - lastMarker_ >= kMarkerEvery && link_ == Link::Connected)
        qos = 1;
    mosquitto_property* properties = nullptr;
    if (!correlation.empty() && protocol_ == MQTT_PROTOCOL_V5)
        mosquitto_property_add_binary(&properties, MQTT_PROP_CORRELATION_DATA, correlation.data(),
                                      static_cast<std::uint16_t>(correlation.size()));
    int mid = 0;
    const int rc = mosquitto_publish_v5(mosq_, &mid, topic.c_str(), static_cast<int>(payload.size()), payload.data(),
                                        qos, retain, properties);
    mosquitto_property_free_all(&properties);
    if (rc != MOSQ_ERR_SUCCESS)
        return;
    ++published_;
    ++sent_;
    if (qos > 0) {
        lastMarker_ = sent_;
        retainedInFlight_ += retain ? 1 : 0;
        unacknowledged_.push_back({mid, topic, sent_, retain});
    }
}

void MqttSession::Failed(int rc, int errnoValue)
{
    if (!Attempting() && link_ != Link::Connected)
        return;
    const bool wasConnected = link_ == Link::Connected;
    unacknowledged_.clear();
    retainedInFlight_ = 0;
    // The first event of the next connection goes at QoS 1: a broker whose
    // access list refuses the log topic says so at once.
    read_ = sent_;
    lastMarker_ = sent_ - std::min(sent_, kMarkerEvery);
    waitingTopics_.clear();
    waitingPayloads_.clear();
    link_ = Link::Waiting;
    // The broker speaks only 3.1.1: the same attempt again in it, at once.
    if (attemptProtocol_ != protocol_) {
        retryAt_ = Clock::now();
        return;
    }
    retryAt_ = Clock::now() + backoff_;
    backoff_ = std::min<std::chrono::seconds>(backoff_ * 2, kLongestBackoff);
    const std::string broker = options_.BrokerName();
    const bool final = refusalFinal_;
    refusalFinal_ = false;
    const char* const retrying = final ? "" : "; retrying";
    if (rc == MOSQ_ERR_TLS) {
        const std::string reason = lastTlsError_.empty() ? std::string("handshake failed") : lastTlsError_;
        Report(Reported::TlsFailed, "MQTT: TLS with " + broker + " failed (" + reason + ")" + retrying);
        if (final)
            RefuseForGood();
        return;
    }
    const std::string reason = Reason(rc, errnoValue);
    if (wasConnected || reported_ == Reported::Connected)
        Report(Reported::Down, "MQTT: lost the connection to " + broker + " (" + reason + "); retrying");
    else
        Report(Reported::Down, "MQTT: cannot reach " + broker + " (" + reason + "); retrying");
}

void MqttSession::RefuseForGood()
{
    link_ = Link::Refused;
    if (refusedAtStart_)
        refusedAtStart_();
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

void MqttSession::ReportRefusal(std::string_view what, const std::string& topic, int reason)
{
    if (!refusalsSaid_.insert(std::string(what) + topic).second || !statusLine_)
        return;
    statusLine_("MQTT: " + options_.BrokerName() + " refused the " + std::string(what) + " " + topic + " (" +
                mosquitto_reason_string(reason) + ")");
}

void MqttSession::Changed()
{
    if (interestChanged_)
        interestChanged_();
}

void MqttSession::OnConnect(mosquitto*, void* self, int rc, int, const mosquitto_property* properties)
{
    auto& session = *static_cast<MqttSession*>(self);
    if (!session.Attempting())
        return;
    const std::string broker = session.options_.BrokerName();
    if (rc != 0) {
        if ((rc == MQTT_RC_UNSUPPORTED_PROTOCOL_VERSION || rc == CONNACK_REFUSED_PROTOCOL_VERSION) &&
            session.protocol_ == MQTT_PROTOCOL_V5) {
            session.protocol_ = MQTT_PROTOCOL_V311;
            mosquitto_int_option(session.mosq_, MOSQ_OPT_PROTOCOL_VERSION, session.protocol_);
            return; // the broker closes the connection; Failed tries again
        }
        const bool final = session.refusalFinal_;
        session.Report(Reported::Refused, "MQTT: " + broker + " refused the login (" + ConnackText(rc) + ")" +
                                              (final ? "" : "; retrying"));
        // The broker closes the connection after it: not a loss to be said.
        session.link_ = Link::Waiting;
        session.retryAt_ = Clock::now() + session.backoff_;
        session.backoff_ = std::min<std::chrono::seconds>(session.backoff_ * 2, kLongestBackoff);
        if (final)
            session.RefuseForGood();
        session.Changed();
        return;
    }
    session.link_ = Link::Connected;
    session.refusalFinal_ = false;
    session.probed_.clear();
    std::uint16_t receiveMaximum = 65535;
    mosquitto_property_read_int16(properties, MQTT_PROP_RECEIVE_MAXIMUM, &receiveMaximum, false);
    const std::size_t markers = kMostUnread / kMarkerEvery + 1;
    session.stateWindow_ = std::clamp<std::size_t>(std::min<std::size_t>(receiveMaximum, kSendMaximum) -
                                                       std::min<std::size_t>(receiveMaximum, markers),
                                                   1, kWindow);
    session.backoff_ = kFirstBackoff;
    session.Report(Reported::Connected, "MQTT: connected to " + broker);
    if (session.bridge_ == nullptr)
        return;
    session.subscribed_ = session.bridge_->Names().Subscriptions();
    std::vector<char*> topics;
    for (std::string& topic : session.subscribed_)
        topics.push_back(topic.data());
    mosquitto_subscribe_multiple(session.mosq_, &session.subscriptionMid_, static_cast<int>(topics.size()),
                                 topics.data(), 1, 0, nullptr);
    session.bridge_->Connected();
}

void MqttSession::OnDisconnect(mosquitto*, void* self, int rc, const mosquitto_property*)
{
    auto& session = *static_cast<MqttSession*>(self);
    session.Failed(rc == 0 ? MOSQ_ERR_CONN_LOST : rc, errno);
}

void MqttSession::OnMessage(mosquitto*, void* self, const mosquitto_message* message,
                            const mosquitto_property* properties)
{
    auto& session = *static_cast<MqttSession*>(self);
    // A retained command would run again at every connection, long after it
    // was meant; commands are events, and only new ones count.
    if (session.bridge_ == nullptr || session.link_ != Link::Connected || message->retain)
        return;
    const std::string_view payload(static_cast<const char*>(message->payload),
                                   message->payload != nullptr ? static_cast<std::size_t>(message->payloadlen) : 0);
    // A request (MQTT 5) names where its answer goes.
    char* responseTopic = nullptr;
    void* correlation = nullptr;
    std::uint16_t correlationSize = 0;
    mosquitto_property_read_string(properties, MQTT_PROP_RESPONSE_TOPIC, &responseTopic, false);
    if (responseTopic != nullptr)
        mosquitto_property_read_binary(properties, MQTT_PROP_CORRELATION_DATA, &correlation, &correlationSize, false);
    const std::string_view response = responseTopic != nullptr ? responseTopic : "";
    const std::string_view correlated(static_cast<const char*>(correlation),
                                      correlation != nullptr ? correlationSize : 0);
    if (session.BrokerBehind() || session.heldCount_ > 0)
        session.Hold(message->topic, payload, response, correlated);
    else
        session.bridge_->Receive(message->topic, payload, response, correlated);
    std::free(responseTopic);
    std::free(correlation);
}

void MqttSession::OnPublish(mosquitto*, void* self, int mid, int reason, const mosquitto_property*)
{
    auto& session = *static_cast<MqttSession*>(self);
    ++session.acknowledged_;
    auto& pending = session.unacknowledged_;
    const auto found =
        std::find_if(pending.begin(), pending.end(), [mid](const auto& message) { return message.mid == mid; });
    if (found == pending.end())
        return;
    session.read_ = std::max(session.read_, found->sequence);
    session.retainedInFlight_ -= found->retained ? 1 : 0;
    if (reason >= 128)
        session.ReportRefusal("publication on", found->topic, reason);
    pending.erase(found);
    session.Drain();
}

void MqttSession::OnSubscribe(mosquitto*, void* self, int mid, int count, const int* granted, const mosquitto_property*)
{
    auto& session = *static_cast<MqttSession*>(self);
    if (mid != session.subscriptionMid_)
        return;
    for (int i = 0; i < count && i < static_cast<int>(session.subscribed_.size()); ++i)
        if (granted[i] >= 128)
            session.ReportRefusal("subscription to", session.subscribed_[static_cast<std::size_t>(i)], granted[i]);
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
