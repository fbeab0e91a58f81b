/*
 * Filters one control's focus events into Entered and Left, with focused_ keeping repeated events
 * from raising either twice.
 */
#include "gui/dialogs/ControlFocus.h"

#include <QFocusEvent>
#include <QWidget>

namespace hcgui {

ControlFocus::ControlFocus(QWidget& control) : QObject(&control)
{
    control.installEventFilter(this);
}

bool ControlFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (!focused_) {
            focused_ = true;
            emit Entered();
        }
    } else if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A popup menu takes the focus without clearing focused_, so the focus coming back raises
        // no second Entered.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && focused_) {
            focused_ = false;
            emit Left();
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace hcgui
