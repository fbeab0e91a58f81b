#pragma once
// Program errors and the panel's warnings as the desktop shows them: a modal
// message box with an OK button.
#include <QString>

#include <functional>
#include <string>

#include "core/seams/Reporter.h"

namespace hcgui {

class MessageBoxReporter final : public hc::MessageReporter {
public:
    // The boxes' title: the program's name as its desktop entry gives it.
    inline static const QString kBoxTitle = QStringLiteral("House Console");

    // Shows the box over the active window and returns when it is dismissed.
    void ShowMessage(const std::string& text) override;

    // For tests: while set, no box opens; each text goes to the hook and
    // ShowMessage returns at once, as if OK had been pressed. An empty
    // function restores the real boxes.
    using Answer = std::function<void(const QString& text)>;
    static void AnswerBoxesWith(Answer answer);

private:
    static Answer& TestAnswer();
};

} // namespace hcgui
