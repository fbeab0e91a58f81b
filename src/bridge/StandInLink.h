#pragma once
// The stand-in house on MQTT, beside the bridge: the clock's topics
// (<base>/clock/set takes {"rate": X}, {"ticks": N}, {"paused": true|false};
// <base>/clock/state, retained, says rate, paused and the simulated minutes
// elapsed), each room's availability (<base>/<room>/availability, retained,
// and .../availability/set taking offline or online), and what discovery
// adds for them: a number for the rate, a switch for paused and a button for
// one simulated minute on the house's device, both availability topics on
// every entity of a room, the climate's action with --thermal, and the
// house's name in the devices' names.
//
// The topics and entities are there when a testing option was given; the
// faults (a room or appliance offline) hold whenever one is set, since only
// a directive of the shell or the room's topic sets one.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/Discovery.h"
#include "bridge/HouseBridge.h"
#include "bridge/Topics.h"
#include "core/system/Simulation.h"

namespace hc::bridge {

class StandInLink final : public ConsoleObserver {
public:
    // Attaches itself to the bridge; both must outlive the other's use, the
    // link is detached when destroyed.
    StandInLink(Simulation& simulation, HouseBridge& bridge, THouse& house, Outbox& outbox);
    ~StandInLink() override;
    StandInLink(const StandInLink&) = delete;
    StandInLink& operator=(const StandInLink&) = delete;

    // Whether the topics and entities are served (a testing option given).
    bool Serving() const { return serving_; }
    std::string ClockSet() const { return topics_.Base() + "/clock/set"; }
    std::string ClockState() const { return topics_.Base() + "/clock/state"; }
    std::string RoomAvailability(const TRoom& room) const;

    // After the bridge's own: the clock's state and every room's availability.
    void Connected();
    // The discovery amended: both availability topics, the names, the
    // climate's action, the clock's entities.
    void Amend(std::vector<Publication>& discovery) const;
    // A message for one of the link's topics; false for any other topic.
    bool Receive(std::string_view topic, std::string_view payload);
    // Whether the bridge may publish the state of, or run a command for,
    // this device (its room and itself online).
    bool Online(const TRoom* room, Device device) const;

    // Told when the rate or paused changed from outside, so that a program
    // whose event loop arms its own timer arms it again.
    std::function<void()> clockChanged;

    void PublishClock();

    // ConsoleObserver
    void SimulatedMinute() override;

private:
    void FaultChanged(const TRoom& room);
    void Log(std::string_view line);

    Simulation& simulation_;
    HouseBridge& bridge_;
    THouse& house_;
    Outbox& outbox_;
    const Topics& topics_;
    bool serving_;
};

} // namespace hc::bridge
