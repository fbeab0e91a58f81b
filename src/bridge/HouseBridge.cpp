/*
 * Joins the message topics to the console: incoming messages become statements, while house
 * changes and log lines go out through the outbox. Receive checks a message and queues it,
 * RunWaiting takes the queue one message at a time while the console is enabled, and Handle
 * submits the statement itself or those ComposeChange makes. New state after a change is published
 * by the observer methods, not by Handle. answering_, echoed_ and answer_ tie one submitted
 * statement to the log lines and outcome reported while it runs.
 */
#include "bridge/HouseBridge.h"

#include "bridge/ChangeRequests.h"
#include "bridge/Discovery.h"
#include "bridge/StandInLink.h"
#include "core/console/StatementJson.h"
#include "core/house/StateDocument.h"

#include <utility>

namespace hc::bridge {

// Registers itself by address with the house and the console, and the destructor uses both again,
// so they must outlive the bridge.
HouseBridge::HouseBridge(TCommandConsole& console, THouse& house, Topics topics, Outbox& outbox)
    : console_(console), house_(house), topics_(std::move(topics)), outbox_(outbox)
{
    house_.Observers().Add(*this);
    console_.AddObserver(*this);
}

HouseBridge::~HouseBridge()
{
    console_.RemoveObserver(*this);
    house_.Observers().Remove(*this);
}

// Tells everything anew, so a postponed announcement is no longer due and the interval starts
// again from here.
void HouseBridge::Connected()
{
    outbox_.Publish(topics_.Availability(), Topics::kOnline, true);
    Announce();
    PublishEveryState();
    if (standIn_ != nullptr)
        standIn_->Connected();
    nextAnnouncement_ = Clock::now() + kAnnounceEvery;
    announcementDue_ = false;
}

void HouseBridge::AnnounceAgain(Clock::time_point now)
{
    Announce();
    PublishEveryState();
    nextAnnouncement_ = now + kAnnounceEvery;
    announcementDue_ = false;
}

// Has to be called regularly: an announcement that Receive postponed goes out from here, once the
// interval has passed.
void HouseBridge::Service(Clock::time_point now)
{
    if (announcementDue_ && now >= nextAnnouncement_)
        AnnounceAgain(now);
}

void HouseBridge::Announce()
{
    std::vector<Publication> messages = DiscoveryMessages(house_, topics_);
    if (standIn_ != nullptr)
        standIn_->Amend(messages);
    for (const Publication& message : messages)
        outbox_.Publish(message.topic, message.payload, true);
}

void HouseBridge::PublishEveryState()
{
    for (const TRoom* room = house_.RoomList; room != nullptr; room = room->Next)
        for (const DeviceRow& device : Devices())
            if (InRoom(device.device) && HasDevice(room, device.device))
                PublishState(room, device.device);
    for (const DeviceRow& device : Devices())
        if (!InRoom(device.device))
            PublishState(nullptr, device.device);
}

void HouseBridge::PublishState(const TRoom* room, Device device)
{
    // A device that lost its network says nothing.
    if (standIn_ != nullptr && !standIn_->Online(room, device))
        return;
    // Sends the device's whole state, not just the field that changed. Retained, so a client that
    // subscribes later still gets the latest one.
    outbox_.Publish(topics_.State(room, device), JsonLine(DeviceState(room, device, &house_)), true);
}

// Without a response topic a statement still runs, but no answer is sent.
void HouseBridge::Receive(std::string_view topic, std::string_view payload)
{
    Receive(topic, payload, {}, {});
}

void HouseBridge::Receive(std::string_view topic, std::string_view payload, std::string_view responseTopic,
                          std::string_view correlation)
{
    const TopicTarget target = ReadTopic(topic, topics_, house_);
    // Home Assistant came (back) up and has forgotten what it was told.
    if (target.kind == TopicTarget::Kind::HomeAssistantStatus) {
        // Other payloads, such as the one for going offline, are ignored. However many restarts
        // fall within one interval, they set the same flag and lead to a single announcement.
        if (payload == Topics::kOnline) {
            const Clock::time_point now = Clock::now();
            if (now >= nextAnnouncement_)
                AnnounceAgain(now);
            else
                announcementDue_ = true;
        }
        return;
    }
    if (payload.size() > kLargestPayload) {
        Refuse(topic, "the payload is larger than " + std::to_string(kLargestPayload / 1024) + " KiB");
        return;
    }
    if (!ValidUtf8(payload)) {
        Refuse(topic, "the payload is not valid UTF-8");
        return;
    }
    if (target.kind == TopicTarget::Kind::Unknown && standIn_ != nullptr && standIn_->Receive(topic, payload))
        return;
    if (target.kind == TopicTarget::Kind::Unknown) {
        Refuse(topic, "no such topic");
        return;
    }
    // When the queue is full the newest message is refused; those already waiting keep their
    // place.
    if (waiting_.size() >= kMostWaiting) {
        Refuse(topic, std::to_string(kMostWaiting) + " messages already wait for the console; this one is dropped");
        return;
    }
    // Copied into strings of its own, because the views need not outlive this call while the
    // message may wait for a dialog to close.
    waiting_.push_back(
        {std::string(topic), std::string(payload), std::string(responseTopic), std::string(correlation)});
    RunWaiting();
}

void HouseBridge::RunWaiting()
{
    // A statement never runs inside another (the log lines of one would mix
    // with the next's) nor while a dialog holds the console locked; a help
    // screen never locks it, so nothing waits for one.
    if (running_)
        return;
    // Submitting can bring control back here, for instance through LockChanged. The flag makes
    // that inner call return, and the outer loop picks up whatever was queued meanwhile. The
    // console is asked again before each message, since the previous one may have left it locked.
    running_ = true;
    while (!waiting_.empty() && console_.IsEnabled()) {
        // Taken out of the queue before it is handled, as the queue may grow during Handle. The
        // local must live until Handle returns, because answering_ points to it.
        const Message message = std::move(waiting_.front());
        waiting_.pop_front();
        Handle(message);
    }
    running_ = false;
}

void HouseBridge::Handle(const Message& message)
{
    // Read again instead of kept from Receive: the target points to a room, and the house may have
    // changed while the message waited.
    const TopicTarget target = ReadTopic(message.topic, topics_, house_);
    if (target.kind == TopicTarget::Kind::Statement) {
        // The command line takes one line; a blank one it ignores.
        if (message.payload.find_first_of("\r\n") != std::string::npos) {
            Refuse(message.topic, "a statement is one line");
            return;
        }
        if (message.payload.find_first_not_of(' ') == std::string::npos) {
            Refuse(message.topic, "the statement is empty");
            return;
        }
        if (message.responseTopic.empty()) {
            Submit({message.payload});
            return;
        }
        // Set before Submit, because LogAppended and StatementConcluded look at it while the
        // statement runs. It is cleared again afterwards in case no conclusion was reported, so no
        // pointer to the message is left behind.
        answering_ = &message;
        echoed_ = false;
        answer_.clear();
        Submit({message.payload});
        answering_ = nullptr;
        return;
    }
    if (standIn_ != nullptr && !standIn_->Online(target.room, target.device)) {
        // As a device that lost its network: the command never reaches it.
        outbox_.Publish(topics_.Log(), "Dropped on " + message.topic + ": " + RoomLevel(*target.room) + " is offline.",
                        false);
        return;
    }
    const Composition composition = ComposeChange(target, message.payload, house_);
    if (!composition.refusal.empty()) {
        Refuse(message.topic, composition.refusal);
        return;
    }
    if (composition.statements.empty()) {
        // Nothing differs, as an Apply without a change: the state is said
        // again, so that a dashboard that moved ahead of it moves back.
        PublishState(target.room, target.device);
        return;
    }
    Submit(composition.statements);
}

void HouseBridge::Submit(const std::vector<std::string>& statements)
{
    console_.Submit(statements, TCommandConsole::LogBound::Trimmed);
}

// The full stop is added here, so a reason is passed without one: "no such topic" on topic T gives
// "Refused on T: no such topic." The line is not retained.
void HouseBridge::Refuse(std::string_view topic, std::string_view reason)
{
    std::string line = "Refused on ";
    line += topic;
    line += ": ";
    line += reason;
    line += '.';
    outbox_.Publish(topics_.Log(), line, false);
}

// The same condition as in PublishEveryState, so no state goes out for a device the room does not
// have.
void HouseBridge::ApplianceChanged(const TRoom& room, WidgetKind appliance)
{
    if (HasDevice(&room, ApplianceDevice(appliance)))
        PublishState(&room, ApplianceDevice(appliance));
}

void HouseBridge::GarageDoorChanged(const TGarageDoor&)
{
    PublishState(nullptr, Device::GarageDoor);
}

void HouseBridge::SecurityChanged(const TSecurity&)
{
    PublishState(nullptr, Device::Security);
}

// Every line, whatever its source: a dashboard follows the house as the
// console's log shows it.
void HouseBridge::LogAppended(const std::string& line)
{
    // While a statement is being answered, the first line sets echoed_ and is left out of the
    // answer; later ones are appended. Of three lines logged, the answer holds the last two.
    outbox_.Publish(topics_.Log(), line, false);
    // The statement's echo is the object's "statement".
    if (answering_ != nullptr && std::exchange(echoed_, true))
        AppendAnswerLine(answer_, line);
}

void HouseBridge::StatementConcluded(std::string_view statement, const CommandOutcome& outcome)
{
    if (answering_ == nullptr)
        return;
    // Clearing answering_ once the answer is sent limits a message to one answer and stops later
    // log lines from being collected.
    std::string object;
    AppendStatementObject(object, statement, outcome, answer_);
    outbox_.Answer(answering_->responseTopic, object, answering_->correlation);
    answering_ = nullptr;
}

void HouseBridge::LockChanged(bool enabled)
{
    // Messages that came in while the console was locked are taken up here. If wake_ is set,
    // running them is left to it; otherwise they run within this notification.
    if (!enabled || waiting_.empty())
        return;
    if (wake_)
        wake_();
    else
        RunWaiting();
}

} // namespace hc::bridge
