/*
 * Holds one zoom factor for the console and passes it on to the dialogs and help screens. The key
 * handlers set a wished factor, Apply cuts it to what FitLimit allows, and a resize of the console
 * runs Apply again, so a wish that was cut down takes effect once there is room.
 */
#include "gui/app/ConsoleZoom.h"

#include <QEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "gui/console/LayoutZoom.h"

namespace hcgui {
namespace {

constexpr double kSame = 0.005;

} // namespace

ConsoleZoom::ConsoleZoom(QWidget& console, const std::vector<QWidget*>& dialogs, const std::vector<QWidget*>& sizeable)
    : QObject(&console), console_(console)
{
    setObjectName(QStringLiteral("ConsoleZoom"));
    consoleZoom_ = new LayoutZoom(console, LayoutZoom::WindowSize::Kept);
    for (QWidget* dialog : dialogs) {
        if (dialog != nullptr)
            others_.emplace_back(new LayoutZoom(*dialog, LayoutZoom::WindowSize::Fixed));
    }
    for (QWidget* window : sizeable) {
        if (window != nullptr)
            others_.emplace_back(new LayoutZoom(*window, LayoutZoom::WindowSize::Sizeable));
    }

    const auto add = [this](QKeySequence keys, void (ConsoleZoom::*step)()) {
        auto* shortcut = new QShortcut(keys, &console_);
        shortcut->setContext(Qt::ApplicationShortcut);
        connect(shortcut, &QShortcut::activated, this, step);
    };
    // Ctrl+= is Ctrl with the key that carries +, as browsers and editors
    // take it; Ctrl++ is the same key with Shift, or the keypad's.
    add(QKeySequence(Qt::CTRL | Qt::Key_Equal), &ConsoleZoom::ZoomIn);
    add(QKeySequence(Qt::CTRL | Qt::Key_Plus), &ConsoleZoom::ZoomIn);
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus), &ConsoleZoom::ZoomIn);
    add(QKeySequence(Qt::CTRL | Qt::Key_Minus), &ConsoleZoom::ZoomOut);
    add(QKeySequence(Qt::CTRL | Qt::Key_0), &ConsoleZoom::ActualSize);

    // The console's size follows the work area; the fit follows the size.
    console_.installEventFilter(this);
    // Comes last, since it needs consoleZoom_ and the filled others_.
    Apply();
}

double ConsoleZoom::FitLimit() const
{
    const QSize need = consoleZoom_->DesignExtent() + QSize(kMargin, kMargin);
    const QSize room = console_.size();
    // An empty size would give a division by zero or a factor of zero.
    if (need.isEmpty() || room.isEmpty())
        return 1.0;
    // The tighter direction decides: a need of 1600x900 in a room of 1280x800 gives 0.8 and 0.889,
    // so 0.8.
    return std::min(static_cast<double>(room.width()) / need.width(),
                    static_cast<double>(room.height()) / need.height());
}

void ConsoleZoom::ZoomIn()
{
    const double fit = FitLimit();
    if (factor_ >= fit - kSame)
        return;
    const double* next =
        std::find_if(std::begin(kSteps), std::end(kSteps), [this](double step) { return step > factor_ + kSame; });
    // With the fit at 1.18, the keys go from 1.0 to 1.1, then to 1.18 in place of 1.25, and then
    // stop.
    wanted_ = next == std::end(kSteps) ? fit : std::min(*next, fit);
    Apply();
}

void ConsoleZoom::ZoomOut()
{
    // Relies on kSteps ascending: the last step below the factor wins, so 1.18 goes to 1.1. At or
    // below 0.5 the wish stays 0.5.
    double lower = kSteps[0];
    for (double step : kSteps) {
        if (step < factor_ - kSame)
            lower = step;
    }
    wanted_ = lower;
    Apply();
}

void ConsoleZoom::ActualSize()
{
    wanted_ = 1.0;
    Apply();
}

void ConsoleZoom::Apply()
{
    const double factor = std::min(wanted_, FitLimit());
    // factor_ starts at 1.0 before anything is scaled, so the console's own zoom is asked as well.
    if (std::abs(factor - factor_) < 1e-9 && consoleZoom_->Factor() == factor)
        return;
    factor_ = factor;
    consoleZoom_->SetFactor(factor_);
    for (const QPointer<LayoutZoom>& zoom : others_) {
        if (zoom)
            zoom->SetFactor(factor_);
    }
}

bool ConsoleZoom::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &console_ && event->type() == QEvent::Resize)
        Apply();
    return QObject::eventFilter(watched, event);
}

} // namespace hcgui
