/*
 * Builds the coffee dialog and turns its buttons into statements for the current room. What the
 * face shows is held in controls_: an opening fills it from the room's coffee, and Mirror() then
 * copies it to the labels, the cups and the Clean Pot button. The two statement buttons leave
 * controls_ alone; each puts at most one statement in a list and hands it to Submit(), while No
 * change only calls Leave().
 */
#include "gui/dialogs/CoffeeDialog.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "gui/dialogs/PictureBox.h"

namespace hcgui {

TCoffeeControl::TCoffeeControl(hc::TCommandConsole& console)
    : DeviceDialogWindow(console, hc::DeviceDialog::Coffee, kTitle, QSize(370, 368), QRect(48, 24, 281, 24))
{
    setObjectName(QStringLiteral("CoffeeControl"));
    const QFont labelFont = DialogFont(kDialogLabelPixels);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("CoffeeIsMade"));
    panel->setGeometry(32, 64, 313, 289);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setAccessibleName(QStringLiteral("Coffee pot"));

    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;
    label1_ = AddLabel(panel, "Label1", QString(), QRect(48, 24, 217, 16), labelFont, centred);
    label2_ = AddLabel(panel, "Label2", QString(), QRect(8, 48, 297, 16), labelFont, centred);
    AddLabel(panel, "Label3", QStringLiteral("Options:"), QRect(120, 128, 81, 16), labelFont, centred);

    image1_ = new PictureBox(QStringLiteral(":/pictures/cup-full-big.svg"), panel);
    image1_->setObjectName(QStringLiteral("Image1"));
    // The place is relative to the panel at 32, 64, so both cups stand at 168, 144 in the window.
    image1_->setGeometry(136, 80, 49, 41);
    image1_->setAccessibleName(QStringLiteral("Full cup"));
    // Created second, the empty cup lies on top of the full one.
    image2_ = new PictureBox(QStringLiteral(":/pictures/cup-empty-big.svg"), panel);
    image2_->setObjectName(QStringLiteral("Image2"));
    image2_->setGeometry(136, 80, 49, 41);
    image2_->setAccessibleName(QStringLiteral("Empty cup"));

    button2_ = AddButton(panel, "Button2", QStringLiteral("&Clean Pot"), QString(), QRect(56, 160, 209, 25));
    QPushButton* button1 =
        AddButton(panel, "Button1", QStringLiteral("Make &Fresh Pot"), QString(), QRect(56, 200, 209, 25));
    QPushButton* button3 =
        AddButton(panel, "Button3", QStringLiteral("&No change"), QString(), QRect(56, 240, 209, 25));

    // Tab goes down the buttons as they stand, Clean Pot, Make Fresh Pot,
    // No change, and round again; Make Fresh Pot, always enabled, has the
    // focus at the opening.
    setTabOrder(button2_, button1);
    setTabOrder(button1, button3);
    SetFirstControl(*button1);
    SetCancelButton(*button3);

    connect(button1, &QPushButton::clicked, this, &TCoffeeControl::Button1Click);
    connect(button2_, &QPushButton::clicked, this, &TCoffeeControl::Button2Click);
    connect(button3, &QPushButton::clicked, this, &TCoffeeControl::Button3Click);
    // Both labels were created empty, so the face is set from the fresh controls_ before there is
    // a room.
    Mirror();
}

void TCoffeeControl::AcceptBitBtnPopup(hc::Widget& widget)
{
    // Without a room the opening ends here, with controls_ and the face as they were.
    hc::TRoom* room = BeginOpening(widget);
    if (room == nullptr)
        return;
    controls_.Fill(room->Coffee);
    // Fill() changes only the held state; without this call the face would still show what was
    // mirrored last.
    Mirror();
    FinishOpening();
}

void TCoffeeControl::Button1Click()
{
    std::vector<std::string> statements;
    // With no current room the list stays empty, and Submit() is called all the same.
    if (const hc::TRoom* room = CurrentRoom())
        statements.push_back(hc::BrewStatement(*room));
    Submit(statements);
}

void TCoffeeControl::Button2Click()
{
    std::vector<std::string> statements;
    if (const hc::TRoom* room = CurrentRoom())
        statements.push_back(hc::CleanStatement(*room));
    Submit(statements);
}

void TCoffeeControl::Button3Click()
{
    Leave();
}

void TCoffeeControl::Mirror()
{
    ShowText(*label1_, QString::fromStdString(controls_.StateLine()));
    ShowText(*label2_, QString::fromStdString(controls_.AgeLine()));
    image1_->setVisible(controls_.FullCupVisible());
    image2_->setVisible(controls_.EmptyCupVisible());
    // Clean Pot is the one button switched with the state, so it is the one kept as a member.
    button2_->setEnabled(controls_.CleanPotEnabled());
}

} // namespace hcgui
