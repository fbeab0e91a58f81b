#pragma once
// The language's systems, one row each: the checks that validation runs on a
// statement for the system, and its execution on the house. As the parser's
// words are settled once in the vocabulary, a statement's system is settled
// once by its row; nothing after the parser compares a keyword as text.
#include "core/command/HouseContext.h"
#include "core/command/Statement.h"

namespace hc {

struct SystemRule {
    // The group's checks in order; false once one has refused the statement.
    bool (*check)(const Statement& statement, CommandOutcome& outcome);
    // Carries the statement out and composes the answer.
    void (*execute)(const Statement& statement, CommandOutcome& outcome, HouseContext& context);
};

// The row of a system; SystemWord::None has one that checks and does nothing.
const SystemRule& RuleOf(SystemWord system);

// Each system's checks (Validate.cpp) and execution (Execute.cpp), as the
// rows hold them.
bool CheckHeat(const Statement& s, CommandOutcome& outcome);
bool CheckAirConditioning(const Statement& s, CommandOutcome& outcome);
bool CheckAmbientTemperature(const Statement& s, CommandOutcome& outcome);
bool CheckThermostatTemperature(const Statement& s, CommandOutcome& outcome);
bool CheckFan(const Statement& s, CommandOutcome& outcome);
bool CheckMusic(const Statement& s, CommandOutcome& outcome);
bool CheckComputer(const Statement& s, CommandOutcome& outcome);
bool CheckCoffee(const Statement& s, CommandOutcome& outcome);
bool CheckSecuritySystem(const Statement& s, CommandOutcome& outcome);
bool CheckGarageDoor(const Statement& s, CommandOutcome& outcome);

void ExecuteHeat(const Statement& s, CommandOutcome& outcome, HouseContext& context);
void ExecuteAirConditioning(const Statement& s, CommandOutcome& outcome, HouseContext& context);
void ExecuteAmbientTemperature(const Statement& s, CommandOutcome& outcome, HouseContext& context);
void ExecuteThermostatTemperature(const Statement& s, CommandOutcome& outcome, HouseContext& context);
void ExecuteFan(const Statement& s, CommandOutcome& outcome, HouseContext& context);
void ExecuteMusic(const Statement& s, CommandOutcome& outcome, HouseContext& context);
void ExecuteComputer(const Statement& s, CommandOutcome& outcome, HouseContext& context);
void ExecuteCoffee(const Statement& s, CommandOutcome& outcome, HouseContext& context);
void ExecuteSecuritySystem(const Statement& s, CommandOutcome& outcome, HouseContext& context);
void ExecuteGarageDoor(const Statement& s, CommandOutcome& outcome, HouseContext& context);

} // namespace hc
