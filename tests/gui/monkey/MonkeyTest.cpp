// A monkey on the desktop console: a long, seeded random walk of user events
// over the real program (the console, the five device dialogs and the two
// help screens, as start-up creates them), with the house's rules checked
// after every single event.
//
// The walk is reproducible: the seed comes from HOUSE_MONKEY_SEED (a fixed
// one otherwise) and the length from HOUSE_MONKEY_EVENTS; a failure names
// the seed, the event number and the last events, so that
//     HOUSE_MONKEY_SEED=<seed> HOUSE_MONKEY_EVENTS=<event> gui_monkey randomWalk
// replays it up to the event that broke a rule. HOUSE_MONKEY_TRACE=1 prints
// every event as it runs.
//
// Nothing here sleeps. The console's timer is stopped and ticked by the walk
// itself; events are posted only where the program posts them, and flushed
// with one processEvents() after each event.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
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

#include "app/HouseApp.h"
#include "console/CommandLineEdit.h"
#include "console/ConsoleScreen.h"
#include "console/MessageBoxReporter.h"
#include "console/RadioGroupBox.h"
#include "console/WidgetButton.h"
#include "console/WidgetDisplay.h"
#include "dialogs/DeviceDialogSet.h"
#include "dialogs/DeviceDialogWindow.h"
#include "dialogs/DialogRadioGroup.h"
#include "dialogs/UpDownSpinner.h"
#include "help/CommandHelpScreen.h"
#include "help/ConsoleHelpScreen.h"
#include "help/HelpScreenWindow.h"
#include "house/RoomTable.h"

namespace hcgui::test {
namespace {

constexpr std::uint64_t kDefaultSeed = 20240611;
constexpr int kDefaultEvents = 5000;
constexpr int kRecentEvents = 20;

// Below the lowest setting and above the highest, so that the walk also
// tries what the validation refuses.
constexpr int kTypedSettingLow = 45;
constexpr int kTypedSettingHigh = 95;

const QString kSecurityWarning = QStringLiteral(
    "Warning: security system is still active.  You should de-activate security system before the security "
    "system timer triggers an alarm.");
const QString kGarageWarning = QStringLiteral(
    "Warning: Garage door is open.  You should close garage door before the security system activation timer "
    "triggers an alarm.");
const QString kRangeMessage =
    QStringLiteral("Entered value for thermostat setting must be numeric value between 50 and 90 degrees F.");
const QString kEchoPrefix = QStringLiteral("User command: ");

std::uint64_t SeedFromEnvironment()
{
    bool ok = false;
    const qulonglong seed = qEnvironmentVariable("HOUSE_MONKEY_SEED").toULongLong(&ok);
    return ok ? seed : kDefaultSeed;
}

int EventsFromEnvironment()
{
    bool ok = false;
    const int events = qEnvironmentVariableIntValue("HOUSE_MONKEY_EVENTS", &ok);
    return ok && events > 0 ? events : kDefaultEvents;
}

// The only source of chance. mt19937_64 is the same sequence on every
// platform, and the reductions below are written out, so a seed replays the
// same walk wherever it runs.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : engine_(seed) {}
    int Below(int n) { return static_cast<int>(engine_() % static_cast<std::uint64_t>(n)); }
    int Between(int low, int high) { return low + Below(high - low + 1); }
    bool Percent(int percent) { return Below(100) < percent; }
    template <class T>
    T Pick(const std::vector<T>& values)
    {
        return values[static_cast<std::size_t>(Below(static_cast<int>(values.size())))];
    }

private:
    std::mt19937_64 engine_;
};

// Input that no enabled control takes (the console locked, a label under the
// pointer) makes QTest warn that nobody accepted it, and the offscreen
// platform warns that it cannot raise a window; the walk does both by design
// thousands of times, so these warnings are kept out of the output.
QtMessageHandler previousHandler = nullptr;

void HideUnacceptedInput(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg && (text.endsWith(QLatin1String("not accepted by receiving widget")) ||
                                 text == QLatin1String("This plugin does not support raise()")))
        return;
    if (previousHandler != nullptr)
        previousHandler(type, context, text);
}

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

QString Name(hc::Picture picture)
{
    const std::string_view name = hc::PictureName(picture);
    return name.empty() ? QStringLiteral("none") : QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

const char* KindName(hc::WidgetKind kind)
{
    static constexpr const char* kNames[] = {"HVAC", "fan", "music", "computer", "coffee"};
    return kNames[static_cast<int>(kind)];
}

bool IsTwoDigits(const QString& text)
{
    return text.size() == 2 && text.at(0).isDigit() && text.at(1).isDigit();
}

// One of the console's widgets, with the room the widget table binds it to.
struct BoundWidget {
    WidgetButton* button;
    hc::WidgetKind kind;
    hc::TRoom* room;
    QString name;
};

// Everything that a user could see change, as named fields, so that two
// moments can be compared and a difference reported by name. The names are
// the same for every snapshot of a run and kept once.
class Snapshot {
public:
    explicit Snapshot(std::vector<std::string>& names) : names_(names) {}

    // The name is only built for the first snapshot of the run.
    template <class MakeName>
    void Add(const MakeName& name, std::string value)
    {
        if (values_.size() == names_.size())
            names_.push_back(name());
        values_.push_back(std::move(value));
    }

    // The fields that differ, among those whose name starts with one of the
    // prefixes (all of them when there are none).
    QStringList DifferencesFrom(const Snapshot& before, const std::vector<std::string_view>& prefixes = {}) const
    {
        return DifferencesFrom(before, [&prefixes](const std::string& name) {
            return prefixes.empty() || std::any_of(prefixes.begin(), prefixes.end(),
                                                   [&](std::string_view p) { return name.starts_with(p); });
        });
    }

    // The fields that differ, among those the filter keeps.
    template <class Filter>
    QStringList DifferencesFrom(const Snapshot& before, const Filter& compared) const
    {
        QStringList differences;
        if (values_.size() != before.values_.size())
            differences << QStringLiteral("the snapshot changed its shape");
        for (std::size_t i = 0; i < values_.size() && i < before.values_.size(); ++i) {
            const std::string& name = names_[i];
            if (!compared(name))
                continue;
            if (before.values_[i] != values_[i])
                differences << QStringLiteral("%1: '%2' became '%3'")
                                   .arg(Text(name), Text(before.values_[i]), Text(values_[i]));
        }
        return differences;
    }

private:
    std::vector<std::string>& names_;
    std::vector<std::string> values_;
};

// A rule of the walk: the text that describes the broken rule is only
// composed when it broke, which keeps the thousands of checks per second cheap.
#define MONKEY_EXPECT(holds, problem) \
    do {                              \
        if (!(holds))                 \
            Fail(problem);            \
    } while (false)

class Monkey {
public:
    struct Counts {
        int events = 0;
        int ticks = 0;
        int lockedAttempts = 0;
        int typedStatements = 0;
        int logTrims = 0;
        int helpLeaves = 0;
        int secondDialogs = 0;
        std::array<int, 5> applies{};  // by hc::WidgetKind
        std::array<int, 5> leaves{};   // Cancel, "&No change" and the close box
        int oldCoffee = 0;             // events after which a widget showed "Age: OLD"
        int warnings = 0;              // the panel's two warnings
        int rangeMessages = 0;         // the thermostat's range message
        int integerMessages = 0;       // the thermostat spinner's "not a valid integer"
    };

    Monkey(HouseApp& app, std::uint64_t seed) : app_(app), screen_(app.ConsoleScreen()), dice_(seed), seed_(seed)
    {
        for (const hc::WidgetRow& row : hc::kWidgetTable) {
            hc::TRoom* room = Core().House().FindRoomByName(row.room);
            for (const hc::WidgetKind kind : hc::kEveryWidgetKind) {
                const std::string_view name = row.Widget(kind);
                if (!name.empty())
                    widgets_.push_back({screen_.Button(name), kind, room, QString::fromUtf8(name.data(), name.size())});
            }
        }
        helpButton1_ = screen_.findChild<QPushButton*>(QStringLiteral("Button1"), Qt::FindDirectChildrenOnly);
        helpButton2_ = screen_.findChild<QPushButton*>(QStringLiteral("Button2"), Qt::FindDirectChildrenOnly);
        trace_ = qEnvironmentVariableIntValue("HOUSE_MONKEY_TRACE") != 0;
    }

    // The text of every message box, in order; the caller's hook fills it.
    QStringList boxes;

    // Checks the starting state, then runs the events; returns the report
    // of the first broken rule, or an empty text when every rule held.
    QString Run(int events)
    {
        CheckStartingState();
        CheckEverything();
        if (!problems_.isEmpty())
            return Report(0, events);
        for (int number = 1; number <= events; ++number) {
            number_ = number;
            ++counts_.events;
            Step();
            QCoreApplication::processEvents();
            CheckEverything();
            if (!problems_.isEmpty())
                return Report(number, events);
        }
        return {};
    }

    const Counts& Tally() const { return counts_; }

    // The end of a walk: the user leaves every dialog, then closes the
    // console, which ends the program whatever help screen is still shown.
    QString CloseTheConsole()
    {
        number_ = counts_.events + 1;
        for (int kind = 0; kind < 5; ++kind) {
            DeviceDialogWindow& dialog = Dialog(static_cast<hc::WidgetKind>(kind));
            if (dialog.isVisible())
                LeaveDialog(static_cast<hc::WidgetKind>(kind), dialog, false);
        }
        Note(QStringLiteral("close the console window"));
        QSignalSpy closed(&screen_, &TConsoleScreen::Closed);
        screen_.close();
        MONKEY_EXPECT(closed.count() == 1 && !screen_.isVisible(), QStringLiteral("the console did not close"));
        return problems_.isEmpty() ? QString() : Report(number_, counts_.events);
    }

private:
    // --- the program's parts --------------------------------------------
    hc::TCommandConsole& Core() { return app_.Console(); }
    DeviceDialogWindow& Dialog(hc::WidgetKind kind) { return *app_.Dialogs().Dialog(kind); }
    HelpScreenWindow& Help(bool command)
    {
        if (command)
            return app_.CommandHelpScreen();
        return app_.ConsoleHelpScreen();
    }
    // The command help leaves with Button1, the console help with Button2.
    QPushButton& HelpLeaveButton(bool command) { return command ? Help(true).Button1() : Help(false).Button2(); }
    QPushButton& HelpOtherButton(bool command) { return command ? Help(true).Button2() : Help(false).Button1(); }

    template <class Control>
    Control& In(QWidget& window, const char* name)
    {
        Control* control = window.findChild<Control*>(QLatin1String(name));
        if (control == nullptr)
            qFatal("no control %s in %s", name, qPrintable(window.objectName()));
        return *control;
    }

    std::vector<hc::TRoom*> Rooms()
    {
        std::vector<hc::TRoom*> rooms;
        for (hc::TRoom* room = Core().House().RoomList; room != nullptr; room = room->Next)
            rooms.push_back(room);
        return rooms;
    }

    // --- bookkeeping ----------------------------------------------------
    void Note(const QString& what)
    {
        event_ = what;
        recent_.push_back(QStringLiteral("#%1 %2").arg(number_).arg(what));
        if (recent_.size() > kRecentEvents)
            recent_.pop_front();
        if (trace_) {
            const QWidget* active = QApplication::activeWindow();
            const QWidget* focus = QApplication::focusWidget();
            qInfo("#%d %s [active: %s, focus: %s]", number_, qPrintable(what),
                  active != nullptr ? qPrintable(active->objectName()) : "none",
                  focus != nullptr
                      ? qPrintable(focus->objectName() + QLatin1Char('/') + focus->metaObject()->className())
                      : "none");
        }
    }

    void Fail(const QString& problem) { problems_ << problem; }

    QString Report(int number, int events) const
    {
        QString report = QStringLiteral("monkey seed %1, event %2 of %3 (%4) broke:\n  %5\n")
                             .arg(seed_)
                             .arg(number)
                             .arg(events)
                             .arg(number == 0 ? QStringLiteral("the start") : event_)
                             .arg(problems_.join(QStringLiteral("\n  ")));
        report += QStringLiteral("replay: HOUSE_MONKEY_SEED=%1 HOUSE_MONKEY_EVENTS=%2\nlast events:\n")
                      .arg(seed_)
                      .arg(number);
        for (const QString& line : recent_)
            report += QStringLiteral("  ") + line + QLatin1Char('\n');
        return report;
    }

    Snapshot Take()
    {
        Snapshot shot(snapshotNames_);
        const auto flag = [](bool value) { return std::string(value ? "1" : "0"); };
        const auto number = [](auto value) { return std::to_string(value); };
        for (hc::TRoom* room : Rooms()) {
            const auto named = [room](const char* part) {
                return [room, part] { return "house." + room->RoomKeyword + "." + part; };
            };
            const hc::THVAC& hvac = room->HVAC;
            shot.Add(named("hvac"), "ac " + flag(hvac.IsACOn()) + " heat " + flag(hvac.IsHeatOn()) + " ambient " +
                                        number(hvac.GetAmbient()) + " setting " + number(hvac.GetThermostat()));
            shot.Add(named("fan"), "on " + flag(room->Fan.IsOn()) + " speed " + number(room->Fan.GetSpeed()));
            shot.Add(named("music"), "on " + flag(room->Music.IsOn()) + " volume " + number(room->Music.GetVolume()));
            shot.Add(named("computer"), "on " + flag(room->Computer.IsOn()));
            shot.Add(named("coffee"),
                     "brewed " + flag(room->Coffee.IsBrewed()) + " age " + number(room->Coffee.GetAge()));
        }
        const auto fixed = [](const char* name) { return [name] { return std::string(name); }; };
        shot.Add(fixed("house.garagedoor"), flag(Core().House().GarageDoor->IsOpen()));
        shot.Add(fixed("house.security"), flag(Core().House().SecuritySystem->IsActive()));
        for (const BoundWidget& widget : widgets_)
            shot.Add([&widget] { return "widget." + widget.name.toStdString(); },
                     widget.button->text().toStdString() + " | " +
                         std::string(hc::PictureName(widget.button->Glyph())));
        const std::deque<std::string>& log = Core().Log();
        shot.Add(fixed("log.size"), number(log.size()));
        shot.Add(fixed("log.first"), log.empty() ? std::string() : log.front());
        shot.Add(fixed("log.last"), log.empty() ? std::string() : log.back());
        shot.Add(fixed("console.commandLine"), screen_.CommandLine().text().toStdString());
        shot.Add(fixed("console.garageGroup"), number(screen_.GarageGroup().ItemIndex()));
        shot.Add(fixed("console.securityGroup"), number(screen_.SecurityGroup().ItemIndex()));
        shot.Add(fixed("console.displayAnimation"), flag(screen_.DisplayAnimationBox().isChecked()));
        shot.Add(fixed("console.clock"),
                 "phase " + number(Core().AnimationPhase()) + " coffee " + number(Core().CoffeeClock()));
        const hc::AnimationState& animation = Core().Animation();
        const auto frame = [](const std::optional<hc::Picture>& picture) {
            return picture ? std::string(hc::PictureName(*picture)) : std::string("none");
        };
        shot.Add(fixed("console.frames"),
                 "fan " + frame(animation.currentFanFrame) + " computer " + frame(animation.currentComputerFrame));
        shot.Add(fixed("console.enabled"), flag(Core().IsEnabled()));
        for (int kind = 0; kind < 5; ++kind)
            shot.Add([kind] { return std::string("window.") + KindName(static_cast<hc::WidgetKind>(kind)); },
                     flag(Dialog(static_cast<hc::WidgetKind>(kind)).isVisible()));
        shot.Add(fixed("window.commandHelp"), flag(Help(true).isVisible()));
        shot.Add(fixed("window.consoleHelp"), flag(Help(false).isVisible()));
        shot.Add(fixed("boxes"),
                 number(boxes.size()) + (boxes.isEmpty() ? std::string() : " " + boxes.back().toStdString()));
        return shot;
    }

    // --- the walk -------------------------------------------------------
    struct Choice {
        int weight;
        std::function<void()> run;
    };

    void Step()
    {
        std::vector<Choice> menu;
        const auto add = [&menu](int weight, std::function<void()> run) { menu.push_back({weight, std::move(run)}); };

        // While a dialog holds the console, fewer of the user's tries go to it.
        const int console = Core().IsEnabled() ? 3 : 1;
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
        if (!Core().IsEnabled())
            add(1, [this] { TryToCloseTheConsole(); });

        std::vector<hc::WidgetKind> shown;
        for (int kind = 0; kind < 5; ++kind) {
            if (Dialog(static_cast<hc::WidgetKind>(kind)).isVisible())
                shown.push_back(static_cast<hc::WidgetKind>(kind));
        }
        if (!shown.empty())
            add(45, [this, shown] { DialogEvent(dice_.Pick(shown)); });
        if (Help(true).isVisible() || Help(false).isVisible())
            add(8, [this] { HelpEvent(); });

        int total = 0;
        for (const Choice& choice : menu)
            total += choice.weight;
        int roll = dice_.Below(total);
        for (const Choice& choice : menu) {
            if (roll < choice.weight) {
                choice.run();
                return;
            }
            roll -= choice.weight;
        }
    }

    // Runs a user's action on the console. While a dialog holds the console
    // locked, the same action is a mere attempt: nothing may change.
    void OnConsole(const QString& what, const std::function<void()>& action, const std::function<void()>& check)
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
        const Snapshot before = Take();
        action();
        QCoreApplication::processEvents();
        const QStringList changes = Take().DifferencesFrom(before);
        MONKEY_EXPECT(changes.isEmpty(), QStringLiteral("the locked console took the user's input: ") +
                                             changes.join(QStringLiteral("; ")));
    }

    void ClickWidget()
    {
        // Each kind as often as the others: the computers and coffee pots
        // have three widgets each, the HVAC and music systems eighteen.
        const auto kind = static_cast<hc::WidgetKind>(dice_.Below(5));
        std::vector<const BoundWidget*> ofKind;
        for (const BoundWidget& candidate : widgets_) {
            if (candidate.kind == kind)
                ofKind.push_back(&candidate);
        }
        const BoundWidget& widget = *dice_.Pick(ofKind);
        const bool twice = dice_.Percent(10);
        DeviceDialogWindow& dialog = Dialog(widget.kind);
        const bool wasShown = dialog.isVisible();
        const bool otherShown = AnyDialogShown();
        hc::TRoom* const roomBefore = dialog.CurrentRoom();
        const Snapshot before = Take();
        OnConsole(
            QStringLiteral("%1 %2 (%3 of %4)")
                .arg(twice ? "double-click" : "click", widget.name, KindName(widget.kind),
                     Text(widget.room->DisplayName)),
            [&] {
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
                MONKEY_EXPECT(dialog.isVisible(),
                              QStringLiteral("the %1 dialog did not open").arg(KindName(widget.kind)));
                MONKEY_EXPECT(dialog.CurrentRoom() == widget.room,
                              QStringLiteral("the dialog opened for another room than the widget's"));
                expectEnabled_ = false;
                CheckFilled(widget.kind, *widget.room);
                const QStringList changes = Take().DifferencesFrom(before, {"house.", "widget.", "log.", "boxes"});
                MONKEY_EXPECT(changes.isEmpty(),
                              QStringLiteral("opening a dialog changed: ") + changes.join(QStringLiteral("; ")));
            });
    }

    void ClickConsoleRadioItem()
    {
        const bool garage = dice_.Percent(50);
        const int index = dice_.Below(2);
        RadioGroupBox& group = garage ? screen_.GarageGroup() : screen_.SecurityGroup();
        const int selected = group.ItemIndex();
        const int otherSelected = (garage ? screen_.SecurityGroup() : screen_.GarageGroup()).ItemIndex();
        const std::size_t logBefore = Core().Log().size();
        const int boxesBefore = boxes.size();
        const Snapshot before = Take();
        // A keyboard user reaches the item with Tab and moves with the
        // arrows, or selects the focused item with Space.
        static const std::vector<Qt::Key> keys = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Space};
        const std::optional<Qt::Key> key = dice_.Percent(30) ? std::optional(dice_.Pick(keys)) : std::nullopt;
        const QString what = key ? QStringLiteral("press %1 on %2 of the %3 panel").arg(QKeySequence(*key).toString())
                                 : QStringLiteral("click %2 of the %3 panel");
        OnConsole(
            what.arg(group.Item(index).text(), garage ? "garage" : "security"),
            [&] {
                if (key) {
                    Activate(screen_);
                    group.Item(index).setFocus(Qt::TabFocusReason);
                    QTest::keyClick(&group.Item(index), *key);
                } else {
                    ClickIndicator(group.Item(index));
                }
            },
            [&, clicked = index]() mutable {
                const int index = key ? group.ItemIndex() : clicked;
                if (index == selected) {
                    const QStringList changes = Take().DifferencesFrom(before);
                    MONKEY_EXPECT(changes.isEmpty(), QStringLiteral("clicking the selected item changed: ") +
                                                         changes.join(QStringLiteral("; ")));
                    return;
                }
                // Open with security on, or security on with the door open, warns.
                const bool warns = index == 0 && otherSelected == 0;
                const QStringList shown = boxes.mid(boxesBefore);
                const QStringList expected =
                    warns ? QStringList{garage ? kSecurityWarning : kGarageWarning} : QStringList{};
                MONKEY_EXPECT(shown == expected,
                              QStringLiteral("the panel showed the boxes [%1], expected [%2]")
                                  .arg(shown.join(QStringLiteral(" / ")), expected.join(QStringLiteral(" / "))));
                MONKEY_EXPECT(group.ItemIndex() == index, QStringLiteral("the panel's selection did not stay"));
                const char* statement = garage ? (index == 0 ? " open garagedoor " : " close garagedoor ")
                                               : (index == 0 ? " on security " : " off security ");
                const char* answer = garage ? (index == 0 ? "Garage Door opened." : "Garage Door closed.")
                                            : (index == 0 ? "Security system activated." : "Security system disabled.");
                ExpectLogTail(logBefore, {kEchoPrefix + QLatin1String(statement), QLatin1String(answer)});
            });
    }

    void ClickDisplayAnimation()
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

    void ClickConsoleHelpButton()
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

    // --- the command line -----------------------------------------------
    std::string RandomCase(std::string word)
    {
        const int style = dice_.Below(4);
        for (char& c : word) {
            if (style == 1 || (style == 3 && dice_.Percent(50)))
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        return word;
    }

    std::string Blanks(int low, int high)
    {
        return std::string(static_cast<std::size_t>(dice_.Between(low, high)), ' ');
    }

    std::string Number(int low, int high)
    {
        std::string number = std::to_string(dice_.Between(low, high));
        if (dice_.Percent(8))
            number += dice_.Percent(50) ? ".5" : ".4";
        return number;
    }

    // A statement as a user might type it: mostly well formed, sometimes
    // with a word too many, too few or of the wrong system.
    std::string Statement()
    {
        struct Shape {
            std::vector<std::string> systems;
            std::vector<std::string> actions;
            bool area;
            int low;
            int high;
        };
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
        const std::string action =
            dice_.Percent(90) ? dice_.Pick(shape.actions) : dice_.Pick(dice_.Pick(shapes).actions);
        words.push_back(RandomCase(action));
        if (shape.area || dice_.Percent(5))
            words.push_back(RandomCase(dice_.Pick(areas)));
        const bool wantsNumber =
            action == "set" || action == "speed" || action == "sp" || action == "volume" || action == "v";
        if (wantsNumber ? dice_.Percent(95) : dice_.Percent(4))
            words.push_back(Number(shape.low, shape.high));
        if (dice_.Percent(4))
            words.push_back(dice_.Pick(strays));
        if (dice_.Percent(4) && words.size() > 1)
            words.pop_back();
        if (dice_.Percent(35)) {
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

    std::string Garbage()
    {
        static const std::string alphabet =
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789      .,;:-+*/!?'\"()#&%=_";
        if (dice_.Percent(15))
            return Blanks(0, 4);
        std::string text;
        const int length = dice_.Between(1, 30);
        for (int i = 0; i < length; ++i)
            text += alphabet[static_cast<std::size_t>(dice_.Below(static_cast<int>(alphabet.size())))];
        return text;
    }

    void CheckCommandLineInStep()
    {
        MONKEY_EXPECT(screen_.CommandLine().text() == Text(Core().CommandLineText()),
                      QStringLiteral("the command line shows '%1' but the console holds '%2'")
                          .arg(screen_.CommandLine().text(), Text(Core().CommandLineText())));
    }

    // The lines that an event appended to the log, exactly.
    void ExpectLogTail(std::size_t logBefore, const QStringList& lines)
    {
        const std::deque<std::string>& log = Core().Log();
        QStringList added;
        for (std::size_t i = logBefore; i < log.size(); ++i)
            added << Text(log[i]);
        MONKEY_EXPECT(added == lines, QStringLiteral("the log got [%1], expected [%2]")
                                          .arg(added.join(QStringLiteral(" / ")), lines.join(QStringLiteral(" / "))));
    }

    // A submission of the command line: the trimming first, then one echo
    // and at most one outcome line for a line that is not blank, nothing
    // for a blank one; the command line is empty afterwards.
    void CheckSubmission(const QString& text, std::size_t logBefore)
    {
        const std::size_t base = logBefore > hc::kLogTrimAbove ? hc::kLogTrimTo : logBefore;
        if (logBefore > hc::kLogTrimAbove)
            ++counts_.logTrims;
        const std::deque<std::string>& log = Core().Log();
        const bool blank = std::all_of(text.begin(), text.end(), [](QChar c) { return c == QLatin1Char(' '); });
        const std::size_t added = log.size() >= base ? log.size() - base : 0;
        if (log.size() < base) {
            Fail(QStringLiteral("the log shrank from %1 to %2 lines").arg(logBefore).arg(log.size()));
        } else if (blank) {
            MONKEY_EXPECT(added == 0, QStringLiteral("a blank command line wrote %1 log lines").arg(added));
        } else {
            ++counts_.typedStatements;
            MONKEY_EXPECT(added == 1 || added == 2,
                          QStringLiteral("the statement '%1' wrote %2 log lines").arg(text).arg(added));
            if (added >= 1)
                MONKEY_EXPECT(Text(log[base]) == kEchoPrefix + text,
                              QStringLiteral("the echo reads '%1' for the statement '%2'").arg(Text(log[base]), text));
            if (added == 2)
                MONKEY_EXPECT(!Text(log[base + 1]).startsWith(kEchoPrefix),
                              QStringLiteral("the outcome of '%1' looks like an echo").arg(text));
        }
        MONKEY_EXPECT(screen_.CommandLine().text().isEmpty(), QStringLiteral("the command line was not emptied"));
        MONKEY_EXPECT(Core().CommandLineText().empty(), QStringLiteral("the console's command line was not emptied"));
    }

    void TypeText(const std::string& text) { QTest::keyClicks(&screen_.CommandLine(), Text(text)); }

    void EnterStatement()
    {
        const std::string text = dice_.Percent(80) ? Statement() : Garbage();
        const bool clickFirst = dice_.Percent(30);
        std::size_t logBefore = 0;
        QString submitted;
        OnConsole(
            QStringLiteral("enter '%1'%2").arg(Text(text), clickFirst ? " after clicking into the line" : ""),
            [&] {
                if (clickFirst)
                    Click(screen_.CommandLine());
                TypeText(text);
                submitted = screen_.CommandLine().text();
                logBefore = Core().Log().size();
                Click(screen_.CommandLineButton());
            },
            [&] { CheckSubmission(submitted, logBefore); });
    }

    void TypeIntoCommandLine()
    {
        const int kind = dice_.Below(4);
        const std::string text = kind == 0 ? Garbage() : Statement();
        const QString before = screen_.CommandLine().text();
        QString what;
        std::function<void()> action;
        if (kind == 3) {
            const bool up = dice_.Percent(70);
            what =
                up ? QStringLiteral("press Up in the command line") : QStringLiteral("press Down in the command line");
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

    void PressProcessCommandLine()
    {
        QString submitted;
        std::size_t logBefore = 0;
        const bool key = dice_.Percent(30);
        OnConsole(
            QStringLiteral("press Process Command Line%1 with '%2'")
                .arg(key ? " with the Space key" : "", screen_.CommandLine().text()),
            [&] {
                submitted = screen_.CommandLine().text();
                logBefore = Core().Log().size();
                if (key)
                    QTest::keyClick(&screen_.CommandLineButton(), Qt::Key_Space);
                else
                    Click(screen_.CommandLineButton());
            },
            [&] { CheckSubmission(submitted, logBefore); });
    }

    // Process Command Line is not the window's default button: Return in
    // the command line submits nothing.
    void PressReturnInCommandLine()
    {
        const Snapshot before = Take();
        OnConsole(
            QStringLiteral("press Return in the command line"),
            [this] { QTest::keyClick(&screen_.CommandLine(), Qt::Key_Return); },
            [this, &before] {
                const QStringList changes = Take().DifferencesFrom(before);
                MONKEY_EXPECT(changes.isEmpty(), QStringLiteral("Return in the command line changed: ") +
                                                     changes.join(QStringLiteral("; ")));
            });
    }

    void ClickIntoCommandLine()
    {
        // The console's own focus, kept while another window is active: coming
        // back to the window is no entry into the line.
        const bool hadFocus = screen_.focusWidget() == &screen_.CommandLine();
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

    void TryToCloseTheConsole()
    {
        OnConsole(
            QStringLiteral("close the console window"), [this] { screen_.close(); }, [] {});
        MONKEY_EXPECT(screen_.isVisible(), QStringLiteral("the console closed while a dialog held it"));
    }

    void ActivateSomeWindow()
    {
        std::vector<QWidget*> windows{&screen_};
        for (int kind = 0; kind < 5; ++kind) {
            if (Dialog(static_cast<hc::WidgetKind>(kind)).isVisible())
                windows.push_back(&Dialog(static_cast<hc::WidgetKind>(kind)));
        }
        for (bool command : {true, false}) {
            if (Help(command).isVisible())
                windows.push_back(&Help(command));
        }
        QWidget* window = dice_.Pick(windows);
        Note(QStringLiteral("activate the window %1").arg(window->objectName()));
        const Snapshot before = Take();
        Activate(*window);
        const QStringList changes = Take().DifferencesFrom(before, {"house.", "log.", "widget."});
        MONKEY_EXPECT(changes.isEmpty(),
                      QStringLiteral("activating a window changed: ") + changes.join(QStringLiteral("; ")));
    }

    // A user's click first brings its window to the front and activates
    // it, as a desktop does on a click into an inactive window.
    void Click(QWidget& widget, QPoint at = QPoint())
    {
        Activate(*widget.window());
        QTest::mouseClick(&widget, Qt::LeftButton, {}, at);
        // A dialog answers some input once the input event is over.
        QCoreApplication::processEvents();
    }

    // A click where a user aims at a radio item or a check box: on its indicator.
    void ClickIndicator(QAbstractButton& button) { Click(button, QPoint(8, button.height() / 2)); }

    void Activate(QWidget& window)
    {
        if (!window.isActiveWindow()) {
            window.activateWindow();
            QCoreApplication::processEvents();
        }
    }

    // --- the timer ------------------------------------------------------
    // A tick of the locked console changes nothing at all; an unlocked one
    // moves the clock, ages the brewed coffee and animates, and nothing else.
    void Tick(int times)
    {
        Note(times == 1 ? QStringLiteral("timer tick") : QStringLiteral("%1 timer ticks").arg(times));
        const bool enabled = Core().IsEnabled();
        const Snapshot before = Take();
        for (int i = 0; i < times && problems_.isEmpty(); ++i) {
            ++counts_.ticks;
            TickOnce();
            if (i + 1 < times) {
                CheckHouse();
                CheckWidgetFaces(false);
            }
        }
        const auto notTheClock = [](const std::string& name) {
            return !name.ends_with(".coffee") && !name.starts_with("widget.") && name != "console.clock" &&
                   name != "console.frames";
        };
        const QStringList changes =
            enabled ? Take().DifferencesFrom(before, notTheClock) : Take().DifferencesFrom(before);
        MONKEY_EXPECT(changes.isEmpty(),
                      QStringLiteral("%1 changed: ").arg(enabled ? "the timer" : "the timer of the locked console") +
                          changes.join(QStringLiteral("; ")));
    }

    void TickOnce()
    {
        const bool enabled = Core().IsEnabled();
        const int phase = Core().AnimationPhase();
        const int clock = Core().CoffeeClock();
        std::map<hc::TRoom*, std::int32_t> ages;
        for (hc::TRoom* room : Rooms())
            ages[room] = room->Coffee.GetAge();

        QMetaObject::invokeMethod(&screen_.Timer1(), "timeout");

        if (!enabled)
            return;
        const int nextPhase = (phase + 1) % 4;
        const int nextClock = clock + Core().TimerInterval() >= 1000 ? 0 : clock + Core().TimerInterval();
        MONKEY_EXPECT(Core().AnimationPhase() == nextPhase && Core().CoffeeClock() == nextClock,
                      QStringLiteral("the clock went from phase %1, %2 ms to phase %3, %4 ms")
                          .arg(phase)
                          .arg(clock)
                          .arg(Core().AnimationPhase())
                          .arg(Core().CoffeeClock()));
        for (hc::TRoom* room : Rooms()) {
            const bool ages1 =
                nextClock == 0 && room->HasCoffee && room->CoffeeWidget != nullptr && room->Coffee.IsBrewed();
            MONKEY_EXPECT(room->Coffee.GetAge() == ages[room] + (ages1 ? 1 : 0),
                          QStringLiteral("the coffee of %1 went from age %2 to %3")
                              .arg(Text(room->DisplayName))
                              .arg(ages[room])
                              .arg(room->Coffee.GetAge()));
        }
        if (Core().DisplayAnimation()) {
            static constexpr hc::Picture kFan[4] = {hc::Picture::imgfanon3, hc::Picture::imgfanon2,
                                                    hc::Picture::imgfanon1, hc::Picture::imgfanon4};
            static constexpr hc::Picture kComputer[4] = {hc::Picture::imgcomputerblink1, hc::Picture::imgcomputerblink1,
                                                         hc::Picture::imgcomputerblink2,
                                                         hc::Picture::imgcomputerblink2};
            const hc::AnimationState& animation = Core().Animation();
            MONKEY_EXPECT(animation.currentFanFrame == kFan[nextPhase] &&
                              animation.currentComputerFrame == kComputer[nextPhase],
                          QStringLiteral("phase %1 did not choose its frames").arg(nextPhase));
            staleUntilTick_ = false;
            CheckWidgetFaces(true);
        }
    }

    // --- the device dialogs ---------------------------------------------
    void DialogEvent(hc::WidgetKind kind)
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
            const Snapshot before = Take();
            ChangeControls(kind, dialog);
            const QStringList changes = Take().DifferencesFrom(before, {"house.", "log.", "widget.", "console."});
            MONKEY_EXPECT(changes.isEmpty(),
                          QStringLiteral("a dialog control changed the house: ") + changes.join(QStringLiteral("; ")));
            MONKEY_EXPECT(dialog.isVisible(), QStringLiteral("the dialog closed on a change of its controls"));
        }
    }

    void ChangeControls(hc::WidgetKind kind, DeviceDialogWindow& dialog)
    {
        switch (kind) {
        case hc::WidgetKind::HVAC: ChangeThermostat(dialog); break;
        case hc::WidgetKind::Fan: {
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

    void ChangeThermostat(DeviceDialogWindow& dialog)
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
            static const std::vector<QString> texts = {
                QStringLiteral("7"),  QStringLiteral("68"), QStringLiteral("75"), QStringLiteral("50"),
                QStringLiteral("90"), QStringLiteral("49"), QStringLiteral("95"), QStringLiteral("7."),
                QStringLiteral("-5"), QStringLiteral("ab"), QStringLiteral("1e"), QStringLiteral("123"),
            };
            QString text = dice_.Percent(40) ? QString::number(dice_.Between(40, 99)) : dice_.Pick(texts);
            const bool over = dice_.Percent(70);
            Note(QStringLiteral("thermostat: type '%1'%2").arg(text, over ? " over the box" : ""));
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
            if (IsTwoDigits(text)) {
                const int value = text.toInt();
                const int expected = up ? (value < 90 ? value + 1 : value) : (value > 50 ? value - 1 : value);
                MONKEY_EXPECT(box.text() == QString::number(expected),
                              QStringLiteral("the spinner made '%1' of '%2'").arg(box.text(), text));
            }
        } else if (roll < 76) {
            // A move of the user's sets the box to the thumb's setting.
            if (SlideTrackBar(QStringLiteral("thermostat"), track))
                MONKEY_EXPECT(
                    box.text() == QString::number(90 - track.value()),
                    QStringLiteral("the box shows '%1' for the thumb at %2").arg(box.text()).arg(track.value()));
        } else {
            MoveFocus(
                QStringLiteral("thermostat"), dialog,
                {&box, &track, &In<QPushButton>(dialog, "Cancel"), &In<DialogRadioGroup>(dialog, "Settings").Item(0)});
        }
        CheckThermostatInStep(dialog);
    }

    void ChangeMusic(DeviceDialogWindow& dialog)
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

    // A click on the item, or the keyboard: Tab to the item, then an arrow
    // or Space.
    void SelectInDialog(const QString& dialogName, DeviceDialogWindow& dialog, DialogRadioGroup& group, int index)
    {
        static const std::vector<Qt::Key> keys = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Space};
        QRadioButton& item = group.Item(index);
        if (dice_.Percent(20)) {
            const Qt::Key key = dice_.Pick(keys);
            Note(QStringLiteral("%1: press %2 on %3 %4")
                     .arg(dialogName, QKeySequence(key).toString(), group.title(), item.text()));
            Activate(dialog);
            item.setFocus(Qt::TabFocusReason);
            QTest::keyClick(&item, key);
            return;
        }
        Note(QStringLiteral("%1: select %2 %3").arg(dialogName, group.title(), item.text()));
        ClickIndicator(item);
        MONKEY_EXPECT(group.ItemIndex() == index,
                      QStringLiteral("the %1's item did not take the click").arg(dialogName));
    }

    // The user's ways with a track bar: the keys, or dragging the thumb.
    // Returns whether the track bar took it as a move of the user's.
    bool SlideTrackBar(const QString& dialogName, QSlider& track)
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
            track.setSliderDown(true);
            track.setSliderPosition(position);
            track.setSliderDown(false);
        }
        return !moves.isEmpty();
    }

    // The focus moves between the dialog's controls as a click or Tab would
    // move it; the window is made active first, as the user's click would.
    void MoveFocus(const QString& dialogName, DeviceDialogWindow& dialog, const std::vector<QWidget*>& controls)
    {
        Activate(dialog);
        if (dice_.Percent(30)) {
            Note(QStringLiteral("%1: Tab").arg(dialogName));
            QWidget* focus = dialog.focusWidget() != nullptr ? dialog.focusWidget() : &dialog;
            QTest::keyClick(focus, Qt::Key_Tab);
            QCoreApplication::processEvents();
            return;
        }
        QWidget* control = dice_.Pick(controls);
        Note(QStringLiteral("%1: focus %2")
                 .arg(dialogName,
                      control->objectName().isEmpty() ? control->metaObject()->className() : control->objectName()));
        control->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }

    void CheckThermostatInStep(DeviceDialogWindow& dialog)
    {
        const QString text = In<QLineEdit>(dialog, "Thermosetting").text();
        const int position = In<QSlider>(dialog, "TrackBar1").value();
        if (IsTwoDigits(text))
            MONKEY_EXPECT(position == std::clamp(90 - text.toInt(), 0, 40),
                          QStringLiteral("the thumb is at %1 for the setting '%2'").arg(position).arg(text));
    }

    // What a dialog shows right after it opened for a room.
    void CheckFilled(hc::WidgetKind kind, const hc::TRoom& room)
    {
        DeviceDialogWindow& dialog = Dialog(kind);
        const auto shown = [&dialog](const char* name) {
            return !dialog.findChild<QWidget*>(QLatin1String(name))->isHidden();
        };
        const auto index = [this, &dialog](const char* name) { return In<DialogRadioGroup>(dialog, name).ItemIndex(); };
        const auto label = [this, &dialog](const char* name) { return In<QLabel>(dialog, name).text(); };
        MONKEY_EXPECT(dialog.LocationIdentifier().text() == Text(room.DisplayName),
                      QStringLiteral("the dialog names the room '%1'").arg(dialog.LocationIdentifier().text()));
        QString problem;
        switch (kind) {
        case hc::WidgetKind::HVAC: {
            const hc::THVAC& hvac = room.HVAC;
            const int mode = hvac.IsHeatOn() ? 1 : hvac.IsACOn() ? 2 : 0;
            if (index("Settings") != mode ||
                In<QLineEdit>(dialog, "Thermosetting").text() != QString::number(hvac.GetThermostat()) ||
                In<QSlider>(dialog, "TrackBar1").value() != std::clamp(90 - hvac.GetThermostat(), 0, 40) ||
                label("CurrentTemperature") != QStringLiteral("Current temperature is %1 deg F").arg(hvac.GetAmbient()))
                problem = QStringLiteral("mode %1, box %2, thumb %3, '%4'")
                              .arg(index("Settings"))
                              .arg(In<QLineEdit>(dialog, "Thermosetting").text())
                              .arg(In<QSlider>(dialog, "TrackBar1").value())
                              .arg(label("CurrentTemperature"));
            break;
        }
        case hc::WidgetKind::Fan: {
            const int speed = room.Fan.GetSpeed();
            if (index("Settings") != (room.Fan.IsOn() ? 1 : 0) ||
                (speed >= 1 && speed <= 3 && index("RadioGroup1") != speed - 1))
                problem = QStringLiteral("power %1, speed %2").arg(index("Settings")).arg(index("RadioGroup1"));
            break;
        }
        case hc::WidgetKind::Music:
            if (index("Settings") != (room.Music.IsOn() ? 0 : 1) ||
                In<QSlider>(dialog, "TrackBar1").value() != room.Music.GetVolume() ||
                label("VolumeLabel") != QStringLiteral("Volume: %1").arg(room.Music.GetVolume()))
                problem = QStringLiteral("power %1, thumb %2, '%3'")
                              .arg(index("Settings"))
                              .arg(In<QSlider>(dialog, "TrackBar1").value())
                              .arg(label("VolumeLabel"));
            break;
        case hc::WidgetKind::Computer: {
            const bool on = room.Computer.IsOn();
            if (index("RadioGroup1") != (on ? 0 : 1) || shown("Image1") == on || shown("Image2") != on)
                problem = QStringLiteral("power %1, off picture %2, on picture %3")
                              .arg(index("RadioGroup1"))
                              .arg(shown("Image1"))
                              .arg(shown("Image2"));
            break;
        }
        case hc::WidgetKind::Coffee: {
            const bool brewed = room.Coffee.IsBrewed();
            const QString state =
                brewed ? QStringLiteral("Coffee has been made.") : QStringLiteral("Coffee pot is cleaned.");
            const QString age =
                brewed ? QStringLiteral("This coffee was made %1 minutes ago.").arg(room.Coffee.GetAge()) : QString();
            if (label("Label1") != state || label("Label2") != age || shown("Image1") != brewed ||
                shown("Image2") == brewed || In<QPushButton>(dialog, "Button2").isEnabled() != brewed)
                problem = QStringLiteral("'%1' '%2', full cup %3, empty cup %4, clean %5")
                              .arg(label("Label1"), label("Label2"))
                              .arg(shown("Image1"))
                              .arg(shown("Image2"))
                              .arg(In<QPushButton>(dialog, "Button2").isEnabled());
            break;
        }
        }
        MONKEY_EXPECT(problem.isEmpty(), QStringLiteral("the %1 dialog opened for %2 showing %3")
                                             .arg(KindName(kind), Text(room.DisplayName), problem));
    }

    // Confirms the dialog with a real click. The press moves the focus
    // (which may correct the thermostat's box) before the release submits,
    // so what the controls say is read between the two.
    void ApplyDialog(hc::WidgetKind kind, DeviceDialogWindow& dialog)
    {
        const bool coffee = kind == hc::WidgetKind::Coffee;
        const char* buttonName = coffee ? (dice_.Percent(60) ? "Button1" : "Button2") : "Apply";
        auto& button = In<QPushButton>(dialog, buttonName);
        if (!button.isEnabled())
            buttonName = "Button1";
        QPushButton& apply = In<QPushButton>(dialog, buttonName);
        hc::TRoom* room = dialog.CurrentRoom();
        const bool key = dice_.Percent(25);
        Note(QStringLiteral("%1 dialog of %2: press %3%4")
                 .arg(KindName(kind), room != nullptr ? Text(room->DisplayName) : QStringLiteral("no room"),
                      apply.text(), key ? QStringLiteral(" with the Space key") : QString()));
        if (!dialog.isActiveWindow() && dice_.Percent(50))
            Activate(dialog);
        const std::size_t logBefore = Core().Log().size();
        const Snapshot before = Take();

        if (key) {
            QTest::keyPress(&apply, Qt::Key_Space);
        } else {
            Activate(dialog);
            QTest::mousePress(&apply, Qt::LeftButton);
        }
        // The thermostat checks its box once the press that took the focus
        // is over; this press, sent to the button itself, holds no button
        // down in the window system, so the check runs here.
        QCoreApplication::processEvents();
        // What Apply will compose from.
        const auto index = [this, &dialog](const char* name) { return In<DialogRadioGroup>(dialog, name).ItemIndex(); };
        int mode = -1;
        int setting = 0;
        int volume = 0;
        switch (kind) {
        case hc::WidgetKind::HVAC: {
            mode = index("Settings");
            const QString text = In<QLineEdit>(dialog, "Thermosetting").text();
            const bool valid = IsTwoDigits(text) && text.toInt() >= 50 && text.toInt() <= 90;
            setting = valid ? text.toInt() : 90 - In<QSlider>(dialog, "TrackBar1").value();
            break;
        }
        case hc::WidgetKind::Fan:
            mode = index("Settings");
            setting = index("RadioGroup1");
            break;
        case hc::WidgetKind::Music:
            mode = index("Settings");
            volume = In<QSlider>(dialog, "TrackBar1").value();
            break;
        case hc::WidgetKind::Computer: mode = index("RadioGroup1"); break;
        case hc::WidgetKind::Coffee: break;
        }
        const std::int32_t speedBefore = room != nullptr ? room->Fan.GetSpeed() : 0;
        if (key)
            QTest::keyRelease(&apply, Qt::Key_Space);
        else
            QTest::mouseRelease(&apply, Qt::LeftButton);
        QCoreApplication::processEvents();

        ++counts_.applies[static_cast<int>(kind)];
        LeftDialog(kind, dialog);
        if (room == nullptr)
            return;
        switch (kind) {
        case hc::WidgetKind::HVAC: {
            const hc::THVAC& hvac = room->HVAC;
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
            const bool brew = QLatin1String(buttonName) == QLatin1String("Button1");
            MONKEY_EXPECT(room->Coffee.IsBrewed() == brew && room->Coffee.GetAge() == 0,
                          QStringLiteral("%1 left the pot brewed %2 at age %3")
                              .arg(brew ? "Make Fresh Pot" : "Clean Pot")
                              .arg(room->Coffee.IsBrewed())
                              .arg(room->Coffee.GetAge()));
            break;
        }
        }
        CheckComposedStatements(logBefore, coffee ? 1 : -1);
        // Only statements change the house; other rooms' rows are compared
        // by the statements' own outcome, so here only the clock must hold.
        const QStringList changes =
            Take().DifferencesFrom(before, {"console.clock", "console.frames", "console.displayAnimation"});
        MONKEY_EXPECT(changes.isEmpty(), QStringLiteral("Apply changed: ") + changes.join(QStringLiteral("; ")));
    }

    // Composed statements are valid and each has its answer: the lines a
    // dialog's submission adds are pairs of echo and outcome.
    void CheckComposedStatements(std::size_t logBefore, int statements)
    {
        const std::deque<std::string>& log = Core().Log();
        if (log.size() < logBefore) {
            Fail(QStringLiteral("a dialog's submission trimmed the log"));
            return;
        }
        const std::size_t added = log.size() - logBefore;
        MONKEY_EXPECT(added % 2 == 0, QStringLiteral("a dialog's submission added %1 lines").arg(added));
        for (std::size_t i = logBefore; i + 1 < log.size(); i += 2) {
            MONKEY_EXPECT(Text(log[i]).startsWith(kEchoPrefix) && !Text(log[i + 1]).startsWith(kEchoPrefix),
                          QStringLiteral("composed statement without its answer: '%1' / '%2'")
                              .arg(Text(log[i]), Text(log[i + 1])));
        }
        if (statements >= 0)
            MONKEY_EXPECT(added == static_cast<std::size_t>(2 * statements),
                          QStringLiteral("%1 log lines for %2 statements").arg(added).arg(statements));
    }

    void LeaveDialog(hc::WidgetKind kind, DeviceDialogWindow& dialog, bool closeBox)
    {
        const char* buttonName = kind == hc::WidgetKind::Coffee ? "Button3" : "Cancel";
        Note(QStringLiteral("%1 dialog: %2")
                 .arg(KindName(kind),
                      closeBox ? QStringLiteral("close box") : In<QPushButton>(dialog, buttonName).text()));
        if (!dialog.isActiveWindow() && dice_.Percent(50))
            Activate(dialog);
        const Snapshot before = Take();
        if (closeBox)
            dialog.close();
        else
            Click(In<QPushButton>(dialog, buttonName));
        ++counts_.leaves[static_cast<int>(kind)];
        LeftDialog(kind, dialog);
        const QStringList changes = Take().DifferencesFrom(before, {"house.", "log.", "widget."});
        MONKEY_EXPECT(changes.isEmpty(),
                      QStringLiteral("leaving a dialog changed: ") + changes.join(QStringLiteral("; ")));
    }

    // Whichever way a dialog is left, it is hidden and the console is
    // usable again: the lock is one flag, not a count of open dialogs.
    void LeftDialog(hc::WidgetKind kind, DeviceDialogWindow& dialog)
    {
        MONKEY_EXPECT(!dialog.isVisible(), QStringLiteral("the %1 dialog is still shown").arg(KindName(kind)));
        MONKEY_EXPECT(Core().IsEnabled(), QStringLiteral("the console is still locked after leaving the dialog"));
        MONKEY_EXPECT(Core().PendingCommands().empty(), QStringLiteral("statements were left in the queue"));
        expectEnabled_ = true;
    }

    bool AnyDialogShown()
    {
        for (int kind = 0; kind < 5; ++kind) {
            if (Dialog(static_cast<hc::WidgetKind>(kind)).isVisible())
                return true;
        }
        return false;
    }

    // --- the help screens -----------------------------------------------
    void HelpEvent()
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
            MONKEY_EXPECT(Help(!command).isVisible() && help.isVisible(),
                          QStringLiteral("the other help screen did not open beside this one"));
        } else {
            Note(name + QStringLiteral(": scroll, click and type into the text"));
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
            expectEnabled_ = true;
        }
        const QStringList changes = Take().DifferencesFrom(before, {"house.", "log.", "widget."});
        MONKEY_EXPECT(changes.isEmpty(),
                      QStringLiteral("the help screen changed: ") + changes.join(QStringLiteral("; ")));
        MONKEY_EXPECT(help.Memo1().isReadOnly(), QStringLiteral("the help text became editable"));
    }

    // --- the rules checked after every event ---------------------------
    void CheckStartingState()
    {
        MONKEY_EXPECT(screen_.GarageGroup().ItemIndex() == 1 && !Core().House().GarageDoor->IsOpen(),
                      QStringLiteral("the garage door does not start closed"));
        MONKEY_EXPECT(screen_.SecurityGroup().ItemIndex() == 0 && Core().House().SecuritySystem->IsActive(),
                      QStringLiteral("the security system does not start active"));
        MONKEY_EXPECT(widgets_.size() == 54, QStringLiteral("%1 widgets instead of 54").arg(widgets_.size()));
        for (const BoundWidget& widget : widgets_)
            MONKEY_EXPECT(widget.button != nullptr && widget.room != nullptr,
                          QStringLiteral("the widget %1 is missing or unbound").arg(widget.name));
        MONKEY_EXPECT(helpButton1_ != nullptr && helpButton2_ != nullptr,
                      QStringLiteral("the console's help buttons are missing"));
    }

    void CheckEverything()
    {
        CheckHouse();
        CheckWidgetFaces(false);
        CheckConsole();
        CheckWindows();
        CheckBoxes();
    }

    void CheckHouse()
    {
        for (hc::TRoom* room : Rooms()) {
            const QString name = Text(room->DisplayName);
            const hc::THVAC& hvac = room->HVAC;
            MONKEY_EXPECT(!(hvac.IsACOn() && hvac.IsHeatOn()), name + QStringLiteral(": A/C and heat are both on"));
            // The thermostat rule: a running A/C never leaves the room warmer
            // than its setting, a running heater never cooler.
            MONKEY_EXPECT(!hvac.IsACOn() || hvac.GetAmbient() <= hvac.GetThermostat(),
                          QStringLiteral("%1: A/C on at %2 with the room at %3")
                              .arg(name)
                              .arg(hvac.GetThermostat())
                              .arg(hvac.GetAmbient()));
            MONKEY_EXPECT(!hvac.IsHeatOn() || hvac.GetAmbient() >= hvac.GetThermostat(),
                          QStringLiteral("%1: heat on at %2 with the room at %3")
                              .arg(name)
                              .arg(hvac.GetThermostat())
                              .arg(hvac.GetAmbient()));
            MONKEY_EXPECT(room->Fan.GetSpeed() >= 0 && room->Fan.GetSpeed() <= 3,
                          QStringLiteral("%1: fan speed %2").arg(name).arg(room->Fan.GetSpeed()));
            MONKEY_EXPECT(room->Music.GetVolume() >= 0 && room->Music.GetVolume() <= 100,
                          QStringLiteral("%1: volume %2").arg(name).arg(room->Music.GetVolume()));
            MONKEY_EXPECT(room->Coffee.IsBrewed() || room->Coffee.GetAge() == 0,
                          QStringLiteral("%1: a clean pot of age %2").arg(name).arg(room->Coffee.GetAge()));
        }
        MONKEY_EXPECT((screen_.GarageGroup().ItemIndex() == 0) == Core().House().GarageDoor->IsOpen(),
                      QStringLiteral("the garage panel does not show the door's state"));
        MONKEY_EXPECT((screen_.SecurityGroup().ItemIndex() == 0) == Core().House().SecuritySystem->IsActive(),
                      QStringLiteral("the security panel does not show the system's state"));
        MONKEY_EXPECT(screen_.GarageGroup().isEnabledTo(&screen_) && screen_.SecurityGroup().isEnabledTo(&screen_),
                      QStringLiteral("a panel's radio group was left disabled"));
    }

    // Each widget shows what the refresh rules compute from its appliance
    // now, with what the animation adds: a running fan or computer shows the
    // frame of the last animated tick (a refresh may have put the static
    // computer picture back since), and right after "Display animation" is
    // ticked again the fans and coffee pots keep their static faces until
    // the next tick. afterTick: an animated tick has just run, so every
    // running fan and computer shows its frame exactly.
    void CheckWidgetFaces(bool afterTick)
    {
        const hc::AnimationState& animation = Core().Animation();
        bool oldCoffee = false;
        for (const BoundWidget& widget : widgets_) {
            const std::string caption = widget.button->text().toStdString();
            const hc::Picture glyph = widget.button->Glyph();
            const hc::TRoom& room = *widget.room;
            const hc::WidgetFace face = RefreshedFace(widget.kind, room, animation);
            const hc::WidgetFace coreFace = CoreFace(widget.kind, room, animation);
            if (coreFace.caption != face.caption || coreFace.glyph != face.glyph)
                Fail(QStringLiteral("the core's face for the %1 widget %2 is '%3' %4, the refresh rules say '%5' %6")
                         .arg(KindName(widget.kind), widget.name, Text(coreFace.caption.value_or("(unchanged)")),
                              coreFace.glyph ? Name(*coreFace.glyph) : QStringLiteral("(unchanged)"),
                              Text(face.caption.value_or("(unchanged)")),
                              face.glyph ? Name(*face.glyph) : QStringLiteral("(unchanged)")));

            std::vector<std::string> captions{*face.caption};
            std::vector<hc::Picture> glyphs;
            switch (widget.kind) {
            case hc::WidgetKind::HVAC: glyphs = {*face.glyph}; break;
            case hc::WidgetKind::Fan:
                if (!face.glyph)
                    // Before the first frame nothing but the still fan was
                    // ever put on a fan widget.
                    glyphs = {hc::Picture::imgfanoff};
                else if (room.Fan.IsOn() && staleUntilTick_ && animation.displayAnimation && !afterTick)
                    glyphs = {*face.glyph, hc::Picture::imgfanon1};
                else
                    glyphs = {*face.glyph};
                break;
            case hc::WidgetKind::Music: glyphs = {hc::Picture::MusicGlyph}; break;
            case hc::WidgetKind::Computer:
                if (room.Computer.IsOn() && animation.displayAnimation && animation.currentComputerFrame)
                    glyphs = afterTick ? std::vector{*animation.currentComputerFrame}
                                       : std::vector{*face.glyph, *animation.currentComputerFrame};
                else
                    glyphs = {*face.glyph};
                break;
            case hc::WidgetKind::Coffee:
                if (room.Coffee.IsBrewed() && staleUntilTick_ && animation.displayAnimation && !afterTick)
                    captions.push_back("Brewed");
                glyphs = {*face.glyph};
                break;
            }
            oldCoffee = oldCoffee || caption == "Age: OLD";
            const bool captionHolds = std::find(captions.begin(), captions.end(), caption) != captions.end();
            const bool glyphHolds = std::find(glyphs.begin(), glyphs.end(), glyph) != glyphs.end();
            if (!captionHolds || !glyphHolds) {
                QStringList wanted;
                for (const std::string& c : captions)
                    for (hc::Picture g : glyphs)
                        wanted << QStringLiteral("'%1' %2").arg(Text(c), Name(g));
                Fail(QStringLiteral("the %1 widget %2 of %3 shows '%4' %5, expected %6")
                         .arg(KindName(widget.kind), widget.name, Text(room.DisplayName), Text(caption), Name(glyph),
                              wanted.join(QStringLiteral(" or "))));
            }
        }
        if (oldCoffee && !afterTick)
            ++counts_.oldCoffee;
    }

    static hc::WidgetFace CoreFace(hc::WidgetKind kind, const hc::TRoom& room, const hc::AnimationState& animation)
    {
        switch (kind) {
        case hc::WidgetKind::HVAC: return hc::HVACFace(room.HVAC);
        case hc::WidgetKind::Fan: return hc::FanFace(room.Fan, animation);
        case hc::WidgetKind::Music: return {hc::MusicFace(room.Music).caption, hc::Picture::MusicGlyph};
        case hc::WidgetKind::Computer: return hc::ComputerFace(room.Computer);
        case hc::WidgetKind::Coffee: break;
        }
        return hc::CoffeeFace(room.Coffee, animation);
    }

    // What a refresh puts on a widget, written out here from the rules
    // themselves rather than taken from the console's code; a glyph of none
    // is one the refresh leaves as it is. The music glyph never changes.
    static hc::WidgetFace RefreshedFace(hc::WidgetKind kind, const hc::TRoom& room, const hc::AnimationState& animation)
    {
        using hc::Picture;
        switch (kind) {
        case hc::WidgetKind::HVAC: {
            const hc::THVAC& hvac = room.HVAC;
            const Picture glyph = hvac.IsHeatOn() ? Picture::imghvacheat
                                  : hvac.IsACOn() ? Picture::imghvacAC
                                                  : Picture::ImgHVACoff;
            return {std::to_string(hvac.GetThermostat()), glyph};
        }
        case hc::WidgetKind::Fan: {
            const hc::TFan& fan = room.Fan;
            std::optional<Picture> glyph;
            if (!fan.IsOn())
                glyph = Picture::imgfanoff;
            else if (animation.currentFanFrame)
                glyph = animation.displayAnimation ? *animation.currentFanFrame : Picture::imgfanon1;
            return {std::string(fan.IsOn() ? "On: " : "Off: ") + std::to_string(fan.GetSpeed()), glyph};
        }
        case hc::WidgetKind::Music:
            return {std::string(room.Music.IsOn() ? "On " : "Off ") + std::to_string(room.Music.GetVolume()),
                    Picture::MusicGlyph};
        case hc::WidgetKind::Computer:
            return room.Computer.IsOn() ? hc::WidgetFace{"On", Picture::imgcomputerblink1}
                                        : hc::WidgetFace{"Off", Picture::imgcomputeroff};
        case hc::WidgetKind::Coffee: break;
        }
        const hc::TCoffee& coffee = room.Coffee;
        if (!coffee.IsBrewed())
            return {"Off", Picture::imgcoffeeclean};
        if (!animation.displayAnimation)
            return {"Brewed", Picture::imgcoffeemade};
        return {coffee.GetAge() >= 100 ? std::string("Age: OLD") : "Age: " + std::to_string(coffee.GetAge()),
                Picture::imgcoffeemade};
    }

    void CheckConsole()
    {
        MONKEY_EXPECT(
            Core().IsEnabled() == expectEnabled_,
            QStringLiteral("the console is %1").arg(Core().IsEnabled() ? "usable while a dialog holds it" : "locked"));
        MONKEY_EXPECT(screen_.Locked() != Core().IsEnabled(),
                      QStringLiteral("the console window does not follow the lock"));
        MONKEY_EXPECT(Core().Cursor() == (Core().IsEnabled() ? hc::crDefault : hc::crNo),
                      QStringLiteral("the console's cursor is %1").arg(Core().Cursor()));
        MONKEY_EXPECT(screen_.cursor().shape() == (Core().IsEnabled() ? Qt::ArrowCursor : Qt::ForbiddenCursor),
                      QStringLiteral("the console window shows the wrong cursor"));
        MONKEY_EXPECT(screen_.DisplayAnimationBox().isChecked() == Core().DisplayAnimation(),
                      QStringLiteral("the check box and the animation mode disagree"));
        CheckCommandLineInStep();
        MONKEY_EXPECT(Core().PendingCommands().empty(), QStringLiteral("statements are left in the queue"));
        MONKEY_EXPECT(Core().CoffeeClock() >= 0 && Core().CoffeeClock() < 1000 && Core().AnimationPhase() >= 0 &&
                          Core().AnimationPhase() < 4,
                      QStringLiteral("the clock is out of its range"));
        const int blocks = screen_.Log().document()->blockCount();
        MONKEY_EXPECT(static_cast<std::size_t>(blocks) == Core().Log().size(),
                      QStringLiteral("the log window has %1 lines, the log %2").arg(blocks).arg(Core().Log().size()));
        if (number_ % 100 == 0 || !problems_.isEmpty()) {
            std::size_t i = 0;
            for (QTextBlock block = screen_.Log().document()->begin(); block.isValid() && i < Core().Log().size();
                 block = block.next(), ++i) {
                if (block.text() != Text(Core().Log()[i])) {
                    Fail(QStringLiteral("log line %1 shows '%2', the log holds '%3'")
                             .arg(i)
                             .arg(block.text(), Text(Core().Log()[i])));
                    break;
                }
            }
        }
    }

    void CheckWindows()
    {
        // The console's first window stays; a dialog is shown exactly while
        // the model says it was opened and not left.
        MONKEY_EXPECT(screen_.isVisible(), QStringLiteral("the console window is gone"));
        for (int kind = 0; kind < 5; ++kind) {
            DeviceDialogWindow& dialog = Dialog(static_cast<hc::WidgetKind>(kind));
            if (dialog.isVisible() && dialog.CurrentRoom() == nullptr)
                Fail(QStringLiteral("the %1 dialog is shown without a room")
                         .arg(KindName(static_cast<hc::WidgetKind>(kind))));
            if (dialog.isVisible() && kind == static_cast<int>(hc::WidgetKind::HVAC))
                CheckThermostatInStep(dialog);
        }
        if (!AnyDialogShown())
            MONKEY_EXPECT(Core().IsEnabled(), QStringLiteral("no dialog is shown but the console is locked"));
    }

    void CheckBoxes()
    {
        for (int i = checkedBoxes_; i < boxes.size(); ++i) {
            const QString& text = boxes[i];
            const bool integer =
                text.startsWith(QLatin1Char('\'')) && text.endsWith(QLatin1String("' is not a valid integer value"));
            if (text == kSecurityWarning || text == kGarageWarning)
                ++counts_.warnings;
            else if (text == kRangeMessage)
                ++counts_.rangeMessages;
            else if (integer)
                ++counts_.integerMessages;
            else
                Fail(QStringLiteral("unexpected message box: '%1'").arg(text));
        }
        checkedBoxes_ = static_cast<int>(boxes.size());
    }

    HouseApp& app_;
    TConsoleScreen& screen_;
    Dice dice_;
    std::uint64_t seed_;
    std::vector<BoundWidget> widgets_;
    QPushButton* helpButton1_ = nullptr;
    QPushButton* helpButton2_ = nullptr;
    bool trace_ = false;

    // The model of the console lock: dialogs lock it, leaving a dialog or a
    // help screen gives it back.
    bool expectEnabled_ = true;
    // "Display animation" was ticked again and no animated tick has run since.
    bool staleUntilTick_ = false;
    int checkedBoxes_ = 0;
    std::vector<std::string> snapshotNames_;

    int number_ = 0;
    QString event_;
    std::deque<QString> recent_;
    QStringList problems_;
    Counts counts_;
};

// The program as start-up builds it, shown, with its timer stopped so that
// the walk ticks it, and every message box answered at once.
struct RunningProgram {
    RunningProgram()
    {
        MessageBoxReporter::AnswerBoxesWith([this](const QString& text) {
            if (monkey)
                monkey->boxes << text;
        });
        app = std::make_unique<HouseApp>();
        app->ConsoleScreen().Timer1().stop();
        app->Show();
        QCoreApplication::processEvents();
    }
    ~RunningProgram()
    {
        monkey.reset();
        app.reset();
        MessageBoxReporter::AnswerBoxesWith({});
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    std::unique_ptr<HouseApp> app;
    std::unique_ptr<Monkey> monkey;
};

}  // namespace

// Walks of the monkey over a program started afresh for each.
class MonkeyTest : public QObject {
    Q_OBJECT

    // Runs one walk; the report of a broken rule, or empty.
    static QString Walk(std::uint64_t seed, int events, Monkey::Counts* counts = nullptr,
                        qint64* milliseconds = nullptr)
    {
        RunningProgram program;
        if (!program.app->ConsoleScreen().isVisible())
            return QStringLiteral("the console did not open");
        program.monkey = std::make_unique<Monkey>(*program.app, seed);
        QElapsedTimer clock;
        clock.start();
        QString report = program.monkey->Run(events);
        if (report.isEmpty())
            report = program.monkey->CloseTheConsole();
        if (milliseconds != nullptr)
            *milliseconds = clock.elapsed();
        if (counts != nullptr)
            *counts = program.monkey->Tally();
        return report;
    }

private slots:
    void init() { previousHandler = qInstallMessageHandler(HideUnacceptedInput); }
    void cleanup() { qInstallMessageHandler(previousHandler); }

    void randomWalk();
    void shortWalksFromTheStart();
};

void MonkeyTest::randomWalk()
{
    const std::uint64_t seed = SeedFromEnvironment();
    const int events = EventsFromEnvironment();
    qInfo("monkey seed %llu, %d events (replay with HOUSE_MONKEY_SEED=%llu)", static_cast<unsigned long long>(seed),
          events, static_cast<unsigned long long>(seed));

    Monkey::Counts counts;
    qint64 elapsed = 0;
    const QString report = Walk(seed, events, &counts, &elapsed);
    qInfo("%d events, %d ticks, %d locked attempts, %d typed statements, %d log trims, %d help leaves, "
          "%d second dialogs in %lld ms",
          counts.events, counts.ticks, counts.lockedAttempts, counts.typedStatements, counts.logTrims,
          counts.helpLeaves, counts.secondDialogs, static_cast<long long>(elapsed));
    qInfo("applies HVAC %d fan %d music %d computer %d coffee %d; leaves %d %d %d %d %d", counts.applies[0],
          counts.applies[1], counts.applies[2], counts.applies[3], counts.applies[4], counts.leaves[0],
          counts.leaves[1], counts.leaves[2], counts.leaves[3], counts.leaves[4]);
    qInfo("boxes: %d warnings, %d range messages, %d integer messages; old coffee shown after %d events",
          counts.warnings, counts.rangeMessages, counts.integerMessages, counts.oldCoffee);
    if (!report.isEmpty())
        QFAIL(qPrintable(report));

    // The default walk reaches every corner it is meant to: otherwise the
    // weights above have rotted and the walk proves little.
    if (seed == kDefaultSeed && events >= kDefaultEvents) {
        QVERIFY(counts.lockedAttempts > 0);
        QVERIFY(counts.typedStatements > 0);
        QVERIFY(counts.logTrims > 0);
        QVERIFY(counts.helpLeaves > 0);
        QVERIFY(counts.secondDialogs > 0);
        QVERIFY(counts.warnings > 0);
        QVERIFY(counts.rangeMessages > 0);
        QVERIFY(counts.oldCoffee > 0);
        for (int kind = 0; kind < 5; ++kind) {
            QVERIFY2(counts.applies[kind] > 0, KindName(static_cast<hc::WidgetKind>(kind)));
            QVERIFY2(counts.leaves[kind] > 0, KindName(static_cast<hc::WidgetKind>(kind)));
        }
    }
}

// The first events after start-up meet a state that never comes back: no
// animation frame yet, the design's fan glyphs, the first tick. Many short
// walks from the start visit it; each is replayed by randomWalk with its seed.
void MonkeyTest::shortWalksFromTheStart()
{
    constexpr int kWalks = 12;
    constexpr int kEvents = 120;
    const std::uint64_t base = SeedFromEnvironment();
    for (int walk = 1; walk <= kWalks; ++walk) {
        const QString report = Walk(base + static_cast<std::uint64_t>(walk), kEvents);
        if (!report.isEmpty())
            QFAIL(qPrintable(report));
    }
}

}  // namespace hcgui::test

// The platform is chosen before the application exists, so the test runs
// without a display also outside CTest.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    hcgui::HouseApp::PrepareApplication(application);
    hcgui::test::MonkeyTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MonkeyTest.moc"
