#include "bridge/StandInLink.h"

#include <nlohmann/json.hpp>

#include "core/console/SimClock.h"
#include "core/house/StateDocument.h"

namespace hc::bridge {
namespace {

using Json = nlohmann::ordered_json;

Json Availability(const std::string& topic)
{
    return {{"topic", topic}, {"payload_available", Topics::kOnline}, {"payload_not_available", Topics::kOffline}};
}

// The rate as a JSON number that reads as the user wrote it (0.1, not
// 0.10000000000000001).
Json RateJson(double rate)
{
    return Json::parse(FormatClockRate(rate));
}

} // namespace

StandInLink::StandInLink(Simulation& simulation, HouseBridge& bridge, THouse& house, Outbox& outbox)
    : simulation_(simulation), bridge_(bridge), house_(house), outbox_(outbox), topics_(bridge.Names()),
      serving_(simulation.Options().Any())
{
    bridge_.SetStandIn(this);
    simulation_.Faults().changed = [this](const TRoom& room, std::optional<WidgetKind>) { FaultChanged(room); };
    if (serving_)
        simulation_.System().Console().AddObserver(*this);
}

StandInLink::~StandInLink()
{
    if (serving_)
        simulation_.System().Console().RemoveObserver(*this);
    simulation_.Faults().changed = {};
    bridge_.SetStandIn(nullptr);
}

std::string StandInLink::RoomAvailability(const TRoom& room) const
{
    return topics_.Base() + "/" + RoomLevel(room) + "/availability";
}

void StandInLink::Connected()
{
    if (!serving_)
        return;
    PublishClock();
    for (const TRoom* room = house_.RoomList; room != nullptr; room = room->Next)
        outbox_.Publish(RoomAvailability(*room),
                        simulation_.Faults().RoomOnline(*room) ? Topics::kOnline : Topics::kOffline, true);
}

void StandInLink::PublishClock()
{
    const SimClock& clock = simulation_.TimeClock();
    const Json state = {{"rate", RateJson(clock.Rate())}, {"paused", clock.Paused()}, {"minutes", clock.Minutes()}};
    outbox_.Publish(ClockState(), state.dump(), true);
}

void StandInLink::SimulatedMinute()
{
    PublishClock();
}

bool StandInLink::Online(const TRoom* room, Device device) const
{
    if (room == nullptr)
        return true;
    const std::optional<WidgetKind> appliance = DeviceOf(device).appliance;
    return appliance ? simulation_.Faults().ApplianceOnline(*room, *appliance) : simulation_.Faults().RoomOnline(*room);
}

void StandInLink::FaultChanged(const TRoom& room)
{
    if (serving_)
        outbox_.Publish(RoomAvailability(room),
                        simulation_.Faults().RoomOnline(room) ? Topics::kOnline : Topics::kOffline, true);
    // Back on the network, the room says where it stands now.
    for (const DeviceRow& device : Devices())
        if (InRoom(device.device) && HasDevice(&room, device.device) && Online(&room, device.device))
            bridge_.PublishStateOf(&room, device.device);
}

void StandInLink::Log(std::string_view line)
{
    outbox_.Publish(topics_.Log(), line, false);
}

bool StandInLink::Receive(std::string_view topic, std::string_view payload)
{
    if (!serving_)
        return false;
    const std::string refused = "Refused on " + std::string(topic) + ": ";
    if (topic == ClockSet()) {
        Json request;
        try {
            request = Json::parse(payload);
        } catch (const Json::parse_error&) {
        }
        if (!request.is_object() || request.empty()) {
            Log(refused + "the payload must be a JSON object with \"rate\", \"ticks\" or \"paused\".");
            return true;
        }
        // Every key is checked before any is applied: a refused request
        // changes nothing.
        for (const auto& [key, value] : request.items()) {
            if (key == "rate") {
                if (!value.is_number() ||
                    !(value.get<double>() >= SimClock::kSlowestRate && value.get<double>() <= SimClock::kFastestRate)) {
                    Log(refused + "\"rate\" must be a number from 0.1 to 100.");
                    return true;
                }
            } else if (key == "ticks") {
                if (!value.is_number_integer() || value.get<long long>() < 0 ||
                    value.get<long long>() > SimClock::kMostTicks) {
                    Log(refused + "\"ticks\" must be a whole number from 0 to " + std::to_string(SimClock::kMostTicks) +
                        ".");
                    return true;
                }
            } else if (key == "paused") {
                if (!value.is_boolean()) {
                    Log(refused + "\"paused\" must be true or false.");
                    return true;
                }
            } else {
                Log(refused + "\"" + key + "\" is no setting of the clock.");
                return true;
            }
        }
        SimClock& clock = simulation_.TimeClock();
        if (request.contains("rate"))
            clock.SetRate(request["rate"].get<double>());
        if (request.contains("paused"))
            clock.SetPaused(request["paused"].get<bool>());
        // As :tick does: the ticks run now, whether the clock is paused or
        // not; a dialog that holds the console makes them do nothing.
        if (request.contains("ticks"))
            clock.RunTicks(request["ticks"].get<long long>());
        PublishClock();
        if (clockChanged)
            clockChanged();
        return true;
    }
    // <base>/<room>/availability/set
    const std::string& base = topics_.Base();
    constexpr std::string_view kTail = "/availability/set";
    if (topic.size() > base.size() + 1 + kTail.size() && topic.substr(0, base.size()) == base &&
        topic[base.size()] == '/' && topic.substr(topic.size() - kTail.size()) == kTail) {
        const std::string_view level = topic.substr(base.size() + 1, topic.size() - base.size() - 1 - kTail.size());
        TRoom* room = nullptr;
        for (TRoom* r = house_.RoomList; r != nullptr; r = r->Next)
            if (RoomLevel(*r) == level)
                room = r;
        if (room == nullptr)
            return false;
        if (payload != Topics::kOnline && payload != Topics::kOffline) {
            Log(refused + "the payload must be \"online\" or \"offline\".");
            return true;
        }
        simulation_.Faults().Set(house_, room->GetRoomKeyword(), std::nullopt, payload == Topics::kOnline);
        return true;
    }
    return false;
}

void StandInLink::Amend(std::vector<Publication>& discovery) const
{
    if (!serving_)
        return;
    const std::string& name = simulation_.Options().houseName;
    const std::string houseAvailability = topics_.Availability();
    for (Publication& message : discovery) {
        Json config = Json::parse(message.payload);
        Json& device = config["device"];
        // A room's entity is known by its device's via_device.
        const TRoom* room = nullptr;
        if (device.contains("via_device")) {
            for (const TRoom* r = house_.RoomList; r != nullptr; r = r->Next)
                if (device["identifiers"][0] == topics_.NodeId() + "_" + RoomLevel(*r))
                    room = r;
        }
        if (!name.empty())
            device["name"] = room != nullptr ? name + " " + room->GetDisplayName() : name;
        config.erase("availability_topic");
        config.erase("payload_available");
        config.erase("payload_not_available");
        Json availability = Json::array({Availability(houseAvailability)});
        if (room != nullptr)
            availability.push_back(Availability(RoomAvailability(*room)));
        config["availability"] = std::move(availability);
        config["availability_mode"] = "all";
        if (simulation_.Thermal() != nullptr && config.contains("current_temperature_topic")) {
            config["action_topic"] = config["current_temperature_topic"];
            config["action_template"] = "{{ value_json." + std::string(kHvacActionKey) + " }}";
        }
        message.payload = config.dump();
    }

    // The clock, on the house's device.
    Json houseDevice = HouseDevice(topics_);
    if (!name.empty())
        houseDevice["name"] = name;
    const auto entity = [&](std::string_view component, std::string_view object, std::string_view label) {
        Json config = EntityIds(component, label, std::string(object), houseDevice, topics_);
        config["availability"] = Json::array({Availability(houseAvailability)});
        config["availability_mode"] = "all";
        return config;
    };
    Json rate = entity("number", "clock_rate", "Clock rate");
    rate.update({{"command_topic", ClockSet()},
                 {"command_template", "{\"rate\": {{ value }}}"},
                 {"state_topic", ClockState()},
                 {"value_template", "{{ value_json.rate }}"},
                 {"min", SimClock::kSlowestRate},
                 {"max", SimClock::kFastestRate},
                 {"step", 0.1},
                 {"mode", "box"},
                 {"icon", "mdi:clock-fast"}});
    discovery.push_back({topics_.Discovery("number", "clock_rate"), rate.dump()});
    Json paused = entity("switch", "clock_paused", "Clock paused");
    paused.update({{"command_topic", ClockSet()},
                   {"payload_on", "{\"paused\": true}"},
                   {"payload_off", "{\"paused\": false}"},
                   {"state_topic", ClockState()},
                   {"value_template", "{{ 'ON' if value_json.paused else 'OFF' }}"},
                   {"state_on", "ON"},
                   {"state_off", "OFF"},
                   {"icon", "mdi:pause"}});
    discovery.push_back({topics_.Discovery("switch", "clock_paused"), paused.dump()});
    Json minute = entity("button", "clock_minute", "Run one simulated minute");
    // Four ticks of 300 ms make the simulated minute the coffee counts.
    minute.update({{"command_topic", ClockSet()}, {"payload_press", "{\"ticks\": 4}"}, {"icon", "mdi:clock-plus"}});
    discovery.push_back({topics_.Discovery("button", "clock_minute"), minute.dump()});
}

} // namespace hc::bridge
