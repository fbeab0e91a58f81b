#include "gui/dialogs/MusicDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "gui/console/ConsoleFonts.h"
#include "gui/dialogs/ControlFocus.h"
#include "gui/dialogs/DialogRadioGroup.h"
#include "gui/dialogs/PictureBox.h"
#include "gui/dialogs/UpDownSpinner.h"

namespace hcgui {

TMusicControl::TMusicControl(hc::TCommandConsole& console)
    : DeviceDialogWindow(console, hc::DeviceDialog::Music, kTitle, QSize(385, 348), QRect(56, 24, 281, 24))
{
    setObjectName(QStringLiteral("MusicControl"));
    // This window's face is larger than the other dialogs'; only its two
    // buttons keep the common one.
    setFont(DialogFont(kMusicTextPixels));
    // The order matters: connecting needs the widgets, and Mirror gives the volume label its first
    // text, since it is created empty.
    CreateControls();
    ConnectControls();
    Mirror();
}

void TMusicControl::CreateControls()
{
    const QFont face = DialogFont(kMusicTextPixels);

    auto* image1 = new PictureBox(QStringLiteral(":/pictures/note-big.svg"), this);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setGeometry(96, 104, 33, 49);
    image1->setAccessibleName(QStringLiteral("Musical note"));

    settings_ = new DialogRadioGroup(QStringLiteral("Power"), {QStringLiteral("Music On"), QStringLiteral("Music Off")},
                                     1, this);
    settings_->setObjectName(QStringLiteral("Settings"));
    settings_->setGeometry(144, 80, 105, 81);
    settings_->setToolTip(QStringLiteral("Turns music on or off"));
    settings_->setAccessibleName(QStringLiteral("Power"));

    volumeLabel_ = AddLabel(this, "VolumeLabel", QString(), QRect(156, 184, 83, 20), face);

    trackBar1_ = new QSlider(Qt::Horizontal, this);
    trackBar1_->setObjectName(QStringLiteral("TrackBar1"));
    trackBar1_->setGeometry(72, 208, 241, 45);
    trackBar1_->setRange(hc::MusicControls::kTrackMin, hc::MusicControls::kTrackMax);
    trackBar1_->setSingleStep(1);
    trackBar1_->setPageStep(1);
    trackBar1_->setTickPosition(QSlider::TicksBothSides);
    trackBar1_->setTickInterval(5);
    trackBar1_->setToolTip(QStringLiteral("Sets volume level"));
    trackBar1_->setAccessibleName(QStringLiteral("Volume level"));

    AddLabel(this, "Label1", QStringLiteral("0"), QRect(80, 256, 9, 20), face);
    AddLabel(this, "Label3", QStringLiteral("100"), QRect(288, 256, 27, 20), face);

    upDown1_ = new UpDownSpinner(UpDownSpinner::Arrows::LeftRight, this);
    upDown1_->setObjectName(QStringLiteral("UpDown1"));
    upDown1_->setGeometry(185, 261, 16, 16);
    upDown1_->setToolTip(QStringLiteral("Adjust volume level up or down"));
    upDown1_->setAccessibleName(QStringLiteral("Step volume level"));

    apply_ = AddButton(this, "Apply", QStringLiteral("Apply"), QStringLiteral("Applies indicted changes"),
                       QRect(96, 307, 75, 25));
    cancel_ = AddButton(this, "Cancel", QStringLiteral("Cancel"),
                        QStringLiteral("Return to Console screen without any changes"), QRect(208, 307, 75, 25));
    apply_->setFont(TextFont());
    cancel_->setFont(TextFont());

    setTabOrder(apply_, cancel_);
    SetFirstControl(*apply_);
    SetCancelButton(*cancel_);
    setTabOrder(settings_->FollowInTabOrder(cancel_), trackBar1_);
    setTabOrder(trackBar1_, upDown1_);
}

void TMusicControl::ConnectControls()
{
    // Music On is the first item, so index 0 means on; Mirror must use the same mapping.
    connect(settings_, &DialogRadioGroup::Clicked, this, [this](int index) { controls_.SelectMusicOn(index == 0); });

    // Only the user's moves arrive as actions; a position set from code
    // raises none.
    connect(trackBar1_, &QSlider::actionTriggered, this, [this](int) {
        // The action arrives before the slider's value is updated, so value() would still give the
        // old position here. If Mirror sets another position, the slider keeps that one.
        controls_.TrackBar1Change(trackBar1_->sliderPosition());
        Mirror();
    });
    trackBarFocus_ = new ControlFocus(*trackBar1_);
    connect(trackBarFocus_, &ControlFocus::Left, this, [this] {
        controls_.TrackBar1Exit();
        Mirror();
    });

    ConnectSpinnerToModel(*upDown1_, controls_, *this, [this] { Mirror(); });

    connect(apply_, &QPushButton::clicked, this, &TMusicControl::ApplyClick);
    connect(cancel_, &QPushButton::clicked, this, &TMusicControl::CancelClick);
}

void TMusicControl::AcceptBitBtnPopup(hc::Widget& widget)
{
    hc::TRoom* room = BeginOpening(widget);
    if (room == nullptr)
        return;
    // Fill and Mirror come before FinishOpening, or the window would appear with the values left
    // from the previous opening.
    controls_.Fill(room->Music);
    Mirror();
    FinishOpening();
}

void TMusicControl::ApplyClick()
{
    std::vector<std::string> statements;
    // With no room an empty list goes to Submit, which still gives the console back and hides the
    // window.
    if (const hc::TRoom* room = CurrentRoom())
        statements = controls_.Compose(room->Music, hc::RoomPart(*room));
    Submit(statements);
}

void TMusicControl::CancelClick()
{
    Leave();
}

// Setting the radio group and the track bar from code raises neither Clicked nor actionTriggered,
// so their handlers can call this without looping back.
void TMusicControl::Mirror()
{
    settings_->SetItemIndex(controls_.MusicOn() ? 0 : 1);
    const QString volume = QString::fromStdString(controls_.VolumeCaption());
    // ShowText also sets the label's width and accessible name, so it is called only for a changed
    // caption.
    if (volumeLabel_->text() != volume)
        ShowText(*volumeLabel_, volume);
    trackBar1_->setValue(controls_.TrackBarPosition());
    upDown1_->SetPosition(controls_.SpinnerPosition());
}

} // namespace hcgui
