#pragma once
// The thermostat dialog: a room's heating and air-conditioning mode and its
// setting, typed into a two-character box, dragged on a vertical track bar
// or stepped with a spinner. The three follow each other in the core's
// model; this window mirrors it and hands it the user's events.
#include <QString>

#include "core/dialogs/ThermostatControls.h"
#include "gui/dialogs/DeviceDialogWindow.h"
#include "gui/dialogs/InputReactions.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace hcgui {

class ControlFocus;
class DialogRadioGroup;
class PictureLabel;
class PictureStore;
class UpDownSpinner;

class TThermostat final : public DeviceDialogWindow {
    Q_OBJECT
public:
    inline static const QString kTitle = QStringLiteral("Thermostat Controls");

    // The mode picture is copied from the console's store, which must
    // outlive the window.
    TThermostat(hc::TCommandConsole& console, const PictureStore& pictures);

    // Opens the dialog for the room of the clicked HVAC widget.
    void AcceptBitBtnPopup(hc::Widget& widget) override;

    void ApplyClick();
    void CancelClick();

    const hc::ThermostatControls& Controls() const { return controls_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Enter on a value out of range or no number: the range message, and
    // the user stays in the box, its text selected, to correct it.
    bool RefuseEnter(QLineEdit& box) override;

private:
    void CreateControls();
    void ConnectControls();
    void ThermosettingEdited(const QString& text);
    // Every control takes the model's state.
    void Mirror();

    // Lets go of the mouse's hold on the window before the model's boxes.
    void LetGo();

    const PictureStore& pictures_;
    LetGoReporter messages_;
    hc::ThermostatControls controls_;
    InputReactions* reactions_ = nullptr;
    hc::Picture shownPicture_ = hc::Picture::None;

    DialogRadioGroup* settings_ = nullptr;
    PictureLabel* image1_ = nullptr;
    QSlider* trackBar1_ = nullptr;
    QLabel* currentTemperature_ = nullptr;
    QLineEdit* thermosetting_ = nullptr;
    UpDownSpinner* upDown1_ = nullptr;
    QPushButton* apply_ = nullptr;
    QPushButton* cancel_ = nullptr;
    ControlFocus* thermosettingFocus_ = nullptr;
    ControlFocus* trackBarFocus_ = nullptr;
};

} // namespace hcgui
