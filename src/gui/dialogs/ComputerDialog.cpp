/*
 * Builds the computer dialog and turns its On or Off choice into statements when Apply is pressed.
 * The choice lives in controls_: an opening fills it from the room's computer, a click in the
 * radio group changes it, and Mirror() copies it back to the group and the two monitor pictures.
 * Until Apply a click changes only this held choice; Cancel calls Leave() and submits nothing.
 */
#include "gui/dialogs/ComputerDialog.h"

#include <QPushButton>

#include "gui/dialogs/DialogRadioGroup.h"
#include "gui/dialogs/PictureBox.h"

namespace hcgui {

TComputerControl::TComputerControl(hc::TCommandConsole& console)
    : DeviceDialogWindow(console, hc::DeviceDialog::Computer, kTitle, QSize(304, 348), QRect(16, 64, 281, 24))
{
    setObjectName(QStringLiteral("ComputerControl"));

    image1_ = new PictureBox(QStringLiteral(":/pictures/monitor-off-big.svg"), this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setGeometry(80, 152, 57, 57);
    image1_->setAccessibleName(QStringLiteral("Computer off"));
    // Created second, the lit monitor lies on top of the blank one.
    image2_ = new PictureBox(QStringLiteral(":/pictures/monitor-on-big.svg"), this);
    image2_->setObjectName(QStringLiteral("Image2"));
    image2_->setGeometry(80, 152, 57, 57);
    image2_->setAccessibleName(QStringLiteral("Computer on"));

    radioGroup1_ =
        new DialogRadioGroup(QStringLiteral("Power"), {QStringLiteral("On"), QStringLiteral("Off")}, 1, this);
    radioGroup1_->setObjectName(QStringLiteral("RadioGroup1"));
    radioGroup1_->setGeometry(144, 120, 73, 105);
    radioGroup1_->setToolTip(QStringLiteral("Turn computer or or off"));
    radioGroup1_->setAccessibleName(QStringLiteral("Power"));

    QPushButton* apply = AddButton(this, "Apply", QStringLiteral("Apply"),
                                   QStringLiteral("Apply changes to computer system"), QRect(64, 275, 75, 25));
    QPushButton* cancel =
        AddButton(this, "Cancel", QStringLiteral("Cancel"),
                  QStringLiteral("Return to Console screen without any changes"), QRect(168, 275, 75, 25));

    setTabOrder(apply, cancel);
    SetFirstControl(*apply);
    SetCancelButton(*cancel);
    radioGroup1_->FollowInTabOrder(cancel);

    // Item 0 is On, so index 0 passes true and index 1 false. Mirror() then swaps the monitor
    // pictures at once, before anything is applied.
    connect(radioGroup1_, &DialogRadioGroup::Clicked, this, [this](int index) {
        controls_.RadioGroup1Click(index == 0);
        Mirror();
    });
    connect(apply, &QPushButton::clicked, this, &TComputerControl::ApplyClick);
    connect(cancel, &QPushButton::clicked, this, &TComputerControl::CancelClick);
    Mirror();
}

void TComputerControl::AcceptBitBtnPopup(hc::Widget& widget)
{
    hc::TRoom* room = BeginOpening(widget);
    if (room == nullptr)
        return;
    controls_.Fill(room->Computer);
    Mirror();
    FinishOpening();
}

void TComputerControl::ApplyClick()
{
    std::vector<std::string> statements;
    // The statements are composed from the room as it is at the click, not as it was at the
    // opening; with no current room the list goes out empty.
    if (const hc::TRoom* room = CurrentRoom())
        statements = controls_.Compose(room->Computer, hc::RoomPart(*room));
    Submit(statements);
}

void TComputerControl::CancelClick()
{
    Leave();
}

void TComputerControl::Mirror()
{
    // The power may be unknown: on gives item 0, off gives item 1, and no value gives -1, which is
    // neither item.
    const std::optional<bool> on = controls_.PowerOn();
    radioGroup1_->SetItemIndex(on ? (*on ? 0 : 1) : -1);
    image1_->setVisible(controls_.OffPictureVisible());
    image2_->setVisible(controls_.OnPictureVisible());
}

} // namespace hcgui
