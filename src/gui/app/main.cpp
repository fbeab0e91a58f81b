// house-console: the desktop console. It takes no arguments of its own
// beyond --help and --version; closing the console window ends it.
#include <QApplication>

#include <cstdio>

#include "gui/app/HouseApp.h"
#include "gui/app/SessionBus.h"
#include "gui/app/StartupChecks.h"

int main(int argc, char** argv)
{
    if (const auto status = hcgui::startup::CheckStartup(argc, argv, stdout, stderr))
        return *status;
    hcgui::startup::KeepToRunningSessionBus();
    QApplication application(argc, argv);
    hcgui::startup::ReleaseDisplayProbe();
    // The desktop matches the windows to the menu entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(HOUSE_APP_ID));
    hcgui::HouseApp::PrepareApplication(application);
    hcgui::HouseApp app;
    app.Show();
    return QApplication::exec();
}
