#pragma once
// The computer dialog's power group and its two monitor pictures.
#include <optional>
#include <string>
#include <vector>

#include "core/dialogs/DialogRules.h"

namespace hc {

// "On" or "Off" selected, none when no item is.
std::vector<std::string> ComposeComputer(std::optional<bool> powerOn, const TComputer& computer,
                                         const std::string& roomPart);

class ComputerControls {
public:
    // Selects "On" or "Off" as the computer is; the picture follows.
    void Fill(const TComputer& computer);
    // The user changed the selection; the picture follows.
    void RadioGroup1Click(bool on);

    std::vector<std::string> Compose(const TComputer& computer, const std::string& roomPart) const;

    // Empty while no item is selected (before the first opening).
    std::optional<bool> PowerOn() const { return powerOn_; }
    // Image1, the blank grey screen, and Image2, the red "01" on top of it.
    // Both stand as designed until the first selection.
    bool OffPictureVisible() const { return offPictureVisible_; }
    bool OnPictureVisible() const { return onPictureVisible_; }

private:
    void Select(bool on);

    std::optional<bool> powerOn_;
    bool offPictureVisible_ = true;
    bool onPictureVisible_ = true;
};

} // namespace hc
