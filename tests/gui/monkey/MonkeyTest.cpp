// A monkey on the desktop console: a long, seeded random walk of user events
// over the real program (the console, the five device dialogs and the two
// help screens, as start-up creates them), with the house's rules checked
// after every single event.
//
// The walk is reproducible: the seed comes from HOUSE_MONKEY_SEED (a fixed
// one otherwise) and the length from HOUSE_MONKEY_EVENTS; a failure names
// the seed, the event number and the last events, so that
//     HOUSE_MONKEY_SEED=<seed> HOUSE_MONKEY_EVENTS=<event> gui_monkey randomWalk
// replays it up to the event that broke a rule. HOUSE_MONKEY_TRACE=1 prints
// every event as it runs.
//
// Nothing here sleeps. The console's timer is stopped and ticked by the walk
// itself; events are posted only where the program posts them, and flushed
// with one processEvents() after each event.
#include <QApplication>
#include <QElapsedTimer>
#include <QtTest>

#include <cstdint>
#include <memory>

#include "GuiTest.h"
#include "Monkey.h"
#include "gui/app/HouseApp.h"
#include "gui/console/ConsoleScreen.h"
#include "gui/console/MessageBoxReporter.h"

namespace hcgui::test {
namespace {

using monkey::KindName;
using monkey::Monkey;

constexpr std::uint64_t kDefaultSeed = 20240611;
constexpr int kDefaultEvents = 5000;

std::uint64_t SeedFromEnvironment()
{
    bool ok = false;
    const qulonglong seed = qEnvironmentVariable("HOUSE_MONKEY_SEED").toULongLong(&ok);
    return ok ? seed : kDefaultSeed;
}

int EventsFromEnvironment()
{
    bool ok = false;
    const int events = qEnvironmentVariableIntValue("HOUSE_MONKEY_EVENTS", &ok);
    return ok && events > 0 ? events : kDefaultEvents;
}

// Input that no enabled control takes (the console locked, a label under the
// pointer) makes QTest warn that nobody accepted it, and the offscreen
// platform warns that it cannot raise a window; the walk does both by design
// thousands of times, so these warnings are kept out of the output.
QtMessageHandler previousHandler = nullptr;

void HideUnacceptedInput(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg && (text.endsWith(QLatin1String("not accepted by receiving widget")) ||
                                 text == QLatin1String("This plugin does not support raise()")))
        return;
    if (previousHandler != nullptr)
        previousHandler(type, context, text);
}

} // namespace

// Walks of the monkey over a program started afresh for each.
class MonkeyTest : public QObject {
    Q_OBJECT

    // Runs one walk; the report of a broken rule, or empty.
    static QString Walk(std::uint64_t seed, int events, Monkey::Counts* counts = nullptr,
                        qint64* milliseconds = nullptr)
    {
        // The program as start-up builds it, shown, with the real dialogs and
        // its timer stopped so that the walk ticks it.
        Program program(Program::Dialogs::Real);
        program.app->Show();
        QCoreApplication::processEvents();
        if (!program.Screen().isVisible())
            return QStringLiteral("the console did not open");
        Monkey monkey(*program.app, program.boxes, seed);
        QElapsedTimer clock;
        clock.start();
        QString report = monkey.Run(events);
        if (report.isEmpty())
            report = monkey.CloseTheConsole();
        if (milliseconds != nullptr)
            *milliseconds = clock.elapsed();
        if (counts != nullptr)
            *counts = monkey.Tally();
        return report;
    }

private slots:
    void init() { previousHandler = qInstallMessageHandler(HideUnacceptedInput); }
    void cleanup() { qInstallMessageHandler(previousHandler); }

    void randomWalk();
    void shortWalksFromTheStart();
    void applyPressedFromAnInvalidBox();
};

void MonkeyTest::randomWalk()
{
    const std::uint64_t seed = SeedFromEnvironment();
    const int events = EventsFromEnvironment();
    qInfo("monkey seed %llu, %d events (replay with HOUSE_MONKEY_SEED=%llu)", static_cast<unsigned long long>(seed),
          events, static_cast<unsigned long long>(seed));

    Monkey::Counts counts;
    qint64 elapsed = 0;
    const QString report = Walk(seed, events, &counts, &elapsed);
    qInfo("%d events, %d ticks, %d locked attempts, %d typed statements, %d log trims, %d help leaves, "
          "%d second dialogs in %lld ms",
          counts.events, counts.ticks, counts.lockedAttempts, counts.typedStatements, counts.logTrims,
          counts.helpLeaves, counts.secondDialogs, static_cast<long long>(elapsed));
    qInfo("applies HVAC %d fan %d music %d computer %d coffee %d; leaves %d %d %d %d %d", counts.applies[0],
          counts.applies[1], counts.applies[2], counts.applies[3], counts.applies[4], counts.leaves[0],
          counts.leaves[1], counts.leaves[2], counts.leaves[3], counts.leaves[4]);
    qInfo("boxes: %d warnings, %d range messages, %d integer messages; old coffee shown after %d events; "
          "Apply held from an invalid box %d times",
          counts.warnings, counts.rangeMessages, counts.integerMessages, counts.oldCoffee, counts.heldApplies);
    if (!report.isEmpty())
        QFAIL(qPrintable(report));

    // The default walk reaches every corner it is meant to: otherwise the
    // weights above have rotted and the walk proves little.
    if (seed == kDefaultSeed && events >= kDefaultEvents) {
        QVERIFY(counts.lockedAttempts > 0);
        QVERIFY(counts.typedStatements > 0);
        QVERIFY(counts.logTrims > 0);
        QVERIFY(counts.helpLeaves > 0);
        QVERIFY(counts.secondDialogs > 0);
        QVERIFY(counts.warnings > 0);
        QVERIFY(counts.rangeMessages > 0);
        QVERIFY(counts.oldCoffee > 0);
        for (const hc::WidgetKind kind : hc::kEveryWidgetKind) {
            QVERIFY2(counts.applies[static_cast<std::size_t>(kind)] > 0, KindName(kind));
            QVERIFY2(counts.leaves[static_cast<std::size_t>(kind)] > 0, KindName(kind));
        }
    }
}

// The first events after start-up meet a state that never comes back: no
// animation frame yet, the design's fan glyphs, the first tick. Many short
// walks from the start visit it; each is replayed by randomWalk with its seed.
void MonkeyTest::shortWalksFromTheStart()
{
    constexpr int kWalks = 12;
    constexpr int kEvents = 120;
    const std::uint64_t base = SeedFromEnvironment();
    for (int walk = 1; walk <= kWalks; ++walk) {
        const QString report = Walk(base + static_cast<std::uint64_t>(walk), kEvents);
        if (!report.isEmpty())
            QFAIL(qPrintable(report));
    }
}

// Walks that press Apply with the mouse while the setting box holds an
// invalid text: the box's exit check then waits for the release and applies
// the value the box had on entry. Both seeds once reported a fault that was
// not there, when the monkey predicted from the invalid text; a walk's course
// depends on its length, and these lengths hold such a press.
void MonkeyTest::applyPressedFromAnInvalidBox()
{
    const struct {
        std::uint64_t seed;
        int events;
    } walks[] = {{777, 8000}, {123454321, 2000}};
    int held = 0;
    for (const auto& walk : walks) {
        Monkey::Counts counts;
        const QString report = Walk(walk.seed, walk.events, &counts);
        if (!report.isEmpty())
            QFAIL(qPrintable(QStringLiteral("seed %1: ").arg(walk.seed) + report));
        QVERIFY2(counts.heldApplies > 0, qPrintable(QStringLiteral("seed %1 never held Apply down").arg(walk.seed)));
        held += counts.heldApplies;
    }
    qInfo("Apply held down from an invalid box %d times", held);
}

} // namespace hcgui::test

HOUSE_GUI_TEST_MAIN(hcgui::test::MonkeyTest)
#include "MonkeyTest.moc"
