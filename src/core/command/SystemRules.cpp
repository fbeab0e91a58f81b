#include "core/command/SystemRules.h"

#include <array>

namespace hc {
namespace {

bool NoChecks(const Statement&, CommandOutcome&)
{
    return true;
}
// Only an injected vocabulary can name a system the language does not know.
void NoExecution(const Statement&, CommandOutcome& outcome, HouseContext&)
{
    outcome.response.clear();
}

// By SystemWord.
constexpr std::array<SystemRule, kSystemWords> kSystemRules = {{
    {NoChecks, NoExecution},                                    // None
    {CheckAirConditioning, ExecuteAirConditioning},             // AIRCONDITIONING
    {CheckAmbientTemperature, ExecuteAmbientTemperature},       // AMBIENTTEMPERATURE
    {CheckComputer, ExecuteComputer},                           // COMPUTER
    {CheckCoffee, ExecuteCoffee},                               // COFFEE
    {CheckFan, ExecuteFan},                                     // FAN
    {CheckGarageDoor, ExecuteGarageDoor},                       // GARAGEDOOR
    {CheckHeat, ExecuteHeat},                                   // HEAT
    {CheckMusic, ExecuteMusic},                                 // MUSIC
    {CheckSecuritySystem, ExecuteSecuritySystem},               // SECURITYSYSTEM
    {CheckThermostatTemperature, ExecuteThermostatTemperature}, // THERMOSTATTEMPERATURE
}};

} // namespace

const SystemRule& RuleOf(SystemWord system)
{
    return kSystemRules[static_cast<std::size_t>(system)];
}

} // namespace hc
