#pragma once
// A dialog's reactions to the user's input, run in the order the input came.
// A reaction that may open a modal message box must not run inside the input
// event that caused it: a box opened from a mouse press, a held button's
// repeat or a focus change swallows the release that would end the gesture,
// and leaves a control pressed, repeating or holding the mouse. Such a
// reaction waits until the event is over, a focus change's besides until no
// mouse button is held, so the press that moved the focus ends first, as a
// click where it was one; reactions that come meanwhile queue behind it.
#include <QObject>

#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "core/seams/Reporter.h"

namespace hcgui {

class InputReactions final : public QObject {
    Q_OBJECT
public:
    enum class When {
        Now,       // at once, unless a reaction waits before it
        EventOver, // once the current event has been handled
        ButtonsUp, // once, besides, no mouse button is held
    };

    explicit InputReactions(QObject* parent);
    ~InputReactions() override;

    void Run(When when, std::function<void()> reaction);
    // The window went away: what waits is dropped.
    void Clear();
    bool Waiting() const { return !queue_.empty(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Reaction {
        When when;
        std::function<void()> run;
    };

    void Schedule();
    void RunWaiting();
    void WatchForRelease(bool watch);

    std::deque<Reaction> queue_;
    bool scheduled_ = false;
    bool running_ = false;
    bool watching_ = false;
};

// Hands each message on to the user's box, after `beforeBox` has let go of
// whatever the mouse holds in the window: an arrow still held keeps no
// repeat running under the box, and no control stays sunk once it is gone.
class LetGoReporter final : public hc::MessageReporter {
public:
    explicit LetGoReporter(hc::MessageReporter& boxes) : boxes_(boxes) {}
    void SetBeforeBox(std::function<void()> beforeBox) { beforeBox_ = std::move(beforeBox); }
    void ShowMessage(const std::string& text) override
    {
        if (beforeBox_)
            beforeBox_();
        boxes_.ShowMessage(text);
    }

private:
    hc::MessageReporter& boxes_;
    std::function<void()> beforeBox_;
};

} // namespace hcgui
