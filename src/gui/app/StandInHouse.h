#pragma once
// The desktop's side of the stand-in house for testing automations: the
// simulation over the console's system, its clock driving the console's
// timer at the rate given, its saves made between events, and the rate
// shown in the console's title.
#include <QObject>
#include <QTimer>

#include <memory>

#include "core/system/Simulation.h"

namespace hc::bridge {
class StandInLink;
}

namespace hcgui {

class HouseApp;

class StandInHouse final : public QObject {
public:
    // Restores the state file into the widgets at once; call before the
    // house is served or shown.
    StandInHouse(HouseApp& app, const hc::SimulationSetup& setup);
    ~StandInHouse() override;

    hc::Simulation& Simulation() { return *simulation_; }
    // Runs the console's timer from the simulation's clock from now on: with
    // a rate other than 1, or a rate that may change while served.
    void TakeClock();
    // The console's title, with the rate when it is not 1.
    void ShowRate();
    // Served with the testing options: the clock may change over MQTT.
    void Serve(hc::bridge::StandInLink& link);

private:
    void ArmTick();
    void ArmSave();

    HouseApp& app_;
    std::unique_ptr<hc::Simulation> simulation_;
    QTimer saveTimer_;
    bool clockTaken_ = false;
};

} // namespace hcgui
