#include "gui/console/PictureStore.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <iterator>

// The resources live in a static library; nothing would pull them into the
// program unless something refers to their initializer.
static void InitPictureResources()
{
    Q_INIT_RESOURCE(pictures);
}

static void RegisterPictureResources()
{
    static const bool registered = (InitPictureResources(), true);
    (void)registered;
}

namespace hcgui {
namespace {

constexpr hc::Picture kStored[] = {
    hc::Picture::ImgHVACoff,        hc::Picture::imghvacAC,         hc::Picture::imghvacheat,
    hc::Picture::imghvacoffbig,     hc::Picture::imghvacacbig,      hc::Picture::imghvacheatbig,
    hc::Picture::imgfanoff,         hc::Picture::imgfanon1,         hc::Picture::imgfanon2,
    hc::Picture::imgfanon3,         hc::Picture::imgfanon4,         hc::Picture::imgcomputeroff,
    hc::Picture::imgcomputerblink1, hc::Picture::imgcomputerblink2, hc::Picture::imgcoffeemade,
    hc::Picture::imgcoffeeclean,    hc::Picture::MusicGlyph,        hc::Picture::ComputerGlyph,
};

// An SVG is drawn at the size its own width and height give, on a
// transparent ground, so the glyph sits on the button's face.
QPixmap RenderSvg(const QString& path)
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    const QSize size = renderer.defaultSize();
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return QPixmap::fromImage(image);
}

QString NameOf(hc::Picture picture)
{
    const std::string_view name = hc::PictureName(picture);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace

QPixmap PictureStore::Sharp(hc::Picture picture, QSize size, qreal ratio) const
{
    const QPixmap& natural = Pixmap(picture);
    if (size.isEmpty() || !(ratio > 0) || natural.isNull())
        return {};
    const QSize pixels = (QSizeF(size) * ratio).toSize();
    // At the picture's own size on a screen of scale 1 (the console at 1:1)
    // a fresh drawing is the natural one pixel for pixel: the one already
    // held serves, with no second copy of every glyph and no SVG read again
    // while the first frame is painted.
    if (pixels == natural.size() && ratio == natural.devicePixelRatio())
        return natural;
    const auto key = std::make_tuple(picture, size.width(), size.height(), static_cast<int>(std::lround(ratio * 100)));
    if (const auto found = sharp_.find(key); found != sharp_.end())
        return found->second;
    QSvgRenderer renderer(ResourcePath(NameOf(picture)));
    if (!renderer.isValid())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    image.setDevicePixelRatio(ratio);
    if (sharp_.size() >= 512)
        sharp_.clear();
    return sharp_.emplace(key, QPixmap::fromImage(image)).first->second;
}

QPixmap PictureStore::Load(const QString& baseName)
{
    const QString path = ResourcePath(baseName);
    return path.isEmpty() ? QPixmap() : RenderSvg(path);
}

QString PictureStore::ResourcePath(const QString& baseName)
{
    RegisterPictureResources();
    const QString path = QStringLiteral(":/pictures/") + baseName + QStringLiteral(".svg");
    return QFile::exists(path) ? path : QString();
}

PictureStore::PictureStore()
{
    // Now, not with the first picture: the dialogs read the resources too.
    RegisterPictureResources();
}

const QPixmap& PictureStore::Pixmap(hc::Picture picture) const
{
    if (std::find(std::begin(kStored), std::end(kStored), picture) == std::end(kStored))
        return none_;
    auto found = pixmaps_.find(picture);
    if (found == pixmaps_.end()) {
        found = pixmaps_.emplace(picture, Load(NameOf(picture))).first;
    }
    return found->second;
}

} // namespace hcgui
