#pragma once
// One window's layout at a zoom factor: every control's place and size, its
// text and its pictures scaled together from their design, so that the
// window keeps its proportions at any size. At 1:1 each control stands
// exactly where its window put it. What the window's own code changes later
// (a label widened to a longer caption, a new picture) counts as the design
// from then on, at the factor in force.
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QSize>
#include <QSizeF>

#include <vector>

class QLabel;
class QWidget;

namespace hcgui {

class LayoutZoom final : public QObject {
    Q_OBJECT
public:
    // How the window's own size follows: not at all (the console, which
    // fills the work area), as a fixed size (a dialog) or as its size (a
    // sizeable window, from whatever size it has).
    enum class WindowSize { Kept, Fixed, Sizeable };

    // Lives as the window's child.
    LayoutZoom(QWidget& window, WindowSize size);

    double Factor() const { return factor_; }
    void SetFactor(double factor);

    // The factor of the window that holds widget: 1 for a window without
    // a zoom.
    static double Of(const QWidget& widget);
    // A control with this property set true keeps its geometry (the
    // console lock's pane, which covers the whole window).
    static constexpr const char* kKeepsGeometry = "layoutZoomKeepsGeometry";

    // Where the window's controls reach at 1:1, from its corner.
    QSize DesignExtent();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Control {
        QPointer<QWidget> widget;
        QRectF geometry; // at 1:1
        QRect applied;   // as last set here
        double font = 0; // pixel (or point) size at 1:1; 0: inherited
        bool pixelFont = true;
        double appliedFont = 0;
        QPixmap pixmap; // a label's picture at 1:1
        qint64 appliedPixmap = 0;
    };

    void Record();
    void TakeNewDesign(Control& control) const;
    void ApplyTo(Control& control);
    void ApplyFont(QWidget& widget, double& design, bool& pixel, double& applied);
    void ApplyPixmap(QLabel& label, Control& control);
    void KeepTextWhole(QLabel& label) const;
    bool Exempt(const QWidget& widget) const;

    QWidget& window_;
    WindowSize size_;
    double factor_ = 1.0;
    std::vector<Control> controls_;
    QSizeF windowDesign_;
    QSize windowApplied_;
    double windowFont_ = 0;
    bool windowPixelFont_ = true;
    double windowAppliedFont_ = 0;
};

} // namespace hcgui
