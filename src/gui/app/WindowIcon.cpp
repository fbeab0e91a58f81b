/*
 * Turns an SVG from the resources into a QIcon that is drawn at whatever size is asked for.
 * WindowIcon loads the drawing into a renderer and hands it to a DrawnIconEngine, whose pixmap
 * paints it onto a fresh transparent image. Copies of the engine share the one renderer.
 */
#include "gui/app/WindowIcon.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <memory>
#include <utility>

#include "gui/console/PictureStore.h"

namespace hcgui {
namespace {

class DrawnIconEngine final : public QIconEngine {
public:
    explicit DrawnIconEngine(std::shared_ptr<QSvgRenderer> renderer) : renderer_(std::move(renderer)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        renderer_->render(painter, rect);
    }

    // One face for every mode and state: a window's icon is never shown
    // disabled or selected.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        if (size.isEmpty())
            return {};
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, which would show wherever the drawing leaves gaps.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paint(&painter, image.rect(), mode, state);
        // The painter must let go of the image before it is moved into the pixmap.
        painter.end();
        return QPixmap::fromImage(std::move(image));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return WindowIconSizes(); }

    // The caller owns the copy; the SVG is not parsed again.
    QIconEngine* clone() const override { return new DrawnIconEngine(renderer_); }

    QString key() const override { return QStringLiteral("house-drawn-svg"); }

private:
    // The drawing, read once: a window shown hands over every size at once.
    std::shared_ptr<QSvgRenderer> renderer_;
};

} // namespace

QList<QSize> WindowIconSizes()
{
    return {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
}

QIcon WindowIcon(const QString& baseName)
{
    const QString path = PictureStore::ResourcePath(baseName);
    if (path.isEmpty())
        return {};
    auto renderer = std::make_shared<QSvgRenderer>(path);
    if (!renderer->isValid())
        return {};
    // The QIcon takes ownership of the engine.
    return QIcon(new DrawnIconEngine(std::move(renderer)));
}

} // namespace hcgui
