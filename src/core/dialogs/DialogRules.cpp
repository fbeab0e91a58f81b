/*
 * Builds the statement fragments the device dialogs share and decides whether a click on a widget
 * opens its dialog. DecideOpening asks RoomHasDevice for the flag that matches the dialog, and
 * both of its refusals name the device through DeviceWord.
 */
#include "core/dialogs/DialogRules.h"
#include "core/seams/Text.h"

namespace hc {

std::string RoomPart(const TRoom& room)
{
    // The blanks keep words apart where a composer joins without any: " fan speed 2" and " kitchen
    // " give " fan speed 2 kitchen ".
    std::string part = LowerCaseAscii(room.GetRoomKeyword());
    part.insert(part.begin(), ' ');
    part.push_back(' ');
    return part;
}

std::string BrewStatement(const TRoom& room)
{
    return LowerCaseAscii(room.GetRoomKeyword()) + " brew coffee";
}

std::string CleanStatement(const TRoom& room)
{
    return LowerCaseAscii(room.GetRoomKeyword()) + " clean coffee";
}

std::string_view DeviceWord(DeviceDialog dialog)
{
    switch (dialog) {
    case DeviceDialog::Thermostat: return "HVAC";
    case DeviceDialog::Fan: return "Fan";
    case DeviceDialog::Music: return "Music";
    case DeviceDialog::Computer: return "Computer";
    case DeviceDialog::Coffee: return "Coffee";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

bool RoomHasDevice(const TRoom& room, DeviceDialog dialog)
{
    switch (dialog) {
    case DeviceDialog::Thermostat: return room.HasHVAC;
    case DeviceDialog::Fan: return room.HasFan;
    case DeviceDialog::Music: return room.HasMusic;
    case DeviceDialog::Computer: return room.HasComputer;
    case DeviceDialog::Coffee: return room.HasCoffee;
    }
    return false;
}

OpeningDecision DecideOpening(DeviceDialog dialog, const TRoom* room)
{
    using Action = OpeningDecision::Action;
    const std::string device(DeviceWord(dialog));
    // The null test has to come first, since RoomHasDevice and the second message dereference the
    // room.
    if (room == nullptr) {
        return {Action::ShowMessage, "nil return value for getRoomFromIcon (in " + device + " AcceptBitBtnPopup)."};
    }
    if (!RoomHasDevice(*room, dialog)) {
        return {Action::ShowMessage, "Room " + room->GetDisplayName() + " does not have " + device + "."};
    }
    return {Action::Open, {}};
}

} // namespace hc
