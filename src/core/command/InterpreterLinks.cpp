// Creating InterpreterLinks builds the house: after the console, so that the
// door and the security system start as its radio groups show, and every
// room is bound to its widgets.
#include "command/Interpreter.h"
#include "house/RoomTable.h"
#include "seams/Controls.h"

namespace hc {

TInterpreterLinks::TInterpreterLinks(ConsoleSurface* console)
{
    if (console == nullptr) {
        house_.BuildHouse(nullptr, nullptr);
        return;
    }
    garageGroup_ = &console->GarageDoorGroup();
    securityGroup_ = &console->SecurityGroup();
    house_.BuildHouse(garageGroup_, securityGroup_);
    for (const WidgetRow& row : kWidgetTable) {
        console->AssociateRoomNameWithIcons(house_, row.room, console->FindWidget(row.hvac),
                                            console->FindWidget(row.fan), console->FindWidget(row.music),
                                            console->FindWidget(row.computer), console->FindWidget(row.coffee));
    }
}

} // namespace hc
