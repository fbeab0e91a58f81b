#pragma once
// The console's zoom for the run. The layout always fits the console's
// client area: where the work area is smaller than the layout, the whole
// console scales down to fit, keeping its proportions; where it fits, it
// stands at 1:1. Ctrl+= (or Ctrl++) and Ctrl+- step the zoom up and down
// within what fits, Ctrl+0 returns to 1:1 (or to the fit, where 1:1 does not
// fit). The dialogs and help screens follow the console's factor. Nothing is
// saved.
#include <QObject>
#include <QPointer>

#include <vector>

class QWidget;

namespace hcgui {

class LayoutZoom;

class ConsoleZoom final : public QObject {
    Q_OBJECT
public:
    // The factors the keys step through.
    static constexpr double kSteps[] = {0.5, 0.67, 0.75, 0.8, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 4.0};
    // Room kept free right of and below the layout, in design pixels.
    static constexpr int kMargin = 8;

    // The windows must outlive this object, which lives as the console's
    // child; the shortcuts work in every window of the program.
    ConsoleZoom(QWidget& console, const std::vector<QWidget*>& dialogs, const std::vector<QWidget*>& sizeable);

    // The factor in force, and the largest that fits the console.
    double Factor() const { return factor_; }
    double FitLimit() const;

    void ZoomIn();
    void ZoomOut();
    void ActualSize();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Apply();

    QWidget& console_;
    LayoutZoom* consoleZoom_ = nullptr;
    std::vector<QPointer<LayoutZoom>> others_;
    double wanted_ = 1.0; // the user's choice; the fit may hold it lower
    double factor_ = 1.0;
};

} // namespace hcgui
