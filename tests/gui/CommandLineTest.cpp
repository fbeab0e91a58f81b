// The command line and the log: typing, submitting with the button or Alt+P,
// the Enter key that submits nothing, entering the line, recalling earlier
// lines, and the log window following the console's log.
#include <QClipboard>
#include <QPushButton>
#include <QScrollBar>

#include "GuiTest.h"
#include "core/console/StatementLimit.h"
#include "gui/console/CommandLineEdit.h"

namespace {

// A new program's log holds this line before anything is submitted.
const QString kFirstLine = QStringLiteral("Awaiting command line input.");

// The opening line is put in front, so tests list just what they caused. Lines({}) therefore means
// that nothing was logged since the start.
QStringList Lines(std::initializer_list<const char*> lines)
{
    QStringList list{kFirstLine};
    for (const char* line : lines)
        list << QString::fromUtf8(line);
    return list;
}

} // namespace

// Each test builds its own program, so the log, the house and the recalled lines start fresh. The
// clipboard belongs to the system and carries over from one test to the next.
class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void buttonSubmitsTheTypedLine_data();
    void buttonSubmitsTheTypedLine();
    void enterSubmitsNothing();
    void altPSubmits();
    void typingKeepsTheCoreInStep();
    void pasteKeepsItsFirstLine_data();
    void pasteKeepsItsFirstLine();
    void pasteIsKeptUpToTheLimitThenCutAndSaid();
    void clickingAControlLeavesTheLine_data();
    void clickingAControlLeavesTheLine();
    void logCanBeCopiedFromTheKeyboard();
    void enteringTheLineClearsIt_data();
    void enteringTheLineClearsIt();
    void upAndDownRecallSubmittedLines();
    void recallIsWhatTheButtonSubmits();
    void logFollowsTheConsoleWhenTrimmed_data();
    void logFollowsTheConsoleWhenTrimmed();
    void newestLineStaysInView();
};

void CommandLineTest::buttonSubmitsTheTypedLine_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("log");

    QTest::newRow("valid statement") << "open garagedoor"
                                     << Lines({"User command: open garagedoor", "Garage Door opened."});
    // The echo has four blanks after the colon: one from the prefix and three as typed. The blanks
    // do not keep the statement from being understood.
    QTest::newRow("leading blanks stay in the echo")
        << "   on kitchen fan" << Lines({"User command:    on kitchen fan", "Fan(s) switched on."});
    // The answer gives the offending word in capitals, however it was typed, and the fan gets no
    // answer line.
    QTest::newRow("unknown word") << "on kitchen fan please"
                                  << Lines({"User command: on kitchen fan please",
                                            "Unrecognized (or misused) word:  PLEASE"});
    // Blank and empty lines leave no echo and no answer, yet the line is still cleared by the
    // button.
    QTest::newRow("blanks only") << "    " << Lines({});
    QTest::newRow("empty line") << "" << Lines({});
}

void CommandLineTest::buttonSubmitsTheTypedLine()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, log);
    hcgui::test::Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    QTest::keyClicks(&screen.CommandLine(), typed);
    // Checked before the click, so that a failure in typing is not mistaken for one in submitting.
    QCOMPARE(screen.CommandLine().text(), typed);
    QTest::mouseClick(&screen.CommandLineButton(), Qt::LeftButton);
    QCOMPARE(program.LogLines(), log);
    QVERIFY(screen.CommandLine().text().isEmpty());
    // The text lives both in the edit box and in the core. Clearing one and not the other would
    // leave a stale statement for the next submit.
    QVERIFY(program.Core().CommandLineText().empty());
    QCOMPARE(program.Core().Log().size(), static_cast<std::size_t>(log.size()));
}

void CommandLineTest::enterSubmitsNothing()
{
    hcgui::test::Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    QTest::keyClicks(&screen.CommandLine(), "open garagedoor");
    // Return and the keypad's Enter are different keys in Qt, so both are pressed.
    QTest::keyClick(&screen.CommandLine(), Qt::Key_Return);
    QTest::keyClick(&screen.CommandLine(), Qt::Key_Enter, Qt::KeypadModifier);
    // Events still waiting are handled first, so a submit that was merely queued would show in the
    // checks below.
    QCoreApplication::processEvents();
    QCOMPARE(program.LogLines(), Lines({}));
    QCOMPARE(screen.CommandLine().text(), QStringLiteral("open garagedoor"));
    QVERIFY(!program.app->InterpreterLinks().House().GarageDoor->IsOpen());
}

void CommandLineTest::altPSubmits()
{
    hcgui::test::Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    // A shortcut works only in the active window, so the screen has to be shown and active before
    // Alt+P is pressed.
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    QTest::keyClicks(&screen.CommandLine(), "open garagedoor");
    QCOMPARE(screen.CommandLineButton().shortcut(), QKeySequence(Qt::ALT | Qt::Key_P));
    QTest::keyClick(&screen.CommandLine(), Qt::Key_P, Qt::AltModifier);
    // At once, as a mouse click: no animated press to wait for.
    QCOMPARE(program.LogLines(), Lines({"User command: open garagedoor", "Garage Door opened."}));
    QVERIFY(screen.CommandLine().text().isEmpty());
    // A button still held down would mean an animated press is under way, with its click yet to
    // come.
    QVERIFY(!screen.CommandLineButton().isDown());
    QCOMPARE(screen.focusWidget(), &screen.CommandLine());
    // The animation's late click must not submit a second time.
    QTest::keyClicks(&screen.CommandLine(), "close garagedoor");
    // Qt's animated click releases the button about 100 ms after the press, so a quarter of a
    // second is enough for a late one to arrive.
    QTest::qWait(250);
    // The opening line, one echo and one answer make three. A second submit would add two more and
    // empty the line checked next.
    QCOMPARE(program.LogLines().size(), 3);
    QCOMPARE(screen.CommandLine().text(), QStringLiteral("close garagedoor"));
}

void CommandLineTest::typingKeepsTheCoreInStep()
{
    hcgui::test::Program program;
    hcgui::CommandLineEdit& edit = program.Screen().CommandLine();
    QTest::keyClicks(&edit, "show pool ambient");
    QCOMPARE(program.Core().CommandLineText(), std::string("show pool ambient"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Delete);
    // Backspace takes the last "t", then Home and Delete take the first "s": "show pool ambient"
    // becomes "how pool ambien". Edits at both ends must reach the core, not just added
    // characters.
    QCOMPARE(edit.text(), QStringLiteral("how pool ambien"));
    QCOMPARE(program.Core().CommandLineText(), std::string("how pool ambien"));
    // The core's own change of the line shows in the edit box.
    program.Core().SetCommandLineText("on all fan");
    QCOMPARE(edit.text(), QStringLiteral("on all fan"));
}

void CommandLineTest::pasteKeepsItsFirstLine_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("line");
    // clang-format off
    QTest::newRow("two lines") << "" << 0 << "on kitchen fan\nopen garagedoor" << "on kitchen fan";
    // The carriage return must go along with the line feed, or it would stay as an unseen
    // character at the end of the statement.
    QTest::newRow("Windows line end") << "" << 0 << "on kitchen fan\r\nopen garagedoor\r\n" << "on kitchen fan";
    QTest::newRow("old Mac line end") << "" << 0 << "on kitchen fan\ropen garagedoor" << "on kitchen fan";
    QTest::newRow("line separator") << "" << 0 << QStringLiteral("on kitchen fan\u2028x") << "on kitchen fan";
    // Position 3 lies between the two blanks of "on  fan". The first clipboard line goes in there
    // and the text after the cursor stays: "on " + "kitchen" + " fan".
    QTest::newRow("into the middle") << "on  fan" << 3 << "kitchen\nbedroom1" << "on kitchen fan";
    QTest::newRow("trailing break") << "show " << 5 << "pool ambient\n" << "show pool ambient";
    // The text before the break is empty, so nothing is inserted. The " ambient" after it must not
    // be taken as the first line.
    QTest::newRow("leading break") << "show pool" << 9 << "\n ambient" << "show pool";
    QTest::newRow("one line") << "on " << 3 << "kitchen fan" << "on kitchen fan";
    // clang-format on
}

void CommandLineTest::pasteKeepsItsFirstLine()
{
    QFETCH(QString, typed);
    QFETCH(int, cursor);
    QFETCH(QString, clipboard);
    QFETCH(QString, line);
    hcgui::test::Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    hcgui::CommandLineEdit& edit = screen.CommandLine();
    QTest::keyClicks(&edit, typed);
    // The cursor is set after typing, because typing leaves it at the end of the text.
    edit.setCursorPosition(cursor);
    QGuiApplication::clipboard()->setText(clipboard);
    // This shows that the clipboard kept the line breaks as given; if it had changed them, the
    // paste below would test something else.
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit.text(), line);
    QCOMPARE(QString::fromStdString(program.Core().CommandLineText()), line);

    QTest::mouseClick(&screen.CommandLineButton(), Qt::LeftButton);
    const QStringList log = program.LogLines();
    // at(1) asserts on a list that is too short, so the size is checked first.
    QVERIFY(log.size() >= 2);
    QCOMPARE(log.at(1), QStringLiteral("User command: ") + line);
    // One statement: its echo and its answer, no line without the prefix
    // from the clipboard's second line.
    QCOMPARE(log.size(), 3);
}

void CommandLineTest::pasteIsKeptUpToTheLimitThenCutAndSaid()
{
    hcgui::test::Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    hcgui::CommandLineEdit& edit = screen.CommandLine();
    const int longest = static_cast<int>(hc::kMostStatementBytes);
    // As long as a statement may be: kept whole, and run.
    const QString word = QString(longest - 3, QLatin1Char('x'));
    // "on " takes 3 characters, so with a word of longest - 3 the text is exactly as long as
    // allowed. It is plain ASCII, which makes characters and bytes the same number here.
    QGuiApplication::clipboard()->setText(QStringLiteral("on ") + word);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit.text().size(), longest);
    QCOMPARE(program.Core().CommandLineText().size(), hc::kMostStatementBytes);
    QTest::mouseClick(&screen.CommandLineButton(), Qt::LeftButton);
    QCOMPARE(program.LogLines().value(1), QStringLiteral("User command: on ") + word);
    QVERIFY(edit.text().isEmpty());

    // One character more still goes in; the next is cut, and said once.
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    // The clipboard still holds the same text, so the line is again exactly at the limit. The log
    // size is taken now to show which of the next keys adds a notice.
    const qsizetype lines = program.LogLines().size();
    QTest::keyClicks(&edit, "!");
    // The box takes one character past the limit without a word. That extra character is what lets
    // the submit below be refused as too long, instead of running a statement that was silently
    // cut.
    QCOMPARE(edit.text().size(), longest + 1);
    QCOMPARE(program.LogLines().size(), lines);
    QTest::keyClicks(&edit, "??");
    QCOMPARE(edit.text().size(), longest + 1);
    // Two characters were cut but just one notice was added, so holding down a key does not fill
    // the log.
    QCOMPARE(program.LogLines().size(), lines + 1);
    QCOMPARE(program.LogLines().last(), QString::fromStdString(hc::CutPasteNotice()));
    // Too long to run: refused, and the fan stays off.
    QTest::mouseClick(&screen.CommandLineButton(), Qt::LeftButton);
    QCOMPARE(program.LogLines().last(), QString::fromStdString(hc::OverlongAnswer()));
    QVERIFY(!program.Core().House().FindRoomByName("Kitchen")->Fan.IsOn());
    QVERIFY(edit.text().isEmpty());
}

void CommandLineTest::clickingAControlLeavesTheLine_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("HVAC widget") << "BitBtn1";
    QTest::newRow("coffee widget") << "BitBtn73";
    QTest::newRow("check box") << "CheckBox1";
    QTest::newRow("console help") << "Button1";
    QTest::newRow("command help") << "Button2";
    QTest::newRow("log") << "Memo1";
}

void CommandLineTest::clickingAControlLeavesTheLine()
{
    QFETCH(QString, control);
    hcgui::test::Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    hcgui::CommandLineEdit& edit = screen.CommandLine();
    QTest::keyClicks(&edit, "on kitchen");
    auto* clicked = screen.findChild<QWidget*>(control);
    QVERIFY(clicked != nullptr);
    // A scrolling text window receives its mouse clicks through its viewport, so the click goes
    // there, while the focus is expected on the log itself.
    QWidget* target = control == QStringLiteral("Memo1") ? screen.Log().viewport() : clicked;
    // The point is close to the left edge because a check box reacts on its box and label, and the
    // centre of a wide one may be empty.
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(8, target->height() / 2));
    // A help screen may have come up in front; the user comes back.
    screen.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    // The clicked control took the focus, so the line was really left. Its unfinished text must
    // stay, both here and when the window becomes active again.
    QCOMPARE(screen.focusWidget(), clicked);
    QCOMPARE(edit.text(), QStringLiteral("on kitchen"));

    // Clicking back into the line enters it: the leftover text is gone.
    QTest::mouseClick(&edit, Qt::LeftButton);
    QVERIFY(edit.hasFocus());
    QVERIFY(edit.text().isEmpty());
    QVERIFY(program.Core().CommandLineText().empty());
    // The Tab key still passes them by.
    QTest::keyClick(&edit, Qt::Key_Tab);
    // The controls in the table take the focus by click but not by Tab, so one Tab from the line
    // lands on the button.
    QCOMPARE(screen.focusWidget(), &screen.CommandLineButton());
}

void CommandLineTest::logCanBeCopiedFromTheKeyboard()
{
    hcgui::test::Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    QTest::keyClicks(&screen.CommandLine(), "open garagedoor");
    QTest::mouseClick(&screen.CommandLineButton(), Qt::LeftButton);
    // Text left by an earlier test could otherwise make the comparison below pass without any
    // copy.
    QGuiApplication::clipboard()->clear();

    QTest::mouseClick(screen.Log().viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    QVERIFY(screen.Log().hasFocus());
    QTest::keyClick(&screen.Log(), Qt::Key_Home, Qt::ControlModifier);
    // From the start of the log, Shift+Down extends the selection to the start of the second line
    // and Shift+End to its end, so two whole lines are copied with a line break between them.
    QTest::keyClick(&screen.Log(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&screen.Log(), Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(&screen.Log(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("Awaiting command line input.\nUser command: open garagedoor"));
    // Read-only for the keyboard as well.
    QTest::keyClicks(&screen.Log(), "x");
    QCOMPARE(program.LogLines(), Lines({"User command: open garagedoor", "Garage Door opened."}));
}

void CommandLineTest::enteringTheLineClearsIt_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("cleared");
    // The focus reason travels as an int, a type Qt Test columns take as it is, and is cast back
    // in the test.
    QTest::newRow("clicked into") << int(Qt::MouseFocusReason) << true;
    QTest::newRow("tabbed into") << int(Qt::TabFocusReason) << true;
    QTest::newRow("back-tabbed into") << int(Qt::BacktabFocusReason) << true;
    // Coming back from another window or a closed menu is not entering the line, so a half-typed
    // statement must survive it.
    QTest::newRow("window activated again") << int(Qt::ActiveWindowFocusReason) << false;
    QTest::newRow("menu closed") << int(Qt::PopupFocusReason) << false;
}

void CommandLineTest::enteringTheLineClearsIt()
{
    QFETCH(int, reason);
    QFETCH(bool, cleared);
    hcgui::test::Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    QTest::keyClicks(&screen.CommandLine(), "on kitchen fan");
    // The focus has to leave first. Setting it on a widget that already has it sends no focus
    // event, and the reason under test would have no effect.
    screen.CommandLineButton().setFocus(Qt::TabFocusReason);
    QVERIFY(!screen.CommandLine().hasFocus());
    screen.CommandLine().setFocus(static_cast<Qt::FocusReason>(reason));
    QVERIFY(screen.CommandLine().hasFocus());
    const QString left = cleared ? QString() : QStringLiteral("on kitchen fan");
    QCOMPARE(screen.CommandLine().text(), left);
    QCOMPARE(QString::fromStdString(program.Core().CommandLineText()), left);
    // Clearing the line is not a submit: the dropped text must not appear in the log.
    QCOMPARE(program.LogLines(), Lines({}));
}

void CommandLineTest::upAndDownRecallSubmittedLines()
{
    hcgui::test::Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    hcgui::CommandLineEdit& edit = screen.CommandLine();
    // The blank line is submitted like the others but not remembered, so three Ups already reach
    // the oldest line.
    for (const char* line : {"on kitchen fan", "   ", "show kitchen fan", "open garagedoor"}) {
        QTest::keyClicks(&edit, line);
        QTest::mouseClick(&screen.CommandLineButton(), Qt::LeftButton);
    }
    // clang-format off
    const struct {
        Qt::Key key;
        const char* shown;
    } steps[] = {
        {Qt::Key_Up, "open garagedoor"},   {Qt::Key_Up, "show kitchen fan"}, {Qt::Key_Up, "on kitchen fan"},
        {Qt::Key_Up, "on kitchen fan"},    {Qt::Key_Down, "show kitchen fan"}, {Qt::Key_Down, "open garagedoor"},
        {Qt::Key_Down, ""},                {Qt::Key_Down, ""},               {Qt::Key_Up, "open garagedoor"},
    };
    // clang-format on
    int step = 0;
    for (const auto& [key, shown] : steps) {
        QTest::keyClick(&edit, key);
        // The step number goes into the message because several steps expect the same text, which
        // alone would not tell where the walk went wrong.
        QVERIFY2(edit.text() == QString::fromUtf8(shown), qPrintable(QStringLiteral("step %1").arg(step)));
        // The core has to follow the recalled text as well, because that is what gets submitted.
        QCOMPARE(program.Core().CommandLineText(), std::string(shown));
        ++step;
    }
    // Recall changes nothing in the log; only submitting does.
    QCOMPARE(program.Core().Log().size(), std::size_t{1 + 2 * 3});
}

void CommandLineTest::recallIsWhatTheButtonSubmits()
{
    hcgui::test::Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    QTest::keyClicks(&screen.CommandLine(), "open garagedoor");
    QTest::mouseClick(&screen.CommandLineButton(), Qt::LeftButton);
    // The line is empty after the first submit, so the second submit has nothing but the recalled
    // text. The answer "already open" shows that it ran a second time.
    QTest::keyClick(&screen.CommandLine(), Qt::Key_Up);
    QTest::mouseClick(&screen.CommandLineButton(), Qt::LeftButton);
    QCOMPARE(program.LogLines(), Lines({"User command: open garagedoor", "Garage Door opened.",
                                        "User command: open garagedoor", "Garage Door already open."}));
}

void CommandLineTest::logFollowsTheConsoleWhenTrimmed_data()
{
    QTest::addColumn<int>("statements");
    QTest::addColumn<int>("linesAfter");
    // Each statement adds its echo and its answer to the first line.
    QTest::newRow("500 lines stay") << 249 << 499 + 2;
    // 250 statements make 1 + 500 = 501 lines before the button is used. The submit cuts them to
    // 250 and then adds its own two. In the row above there are 499 lines at that point, so
    // nothing is cut and 501 may remain.
    QTest::newRow("501 lines are cut to 250") << 250 << 250 + 2;
    // Here 801 lines are waiting when the button is clicked, and one submit brings them down to
    // the same 252. The direct ProcessCommand calls leave the log uncut, so the cut belongs to the
    // button's path.
    QTest::newRow("far more are cut to 250") << 400 << 250 + 2;
}

void CommandLineTest::logFollowsTheConsoleWhenTrimmed()
{
    QFETCH(int, statements);
    QFETCH(int, linesAfter);
    hcgui::test::Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    // Even counts of i open the door and odd ones close it. It starts closed, so each statement
    // really changes it.
    for (int i = 0; i < statements; ++i)
        program.Core().ProcessCommand(i % 2 == 0 ? " open garagedoor " : " close garagedoor ");
    QTest::keyClicks(&screen.CommandLine(), "show garagedoor");
    QTest::mouseClick(&screen.CommandLineButton(), Qt::LeftButton);

    QStringList expected;
    for (const std::string& line : program.Core().Log())
        expected << QString::fromStdString(line);
    QCOMPARE(expected.size(), linesAfter);
    // The window must equal the core's log line by line after the cut. Matching sizes alone would
    // miss a window that kept the wrong 250 lines.
    QCOMPARE(program.LogLines(), expected);
    // The last i is statements - 1. With 249 it is 248, an opening, so the door is open; with 250
    // or 400 it is odd and the door is closed.
    const QString door = statements % 2 == 1 ? QStringLiteral("open.") : QStringLiteral("closed.");
    QCOMPARE(program.LogLines().last(), QStringLiteral("Garage Door is ") + door);
}

void CommandLineTest::newestLineStaysInView()
{
    hcgui::test::Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    screen.show();
    // Until the window is on screen its text area may not have its final size, and the scroll
    // range depends on that size.
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    for (int i = 0; i < 40; ++i)
        program.Core().ProcessCommand("show garagedoor");
    QCoreApplication::processEvents();
    const QScrollBar* scroll = screen.Log().verticalScrollBar();
    // If all lines fitted, value and maximum would both be 0 and the next check would prove
    // nothing. The 40 statements are there to overfill the window.
    QVERIFY(scroll->maximum() > 0);
    QCOMPARE(scroll->value(), scroll->maximum());
    // The last block has to be the newest answer itself, with no empty line after it taking up the
    // bottom of the view.
    QCOMPARE(screen.Log().document()->lastBlock().text(), QStringLiteral("Garage Door is closed."));
}

HOUSE_GUI_TEST_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
