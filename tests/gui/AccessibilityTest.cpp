// The console as a screen reader meets it: every control has a name, each
// widget speaks its room, its kind and its state, and the state it speaks
// follows every statement and tick. All of it is read through Qt's
// accessibility interfaces, as an assistive technology reads it.
#include <QAccessible>
#include <QAccessibleInterface>

#include <set>

#include "GuiTest.h"
#include "gui/console/RadioGroupBox.h"
#include "gui/console/WidgetButton.h"

using hcgui::WidgetButton;

namespace {

// The interface is looked up afresh on each call, so the text reflects the control's state at that
// moment. A control without an interface, or a null pointer, yields the marker text, which then
// shows up in the failed comparison instead of crashing the test.
QString Spoken(QObject* control, QAccessible::Text text)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    return face == nullptr ? QStringLiteral("<no accessible interface>") : face->text(text);
}

// The statement goes in as key presses at the cursor and is added to whatever the line already
// holds, so callers start with an empty line. The button does the submitting because the Enter key
// does not.
void Submit(hcgui::TConsoleScreen& screen, const QString& statement)
{
    QTest::keyClicks(&screen.CommandLine(), statement);
    QTest::mouseClick(&screen.CommandLineButton(), Qt::LeftButton);
}

} // namespace

// Qt Test finds the private slots by name and runs a slot once for each row of the slot with the
// same name plus "_data". Renaming one without the other leaves the test without its rows.
class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void widgetSpeaksItsState_data();
    void widgetSpeaksItsState();
    void coffeeSpeaksItsAge_data();
    void coffeeSpeaksItsAge();
    void everyWidgetHasItsOwnName();
    void controlNames_data();
    void controlNames();
    void radioGroupSpeaksItsSelection_data();
    void radioGroupSpeaksItsSelection();
};

// The column names and types here must match the QFETCH lines of widgetSpeaksItsState. The
// "before" column also pins the state the house starts in, so a change to the starting values
// breaks rows here.
void AccessibilityTest::widgetSpeaksItsState_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("after");

    // clang-format off
    QTest::newRow("fan on") << "BitBtn71" << "Kitchen fan" << "Off, speed 3" << "on kitchen fan" << "On, speed 3";
    QTest::newRow("fan off keeps its speed")
        << "BitBtn2" << "Bedroom 1 fan" << "On, speed 2" << "off bedroom1 fan" << "Off, speed 2";
    // Heating and air conditioning share one widget. This row and the next begin from the same
    // state and differ only in the statement, so they show that the spoken mode follows the
    // statement while the thermostat stays at 70.
    QTest::newRow("heat on") << "BitBtn72" << "Kitchen heating and air conditioning"
                             << "Heat and A/C off, thermostat set to 70" << "on kitchen heat"
                             << "Heat on, thermostat set to 70";
    QTest::newRow("A/C on") << "BitBtn72" << "Kitchen heating and air conditioning"
                            << "Heat and A/C off, thermostat set to 70" << "on kitchen a/c"
                            << "A/C on, thermostat set to 70";
    QTest::newRow("pool heat off, named without the label's blank")
        << "BitBtn81" << "Pool heating and air conditioning" << "Heat on, thermostat set to 75" << "off pool heat"
        << "Heat and A/C off, thermostat set to 75";
    // Setting the thermostat moves the number from 70 to 68 and must not switch heat or A/C on.
    QTest::newRow("thermostat set") << "BitBtn27" << "Bathroom 1 heating and air conditioning"
                                    << "Heat and A/C off, thermostat set to 70" << "set bathroom1 thermostat 68"
                                    << "Heat and A/C off, thermostat set to 68";
    // A cleaned pot has no age to speak, so the minutes vanish along with the word "Brewed". The
    // next row goes the other way: a fresh brew starts at 0 minutes.
    QTest::newRow("coffee cleaned") << "BitBtn73" << "Kitchen coffee pot" << "Brewed, 0 minutes old"
                                    << "clean kitchen coffee" << "Clean";
    QTest::newRow("coffee brewed") << "BitBtn63" << "Office coffee pot" << "Clean" << "brew office coffee"
                                   << "Brewed, 0 minutes old";
    QTest::newRow("music volume") << "BitBtn83" << "Pool music" << "On, volume 50" << "volume pool music 35"
                                  << "On, volume 35";
    QTest::newRow("music on") << "BitBtn3" << "Bedroom 1 music" << "Off, volume 20" << "on bedroom1 music"
                              << "On, volume 20";
    QTest::newRow("computer off") << "BitBtn70" << "Library computer" << "On" << "off library computer" << "Off";
    QTest::newRow("computer on") << "BitBtn55" << "Entertainment Room computer" << "Off"
                                 << "on entertainmentroom computer" << "On";
    // The trailing "please" makes the whole statement invalid. It is still echoed in the log, so
    // the echo check in the test holds for this row too, but the fan must stay off.
    QTest::newRow("refused statement changes nothing")
        << "BitBtn71" << "Kitchen fan" << "Off, speed 3" << "on kitchen fan please" << "Off, speed 3";
    // clang-format on
}

// The description is read before and after the statement in the same program, so a row fails if
// the starting state is wrong as well as when the change is not spoken.
void AccessibilityTest::widgetSpeaksItsState()
{
    QFETCH(QString, widget);
    QFETCH(QString, name);
    QFETCH(QString, before);
    QFETCH(QString, statement);
    QFETCH(QString, after);
    hcgui::test::Program program;
    WidgetButton* button = program.Screen().Button(widget.toStdString());
    // QVERIFY returns from the test function when it fails, so the lines below can use the pointer
    // without a further check.
    QVERIFY(button != nullptr);

    QCOMPARE(Spoken(button, QAccessible::Name), name);
    QCOMPARE(Spoken(button, QAccessible::Description), before);
    Submit(program.Screen(), statement);
    // Entry 0 is the line the log starts with, so the first statement's echo is entry 1. value()
    // gives an empty string when there is no such entry, where at() would assert. This check shows
    // that the statement was really submitted, which matters for the row that expects no change.
    QCOMPARE(program.LogLines().value(1), QStringLiteral("User command: ") + statement);
    QCOMPARE(Spoken(button, QAccessible::Description), after);
    // The name identifies the widget and must stay the same while the state moves; state belongs
    // in the description.
    QCOMPARE(Spoken(button, QAccessible::Name), name);
}

void AccessibilityTest::coffeeSpeaksItsAge_data()
{
    QTest::addColumn<int>("ticks");
    QTest::addColumn<bool>("animation");
    QTest::addColumn<QString>("description");

    // The kitchen pot is brewed at start and ages a minute every fourth tick.
    QTest::newRow("not a minute yet") << 3 << true << "Brewed, 0 minutes old";
    // 4 ticks make one minute, and the unit turns singular: "1 minute", against "0 minutes" after
    // 3 ticks.
    QTest::newRow("one minute") << 4 << true << "Brewed, 1 minute old";
    QTest::newRow("twelve minutes") << 4 * 12 << true << "Brewed, 12 minutes old";
    QTest::newRow("ninety-nine minutes") << 4 * 99 << true << "Brewed, 99 minutes old";
    // 396 ticks give 99 minutes, the last age spoken as a number. 400 ticks would give 100, and
    // from there the word "old" replaces the count.
    QTest::newRow("old") << 4 * 100 << true << "Brewed, old";
    // The same 48 ticks that give 12 minutes above. With the animation box cleared the age is left
    // out of the description altogether.
    QTest::newRow("without animation") << 4 * 12 << false << "Brewed";
}

void AccessibilityTest::coffeeSpeaksItsAge()
{
    QFETCH(int, ticks);
    QFETCH(bool, animation);
    QFETCH(QString, description);
    hcgui::test::Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    // The box is set before the first tick, so the whole run of ticks happens under one setting.
    screen.DisplayAnimationBox().setChecked(animation);
    program.Tick(ticks);
    QCOMPARE(Spoken(screen.Button("BitBtn73"), QAccessible::Description), description);
}

// A screen reader user tells widgets apart by name alone, so a name shared by two widgets would
// make them indistinguishable.
void AccessibilityTest::everyWidgetHasItsOwnName()
{
    hcgui::test::Program program;
    const std::vector<WidgetButton*>& widgets = program.Screen().Widgets();
    // A widget added to or removed from the console changes this count, which has to be updated
    // along with it. The check also keeps the loop below from passing on an empty list.
    QCOMPARE(widgets.size(), std::size_t{54});
    std::set<QString> names;
    for (WidgetButton* button : widgets) {
        const QString name = Spoken(button, QAccessible::Name);
        // Names must have no doubled blank inside and no blank at either end, as could slip in
        // when a name is put together from a label and a kind.
        QVERIFY2(!name.contains(QStringLiteral("  ")) && name == name.trimmed(), qPrintable(name));
        // insert() reports false in "second" when the set already holds the name, so the failure
        // message gives the repeated name.
        QVERIFY2(names.insert(name).second, qPrintable(name + QStringLiteral(" twice")));
        QVERIFY2(!Spoken(button, QAccessible::Description).isEmpty(), qPrintable(name));
    }
}

// The first column is the Qt object name by which controlNames finds the control. Renaming an
// object in the screen therefore breaks its row here even if the spoken name is still right.
void AccessibilityTest::controlNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");

    // clang-format off
    QTest::newRow("command line") << "Edit1" << "Command line";
    QTest::newRow("log") << "Memo1" << "Command log";
    QTest::newRow("animation check box") << "CheckBox1" << "Display animation";
    QTest::newRow("console help") << "Button1" << "Console system help";
    QTest::newRow("command help") << "Button2" << "Command system help";
    // An ampersand in a button's text marks its accelerator key in Qt. The spoken name has to be
    // the plain words without it.
    QTest::newRow("process button without its accelerator mark") << "CommandLineButton" << "Process Command Line";
    QTest::newRow("garage group") << "RadioGroup1" << "Garage door";
    QTest::newRow("security group") << "RadioGroup2" << "Security system";
    // clang-format on
}

void AccessibilityTest::controlNames()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    hcgui::test::Program program;
    // findChild searches the whole tree below the screen, so the control may sit inside any panel
    // or group.
    QWidget* widget = program.Screen().findChild<QWidget*>(control);
    QVERIFY(widget != nullptr);
    QCOMPARE(Spoken(widget, QAccessible::Name), name);
}

void AccessibilityTest::radioGroupSpeaksItsSelection_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("step"); // a statement, or "click N" on item N
    QTest::addColumn<QString>("after");

    // The order matters: an item's place in the list is its index in the group. The test turns the
    // expected text into an index through this list.
    const QStringList door{"Open", "Closed"};
    const QStringList security{"Enabled", "Not active"};
    // clang-format off
    QTest::newRow("door opened by a statement") << "RadioGroup1" << door << "Closed" << "open garagedoor" << "Open";
    QTest::newRow("door opened by a click") << "RadioGroup1" << door << "Closed" << "click 0" << "Open";
    QTest::newRow("security off by a statement")
        << "RadioGroup2" << security << "Enabled" << "off security" << "Not active";
    QTest::newRow("security off by a click") << "RadioGroup2" << security << "Enabled" << "click 1" << "Not active";
    // A statement that asks for the state already there must leave the selection where it was, at
    // index 1.
    QTest::newRow("door already closed") << "RadioGroup1" << door << "Closed" << "close garagedoor" << "Closed";
    // clang-format on
}

void AccessibilityTest::radioGroupSpeaksItsSelection()
{
    QFETCH(QString, group);
    QFETCH(QStringList, items);
    QFETCH(QString, before);
    QFETCH(QString, step);
    QFETCH(QString, after);
    hcgui::test::Program program;
    // Both the type and the object name have to match, so a plain widget with the same name would
    // give null here.
    auto* box = program.Screen().findChild<hcgui::RadioGroupBox*>(group);
    QVERIFY(box != nullptr);

    // The items are the group's children to a screen reader, with their texts.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
    QVERIFY(face != nullptr);
    QStringList spokenItems;
    // Only children with the radio button role are collected, so other parts of the group do not
    // disturb the comparison. The order of the children counts as well, because the lists are
    // compared as they stand.
    for (int i = 0; i < face->childCount(); ++i) {
        if (face->child(i)->role() == QAccessible::RadioButton)
            spokenItems << face->child(i)->text(QAccessible::Name);
    }
    QCOMPARE(spokenItems, items);

    QCOMPARE(Spoken(box, QAccessible::Description), before);
    if (step.startsWith(QStringLiteral("click "))) {
        // The last character of the step picks the item: "click 0" gives item 0, and any other
        // ending gives item 1. A group with a third item would need more than this.
        QRadioButton& item = box->Item(step.back() == QLatin1Char('0') ? 0 : 1);
        // A radio button reacts to clicks on its indicator and text, not on the empty space beside
        // them. A click at the centre of a wide item could miss, so the point lies 6 pixels from
        // the left edge at half height.
        QTest::mouseClick(&item, Qt::LeftButton, {}, QPoint(6, item.height() / 2));
    } else {
        Submit(program.Screen(), step);
    }
    // The expected text is looked up in the item list, so "Open" becomes 0 and "Not active"
    // becomes 1. Checking index and description together shows that what is selected and what is
    // spoken agree.
    QCOMPARE(box->ItemIndex(), items.indexOf(after));
    QCOMPARE(Spoken(box, QAccessible::Description), after);
}

HOUSE_GUI_TEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
