// house-console-firstframe: the desktop console's start-up exactly as
// house-console does it, ending after the console's first frame.
#include <QApplication>

#include "gui/app/HouseApp.h"
#include "gui/console/ConsoleScreen.h"
#include "qt/FirstFrame.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    hcgui::HouseApp::PrepareApplication(application);
    hcgui::HouseApp app;
    bench::ExitAfterFirstFrame(app.ConsoleScreen());
    app.Show();
    return QApplication::exec();
}
