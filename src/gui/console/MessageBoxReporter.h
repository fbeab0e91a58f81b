#pragma once
// Program errors and the panel's warnings as the desktop shows them: a modal
// message box with an OK button.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>

#include "core/seams/Reporter.h"

namespace hcgui {

class MessageBoxReporter final : public hc::MessageReporter {
public:
    // The boxes' title: the program's name as its desktop entry gives it.
    inline static const QString kBoxTitle = QStringLiteral("House Console");

    // Shows the box over the active window, or over the owner when none of
    // the program's windows is active, and returns when it is dismissed. The
    // box is transient for the window it stands over.
    void ShowMessage(const std::string& text) override;
    // The console; it must outlive the reporter's use, or be reset first.
    void SetOwner(QWidget* owner) { owner_ = owner; }

    // For tests: while set, no box opens; each text goes to the hook and
    // ShowMessage returns at once, as if OK had been pressed. An empty
    // function restores the real boxes.
    using Answer = std::function<void(const QString& text)>;
    static void AnswerBoxesWith(Answer answer);

private:
    static Answer& TestAnswer();

    QPointer<QWidget> owner_;
};

} // namespace hcgui
