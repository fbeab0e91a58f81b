// What a desktop user expects of the console's windows, on the offscreen
// platform: Escape and Enter in every dialog and help screen, the radio
// groups as one Tab stop each, focus drawn from the first show, the help
// keys, the dialogs owned by the console and the layout's zoom.
#include <QLineEdit>
#include <QShortcut>
#include <QWindow>

#include "GuiTest.h"
#include "gui/app/ConsoleZoom.h"
#include "gui/app/DialogOwnership.h"
#include "gui/console/LayoutZoom.h"
#include "gui/console/WidgetButton.h"
#include "gui/dialogs/CoffeeDialog.h"
#include "gui/dialogs/ComputerDialog.h"
#include "gui/dialogs/DeviceDialogSet.h"
#include "gui/dialogs/FanDialog.h"
#include "gui/dialogs/MusicDialog.h"
#include "gui/dialogs/ThermostatDialog.h"
#include "gui/dialogs/UpDownSpinner.h"
#include "gui/help/CommandHelpScreen.h"
#include "gui/help/ConsoleHelpScreen.h"

using hcgui::test::Program;

namespace {

// The Kitchen has every kind of widget.
const char* const kKitchenWidget[] = {"BitBtn72", "BitBtn71", "BitBtn74", "BitBtn75", "BitBtn73"};

QWidget& OpenKitchenDialog(Program& program, int kind)
{
    hcgui::TConsoleScreen& screen = program.Screen();
    screen.show();
    QTest::mouseClick(screen.Button(kKitchenWidget[kind]), Qt::LeftButton);
    QWidget* dialog = program.app->Dialogs().Dialog(static_cast<hc::WidgetKind>(kind));
    [&] { QTRY_VERIFY(dialog->isVisible()); }();
    dialog->activateWindow();
    [&] { QTRY_VERIFY(dialog->isActiveWindow()); }();
    return *dialog;
}

QImage Grab(QWidget& widget)
{
    return widget.grab().toImage();
}

} // namespace

class DesktopHabitsTest : public QObject {
    Q_OBJECT

private slots:
    void escapeLeavesEveryDialogUnchanged_data();
    void escapeLeavesEveryDialogUnchanged();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void enterInTheThermostatBoxLeavesItThenApplies();
    void escapeAndEnterInTheHelpScreens();
    void tabEntersEachRadioGroupAtItsSelectedItem();
    void focusStaysInTheGroupAfterTheWarning();
    void focusIsDrawnFromTheFirstShow();
    void helpKeysOpenTheHelpScreensUnlessLocked();
    void dialogsAreTransientForTheConsole();
    void theLockedConsoleBringsBackItsDialog();
    void zoomScalesTheLayoutAndRestoresItExactly();
    void theLayoutShrinksToFitASmallConsole();
};

void DesktopHabitsTest::escapeLeavesEveryDialogUnchanged_data()
{
    QTest::addColumn<int>("kind");
    for (int kind = 0; kind < 5; ++kind)
        QTest::newRow(kKitchenWidget[kind]) << kind;
}

void DesktopHabitsTest::escapeLeavesEveryDialogUnchanged()
{
    QFETCH(int, kind);
    Program program(Program::Dialogs::Real);
    QWidget& dialog = OpenKitchenDialog(program, kind);
    QVERIFY(!program.Core().IsEnabled());
    const QStringList log = program.LogLines();
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!dialog.isVisible());
    QVERIFY(program.Core().IsEnabled());
    QCOMPARE(program.LogLines(), log);
}

void DesktopHabitsTest::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("tabs");
    QTest::addColumn<QStringList>("statements");
    // At the opening the focus is on Apply (the coffee pot: "Make Fresh
    // Pot"); one Tab moves it to Cancel (the coffee pot, whose coffee is
    // brewed at start: "No change", then "Clean Pot").
    QTest::newRow("thermostat: Apply, nothing changed") << 0 << 0 << QStringList();
    QTest::newRow("thermostat: Cancel") << 0 << 1 << QStringList();
    QTest::newRow("fan: Apply") << 1 << 0 << QStringList();
    QTest::newRow("music: Cancel") << 2 << 1 << QStringList();
    QTest::newRow("computer: Apply") << 3 << 0 << QStringList();
    QTest::newRow("coffee: Make Fresh Pot") << 4 << 0 << QStringList{"User command: kitchen brew coffee"};
    // The coffee pot's Tab goes down its buttons as they stand, and round.
    QTest::newRow("coffee: No change") << 4 << 1 << QStringList();
    QTest::newRow("coffee: Clean Pot") << 4 << 2 << QStringList{"User command: kitchen clean coffee"};
}

void DesktopHabitsTest::enterPressesTheFocusedButton()
{
    QFETCH(int, kind);
    QFETCH(int, tabs);
    QFETCH(QStringList, statements);
    Program program(Program::Dialogs::Real);
    QWidget& dialog = OpenKitchenDialog(program, kind);
    for (int i = 0; i < tabs; ++i)
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
    const int before = static_cast<int>(program.LogLines().size());
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!dialog.isVisible());
    QVERIFY(program.Core().IsEnabled());
    const QStringList added = program.LogLines().mid(before);
    QStringList echoes;
    for (const QString& line : added) {
        if (line.startsWith(QStringLiteral("User command: ")))
            echoes << line.simplified();
    }
    QCOMPARE(echoes, statements);
}

void DesktopHabitsTest::enterInTheThermostatBoxLeavesItThenApplies()
{
    Program program(Program::Dialogs::Real);
    QWidget& dialog = OpenKitchenDialog(program, 0);
    auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("Thermosetting"));
    QVERIFY(box != nullptr);
    const QStringList log = program.LogLines();
    // Out of range, or a first digit alone: the range message, and the user stays in
    // the box with the text selected to type over it; nothing is applied.
    for (const QString& typed : {QStringLiteral("95"), QStringLiteral("4")}) {
        program.boxes.clear();
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_COMPARE(program.boxes.size(), 1);
        QVERIFY2(program.boxes.front().startsWith(QStringLiteral("Entered value for thermostat setting")),
                 qPrintable(typed));
        QVERIFY2(dialog.isVisible(), qPrintable(typed));
        QCOMPARE(dialog.focusWidget(), box);
        QVERIFY(box->hasSelectedText());
        QCOMPARE(box->selectedText(), box->text());
        QVERIFY(!program.Core().IsEnabled());
        QCOMPARE(program.LogLines(), log);
    }
    // Corrected, Enter leaves the box (with its check) and applies.
    program.boxes.clear();
    QTest::keyClicks(box, QStringLiteral("75"));
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(program.boxes, QStringList());
    QVERIFY(program.Core().IsEnabled());
    QVERIFY(program.LogLines().contains(QStringLiteral("User command:  kitchen  heat set 75")));
}

void DesktopHabitsTest::escapeAndEnterInTheHelpScreens()
{
    Program program;
    program.Screen().show();
    hcgui::TCommandHelpScreen& command = program.app->CommandHelpScreen();
    hcgui::TConsoleHelpScreen& console = program.app->ConsoleHelpScreen();
    console.ShowHelp();
    QTRY_VERIFY(console.isActiveWindow());
    // The first button has the focus: "Co&mmand Help Screen".
    QTest::keyClick(console.focusWidget() ? console.focusWidget() : &console, Qt::Key_Return);
    QTRY_VERIFY(command.isVisible());
    QVERIFY(console.isVisible());
    command.activateWindow();
    QTRY_VERIFY(command.isActiveWindow());
    QTest::keyClick(command.focusWidget() ? command.focusWidget() : &command, Qt::Key_Escape);
    QTRY_VERIFY(!command.isVisible());
    QVERIFY(console.isVisible());
    console.activateWindow();
    QTRY_VERIFY(console.isActiveWindow());
    console.Memo1().setFocus(Qt::MouseFocusReason);
    QTest::keyClick(&console.Memo1(), Qt::Key_Escape);
    QTRY_VERIFY(!console.isVisible());
}

void DesktopHabitsTest::tabEntersEachRadioGroupAtItsSelectedItem()
{
    Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    const auto submit = [&](const char* statement) {
        QTest::keyClicks(&screen.CommandLine(), statement);
        screen.CommandLineButton().click();
    };
    submit("off security");
    screen.CommandLine().setFocus(Qt::TabFocusReason);
    QTest::keyClick(&screen.CommandLine(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &screen.RadioGroup1().Item(1)); // "Closed"
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &screen.RadioGroup2().Item(1)); // "Not active"
    // Space on the selected item changes nothing.
    const QStringList log = program.LogLines();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(program.LogLines(), log);
    QCOMPARE(screen.RadioGroup2().ItemIndex(), 1);
    // The arrows move within the group as in any radio group, and the
    // selection with them.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), &screen.RadioGroup2().Item(0));
    QCOMPARE(screen.RadioGroup2().ItemIndex(), 0);
    QCOMPARE(program.LogLines().mid(log.size()).value(0), QStringLiteral("User command:  on security "));
    // Backtab from the command line comes to the group at its new item.
    screen.CommandLine().setFocus(Qt::TabFocusReason);
    QTest::keyClick(&screen.CommandLine(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), &screen.RadioGroup2().Item(0));
}

void DesktopHabitsTest::focusStaysInTheGroupAfterTheWarning()
{
    Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    // The box takes the activation as a real one does while it is open.
    QWidget stand;
    hcgui::MessageBoxReporter::AnswerBoxesWith([&](const QString& text) {
        program.boxes << text;
        stand.show();
        stand.activateWindow();
        QTRY_VERIFY(stand.isActiveWindow());
        stand.hide();
        screen.activateWindow();
    });
    screen.RadioGroup1().Item(1).setFocus(Qt::TabFocusReason);
    QTest::keyClick(&screen.RadioGroup1().Item(1), Qt::Key_Left); // to "Open", with security enabled
    QTRY_VERIFY(screen.isActiveWindow());
    QCOMPARE(program.boxes, QStringList{hcgui::test::kSecurityWarning});
    QCOMPARE(screen.RadioGroup1().ItemIndex(), 0);
    QCOMPARE(screen.focusWidget(), &screen.RadioGroup1().Item(0));
}

void DesktopHabitsTest::focusIsDrawnFromTheFirstShow()
{
    Program program(Program::Dialogs::Real);
    QWidget& thermostat = OpenKitchenDialog(program, 0);
    // Apply has the focus at the opening, before any key: it looks focused.
    auto* apply = thermostat.findChild<QPushButton*>(QStringLiteral("Apply"));
    auto* cancel = thermostat.findChild<QPushButton*>(QStringLiteral("Cancel"));
    QVERIFY(apply->hasFocus());
    const QImage focusedApply = Grab(*apply);
    const QImage plainCancel = Grab(*cancel);
    cancel->setFocus(Qt::MouseFocusReason);
    QVERIFY(Grab(*apply) != focusedApply);
    QVERIFY(Grab(*cancel) != plainCancel);
    // The spinner shows its focus on its arrows.
    auto* spinner = thermostat.findChild<hcgui::UpDownSpinner*>(QStringLiteral("UpDown1"));
    const QImage plainSpinner = Grab(*spinner);
    spinner->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(Grab(*spinner) != plainSpinner);
    cancel->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(Grab(*spinner), plainSpinner);
}

void DesktopHabitsTest::helpKeysOpenTheHelpScreensUnlessLocked()
{
    Program program(Program::Dialogs::Real);
    hcgui::TConsoleScreen& screen = program.Screen();
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    QTest::keyClick(&screen.CommandLine(), Qt::Key_F1);
    QTRY_VERIFY(program.app->CommandHelpScreen().isVisible());
    QVERIFY(!program.app->ConsoleHelpScreen().isVisible());
    program.app->CommandHelpScreen().hide();
    screen.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    QTest::keyClick(&screen.CommandLine(), Qt::Key_F1, Qt::ShiftModifier);
    QTRY_VERIFY(program.app->ConsoleHelpScreen().isVisible());
    QVERIFY(!program.app->CommandHelpScreen().isVisible());
    program.app->ConsoleHelpScreen().hide();

    // Locked: neither key reaches the console.
    program.Core().DisableConsole();
    screen.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    for (QShortcut* key : screen.findChildren<QShortcut*>()) {
        if (key->key() == QKeySequence(Qt::Key_F1) || key->key() == QKeySequence(Qt::SHIFT | Qt::Key_F1))
            emit key->activated();
    }
    QTest::qWait(50);
    QVERIFY(!program.app->CommandHelpScreen().isVisible());
    QVERIFY(!program.app->ConsoleHelpScreen().isVisible());
    program.Core().EnableConsole();
}

void DesktopHabitsTest::dialogsAreTransientForTheConsole()
{
    Program program(Program::Dialogs::Real);
    for (int kind = 0; kind < 5; ++kind) {
        QWidget& dialog = OpenKitchenDialog(program, kind);
        QVERIFY(dialog.windowHandle() != nullptr);
        QCOMPARE(dialog.windowHandle()->transientParent(), program.Screen().windowHandle());
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!dialog.isVisible());
    }
}

void DesktopHabitsTest::theLockedConsoleBringsBackItsDialog()
{
    Program program(Program::Dialogs::Real);
    QWidget& dialog = OpenKitchenDialog(program, 1);
    hcgui::TConsoleScreen& screen = program.Screen();
    QCOMPARE(program.app->Ownership().Holder(), &dialog);
    // Whatever gives the locked console the keyboard (its title bar,
    // Alt+Tab, a click on it) or tries to close it, the keyboard goes back
    // to the dialog; each starts with the keyboard in another window.
    QWidget other;
    other.resize(200, 100);
    other.show();
    const auto away = [&other] {
        other.activateWindow();
        return QTest::qWaitForWindowActive(&other);
    };
    QVERIFY(away());
    screen.activateWindow();
    QTRY_VERIFY(dialog.isActiveWindow());
    QVERIFY(away());
    QTest::mouseClick(screen.windowHandle(), Qt::LeftButton, {}, QPoint(300, 500));
    QTRY_VERIFY(dialog.isActiveWindow());
    QVERIFY(!program.Core().IsEnabled());
    QVERIFY(away());
    QVERIFY(!screen.windowHandle()->close());
    QVERIFY(screen.isVisible());
    QTRY_VERIFY(dialog.isActiveWindow());
    // Usable again, the console holds nothing back.
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(program.app->Ownership().Holder(), nullptr);
}

void DesktopHabitsTest::zoomScalesTheLayoutAndRestoresItExactly()
{
    Program program(Program::Dialogs::Real);
    hcgui::TConsoleScreen& screen = program.Screen();
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    // Sized once shown: showing fills the (offscreen) work area.
    screen.setFixedSize(1600, 1000);
    QList<QWidget*> controls = screen.findChildren<QWidget*>();
    QList<QRect> design;
    for (QWidget* control : controls)
        design << control->geometry();
    const QRect line = screen.CommandLine().geometry();
    const QRect fanDialog = program.app->Dialogs().Dialog(hc::WidgetKind::Fan)->rect();
    QCOMPARE(program.app->Zoom().Factor(), 1.0);

    QTest::keyClick(&screen.CommandLine(), Qt::Key_Equal, Qt::ControlModifier);
    QTRY_COMPARE(program.app->Zoom().Factor(), 1.1);
    // 24, 528, 561 x 21 at 1.1, by its edges: 26.4, 580.8, 643.5, 603.9.
    QCOMPARE(screen.CommandLine().geometry(), QRect(26, 581, 618, 23));
    QCOMPARE(program.app->Dialogs().Dialog(hc::WidgetKind::Fan)->size(), QSize(341, 321)); // 310 x 292
    QCOMPARE(hcgui::LayoutZoom::Of(*screen.Button("BitBtn71")), 1.1);
    // The widgets' glyphs grow with them.
    QCOMPARE(screen.Button("BitBtn71")->GlyphSize(),
             QSize(qRound(screen.Button("BitBtn71")->iconSize().width() * 1.1),
                   qRound(screen.Button("BitBtn71")->iconSize().height() * 1.1)));
    // Up to what fits, and no further.
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(&screen.CommandLine(), Qt::Key_Equal, Qt::ControlModifier);
    const double fit = program.app->Zoom().FitLimit();
    QCOMPARE(program.app->Zoom().Factor(), fit);
    QVERIFY(screen.CommandLineButton().geometry().bottom() < screen.height());
    QVERIFY(screen.Log().geometry().right() < screen.width());
    QTest::keyClick(&screen.CommandLine(), Qt::Key_Minus, Qt::ControlModifier);
    QVERIFY(program.app->Zoom().Factor() < fit);

    // A statement typed at the zoom is answered as ever.
    QTest::keyClicks(&screen.CommandLine(), QStringLiteral("show pool music"));
    screen.CommandLineButton().click();
    QCOMPARE(program.LogLines().value(1), QStringLiteral("User command: show pool music"));

    QTest::keyClick(&screen.CommandLine(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(program.app->Zoom().Factor(), 1.0);
    for (int i = 0; i < controls.size(); ++i)
        QCOMPARE(controls[i]->geometry(), design[i]);
    QCOMPARE(screen.CommandLine().geometry(), line);
    QCOMPARE(program.app->Dialogs().Dialog(hc::WidgetKind::Fan)->rect(), fanDialog);
}

void DesktopHabitsTest::theLayoutShrinksToFitASmallConsole()
{
    Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    // 960 x 540 less a title bar, as a 1080p screen at 200 % leaves.
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    screen.setFixedSize(960, 515);
    const double factor = program.app->Zoom().Factor();
    QVERIFY2(factor < 1.0 && factor > 0.85, qPrintable(QString::number(factor)));
    for (QWidget* control :
         {static_cast<QWidget*>(&screen.CommandLine()), static_cast<QWidget*>(&screen.CommandLineButton()),
          static_cast<QWidget*>(&screen.Log())}) {
        QVERIFY2(screen.rect().contains(control->geometry()), qPrintable(control->objectName()));
    }
    // Proportions kept: the command line is still 561 : 21.
    const QRect line = screen.CommandLine().geometry();
    QVERIFY(std::abs(line.width() / static_cast<double>(line.height()) - 561.0 / 21) < 1.5);
    // Ctrl+= gives nothing more; Ctrl+0 keeps the fit.
    QTest::keyClick(&screen.CommandLine(), Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(program.app->Zoom().Factor(), factor);
    QTest::keyClick(&screen.CommandLine(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(program.app->Zoom().Factor(), factor);
    // A roomier console goes back to 1:1.
    screen.setFixedSize(1024, 700);
    QTRY_COMPARE(program.app->Zoom().Factor(), 1.0);
    QCOMPARE(screen.CommandLine().geometry(), QRect(24, 528, 561, 21));
}

HOUSE_GUI_TEST_MAIN(DesktopHabitsTest)
#include "DesktopHabitsTest.moc"
