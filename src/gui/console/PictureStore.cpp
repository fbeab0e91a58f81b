#include "gui/console/PictureStore.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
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
    hc::Picture::ImgHVACoff,      hc::Picture::imghvacAC,         hc::Picture::imghvacheat,
    hc::Picture::imghvacoffbig,   hc::Picture::imghvacacbig,      hc::Picture::imghvacheatbig,
    hc::Picture::imgfanoff,       hc::Picture::imgfanon1,         hc::Picture::imgfanon2,
    hc::Picture::imgfanon3,       hc::Picture::imgfanon4,         hc::Picture::imgcomputeroff,
    hc::Picture::imgcomputerblink1, hc::Picture::imgcomputerblink2, hc::Picture::imgcoffeemade,
    hc::Picture::imgcoffeeclean,  hc::Picture::MusicGlyph,        hc::Picture::ComputerGlyph,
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

} // namespace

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
        const std::string_view name = hc::PictureName(picture);
        found = pixmaps_.emplace(picture, Load(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))))
                    .first;
    }
    return found->second;
}

} // namespace hcgui
