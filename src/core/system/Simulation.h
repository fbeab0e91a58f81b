#pragma once
// The stand-in house for testing automations, over a built system: the
// clock at its rate, the state file restored and kept, the thermal model,
// and the availability faults. Both programs make one from their run
// options (core/system/RunOptions.h) and hand it their loop's time; with no
// option given it changes nothing and saves nothing.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/console/SimClock.h"
#include "core/house/Availability.h"
#include "core/house/StateDocument.h"
#include "core/house/Thermal.h"
#include "core/system/HouseSystem.h"
#include "core/system/RunOptions.h"

namespace hc {

// What start-up found before the system was built: the state to restore.
struct SimulationSetup {
    RunOptions options;
    // The checked document of the state file; none when there is none yet.
    std::optional<StateJson> restored;
};

// Reads and checks the state file, if any, before anything is built or
// published. False with one line in `error` (the file and its first bad
// field) when the program must end with status 1; the file is untouched.
bool PrepareSimulation(const RunOptions& options, SimulationSetup& setup, std::string& error);

class Simulation final : public ConsoleObserver, public HouseObserver {
public:
    using Clock = SimClock::Clock;
    // How often a burst of changes is saved at the most.
    static constexpr auto kSaveSpacing = std::chrono::seconds(1);

    // Restores the state, makes the rooms gradual with --thermal, and
    // writes the state file at once when it was missing. `complain` hears
    // one line for each save that failed (and the next that succeeded).
    Simulation(HouseSystem& system, const SimulationSetup& setup,
               std::function<void(const std::string&)> complain = {});
    // Saves what is not saved yet: a clean exit always leaves the last state.
    ~Simulation() override;
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    const RunOptions& Options() const { return options_; }
    HouseSystem& System() { return system_; }
    SimClock& TimeClock() { return clock_; }
    Availability& Faults() { return faults_; }
    ThermalModel* Thermal() { return thermal_.get(); }

    // Whether changes wait to be saved, and when the next save may run.
    bool SavePending() const { return dirty_; }
    Clock::time_point SaveDue() const;
    // Saves if a change waits and the spacing allows; call after an input
    // line or event, never in the middle of a statement.
    void Service(Clock::time_point now);
    // The same after each line of a burst: the clock is read only every
    // so many lines while a change waits, so that a script's statements
    // do not each pay for it.
    void ServiceAfterLine();
    // Saves now whatever the spacing (the end of the program).
    void Finish();
    // Told when a change starts to wait for its save: a program with an
    // event loop arms a timer for SaveDue() there.
    void OnSavePending(std::function<void()> pending) { pending_ = std::move(pending); }
    // The number of times the file was written; for the bench and tests.
    long long Saves() const { return saves_; }

    // ConsoleObserver
    void SimulatedMinute() override;
    // HouseObserver
    void ApplianceChanged(const TRoom& room, WidgetKind appliance) override;
    void GarageDoorChanged(const TGarageDoor& door) override;
    void SecurityChanged(const TSecurity& security) override;

private:
    void Changed();
    void Save(Clock::time_point now);

    HouseSystem& system_;
    RunOptions options_;
    std::function<void(const std::string&)> complain_;
    std::function<void()> pending_;
    SimClock clock_;
    Availability faults_;
    std::unique_ptr<ThermalModel> thermal_;
    bool dirty_ = false;
    unsigned linesSinceCheck_ = 0;
    bool failing_ = false;
    Clock::time_point lastSave_{};
    long long saves_ = 0;
};

} // namespace hc
