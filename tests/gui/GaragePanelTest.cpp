// The garage door and security panel: the user's clicks submit statements
// (with their warnings), statements from anywhere move the groups without a
// second statement, and a selection from code never submits.
#include <QSignalSpy>

#include "GuiTest.h"
#include "gui/console/CommandLineEdit.h"
#include "gui/console/RadioGroupBox.h"

namespace {

using hcgui::test::kGarageWarning;
using hcgui::test::kSecurityWarning;

// Runs one step: "garage N" and "security N" click item N of the group,
// anything else is typed on the command line and submitted.
void Step(hcgui::test::Program& program, const QString& step)
{
    // "open garagedoor" goes to the command line, since only a step that begins with "garage " or
    // "security " counts as a click. Its first letter picks the group and its last character the
    // item: "security 0" clicks item 0 of RadioGroup2, and any ending other than 0 clicks item 1.
    hcgui::TConsoleScreen& screen = program.Screen();
    if (step.startsWith(QStringLiteral("garage ")) || step.startsWith(QStringLiteral("security "))) {
        hcgui::RadioGroupBox& group = step.startsWith(QLatin1Char('g')) ? screen.RadioGroup1() : screen.RadioGroup2();
        QRadioButton& item = group.Item(step.back() == QLatin1Char('0') ? 0 : 1);
        // The click lands near the left edge at half height, not at the item's centre, where QTest
        // clicks when given no position.
        QTest::mouseClick(&item, Qt::LeftButton, {}, QPoint(6, item.height() / 2));
        return;
    }
    // The keys add to whatever the line already holds, so two typed steps in a row work only
    // because submitting empties it.
    QTest::keyClicks(&screen.CommandLine(), step);
    QTest::mouseClick(&screen.CommandLineButton(), Qt::LeftButton);
}

} // namespace

// Each test builds its own Program, and panel() runs once per row, so every row starts with the
// door closed (item 1) and security active (item 0).
class GaragePanelTest : public QObject {
    Q_OBJECT

private slots:
    void panel_data();
    void panel();
    void selectionFromCodeSubmitsNothing();
    void clickedGroupKeepsTheFocus();
    void arrowKeysChangeTheSelectionLikeAClick();
};

void GaragePanelTest::panel_data()
{
    QTest::addColumn<QStringList>("steps");
    // The echo shows where a statement came from: a click logs two spaces after the colon and one
    // at the end, a typed statement a single space and none at the end.
    QTest::addColumn<QStringList>("log"); // after the first line
    QTest::addColumn<QStringList>("boxes");
    // The last two columns are the item indexes expected after the last step: 0 is open or active,
    // 1 is closed or not active.
    QTest::addColumn<int>("garage");
    QTest::addColumn<int>("security");

    // The warning does not hold the statement back: the box appears and the door still opens.
    QTest::newRow("opening warns while security is on")
        << QStringList{"garage 0"} << QStringList{"User command:  open garagedoor ", "Garage Door opened."}
        << QStringList{kSecurityWarning} << 0 << 0;
    QTest::newRow("switching security off does not warn")
        << QStringList{"garage 0", "security 1"}
        << QStringList{"User command:  open garagedoor ", "Garage Door opened.", "User command:  off security ",
                       "Security system disabled."}
        << QStringList{kSecurityWarning} << 0 << 1;
    // Security goes off first so that opening the door adds no box; the one box left comes from
    // the last click.
    QTest::newRow("enabling security warns while the door is open")
        << QStringList{"security 1", "garage 0", "security 0"}
        << QStringList{"User command:  off security ", "Security system disabled.",   "User command:  open garagedoor ",
                       "Garage Door opened.",          "User command:  on security ", "Security system activated."}
        << QStringList{kGarageWarning} << 0 << 0;
    QTest::newRow("the selected item again submits nothing")
        << QStringList{"garage 1", "security 0"} << QStringList{} << QStringList{} << 1 << 0;
    // If the group answered its own move with a statement, a second close echo would follow the
    // reply and the log would differ.
    QTest::newRow("typed statement moves the group once")
        << QStringList{"garage 0", "close garagedoor"}
        << QStringList{"User command:  open garagedoor ", "Garage Door opened.", "User command: close garagedoor",
                       "Garage Door closed."}
        << QStringList{kSecurityWarning} << 1 << 0;
    // The same states as in the row that enables security by a click, but the last step is typed,
    // so the box list stays empty.
    QTest::newRow("typed activation while open does not warn")
        << QStringList{"security 1", "garage 0", "on security"}
        << QStringList{"User command:  off security ", "Security system disabled.", "User command:  open garagedoor ",
                       "Garage Door opened.",          "User command: on security", "Security system activated."}
        << QStringList{} << 0 << 0;
    QTest::newRow("opening an open door leaves the group")
        << QStringList{"open garagedoor", "open garagedoor"}
        << QStringList{"User command: open garagedoor", "Garage Door opened.", "User command: open garagedoor",
                       "Garage Door already open."}
        << QStringList{} << 0 << 0;
    QTest::newRow("typed security off") << QStringList{"off security"}
                                        << QStringList{"User command: off security", "Security system disabled."}
                                        << QStringList{} << 1 << 1;
}

void GaragePanelTest::panel()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, log);
    QFETCH(QStringList, boxes);
    QFETCH(int, garage);
    QFETCH(int, security);
    hcgui::test::Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    for (const QString& step : steps)
        Step(program, step);

    // mid(1) drops the line that is in the log before any step.
    QCOMPARE(program.LogLines().mid(1), log);
    QCOMPARE(program.boxes, boxes);
    QCOMPARE(screen.RadioGroup1().ItemIndex(), garage);
    // The group's index and the button's checked state are compared separately, so one cannot
    // drift from the other unnoticed.
    QVERIFY(screen.RadioGroup1().Item(garage).isChecked());
    QCOMPARE(screen.RadioGroup2().ItemIndex(), security);
    QVERIFY(screen.RadioGroup2().Item(security).isChecked());
    // Panel and house agree, and the groups are usable again.
    hc::THouse& house = program.app->InterpreterLinks().House();
    QCOMPARE(house.GarageDoor->IsOpen(), garage == 0);
    QCOMPARE(house.SecuritySystem->IsActive(), security == 0);
    QVERIFY(screen.RadioGroup1().isEnabled());
    QVERIFY(screen.RadioGroup2().isEnabled());
    // A second statement still waiting in the queue could escape the log comparison, so the queue
    // must be empty as well.
    QVERIFY(program.Core().PendingCommands().empty());
}

void GaragePanelTest::selectionFromCodeSubmitsNothing()
{
    hcgui::test::Program program;
    hcgui::RadioGroupBox& garage = program.Screen().RadioGroup1();
    QSignalSpy clicks(&garage, &hcgui::RadioGroupBox::Clicked);
    // The group starts at item 1, so both calls are real changes, and the spy, attached
    // beforehand, would count a signal from either.
    garage.SetItemIndex(0);
    QCOMPARE(garage.ItemIndex(), 0);
    QVERIFY(garage.Item(0).isChecked());
    garage.SetItemIndex(1);
    QCOMPARE(garage.ItemIndex(), 1);
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(program.LogLines().size(), 1);

    garage.SetEnabled(false);
    QVERIFY(!garage.isEnabled());
    QVERIFY(!garage.IsEnabled());
    garage.SetEnabled(true);
    QVERIFY(garage.isEnabled());
}

void GaragePanelTest::clickedGroupKeepsTheFocus()
{
    hcgui::test::Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    screen.show();
    // QApplication::focusWidget() is null while no window of the program is active, so the focus
    // check below depends on this wait.
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    // Typed but not submitted, so the text is still in the line when the group is clicked.
    QTest::keyClicks(&screen.CommandLine(), "show pool");
    Step(program, "garage 0");
    QCOMPARE(program.LogLines().value(2), QStringLiteral("Garage Door opened."));
    // Disabling the group for its instant passed the focus nowhere, so the
    // command line was not entered and kept what was typed.
    QCOMPARE(QApplication::focusWidget(), &screen.RadioGroup1().Item(0));
    QCOMPARE(screen.CommandLine().text(), QStringLiteral("show pool"));
    QCOMPARE(program.Core().CommandLineText(), std::string("show pool"));
}

void GaragePanelTest::arrowKeysChangeTheSelectionLikeAClick()
{
    hcgui::test::Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    QRadioButton& enabled = screen.RadioGroup2().Item(0);
    enabled.setFocus(Qt::TabFocusReason);
    // Right moves from item 0 to item 1 and selects it, which must submit the same statement as a
    // click, double space included.
    QTest::keyClick(&enabled, Qt::Key_Right);
    QCOMPARE(screen.RadioGroup2().ItemIndex(), 1);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(program.LogLines().mid(1), (QStringList{"User command:  off security ", "Security system disabled."}));
    QVERIFY(!program.app->InterpreterLinks().House().SecuritySystem->IsActive());
}

HOUSE_GUI_TEST_MAIN(GaragePanelTest)
#include "GaragePanelTest.moc"
