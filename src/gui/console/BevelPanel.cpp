/*
 * Switches off QFrame's own frame and paints two one-pixel shade panels instead, the raised one
 * inset by a pixel inside the sunken one.
 */
#include "gui/console/BevelPanel.h"

#include <QPainter>
#include <qdrawutil.h>

namespace hcgui {

BevelPanel::BevelPanel(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
}

void BevelPanel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    qDrawShadePanel(&painter, rect(), palette(), true, 1);
    qDrawShadePanel(&painter, rect().adjusted(1, 1, -1, -1), palette(), false, 1);
}

} // namespace hcgui
