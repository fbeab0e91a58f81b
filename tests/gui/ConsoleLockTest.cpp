// The console lock: while a dialog holds the console no click or key reaches
// it, the timer does nothing and the window cannot be closed; unlocking
// gives everything back, the focus included.
#include <QAccessible>
#include <QCheckBox>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>

#include "GuiTest.h"
#include "gui/console/CommandLineEdit.h"
#include "gui/console/RadioGroupBox.h"
#include "gui/console/WidgetButton.h"
#include "gui/help/CommandHelpScreen.h"

namespace {

// One row for each kind of control on the console; the command line's row
// is named by how it is reached.
void AddControlRows(const char* commandLineRow)
{
    // The column holds object names, which both lock tests look up and branch on. The row label
    // only names the case in the test output.
    QTest::addColumn<QString>("control");
    QTest::newRow("HVAC widget") << "BitBtn1";
    QTest::newRow("coffee widget") << "BitBtn53";
    QTest::newRow("garage item") << "RadioGroup1";
    QTest::newRow("security item") << "RadioGroup2";
    QTest::newRow("check box") << "CheckBox1";
    QTest::newRow("console help") << "Button1";
    QTest::newRow("command help") << "Button2";
    QTest::newRow("command line button") << "CommandLineButton";
    QTest::newRow(commandLineRow) << "Edit1";
}

// The console as it was locked with "open garagedoor" typed: nothing was
// submitted, opened, moved, ticked off or shown.
void VerifyNothingReachedTheConsole(hcgui::test::Program& program)
{
    hcgui::TConsoleScreen& screen = program.Screen();
    // The one line is the start-up prompt; a submitted command would add its echo and reply.
    QCOMPARE(program.LogLines().size(), 1);
    for (const auto& opened : program.opened)
        QVERIFY(opened.empty());
    // The typed text is held twice, in the edit box and in the core, so both copies must be
    // unchanged.
    QCOMPARE(screen.CommandLine().text(), QStringLiteral("open garagedoor"));
    QCOMPARE(program.Core().CommandLineText(), std::string("open garagedoor"));
    // These are the start-up selections. Each test clicks or presses the other item, so an input
    // that got through would show here as 0 and 1.
    QCOMPARE(screen.RadioGroup1().ItemIndex(), 1);
    QCOMPARE(screen.RadioGroup2().ItemIndex(), 0);
    QVERIFY(screen.DisplayAnimationBox().isChecked());
    QVERIFY(program.Core().DisplayAnimation());
    // The help screens are windows of their own, so a visible window other than the console means
    // that a press got through.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != &screen)
            QVERIFY2(!window->isVisible(), qPrintable(window->windowTitle()));
    }
    QVERIFY(program.boxes.isEmpty());
}

} // namespace

// Tests of the console lock, switched on by DisableConsole() and off by ReturnToConsole() on the
// core. Each test builds its own Program, so no lock, text or selection is carried into the next
// one. A slot ending in _data fills the table for the test of the same name.
class ConsoleLockTest : public QObject {
    Q_OBJECT

private slots:
    void lockShowsOnTheWindow();
    void lockedConsoleTakesNoInput_data();
    void lockedConsoleTakesNoInput();
    void lockedConsoleTakesNoAssistiveAction_data();
    void lockedConsoleTakesNoAssistiveAction();
    void lockedConsoleKeepsItsLook();
    void lockedConsoleTakesNoWheel();
    void lockedTimerDoesNothing();
    void unlockGivesTheFocusBack();
    void lockedConsoleCannotBeClosed();
    void closingEndsTheEventLoop();
};

void ConsoleLockTest::lockShowsOnTheWindow()
{
    hcgui::test::Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    QVERIFY(!screen.Locked());
    QCOMPARE(screen.cursor().shape(), Qt::ArrowCursor);
    program.Core().DisableConsole();
    QVERIFY(screen.Locked());
    QVERIFY(!program.Core().IsEnabled());
    QCOMPARE(screen.cursor().shape(), Qt::ForbiddenCursor);
    // One flag, not a count.
    program.Core().DisableConsole();
    // Two locks were set and one release follows: a counter would stand at 1 here and leave the
    // console locked.
    program.Core().ReturnToConsole();
    QVERIFY(!screen.Locked());
    QVERIFY(program.Core().IsEnabled());
    QCOMPARE(screen.cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(program.Core().Cursor(), hc::crDefault);
}

void ConsoleLockTest::lockedConsoleTakesNoInput_data()
{
    AddControlRows("typing");
}

void ConsoleLockTest::lockedConsoleTakesNoInput()
{
    QFETCH(QString, control);
    hcgui::test::Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    // Typed before the lock, because VerifyNothingReachedTheConsole() expects this very text.
    QTest::keyClicks(&screen.CommandLine(), "open garagedoor");
    program.Core().DisableConsole();

    if (control == QStringLiteral("Edit1")) {
        QTest::keyClicks(&screen.CommandLine(), "x");
        // Alt+P is the mnemonic of the "&Process Command Line" button, so this tries to submit the
        // line by keyboard alone.
        QTest::keyClick(&screen.CommandLine(), Qt::Key_P, Qt::AltModifier);
    } else if (control.startsWith(QStringLiteral("RadioGroup"))) {
        auto* group = screen.findChild<hcgui::RadioGroupBox*>(control);
        QVERIFY(group != nullptr);
        // 1 - ItemIndex() picks the unselected item of two: index 1 gives item 0, index 0 gives
        // item 1. Clicking the selected one would change nothing even on an unlocked console.
        QRadioButton& other = group->Item(1 - group->ItemIndex());
        // A radio button takes clicks only over its indicator and text, so the click goes near the
        // left edge, not to the middle of the item.
        QTest::mouseClick(&other, Qt::LeftButton, {}, QPoint(6, other.height() / 2));
    } else {
        auto* button = screen.findChild<QAbstractButton*>(control);
        QVERIFY(button != nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Runs the event loop once, so that anything a click has queued takes effect before the check.
    QTest::qWait(0);

    VerifyNothingReachedTheConsole(program);
    // A failed check inside the helper returns from the helper only, so the caller has to ask for
    // the result itself.
    if (QTest::currentTestFailed())
        return;
}

void ConsoleLockTest::lockedConsoleTakesNoAssistiveAction_data()
{
    AddControlRows("command line text");
}

// What a screen reader does reaches a control without any input event:
// its press action and the edit box's text interface.
void ConsoleLockTest::lockedConsoleTakesNoAssistiveAction()
{
    QFETCH(QString, control);
    hcgui::test::Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    QTest::keyClicks(&screen.CommandLine(), "open garagedoor");
    program.Core().DisableConsole();

    QWidget* target = screen.findChild<QWidget*>(control);
    QVERIFY(target != nullptr);
    // A group has no press of its own to try; the press goes to its unselected item, the one that
    // would change the selection.
    if (auto* group = qobject_cast<hcgui::RadioGroupBox*>(target))
        target = &group->Item(1 - group->ItemIndex());
    // Qt's accessibility cache owns the interface, so it is not deleted here, and the same pointer
    // serves again after the unlock.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(target);
    QVERIFY(accessible != nullptr);
    if (control == QStringLiteral("Edit1")) {
        QVERIFY(accessible->editableTextInterface() != nullptr);
        accessible->editableTextInterface()->insertText(0, QStringLiteral("x"));
    } else {
        QVERIFY(accessible->actionInterface() != nullptr);
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    // Qt carries out a button's accessible press as an animated click, which releases the button
    // about 100 ms later. A shorter wait could end before a press that got through had shown
    // itself.
    QTest::qWait(150);

    VerifyNothingReachedTheConsole(program);
    if (QTest::currentTestFailed())
        return;

    // Unlocked, the same action is carried out.
    program.Core().ReturnToConsole();
    // One row is enough to show that the press action works at all, so that the lock is what held
    // it back before.
    if (control == QStringLiteral("BitBtn1")) {
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(program.opened[0].size(), std::size_t{1});
    }
}

void ConsoleLockTest::lockedConsoleKeepsItsLook()
{
    hcgui::test::Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    const QList<QWidget*> controls = screen.findChildren<QWidget*>();
    // Guards the loops below against passing on an empty or nearly empty list.
    QVERIFY(controls.size() > 100);
    QHash<QWidget*, QRgb> text;
    for (QWidget* control : controls)
        text.insert(control, control->palette().color(control->foregroundRole()).rgba());

    program.Core().DisableConsole();
    for (QWidget* control : controls) {
        if (control->objectName() == QStringLiteral("LockPane"))
            continue;
        const QString name = control->objectName() + QLatin1Char(' ') + control->metaObject()->className();
        QVERIFY2(control->isEnabled(), qPrintable(name));
        // Disabling the window or a panel would reach the controls inside it and switch them to
        // the greyed palette, so the lock has to work without setEnabled(false).
        QVERIFY2(control->palette().currentColorGroup() != QPalette::Disabled, qPrintable(name));
        QCOMPARE(control->palette().color(control->foregroundRole()).rgba(), text.value(control));
    }
    // The pointer meets the no-entry cursor over every control.
    QWidget* pane = screen.findChild<QWidget*>(QStringLiteral("LockPane"));
    QVERIFY(pane != nullptr);
    for (const char* name : {"BitBtn1", "Edit1", "Memo1", "RadioGroup1", "CommandLineButton"}) {
        auto* control = screen.findChild<QWidget*>(QLatin1String(name));
        QVERIFY(control != nullptr);
        // A control may sit in a panel, so its centre is mapped to the window. BitBtn1 has its
        // centre at 20, 12, stands at 112, 4 in Panel3, and Panel3 at 24, 0: the point is 156, 16.
        const QPoint centre = control->mapTo(&screen, control->rect().center());
        // childAt() passes over widgets that are transparent for mouse events, so it finds the
        // pane only while the pane takes the mouse.
        QWidget* under = screen.childAt(centre);
        QVERIFY2(under == pane, name);
        QCOMPARE(under->cursor().shape(), Qt::ForbiddenCursor);
    }
    program.Core().ReturnToConsole();
    // Unlocking leaves the pane in place and lets the mouse through it, so the command line is
    // found again beneath it.
    QVERIFY(pane->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(screen.childAt(screen.CommandLine().geometry().center()), &screen.CommandLine());
}

void ConsoleLockTest::lockedConsoleTakesNoWheel()
{
    hcgui::test::Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    for (int i = 0; i < 40; ++i)
        program.Core().ProcessCommand("show heat bedroom1");
    QScrollBar* scroll = screen.Log().verticalScrollBar();
    // Without a scroll range the value would equal the maximum whatever the wheel did, so the log
    // is filled first.
    QVERIFY(scroll->maximum() > 0);
    QCOMPARE(scroll->value(), scroll->maximum());
    const auto wheelUp = [&screen] {
        QWidget* viewport = screen.Log().viewport();
        const QPointF at = viewport->rect().center();
        // A wheel notch is 120 units, so this is three notches; a positive value scrolls up,
        // towards older lines.
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120 * 3), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // Sent straight to the viewport, past the pane that covers it, so the pane's position
        // alone cannot stop this event.
        QApplication::sendEvent(viewport, &wheel);
    };
    program.Core().DisableConsole();
    wheelUp();
    QCOMPARE(scroll->value(), scroll->maximum());
    program.Core().ReturnToConsole();
    wheelUp();
    QVERIFY(scroll->value() < scroll->maximum());
}

void ConsoleLockTest::lockedTimerDoesNothing()
{
    hcgui::test::Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    program.Tick();
    hcgui::WidgetButton& fan = *screen.Button("BitBtn2");
    const hc::Picture frame = fan.Glyph();
    // The cache key changes when the icon is replaced, so it also catches a redraw with the same
    // picture.
    const qint64 icon = fan.icon().cacheKey();
    const int phase = program.Core().AnimationPhase();
    const int clock = program.Core().CoffeeClock();

    program.Core().DisableConsole();
    program.Tick(20);
    // The phase wraps at 4, so twenty ticks would come round to the same value. The clock, at 300
    // a tick, is what shows that none was counted.
    QCOMPARE(program.Core().AnimationPhase(), phase);
    QCOMPARE(program.Core().CoffeeClock(), clock);
    QCOMPARE(fan.Glyph(), frame);
    QCOMPARE(fan.icon().cacheKey(), icon);
    QCOMPARE(screen.Button("BitBtn73")->text(), QStringLiteral("Age: 0"));

    // Ticks count on from where they stopped.
    program.Core().ReturnToConsole();
    program.Tick();
    QCOMPARE(program.Core().AnimationPhase(), (phase + 1) % 4);
    QCOMPARE(program.Core().CoffeeClock(), clock + 300);
}

void ConsoleLockTest::unlockGivesTheFocusBack()
{
    hcgui::test::Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    screen.show();
    // A widget has the focus only in the active window, so being exposed is not enough for this
    // test.
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    QTest::keyClicks(&screen.CommandLine(), "on kitchen");
    program.Core().DisableConsole();
    QVERIFY(!screen.CommandLine().hasFocus());
    program.Core().ReturnToConsole();
    QTRY_VERIFY(screen.CommandLine().hasFocus());
    // Coming back is not the user's entry into the line: its text stays.
    QCOMPARE(screen.CommandLine().text(), QStringLiteral("on kitchen"));
    // Had the text been selected on return, these keys would replace it and the command would be
    // just " fan".
    QTest::keyClicks(&screen.CommandLine(), " fan");
    QTest::mouseClick(&screen.CommandLineButton(), Qt::LeftButton);
    QCOMPARE(program.LogLines().mid(1), (QStringList{"User command: on kitchen fan", "Fan(s) switched on."}));
}

void ConsoleLockTest::lockedConsoleCannotBeClosed()
{
    hcgui::test::Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    QSignalSpy closed(&screen, &hcgui::TConsoleScreen::Closed);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    program.Core().DisableConsole();
    QVERIFY(!screen.close());
    QVERIFY(screen.isVisible());
    // A refused close must not emit Closed; the count of 1 further down then belongs to the
    // accepted close alone.
    QCOMPARE(closed.count(), 0);
    program.Core().ReturnToConsole();
    QVERIFY(screen.close());
    QVERIFY(!screen.isVisible());
    QCOMPARE(closed.count(), 1);
}

void ConsoleLockTest::closingEndsTheEventLoop()
{
    hcgui::test::Program program;
    program.app->Show();
    QVERIFY(QTest::qWaitForWindowExposed(&program.Screen()));
    // A help screen left open does not keep the program alive.
    program.app->CommandHelpScreen().ShowHelp();
    QVERIFY(program.app->CommandHelpScreen().isVisible());
    // Queued so that the window closes inside exec(). Closed earlier, it would ask a loop that is
    // not yet running to end, and exec() would then not return.
    QTimer::singleShot(0, &program.Screen(), [&program] { program.Screen().close(); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!program.Screen().isVisible());
}

HOUSE_GUI_TEST_MAIN(ConsoleLockTest)
#include "ConsoleLockTest.moc"
