// Saves a picture of each device dialog, opened for a room as the console
// would open it: house-dialog-screenshot OUTDIR writes OUTDIR/thermostat.png,
// fan.png, music.png, computer.png and coffee.png. Run it on the offscreen
// platform; scripts/dialog-screenshot.sh does.
#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <cstdio>

#include "DialogFixture.h"
#include "gui/app/HouseApp.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    hcgui::HouseApp::PrepareApplication(application);
    const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(outDir);

    hcgui::test::DialogSystem system;
    // The kitchen has every device but heating on; its thermostat is shown
    // heating, its coffee brewed and a few minutes old.
    system.Type(" on heat kitchen ");
    for (int tick = 0; tick < 4 * 12; ++tick)
        system.console.Timer1Timer();
    const struct {
        const char* widget;
        hc::WidgetKind kind;
        const char* file;
    } shots[] = {
        {"BitBtn72", hc::WidgetKind::HVAC, "thermostat.png"}, {"BitBtn71", hc::WidgetKind::Fan, "fan.png"},
        {"BitBtn74", hc::WidgetKind::Music, "music.png"},     {"BitBtn75", hc::WidgetKind::Computer, "computer.png"},
        {"BitBtn73", hc::WidgetKind::Coffee, "coffee.png"},
    };
    int failures = 0;
    for (const auto& shot : shots) {
        system.Click(shot.widget);
        hcgui::DeviceDialogWindow& dialog = system.Dialog(shot.kind);
        QApplication::processEvents();
        const QString path = QDir(outDir).filePath(QString::fromLatin1(shot.file));
        if (!dialog.isVisible() || !dialog.grab().save(path)) {
            std::fprintf(stderr, "could not save %s\n", qPrintable(path));
            ++failures;
        }
        system.console.ReturnToConsole();
        dialog.hide();
    }
    for (const std::string& message : system.reporter.messages)
        std::fprintf(stderr, "message: %s\n", message.c_str());
    return failures == 0 ? 0 : 1;
}
