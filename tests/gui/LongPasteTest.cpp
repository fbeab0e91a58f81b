// A paste of megabytes into the console's command line, on a real X display
// (run under Xvfb and openbox by under_openbox.sh): the line keeps no more
// than it may hold, says at once that it cut the paste, and the console stays
// idle and small while the text stands in the line.
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QtTest>

#include <fstream>
#include <string>

#include <sys/resource.h>

#include "core/console/StatementLimit.h"
#include "gui/app/HouseApp.h"
#include "gui/console/CommandLineEdit.h"
#include "gui/console/ConsoleScreen.h"
#include "gui/console/MessageBoxReporter.h"

namespace {

// The resident set in bytes, as the kernel counts it.
long long ResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string field;
    while (status >> field) {
        if (field == "VmRSS:") {
            long long kib = 0;
            status >> kib;
            return kib * 1024;
        }
    }
    return -1;
}

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

class LongPasteTest : public QObject {
    Q_OBJECT

private slots:
    void aTenMebibytePasteIsCutSaidAndLeavesTheConsoleIdle();
};

void LongPasteTest::aTenMebibytePasteIsCutSaidAndLeavesTheConsoleIdle()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QStringList boxes;
    hcgui::MessageBoxReporter::AnswerBoxesWith([&boxes](const QString& text) { boxes << text; });
    hcgui::HouseApp app;
    hcgui::TConsoleScreen& console = app.ConsoleScreen();
    app.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&console));
    console.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&console));
    auto* edit = console.findChild<hcgui::CommandLineEdit*>(QStringLiteral("Edit1"));
    QVERIFY(edit != nullptr);
    edit->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(edit->hasFocus());

    // The text stands on the clipboard as another program would offer it;
    // its copy here is counted before the paste.
    const QString pasted = QStringLiteral("on kitchen fan ") + QString(10 * 1024 * 1024, QLatin1Char('x'));
    QGuiApplication::clipboard()->setText(pasted);
    QTest::qWait(1000);
    const long long before = ResidentBytes();

    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text().size(), qsizetype(hc::kMostStatementBytes + 1));
    QVERIFY(edit->text().startsWith(QStringLiteral("on kitchen fan xxx")));
    QCOMPARE(app.Console().Log().back(), hc::CutPasteNotice());
    const std::size_t logLines = app.Console().Log().size();
    // A key at the full line changes nothing and says nothing more.
    QTest::keyClick(edit, Qt::Key_Y);
    QCOMPARE(edit->text().size(), qsizetype(hc::kMostStatementBytes + 1));
    QCOMPARE(app.Console().Log().size(), logLines);

    QTest::qWait(500);
    const double cpuStart = CpuSeconds();
    QElapsedTimer clock;
    clock.start();
    QTest::qWait(5000);
    const double share = (CpuSeconds() - cpuStart) / (static_cast<double>(clock.elapsed()) / 1000.0);
    const long long after = ResidentBytes();
    qInfo("idle with the cut paste in the line: %.1f %% of a core; RSS %.1f MiB before the paste, %.1f MiB after",
          share * 100.0, static_cast<double>(before) / 1048576.0, static_cast<double>(after) / 1048576.0);
    QVERIFY2(share < 0.05, qPrintable(QStringLiteral("%1 % of a core").arg(share * 100.0)));
#ifdef __SANITIZE_ADDRESS__
    // AddressSanitizer keeps freed memory in quarantine, the paste's copies
    // among it: the resident set there says nothing of the program's own.
    qInfo("the resident set is not compared under AddressSanitizer");
#else
    QVERIFY(after < before * 3 / 2);
#endif

    // What was cut is longer than any statement: processing it runs nothing.
    QTest::mouseClick(console.findChild<QPushButton*>(QStringLiteral("CommandLineButton")), Qt::LeftButton);
    QCOMPARE(app.Console().Log().back(), hc::OverlongAnswer());
    QVERIFY(edit->text().isEmpty());
    QVERIFY(boxes.isEmpty());
    hcgui::MessageBoxReporter::AnswerBoxesWith({});
}

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    hcgui::HouseApp::PrepareApplication(application);
    LongPasteTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "LongPasteTest.moc"
