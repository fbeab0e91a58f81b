/*
 * Draws the picture afresh at the screen's own pixels in the place its pixmap would take, and
 * leaves the drawing to the plain label where it cannot.
 */
#include "gui/console/PictureLabel.h"

#include <QPainter>
#include <QStyle>

#include "gui/console/PictureStore.h"

namespace hcgui {

PictureLabel::PictureLabel(const PictureStore& pictures, QWidget* parent) : QLabel(parent), pictures_(pictures)
{}

void PictureLabel::SetPicture(hc::Picture picture)
{
    picture_ = picture;
    setPixmap(pictures_.Pixmap(picture));
}

void PictureLabel::paintEvent(QPaintEvent* event)
{
    const QPixmap shown = pixmap();
    const QSize size = shown.deviceIndependentSize().toSize();
    // A disabled label goes to QLabel's own painting, which greys the pixmap.
    const QPixmap sharp =
        shown.isNull() || !isEnabled() ? QPixmap() : pictures_.Sharp(picture_, size, devicePixelRatioF());
    if (sharp.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.drawPixmap(QStyle::alignedRect(layoutDirection(), alignment(), size, contentsRect()).topLeft(), sharp);
}

} // namespace hcgui
