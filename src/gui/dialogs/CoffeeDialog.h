#pragma once
// The coffee dialog: whether a room's pot holds coffee and how old it is,
// with three buttons that each act at once: make a fresh pot, clean the
// pot, or leave it.
#include <QString>

#include "core/dialogs/CoffeeControls.h"
#include "gui/dialogs/DeviceDialogWindow.h"

class QFrame;
class QLabel;
class QPushButton;

namespace hcgui {

class PictureBox;

class TCoffeeControl final : public DeviceDialogWindow {
    Q_OBJECT
public:
    inline static const QString kTitle = QStringLiteral("Coffee Control");

    explicit TCoffeeControl(hc::TCommandConsole& console);

    // Opens the dialog for the room of the clicked coffee widget.
    void AcceptBitBtnPopup(hc::Widget& widget) override;

    void Button1Click(); // "Make &Fresh Pot"
    void Button2Click(); // "&Clean Pot"
    void Button3Click(); // "&No change"

    const hc::CoffeeControls& Controls() const { return controls_; }

private:
    void Mirror();

    hc::CoffeeControls controls_;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    PictureBox* image1_ = nullptr;
    PictureBox* image2_ = nullptr;
    QPushButton* button2_ = nullptr;
};

} // namespace hcgui
