/*
 * Shows a room's fan state in two radio groups and turns the user's choice into statements for the
 * console. The state being edited lives in controls_: opening fills it from the room, Mirror
 * copies it to the groups, and the groups' Clicked signals write changes back. Nothing reaches the
 * console until Apply composes the statements from it.
 */
#include "gui/dialogs/FanDialog.h"

#include <QPushButton>

#include "gui/dialogs/DialogRadioGroup.h"

namespace hcgui {

TFanControl::TFanControl(hc::TCommandConsole& console)
    : DeviceDialogWindow(console, hc::DeviceDialog::Fan, kTitle, QSize(310, 292), QRect(32, 16, 241, 24))
{
    setObjectName(QStringLiteral("FanControl"));

    settings_ = new DialogRadioGroup(QStringLiteral("Power"), {QStringLiteral("Off"), QStringLiteral("On")}, 1, this);
    settings_->setObjectName(QStringLiteral("Settings"));
    settings_->setGeometry(96, 56, 121, 73);
    settings_->setToolTip(QStringLiteral("Turns fan on or off"));
    settings_->setAccessibleName(QStringLiteral("Power"));

    radioGroup1_ = new DialogRadioGroup(QStringLiteral("Speed"),
                                        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, 3, this);
    radioGroup1_->setObjectName(QStringLiteral("RadioGroup1"));
    radioGroup1_->setGeometry(80, 160, 153, 49);
    radioGroup1_->setToolTip(QStringLiteral("Sets Fan speed"));
    radioGroup1_->setAccessibleName(QStringLiteral("Speed"));

    QPushButton* apply = AddButton(this, "Apply", QStringLiteral("Apply"),
                                   QStringLiteral("Applies indicated settings to fan"), QRect(80, 243, 75, 25));
    QPushButton* cancel =
        AddButton(this, "Cancel", QStringLiteral("Cancel"),
                  QStringLiteral("Return to Console screen without any changes"), QRect(168, 243, 75, 25));

    setTabOrder(apply, cancel);
    SetFirstControl(*apply);
    SetCancelButton(*cancel);
    // The tab chain becomes Apply, Cancel, the power items, then the speed items; each call
    // returns its last item for the next to follow.
    radioGroup1_->FollowInTabOrder(settings_->FollowInTabOrder(cancel));

    connect(settings_, &DialogRadioGroup::Clicked, this, [this](int index) { controls_.SelectPower(index == 1); });
    // Item indexes start at 0 and speeds at kLowestSpeed, so the third item selects kLowestSpeed +
    // 2. Mirror subtracts the same offset.
    connect(radioGroup1_, &DialogRadioGroup::Clicked, this,
            [this](int index) { controls_.SelectSpeed(index + hc::TFan::kLowestSpeed); });
    connect(apply, &QPushButton::clicked, this, &TFanControl::ApplyClick);
    connect(cancel, &QPushButton::clicked, this, &TFanControl::CancelClick);
    Mirror();
}

void TFanControl::AcceptBitBtnPopup(hc::Widget& widget)
{
    hc::TRoom* room = BeginOpening(widget);
    if (room == nullptr)
        return;
    // Filling anew at each opening discards choices left over from a cancelled one, and mirroring
    // before the window shows keeps the old state from appearing.
    controls_.Fill(room->Fan);
    Mirror();
    FinishOpening();
}

void TFanControl::ApplyClick()
{
    std::vector<std::string> statements;
    // With no room the list stays empty, yet Submit still runs, so the console is given back and
    // the dialog hides.
    if (const hc::TRoom* room = CurrentRoom())
        statements = controls_.Compose(room->Fan, hc::RoomPart(*room));
    Submit(statements);
}

void TFanControl::CancelClick()
{
    Leave();
}

void TFanControl::Mirror()
{
    settings_->SetItemIndex(controls_.PowerOn() ? 1 : 0);
    const std::optional<int> speed = controls_.Speed();
    // A fan without a speed gives -1, which clears the group.
    radioGroup1_->SetItemIndex(speed ? *speed - hc::TFan::kLowestSpeed : -1);
}

} // namespace hcgui
