#pragma once
// What the coffee dialog shows of a pot: the state and age lines, which cup
// is pictured and whether the pot can be cleaned. "Make &Fresh Pot" is always
// enabled and has no state here.
#include <string>

#include "core/dialogs/DialogRules.h"

namespace hc {

class CoffeeControls {
public:
    void Fill(const TCoffee& coffee);

    const std::string& StateLine() const { return stateLine_; } // Label1
    const std::string& AgeLine() const { return ageLine_; }     // Label2
    bool FullCupVisible() const { return fullCupVisible_; }     // Image1
    bool EmptyCupVisible() const { return emptyCupVisible_; }   // Image2
    bool CleanPotEnabled() const { return cleanPotEnabled_; }   // "&Clean Pot"

private:
    std::string stateLine_ = "Coffee has been made.";
    std::string ageLine_ = "This coffee was made 333 minutes ago.";
    bool fullCupVisible_ = true;
    bool emptyCupVisible_ = true;
    bool cleanPotEnabled_ = true;
};

} // namespace hc
