#pragma once
// A console widget: a push button with a glyph left of its caption, the face
// of one room appliance. Its accessible description speaks what the face
// shows ("On, speed 2"), renewed with every caption and glyph it is given.
#include <QPushButton>
#include <QRect>
#include <QSize>

#include "core/seams/Controls.h"

namespace hcgui {

class PictureStore;

// Where a button's glyph and caption go: side by side, centred as one group
// in the space the frame leaves, 4 pixels apart, or closer where a long
// caption needs the space, so that neither is ever cut.
struct GlyphLayout {
    QRect glyph;
    QRect caption;
};
GlyphLayout LayOutGlyph(const QRect& inside, const QSize& glyph, const QSize& caption);

class WidgetButton final : public QPushButton, public hc::Widget {
    Q_OBJECT
public:
    WidgetButton(hc::WidgetKind kind, const PictureStore& pictures, QWidget* parent);

    hc::WidgetKind Kind() const { return kind_; }
    hc::Picture Glyph() const { return glyph_; }

    // hc::Widget
    void SetCaption(const std::string& caption) override;
    void SetGlyph(hc::Picture picture) override;

    // The space inside the frame, and where the glyph and caption stand in it.
    QRect ContentArea() const;
    QSize CaptionSize() const;
    // The glyph's size on the face: the picture's own, at the layout's zoom.
    QSize GlyphSize() const;
    GlyphLayout Layout() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Describe();

    hc::WidgetKind kind_;
    const PictureStore& pictures_;
    hc::Picture glyph_ = hc::Picture::None;
};

} // namespace hcgui
