#pragma once
// The console's hidden picture store: every picture the widgets, the legend
// and the thermostat dialog copy, drawn once at its natural size, when it is
// first asked for: the first frame does not wait for the pictures that only
// the animation and the thermostat dialog show.
#include <QPixmap>
#include <QString>

#include <map>
#include <tuple>

#include "core/seams/Picture.h"

namespace hcgui {

class PictureStore {
public:
    PictureStore();

    // The picture at its natural size; a null pixmap for Picture::None or a
    // picture that is missing from the resources. The reference stays valid
    // as long as the store.
    const QPixmap& Pixmap(hc::Picture picture) const;

    // The picture drawn afresh from its SVG for a place of `size` logical
    // pixels, `ratio` device pixels each: sharp at any zoom and on a screen
    // of any scale, where the natural picture scaled up is soft. A null
    // pixmap where Pixmap() gives one.
    QPixmap Sharp(hc::Picture picture, QSize size, qreal ratio) const;

    // Any picture of the resources by its file's base name ("note-big"), at
    // its natural size; a null pixmap when there is none.
    static QPixmap Load(const QString& baseName);

    // Where that picture's SVG lies in the resources; empty when there is
    // none.
    static QString ResourcePath(const QString& baseName);

private:
    // Drawn on demand; the store's pictures are the same whenever drawn.
    mutable std::map<hc::Picture, QPixmap> pixmaps_;
    // By picture, width, height and ratio in hundredths; the zoom steps and
    // the screens give few of them.
    mutable std::map<std::tuple<hc::Picture, int, int, int>, QPixmap> sharp_;
    QPixmap none_;
};

} // namespace hcgui
