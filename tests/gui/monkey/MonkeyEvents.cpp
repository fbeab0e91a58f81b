// The monkey's events: each is a user's action on a real control, checked
// on the spot where the action itself has a rule.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Monkey.h"
#include "core/seams/Text.h"

#include "ReferenceFaces.h"
#include "core/console/WidgetDisplay.h"
#include "core/house/RoomTable.h"
#include "gui/console/CommandLineEdit.h"
#include "gui/console/ConsoleScreen.h"
#include "gui/console/MessageBoxReporter.h"
#include "gui/console/RadioGroupBox.h"
#include "gui/console/WidgetButton.h"
#include "gui/dialogs/DeviceDialogSet.h"
#include "gui/dialogs/DeviceDialogWindow.h"
#include "gui/dialogs/DialogRadioGroup.h"
#include "gui/dialogs/ThermostatDialog.h"
#include "gui/dialogs/UpDownSpinner.h"
#include "gui/help/CommandHelpScreen.h"
#include "gui/help/ConsoleHelpScreen.h"
#include "gui/help/HelpScreenWindow.h"

namespace hcgui::test::monkey {

namespace {

// Reads the thermostat's setting box as the user enters it: the focus moving
// into it from another control, or its first focus after the dialog was
// hidden. A window losing and regaining the activation is no entry. What the
// box held then is what its exit check puts back.
class BoxEntryWatch final : public QObject {
public:
    // The box becomes the watch's parent and deletes it, so the caller keeps no pointer. The
    // filter is set on the box for its focus events and on the dialog for its hiding. The string
    // belongs to the caller and has to live as long as these events can arrive.
    BoxEntryWatch(QWidget& dialog, QLineEdit& box, QString& text) : QObject(&box), box_(box), text_(text)
    {
        box.installEventFilter(this);
        dialog.installEventFilter(this);
    }

    // Returns false on every path, so the watched widgets still receive their events and behave as
    // they would without the watch.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &box_) {
            // The first focus after the dialog was hidden counts as a new entry, whatever reason
            // the last loss of focus had. Without this reset the text of an earlier opening would
            // be kept.
            if (event->type() == QEvent::Hide)
                inside_ = false;
            return false;
        }
        // A FocusIn while already inside comes from the window regaining the activation. Reading
        // the text then would replace the value of the real entry with a half-edited one.
        if (event->type() == QEvent::FocusIn && !inside_) {
            inside_ = true;
            text_ = box_.text();
        } else if (event->type() == QEvent::FocusOut) {
            // Losing the focus to another window or to a popup does not end the stay in the box;
            // any other reason, such as Tab or the mouse, does.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                inside_ = false;
        }
        return false;
    }

private:
    QLineEdit& box_;
    // Holds the box's text at the last entry; ApplyDialog reads it to predict what an invalid box
    // is set back to.
    QString& text_;
    // True from the entry until the focus moves to another control or the dialog hides.
    bool inside_ = false;
};

} // namespace

// The random choices are drawn from dice_, so the seed fixes the sequence of events. Adding,
// removing or reordering a draw anywhere changes what an earlier seed replays.
Monkey::Monkey(HouseApp& app, const QStringList& boxes, std::uint64_t seed)
    : boxes(boxes), app_(app), screen_(app.ConsoleScreen()), dice_(seed), seed_(seed)
{
    // Binds each widget name of the table to its button, kind and room. A row without a widget of
    // some kind is skipped for that kind. A failed lookup is kept as a null pointer, which
    // CheckStartingState reports.
    for (const hc::WidgetRow& row : hc::kWidgetTable) {
        hc::TRoom* room = Core().House().FindRoomByName(row.RoomName());
        for (const hc::WidgetKind kind : hc::kEveryWidgetKind) {
            // A string_view need not end in a null character, so the length is passed along with
            // the pointer.
            const std::string_view name = row.Widget(kind);
            if (!name.empty())
                widgets_.push_back({screen_.Button(name), kind, room, QString::fromUtf8(name.data(), name.size())});
        }
    }
    // The watch is not stored because the setting box owns it. It has to be in place before the
    // first event, or the first entry into the box would go unseen.
    new BoxEntryWatch(Dialog(hc::WidgetKind::HVAC), In<QLineEdit>(Dialog(hc::WidgetKind::HVAC), "Thermosetting"),
                      thermostatBoxOnEntry_);
    // Only direct children are searched, so a button of the same name deeper in the window's tree
    // is not taken by mistake.
    helpButton1_ = screen_.findChild<QPushButton*>(QStringLiteral("Button1"), Qt::FindDirectChildrenOnly);
    helpButton2_ = screen_.findChild<QPushButton*>(QStringLiteral("Button2"), Qt::FindDirectChildrenOnly);
    // The value is 0 when the variable is unset or no number, and the trace is then off.
    trace_ = qEnvironmentVariableIntValue("HOUSE_MONKEY_TRACE") != 0;
}

// Returns an empty string when all events passed, otherwise the report of the first event that
// broke a rule. The starting state is judged first and reported as event 0, so the monkey never
// acts on a house that begins wrong.
QString Monkey::Run(int events)
{
    CheckStartingState();
    CheckEverything();
    if (!problems_.isEmpty())
        return Report(0, events);
    for (int number = 1; number <= events; ++number) {
        // Note puts this number into the recent events and CheckConsole uses it to pick the events
        // with a full log comparison, so it is set before the step.
        number_ = number;
        ++counts_.events;
        Step();
        // Handlers that were queued by the event run now; the checks then see the settled state.
        QCoreApplication::processEvents();
        CheckEverything();
        // The run ends at the first event with a problem, since later events would only report its
        // consequences. Several problems of that one event are all reported.
        if (!problems_.isEmpty())
            return Report(number, events);
    }
    return {};
}

// Closes the console as the last event of a run. The open dialogs are left first, because the
// console refuses to close while one holds it.
QString Monkey::CloseTheConsole()
{
    // One past the last event, so the notes and a report do not repeat that event's number.
    number_ = counts_.events + 1;
    for (const hc::WidgetKind kind : hc::kEveryWidgetKind) {
        DeviceDialogWindow& dialog = Dialog(kind);
        if (dialog.isVisible())
            LeaveDialog(kind, dialog, false);
    }
    Note(QStringLiteral("close the console window"));
    // The spy has to exist before close is called, as it records only signals sent after its
    // creation. Exactly one Closed signal is expected.
    QSignalSpy closed(&screen_, &TConsoleScreen::Closed);
    screen_.close();
    MONKEY_EXPECT(closed.count() == 1 && !screen_.isVisible(), QStringLiteral("the console did not close"));
    return problems_.isEmpty() ? QString() : Report(number_, counts_.events);
}

HelpScreenWindow& Monkey::Help(bool command)
{
    if (command)
        return app_.CommandHelpScreen();
    return app_.ConsoleHelpScreen();
}

// Follows the house's linked list until the null link. The rooms stay the house's own; the vector
// only holds pointers to them.
std::vector<hc::TRoom*> Monkey::Rooms()
{
    std::vector<hc::TRoom*> rooms;
    for (hc::TRoom* room = Core().House().RoomList; room != nullptr; room = room->Next)
        rooms.push_back(room);
    return rooms;
}

// Called before the action it describes, so that a problem found during the action is reported
// under the right event. Only the last kRecentEvents entries are kept.
void Monkey::Note(const QString& what)
{
    event_ = what;
    recent_.push_back(QStringLiteral("#%1 %2").arg(number_).arg(what));
    // Each call adds one entry, so dropping one is enough to hold the limit.
    if (recent_.size() > kRecentEvents)
        recent_.pop_front();
    if (trace_) {
        const QWidget* active = QApplication::activeWindow();
        const QWidget* focus = QApplication::focusWidget();
        qInfo("#%d %s [active: %s, focus: %s]", number_, qPrintable(what),
              active != nullptr ? qPrintable(active->objectName()) : "none",
              focus != nullptr ? qPrintable(focus->objectName() + QLatin1Char('/') + focus->metaObject()->className())
                               : "none");
    }
}

// The replay line names the seed and the number of the broken event as the event count. Breaking
// at event 812 of 5000 thus replays 812 events and ends on the one that failed.
QString Monkey::Report(int number, int events) const
{
    QString report = QStringLiteral("monkey seed %1, event %2 of %3 (%4) broke:\n  %5\n")
                         .arg(seed_)
                         .arg(number)
                         .arg(events)
                         .arg(number == 0 ? QStringLiteral("the start") : event_)
                         .arg(problems_.join(QStringLiteral("\n  ")));
    report +=
        QStringLiteral("replay: HOUSE_MONKEY_SEED=%1 HOUSE_MONKEY_EVENTS=%2\nlast events:\n").arg(seed_).arg(number);
    for (const QString& line : recent_)
        report += QStringLiteral("  ") + line + QLatin1Char('\n');
    return report;
}

// Records the house, the widgets, the log's ends, the console and the windows as named text
// entries. The checks select entries by prefixes such as 'house.' or 'console.', and Tick by
// endings such as '.coffee', so renaming an entry changes what those checks compare without any
// error.
Snapshot Monkey::Take()
{
    Snapshot shot(snapshotNames_);
    const auto flag = [](bool value) { return std::string(value ? "1" : "0"); };
    const auto number = [](auto value) { return std::to_string(value); };
    for (hc::TRoom* room : Rooms()) {
        // The name is passed as a function, so its string is built only when the snapshot asks for
        // it. The room and the part are captured by value, because this lambda ends with each turn
        // of the loop.
        const auto named = [room](const char* part) {
            return [room, part] { return "house." + room->RoomKeyword + "." + part; };
        };
        const hc::THVAC& hvac = room->HVAC;
        shot.Add(named("hvac"), "ac " + flag(hvac.IsACOn()) + " heat " + flag(hvac.IsHeatOn()) + " ambient " +
                                    number(hvac.GetAmbient()) + " setting " + number(hvac.GetThermostat()));
        shot.Add(named("fan"), "on " + flag(room->Fan.IsOn()) + " speed " + number(room->Fan.GetSpeed()));
        shot.Add(named("music"), "on " + flag(room->Music.IsOn()) + " volume " + number(room->Music.GetVolume()));
        shot.Add(named("computer"), "on " + flag(room->Computer.IsOn()));
        shot.Add(named("coffee"), "brewed " + flag(room->Coffee.IsBrewed()) + " age " + number(room->Coffee.GetAge()));
    }
    const auto fixed = [](const char* name) { return [name] { return std::string(name); }; };
    shot.Add(fixed("house.garagedoor"), flag(Core().House().GarageDoor->IsOpen()));
    shot.Add(fixed("house.security"), flag(Core().House().SecuritySystem->IsActive()));
    for (const BoundWidget& widget : widgets_)
        shot.Add([&widget] { return "widget." + widget.name.toStdString(); },
                 widget.button->text().toStdString() + " | " + std::string(hc::PictureName(widget.button->Glyph())));
    const std::deque<std::string>& log = Core().Log();
    // The size, the first and the last line stand for the whole log: a line added changes the
    // size, and a trim changes it as well.
    shot.Add(fixed("log.size"), number(log.size()));
    shot.Add(fixed("log.first"), log.empty() ? std::string() : log.front());
    shot.Add(fixed("log.last"), log.empty() ? std::string() : log.back());
    shot.Add(fixed("console.commandLine"), screen_.CommandLine().text().toStdString());
    shot.Add(fixed("console.garageGroup"), number(screen_.RadioGroup1().ItemIndex()));
    shot.Add(fixed("console.securityGroup"), number(screen_.RadioGroup2().ItemIndex()));
    shot.Add(fixed("console.displayAnimation"), flag(screen_.DisplayAnimationBox().isChecked()));
    // The clock and the frames have entries of their own so that Tick can exempt them while the
    // rest of the console is still compared.
    shot.Add(fixed("console.clock"),
             "phase " + number(Core().AnimationPhase()) + " coffee " + number(Core().CoffeeClock()));
    const hc::AnimationState& animation = Core().Animation();
    // No frame has been chosen before the first animated tick; that state is recorded as 'none'.
    const auto frame = [](const std::optional<hc::Picture>& picture) {
        return picture ? std::string(hc::PictureName(*picture)) : std::string("none");
    };
    shot.Add(fixed("console.frames"),
             "fan " + frame(animation.currentFanFrame) + " computer " + frame(animation.currentComputerFrame));
    shot.Add(fixed("console.enabled"), flag(Core().IsEnabled()));
    for (const hc::WidgetKind kind : hc::kEveryWidgetKind)
        shot.Add([kind] { return std::string("window.") + KindName(kind); }, flag(Dialog(kind).isVisible()));
    shot.Add(fixed("window.commandHelp"), flag(Help(true).isVisible()));
    shot.Add(fixed("window.consoleHelp"), flag(Help(false).isVisible()));
    // The count comes first, so a second box with the same text still makes a difference.
    shot.Add(fixed("boxes"),
             number(boxes.size()) + (boxes.isEmpty() ? std::string() : " " + boxes.back().toStdString()));
    return shot;
}

// Builds a menu of the events possible now, each with a weight, and runs exactly one. The menu is
// rebuilt for every event because the lock and the open windows change what the user can do.
void Monkey::Step()
{
    std::vector<Choice> menu;
    const auto add = [&menu](int weight, std::function<void()> run) { menu.push_back({weight, std::move(run)}); };

    // While a dialog holds the console, fewer of the user's tries go to it.
    const int console = Core().IsEnabled() ? 3 : 1;
    // On an unlocked console these nine entries weigh 57 together, on a locked one 19. With one
    // dialog open and the console locked the dialog's 45 is then the largest share, yet tries on
    // the locked console still occur.
    add(5 * console, [this] { ClickWidget(); });
    add(1 * console, [this] { ClickConsoleRadioItem(); });
    add(1 * console, [this] { ClickDisplayAnimation(); });
    add(1 * console, [this] { ClickConsoleHelpButton(); });
    add(6 * console, [this] { EnterStatement(); });
    add(2 * console, [this] { TypeIntoCommandLine(); });
    add(1 * console, [this] { PressProcessCommandLine(); });
    add(1 * console, [this] { ClickIntoCommandLine(); });
    add(1 * console, [this] { PressReturnInCommandLine(); });
    add(12, [this] { Tick(1); });
    add(2, [this] { Tick(dice_.Between(2, 60)); });
    // Now and then the user leaves the console alone long enough for
    // brewed coffee to grow old (400 unlocked ticks).
    add(dice_.Percent(10) ? 1 : 0, [this] { Tick(dice_.Between(401, 480)); });
    // With no window active, the user's next move is often a click on one.
    add(QApplication::activeWindow() == nullptr ? 8 : 1, [this] { ActivateSomeWindow(); });
    // Offered only while the console is locked, since the close has to be refused; an accepted
    // close would end the run.
    if (!Core().IsEnabled())
        add(1, [this] { TryToCloseTheConsole(); });

    std::vector<hc::WidgetKind> shown;
    for (const hc::WidgetKind kind : hc::kEveryWidgetKind) {
        if (Dialog(kind).isVisible())
            shown.push_back(kind);
    }
    // With two dialogs open, one of them is picked when the event runs, so a second dialog does
    // not raise the weight.
    if (!shown.empty())
        add(45, [this, shown] { DialogEvent(dice_.Pick(shown)); });
    if (Help(true).isVisible() || Help(false).isVisible())
        add(8, [this] { HelpEvent(); });

    int total = 0;
    for (const Choice& choice : menu)
        total += choice.weight;
    // The roll is reduced by each weight it passes. With weights 15, 3 and 3, a roll of 16 passes
    // the first, becomes 1 and lands in the second.
    int roll = dice_.Below(total);
    for (const Choice& choice : menu) {
        if (roll < choice.weight) {
            choice.run();
            return;
        }
        roll -= choice.weight;
    }
}

// Runs a user's action on the console in either state of the lock. Unlocked, the caller's own
// check judges the result. Locked, the action is still carried out, but the check is skipped and
// nothing at all may change. Both functions run before this returns, so they may hold the caller's
// locals by reference.
void Monkey::OnConsole(const QString& what, const std::function<void()>& action, const std::function<void()>& check)
{
    if (Core().IsEnabled()) {
        Note(what);
        action();
        QCoreApplication::processEvents();
        check();
        return;
    }
    Note(what + QStringLiteral(" (console locked)"));
    ++counts_.lockedAttempts;
    // Taken right before the action. The comparison has no filter, so an opened window, a message
    // box or a moved clock counts as well as a change in the house.
    const Snapshot before = Take();
    action();
    QCoreApplication::processEvents();
    const QStringList changes = Take().DifferencesFrom(before);
    MONKEY_EXPECT(changes.isEmpty(),
                  QStringLiteral("the locked console took the user's input: ") + changes.join(QStringLiteral("; ")));
}

// Opens a device dialog from its widget, now and then with a double click. Every rule depends on
// what was shown before the click, so the windows, the room and a snapshot are read first.
void Monkey::ClickWidget()
{
    // Each kind as often as the others: the computers and coffee pots
    // have three widgets each, the HVAC and music systems eighteen.
    const auto kind = static_cast<hc::WidgetKind>(dice_.Below(5));
    // The kind is drawn first and then a widget of that kind, so a kind needs at least one bound
    // widget for the pick.
    std::vector<const BoundWidget*> ofKind;
    for (const BoundWidget& candidate : widgets_) {
        if (candidate.kind == kind)
            ofKind.push_back(&candidate);
    }
    const BoundWidget& widget = *dice_.Pick(ofKind);
    const bool twice = dice_.Percent(10);
    DeviceDialogWindow& dialog = Dialog(widget.kind);
    const bool wasShown = dialog.isVisible();
    // An open dialog does not always mean a locked console: leaving a help screen unlocks it. That
    // is how a second dialog can open, and how a click can meet a dialog of its own kind already
    // shown.
    const bool otherShown = AnyDialogShown();
    hc::TRoom* const roomBefore = dialog.CurrentRoom();
    const Snapshot before = Take();
    OnConsole(
        QStringLiteral("%1 %2 (%3 of %4)")
            .arg(twice ? "double-click" : "click", widget.name, KindName(widget.kind), Text(widget.room->DisplayName)),
        [&] {
            // Click also handles pending events, so the dialog may already be open when the second
            // press arrives. That press must not fill it again or change the lock.
            Click(*widget.button);
            if (twice) {
                // The second press of a double click comes as its own event.
                QTest::mouseDClick(widget.button, Qt::LeftButton);
                QTest::mouseRelease(widget.button, Qt::LeftButton);
            }
        },
        [&] {
            if (wasShown) {
                // A dialog that is shown ignores the click: no refill, no lock.
                MONKEY_EXPECT(dialog.CurrentRoom() == roomBefore,
                              QStringLiteral("a shown dialog took the room of another widget"));
                const QStringList changes = Take().DifferencesFrom(before);
                MONKEY_EXPECT(changes.isEmpty(), QStringLiteral("a click for a shown dialog changed: ") +
                                                     changes.join(QStringLiteral("; ")));
                return;
            }
            if (otherShown)
                ++counts_.secondDialogs;
            MONKEY_EXPECT(dialog.isVisible(), QStringLiteral("the %1 dialog did not open").arg(KindName(widget.kind)));
            MONKEY_EXPECT(dialog.CurrentRoom() == widget.room,
                          QStringLiteral("the dialog opened for another room than the widget's"));
            // The model of the lock has to change here, before CheckConsole compares it with the
            // console at the end of the event.
            expectEnabled_ = false;
            CheckFilled(widget.kind, *widget.room);
            // Opening a dialog may lock the console and show a window, so the 'console.' and
            // 'window.' entries are left out of the comparison.
            const QStringList changes = Take().DifferencesFrom(before, {"house.", "widget.", "log.", "boxes"});
            MONKEY_EXPECT(changes.isEmpty(),
                          QStringLiteral("opening a dialog changed: ") + changes.join(QStringLiteral("; ")));
        });
}

// Selects an item of the garage or the security panel by mouse or key. A change writes one
// statement with its answer to the log, and a warning appears when the door would be open with the
// security on.
void Monkey::ClickConsoleRadioItem()
{
    const bool garage = dice_.Percent(50);
    const int index = dice_.Below(2);
    RadioGroupBox& group = garage ? screen_.RadioGroup1() : screen_.RadioGroup2();
    const int selected = group.ItemIndex();
    const int otherSelected = (garage ? screen_.RadioGroup2() : screen_.RadioGroup1()).ItemIndex();
    const std::size_t logBefore = Core().Log().size();
    const int boxesBefore = boxes.size();
    const Snapshot before = Take();
    // A keyboard user reaches the item with Tab and moves with the
    // arrows, or selects the focused item with Space.
    static const std::vector<Qt::Key> keys = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Space};
    const std::optional<Qt::Key> key = dice_.Percent(30) ? std::optional(dice_.Pick(keys)) : std::nullopt;
    const QString what = key ? QStringLiteral("press %1 on %2 of the %3 panel").arg(QKeySequence(*key).toString())
                             : QStringLiteral("click %2 of the %3 panel");
    // The key's name has already filled the first marker of its text, and the click's text starts
    // at the second. Both therefore have the same two markers left for the item and the panel.
    OnConsole(
        what.arg(group.Item(index).text(), garage ? "garage" : "security"),
        [&] {
            if (key) {
                // The window is activated first, so that the focus and the key reach the item as
                // they would for a real user.
                Activate(screen_);
                group.Item(index).setFocus(Qt::TabFocusReason);
                QTest::keyClick(&group.Item(index), *key);
            } else {
                ClickIndicator(group.Item(index));
            }
        },
        [&, clicked = index]() mutable {
            // An arrow may move to the other item and Space may keep this one, so after a key the
            // selection found is taken as the choice and its consequences are checked. After a
            // click it has to be the item clicked.
            const int index = key ? group.ItemIndex() : clicked;
            // Choosing the item that is already selected must not write a statement or show a
            // warning again.
            if (index == selected) {
                const QStringList changes = Take().DifferencesFrom(before);
                MONKEY_EXPECT(changes.isEmpty(), QStringLiteral("clicking the selected item changed: ") +
                                                     changes.join(QStringLiteral("; ")));
                return;
            }
            // Open with security on, or security on with the door open, warns.
            const bool warns = index == 0 && otherSelected == 0;
            // Only the boxes added by this event are compared: none, or the one warning that
            // belongs to the panel used.
            const QStringList shown = boxes.mid(boxesBefore);
            const QStringList expected =
                warns ? QStringList{garage ? kSecurityWarning : kGarageWarning} : QStringList{};
            MONKEY_EXPECT(shown == expected,
                          QStringLiteral("the panel showed the boxes [%1], expected [%2]")
                              .arg(shown.join(QStringLiteral(" / ")), expected.join(QStringLiteral(" / "))));
            // The warning does not undo the choice; the selection stays and the statement below is
            // still carried out.
            MONKEY_EXPECT(group.ItemIndex() == index, QStringLiteral("the panel's selection did not stay"));
            // The blanks at both ends belong to the statement as the panel composes it.
            // ExpectLogTail compares whole lines, so they have to be kept.
            const char* statement = garage ? (index == 0 ? " open garagedoor " : " close garagedoor ")
                                           : (index == 0 ? " on security " : " off security ");
            const char* answer = garage ? (index == 0 ? "Garage Door opened." : "Garage Door closed.")
                                        : (index == 0 ? "Security system activated." : "Security system disabled.");
            ExpectLogTail(logBefore, {kEchoPrefix + QLatin1String(statement), QLatin1String(answer)});
        });
}

// Toggles the check box with the mouse or Space and expects the console's mode to follow at once.
// After ticking it on, staleUntilTick_ lets CheckWidgetFaces accept the static faces until the
// next animated tick clears it.
void Monkey::ClickDisplayAnimation()
{
    QCheckBox& box = screen_.DisplayAnimationBox();
    const bool ticked = box.isChecked();
    const bool key = dice_.Percent(25);
    OnConsole(
        QStringLiteral("%1 Display animation%2").arg(ticked ? "untick" : "tick", key ? " with the Space key" : ""),
        [&] {
            if (key)
                QTest::keyClick(&box, Qt::Key_Space);
            else
                ClickIndicator(box);
        },
        [&] {
            MONKEY_EXPECT(box.isChecked() == !ticked, QStringLiteral("the check box did not change"));
            MONKEY_EXPECT(Core().DisplayAnimation() == box.isChecked(),
                          QStringLiteral("the console's animation mode does not follow the check box"));
            // Ticking only lets the next tick animate; until then the
            // widgets keep their static faces.
            if (box.isChecked())
                staleUntilTick_ = true;
        });
}

// Opens one of the two help screens. The 'console.' entries are compared too and include the lock,
// so showing help has to leave the console usable and expectEnabled_ as it is.
void Monkey::ClickConsoleHelpButton()
{
    const bool command = dice_.Percent(50);
    QPushButton* button = command ? helpButton2_ : helpButton1_;
    const Snapshot before = Take();
    OnConsole(
        QStringLiteral("click %1").arg(button->text()), [&] { Click(*button); },
        [&] {
            MONKEY_EXPECT(Help(command).isVisible(), QStringLiteral("the help screen did not open"));
            const QStringList changes = Take().DifferencesFrom(before, {"house.", "log.", "console.", "widget."});
            MONKEY_EXPECT(changes.isEmpty(),
                          QStringLiteral("showing help changed: ") + changes.join(QStringLiteral("; ")));
        });
}

// Style 1 makes the whole word upper case and style 3 each letter with even odds; styles 0 and 2
// leave it, so about half the words stay as they are.
std::string Monkey::RandomCase(std::string word)
{
    const int style = dice_.Below(4);
    for (char& c : word) {
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char may have.
        if (style == 1 || (style == 3 && dice_.Percent(50)))
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return word;
}

std::string Monkey::Blanks(int low, int high)
{
    return std::string(static_cast<std::size_t>(dice_.Between(low, high)), ' ');
}

// A few numbers get a fraction, such as '72.5' or '72.4', to try input that is no whole number.
// The range may begin below zero.
std::string Monkey::Number(int low, int high)
{
    std::string number = std::to_string(dice_.Between(low, high));
    if (dice_.Percent(8))
        number += dice_.Percent(50) ? ".5" : ".4";
    return number;
}

// Composes a statement that is mostly well formed and then spoils it by chance: a foreign action,
// an extra or a missing word, another order, uneven blanks. The result may be valid or not;
// CheckSubmission accepts either, as long as the echo and the number of lines are right.
std::string Monkey::Statement()
{
    struct Shape {
        std::vector<std::string> systems;
        std::vector<std::string> actions;
        bool area;
        int low;
        int high;
    };
    // Each row holds full words and shortened ones, whether the statement names an area, and the
    // range of its number. The ranges go past the usable values on purpose of testing the limits:
    // the fan gets -1 to 5 for speeds 1 to 3, the music -10 to 110 for volumes 0 to 100.
    static const std::vector<Shape> shapes = {
        {{"heat", "h"}, {"on", "off", "set", "show", "sh"}, true, kTypedSettingLow, kTypedSettingHigh},
        {{"ac", "airconditioning", "ai"}, {"on", "off", "set", "show"}, true, kTypedSettingLow, kTypedSettingHigh},
        {{"thermostattemperature", "th", "te"}, {"set", "show"}, true, kTypedSettingLow, kTypedSettingHigh},
        {{"ambienttemperature", "am"}, {"show", "set"}, true, kTypedSettingLow, kTypedSettingHigh},
        {{"fan", "f"}, {"on", "off", "speed", "sp", "show"}, true, -1, 5},
        {{"music", "m"}, {"on", "off", "volume", "v", "show"}, true, -10, 110},
        {{"computer", "com"}, {"on", "off", "show"}, true, 0, 1},
        {{"coffee", "cof"}, {"brew", "br", "clean", "cle", "show"}, true, 0, 1},
        {{"garagedoor", "g"}, {"open", "op", "close", "clo", "show"}, false, 0, 1},
        {{"securitysystem", "sec", "security"}, {"on", "off", "show"}, false, 0, 1},
    };
    static const std::vector<std::string> areas = {
        "bedroom1",
        "bedroom2",
        "bedroom3",
        "bedroom4",
        "bedroom5",
        "bathroom1",
        "bathroom2",
        "bathroom3",
        "bathroom4",
        "bathroom5",
        "entertainmentroom",
        "livingroom",
        "office",
        "library",
        "kitchen",
        "diningroom",
        "basketballcourt",
        "pool",
        "all",
        "1be",
        "2ba",
        "k",
        "offi",
        "ent",
        "din",
        "p",
        "ba",
        "lib",
    };
    static const std::vector<std::string> strays = {"on", "set", "kitchen", "fan", "42", "xyzzy", "ALL"};

    const Shape& shape = dice_.Pick(shapes);
    std::vector<std::string> words;
    words.push_back(RandomCase(dice_.Pick(shape.systems)));
    // One time in ten the action is taken from a row drawn at random, which gives pairs such as a
    // computer with 'volume'. The row drawn can also be the same one.
    const std::string action = dice_.Percent(90) ? dice_.Pick(shape.actions) : dice_.Pick(dice_.Pick(shapes).actions);
    words.push_back(RandomCase(action));
    if (shape.area || dice_.Percent(5))
        words.push_back(RandomCase(dice_.Pick(areas)));
    // The action is compared in its lower-case form; the word in the statement may already have
    // another case.
    const bool wantsNumber =
        action == "set" || action == "speed" || action == "sp" || action == "volume" || action == "v";
    // A number is left out now and then where one is wanted, and added now and then where none is.
    // The range comes from the system's row, even when the action is foreign to it.
    if (wantsNumber ? dice_.Percent(95) : dice_.Percent(4))
        words.push_back(Number(shape.low, shape.high));
    if (dice_.Percent(4))
        words.push_back(dice_.Pick(strays));
    // Drops whatever word came last, be it the number, the area or a stray. At least one word
    // remains, which the shuffle below needs for its size() - 1.
    if (dice_.Percent(4) && words.size() > 1)
        words.pop_back();
    if (dice_.Percent(35)) {
        // Walks from the last word to the second and swaps each with one at or before its own
        // place, which gives every order the same chance.
        for (std::size_t i = words.size() - 1; i > 0; --i)
            std::swap(words[i], words[static_cast<std::size_t>(dice_.Below(static_cast<int>(i) + 1))]);
    }
    std::string statement = dice_.Percent(20) ? Blanks(1, 3) : std::string();
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0)
            statement += dice_.Percent(85) ? std::string(" ") : Blanks(2, 3);
        statement += words[i];
    }
    if (dice_.Percent(15))
        statement += Blanks(1, 2);
    return statement;
}

// Text without any grammar. Some of it is only blanks, including none at all, which reaches the
// rule that a blank line writes nothing to the log.
std::string Monkey::Garbage()
{
    // The space stands in the alphabet several times, so it is drawn more often than any other
    // character and the text falls into words.
    static const std::string alphabet =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789      .,;:-+*/!?'\"()#&%=_";
    if (dice_.Percent(15))
        return Blanks(0, 4);
    std::string text;
    const int length = dice_.Between(1, 30);
    // The index is drawn below the alphabet's size, so characters can be added without changing
    // the loop.
    for (int i = 0; i < length; ++i)
        text += alphabet[static_cast<std::size_t>(dice_.Below(static_cast<int>(alphabet.size())))];
    return text;
}

// Types a text and submits it with the button. The submitted text is read back from the line and
// not taken from the typed one, because earlier events may have left something there.
void Monkey::EnterStatement()
{
    const std::string text = dice_.Percent(80) ? Statement() : Garbage();
    const bool clickFirst = dice_.Percent(30);
    std::size_t logBefore = 0;
    QString submitted;
    OnConsole(
        QStringLiteral("enter '%1'%2").arg(Text(text), clickFirst ? " after clicking into the line" : ""),
        [&] {
            // Entering the line by a click empties it when the focus was elsewhere; without the
            // click the new text joins what the line still holds.
            if (clickFirst)
                Click(screen_.CommandLine());
            TypeText(text);
            submitted = screen_.CommandLine().text();
            // Read after the typing and just before the press, the point from which
            // CheckSubmission counts the new lines.
            logBefore = Core().Log().size();
            Click(screen_.CommandLineButton());
        },
        [&] { CheckSubmission(submitted, logBefore); });
}

// Changes the line without submitting it, so that later events meet a line that is not empty. Kind
// 0 types garbage, 1 a statement, 2 presses Backspace, or types when the line is empty, and 3
// presses Up or Down.
void Monkey::TypeIntoCommandLine()
{
    const int kind = dice_.Below(4);
    const std::string text = kind == 0 ? Garbage() : Statement();
    const QString before = screen_.CommandLine().text();
    QString what;
    std::function<void()> action;
    // What Up and Down bring into the line is not predicted; only the window and the console have
    // to agree on it afterwards.
    if (kind == 3) {
        const bool up = dice_.Percent(70);
        what = up ? QStringLiteral("press Up in the command line") : QStringLiteral("press Down in the command line");
        action = [this, up] { QTest::keyClick(&screen_.CommandLine(), up ? Qt::Key_Up : Qt::Key_Down); };
    } else if (kind == 2 && !before.isEmpty()) {
        what = QStringLiteral("press Backspace in the command line");
        action = [this] { QTest::keyClick(&screen_.CommandLine(), Qt::Key_Backspace); };
    } else {
        what = QStringLiteral("type '%1' into the command line").arg(Text(text));
        action = [this, text] { TypeText(text); };
    }
    OnConsole(what, action, [this] { CheckCommandLineInStep(); });
}

// Submits whatever earlier events left in the line, which may be nothing, and so also tries the
// blank case.
void Monkey::PressProcessCommandLine()
{
    QString submitted;
    std::size_t logBefore = 0;
    const bool key = dice_.Percent(30);
    OnConsole(
        QStringLiteral("press Process Command Line%1 with '%2'")
            .arg(key ? " with the Space key" : "", screen_.CommandLine().text()),
        [&] {
            // Both values have to be read before the press, which empties the line and writes to
            // the log.
            submitted = screen_.CommandLine().text();
            logBefore = Core().Log().size();
            if (key)
                QTest::keyClick(&screen_.CommandLineButton(), Qt::Key_Space);
            else
                Click(screen_.CommandLineButton());
        },
        [&] { CheckSubmission(submitted, logBefore); });
}

// Only the button submits the command line. Return must leave the log, the line and everything
// else in the snapshot as they were.
void Monkey::PressReturnInCommandLine()
{
    const Snapshot before = Take();
    OnConsole(
        QStringLiteral("press Return in the command line"),
        [this] { QTest::keyClick(&screen_.CommandLine(), Qt::Key_Return); },
        [this, &before] {
            const QStringList changes = Take().DifferencesFrom(before);
            MONKEY_EXPECT(changes.isEmpty(),
                          QStringLiteral("Return in the command line changed: ") + changes.join(QStringLiteral("; ")));
        });
}

void Monkey::ClickIntoCommandLine()
{
    // The console's own focus, kept while another window is active: coming
    // back to the window is no entry into the line.
    const bool hadFocus = screen_.focusWidget() == &screen_.CommandLine();
    // A click that enters the line empties it, while a click into a line that already has the
    // focus keeps its text. The first is checked only if the line really took the focus.
    OnConsole(
        QStringLiteral("click into the command line"), [this] { Click(screen_.CommandLine()); },
        [this, hadFocus] {
            // Entering the line empties it; a click where the focus already is enters nothing.
            if (!hadFocus && screen_.CommandLine().hasFocus())
                MONKEY_EXPECT(screen_.CommandLine().text().isEmpty(),
                              QStringLiteral("entering the command line did not empty it"));
            CheckCommandLineInStep();
        });
}

// Step offers this only on a locked console, so OnConsole takes its locked branch and compares the
// whole snapshot; the function for the unlocked case is therefore empty.
void Monkey::TryToCloseTheConsole()
{
    OnConsole(
        QStringLiteral("close the console window"), [this] { screen_.close(); }, [] {});
    MONKEY_EXPECT(screen_.isVisible(), QStringLiteral("the console closed while a dialog held it"));
}

// Brings the console, an open dialog or an open help screen to the front. This exercises the
// difference between a window regaining the activation and a control being entered.
void Monkey::ActivateSomeWindow()
{
    // The console is a candidate in any case, so the pick never meets an empty list.
    std::vector<QWidget*> windows{&screen_};
    for (const hc::WidgetKind kind : hc::kEveryWidgetKind) {
        if (Dialog(kind).isVisible())
            windows.push_back(&Dialog(kind));
    }
    for (bool command : {true, false}) {
        if (Help(command).isVisible())
            windows.push_back(&Help(command));
    }
    QWidget* window = dice_.Pick(windows);
    Note(QStringLiteral("activate the window %1").arg(window->objectName()));
    const Snapshot before = Take();
    Activate(*window);
    // Activation may move the focus, so the 'console.' and 'window.' entries are not compared; the
    // house, the log and the widgets have to stay.
    const QStringList changes = Take().DifferencesFrom(before, {"house.", "log.", "widget."});
    MONKEY_EXPECT(changes.isEmpty(),
                  QStringLiteral("activating a window changed: ") + changes.join(QStringLiteral("; ")));
}

// Activates the widget's window before the click, as a real press would. A null point makes QTest
// click the middle of the widget.
void Monkey::Click(QWidget& widget, QPoint at)
{
    Activate(*widget.window());
    QTest::mouseClick(&widget, Qt::LeftButton, {}, at);
    // A dialog answers some input once the input event is over.
    QCoreApplication::processEvents();
}

// Does nothing for the window that is already active, so no needless focus events are sent.
void Monkey::Activate(QWidget& window)
{
    if (!window.isActiveWindow()) {
        window.activateWindow();
        QCoreApplication::processEvents();
    }
}

// Fires the console's timer and checks that only what depends on the clock has changed. A long run
// stops at the first problem.
void Monkey::Tick(int times)
{
    Note(times == 1 ? QStringLiteral("timer tick") : QStringLiteral("%1 timer ticks").arg(times));
    const bool enabled = Core().IsEnabled();
    const Snapshot before = Take();
    for (int i = 0; i < times && problems_.isEmpty(); ++i) {
        ++counts_.ticks;
        TickOnce();
        // The state between two ticks is checked here. After the last tick this is left to
        // CheckEverything, which follows the event anyway.
        if (i + 1 < times) {
            CheckHouse();
            CheckWidgetFaces(false);
        }
    }
    // True for the entries that must stay the same. A tick may change the pots' age, the widgets'
    // faces, the clock and the frames, and nothing else.
    const auto notTheClock = [](const std::string& name) {
        return !name.ends_with(".coffee") && !name.starts_with("widget.") && name != "console.clock" &&
               name != "console.frames";
    };
    // On a locked console the timer stands still, so no entry is exempt, not even the clock.
    const QStringList changes = enabled ? Take().DifferencesFrom(before, notTheClock) : Take().DifferencesFrom(before);
    MONKEY_EXPECT(changes.isEmpty(),
                  QStringLiteral("%1 changed: ").arg(enabled ? "the timer" : "the timer of the locked console") +
                      changes.join(QStringLiteral("; ")));
}

// Predicts the phase, the coffee clock and every pot's age from their values before the tick, then
// fires the timer and compares.
void Monkey::TickOnce()
{
    const bool enabled = Core().IsEnabled();
    const int phase = Core().AnimationPhase();
    const int clock = Core().CoffeeClock();
    std::map<hc::TRoom*, std::int32_t> ages;
    for (hc::TRoom* room : Rooms())
        ages[room] = room->Coffee.GetAge();

    // Sends the timer's signal directly, so hundreds of ticks need no waiting. The connected
    // handlers have run when the call returns, which lets the next lines read the result.
    QMetaObject::invokeMethod(&screen_.Timer(), "timeout");

    // Tick already compares the whole snapshot for a locked console, so nothing is predicted here.
    if (!enabled)
        return;
    const int nextPhase = (phase + 1) % 4;
    // The clock goes back to 0 on reaching 1000 and drops the surplus. With an interval of 300 ms
    // it would run 0, 300, 600, 900 and then 0 again, not 200.
    const int nextClock = clock + Core().TimerInterval() >= 1000 ? 0 : clock + Core().TimerInterval();
    MONKEY_EXPECT(Core().AnimationPhase() == nextPhase && Core().CoffeeClock() == nextClock,
                  QStringLiteral("the clock went from phase %1, %2 ms to phase %3, %4 ms")
                      .arg(phase)
                      .arg(clock)
                      .arg(Core().AnimationPhase())
                      .arg(Core().CoffeeClock()));
    for (hc::TRoom* room : Rooms()) {
        // A pot ages by 1 only on the tick that sets the clock back to 0, and only in a room that
        // has coffee, has its widget and holds a brewed pot.
        const bool ages1 =
            nextClock == 0 && room->HasCoffee && room->CoffeeWidget != nullptr && room->Coffee.IsBrewed();
        MONKEY_EXPECT(room->Coffee.GetAge() == ages[room] + (ages1 ? 1 : 0),
                      QStringLiteral("the coffee of %1 went from age %2 to %3")
                          .arg(Text(room->DisplayName))
                          .arg(ages[room])
                          .arg(room->Coffee.GetAge()));
    }
    if (Core().DisplayAnimation()) {
        // The tables are indexed by the phase after the tick. Going from phase 3 to 0 shows
        // imgfanon3 and the first blink picture; each blink picture lasts two phases, each fan
        // picture one.
        static constexpr hc::Picture kFan[4] = {hc::Picture::imgfanon3, hc::Picture::imgfanon2, hc::Picture::imgfanon1,
                                                hc::Picture::imgfanon4};
        static constexpr hc::Picture kComputer[4] = {hc::Picture::imgcomputerblink1, hc::Picture::imgcomputerblink1,
                                                     hc::Picture::imgcomputerblink2, hc::Picture::imgcomputerblink2};
        const hc::AnimationState& animation = Core().Animation();
        MONKEY_EXPECT(animation.currentFanFrame == kFan[nextPhase] &&
                          animation.currentComputerFrame == kComputer[nextPhase],
                      QStringLiteral("phase %1 did not choose its frames").arg(nextPhase));
        // An animated tick has repainted the widgets, so the allowance for static faces ends here
        // and stays off until the animation is ticked on again.
        staleUntilTick_ = false;
        CheckWidgetFaces(true);
    }
}

// One action in an open dialog: Apply for rolls 0 to 14, Cancel for 15 to 20, the close box for 21
// to 25, and otherwise a change of its controls.
void Monkey::DialogEvent(hc::WidgetKind kind)
{
    DeviceDialogWindow& dialog = Dialog(kind);
    const int roll = dice_.Below(100);
    // About one event in four leaves the dialog.
    if (roll < 15) {
        ApplyDialog(kind, dialog);
    } else if (roll < 21) {
        LeaveDialog(kind, dialog, false);
    } else if (roll < 26) {
        LeaveDialog(kind, dialog, true);
    } else if (kind == hc::WidgetKind::Coffee && In<QPushButton>(dialog, "Button2").isEnabled()) {
        // The coffee dialog has no control to change: its buttons act.
        ApplyDialog(kind, dialog);
    } else {
        // Until Apply is pressed the controls are only the dialog's own. A change there must not
        // reach the house, the log, the widgets or the console. Message boxes are not compared
        // here, as CheckBoxes judges them by their text.
        const Snapshot before = Take();
        ChangeControls(kind, dialog);
        const QStringList changes = Take().DifferencesFrom(before, {"house.", "log.", "widget.", "console."});
        MONKEY_EXPECT(changes.isEmpty(),
                      QStringLiteral("a dialog control changed the house: ") + changes.join(QStringLiteral("; ")));
        MONKEY_EXPECT(dialog.isVisible(), QStringLiteral("the dialog closed on a change of its controls"));
    }
}

// Picks a change that fits the kind. Coffee arrives here only with a clean pot, as DialogEvent
// presses a button otherwise.
void Monkey::ChangeControls(hc::WidgetKind kind, DeviceDialogWindow& dialog)
{
    switch (kind) {
    case hc::WidgetKind::HVAC: ChangeThermostat(dialog); break;
    case hc::WidgetKind::Fan: {
        // The fan dialog has two groups: Settings for the power and RadioGroup1 for the speed. The
        // number of items is asked from the group, so the draw fits either.
        const bool power = dice_.Percent(40);
        auto& group = In<DialogRadioGroup>(dialog, power ? "Settings" : "RadioGroup1");
        const int index = dice_.Below(group.ItemCount());
        SelectInDialog(QStringLiteral("fan dialog"), dialog, group, index);
        break;
    }
    case hc::WidgetKind::Music: ChangeMusic(dialog); break;
    case hc::WidgetKind::Computer: {
        auto& group = In<DialogRadioGroup>(dialog, "RadioGroup1");
        const int index = dice_.Below(2);
        SelectInDialog(QStringLiteral("computer dialog"), dialog, group, index);
        break;
    }
    case hc::WidgetKind::Coffee:
        // With a clean pot, a click on "&Clean Pot", which cannot be
        // pressed, is all there is to change.
        Note(QStringLiteral("coffee dialog: click the disabled Clean Pot"));
        Click(In<QPushButton>(dialog, "Button2"));
        break;
    }
}

// Works one of the thermostat's controls: the mode, the box, the spinner, the track bar or the
// focus. The box and the thumb are two views of one setting, so after any of these they are
// compared again.
void Monkey::ChangeThermostat(DeviceDialogWindow& dialog)
{
    auto& box = In<QLineEdit>(dialog, "Thermosetting");
    auto& track = In<QSlider>(dialog, "TrackBar1");
    auto& spinner = In<UpDownSpinner>(dialog, "UpDown1");
    const int roll = dice_.Below(100);
    if (roll < 20) {
        auto& group = In<DialogRadioGroup>(dialog, "Settings");
        const int index = dice_.Below(3);
        SelectInDialog(QStringLiteral("thermostat"), dialog, group, index);
    } else if (roll < 42) {
        // Covers the limits 50 and 90, values just outside them, a single digit, texts that are no
        // number, and three characters for a box that holds two.
        static const std::vector<QString> texts = {
            QStringLiteral("7"),  QStringLiteral("68"), QStringLiteral("75"), QStringLiteral("50"),
            QStringLiteral("90"), QStringLiteral("49"), QStringLiteral("95"), QStringLiteral("7."),
            QStringLiteral("-5"), QStringLiteral("ab"), QStringLiteral("1e"), QStringLiteral("123"),
        };
        QString text = dice_.Percent(40) ? QString::number(dice_.Between(40, 99)) : dice_.Pick(texts);
        const bool over = dice_.Percent(70);
        Note(QStringLiteral("thermostat: type '%1'%2").arg(text, over ? " over the box" : ""));
        // Selecting all first makes the typed text replace the old one. Without it the characters
        // are added to the box, where a full one has no room for them.
        if (over)
            QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&box, text);
        MONKEY_EXPECT(box.text().size() <= 2, QStringLiteral("the setting box holds more than two characters"));
    } else if (roll < 48) {
        Note(QStringLiteral("thermostat: Backspace in the box"));
        QTest::keyClick(&box, Qt::Key_Backspace);
    } else if (roll < 62) {
        const bool up = dice_.Percent(50);
        Note(QStringLiteral("thermostat: spinner %1").arg(up ? "up" : "down"));
        const QString text = box.text();
        Click(up ? spinner.UpArrow() : spinner.DownArrow());
        // The step is predicted only from a two-digit text. From other texts the result is left to
        // the comparison of box and thumb at the end.
        if (IsTwoDigits(text)) {
            const int value = text.toInt();
            // The limit stops the step only in its own direction: 90 and 95 stay on up and 50 and
            // 49 stay on down, but 49 goes up to 50 and 95 goes down to 94.
            const int expected = up ? (value < 90 ? value + 1 : value) : (value > 50 ? value - 1 : value);
            MONKEY_EXPECT(box.text() == QString::number(expected),
                          QStringLiteral("the spinner made '%1' of '%2'").arg(box.text(), text));
        }
    } else if (roll < 76) {
        // A move of the user's sets the box to the thumb's setting.
        if (SlideTrackBar(QStringLiteral("thermostat"), track))
            MONKEY_EXPECT(box.text() == QString::number(90 - track.value()),
                          QStringLiteral("the box shows '%1' for the thumb at %2").arg(box.text()).arg(track.value()));
    } else {
        // Moving the focus away from the box starts its exit check, and moving it back makes
        // BoxEntryWatch read a new entry value. Focusing Cancel does not press it.
        MoveFocus(
            QStringLiteral("thermostat"), dialog,
            {&box, &track, &In<QPushButton>(dialog, "Cancel"), &In<DialogRadioGroup>(dialog, "Settings").Item(0)});
    }
    CheckThermostatInStep(dialog);
}

// Works the power group, the spinner, the track bar or the focus of the music dialog. Whichever it
// was, the label has to name the track bar's value afterwards.
void Monkey::ChangeMusic(DeviceDialogWindow& dialog)
{
    auto& track = In<QSlider>(dialog, "TrackBar1");
    auto& spinner = In<UpDownSpinner>(dialog, "UpDown1");
    const int roll = dice_.Below(100);
    if (roll < 25) {
        auto& group = In<DialogRadioGroup>(dialog, "Settings");
        const int index = dice_.Below(2);
        SelectInDialog(QStringLiteral("music dialog"), dialog, group, index);
    } else if (roll < 50) {
        const bool right = dice_.Percent(50);
        const int before = track.value();
        Note(QStringLiteral("music dialog: spinner %1").arg(right ? "right" : "left"));
        Click(right ? spinner.UpArrow() : spinner.DownArrow());
        // The up arrow is the right one and adds 1, the other takes 1 away. At 100 and at 0 the
        // volume stays where it is.
        const int expected = right ? std::min(before + 1, 100) : std::max(before - 1, 0);
        MONKEY_EXPECT(track.value() == expected,
                      QStringLiteral("the spinner moved the volume from %1 to %2").arg(before).arg(track.value()));
    } else if (roll < 85) {
        SlideTrackBar(QStringLiteral("music dialog"), track);
    } else {
        MoveFocus(QStringLiteral("music dialog"), dialog,
                  {&track, &In<QPushButton>(dialog, "Cancel"), &In<DialogRadioGroup>(dialog, "Settings").Item(0)});
    }
    const QString label = In<QLabel>(dialog, "VolumeLabel").text();
    MONKEY_EXPECT(label == QStringLiteral("Volume: %1").arg(track.value()),
                  QStringLiteral("the music dialog shows '%1' for the volume %2").arg(label).arg(track.value()));
}

// Selects an item by mouse, or in one case of five sends a key to it. The item clicked has to be
// selected; for a key no certain item is demanded.
void Monkey::SelectInDialog(const QString& dialogName, DeviceDialogWindow& dialog, DialogRadioGroup& group, int index)
{
    static const std::vector<Qt::Key> keys = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Space};
    QRadioButton& item = group.Item(index);
    if (dice_.Percent(20)) {
        const Qt::Key key = dice_.Pick(keys);
        Note(QStringLiteral("%1: press %2 on %3 %4")
                 .arg(dialogName, QKeySequence(key).toString(), group.title(), item.text()));
        // The item must hold the focus in an active window, or the key would not act as it does
        // for a user who came with Tab.
        Activate(dialog);
        item.setFocus(Qt::TabFocusReason);
        QTest::keyClick(&item, key);
        return;
    }
    Note(QStringLiteral("%1: select %2 %3").arg(dialogName, group.title(), item.text()));
    ClickIndicator(item);
    MONKEY_EXPECT(group.ItemIndex() == index, QStringLiteral("the %1's item did not take the click").arg(dialogName));
}

// Moves the thumb by a click, a key or a drag, and returns whether the slider reported a user's
// action. ChangeThermostat demands that the box follow only then, as a box of '7' beside an
// unmoved thumb is allowed.
bool Monkey::SlideTrackBar(const QString& dialogName, QSlider& track)
{
    QSignalSpy moves(&track, &QAbstractSlider::actionTriggered);
    static const std::vector<Qt::Key> keys = {Qt::Key_Up,     Qt::Key_Down,     Qt::Key_Left, Qt::Key_Right,
                                              Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
    const int way = dice_.Below(10);
    if (way < 2) {
        const QPoint at(dice_.Below(track.width()), dice_.Below(track.height()));
        Note(QStringLiteral("%1: click the track bar at %2, %3").arg(dialogName).arg(at.x()).arg(at.y()));
        Click(track, at);
    } else if (way < 6) {
        const Qt::Key key = dice_.Pick(keys);
        Note(QStringLiteral("%1: key %2 on the track bar").arg(dialogName, QKeySequence(key).toString()));
        QTest::keyClick(&track, key);
    } else {
        const int position = dice_.Between(track.minimum(), track.maximum());
        Note(QStringLiteral("%1: drag the thumb to %2").arg(dialogName).arg(position));
        // The position is changed while the thumb is held, which the slider reports as a user's
        // action; setValue would not be. A drag to where the thumb already stands reports nothing.
        track.setSliderDown(true);
        track.setSliderPosition(position);
        track.setSliderDown(false);
    }
    return !moves.isEmpty();
}

// Moves the focus by Tab or straight to one of the given controls, which must not be an empty
// list. The events are handled at once, so an exit check of the control just left has run before
// the caller's next check.
void Monkey::MoveFocus(const QString& dialogName, DeviceDialogWindow& dialog, const std::vector<QWidget*>& controls)
{
    Activate(dialog);
    if (dice_.Percent(30)) {
        Note(QStringLiteral("%1: Tab").arg(dialogName));
        // Tab goes to the control that has the dialog's focus, or to the dialog itself when none
        // has it yet.
        QWidget* focus = dialog.focusWidget() != nullptr ? dialog.focusWidget() : &dialog;
        QTest::keyClick(focus, Qt::Key_Tab);
        QCoreApplication::processEvents();
        return;
    }
    QWidget* control = dice_.Pick(controls);
    Note(QStringLiteral("%1: focus %2")
             .arg(dialogName,
                  control->objectName().isEmpty() ? control->metaObject()->className() : control->objectName()));
    // The mouse reason makes this a real change of control; BoxEntryWatch would take a change of
    // activation for no exit.
    control->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
}

// Presses the button in two halves. While it is held down the controls are read and the result is
// predicted; after the release the room's device is compared with that prediction. Reading later
// would be too late, since the dialog is gone and the box may have been set back.
void Monkey::ApplyDialog(hc::WidgetKind kind, DeviceDialogWindow& dialog)
{
    const bool coffee = kind == hc::WidgetKind::Coffee;
    const char* buttonName = coffee ? (dice_.Percent(60) ? "Button1" : "Button2") : "Apply";
    auto& button = In<QPushButton>(dialog, buttonName);
    // With a clean pot Clean Pot cannot be pressed, and Make Fresh Pot is taken instead. The name
    // is changed too, because the check at the end decides by it.
    if (!button.isEnabled())
        buttonName = "Button1";
    QPushButton& apply = In<QPushButton>(dialog, buttonName);
    // Read before the press, as the dialog will have been left when the room is checked.
    hc::TRoom* room = dialog.CurrentRoom();
    const bool key = dice_.Percent(25);
    Note(QStringLiteral("%1 dialog of %2: press %3%4")
             .arg(KindName(kind), room != nullptr ? Text(room->DisplayName) : QStringLiteral("no room"), apply.text(),
                  key ? QStringLiteral(" with the Space key") : QString()));
    if (!dialog.isActiveWindow() && dice_.Percent(50))
        Activate(dialog);
    const std::size_t logBefore = Core().Log().size();
    const Snapshot before = Take();
    // A press of the mouse takes the focus from the setting box, when it had
    // it; a key sent to the button leaves the focus where it is.
    const bool leavesTheBox =
        kind == hc::WidgetKind::HVAC && !key && dialog.focusWidget() == &In<QLineEdit>(dialog, "Thermosetting");

    if (key) {
        QTest::keyPress(&apply, Qt::Key_Space);
    } else {
        Activate(dialog);
        QTest::mousePress(&apply, Qt::LeftButton);
    }
    // The press holds the button down: the box's exit check waits for the
    // release and runs before Apply's click.
    QCoreApplication::processEvents();
    // What Apply will compose from.
    const auto index = [this, &dialog](const char* name) { return In<DialogRadioGroup>(dialog, name).ItemIndex(); };
    // Only the values that belong to the dialog's kind are filled in below; the others are not
    // looked at.
    int mode = -1;
    int setting = 0;
    int volume = 0;
    switch (kind) {
    case hc::WidgetKind::HVAC: {
        mode = index("Settings");
        // A setting is valid from 50 to 90, both included, and only as two digits.
        const auto valid = [](const QString& text) {
            return IsTwoDigits(text) && text.toInt() >= 50 && text.toInt() <= 90;
        };
        QString text = In<QLineEdit>(dialog, "Thermosetting").text();
        // The exit check, after the release: an invalid box takes the value
        // it held when it gained the focus; Apply's own check then finds the
        // box as the exit check left it.
        const int track = In<QSlider>(dialog, "TrackBar1").value();
        // The held press took the focus from an invalid box, so the exit check will act before
        // Apply does. In the other cases the box stays as it is until Apply reads it.
        if (leavesTheBox && !valid(text)) {
            ++counts_.heldApplies;
            // Restored, the box moves the thumb as any text of two characters
            // or more does; should that value be out of range too, the box
            // takes the thumb's value.
            const int entry = hc::ReadWholeNumber(thermostatBoxOnEntry_.toStdString())
                                  .value_or(room != nullptr ? room->HVAC.GetThermostat() : 0);
            const QString restored = QString::number(entry);
            // Three cases: an entry of 72 is valid and is used. An entry of 95 has two characters,
            // moves the thumb to its end and gives 90. An entry of 7 leaves the thumb alone, so
            // with the thumb at 15 the setting becomes 75.
            setting = valid(restored) ? entry : restored.size() >= 2 ? std::clamp(entry, 50, 90) : 90 - track;
        } else {
            // Apply uses a valid box as it is and falls back on the thumb otherwise: a box of '7'
            // with the thumb at 20 gives 70.
            setting = valid(text) ? text.toInt() : 90 - track;
        }
        break;
    }
    case hc::WidgetKind::Fan:
        mode = index("Settings");
        // This is the item's index, one less than the speed, or negative when no speed is
        // selected.
        setting = index("RadioGroup1");
        break;
    case hc::WidgetKind::Music:
        mode = index("Settings");
        volume = In<QSlider>(dialog, "TrackBar1").value();
        break;
    case hc::WidgetKind::Computer: mode = index("RadioGroup1"); break;
    case hc::WidgetKind::Coffee: break;
    }
    // Kept for a fan dialog without a selected speed, where Apply has to leave the speed as it
    // was.
    const std::int32_t speedBefore = room != nullptr ? room->Fan.GetSpeed() : 0;
    if (key)
        QTest::keyRelease(&apply, Qt::Key_Space);
    else
        QTest::mouseRelease(&apply, Qt::LeftButton);
    // The exit check, the click and the closing of the dialog all have to be over before anything
    // is compared.
    QCoreApplication::processEvents();

    ++counts_.applies[static_cast<int>(kind)];
    // Also tells the monkey's model that the console is unlocked again, with or without a room to
    // check.
    LeftDialog(kind, dialog);
    if (room == nullptr)
        return;
    switch (kind) {
    case hc::WidgetKind::HVAC: {
        const hc::THVAC& hvac = room->HVAC;
        // Off needs both heat and air conditioning off; the other two modes ask only for their own
        // system.
        const bool modeHolds = mode == 0   ? (!hvac.IsACOn() && !hvac.IsHeatOn())
                               : mode == 1 ? hvac.IsHeatOn()
                                           : hvac.IsACOn();
        MONKEY_EXPECT(modeHolds && hvac.GetThermostat() == setting,
                      QStringLiteral("Apply with mode %1 and setting %2 left ac %3, heat %4, setting %5")
                          .arg(mode)
                          .arg(setting)
                          .arg(hvac.IsACOn())
                          .arg(hvac.IsHeatOn())
                          .arg(hvac.GetThermostat()));
        break;
    }
    case hc::WidgetKind::Fan:
        // Item 0 stands for speed 1, so the index is raised by one. Switching the fan off still
        // applies the speed chosen.
        MONKEY_EXPECT(room->Fan.IsOn() == (mode == 1) &&
                          room->Fan.GetSpeed() == (setting >= 0 ? setting + 1 : speedBefore),
                      QStringLiteral("Apply with power %1 and speed %2 left the fan on %3 at speed %4")
                          .arg(mode)
                          .arg(setting + 1)
                          .arg(room->Fan.IsOn())
                          .arg(room->Fan.GetSpeed()));
        break;
    case hc::WidgetKind::Music:
        MONKEY_EXPECT(room->Music.IsOn() == (mode == 0) && room->Music.GetVolume() == volume,
                      QStringLiteral("Apply with power %1 and volume %2 left the music on %3 at %4")
                          .arg(mode)
                          .arg(volume)
                          .arg(room->Music.IsOn())
                          .arg(room->Music.GetVolume()));
        break;
    case hc::WidgetKind::Computer:
        MONKEY_EXPECT(
            room->Computer.IsOn() == (mode == 0),
            QStringLiteral("Apply with power %1 left the computer on %2").arg(mode).arg(room->Computer.IsOn()));
        break;
    case hc::WidgetKind::Coffee: {
        // The name is compared by its characters, as it may have been replaced above when Clean
        // Pot was disabled.
        const bool brew = QLatin1String(buttonName) == QLatin1String("Button1");
        // Both buttons set the age back: a fresh pot starts at 0, and so does a cleaned one.
        MONKEY_EXPECT(room->Coffee.IsBrewed() == brew && room->Coffee.GetAge() == 0,
                      QStringLiteral("%1 left the pot brewed %2 at age %3")
                          .arg(brew ? "Make Fresh Pot" : "Clean Pot")
                          .arg(room->Coffee.IsBrewed())
                          .arg(room->Coffee.GetAge()));
        break;
    }
    }
    // A coffee button composes exactly one statement. The other dialogs get -1, which leaves the
    // number open and checks the pairs only.
    CheckComposedStatements(logBefore, coffee ? 1 : -1);
    // Only statements change the house; other rooms' rows are compared
    // by the statements' own outcome, so here only the clock must hold.
    const QStringList changes =
        Take().DifferencesFrom(before, {"console.clock", "console.frames", "console.displayAnimation"});
    MONKEY_EXPECT(changes.isEmpty(), QStringLiteral("Apply changed: ") + changes.join(QStringLiteral("; ")));
}

// Leaves a dialog without applying it, through the window's close or through its button, which is
// Button3 in the coffee dialog. Edits made in the controls have to be lost: the house, the log and
// the widgets stay as they were.
void Monkey::LeaveDialog(hc::WidgetKind kind, DeviceDialogWindow& dialog, bool closeBox)
{
    const char* buttonName = kind == hc::WidgetKind::Coffee ? "Button3" : "Cancel";
    Note(QStringLiteral("%1 dialog: %2")
             .arg(KindName(kind), closeBox ? QStringLiteral("close box") : In<QPushButton>(dialog, buttonName).text()));
    if (!dialog.isActiveWindow() && dice_.Percent(50))
        Activate(dialog);
    // Taken after the possible activation, so only the leaving itself is compared. The 'console.'
    // entries are left out because the lock opens.
    const Snapshot before = Take();
    if (closeBox)
        dialog.close();
    else
        Click(In<QPushButton>(dialog, buttonName));
    ++counts_.leaves[static_cast<int>(kind)];
    LeftDialog(kind, dialog);
    const QStringList changes = Take().DifferencesFrom(before, {"house.", "log.", "widget."});
    MONKEY_EXPECT(changes.isEmpty(), QStringLiteral("leaving a dialog changed: ") + changes.join(QStringLiteral("; ")));
}

// The common end of Apply, Cancel and the close box. The console must be usable again even when
// another dialog is still shown, and no statement may wait in the queue.
void Monkey::LeftDialog(hc::WidgetKind kind, DeviceDialogWindow& dialog)
{
    MONKEY_EXPECT(!dialog.isVisible(), QStringLiteral("the %1 dialog is still shown").arg(KindName(kind)));
    MONKEY_EXPECT(Core().IsEnabled(), QStringLiteral("the console is still locked after leaving the dialog"));
    MONKEY_EXPECT(Core().PendingCommands().empty(), QStringLiteral("statements were left in the queue"));
    // Set after the checks and before CheckConsole runs at the end of the event, which would
    // otherwise still expect the lock.
    expectEnabled_ = true;
}

// Help screens do not count, as they do not hold the console.
bool Monkey::AnyDialogShown()
{
    for (const hc::WidgetKind kind : hc::kEveryWidgetKind) {
        if (Dialog(kind).isVisible())
            return true;
    }
    return false;
}

// Acts in an open help screen: its leave button, its close box, the button for the other screen,
// or keys in the text. Step offers this only while at least one is shown, so the pick has
// something to choose from.
void Monkey::HelpEvent()
{
    std::vector<bool> shown;
    for (bool command : {true, false}) {
        if (Help(command).isVisible())
            shown.push_back(command);
    }
    const bool command = dice_.Pick(shown);
    HelpScreenWindow& help = Help(command);
    const QString name = command ? QStringLiteral("command help") : QStringLiteral("console help");
    const Snapshot before = Take();
    const int roll = dice_.Below(100);
    bool leaves = false;
    if (roll < 35) {
        Note(name + QStringLiteral(": ") + HelpLeaveButton(command).text());
        Click(HelpLeaveButton(command));
        leaves = true;
    } else if (roll < 55) {
        Note(name + QStringLiteral(": close box"));
        help.close();
        leaves = true;
    } else if (roll < 80) {
        Note(name + QStringLiteral(": ") + HelpOtherButton(command).text());
        Click(HelpOtherButton(command));
        // Opening the other screen leaves this one open, so both can be shown together.
        MONKEY_EXPECT(Help(!command).isVisible() && help.isVisible(),
                      QStringLiteral("the other help screen did not open beside this one"));
    } else {
        Note(name + QStringLiteral(": scroll, click and type into the text"));
        // Compared after a click, a page down and a typed letter. The letter would show up in the
        // text if the field took input.
        const QString text = help.Memo1().toPlainText();
        Click(*help.Memo1().viewport());
        QTest::keyClick(&help.Memo1(), Qt::Key_PageDown);
        QTest::keyClick(&help.Memo1(), Qt::Key_X);
        MONKEY_EXPECT(help.Memo1().toPlainText() == text, QStringLiteral("typing changed the help text"));
    }
    if (leaves) {
        ++counts_.helpLeaves;
        MONKEY_EXPECT(!help.isVisible(), QStringLiteral("the help screen is still shown"));
        MONKEY_EXPECT(Core().IsEnabled(), QStringLiteral("leaving help did not give the console back"));
        // Leaving help unlocks the console without regard to open dialogs, so the model is set
        // without asking for them. The next click on a widget can then open a second dialog.
        expectEnabled_ = true;
    }
    // Holds for each of the actions above, whether or not the screen was left. The lock and the
    // windows may change, so they are not compared.
    const QStringList changes = Take().DifferencesFrom(before, {"house.", "log.", "widget."});
    MONKEY_EXPECT(changes.isEmpty(), QStringLiteral("the help screen changed: ") + changes.join(QStringLiteral("; ")));
    MONKEY_EXPECT(help.Memo1().isReadOnly(), QStringLiteral("the help text became editable"));
}

} // namespace hcgui::test::monkey
