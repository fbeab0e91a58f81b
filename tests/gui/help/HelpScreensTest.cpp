// The two help screens on the offscreen platform: their fixed texts line by
// line, their design, and how the user moves between them and the console.
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

#include <cstddef>
#include <memory>
#include <vector>

#include "GuiTest.h"
#include "gui/help/CommandHelpScreen.h"
#include "gui/help/ConsoleHelpScreen.h"

namespace {

// The texts as the user reads them, written out here on their own so that a
// slip in the program's table shows up as a difference.
// clang-format off
const char* const kCommandHelpText[] = {
    "Command system help:",
    "",
    "The Command System is available from the edit box at the very bottom of the screen.  Any entry in this box should ",
    "be followed by the user pressing the \"Process Command Line\" button; the command will be accepted and ",
    "processed by the system.",
    "",
    "If the command is invalid or not properly constructed, an appropriate error message will be presented.  Otherwise, a ",
    "response message will be provided.  The original (user-entered) command, and the system response, will be ",
    "displayed in the list box above the edit box where the original command was entered.  Up to several hundred ",
    "commands, and the corresponding responses, will be displayed in the list box; it is possible to scroll back through ",
    "the contents in order to review previous commands.",
    "",
    "The console screen display (with widgets corresponding to individual systems) will also be updated (in real time) in ",
    "response to any commands which are entered in the command line edit box.  This provides an alternate means of ",
    "feedback to the user regarding system status.",
    "",
    "Acceptable commands require some combination of the following:",
    "",
    "1. system identifiers.  Exactly one system identifier is required for each command.  System identifiers include the ",
    "following keywords:  heat, airconditioning, thermostattemperature, fan, music, computer, garagedoor, ",
    "securitysystem, coffee.",
    "",
    "2. area specifiers.  No area identifier is to be provided if the system identifier is either \"garagedoor\" or ",
    "\"securitysystem\".  For all other system identifiers, exactly one area specifier is required.  Area specifiers consist of ",
    "the following keywords:  bedroom1, bedroom2, bedroom3, bedroom4, bedroom5, bathroom1, bathroom2, ",
    "bathroom3, bathroom4, bathroom5, entertainmentroom, livingroom, office, kitchen, diningroom, basketballcourt, ",
    "pool.",
    "",
    "3. action indicators.  One action indicator is required in each command.  Most action indicators are specific to ",
    "certain systems; refer to printed documentation.  Action indicator words are:  on, off, show, set, speed, volume, ",
    "brew, and clean.",
    "",
    "4. parameter values.  Parameter values are required only for action indicators of \"speed\", \"volume\", and \"set\".",
    "",
    "Most keywords can be truncated to the first few characters.  This is described in more detail in the printed ",
    "documentation.  ",
};
// clang-format on

// clang-format off
const char* const kConsoleHelpText[] = {
    "Console ystem help:",
    "",
    "The Console System is available by clicking the left-mouse button on the screen at the location of various buttons",
    "or other screen \"widgets.\"  For most of the buttons/widgets, a pop-up form will be presented which will provide",
    "further options to you.",
    "",
    "Each subsequent screen will display detailed information regarding the current state of the indicated system, with ",
    "user options.",
    "",
    "Any changes which are made through this (the console interface) will be actually implemented as statements which ",
    "are generated and sent to (and processed by) the command based interface.  These statements, and the response ",
    "statements indicating completion, are presented at the list box near the bottom of the main screen; they provide ",
    "information regarding the syntax of statements which the command based system can utilize.",
    "",
    "Further information regarding the use of the console based system can be found in the printed documentation.",
    "",
    "",
};
// clang-format on

template <std::size_t N>
QStringList Lines(const char* const (&lines)[N])
{
    // The array arrives by reference, so N is its true length and empty strings stay as entries.
    // Nothing is trimmed: the blanks at the end of a table line take part in the comparison in
    // text().
    QStringList list;
    for (const char* line : lines)
        list << QString::fromUtf8(line);
    return list;
}

// leave() tells all three ways apart; showOther() has rows for the first two only and takes
// whatever is not Click as the accelerator.
enum class Way { Click, Accelerator, CloseBox };

// One call of the console's ReturnToConsole, with whether the screen that
// made it was still shown at that moment.
struct ReturnCall {
    QString screen;
    // Read inside the callback itself, so it records the order of events: true means the console
    // was called before the screen hid, false means after.
    bool screenWasVisible;
    // Lets leave() compare the whole vector of calls with one QCOMPARE, which checks number, order
    // and content together.
    bool operator==(const ReturnCall&) const = default;
};

} // namespace

// Makes Way usable as a column type for addColumn and QFETCH. The macro specializes a Qt template,
// so it has to stand at global scope, outside the namespaces around it.
Q_DECLARE_METATYPE(Way)

namespace hcgui::test {

// Qt Test runs the private slots as tests: a slot named X_data supplies the rows for X, and init()
// and cleanup() run around each row. A row therefore starts with screens that have not been shown
// yet, which the checks of the designed place depend on.
class HelpScreensTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // One test object serves all rows, so calls recorded by the row before would otherwise
        // still be in the vector.
        calls_.clear();
        // The lambda captures this and looks at command_ only when it is called. By then the
        // assignment has stored the new screen; a call made during the constructor would still
        // find a null pointer.
        command_ = std::make_unique<TCommandHelpScreen>([this] {
            calls_.push_back({QStringLiteral("CommandHelpScreen"), command_->isVisible()});
        });
        console_ = std::make_unique<TConsoleHelpScreen>([this] {
            calls_.push_back({QStringLiteral("ConsoleHelpScreen"), console_->isVisible()});
        });
        // Takes both screens by reference, so it can only come after both have been built.
        LinkHelpScreens(*command_, *console_);
    }

    // Runs after a failed row too, so a screen left open by an early return does not stay on the
    // platform and take the activation from the next row's windows.
    void cleanup()
    {
        command_.reset();
        console_.reset();
    }

    void text_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("command help") << "CommandHelpScreen" << Lines(kCommandHelpText);
        // The table has 17 entries, so the joined text holds 16 newlines, the last two standing
        // together at its end. Splitting keeps empty parts and gives 17 entries back; a text short
        // of one final newline would give 16 and fail.
        QTest::newRow("console help, two empty lines at the end") << "ConsoleHelpScreen" << Lines(kConsoleHelpText);
    }

    void text()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, lines);
        // The screen is not shown in this test, so the text must be in the box from the time the
        // screen is built.
        const QStringList shown = Screen(screen).Memo1().toPlainText().split(QLatin1Char('\n'));
        // Has to come before the loop: a failed QCOMPARE leaves the function, so shown[i] below
        // cannot run past the end of a shorter text.
        QCOMPARE(shown.size(), lines.size());
        for (qsizetype i = 0; i < lines.size(); ++i)
            QVERIFY2(shown[i] == lines[i], qPrintable(QStringLiteral("line %1: [%2]").arg(i + 1).arg(shown[i])));
    }

    void design_data()
    {
        // Each row streams its values in the order and with the types of these columns. The three
        // lists at the end run in parallel: index 0 belongs to Button1 and index 1 to Button2.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QRect>("memo");
        QTest::addColumn<QString>("memoName");
        // Captions keep the ampersand that marks the accelerator, so "Co&nsole Help Screen"
        // answers to Alt+N. The spoken column holds the same words without it.
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("spoken");
        QTest::addColumn<QList<QRect>>("buttons");
        // clang-format off
        QTest::newRow("command help")
            << "CommandHelpScreen" << "Command System Help Screen" << QRect(169, 24, 587, 446)
            << QRect(8, 8, 561, 377) << "Command system help text"
            << QStringList{"&Cancel", "Co&nsole Help Screen"} << QStringList{"Cancel", "Console Help Screen"}
            << QList<QRect>{QRect(336, 392, 137, 25), QRect(120, 392, 153, 25)};
        // The button roles are swapped against the command help: here Button1 opens the other
        // screen and Button2 is Cancel. On both screens Cancel stands on the right, at x 344 here
        // and x 336 there.
        QTest::newRow("console help")
            << "ConsoleHelpScreen" << "Console System Help Screen" << QRect(19, 103, 586, 469)
            << QRect(7, 3, 561, 377) << "Console system help text"
            << QStringList{"Co&mmand Help Screen", "&Cancel"} << QStringList{"Command Help Screen", "Cancel"}
            << QList<QRect>{QRect(136, 400, 131, 25), QRect(344, 400, 129, 25)};
        // clang-format on
    }

    // Hidden until asked for; the first show is at the designed place.
    void design()
    {
        QFETCH(QString, screen);
        QFETCH(QString, title);
        QFETCH(QRect, window);
        QFETCH(QRect, memo);
        QFETCH(QString, memoName);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, spoken);
        QFETCH(QList<QRect>, buttons);
        HelpScreenWindow& help = Screen(screen);
        QVERIFY(help.isHidden());
        help.ShowHelp();
        // Position and size are read only after the window is exposed, when the platform has had
        // its chance to place it.
        QVERIFY(QTest::qWaitForWindowExposed(&help));

        QCOMPARE(help.objectName(), screen);
        QCOMPARE(help.windowTitle(), title);
        QVERIFY(help.isWindow());
        QVERIFY(!help.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // The usual title-bar boxes and a frame that can be sized.
        QVERIFY(!help.windowFlags().testFlag(Qt::CustomizeWindowHint));
        // Equal minimum and maximum sizes would pin the window to one size, whatever its flags
        // say.
        QVERIFY(help.minimumSize() != help.maximumSize());
        // For a window, pos() is the corner of the outer frame while size() leaves the frame out,
        // so the expected rectangle combines a frame position with a client size.
        QCOMPARE(QRect(help.pos(), help.size()), window);

        QPlainTextEdit* memo1 = help.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
        QVERIFY(memo1 != nullptr);
        // The geometry of a child is relative to its parent, so moving the window does not affect
        // this or the button rectangles.
        QCOMPARE(memo1->geometry(), memo);
        QCOMPARE(memo1->accessibleName(), memoName);
        // A pixel smaller than the window's text, so the designed lines read as
        // lines in the free face that stands in for the design's.
        QCOMPARE(memo1->font().pixelSize(), 10);
        // The family is compared with the window's own instead of a fixed name, so the check holds
        // whichever face the machine supplies.
        QCOMPARE(memo1->font().family(), help.font().family());
        const QStringList names{QStringLiteral("Button1"), QStringLiteral("Button2")};
        for (qsizetype i = 0; i < names.size(); ++i) {
            // findChild gives null for a missing name, so the next check must come before the
            // button is used; it also prints which one was absent.
            QPushButton* button = help.findChild<QPushButton*>(names[i]);
            QVERIFY2(button != nullptr, qPrintable(names[i]));
            QCOMPARE(button->text(), captions[i]);
            QCOMPARE(button->accessibleName(), spoken[i]);
            QCOMPARE(button->geometry(), buttons[i]);
        }
    }

    // Every line of the design fits the box as one line: none leaves a word
    // alone on a line of its own. Blanks at a line's end may hang past it.
    void designedLinesFit_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("command help") << "CommandHelpScreen";
        QTest::newRow("console help") << "ConsoleHelpScreen";
    }

    void designedLinesFit()
    {
        QFETCH(QString, screen);
        HelpScreenWindow& help = Screen(screen);
        QPlainTextEdit& memo1 = help.Memo1();
        // Shown before anything is measured, because the viewport gets its final width only once
        // the window has been laid out.
        help.ShowHelp();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        const QFontMetricsF metrics(memo1.font());
        // The viewport already excludes the frame and the scroll bar. The document margin goes off
        // on both sides and the cursor's width once: a viewport of 540 with a margin of 4 and a
        // cursor of 1 would leave 531.
        const qreal usable = memo1.viewport()->width() - 2 * memo1.document()->documentMargin() - memo1.cursorWidth();
        // Guards the measurement itself: a box that was not laid out would have a tiny width, and
        // the failures below would then blame the texts.
        QVERIFY(usable > 400);
        const QStringList lines = memo1.toPlainText().split(QLatin1Char('\n'));
        // Splitting an empty text still gives one empty line, which would fit any box. This makes
        // sure there are real lines to measure.
        QVERIFY(lines.size() > 10);
        qreal widest = 0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Works on a copy, so the blanks are taken off for measuring only and the text in the
            // box stays as it is.
            QString line = lines[i];
            while (line.endsWith(QLatin1Char(' ')))
                line.chop(1);
            const qreal width = metrics.horizontalAdvance(line);
            // Kept across the loop for the lower bound after it, which fails when the font is so
            // small that even the longest line leaves a fifth of the box unused.
            widest = std::max(widest, width);
            QVERIFY2(
                width <= usable,
                qPrintable(
                    QStringLiteral("line %1 is %2 wide, the box %3: %4").arg(i + 1).arg(width).arg(usable).arg(line)));
            // And so the box itself lays it out: one line per designed line.
            const QTextBlock block = memo1.document()->findBlockByNumber(static_cast<int>(i));
            // Plain text has one block per newline-separated line, so block i is lines[i], both
            // counted from 0. A number out of range gives an invalid block, whose layout must not
            // be asked for.
            QVERIFY(block.isValid());
            QVERIFY2(block.layout()->lineCount() == 1, qPrintable(QStringLiteral("line %1 wraps").arg(i + 1)));
        }
        // The face is not shrunk past need: the widest line fills most of the box.
        QVERIFY2(widest > usable * 0.8, qPrintable(QStringLiteral("%1 of %2").arg(widest).arg(usable)));
    }

    // The text can be scrolled and selected but not changed; long lines
    // wrap at the box's width; Tab passes the box by.
    void memo_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("command help") << "CommandHelpScreen";
        QTest::newRow("console help") << "ConsoleHelpScreen";
    }

    void memo()
    {
        QFETCH(QString, screen);
        HelpScreenWindow& help = Screen(screen);
        QPlainTextEdit& memo1 = help.Memo1();
        help.ShowHelp();
        // Waits for activation and not just exposure, since the focus checks and key presses below
        // need the active window.
        QVERIFY(QTest::qWaitForWindowActive(&help));
        const QString text = memo1.toPlainText();

        QVERIFY(memo1.isReadOnly());
        QCOMPARE(memo1.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(memo1.lineWrapMode(), QPlainTextEdit::WidgetWidth);
        // A line wider than the box wraps at its width: the third line, once
        // the box is narrower than it.
        const QRect designed = memo1.geometry();
        // Half of the designed 561 pixels is 280, far less than the long third line of either text
        // needs.
        memo1.resize(designed.width() / 2, designed.height());
        QTextBlock third = memo1.document()->findBlockByNumber(2);
        // The new layout may come only after events have been processed, hence the retrying check.
        // The block stays valid meanwhile because the text does not change.
        QTRY_VERIFY(third.layout()->lineCount() > 1);
        // Shows that the width is the cause of the wrap, and that the line did not already contain
        // a break.
        QVERIFY(QFontMetrics(memo1.font()).horizontalAdvance(third.text()) > memo1.viewport()->width());
        memo1.setGeometry(designed);
        QTRY_COMPARE(third.layout()->lineCount(), 1);

        // Showing the screen puts the focus on Button1, which is where the Tab round begins. Two
        // presses come back to it, so the two buttons are the whole round.
        QCOMPARE(QApplication::focusWidget(), &help.Button1());
        QTest::keyClick(&help, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &help.Button2());
        QTest::keyClick(&help, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &help.Button1());

        // In a scroll area the mouse events go to the viewport, so the click is sent there, yet
        // the focus lands on the box itself. Passing the box by with Tab does not stop a click
        // from reaching it.
        QTest::mouseClick(memo1.viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(QApplication::focusWidget(), &memo1);
        // The keys go to the focused box directly: letters, a line break and both ways of
        // deleting, each of which would alter an editable text.
        QTest::keyClicks(&memo1, QStringLiteral("xyz"));
        QTest::keyClick(&memo1, Qt::Key_Return);
        QTest::keyClick(&memo1, Qt::Key_Delete);
        QTest::keyClick(&memo1, Qt::Key_Backspace);
        QCOMPARE(memo1.toPlainText(), text);
        QTest::keyClick(&memo1, Qt::Key_A, Qt::ControlModifier);
        // Only the sizes are compared, because selectedText() returns a paragraph separator
        // character where toPlainText() has a newline. Each stands for one character, so the
        // lengths agree.
        QCOMPARE(memo1.textCursor().selectedText().size(), text.size());
    }

    // Both screens are open; leaving one gives the console back while the
    // screen is still shown, then hides only that screen.
    void leave_data()
    {
        QTest::addColumn<QString>("screen");
        // The object name of the button to click. The close box rows leave it empty, as that way
        // looks up no button, and the accelerator rows do not use it either.
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<Way>("way");
        // clang-format off
        QTest::newRow("command help, Cancel clicked") << "CommandHelpScreen" << "Button1" << Way::Click;
        QTest::newRow("command help, Alt+C") << "CommandHelpScreen" << "Button1" << Way::Accelerator;
        QTest::newRow("command help, close box") << "CommandHelpScreen" << "" << Way::CloseBox;
        QTest::newRow("console help, Cancel clicked") << "ConsoleHelpScreen" << "Button2" << Way::Click;
        QTest::newRow("console help, Alt+C") << "ConsoleHelpScreen" << "Button2" << Way::Accelerator;
        QTest::newRow("console help, close box") << "ConsoleHelpScreen" << "" << Way::CloseBox;
        // clang-format on
    }

    void leave()
    {
        QFETCH(QString, screen);
        QFETCH(QString, cancel);
        QFETCH(Way, way);
        HelpScreenWindow& help = Screen(screen);
        HelpScreenWindow& other = Other(screen);
        // The other screen is shown first so that the one under test comes up last and becomes
        // active; Alt+C must reach that one, as both screens have a Cancel button with the same
        // key.
        other.ShowHelp();
        help.ShowHelp();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QVERIFY(QTest::qWaitForWindowActive(&help));

        switch (way) {
        case Way::Click: QTest::mouseClick(help.findChild<QPushButton*>(cancel), Qt::LeftButton); break;
        case Way::Accelerator: QTest::keyClick(&help, Qt::Key_C, Qt::AltModifier); break;
        case Way::CloseBox: help.close(); break;
        }

        // Each way leaves at once; an accelerator does not wait for a
        // button's animated press.
        QVERIFY(help.isHidden());
        // Exactly one call is expected, from the screen that was left, with the flag still true. A
        // second call, a call from the other screen or one made after hiding would each make the
        // vectors differ.
        QCOMPARE(calls_, (std::vector<ReturnCall>{{screen, true}}));
        QVERIFY(other.isVisible());
    }

    // The other screen's button shows it and keeps this one open, without
    // touching the console; a second press leaves the shown one where it is.
    void showOther_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("showOther");
        QTest::addColumn<Way>("way");
        // Kept as a plain int and cast back to Qt::Key where it is pressed. The click rows carry a
        // value too, because every column must be filled, but do not read it.
        QTest::addColumn<int>("key");
        // clang-format off
        QTest::newRow("command help, button") << "CommandHelpScreen" << "Button2" << Way::Click << int(Qt::Key_N);
        QTest::newRow("command help, Alt+N") << "CommandHelpScreen" << "Button2" << Way::Accelerator << int(Qt::Key_N);
        // On this screen the way across is Button1, and its caption "Co&mmand Help Screen" makes
        // the key M instead of N.
        QTest::newRow("console help, button") << "ConsoleHelpScreen" << "Button1" << Way::Click << int(Qt::Key_M);
        QTest::newRow("console help, Alt+M") << "ConsoleHelpScreen" << "Button1" << Way::Accelerator << int(Qt::Key_M);
        // clang-format on
    }

    void showOther()
    {
        QFETCH(QString, screen);
        QFETCH(QString, showOther);
        QFETCH(Way, way);
        QFETCH(int, key);
        HelpScreenWindow& help = Screen(screen);
        HelpScreenWindow& other = Other(screen);
        // Used twice: first to open the other screen, then to press again while that one is
        // already shown. It waits for activation itself, since the other screen has taken it in
        // between.
        const auto press = [&] {
            QVERIFY(QTest::qWaitForWindowActive(&help));
            if (way == Way::Click)
                QTest::mouseClick(help.findChild<QPushButton*>(showOther), Qt::LeftButton);
            else
                QTest::keyClick(&help, static_cast<Qt::Key>(key), Qt::AltModifier);
        };
        help.ShowHelp();
        press();
        QVERIFY(other.isVisible());
        QVERIFY(help.isVisible());
        QVERIFY(QTest::qWaitForWindowActive(&other));

        // Differs from both designed rectangles in position and size, so a screen put back to its
        // design by the second press would be noticed.
        const QRect moved(250, 180, 500, 420);
        other.move(moved.topLeft());
        other.resize(moved.size());
        QTRY_COMPARE(QRect(other.pos(), other.size()), moved);
        // The other screen is active now, so this one is called to the front again before its
        // button is pressed.
        help.ShowHelp();
        press();
        QTRY_VERIFY(other.isActiveWindow());
        QCOMPARE(QRect(other.pos(), other.size()), moved);
        QVERIFY(help.isVisible());
        // Covers both presses: going from one help screen to the other must not report a return to
        // the console.
        QVERIFY(calls_.empty());
    }

    // After the first show a screen comes back where and how it was left.
    void comesBackAsLeft_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QRect>("designed");
        QTest::newRow("command help") << "CommandHelpScreen" << QRect(169, 24, 587, 446);
        QTest::newRow("console help") << "ConsoleHelpScreen" << QRect(19, 103, 586, 469);
    }

    void comesBackAsLeft()
    {
        QFETCH(QString, screen);
        QFETCH(QRect, designed);
        HelpScreenWindow& help = Screen(screen);
        help.ShowHelp();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        // Confirms the starting point, so that the later match with the moved rectangle can only
        // come from the move.
        QCOMPARE(QRect(help.pos(), help.size()), designed);

        const QRect moved(300, 200, 420, 260);
        help.move(moved.topLeft());
        help.resize(moved.size());
        QTRY_COMPARE(QRect(help.pos(), help.size()), moved);
        // Closing must only hide the window: the same object is shown again below, and the
        // fixture's pointer still owns it.
        help.close();
        QVERIFY(help.isHidden());

        help.ShowHelp();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        QCOMPARE(QRect(help.pos(), help.size()), moved);
    }

    // The command help is longer than its box; hiding it keeps the place the
    // reader had scrolled to.
    void commandHelpKeepsScrollPosition()
    {
        command_->ShowHelp();
        QVERIFY(QTest::qWaitForWindowExposed(command_.get()));
        QScrollBar* scroll = command_->Memo1().verticalScrollBar();
        // With nothing to scroll, value and maximum would both be 0 and the comparison after
        // reopening would prove nothing.
        QVERIFY(scroll->maximum() > 0);
        scroll->setValue(scroll->maximum());
        // Button1 is Cancel on the command help, so the screen is hidden the way a reader would
        // leave it.
        QTest::mouseClick(&command_->Button1(), Qt::LeftButton);
        QVERIFY(command_->isHidden());

        command_->ShowHelp();
        QVERIFY(QTest::qWaitForWindowExposed(command_.get()));
        // Compared with the maximum as it is after reopening. The check that follows rules out a
        // match of 0 with 0, which a reset box could give.
        QCOMPARE(scroll->value(), scroll->maximum());
        QVERIFY(scroll->value() > 0);
    }

private:
    // Turns a row's screen name into the object built by init(). Any name other than the command
    // help's gives the console help, so a misspelt name would not be reported here.
    HelpScreenWindow& Screen(const QString& name)
    {
        if (name == QLatin1String("CommandHelpScreen"))
            return *command_;
        return *console_;
    }
    HelpScreenWindow& Other(const QString& name)
    {
        // Swaps the name and goes back through Screen(), so the mapping from names to objects
        // stays in one place.
        return Screen(name == QLatin1String("CommandHelpScreen") ? QStringLiteral("ConsoleHelpScreen")
                                                                 : QStringLiteral("CommandHelpScreen"));
    }

    // Declared before the screens, so it is destroyed after them; their callbacks write into it.
    std::vector<ReturnCall> calls_;
    // Both pointers are null outside the span from init() to cleanup(), so Screen() and Other()
    // may be used only within a test.
    std::unique_ptr<TCommandHelpScreen> command_;
    std::unique_ptr<TConsoleHelpScreen> console_;
};

} // namespace hcgui::test

HOUSE_GUI_TEST_MAIN(hcgui::test::HelpScreensTest)

#include "HelpScreensTest.moc"
