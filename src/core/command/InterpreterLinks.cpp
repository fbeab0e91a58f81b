// Creating InterpreterLinks builds the house: after the console, so that the
// door and the security system start as its radio groups show.
#include "core/command/Interpreter.h"
#include "core/seams/Controls.h"

namespace hc {

TInterpreterLinks::TInterpreterLinks(ConsoleControls* console)
{
    if (console == nullptr) {
        house_.BuildHouse(nullptr, nullptr);
        return;
    }
    garageGroup_ = &console->RadioGroup1();
    securityGroup_ = &console->RadioGroup2();
    house_.BuildHouse(garageGroup_, securityGroup_);
}

} // namespace hc
