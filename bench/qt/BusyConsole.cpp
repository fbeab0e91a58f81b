// house-console-busy: 20,000 statements of the mix typed into the real
// console's command line and submitted with its button, each followed by the
// event processing that paints it. Prints the time of every block of 1000
// and, apart, the submissions that cut the log against the ordinary ones.
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

#include "StatementMix.h"
#include "gui/app/HouseApp.h"
#include "gui/console/CommandLineEdit.h"
#include "gui/console/ConsoleScreen.h"

namespace {

constexpr int kStatements = 20000;
constexpr int kBlock = 1000;

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    hcgui::HouseApp::PrepareApplication(application);
    hcgui::HouseApp app;
    app.Show();
    QApplication::processEvents();

    hcgui::TConsoleScreen& screen = app.ConsoleScreen();
    hc::TCommandConsole& core = app.Console();
    hcgui::CommandLineEdit& line = screen.CommandLine();
    QPushButton& button = screen.CommandLineButton();

    using Clock = std::chrono::steady_clock;
    // Microseconds per submission, whole and in its two halves: the click
    // (the statement, the log and the widgets' state) and the events that
    // follow it (layout and paint).
    struct Times {
        std::vector<double> whole, click, events;
    };
    Times trimming;
    Times ordinary;
    const Clock::time_point start = Clock::now();
    Clock::time_point blockStart = start;
    for (int i = 0; i < kStatements; ++i) {
        const bool trims = core.Log().size() > hc::kLogTrimAbove;
        const QString text =
            QString::fromStdString(bench::kStatementMix[static_cast<std::size_t>(i) % bench::kStatementMix.size()]);
        const Clock::time_point before = Clock::now();
        line.setText(text);
        button.click();
        const Clock::time_point clicked = Clock::now();
        QApplication::processEvents();
        const Clock::time_point after = Clock::now();
        Times& times = trims ? trimming : ordinary;
        times.whole.push_back(std::chrono::duration<double, std::micro>(after - before).count());
        times.click.push_back(std::chrono::duration<double, std::micro>(clicked - before).count());
        times.events.push_back(std::chrono::duration<double, std::micro>(after - clicked).count());
        if ((i + 1) % kBlock == 0) {
            std::printf("block-ms %d %.3f\n", (i + 1) / kBlock,
                        std::chrono::duration<double, std::milli>(after - blockStart).count());
            blockStart = after;
        }
    }
    std::printf("trim-count %zu\n", trimming.whole.size());
    for (const auto& [name, times] : {std::pair{"trim", &trimming}, std::pair{"append", &ordinary}}) {
        std::printf("%s-median-us %.2f\n", name, Median(times->whole));
        std::printf("%s-click-median-us %.2f\n", name, Median(times->click));
        std::printf("%s-events-median-us %.2f\n", name, Median(times->events));
    }
    std::printf("log-lines %zu memo-blocks %d\n", core.Log().size(), screen.Log().document()->blockCount());
    std::fflush(stdout);
    return 0;
}
