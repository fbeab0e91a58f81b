#pragma once
// Validation and execution of parsed statements, and the hidden window that
// builds the house and binds it to the console.
#include <string_view>

#include "command/ParsedCommand.h"
#include "house/House.h"

namespace hc {

class RadioGroup;
class Widget;

// The house as the interpreter changes it. The radio groups are the console's
// garage and security groups; none when the house runs without a console.
struct HouseContext {
    THouse& house;
    RadioGroup* garageGroup = nullptr;
    RadioGroup* securityGroup = nullptr;
};

// What creating InterpreterLinks needs of the console window.
class ConsoleSurface {
public:
    virtual ~ConsoleSurface() = default;
    virtual RadioGroup& GarageDoorGroup() = 0;  // RadioGroup1: "Open", "Closed"
    virtual RadioGroup& SecurityGroup() = 0;    // RadioGroup2: "Enabled", "Not active"
    // The console's control of that name ("BitBtn53"); none for "".
    virtual Widget* FindWidget(std::string_view controlName) = 0;
    virtual void AssociateRoomNameWithIcons(THouse& house, std::string_view roomName, Widget* hvacWidget,
                                            Widget* fanWidget, Widget* musicWidget, Widget* computerWidget,
                                            Widget* coffeeWidget) = 0;
};

class TInterpreterLinks {
public:
    // Builds the house; with a console its radio groups give the starting
    // state of door and security, and every room is bound to its widgets.
    explicit TInterpreterLinks(ConsoleSurface* console);
    TInterpreterLinks(const TInterpreterLinks&) = delete;
    TInterpreterLinks& operator=(const TInterpreterLinks&) = delete;

    THouse& House() { return house_; }
    const THouse& House() const { return house_; }
    HouseContext Context() { return HouseContext{house_, garageGroup_, securityGroup_}; }

    // Refuses a malformed statement with its rule's message, or executes it.
    static void ValidateCommand(const ParsedCommand& parsed, CommandOutcome& outcome, HouseContext& house);
    // Carries the statement out and composes the answer.
    static void ExecuteCommand(const ParsedCommand& parsed, CommandOutcome& outcome, HouseContext& house);

private:
    THouse house_;
    RadioGroup* garageGroup_ = nullptr;
    RadioGroup* securityGroup_ = nullptr;
};

} // namespace hc
