// The floor for start-up and memory: a Qt Widgets program that shows one
// empty maximized window, measured the same way as the console.
#include <QApplication>
#include <QWidget>

#include "qt/FirstFrame.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    bench::ExitAfterFirstFrame(window);
    window.showMaximized();
    return app.exec();
}
