#include "gui/dialogs/ThermostatDialog.h"

#include <QAbstractButton>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QSlider>

#include <algorithm>
#include <functional>
#include <utility>

#include "core/dialogs/DialogNumbers.h"
#include "core/house/Appliances.h"
#include "gui/console/PictureLabel.h"
#include "gui/console/PictureStore.h"
#include "gui/dialogs/ControlFocus.h"
#include "gui/dialogs/DialogRadioGroup.h"
#include "gui/dialogs/UpDownSpinner.h"

namespace hcgui {

using Controls = hc::ThermostatControls;

// controls_ is constructed with messages_, so messages_ must be declared before it in the class.
TThermostat::TThermostat(hc::TCommandConsole& console, const PictureStore& pictures)
    : DeviceDialogWindow(console, hc::DeviceDialog::Thermostat, kTitle, QSize(398, 399), QRect(56, 64, 281, 24)),
      pictures_(pictures), messages_(console.Messages()),
      // The box is read with the user's own decimal separator.
      controls_(messages_, QLocale::system().decimalPoint().toStdString())
{
    setObjectName(QStringLiteral("Thermostat"));
    reactions_ = new InputReactions(this);
    // The hook is only stored here. LetGo uses the spinner and the track bar, so no message may be
    // shown before CreateControls has made them.
    messages_.SetBeforeBox([this] { LetGo(); });
    CreateControls();
    ConnectControls();
    Mirror();
}

void TThermostat::CreateControls()
{
    const QFont labelFont = DialogFont(kDialogLabelPixels);

    settings_ = new DialogRadioGroup(
        QStringLiteral("Settings"), {QStringLiteral("Off"), QStringLiteral("Heat"), QStringLiteral("Air Conditioning")},
        1, this);
    settings_->setObjectName(QStringLiteral("Settings"));
    settings_->setGeometry(144, 112, 121, 73);
    settings_->setToolTip(QStringLiteral("Sets on/off controls for heating & air conditioning"));
    settings_->setAccessibleName(QStringLiteral("Settings"));

    image1_ = new PictureLabel(pictures_, this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setGeometry(96, 128, 33, 49);
    image1_->setAccessibleName(QStringLiteral("Heating and air conditioning mode"));

    trackBar1_ = new QSlider(Qt::Vertical, this);
    trackBar1_->setObjectName(QStringLiteral("TrackBar1"));
    trackBar1_->setGeometry(288, 96, 45, 233);
    trackBar1_->setRange(Controls::kTrackMin, Controls::kTrackMax);
    trackBar1_->setSingleStep(1);
    trackBar1_->setPageStep(1);
    trackBar1_->setTickPosition(QSlider::TicksBothSides);
    trackBar1_->setTickInterval(5);
    // Position 0, the highest setting, is at the top; the arrow keys move
    // the thumb the way they point.
    trackBar1_->setInvertedAppearance(true);
    trackBar1_->setInvertedControls(true);
    trackBar1_->setToolTip(QStringLiteral("Adjusts thermostat setting"));
    trackBar1_->setAccessibleName(QStringLiteral("Thermostat setting"));

    AddLabel(this, "Label4", QStringLiteral("90"), QRect(336, 102, 14, 16), labelFont);
    AddLabel(this, "Label3", QStringLiteral("70"), QRect(336, 205, 14, 16), labelFont);
    AddLabel(this, "Label2", QStringLiteral("50"), QRect(336, 308, 14, 16), labelFont);
    currentTemperature_ = AddLabel(this, "CurrentTemperature", QString(), QRect(64, 216, 142, 16), labelFont);
    AddLabel(this, "ThermostatTempLabel", QStringLiteral("Thermostat set to:"), QRect(84, 248, 106, 16), labelFont);

    thermosetting_ = new QLineEdit(this);
    thermosetting_->setObjectName(QStringLiteral("Thermosetting"));
    thermosetting_->setGeometry(192, 245, 33, 21);
    thermosetting_->setToolTip(QStringLiteral("Enter desired thermostat setting here"));
    thermosetting_->setAccessibleName(QStringLiteral("Thermostat setting in degrees F"));

    upDown1_ = new UpDownSpinner(UpDownSpinner::Arrows::UpDown, this);
    upDown1_->setObjectName(QStringLiteral("UpDown1"));
    upDown1_->setGeometry(225, 245, 16, 21);
    upDown1_->setToolTip(QStringLiteral("Adjusts thermostat setting"));
    upDown1_->setAccessibleName(QStringLiteral("Step thermostat setting"));

    AddLabel(this, "Label1", QStringLiteral("deg F"), QRect(248, 248, 35, 16), labelFont);

    apply_ = AddButton(this, "Apply", QStringLiteral("Apply"),
                       QStringLiteral("Applies indicated settings to the heating/air conditioning system"),
                       QRect(104, 352, 75, 25));
    cancel_ = AddButton(this, "Cancel", QStringLiteral("Cancel"),
                        QStringLiteral("Return to Console screen without any changes"), QRect(224, 352, 75, 25));

    setTabOrder(apply_, cancel_);
    SetFirstControl(*apply_);
    SetCancelButton(*cancel_);
    SetApplyButton(*apply_);
    setTabOrder(settings_->FollowInTabOrder(cancel_), trackBar1_);
    setTabOrder(trackBar1_, thermosetting_);
    setTabOrder(thermosetting_, upDown1_);
}

void TThermostat::ConnectControls()
{
    using When = InputReactions::When;
    // Every reaction of the model runs through one queue, in the order of
    // the user's input. Those that may answer with a message box wait until
    // the input event is over: leaving the box, until the mouse button that
    // took the focus away is up again, so a click on Apply or Cancel ends as
    // a click and runs after the box's check; a held arrow's repeated step,
    // until its repeat event is over. Before a box opens, the arrows let go.
    connect(settings_, &DialogRadioGroup::Clicked, this, [this](int index) {
        reactions_->Run(When::Now, [this, index] {
            controls_.SettingsClick(static_cast<hc::ThermostatMode>(index));
            Mirror();
        });
    });

    // Only the user's moves: drags, keys, clicks on the groove and the wheel
    // all arrive as actions; a position set from code raises none.
    connect(trackBar1_, &QSlider::actionTriggered, this, [this](int) {
        const int position = trackBar1_->sliderPosition();
        reactions_->Run(When::Now, [this, position] {
            controls_.TrackBar1Change(position);
            Mirror();
        });
    });
    trackBarFocus_ = new ControlFocus(*trackBar1_);
    connect(trackBarFocus_, &ControlFocus::Left, this, [this] {
        reactions_->Run(When::Now, [this] {
            controls_.TrackBar1Exit();
            Mirror();
        });
    });

    connect(thermosetting_, &QLineEdit::textEdited, this,
            [this](const QString& text) { reactions_->Run(When::Now, [this, text] { ThermosettingEdited(text); }); });
    thermosettingFocus_ = new ControlFocus(*thermosetting_);
    connect(thermosettingFocus_, &ControlFocus::Entered, this, [this] {
        reactions_->Run(When::Now, [this] {
            if (const hc::TRoom* room = CurrentRoom())
                controls_.ThermosettingEnter(room->HVAC);
        });
    });
    connect(thermosettingFocus_, &ControlFocus::Left, this, [this] {
        reactions_->Run(When::ButtonsUp, [this] {
            controls_.ThermosettingExit();
            Mirror();
        });
    });

    ConnectSpinnerToModel(*upDown1_, controls_, *this, [this] { Mirror(); });
    upDown1_->SetStepRunner([this](bool repeating, std::function<void()> step) {
        reactions_->Run(repeating ? When::EventOver : When::Now, std::move(step));
    });

    connect(apply_, &QPushButton::clicked, this, [this] { reactions_->Run(When::Now, [this] { ApplyClick(); }); });
    connect(cancel_, &QPushButton::clicked, this, [this] { reactions_->Run(When::Now, [this] { CancelClick(); }); });
}

void TThermostat::LetGo()
{
    upDown1_->Release();
    // setDown(false) lifts the button without emitting a click, so a press cut short by a box
    // triggers nothing.
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        if (button->isDown())
            button->setDown(false);
    }
    if (trackBar1_->isSliderDown())
        trackBar1_->setSliderDown(false);
    // Only a grab held by a control of this window is released; a grab elsewhere is left alone.
    if (QWidget* grabber = QWidget::mouseGrabber(); grabber != nullptr && isAncestorOf(grabber))
        grabber->releaseMouse();
}

void TThermostat::ThermosettingEdited(const QString& text)
{
    if (!controls_.TypeText(text.toStdString())) {
        // Refused: the box goes back to the model's text, the cursor to
        // where the refused input began.
        const QString kept = QString::fromStdString(controls_.SettingText());
        // If an x typed after the 7 of 72 is refused, the text is 7x2 with the cursor at 2:
        // refused is 3 - 2 = 1 and the cursor goes to 1, after the 7. Typing over a selection can
        // shorten the text and make refused negative, so the clamp keeps the cursor within the
        // kept text.
        const int refused = static_cast<int>(text.size() - kept.size());
        // Worked out before setText, which moves the cursor to the end.
        const int cursor = std::clamp(thermosetting_->cursorPosition() - refused, 0, static_cast<int>(kept.size()));
        thermosetting_->setText(kept);
        thermosetting_->setCursorPosition(cursor);
    }
    Mirror();
}

void TThermostat::AcceptBitBtnPopup(hc::Widget& widget)
{
    hc::TRoom* room = BeginOpening(widget);
    if (room == nullptr)
        return;
    controls_.Fill(room->HVAC);
    Mirror();
    FinishOpening();
}

void TThermostat::ApplyClick()
{
    std::vector<std::string> statements;
    // With no room there is nothing to compose, but the setting still gets its check, and Submit
    // receives an empty list.
    if (const hc::TRoom* room = CurrentRoom())
        statements = controls_.Apply(room->HVAC, hc::RoomPart(*room));
    else
        controls_.CheckSetting();
    Mirror();
    Submit(statements);
}

void TThermostat::CancelClick()
{
    Leave();
}

bool TThermostat::RefuseEnter(QLineEdit& box)
{
    if (&box != thermosetting_)
        return false;
    const std::optional<double> value =
        hc::ReadDecimalText(controls_.SettingText(), QLocale::system().decimalPoint().toStdString());
    if (value && *value >= hc::THVAC::kLowestSetting && *value <= hc::THVAC::kHighestSetting)
        return false;
    // The box opens once the key is over, so that its release (or its
    // repeat) does not land in the box and close it unread.
    reactions_->Run(InputReactions::When::EventOver, [this] {
        messages_.ShowMessage(hc::ThermostatControls::RangeMessage());
        thermosetting_->setFocus(Qt::OtherFocusReason);
        thermosetting_->selectAll();
    });
    return true;
}

void TThermostat::showEvent(QShowEvent* event)
{
    DeviceDialogWindow::showEvent(event);
    // Spontaneous events come from the window system, as when a minimised window is restored, and
    // must not reset the form. FinishOpening shows the window after Fill, so FormShow works on the
    // new room's values.
    if (!event->spontaneous()) {
        controls_.FormShow();
        Mirror();
    }
}

void TThermostat::hideEvent(QHideEvent* event)
{
    DeviceDialogWindow::hideEvent(event);
    // Apply and Cancel run as reactions themselves and hide the window, so the queue can be
    // cleared from inside its own loop. That works because the running reaction has already been
    // taken off the queue; the loop then finds nothing more to run.
    if (!event->spontaneous()) {
        thermosettingFocus_->Forget();
        trackBarFocus_->Forget();
        // What the user did to the window that has gone is void.
        reactions_->Clear();
    }
}

void TThermostat::Mirror()
{
    const std::optional<hc::ThermostatMode> selected = controls_.Selected();
    settings_->SetItemIndex(selected ? static_cast<int>(*selected) : -1);
    if (controls_.ModePicture() != shownPicture_) {
        shownPicture_ = controls_.ModePicture();
        image1_->SetPicture(shownPicture_);
    }
    const QString temperature = QString::fromStdString(controls_.CurrentTemperatureCaption());
    if (currentTemperature_->text() != temperature)
        ShowText(*currentTemperature_, temperature);
    const QString setting = QString::fromStdString(controls_.SettingText());
    if (thermosetting_->text() != setting)
        thermosetting_->setText(setting);
    trackBar1_->setValue(controls_.TrackBarPosition());
    upDown1_->SetPosition(controls_.SpinnerPosition());
}

} // namespace hcgui
