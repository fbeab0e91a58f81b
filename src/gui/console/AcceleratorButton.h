#pragma once
// A push button whose accelerator (the underlined letter with Alt) clicks it
// at once. Qt's buttons answer their shortcut with an animated click that
// lands some 100 ms later; the user's key should act as fast as the mouse.
#include <QKeySequence>
#include <QPushButton>
#include <QShortcutEvent>

namespace hcgui {

class AcceleratorButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::Shortcut) {
            const auto* shortcut = static_cast<QShortcutEvent*>(event);
            // An accelerator that several controls share only moves the
            // focus, as before.
            if (!shortcut->isAmbiguous() && shortcut->key() == this->shortcut()) {
                click();
                return true;
            }
        }
        return QPushButton::event(event);
    }
};

} // namespace hcgui
