// house-console-idle: the console left alone for ten seconds with its real
// 300 ms timer, fans and computers running and "Display animation" ticked.
// Prints the processor time those seconds cost, and per tick the widget
// buttons that painted against those whose glyph or caption changed.
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QPushButton>
#include <QTimer>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "gui/app/HouseApp.h"
#include "gui/console/CommandLineEdit.h"
#include "gui/console/ConsoleScreen.h"
#include "gui/console/WidgetButton.h"
#include "qt/FirstFrame.h"

namespace {

// Measures idle cost by pairing two sources: an event filter that counts button paints, and a slot
// on the console's timer that compares each button's face with the one at the previous tick. Each
// tick first settles the paints since the last one against the changes recorded then, and
// afterwards records new changes. The first-frame callback sets the house going and opens the
// measurement; a single-shot timer closes it, prints the totals and ends the event loop. The
// callbacks share main's locals by reference, which works because the loop runs inside main.
constexpr int kIdleMilliseconds = 10000;

// User plus system time of the whole process, all threads included, since it started; only the
// difference of two calls describes an interval.
double ProcessorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

class PaintCounter final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            ++byButton[watched->objectName().toStdString()];
        }
        // The base class returns false, so the counted paint still reaches the button.
        return QObject::eventFilter(watched, event);
    }
    long paints = 0;
    std::map<std::string, long> byButton;
};

struct Face {
    hc::Picture glyph;
    QString caption;
    bool operator==(const Face&) const = default;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    hcgui::HouseApp::PrepareApplication(application);
    hcgui::HouseApp app;
    hcgui::TConsoleScreen& screen = app.ConsoleScreen();
    const std::vector<hcgui::WidgetButton*>& buttons = screen.Widgets();

    PaintCounter counter;
    for (hcgui::WidgetButton* button : buttons)
        button->installEventFilter(&counter);

    double startupSeconds = 0;
    std::chrono::steady_clock::time_point idleStart;
    bool counting = false;
    int ticks = 0;
    long changedTotal = 0;
    long paintsTotal = 0;
    long unchangedPainted = 0;
    int countedTicks = 0;
    // Index i means the same button in buttons, faces and changed, so the widget list must keep
    // its size and order from here on.
    std::vector<Face> faces(buttons.size());
    std::vector<bool> changed(buttons.size(), false);
    std::map<std::string, long> unchangedByButton;

    const auto snapshot = [&] {
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const Face now{buttons[i]->Glyph(), buttons[i]->text()};
            // Overwrites the previous flags, so they must be read before the next snapshot.
            changed[i] = !(now == faces[i]);
            faces[i] = now;
        }
    };

    // Runs after the console's own tick handler, which was connected first.
    QObject::connect(&screen.Timer(), &QTimer::timeout, &screen, [&] {
        if (!counting)
            return;
        // The paints since the last tick answer that tick's changes. The
        // first tick only opens the count.
        if (ticks > 0) {
            paintsTotal += counter.paints;
            for (std::size_t i = 0; i < buttons.size(); ++i) {
                const long painted = counter.byButton[buttons[i]->objectName().toStdString()];
                // If a tick changed only A, and then A paints once and B twice, the next tick adds
                // 3 to paintsTotal, 1 to changedTotal and 2 to unchangedPainted.
                if (changed[i])
                    ++changedTotal;
                else if (painted > 0) {
                    unchangedPainted += painted;
                    unchangedByButton[buttons[i]->objectName().toStdString()] += painted;
                }
            }
            // Counts closed intervals, one fewer than ticks: 33 ticks give 32.
            ++countedTicks;
        }
        counter.paints = 0;
        counter.byButton.clear();
        snapshot();
        ++ticks;
    });

    bench::AfterFirstFrame(screen, [&] {
        screen.DisplayAnimationBox().setChecked(true);
        for (const char* statement : {"on all fan", "on all computer"}) {
            screen.CommandLine().setText(QString::fromLatin1(statement));
            screen.CommandLineButton().click();
        }
        // Handles the events already queued by the two commands, so that their cost falls before
        // the baseline.
        QApplication::processEvents();
        snapshot();
        startupSeconds = ProcessorSeconds();
        idleStart = std::chrono::steady_clock::now();
        counting = true;
        // A coarse timer may be off by 5 percent, here 500 ms, which is more than one tick.
        QTimer::singleShot(kIdleMilliseconds, Qt::PreciseTimer, &screen, [&] {
            const double cpu = ProcessorSeconds() - startupSeconds;
            const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - idleStart).count();
            std::printf("widgets %zu\n", buttons.size());
            std::printf("idle-wall-s %.3f\n", wall);
            std::printf("idle-cpu-s %.4f\n", cpu);
            // Relative to one core: 0.05 s over 10 s prints 0.500, and several busy threads can
            // exceed 100.
            std::printf("idle-cpu-percent %.3f\n", 100.0 * cpu / wall);
            std::printf("ticks %d\n", ticks);
            std::printf("counted-ticks %d\n", countedTicks);
            if (countedTicks > 0) {
                std::printf("paints-per-tick %.3f\n", static_cast<double>(paintsTotal) / countedTicks);
                std::printf("changed-per-tick %.3f\n", static_cast<double>(changedTotal) / countedTicks);
                std::printf("unchanged-paints-per-tick %.3f\n", static_cast<double>(unchangedPainted) / countedTicks);
            }
            for (const auto& [name, painted] : unchangedByButton)
                std::printf("unchanged-painted %s %ld\n", name.c_str(), painted);
            std::fflush(stdout);
            QApplication::exit(0);
        });
    });
    app.Show();
    return QApplication::exec();
}
