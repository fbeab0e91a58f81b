#pragma once
// A picture drawn from an SVG resource on a transparent ground. It is drawn
// anew at the screen's pixel ratio, so it stays sharp on any display.
#include <QSvgRenderer>
#include <QWidget>

namespace hcgui {

class PictureBox final : public QWidget {
    Q_OBJECT
public:
    PictureBox(const QString& resource, QWidget* parent);

    bool HasPicture() const { return renderer_.isValid(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer renderer_;
};

} // namespace hcgui
