#pragma once
// The computer dialog: a room's computer on or off, with a monitor picture
// that shows the chosen state.
#include <QString>

#include "core/dialogs/ComputerControls.h"
#include "gui/dialogs/DeviceDialogWindow.h"

namespace hcgui {

class DialogRadioGroup;
class PictureBox;

class TComputerControl final : public DeviceDialogWindow {
    Q_OBJECT
public:
    inline static const QString kTitle = QStringLiteral("Computer Control");

    explicit TComputerControl(hc::TCommandConsole& console);

    // Opens the dialog for the room of the clicked computer widget.
    void AcceptBitBtnPopup(hc::Widget& widget) override;

    void ApplyClick();
    void CancelClick();

    const hc::ComputerControls& Controls() const { return controls_; }

private:
    void Mirror();

    hc::ComputerControls controls_;
    PictureBox* image1_ = nullptr;
    PictureBox* image2_ = nullptr;
    DialogRadioGroup* radioGroup1_ = nullptr;
};

} // namespace hcgui
