#pragma once
// The console's command line: a one-line edit box that tells when the user
// enters it and recalls earlier lines with Up and Down.
#include <QLineEdit>

#include "gui/console/CommandHistory.h"

namespace hcgui {

class CommandLineEdit final : public QLineEdit {
    Q_OBJECT
public:
    explicit CommandLineEdit(QWidget* parent);

    CommandHistory& History() { return history_; }

signals:
    // The user moved the focus here (not: the window became active again).
    void Entered();
    // The text changed by recalling a line; like textEdited, not emitted for
    // setText from code.
    void Recalled(const QString& text);
    // A paste or a key found the line full and was cut short; once until the
    // line is below its capacity again.
    void Cut();
    // A paste (or a drop) of several lines kept only its first; once per
    // paste, after it.
    void FirstLineKept();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CommandHistory history_;
    bool cutSaid_ = false;
    bool firstLineSaid_ = false;
};

} // namespace hcgui
