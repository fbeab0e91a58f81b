/*
 * Turns the dialog's power selection into at most one switching statement, and none when the
 * computer already is as selected; filling and clicking both go through Select, so the selection
 * and the two pictures change together.
 */
#include "core/dialogs/ComputerControls.h"

namespace hc {

std::vector<std::string> ComposeComputer(std::optional<bool> powerOn, const TComputer& computer,
                                         const std::string& roomPart)
{
    std::vector<std::string> statements;
    // An empty selection equals neither true nor false, so it yields no statement.
    if (powerOn == true && !computer.IsOn()) {
        statements.push_back(" on computer " + roomPart);
    } else if (powerOn == false && computer.IsOn()) {
        statements.push_back(" off computer " + roomPart);
    }
    return statements;
}

void ComputerControls::Fill(const TComputer& computer)
{
    Select(computer.IsOn());
}

void ComputerControls::RadioGroup1Click(bool on)
{
    Select(on);
}

void ComputerControls::Select(bool on)
{
    powerOn_ = on;
    onPictureVisible_ = on;
    offPictureVisible_ = !on;
}

std::vector<std::string> ComputerControls::Compose(const TComputer& computer, const std::string& roomPart) const
{
    return ComposeComputer(powerOn_, computer, roomPart);
}

} // namespace hc
