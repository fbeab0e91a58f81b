#include "core/system/Simulation.h"

#include "core/system/StateFile.h"

namespace hc {
namespace {

// A burst runs some hundred thousand statements a second: a look at the
// clock every 64 lines keeps a save's spacing to well within a millisecond.
constexpr unsigned kLinesPerCheck = 64;

} // namespace

bool PrepareSimulation(const RunOptions& options, SimulationSetup& setup, std::string& error)
{
    setup.options = options;
    setup.restored.reset();
    if (options.statePath.empty())
        return true;
    StateJson document;
    std::string why;
    switch (ReadStateFile(options.statePath, document, why)) {
    case StateRead::Read: setup.restored = std::move(document); return true;
    case StateRead::Missing:
        if (CanCreateStateFile(options.statePath, why))
            return true;
        break;
    case StateRead::Refused: break;
    }
    error = "state file '" + options.statePath + "': " + why;
    return false;
}

Simulation::Simulation(HouseSystem& system, const SimulationSetup& setup,
                       std::function<void(const std::string&)> complain)
    : system_(system), options_(setup.options), complain_(std::move(complain)),
      clock_(system.Console(), setup.options.clockRate.value_or(1))
{
    // Gradual first, so that the restore's thermostat settings leave a
    // saved temperature where it was.
    if (options_.thermal)
        thermal_ = std::make_unique<ThermalModel>(system_.House(), options_.outside.value_or(kDefaultOutside));
    if (setup.restored)
        RestoreHouse(system_, *setup.restored);
    // Observers hear of every log line: only what needs the minutes is one.
    if (options_.Any())
        clock_.CountMinutes();
    if (thermal_)
        system_.Console().AddObserver(*this);
    if (!options_.statePath.empty()) {
        system_.House().Observers().Add(*this);
        // A missing file is created with the house as it starts.
        if (!setup.restored)
            Save(Clock::now());
    }
}

Simulation::~Simulation()
{
    Finish();
    if (!options_.statePath.empty())
        system_.House().Observers().Remove(*this);
    if (thermal_)
        system_.Console().RemoveObserver(*this);
}

void Simulation::SimulatedMinute()
{
    if (thermal_)
        thermal_->Step();
}

void Simulation::ApplianceChanged(const TRoom&, WidgetKind)
{
    Changed();
}

void Simulation::GarageDoorChanged(const TGarageDoor&)
{
    Changed();
}

void Simulation::SecurityChanged(const TSecurity&)
{
    Changed();
}

void Simulation::Changed()
{
    if (dirty_)
        return;
    dirty_ = true;
    // The line that made the first change since a save looks at once: a
    // change after a quiet second is saved with its own line.
    linesSinceCheck_ = kLinesPerCheck - 1;
    if (pending_)
        pending_();
}

Simulation::Clock::time_point Simulation::SaveDue() const
{
    return dirty_ ? lastSave_ + kSaveSpacing : Clock::time_point::max();
}

void Simulation::Service(Clock::time_point now)
{
    if (dirty_ && now >= lastSave_ + kSaveSpacing)
        Save(now);
}

void Simulation::ServiceAfterLine()
{
    if (!dirty_ || ++linesSinceCheck_ < kLinesPerCheck)
        return;
    linesSinceCheck_ = 0;
    Service(Clock::now());
}

void Simulation::Finish()
{
    if (dirty_)
        Save(Clock::now());
}

void Simulation::Save(Clock::time_point now)
{
    dirty_ = false;
    lastSave_ = now;
    std::string error;
    if (WriteStateFile(options_.statePath, JsonLine(HouseDocument(system_.House())) + "\n", error)) {
        ++saves_;
        if (failing_ && complain_)
            complain_("state file '" + options_.statePath + "' saved again");
        failing_ = false;
        return;
    }
    // Said once until it works again; the next change tries again.
    if (!failing_ && complain_)
        complain_("state file: " + error);
    failing_ = true;
}

} // namespace hc
