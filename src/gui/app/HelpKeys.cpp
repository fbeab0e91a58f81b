#include "gui/app/HelpKeys.h"

#include <QKeySequence>
#include <QShortcut>

#include "gui/console/ConsoleScreen.h"

namespace hcgui {

HelpKeys AddHelpKeys(TConsoleScreen& console)
{
    auto* commandHelp = new QShortcut(QKeySequence(Qt::Key_F1), &console);
    auto* consoleHelp = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1), &console);
    for (QShortcut* key : {commandHelp, consoleHelp}) {
        key->setContext(Qt::WindowShortcut);
        key->setAutoRepeat(false);
    }
    // The lock turns away input for the console's controls; a shortcut is
    // not one of them, so it asks the lock itself.
    QObject::connect(commandHelp, &QShortcut::activated, &console, [&console] {
        if (!console.Locked())
            emit console.CommandHelpRequested();
    });
    QObject::connect(consoleHelp, &QShortcut::activated, &console, [&console] {
        if (!console.Locked())
            emit console.ConsoleHelpRequested();
    });
    return {commandHelp, consoleHelp};
}

} // namespace hcgui
