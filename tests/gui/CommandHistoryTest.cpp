// The recall of submitted lines, as a table of keys pressed and lines shown.
#include <QtTest>

#include "core/console/StatementLimit.h"
#include "gui/console/CommandHistory.h"

namespace {

// "U" recalls an older line, "D" a newer one; a result of "-" means Up found
// nothing to recall.
QStringList Run(const QStringList& added, const QString& keys, hcgui::CommandHistory& history)
{
    // All lines are added before the first key is pressed. The history belongs to the caller and
    // keeps its lines and its recall position afterwards, so a later call with nothing to add
    // carries on from where this one stopped.
    for (const QString& line : added)
        history.Add(line.toStdString());
    QStringList shown;
    for (const QChar key : keys) {
        if (key == QLatin1Char('U')) {
            // An empty optional means there was no line at all, which "-" keeps apart from a
            // recalled line. Down has no such case: past the newest line it returns an empty
            // string.
            const std::optional<std::string> line = history.Up();
            shown << (line ? QString::fromStdString(*line) : QStringLiteral("-"));
        } else {
            // Any character other than "U" counts as Down, so a mistyped key string is not
            // reported.
            shown << QString::fromStdString(history.Down());
        }
    }
    return shown;
}

} // namespace

// These tests drive the history directly, with no command line around it. How the keys and the
// edit box use it is tested in CommandLineTest.
class CommandHistoryTest : public QObject {
    Q_OBJECT

private slots:
    void recall_data();
    void recall();
    void newLineStartsFromTheNewestAgain();
    void oldestLinesGoFirstWhenFull();
    void oldestLinesGoFirstWhenTheBytesAreFull();
    void editsAreKept_data();
    void editsAreKept();
};

void CommandHistoryTest::recall_data()
{
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("shown");

    // Lines are listed here in the order they are submitted, while the "shown" lists run the other
    // way, newest first.
    const QStringList three{"on kitchen fan", "show kitchen fan", "open garagedoor"};
    QTest::newRow("nothing to recall") << QStringList{} << "UD" << QStringList{"-", ""};
    QTest::newRow("newest first") << three << "UUU"
                                  << QStringList{"open garagedoor", "show kitchen fan", "on kitchen fan"};
    // The fourth Up has nothing older to go to and gives the oldest line again, not "-". That mark
    // is left for an empty history.
    QTest::newRow("stays on the oldest") << three << "UUUU"
                                         << QStringList{"open garagedoor", "show kitchen fan", "on kitchen fan",
                                                        "on kitchen fan"};
    // Two Ups reach "show kitchen fan". The first Down returns to "open garagedoor", and the
    // second leaves the recall, which gives the empty line.
    QTest::newRow("down walks back") << three << "UUDD"
                                     << QStringList{"open garagedoor", "show kitchen fan", "open garagedoor", ""};
    // Extra Downs must not push the position further out: after a Down at the start, a single Up
    // still reaches the newest line.
    QTest::newRow("down past the newest is empty") << three << "DUDD" << QStringList{"", "open garagedoor", "", ""};
    QTest::newRow("blank lines are not kept")
        << QStringList{"on kitchen fan", "   ", ""} << "UU" << QStringList{"on kitchen fan", "on kitchen fan"};
    // Only a repeat directly after the same line is dropped. The last "show pool ambient" follows
    // "on pool heat" and is kept, so three lines remain and the fourth Up stays on the oldest.
    QTest::newRow("a repeat of the newest is kept once")
        << QStringList{"show pool ambient", "show pool ambient", "on pool heat", "show pool ambient"} << "UUUU"
        << QStringList{"show pool ambient", "on pool heat", "show pool ambient", "show pool ambient"};
    // Blanks decide whether a line is kept, but they are not trimmed from one that is.
    QTest::newRow("kept as typed, blanks included")
        << QStringList{"  open garagedoor "} << "U" << QStringList{"  open garagedoor "};
}

void CommandHistoryTest::recall()
{
    QFETCH(QStringList, added);
    QFETCH(QString, keys);
    QFETCH(QStringList, shown);
    hcgui::CommandHistory history;
    QCOMPARE(Run(added, keys, history), shown);
}

void CommandHistoryTest::newLineStartsFromTheNewestAgain()
{
    hcgui::CommandHistory history;
    Run({"on kitchen fan", "show kitchen fan"}, "UU", history);
    // The Ups before this left the recall on the oldest line. Adding a line must bring it back to
    // the newest end, or the first Up here would not give the new line. The parentheses keep the
    // commas inside the braces from splitting the macro's arguments.
    QCOMPARE(Run({"open garagedoor"}, "UU", history), (QStringList{"open garagedoor", "show kitchen fan"}));
    Run({}, "UU", history);
    // Rewind does the same without a new line: the recall stood on "on kitchen fan", and the next
    // Up starts from the newest again.
    history.Rewind();
    QCOMPARE(Run({}, "U", history), QStringList{"open garagedoor"});
}

void CommandHistoryTest::oldestLinesGoFirstWhenFull()
{
    // The argument is the most lines kept. The third line pushes out "one", so the recall ends at
    // "two".
    hcgui::CommandHistory history(2);
    QCOMPARE(Run({"one", "two", "three"}, "UUU", history), (QStringList{"three", "two", "two"}));
    QCOMPARE(history.Size(), std::size_t{2});
}

void CommandHistoryTest::oldestLinesGoFirstWhenTheBytesAreFull()
{
    // The second argument bounds the total text in bytes; 500 lines is far more than this test
    // adds, so only the byte bound acts. The three lines take 4 + 4 + 2 = 10 bytes, which is
    // exactly full and drops nothing.
    hcgui::CommandHistory history(500, 10);
    QCOMPARE(Run({"aaaa", "bbbb", "cc"}, "UUU", history), (QStringList{"cc", "bbbb", "aaaa"}));
    QCOMPARE(history.Bytes(), std::size_t{10});
    // One byte more: the oldest goes, and recall ends at the one before.
    QCOMPARE(Run({"d"}, "UUUU", history), (QStringList{"d", "cc", "bbbb", "bbbb"}));
    // Adding "d" would make 11 bytes, so "aaaa" goes and 4 + 2 + 1 = 7 remain.
    QCOMPARE(history.Bytes(), std::size_t{7});
    // A line longer than the whole bound is kept alone.
    QCOMPARE(Run({"a line of twenty-two"}, "UU", history),
             (QStringList{"a line of twenty-two", "a line of twenty-two"}));
    // The newest line is kept even when it is over the bound by itself; everything older is
    // dropped for it.
    QCOMPARE(history.Size(), std::size_t{1});
    // The real bound holds a few of the longest lines the command line takes.
    hcgui::CommandHistory real;
    // The command line accepts one character more than a statement may have, so this is the
    // longest line that can reach the history.
    const std::size_t longest = hc::kMostStatementBytes + 1;
    // The letter changes from one line to the next, since equal neighbours would be stored once
    // and the count below would be wrong.
    for (int i = 0; i < 100; ++i)
        real.Add(std::string(longest, static_cast<char>('a' + i % 26)));
    QVERIFY(real.Bytes() <= 1024 * 1024);
    // Integer division gives the number of whole lines that fit. Only 100 lines are added, so a
    // statement limit small enough to make the quotient larger than 100 needs a longer loop.
    QCOMPARE(real.Size(), std::size_t{1024 * 1024} / longest);
}

void CommandHistoryTest::editsAreKept_data()
{
    // Steps as "U:text" or "D:text": the key, with the line as the command
    // line shows it when the key is pressed (the user's edit, if any).
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("afterNewLine"); // Up, Up after a new line
    // The second step hands over the edited text as it leaves that line, and the Down that returns
    // to it shows the edit instead of the submitted line.
    QTest::newRow("an edit of a recalled line comes back")
        << QStringList{"U:", "U:open garagedoor!", "D:show kitchen fan"}
        << QStringList{"open garagedoor", "show kitchen fan", "open garagedoor!"}
        << QStringList{"open garagedoor", "show kitchen fan"};
    QTest::newRow("the line begun before the recall comes back")
        << QStringList{"U:on pool", "D:open garagedoor"} << QStringList{"open garagedoor", "on pool"}
        << QStringList{"open garagedoor", "show kitchen fan"};
    // The newest line is first changed to "open" and later typed back to its original text. From
    // then on it comes back as submitted.
    QTest::newRow("an edit undone is the line again")
        << QStringList{"U:", "U:open", "D:show kitchen fan", "U:open garagedoor", "D:show kitchen fan"}
        << QStringList{"open garagedoor", "show kitchen fan", "open", "show kitchen fan", "open garagedoor"}
        << QStringList{"open garagedoor", "show kitchen fan"};
    // Up on the oldest line has nowhere to go, so it returns the text just handed in, "on kitchen
    // fan 2". The edit survives a walk down and up again.
    QTest::newRow("an edit of the oldest stays there")
        << QStringList{"U:",
                       "U:open garagedoor",
                       "U:show kitchen fan",
                       "U:on kitchen fan 2",
                       "D:on kitchen fan 2",
                       "U:show kitchen fan"}
        << QStringList{"open garagedoor",  "show kitchen fan", "on kitchen fan",
                       "on kitchen fan 2", "show kitchen fan", "on kitchen fan 2"}
        << QStringList{"open garagedoor", "show kitchen fan"};
}

void CommandHistoryTest::editsAreKept()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, afterNewLine);
    hcgui::CommandHistory history;
    for (const char* line : {"on kitchen fan", "show kitchen fan", "open garagedoor"})
        history.Add(line);
    QStringList got;
    for (const QString& step : steps) {
        // The first two characters are the key and the colon; the rest is what the line shows.
        // "U:" gives an empty string, as for an untouched command line.
        const std::string now = step.mid(2).toStdString();
        if (step.startsWith(QLatin1Char('U'))) {
            const std::optional<std::string> line = history.Up(now);
            got << (line ? QString::fromStdString(*line) : QStringLiteral("-"));
        } else {
            got << QString::fromStdString(history.Down(now));
        }
    }
    QCOMPARE(got, shown);
    // A new line ends the recall: the submitted lines were never changed.
    history.Add("open garagedoor");
    // The line just added equals the newest one, so it is not stored twice and the second Up
    // reaches "show kitchen fan". It must still end the recall and drop the edits, although
    // nothing new was stored.
    QStringList fresh;
    for (int i = 0; i < 2; ++i)
        fresh << QString::fromStdString(history.Up().value_or("-"));
    QCOMPARE(fresh, afterNewLine);
}

// No application object is created, because the history works on plain strings and needs neither
// widgets nor events.
QTEST_APPLESS_MAIN(CommandHistoryTest)

#include "CommandHistoryTest.moc"
