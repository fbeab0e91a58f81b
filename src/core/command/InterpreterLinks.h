#pragma once
// The hidden window that builds the house, and the interpreter's two stages:
// validation and execution of parsed statements.
#include "core/command/HouseContext.h"
#include "core/command/ParsedCommand.h"
#include "core/house/House.h"

namespace hc {

class ConsoleControls;
class RadioGroup;

class TInterpreterLinks {
public:
    // Builds the house; the console's radio groups give the starting state
    // of door and security. The console binds the rooms to its widgets when
    // start-up attaches the house to it.
    explicit TInterpreterLinks(ConsoleControls& console);
    TInterpreterLinks(const TInterpreterLinks&) = delete;
    TInterpreterLinks& operator=(const TInterpreterLinks&) = delete;

    // The house built anew from the radio groups as they stand, as this
    // window's creation builds it; every room, the door and the security
    // system are new objects, so references to the old ones are left behind.
    void BuildHouse();

    THouse& House() { return house_; }
    const THouse& House() const { return house_; }
    HouseContext Context() { return HouseContext{house_, garageGroup_, securityGroup_}; }

    // Refuses a malformed statement with its rule's message, or executes it.
    static void ValidateCommand(const ParsedCommand& parsed, CommandOutcome& outcome, HouseContext& house);
    // Carries a validated statement out and composes the answer. It trusts
    // validation: a statement reaches it with exactly one system word.
    static void ExecuteCommand(const ParsedCommand& parsed, CommandOutcome& outcome, HouseContext& house);

private:
    THouse house_;
    // The console's, for the statements' door and security; never none.
    RadioGroup* garageGroup_;
    RadioGroup* securityGroup_;
};

} // namespace hc
