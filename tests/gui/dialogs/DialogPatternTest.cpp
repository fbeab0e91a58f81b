// The frame all five dialogs share, through the console's widget clicks and
// the dialogs' real buttons: which dialog opens for which room, what locks
// and unlocks the console, what reaches the log and when.
#include <QPointer>
#include <QtTest>

#include <memory>

#include "DialogFixture.h"
#include "DialogUser.h"

namespace hcgui::test {

namespace {

// A statement that changes what the dialog of that kind shows for the room.
std::string ChangeFor(hc::WidgetKind kind, const hc::TRoom& room)
{
    // Each case looks at the present state first and picks a different value, so the statement is
    // sure to ask for a change: a setting of 60 becomes 61, and other settings become 60.
    const std::string r = hc::RoomPart(room);
    switch (kind) {
    case hc::WidgetKind::HVAC: return r + " heat set " + (room.HVAC.GetThermostat() == 60 ? "61" : "60");
    case hc::WidgetKind::Fan: return std::string(" fan speed ") + (room.Fan.GetSpeed() == 3 ? "1" : "3") + r;
    case hc::WidgetKind::Music: return r + " volume music " + (room.Music.GetVolume() == 55 ? "56" : "55");
    case hc::WidgetKind::Computer: return (room.Computer.IsOn() ? " off computer " : " on computer ") + r;
    // Coffee has no value to step, so a brewed pot is cleaned and an empty one is brewed.
    case hc::WidgetKind::Coffee: return room.Coffee.IsBrewed() ? hc::CleanStatement(room) : hc::BrewStatement(room);
    }
    // A kind without a case above would end here with an empty statement, so a new kind needs its
    // own line.
    return {};
}

// The appliance's state that a dialog's statements change.
QString Describe(hc::WidgetKind kind, const hc::TRoom& room)
{
    // The tests compare this text literally, for example with "heat 1 ac 0 setting 68", so a
    // change of wording here has to be made in their rows too. Flags are turned into int to read
    // as 0 or 1.
    switch (kind) {
    case hc::WidgetKind::HVAC:
        return QStringLiteral("heat %1 ac %2 setting %3")
            .arg(int(room.HVAC.IsHeatOn()))
            .arg(int(room.HVAC.IsACOn()))
            .arg(room.HVAC.GetThermostat());
    case hc::WidgetKind::Fan:
        return QStringLiteral("on %1 speed %2").arg(int(room.Fan.IsOn())).arg(room.Fan.GetSpeed());
    case hc::WidgetKind::Music:
        return QStringLiteral("on %1 volume %2").arg(int(room.Music.IsOn())).arg(room.Music.GetVolume());
    case hc::WidgetKind::Computer: return QStringLiteral("on %1").arg(int(room.Computer.IsOn()));
    case hc::WidgetKind::Coffee:
        return QStringLiteral("brewed %1 age %2").arg(int(room.Coffee.IsBrewed())).arg(room.Coffee.GetAge());
    }
    return {};
}

// Returns a reference into a list that lives until the program ends, so tests may keep it across
// clicks. An unknown name is a mistake in a row and aborts the run through qFatal, which is why no
// return follows.
const TableWidget& WidgetNamed(const QString& name)
{
    static const std::vector<TableWidget> widgets = AllWidgets();
    for (const TableWidget& widget : widgets) {
        if (QString::fromStdString(widget.name) == name)
            return widget;
    }
    qFatal("no widget %s", qPrintable(name));
}

} // namespace

// Each test takes a widget by name, clicks it on the console and follows the dialog of that
// widget's kind. There is one dialog per kind, shared by the rooms that have the device, so the
// tests watch which room it holds and whether the console's lock goes on and off with it.
class DialogPatternTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DialogSystem> system;

    // The widget carries only the room's display name. The room itself belongs to the current
    // system and has to be looked up in it for each row.
    hc::TRoom& RoomOf(const TableWidget& widget) { return system->Room(widget.room); }

private slots:
    void init() { system = std::make_unique<DialogSystem>(); }
    void cleanup() { system.reset(); }

    void everyWidgetOpensItsOwnRoom_data();
    void everyWidgetOpensItsOwnRoom();
    void leavingSubmitsNothing_data();
    void leavingSubmitsNothing();
    void applyRunsEachStatementWhileLocked_data();
    void applyRunsEachStatementWhileLocked();
    void openingRefillsFromTheAppliance_data();
    void openingRefillsFromTheAppliance();
    void afterAHelpScreenOnlyAnotherKindOpens_data();
    void afterAHelpScreenOnlyAnotherKindOpens();
    void roomWithoutTheDeviceIsAnswered_data();
    void roomWithoutTheDeviceIsAnswered();
};

void DialogPatternTest::everyWidgetOpensItsOwnRoom_data()
{
    QTest::addColumn<QString>("widget");
    // Data slots run before init, when no system exists yet. The rows therefore come from the
    // constant widget table and carry names, which the test resolves later.
    for (const TableWidget& widget : AllWidgets()) {
        QTest::addRow("%s %s %s", widget.room.c_str(), KindName(widget.kind), widget.name.c_str())
            << QString::fromStdString(widget.name);
    }
}

void DialogPatternTest::everyWidgetOpensItsOwnRoom()
{
    QFETCH(QString, widget);
    const TableWidget& clicked = WidgetNamed(widget);
    hc::TRoom& room = RoomOf(clicked);
    DeviceDialogWindow& dialog = system->Dialog(clicked.kind);

    system->Click(clicked.name);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.LocationIdentifier().text(), QString::fromStdString(room.DisplayName));
    QCOMPARE(dialog.CurrentRoom(), &room);
    // One side is read from the dialog's controls, the other is worked out from the room's
    // appliance, so a dialog filled from the wrong room shows up wherever the two rooms differ.
    QCOMPARE(ShownState(clicked.kind, dialog), FilledState(clicked.kind, room));
    for (const hc::WidgetKind other : hc::kEveryWidgetKind) {
        QCOMPARE(system->Dialog(other).isVisible(), other == clicked.kind);
    }
    QVERIFY(!system->console.IsEnabled());
    QCOMPARE(system->console.Cursor(), hc::crNo);
    // Opening locks the console exactly once; the count is taken up again after the extra clicks
    // below.
    QCOMPARE(system->lockChanges, 1);

    // While shown, the dialog ignores clicks: neither the same widget after
    // a change of its appliance nor another room's widget of its kind
    // refills, renames or locks again.
    const QString shown = ShownState(clicked.kind, dialog);
    // Goes straight to the console's command processing, so the appliance changes although the
    // console is locked.
    system->console.ProcessCommand(ChangeFor(clicked.kind, room));
    // Makes sure that a refill would be noticed: if the changed appliance filled the dialog with
    // the same text, the comparison below could not fail.
    QVERIFY(FilledState(clicked.kind, room) != shown);
    system->Click(clicked.name);
    for (const TableWidget& other : AllWidgets()) {
        // One other room of the same kind is enough, hence the break. A widget of another kind
        // would open its own dialog and lock again.
        if (other.kind == clicked.kind && other.room != clicked.room) {
            system->Click(other.name);
            break;
        }
    }
    // Nothing is looked up while shown, not even for a widget of no room,
    // which a hidden dialog would answer with a message.
    hc::RecordingWidget stray;
    // Handed to the dialog directly, because the stray widget is in no table and cannot be clicked
    // by name.
    dialog.AcceptBitBtnPopup(stray);
    QCOMPARE(ShownState(clicked.kind, dialog), shown);
    QCOMPARE(dialog.LocationIdentifier().text(), QString::fromStdString(room.DisplayName));
    QCOMPARE(dialog.CurrentRoom(), &room);
    // Still 1: the ignored clicks neither locked again nor unlocked.
    QCOMPARE(system->lockChanges, 1);
    QCOMPARE(ToStrings(system->reporter.messages), QStringList());
}

void DialogPatternTest::leavingSubmitsNothing_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QStringList>("steps");

    // Each step is a verb, a control's name and a value, and the value may contain spaces, as in
    // "select Settings Music On". The lists change several controls, so that a submitted change
    // would have something to show.
    const QStringList thermostat = {"select Settings Off", "type Thermosetting 80"};
    const QStringList fan = {"select Settings Off", "select RadioGroup1 3"};
    const QStringList music = {"select Settings Music On", "slide TrackBar1 90", "spin UpDown1 down"};
    const QStringList computer = {"select RadioGroup1 On"};
    // The same changes are left once by Cancel and once by the close box; both must discard them.
    QTest::newRow("thermostat Cancel after changes") << "BitBtn1" << thermostat + QStringList{"press Cancel"};
    QTest::newRow("thermostat close box after changes") << "BitBtn1" << thermostat + QStringList{"close"};
    QTest::newRow("thermostat Apply unchanged") << "BitBtn1" << QStringList{"press Apply"};
    // Bedroom 2 already heats at 70, so choosing Heat and typing 70 asks for nothing new, and
    // Apply has no statement to send.
    QTest::newRow("thermostat Heat while heating, setting kept")
        << "BitBtn7" << QStringList{"select Settings Heat", "type Thermosetting 70", "press Apply"};
    QTest::newRow("fan Cancel after changes") << "BitBtn2" << fan + QStringList{"press Cancel"};
    QTest::newRow("fan close box after changes") << "BitBtn2" << fan + QStringList{"close"};
    QTest::newRow("fan Apply unchanged") << "BitBtn2" << QStringList{"press Apply"};
    QTest::newRow("music Cancel after changes") << "BitBtn74" << music + QStringList{"press Cancel"};
    QTest::newRow("music close box after changes") << "BitBtn74" << music + QStringList{"close"};
    QTest::newRow("music Apply unchanged") << "BitBtn74" << QStringList{"press Apply"};
    QTest::newRow("computer Cancel after changes") << "BitBtn75" << computer + QStringList{"press Cancel"};
    QTest::newRow("computer close box after changes") << "BitBtn75" << computer + QStringList{"close"};
    // The computer starts off, and the selection ends at Off. What counts at Apply is the final
    // choice against the appliance, not that the user clicked.
    QTest::newRow("computer back and forth, then Apply")
        << "BitBtn75" << QStringList{"select RadioGroup1 On", "select RadioGroup1 Off", "press Apply"};
    // Button3 is the coffee dialog's way out without a statement, the counterpart of Cancel in the
    // others.
    QTest::newRow("coffee No change") << "BitBtn73" << QStringList{"press Button3"};
    QTest::newRow("coffee close box") << "BitBtn73" << QStringList{"close"};
}

void DialogPatternTest::leavingSubmitsNothing()
{
    QFETCH(QString, widget);
    QFETCH(QStringList, steps);
    const TableWidget& clicked = WidgetNamed(widget);
    const hc::TRoom& room = RoomOf(clicked);
    const QString before = Describe(clicked.kind, room);
    // The log already holds lines from start-up, so its size is compared with this value rather
    // than with zero.
    const std::size_t logBefore = system->console.Log().size();

    system->Click(clicked.name);
    // A QPointer turns null when its object is deleted. This lets the test tell a dialog that was
    // hidden from one that was destroyed.
    QPointer<DeviceDialogWindow> dialog = &system->Dialog(clicked.kind);
    QVERIFY(dialog->isVisible());
    for (const QString& step : steps)
        QVERIFY2(Act(*dialog, step), qPrintable(step));

    // Closing must only hide the dialog, because the same object is opened again for the next
    // click. This check has to come before the pointer is used.
    QVERIFY(!dialog.isNull());
    QVERIFY(!dialog->isVisible());
    QVERIFY(system->console.IsEnabled());
    QCOMPARE(system->console.Cursor(), hc::crDefault);
    QCOMPARE(system->console.Log().size(), logBefore);
    // The observer's record starts empty, as nothing has been typed in this row, and must stay so.
    QCOMPARE(system->logged.size(), std::size_t{0});
    QCOMPARE(Describe(clicked.kind, room), before);
    QCOMPARE(ToStrings(system->reporter.messages), QStringList());
}

void DialogPatternTest::applyRunsEachStatementWhileLocked_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("after");

    // The order of the statements is part of the check: the AC goes off first, then the setting
    // changes, and only then does the heat go on.
    QTest::newRow("thermostat heat lowered while the AC runs")
        << "BitBtn1" << QStringList{"select Settings Heat", "type Thermosetting 68", "press Apply"}
        << QStringList{" bedroom1 AC off", " bedroom1  heat set 68", " on heat  bedroom1 "} << "heat 1 ac 0 setting 68";
    // The spinner starts from Bedroom 2's 70, so one step down gives 69. The new setting is sent
    // even though the heat is switched off.
    QTest::newRow("thermostat off with a new setting")
        << "BitBtn7" << QStringList{"select Settings Off", "spin UpDown1 down", "press Apply"}
        << QStringList{" off heat  bedroom2 ", " bedroom2  heat set 69"} << "heat 0 ac 0 setting 69";
    // The speed is sent after the fan has been switched off and must not start it again: the row
    // ends at "on 0 speed 3".
    QTest::newRow("fan off with another speed")
        << "BitBtn2" << QStringList{"select Settings Off", "select RadioGroup1 3", "press Apply"}
        << QStringList{" fan off  bedroom1 ", " fan speed 3 bedroom1 "} << "on 0 speed 3";
    QTest::newRow("music on at another volume")
        << "BitBtn74" << QStringList{"select Settings Music On", "slide TrackBar1 55", "press Apply"}
        << QStringList{" on music  kitchen ", " kitchen  volume music 55"} << "on 1 volume 55";
    QTest::newRow("computer on") << "BitBtn75" << QStringList{"select RadioGroup1 On", "press Apply"}
                                 << QStringList{" on computer  kitchen "} << "on 1";
    QTest::newRow("coffee pot cleaned") << "BitBtn73" << QStringList{"press Button2"}
                                        << QStringList{"kitchen clean coffee"} << "brewed 0 age 0";
    // The kitchen's pot is brewed already, so only the age can show that a new one was made. It
    // has to fall back to 0.
    QTest::newRow("fresh pot over a brewed one")
        << "BitBtn73" << QStringList{"press Button1"} << QStringList{"kitchen brew coffee"} << "brewed 1 age 0";
}

void DialogPatternTest::applyRunsEachStatementWhileLocked()
{
    QFETCH(QString, widget);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, statements);
    QFETCH(QString, after);
    const TableWidget& clicked = WidgetNamed(widget);
    // The ticks run before the click, so the dialog opens on the aged pot. They must not write to
    // the log, since the line count below includes whatever they added.
    if (clicked.kind == hc::WidgetKind::Coffee) {
        // An aged pot, so that a fresh one shows.
        for (int tick = 0; tick < 8; ++tick)
            system->console.Timer1Timer();
    }

    system->Click(clicked.name);
    DeviceDialogWindow& dialog = system->Dialog(clicked.kind);
    for (const QString& step : steps)
        QVERIFY2(Act(dialog, step), qPrintable(step));

    // Each statement leaves an echo and an answer. The three statements of the first thermostat
    // row make six lines, with the second echo at index 2 and its answer at 3.
    QCOMPARE(system->logged.size(), std::size_t(2 * statements.size()));
    for (qsizetype i = 0; i < statements.size(); ++i) {
        const auto& echo = system->logged[std::size_t(2 * i)];
        const auto& answer = system->logged[std::size_t(2 * i + 1)];
        // The echo keeps the statement's own spaces, so " bedroom1 AC off" follows "User command:
        // " with two spaces between them.
        QCOMPARE(QString::fromStdString(echo.text), "User command: " + statements[i]);
        // An echo in the answer's place would mean that the next statement started before this one
        // was answered.
        QVERIFY2(!QString::fromStdString(answer.text).startsWith("User command: "), answer.text.c_str());
        // The flag was stored when the line was written, so it shows that the console was still
        // locked while the statements ran. Reading the console now would show it enabled.
        QVERIFY2(!echo.consoleEnabled && !answer.consoleEnabled, answer.text.c_str());
    }
    QCOMPARE(Describe(clicked.kind, RoomOf(clicked)), after);
    QVERIFY(system->console.IsEnabled());
    // The statements were carried out within Apply itself and not left waiting in the queue.
    QVERIFY(system->console.PendingCommands().empty());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(ToStrings(system->reporter.messages), QStringList());
}

void DialogPatternTest::openingRefillsFromTheAppliance_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("statements");

    // The dialog is left with Off and 80 in its controls; then the appliance moves on to heat at
    // 60. Reopening must show the appliance, not the cancelled choices.
    QTest::newRow("thermostat") << "BitBtn1"
                                << QStringList{"select Settings Off", "type Thermosetting 80", "press Cancel"}
                                << QStringList{" off ac  bedroom1 ", " on heat  bedroom1 ", " bedroom1  heat set 60"};
    QTest::newRow("fan") << "BitBtn2" << QStringList{"select Settings Off", "select RadioGroup1 1", "press Cancel"}
                         << QStringList{" fan speed 3 bedroom1 "};
    QTest::newRow("music") << "BitBtn9"
                           << QStringList{"select Settings Music Off", "slide TrackBar1 90", "spin UpDown1 up",
                                          "press Cancel"}
                           << QStringList{" bedroom2  volume music 70"};
    // With no statement at all, only the cancelled On differs from the computer, which is still
    // off. The refill must undo it.
    QTest::newRow("computer, appliance unchanged")
        << "BitBtn75" << QStringList{"select RadioGroup1 On", "press Cancel"} << QStringList{};
    // The reverse case: nothing was selected in the dialog, and the appliance alone has changed.
    QTest::newRow("computer switched on meanwhile")
        << "BitBtn75" << QStringList{"press Cancel"} << QStringList{" on computer  kitchen "};
    QTest::newRow("coffee cleaned") << "BitBtn73" << QStringList{"press Button3"}
                                    << QStringList{"kitchen clean coffee"};
    // "tick 8" is no statement for the console: the test turns it into eight timer ticks, which
    // make the two minutes.
    QTest::newRow("coffee brewed and aged two minutes")
        << "BitBtn63" << QStringList{"close"} << QStringList{"office brew coffee", "tick 8"};
}

void DialogPatternTest::openingRefillsFromTheAppliance()
{
    QFETCH(QString, widget);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, statements);
    const TableWidget& clicked = WidgetNamed(widget);
    const hc::TRoom& room = RoomOf(clicked);
    DeviceDialogWindow& dialog = system->Dialog(clicked.kind);

    system->Click(clicked.name);
    for (const QString& step : steps)
        QVERIFY2(Act(dialog, step), qPrintable(step));
    QVERIFY(!dialog.isVisible());
    // The hidden dialog still holds the user's cancelled choices, and this keeps them for the
    // comparison below.
    const QString shownBefore = ShownState(clicked.kind, dialog);
    for (const QString& statement : statements) {
        // The number starts after the five characters of "tick ", so "tick 8" gives 8 rounds.
        if (statement.startsWith("tick ")) {
            for (int tick = statement.mid(5).toInt(); tick > 0; --tick)
                system->console.Timer1Timer();
        } else {
            system->Type(statement.toStdString());
        }
    }
    // Guards the row itself: if the appliance matched what the controls were left with, a dialog
    // that did not refill would pass too.
    QVERIFY(FilledState(clicked.kind, room) != shownBefore);

    system->Click(clicked.name);
    QVERIFY(dialog.isVisible());
    QCOMPARE(ShownState(clicked.kind, dialog), FilledState(clicked.kind, room));
    QCOMPARE(ToStrings(system->reporter.messages), QStringList());
}

void DialogPatternTest::afterAHelpScreenOnlyAnotherKindOpens_data()
{
    // The columns name three clicks: the dialog opened first, a widget of another kind, and a
    // widget of the first kind in a different room. For the first row these are Bedroom 1's
    // thermostat, its fan and Bedroom 2's thermostat.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("otherKind");
    QTest::addColumn<QString>("sameKind");

    // clang-format off
    QTest::newRow("thermostat, then the fan") << "BitBtn1" << "BitBtn2" << "BitBtn7";
    QTest::newRow("fan, then music") << "BitBtn2" << "BitBtn3" << "BitBtn6";
    QTest::newRow("music, then the thermostat") << "BitBtn9" << "BitBtn1" << "BitBtn3";
    QTest::newRow("computer, then coffee") << "BitBtn75" << "BitBtn73" << "BitBtn65";
    QTest::newRow("coffee, then the computer") << "BitBtn73" << "BitBtn75" << "BitBtn63";
    // clang-format on
}

void DialogPatternTest::afterAHelpScreenOnlyAnotherKindOpens()
{
    QFETCH(QString, first);
    QFETCH(QString, otherKind);
    QFETCH(QString, sameKind);
    const TableWidget& firstWidget = WidgetNamed(first);
    const TableWidget& otherWidget = WidgetNamed(otherKind);
    DeviceDialogWindow& firstDialog = system->Dialog(firstWidget.kind);
    DeviceDialogWindow& otherDialog = system->Dialog(otherWidget.kind);

    system->Click(firstWidget.name);
    QVERIFY(!system->console.IsEnabled());
    // Leaving a help screen gives the console back, dialog or not.
    system->console.ReturnToConsole();
    QVERIFY(system->console.IsEnabled());

    // The first dialog is still on the screen, but that holds back only its own kind; the dialog
    // of the other kind is hidden and opens as usual.
    system->Click(otherWidget.name);
    QVERIFY(otherDialog.isVisible());
    QCOMPARE(otherDialog.CurrentRoom(), &RoomOf(otherWidget));
    QVERIFY(firstDialog.isVisible());
    // The second dialog locks the console again, although the first one's lock was lifted in
    // between.
    QVERIFY(!system->console.IsEnabled());

    // Unlocks once more with both dialogs shown, so that the next click reaches the console in its
    // enabled state.
    system->console.ReturnToConsole();
    // Taken after the unlocking, so a later difference can only come from the click that follows.
    const int lockChanges = system->lockChanges;
    system->Click(WidgetNamed(sameKind).name);
    // The shown dialog keeps its first room. The ignored click must not lock either, or the
    // console would stay locked for a dialog that never opened.
    QCOMPARE(firstDialog.CurrentRoom(), &RoomOf(firstWidget));
    QCOMPARE(firstDialog.LocationIdentifier().text(), QString::fromStdString(firstWidget.room));
    QVERIFY(system->console.IsEnabled());
    QCOMPARE(system->lockChanges, lockChanges);
}

void DialogPatternTest::roomWithoutTheDeviceIsAnswered_data()
{
    // The kind travels as an int and is cast back in the test. An empty widget name stands for a
    // widget that belongs to no room, and the room column is then empty too.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("message");

    // clang-format off
    QTest::newRow("fan for a bathroom") << int(hc::WidgetKind::Fan) << "BitBtn27" << "Bathroom 1"
                                        << "Room Bathroom 1 does not have Fan.";
    // BitBtn1 is Bedroom 1's thermostat widget, paired here with the computer dialog. The widget
    // serves only to name a room that lacks the device.
    QTest::newRow("computer for a bedroom") << int(hc::WidgetKind::Computer) << "BitBtn1" << "Bedroom 1"
                                            << "Room Bedroom 1 does not have Computer.";
    QTest::newRow("coffee for the pool") << int(hc::WidgetKind::Coffee) << "BitBtn81" << "Pool"
                                         << "Room Pool does not have Coffee.";
    QTest::newRow("thermostat for a widget of no room")
        << int(hc::WidgetKind::HVAC) << QString() << QString()
        << "nil return value for getRoomFromIcon (in HVAC AcceptBitBtnPopup).";
    QTest::newRow("music for a widget of no room")
        << int(hc::WidgetKind::Music) << QString() << QString()
        << "nil return value for getRoomFromIcon (in Music AcceptBitBtnPopup).";
    // clang-format on
}

void DialogPatternTest::roomWithoutTheDeviceIsAnswered()
{
    QFETCH(int, kind);
    QFETCH(QString, widget);
    QFETCH(QString, room);
    QFETCH(QString, message);
    hc::RecordingWidget stray;
    hc::Widget& clicked = widget.isEmpty() ? stray : *system->controls.Recording(widget.toStdString());
    DeviceDialogWindow& dialog = system->Dialog(hc::WidgetKind(kind));

    // Goes to the dialog set and not through Click, which passes the widget's own kind and so
    // could not pair a room with a device it lacks.
    system->dialogs.AcceptBitBtnPopup(hc::WidgetKind(kind), clicked);
    QCOMPARE(ToStrings(system->reporter.messages), QStringList{message});
    QVERIFY(!dialog.isVisible());
    // The label still has its initial text, which equals its name: a refused opening does not
    // write the room's name into it.
    QCOMPARE(dialog.LocationIdentifier().text(), QStringLiteral("LocationIdentifier"));
    // The room is remembered even when it lacks the device, so the lookup's result is stored
    // before the device is checked. It is null only when no room was found.
    QCOMPARE(dialog.CurrentRoom(), room.isEmpty() ? nullptr : &system->Room(room.toStdString()));
    QVERIFY(system->console.IsEnabled());
    // The console was not locked and released again but left alone, which the enabled state by
    // itself could not tell.
    QCOMPARE(system->lockChanges, 0);
}

} // namespace hcgui::test

// Supplies main with the application object that the real widgets need before init can create a
// dialog.
QTEST_MAIN(hcgui::test::DialogPatternTest)
#include "DialogPatternTest.moc"
