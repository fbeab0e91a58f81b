// The floor for the input-to-paint rows: a Qt Widgets program with a window
// like the console's (a button where the Kitchen's fan widget stands, one
// where "Command system help" stands, a log where the console's log stands)
// and one hidden window of a given size, shown by either button. Its
// "Apply" button, where the fan dialog has its own, appends two lines to the
// log and hides the window, as an Apply with two statements does.
// Usage: minimal-dialog WIDTH HEIGHT [LEFT TOP [LINES]]  (no place: centred)
// At a place it holds a text box as a help screen does, with a few words or
// LINES lines as wide as the command help's.
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <cstdlib>

#include "gui/console/ConsoleLayout.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3 || argc > 6 || argc == 4)
        return 2;
    const QSize size(std::atoi(argv[1]), std::atoi(argv[2]));

    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    const hcgui::RoomPanelRow& kitchen = hcgui::kRoomPanels[9];
    auto* open = new QPushButton(QStringLiteral("Fan"), &window);
    open->setGeometry(kitchen.left + kitchen.shape.widgetLeft[1], kitchen.top + hcgui::kWidgetTop,
                      hcgui::kWidgetWidth[1], hcgui::kWidgetHeight);
    auto* help = new QPushButton(QStringLiteral("Command system help"), &window);
    const hcgui::Box b = hcgui::kButton2;
    help->setGeometry(b.left, b.top, b.width, b.height);
    auto* log = new QPlainTextEdit(&window);
    const hcgui::Box m = hcgui::kMemo1;
    log->setGeometry(m.left, m.top, m.width, m.height);
    log->setReadOnly(true);
    log->appendPlainText(QStringLiteral("Awaiting command line input."));

    QWidget dialog(nullptr, Qt::Dialog);
    dialog.setWindowTitle(QStringLiteral("Minimal dialog"));
    dialog.setFixedSize(size);
    auto* apply = new QPushButton(QStringLiteral("Apply"), &dialog);
    apply->setGeometry(80, 243, 75, 25);
    if (argc >= 5) {
        auto* text = new QPlainTextEdit(&dialog);
        text->setGeometry(8, 8, size.width() - 26, size.height() - 69);
        text->setReadOnly(true);
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        QString lines = QStringLiteral("Help.\n\nA few lines of fixed text.");
        if (argc == 6) {
            lines.clear();
            for (int i = std::atoi(argv[5]); i > 0; --i)
                lines += QStringLiteral("The Command System is available from the edit box at the very bottom of "
                                        "the screen.  Any entry in this box should \n");
        }
        text->setPlainText(lines);
    }
    if (argc >= 5)
        dialog.move(std::atoi(argv[3]), std::atoi(argv[4]));
    else
        dialog.move(QGuiApplication::primaryScreen()->geometry().center() -
                    QPoint(size.width() / 2, size.height() / 2));
    QObject::connect(open, &QPushButton::clicked, &dialog, &QWidget::show);
    QObject::connect(help, &QPushButton::clicked, &dialog, &QWidget::show);
    int applied = 0;
    QObject::connect(apply, &QPushButton::clicked, &dialog, [&] {
        // Lines that differ from one Apply to the next, as the fan dialog's do.
        const bool on = ++applied % 2 != 0;
        log->appendPlainText(on ? QStringLiteral("User command:  on fan  kitchen ")
                                : QStringLiteral("User command:  off fan  kitchen "));
        log->appendPlainText(on ? QStringLiteral("Fan(s) switched on.") : QStringLiteral("Fan(s) switched off."));
        dialog.hide();
    });

    window.showMaximized();
    return app.exec();
}
