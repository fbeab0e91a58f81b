/*
 * Carries a device dialog through one use: BeginOpening finds the room and may end the attempt,
 * the derived class fills its controls, FinishOpening shows the window and locks the console.
 * Submit or Leave then ends the use by giving the console back and hiding the window. The window
 * is hidden and reused rather than destroyed, so its position and the current room carry over
 * between openings. Buttons, Escape, Enter and the close box all lead to those two endings.
 */
#include "gui/dialogs/DeviceDialogWindow.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

#include "gui/console/AcceleratorButton.h"
#include "gui/console/ConsoleFonts.h"

namespace hcgui {

QFont DialogFont(int pixels, bool bold)
{
    QFont font(ConsoleFontFamily());
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void ShowText(QLabel& label, const QString& text)
{
    label.setText(text);
    label.setAccessibleName(text);
    // Only left-aligned labels grow. A caption 60 pixels wide in a label designed 50 wide gives
    // 62; one 30 wide gives 50 again, so a long caption leaves no extra width behind.
    if (label.alignment() & Qt::AlignLeft) {
        const int wanted = QFontMetrics(label.font()).horizontalAdvance(text) + 2;
        const int designed = label.property("designWidth").toInt();
        label.resize(std::max(designed, wanted), label.height());
    }
}

DeviceDialogWindow::DeviceDialogWindow(hc::TCommandConsole& console, hc::DeviceDialog device, const QString& title,
                                       QSize clientSize, QRect locationPlace)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      console_(console), device_(device)
{
    setWindowTitle(title);
    setFixedSize(clientSize);
    setFont(TextFont());
    // Closing must not delete the window, since its owner holds it by pointer and opens it again.
    setAttribute(Qt::WA_DeleteOnClose, false);

    locationIdentifier_ = new QLabel(QStringLiteral("LocationIdentifier"), this);
    locationIdentifier_->setObjectName(QStringLiteral("LocationIdentifier"));
    locationIdentifier_->setGeometry(locationPlace);
    locationIdentifier_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    locationIdentifier_->setFont(DialogFont(kLocationPixels, true));
    locationIdentifier_->setAccessibleName(locationIdentifier_->text());
}

hc::TRoom* DeviceDialogWindow::BeginOpening(hc::Widget& widget)
{
    // Tested before the lookup, so a second click cannot change the room under an open dialog
    // whose Apply will use it.
    if (isVisible())
        return nullptr;
    currentRoom_ = console_.House().getRoomFromIcon(&widget);
    // A null room has to come back as ShowMessage, because the code below reads the room's name.
    const hc::OpeningDecision decision = hc::DecideOpening(device_, currentRoom_);
    if (decision.action == hc::OpeningDecision::Action::ShowMessage) {
        Messages().ShowMessage(decision.message);
        return nullptr;
    }
    ShowText(*locationIdentifier_, QString::fromStdString(currentRoom_->GetDisplayName()));
    return currentRoom_;
}

void DeviceDialogWindow::FinishOpening()
{
    // Centred once, frame and all; afterwards the window comes back where
    // it was left.
    const QScreen* screen = placed_ ? nullptr : QGuiApplication::primaryScreen();
    // On a 1920 by 1080 screen at the origin, a 310 by 292 window goes to 959 - 154 = 805 and 539
    // - 145 = 394.
    if (screen != nullptr)
        move(screen->geometry().center() - rect().center());
    // Given before the window shows, the focus lands there when the window
    // becomes active, rather than on the first control Qt would pick.
    if (firstControl_ != nullptr)
        firstControl_->setFocus(Qt::OtherFocusReason);
    // A window that was hidden comes up in front.
    show();
    activateWindow();
    // With a title bar 30 pixels high, the frame's centre lies 15 pixels too low after the first
    // move, and this one lifts the window by 15.
    if (screen != nullptr) {
        // The frame is known only now, where the platform tells it at all.
        move(pos() + screen->geometry().center() - frameGeometry().center());
    }
    placed_ = true;
    console_.DisableConsole();
}

void DeviceDialogWindow::Submit(const std::vector<std::string>& statements)
{
    console_.Submit(statements);
    console_.ReturnToConsole();
    hide();
}

void DeviceDialogWindow::Leave()
{
    console_.ReturnToConsole();
    hide();
}

QPushButton* DeviceDialogWindow::AddButton(QWidget* parent, const char* name, const QString& caption,
                                           const QString& hint, QRect place)
{
    auto* button = new AcceleratorButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place);
    button->setToolTip(hint);
    button->setAutoDefault(false);
    QString spoken = caption;
    // remove() edits the string in place, hence the copy: "&Apply" is spoken as "Apply" while the
    // button keeps its accelerator.
    button->setAccessibleName(spoken.remove(QLatin1Char('&')));
    return button;
}

QLabel* DeviceDialogWindow::AddLabel(QWidget* parent, const char* name, const QString& caption, QRect place,
                                     const QFont& font, Qt::Alignment alignment)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->setAlignment(alignment);
    label->setGeometry(place);
    // Has to be stored before ShowText, which reads it as the label's minimum width; the font and
    // alignment must be set by then too.
    label->setProperty("designWidth", place.width());
    ShowText(*label, caption);
    return label;
}

void DeviceDialogWindow::keyPressEvent(QKeyEvent* event)
{
    // The controls pass on the keys they do not use, so these arrive here
    // from wherever the focus is.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    QWidget* focus = focusWidget();
    // The keypad flag is masked out above, so the keypad's Enter counts as plain, while Shift or
    // Ctrl with either key goes to the base class.
    if (plain && event->key() == Qt::Key_Escape && cancelButton_ != nullptr) {
        cancelButton_->click();
        return;
    }
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (auto* button = qobject_cast<QPushButton*>(focus); button != nullptr && button->isEnabled()) {
            button->click();
            return;
        }
        // Leaving the box runs its checks first, as a click on Apply would.
        if (auto* box = qobject_cast<QLineEdit*>(focus); box != nullptr && applyButton_ != nullptr) {
            if (RefuseEnter(*box))
                return;
            applyButton_->setFocus(Qt::OtherFocusReason);
            applyButton_->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void DeviceDialogWindow::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps Qt from hiding the window itself; Leave does that after returning
    // the console. A close that reaches a hidden window does not return the console a second time.
    event->ignore();
    if (isVisible())
        Leave();
}

} // namespace hcgui
