#pragma once
// A label showing one of the store's pictures. Its pixmap is the picture at
// the layout's zoom, as the zoom sets it; it is drawn afresh from the SVG for
// the pixmap's place at the screen's pixels, so it stays sharp where the
// pixmap scaled up would be soft.
#include <QLabel>

#include "core/seams/Picture.h"

namespace hcgui {

class PictureStore;

class PictureLabel final : public QLabel {
    Q_OBJECT
public:
    PictureLabel(const PictureStore& pictures, QWidget* parent);

    // Shows the picture (its natural pixmap, which the zoom may scale).
    void SetPicture(hc::Picture picture);
    hc::Picture Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const PictureStore& pictures_;
    hc::Picture picture_ = hc::Picture::None;
};

} // namespace hcgui
