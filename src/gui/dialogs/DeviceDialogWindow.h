#pragma once
// What the five device dialogs share: the window itself, the room label, and
// the frame of opening, confirming and leaving. The rules of each step are
// the core's; this class only runs them in their order on a real window.
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <string>
#include <vector>

#include "core/console/CommandConsole.h"
#include "core/dialogs/DialogRules.h"

class QAbstractButton;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace hcgui {

inline constexpr int kLocationPixels = 19;    // LocationIdentifier, bold
inline constexpr int kDialogLabelPixels = 13; // the thermostat's and the coffee pot's labels
inline constexpr int kMusicTextPixels = 16;   // the music dialog's own face

// The dialogs' face at a height in pixels.
QFont DialogFont(int pixels, bool bold = false);

// A new caption for a label, also as its accessible name. A left-aligned
// label widens to its text, never narrower than its design, so a caption
// longer than the design's keeps its first letter where it was.
void ShowText(QLabel& label, const QString& text);

class DeviceDialogWindow : public QWidget {
    Q_OBJECT
public:
    // The room of the last open attempt; none before the first one, or when
    // that lookup found none.
    hc::TRoom* CurrentRoom() const { return currentRoom_; }
    QLabel& LocationIdentifier() const { return *locationIdentifier_; }
    hc::DeviceDialog Device() const { return device_; }

    // Fills the dialog from the room of the clicked widget, shows it and
    // locks the console.
    virtual void AcceptBitBtnPopup(hc::Widget& widget) = 0;

protected:
    // A hidden window of the given client size; the room label sits at its
    // place with its design caption.
    DeviceDialogWindow(hc::TCommandConsole& console, hc::DeviceDialog device, const QString& title, QSize clientSize,
                       QRect locationPlace);

    // Opening up to the caption: a shown dialog ignores the call; otherwise
    // the room is looked up, a room without the device is answered with a
    // message, and the room label takes the room's name. Returns the room to
    // fill the controls from, or none when the opening ends here.
    hc::TRoom* BeginOpening(hc::Widget& widget);
    // The rest of the opening, once the controls are filled: show the
    // window (centred the first time) and lock the console.
    void FinishOpening();
    // Confirming, after the statements have been composed: queue them, have
    // the console run them, give the console back and hide.
    void Submit(const std::vector<std::string>& statements);
    // Cancelling and the close box: give the console back and hide.
    void Leave();

    hc::TCommandConsole& Console() const { return console_; }
    hc::MessageReporter& Messages() const { return console_.Messages(); }

    // The control that takes the focus whenever the dialog is shown: the
    // first of its tab order, whatever had the focus when it was hidden.
    void SetFirstControl(QWidget& control) { firstControl_ = &control; }
    // Escape presses the button that leaves without a change; Enter in an
    // edit box leaves the box and presses the one that confirms (none: the
    // dialog has no edit box).
    void SetCancelButton(QAbstractButton& button) { cancelButton_ = &button; }
    void SetApplyButton(QAbstractButton& button) { applyButton_ = &button; }

    // A push button at its place, with its hint and accessible name.
    QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption, const QString& hint, QRect place);
    // A label at its place with its design caption.
    QLabel* AddLabel(QWidget* parent, const char* name, const QString& caption, QRect place, const QFont& font,
                     Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

    // The close box hides the window and gives the console back; the
    // window itself lives as long as the program.
    void closeEvent(QCloseEvent* event) override;
    // Escape and Enter as in any dialog: Escape cancels, Enter presses the
    // focused button.
    void keyPressEvent(QKeyEvent* event) override;
    // Enter in an edit box, before it leaves the box for the confirming
    // button: true when the dialog has answered the key itself (a value it
    // will not take), and the box keeps the focus.
    virtual bool RefuseEnter(QLineEdit& /*box*/) { return false; }

private:
    hc::TCommandConsole& console_;
    hc::DeviceDialog device_;
    QLabel* locationIdentifier_ = nullptr;
    hc::TRoom* currentRoom_ = nullptr;
    QWidget* firstControl_ = nullptr;
    QAbstractButton* cancelButton_ = nullptr;
    QAbstractButton* applyButton_ = nullptr;
    bool placed_ = false;
};

} // namespace hcgui
