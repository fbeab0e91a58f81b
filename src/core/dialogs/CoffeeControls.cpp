#include "core/dialogs/CoffeeControls.h"

namespace hc {

void CoffeeControls::Fill(const TCoffee& coffee)
{
    if (coffee.IsBrewed()) {
        stateLine_ = "Coffee has been made.";
        // The minutes are shown as they are, also past the widget's "OLD".
        ageLine_ = "This coffee was made " + std::to_string(coffee.GetAge()) + " minutes ago.";
        fullCupVisible_ = true;
        emptyCupVisible_ = false;
        cleanPotEnabled_ = true;
    } else {
        ageLine_.clear();
        stateLine_ = "Coffee pot is cleaned.";
        emptyCupVisible_ = true;
        fullCupVisible_ = false;
        cleanPotEnabled_ = false;
    }
}

} // namespace hc
