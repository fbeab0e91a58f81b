/*
 * Shows a text in a modal box and waits until it is dismissed, unless a hook has been set to take
 * the text instead.
 */
#include "gui/console/MessageBoxReporter.h"

#include <QApplication>
#include <QMessageBox>

namespace hcgui {

MessageBoxReporter::Answer& MessageBoxReporter::TestAnswer()
{
    // One hook for all reporters, empty until AnswerBoxesWith fills it.
    static Answer answer;
    return answer;
}

void MessageBoxReporter::AnswerBoxesWith(Answer answer)
{
    TestAnswer() = std::move(answer);
}

void MessageBoxReporter::ShowMessage(const std::string& text)
{
    const QString message = QString::fromStdString(text);
    if (const Answer& answer = TestAnswer()) {
        answer(message);
        return;
    }
    QWidget* over = QApplication::activeWindow();
    // Null as well once the owner is destroyed; the box then has no parent.
    if (over == nullptr)
        over = owner_;
    QMessageBox box(QMessageBox::NoIcon, kBoxTitle, message, QMessageBox::Ok, over);
    // In the face of the window it stands over, at that window's zoom.
    if (over != nullptr)
        box.setFont(over->font());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace hcgui
