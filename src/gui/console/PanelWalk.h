#pragma once
// The keyboard's way into the room panels, beside the console's Tab order
// (the command line, Process, the garage and the security group), which it
// leaves as it is. F6 or Ctrl+Down moves the keyboard onto the widget walked
// last (the first, Bedroom 1's heating, at the start); the arrow keys walk
// the widgets, "Display animation" and the help buttons by rows and columns
// as they stand on the screen; Space or Enter opens the widget's dialog (or
// presses the control); Escape, or F6 again, goes back to the command line.
// A control clicked with the mouse is in the same walk.
#include <QObject>
#include <QPointer>

#include <vector>

class QWidget;

namespace hcgui {

class PanelWalk final : public QObject {
    Q_OBJECT
public:
    // The way is announced on every stop as its accessible description's
    // last sentence, and on the command line.
    inline static const QString kHowTo =
        QStringLiteral("F6 or Ctrl+Down: into the room panels; arrow keys: walk; Space or Enter: open; "
                       "Escape: back to the command line.");

    // Lives as the window's child; the stops are the window's controls, in
    // no particular order.
    PanelWalk(QWidget& window, QWidget& commandLine, std::vector<QWidget*> stops);

    // Into the panels: the stop walked last, or the first.
    void Enter();
    // Back to the command line, as the user enters it.
    void Leave();

    // The stop the arrow key leads to from `from`; none at the edge.
    QWidget* Neighbour(const QWidget& from, int key) const;
    const std::vector<QWidget*>& Stops() const { return stops_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsStop(const QObject* object) const;
    QRect Place(const QWidget& stop) const;

    QWidget& window_;
    QWidget& commandLine_;
    std::vector<QWidget*> stops_;
    QPointer<QWidget> last_;
};

} // namespace hcgui
