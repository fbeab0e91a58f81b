// Creating InterpreterLinks builds the house: after the console, so that the
// door and the security system start as its radio groups show.
#include "core/command/InterpreterLinks.h"

#include "core/command/Statement.h"
#include "core/command/SystemRules.h"
#include "core/seams/Controls.h"

namespace hc {

TInterpreterLinks::TInterpreterLinks(ConsoleControls& console)
    : garageGroup_(&console.RadioGroup1()), securityGroup_(&console.RadioGroup2())
{
    BuildHouse();
}

void TInterpreterLinks::BuildHouse()
{
    house_.BuildHouse(garageGroup_, securityGroup_);
}

void TInterpreterLinks::ValidateCommand(const ParsedCommand& parsed, CommandOutcome& outcome, HouseContext& house)
{
    if (parsed.systemCount != 1) {
        Refuse(outcome, "Invalid instruction.  Your instruction must identify exactly one system (such as 'heat', "
                        "'coffee', or 'fan').");
        return;
    }
    if (RuleOf(parsed.systemWord).check(Statement(parsed), outcome))
        ExecuteCommand(parsed, outcome, house);
}

void TInterpreterLinks::ExecuteCommand(const ParsedCommand& parsed, CommandOutcome& outcome, HouseContext& house)
{
    RuleOf(parsed.systemWord).execute(Statement(parsed), outcome, house);
}

} // namespace hc
