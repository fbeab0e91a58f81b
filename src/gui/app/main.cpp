// house-console: the desktop console. It takes no arguments; closing the
// console window ends it.
#include <QApplication>

#include "app/HouseApp.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    hcgui::HouseApp::PrepareApplication(application);
    hcgui::HouseApp app;
    app.Show();
    return QApplication::exec();
}
