#include "console/CommandLineEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace hcgui {

CommandLineEdit::CommandLineEdit(QWidget* parent) : QLineEdit(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void CommandLineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Switching back to the program from another one, closing a menu or the
    // console's own focus restore after a dialog are no entry by the user.
    switch (event->reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        return;
    default:
        history_.Rewind();
        emit Entered();
    }
}

void CommandLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        std::optional<std::string> recalled;
        if (event->key() == Qt::Key_Up)
            recalled = history_.Up();
        else if (event->key() == Qt::Key_Down)
            recalled = history_.Down();
        if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
            if (recalled) {
                const QString text = QString::fromStdString(*recalled);
                setText(text);
                emit Recalled(text);
            }
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace hcgui
