/*
 * Stretches an SVG resource over the whole widget, paints nothing if it did not load, and lets
 * mouse events through to what lies below.
 */
#include "gui/dialogs/PictureBox.h"

#include <QPainter>

namespace hcgui {

PictureBox::PictureBox(const QString& resource, QWidget* parent) : QWidget(parent), renderer_(resource)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PictureBox::paintEvent(QPaintEvent*)
{
    if (!renderer_.isValid())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer_.render(&painter, rect());
}

} // namespace hcgui
