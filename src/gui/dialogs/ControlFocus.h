#pragma once
// Entering and leaving a control as a dialog's handlers mean it: the focus
// moving between the controls of the window. The window losing and regaining
// the activation (a message box, another program) keeps the control's focus
// and raises nothing; once the window has been hidden, the control's next
// focus is an entry again.
#include <QObject>

class QWidget;

namespace hcgui {

class ControlFocus final : public QObject {
    Q_OBJECT
public:
    explicit ControlFocus(QWidget& control);

    // The window was hidden: the control no longer counts as entered.
    void Forget() { focused_ = false; }

signals:
    void Entered();
    void Left();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool focused_ = false;
};

} // namespace hcgui
