#include "gui/app/VisibleFocus.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace hcgui {

void VisibleFocus::Install(QObject& application)
{
    if (application.findChild<VisibleFocus*>(QString(), Qt::FindDirectChildrenOnly) != nullptr)
        return;
    application.installEventFilter(new VisibleFocus(&application));
}

bool VisibleFocus::eventFilter(QObject* watched, QEvent* event)
{
    // Before the window paints for the first time, and again at every show:
    // a click does not take the attribute away, but nothing should have to.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow())
            widget->setAttribute(Qt::WA_KeyboardFocusChange);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace hcgui
