// The program on a real X display (run under Xvfb by smoke.sh): start-up
// shows the console window with its caption, and closing that window ends
// the event loop with exit code 0.
#include <QApplication>
#include <QScreen>
#include <QtTest>

#include "gui/app/HouseApp.h"
#include "gui/console/ConsoleScreen.h"
#include "gui/console/MessageBoxReporter.h"

class SmokeChecker : public QObject {
    Q_OBJECT

private slots:
    void runsOnX();
    void showsTheConsoleAndEndsWhenItCloses();
};

void SmokeChecker::runsOnX()
{
    // The main below chooses no platform itself, unlike the one in GuiTest.h, so this proves that
    // the run really uses X.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void SmokeChecker::showsTheConsoleAndEndsWhenItCloses()
{
    QStringList boxes;
    hcgui::MessageBoxReporter::AnswerBoxesWith([&boxes](const QString& text) { boxes << text; });
    hcgui::HouseApp app;
    hcgui::TConsoleScreen& console = app.ConsoleScreen();
    bool checked = false;
    // Queued before the loop starts and run from inside it. The outcome goes into a flag because a
    // QVERIFY failing in here would leave only the lambda, skip the close and keep exec() running.
    QTimer::singleShot(0, &console, [&] {
        checked = QTest::qWaitForWindowExposed(&console) && console.windowHandle() != nullptr &&
                  console.windowHandle()->title() == QStringLiteral("Console and Command Based Interface") &&
                  console.frameGeometry() == console.screen()->availableGeometry() &&
                  console.minimumSize() == console.maximumSize() && console.isEnabled();
        // Closes whether or not the checks held, since exec() returns only when the last window
        // has gone; the flag is judged after that.
        console.close();
    });
    app.Show();
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(checked);
    QVERIFY(!console.isVisible());
    QVERIFY(boxes.isEmpty());
    hcgui::MessageBoxReporter::AnswerBoxesWith({});
}

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    hcgui::HouseApp::PrepareApplication(application);
    SmokeChecker test;
    return QTest::qExec(&test, argc, argv);
}
#include "SmokeChecker.moc"
