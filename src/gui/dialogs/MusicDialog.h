#pragma once
// The music dialog: a room's music on or off and its volume from 0 to 100,
// held by a horizontal track bar and stepped by a spinner.
#include <QString>

#include "core/dialogs/MusicControls.h"
#include "gui/dialogs/DeviceDialogWindow.h"

class QLabel;
class QPushButton;
class QSlider;

namespace hcgui {

class ControlFocus;
class DialogRadioGroup;
class UpDownSpinner;

class TMusicControl final : public DeviceDialogWindow {
    Q_OBJECT
public:
    inline static const QString kTitle = QStringLiteral("Music Control");

    explicit TMusicControl(hc::TCommandConsole& console);

    // Opens the dialog for the room of the clicked music widget.
    void AcceptBitBtnPopup(hc::Widget& widget) override;

    void ApplyClick();
    void CancelClick();

    const hc::MusicControls& Controls() const { return controls_; }

private:
    void CreateControls();
    void ConnectControls();
    void Mirror();

    hc::MusicControls controls_;
    DialogRadioGroup* settings_ = nullptr;
    QLabel* volumeLabel_ = nullptr;
    QSlider* trackBar1_ = nullptr;
    UpDownSpinner* upDown1_ = nullptr;
    QPushButton* apply_ = nullptr;
    QPushButton* cancel_ = nullptr;
    ControlFocus* trackBarFocus_ = nullptr;
};

} // namespace hcgui
