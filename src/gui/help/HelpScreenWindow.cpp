#include "gui/help/HelpScreenWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include <utility>

#include "gui/console/AcceleratorButton.h"
#include "gui/console/ConsoleFonts.h"
#include "gui/help/HelpTexts.h"

namespace hcgui {
namespace {

QPushButton* AddButton(QWidget* parent, const char* name, const HelpButtonDesign& design)
{
    auto* button = new AcceleratorButton(QString::fromUtf8(design.caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(QString::fromUtf8(design.accessibleName));
    button->setGeometry(design.place);
    button->setAutoDefault(false);
    return button;
}

} // namespace

HelpScreenWindow::HelpScreenWindow(const HelpScreenDesign& design, Action returnToConsole)
    : QWidget(nullptr, Qt::Window), returnToConsole_(std::move(returnToConsole))
{
    setObjectName(QString::fromLatin1(design.objectName));
    setWindowTitle(QString::fromUtf8(design.title));
    setFont(TextFont());
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Placed now, so the first show puts the window where it was designed
    // rather than where the window manager would; later shows find it where
    // it was last hidden.
    move(design.position);
    resize(design.size);

    memo1_ = new QPlainTextEdit(this);
    memo1_->setObjectName(QStringLiteral("Memo1"));
    memo1_->setAccessibleName(QString::fromUtf8(design.memoAccessibleName));
    memo1_->setGeometry(design.memoPlace);
    memo1_->setReadOnly(true);
    // The designed lines were measured in the design's narrow face; at the
    // window's text size the free stand-in is wider, and its longest lines
    // would wrap a word or two onto lines of their own. One pixel smaller,
    // each designed line fits the box and reads as one line.
    QFont text = TextFont();
    text.setPixelSize(kTextPixels - 1);
    memo1_->setFont(text);
    // Read-only text still scrolls and selects, by mouse and, once clicked
    // into, by keyboard; Tab passes it by.
    memo1_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo1_->setFocusPolicy(Qt::ClickFocus);
    memo1_->setTabChangesFocus(true);
    memo1_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo1_->setPlainText(HelpText(design.lines));

    button1_ = AddButton(this, "Button1", design.button1);
    button2_ = AddButton(this, "Button2", design.button2);
    setTabOrder(button1_, button2_);
}

void HelpScreenWindow::ShowHelp()
{
    if (isVisible())
        raise();
    if (isMinimized())
        showNormal();
    else
        show();
    activateWindow();
}

void HelpScreenWindow::Leave()
{
    if (returnToConsole_)
        returnToConsole_();
    hide();
}

void HelpScreenWindow::ShowOther()
{
    if (showOther_)
        showOther_();
}

void HelpScreenWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (isVisible())
        Leave();
}

void HelpScreenWindow::keyPressEvent(QKeyEvent* event)
{
    // The text box and the buttons pass these on, so they arrive here from
    // wherever the focus is.
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (event->key() == Qt::Key_Escape) {
            Leave();
            return;
        }
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
                button->click();
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}

void LinkHelpScreens(HelpScreenWindow& first, HelpScreenWindow& second)
{
    first.SetShowOther([&second] { second.ShowHelp(); });
    second.SetShowOther([&first] { first.ShowHelp(); });
}

} // namespace hcgui
