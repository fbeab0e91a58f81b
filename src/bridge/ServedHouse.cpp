#include "bridge/ServedHouse.h"

namespace hc::bridge {

ServedHouse::ServedHouse(const BridgeOptions& options, TCommandConsole& console, THouse& house,
                         MqttSession::StatusLine statusLine)
    : session_(options, std::move(statusLine)),
      bridge_(console, house, Topics(options.baseTopic, options.discoveryPrefix), session_)
{
    session_.Attach(bridge_);
}

ServedHouse::~ServedHouse()
{
    Finish();
}

MqttSession::Start ServedHouse::WaitForBroker(const std::function<bool()>& stopAsked)
{
    return session_.Begin(kFirstConnectionPatience, stopAsked);
}

void ServedHouse::Finish()
{
    if (finished_)
        return;
    finished_ = true;
    session_.Finish(kEndPatience);
}

} // namespace hc::bridge
