// house-console-phases: the console's start-up step by step. The end of each
// step is printed as a wall-clock time, with the resident memory then, so
// that the launcher can say where the time to the first frame goes. The font
// database, which the console's first font opens, is opened on its own before
// the windows are made.
//
// With --minimal it makes the one empty window of minimal-firstframe instead,
// marked the same; with --minimal-text that window holds one label, so that
// the cost of the first text on the screen shows apart. --smaps, last, adds
// the resident memory of every mapping, by file, at the first frame.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "gui/app/HouseApp.h"
#include "gui/console/ConsoleScreen.h"
#include "gui/console/PictureStore.h"
#include "qt/FirstFrame.h"

namespace {

void Mark(const char* phase)
{
    const long long now = bench::WallClockNanoseconds();
    std::printf("%s-ns %lld\n", phase, now);
    // Anonymous memory is the program's own; file pages are mostly the code
    // of the libraries it has touched, shared with every other Qt program.
    std::printf("%s-rss-kb %ld %s-anon-kb %ld %s-file-kb %ld\n", phase, bench::StatusKilobytes("VmRSS:"), phase,
                bench::StatusKilobytes("RssAnon:"), phase, bench::StatusKilobytes("RssFile:"));
}

// What /proc/self/smaps says is resident, summed by mapped file.
void PrintMappings()
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    std::map<std::string, long> byFile;
    std::string current;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 5 && fields[0].contains('-') && !fields[0].endsWith(':'))
            current = fields.size() >= 6 ? fields[5].toStdString() : std::string("[anonymous]");
        else if (fields.size() >= 2 && fields[0] == "Rss:")
            byFile[current] += fields[1].toLong();
    }
    for (const auto& [file, kilobytes] : byFile) {
        if (kilobytes > 0)
            std::printf("mapping-kb %ld %s\n", kilobytes, file.c_str());
    }
}

} // namespace

int main(int argc, char** argv)
{
    Mark("main");
    const bool withText = argc > 1 && std::strcmp(argv[1], "--minimal-text") == 0;
    const bool minimal = withText || (argc > 1 && std::strcmp(argv[1], "--minimal") == 0);
    const bool mappings = std::strcmp(argv[argc - 1], "--smaps") == 0;
    QApplication application(argc, argv);
    Mark("qapplication");
    if (minimal) {
        QWidget window;
        window.setWindowTitle(QStringLiteral("Minimal"));
        if (withText)
            (new QLabel(QStringLiteral("Console and Command Based Interface"), &window))->move(24, 24);
        bench::AfterFirstFrame(window, [mappings] {
            Mark("first-frame");
            std::printf("peak-rss-kb %ld\n", bench::PeakResidentKilobytes());
            if (mappings)
                PrintMappings();
            std::fflush(stdout);
            QApplication::exit(0);
        });
        window.showMaximized();
        Mark("show");
        return QApplication::exec();
    }
    (void)QFontDatabase::families();
    Mark("fonts");
    hcgui::HouseApp::PrepareApplication(application);
    Mark("prepare");
    hcgui::HouseApp app;
    Mark("windows");
    bench::AfterFirstFrame(app.ConsoleScreen(), [mappings] {
        Mark("first-frame");
        std::printf("peak-rss-kb %ld\n", bench::PeakResidentKilobytes());
        if (mappings)
            PrintMappings();
        // The pictures once more, now that every cache is warm: a floor for
        // their share of making the windows.
        QElapsedTimer pictures;
        pictures.start();
        const hcgui::PictureStore again;
        std::printf("pictures-again-ns %lld\n", pictures.nsecsElapsed());
        std::fflush(stdout);
        QApplication::exit(0);
    });
    app.Show();
    Mark("show");
    return QApplication::exec();
}
