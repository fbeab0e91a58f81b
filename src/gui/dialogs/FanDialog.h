#pragma once
// The fan dialog: a room's fan on or off, and its speed 1, 2 or 3.
#include <QString>

#include "core/dialogs/FanControls.h"
#include "gui/dialogs/DeviceDialogWindow.h"

class QPushButton;

namespace hcgui {

class DialogRadioGroup;

class TFanControl final : public DeviceDialogWindow {
    Q_OBJECT
public:
    inline static const QString kTitle = QStringLiteral("Fan Control");

    explicit TFanControl(hc::TCommandConsole& console);

    // Opens the dialog for the room of the clicked fan widget.
    void AcceptBitBtnPopup(hc::Widget& widget) override;

    void ApplyClick();
    void CancelClick();

    const hc::FanControls& Controls() const { return controls_; }

private:
    void Mirror();

    hc::FanControls controls_;
    DialogRadioGroup* settings_ = nullptr;
    DialogRadioGroup* radioGroup1_ = nullptr;
};

} // namespace hcgui
