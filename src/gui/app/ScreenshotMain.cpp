// house-console-screenshot OUTPUT.png: draws the console as it stands after
// start-up, at the size its layout was designed for, into a PNG file. For
// the documentation; run it on the offscreen platform.
#include <QApplication>
#include <QPixmap>
#include <QTextStream>
#include <QTimer>

#include "gui/app/HouseApp.h"
#include "gui/console/ConsoleLayout.h"
#include "gui/console/ConsoleScreen.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 2) {
        QTextStream(stderr) << "usage: house-console-screenshot OUTPUT.png\n";
        return 2;
    }
    hcgui::HouseApp::PrepareApplication(application);
    hcgui::HouseApp app;
    hcgui::TConsoleScreen& console = app.ConsoleScreen();
    console.Timer().stop();
    // Two ticks so running fans and computers show a turning frame.
    app.Console().Timer1Timer();
    app.Console().Timer1Timer();
    console.resize(hcgui::kDesignWidth, hcgui::kDesignHeight);
    console.show();
    QApplication::processEvents();
    if (!console.grab().save(arguments.at(1))) {
        QTextStream(stderr) << "house-console-screenshot: cannot write " << arguments.at(1) << "\n";
        return 1;
    }
    return 0;
}
