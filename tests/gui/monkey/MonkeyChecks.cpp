// The rules the monkey checks: after every event, and where an event has a
// rule of its own.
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
#include "gui/dialogs/UpDownSpinner.h"
#include "gui/help/CommandHelpScreen.h"
#include "gui/help/ConsoleHelpScreen.h"
#include "gui/help/HelpScreenWindow.h"
#include "support/HouseRules.h"

namespace hcgui::test::monkey {

// The window's line edit and the console each hold the command line, and the two have to read the
// same at any moment between events. CheckConsole asks this after each event; the typing events
// also ask it at once, so a drift is caught before later steps can hide it.
void Monkey::CheckCommandLineInStep()
{
    MONKEY_EXPECT(screen_.CommandLine().text() == Text(Core().CommandLineText()),
                  QStringLiteral("the command line shows '%1' but the console holds '%2'")
                      .arg(screen_.CommandLine().text(), Text(Core().CommandLineText())));
}

// Compares the log from index logBefore to its end with the expected lines, in number, order and
// wording. The caller must read the log's size before its event. With a size of 40 before and two
// lines written, entries 40 and 41 are compared.
void Monkey::ExpectLogTail(std::size_t logBefore, const QStringList& lines)
{
    const std::deque<std::string>& log = Core().Log();
    QStringList added;
    for (std::size_t i = logBefore; i < log.size(); ++i)
        added << Text(log[i]);
    MONKEY_EXPECT(added == lines, QStringLiteral("the log got [%1], expected [%2]")
                                      .arg(added.join(QStringLiteral(" / ")), lines.join(QStringLiteral(" / "))));
}

// Judges one press of the process button. The text is what the line held just before the press,
// and logBefore the log's size at that moment; read any later, the line would be empty and the log
// already longer.
void Monkey::CheckSubmission(const QString& text, std::size_t logBefore)
{
    // A log above the trim limit is first cut to kLogTrimTo lines, so the new lines start at that
    // index and not at the old size. The base also serves the blank case below, which therefore
    // expects the cut even when nothing is written.
    const std::size_t base = logBefore > hc::kLogTrimAbove ? hc::kLogTrimTo : logBefore;
    if (logBefore > hc::kLogTrimAbove)
        ++counts_.logTrims;
    const std::deque<std::string>& log = Core().Log();
    // An empty text counts as blank too, since all_of holds for an empty range. Only the space
    // character is blank here.
    const bool blank = std::all_of(text.begin(), text.end(), [](QChar c) { return c == QLatin1Char(' '); });
    // Sizes are unsigned, so a log shorter than the base would give a huge difference; it is
    // counted as 0 and reported by the next branch.
    const std::size_t added = log.size() >= base ? log.size() - base : 0;
    if (log.size() < base) {
        Fail(QStringLiteral("the log shrank from %1 to %2 lines").arg(logBefore).arg(log.size()));
    } else if (blank) {
        MONKEY_EXPECT(added == 0, QStringLiteral("a blank command line wrote %1 log lines").arg(added));
    } else {
        ++counts_.typedStatements;
        // A statement writes its echo and at most one outcome line, so 0 lines or 3 are both
        // wrong.
        MONKEY_EXPECT(added == 1 || added == 2,
                      QStringLiteral("the statement '%1' wrote %2 log lines").arg(text).arg(added));
        // The count guards the index: log[base] exists only when at least one line was added. The
        // echo repeats the text unaltered, with its blanks and its mix of upper and lower case.
        if (added >= 1)
            MONKEY_EXPECT(Text(log[base]) == kEchoPrefix + text,
                          QStringLiteral("the echo reads '%1' for the statement '%2'").arg(Text(log[base]), text));
        // The echo prefix is the one mark that tells an echo from an outcome, and
        // CheckComposedStatements pairs lines by it as well. An outcome starting with it could not
        // be told apart.
        if (added == 2)
            MONKEY_EXPECT(!Text(log[base + 1]).startsWith(kEchoPrefix),
                          QStringLiteral("the outcome of '%1' looks like an echo").arg(text));
    }
    // Both copies have to be empty after a submission, blank or not; otherwise the next typed
    // statement would join the leftover.
    MONKEY_EXPECT(screen_.CommandLine().text().isEmpty(), QStringLiteral("the command line was not emptied"));
    MONKEY_EXPECT(Core().CommandLineText().empty(), QStringLiteral("the console's command line was not emptied"));
}

// The thumb runs against the setting: position 0 stands for 90 degrees and 40 for 50. A box of
// '75' needs position 15, '95' gives -5 and is held at 0, '49' gives 41 and is held at 40.
void Monkey::CheckThermostatInStep(DeviceDialogWindow& dialog)
{
    const QString text = In<QLineEdit>(dialog, "Thermosetting").text();
    const int position = In<QSlider>(dialog, "TrackBar1").value();
    // A half-typed or non-numeric box such as '7' or 'ab' says nothing about the thumb, so no
    // position is demanded then.
    if (IsTwoDigits(text))
        MONKEY_EXPECT(position == std::clamp(90 - text.toInt(), 0, 40),
                      QStringLiteral("the thumb is at %1 for the setting '%2'").arg(position).arg(text));
}

// Compares a dialog that has just opened with the devices of its room. ClickWidget calls it before
// any control is touched, because later the controls may rightly differ from the room until Apply.
// Each kind writes what it found into problem, and one expectation at the end reports it.
void Monkey::CheckFilled(hc::WidgetKind kind, const hc::TRoom& room)
{
    DeviceDialogWindow& dialog = Dialog(kind);
    // isHidden asks for the picture's own hidden flag and does not depend on whether the window
    // around it is on screen. The name has to belong to a child of this dialog, as the pointer is
    // used directly.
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
        // The mode group's items are 0 for off, 1 for heat and 2 for air conditioning. ApplyDialog
        // reads the same coding back after the press.
        const int mode = hvac.IsHeatOn() ? 1 : hvac.IsACOn() ? 2 : 0;
        // The label shows the ambient temperature, while the box and the thumb show the setting. A
        // setting of 68 needs '68' in the box and the thumb at 22.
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
        // Speeds 1 to 3 are items 0 to 2 of the speed group, so speed 2 selects item 1. A speed
        // outside that range makes no demand on the group.
        const int speed = room.Fan.GetSpeed();
        if (index("Settings") != (room.Fan.IsOn() ? 1 : 0) ||
            (speed >= 1 && speed <= 3 && index("RadioGroup1") != speed - 1))
            problem = QStringLiteral("power %1, speed %2").arg(index("Settings")).arg(index("RadioGroup1"));
        break;
    }
    case hc::WidgetKind::Music:
        // The power items stand the other way round than in the fan dialog: item 0 is on and item
        // 1 is off. The track bar holds the volume itself, without a reversal.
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
        // Exactly one of the two pictures is shown: Image1 while the computer is off, Image2 while
        // it is on. The power group here is RadioGroup1, with item 0 for on.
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
        // A brewed pot shows the full cup, its age and an enabled Clean Pot button. A clean pot
        // shows the empty cup, an empty second label and the button disabled, which DialogEvent
        // and ApplyDialog rely on when they choose what to press.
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
    MONKEY_EXPECT(
        problem.isEmpty(),
        QStringLiteral("the %1 dialog opened for %2 showing %3").arg(KindName(kind), Text(room.DisplayName), problem));
}

// A dialog submits whole statements, so what it adds to the log is pairs of an echo and its
// answer. A negative number of statements means the caller does not know how many were composed;
// then only the pairing is checked.
void Monkey::CheckComposedStatements(std::size_t logBefore, int statements)
{
    const std::deque<std::string>& log = Core().Log();
    // Unlike a typed submission, a dialog's is not expected to trim the log. Returning here also
    // keeps the unsigned subtraction below from wrapping round.
    if (log.size() < logBefore) {
        Fail(QStringLiteral("a dialog's submission trimmed the log"));
        return;
    }
    const std::size_t added = log.size() - logBefore;
    MONKEY_EXPECT(added % 2 == 0, QStringLiteral("a dialog's submission added %1 lines").arg(added));
    // With 10 lines before and 14 now, the pairs are 10 with 11 and 12 with 13. Stopping one short
    // of the end keeps log[i + 1] in range when an odd line is left over.
    for (std::size_t i = logBefore; i + 1 < log.size(); i += 2) {
        MONKEY_EXPECT(
            Text(log[i]).startsWith(kEchoPrefix) && !Text(log[i + 1]).startsWith(kEchoPrefix),
            QStringLiteral("composed statement without its answer: '%1' / '%2'").arg(Text(log[i]), Text(log[i + 1])));
    }
    if (statements >= 0)
        MONKEY_EXPECT(added == static_cast<std::size_t>(2 * statements),
                      QStringLiteral("%1 log lines for %2 statements").arg(added).arg(statements));
}

// Runs once, before the first event. The panel groups and the house are both asked, as either
// could be wrong alone: item 1 of the garage group is closed, item 0 of the security group is
// active.
void Monkey::CheckStartingState()
{
    MONKEY_EXPECT(screen_.RadioGroup1().ItemIndex() == 1 && !Core().House().GarageDoor->IsOpen(),
                  QStringLiteral("the garage door does not start closed"));
    MONKEY_EXPECT(screen_.RadioGroup2().ItemIndex() == 0 && Core().House().SecuritySystem->IsActive(),
                  QStringLiteral("the security system does not start active"));
    MONKEY_EXPECT(widgets_.size() == 54, QStringLiteral("%1 widgets instead of 54").arg(widgets_.size()));
    // CheckWidgetFaces and ClickWidget rely on both pointers, so a name in the widget table
    // without a button or a room has to show up here.
    for (const BoundWidget& widget : widgets_)
        MONKEY_EXPECT(widget.button != nullptr && widget.room != nullptr,
                      QStringLiteral("the widget %1 is missing or unbound").arg(widget.name));
    MONKEY_EXPECT(helpButton1_ != nullptr && helpButton2_ != nullptr,
                  QStringLiteral("the console's help buttons are missing"));
}

// Runs at the start and after each event. The house and the faces come before the console, because
// CheckConsole compares the whole log once a problem is known.
void Monkey::CheckEverything()
{
    CheckHouse();
    CheckWidgetFaces(false);
    CheckConsole();
    CheckWindows();
    CheckBoxes();
}

// The rule helpers return the text of a broken rule, or an empty string when all hold. Tick also
// calls this between the ticks of a long run.
void Monkey::CheckHouse()
{
    const hc::THouse& house = Core().House();
    const std::string broken = hc::testing::BrokenHouseRule(house);
    MONKEY_EXPECT(broken.empty(), Text(broken));
    const std::string panel = hc::testing::BrokenPanelRule(house, screen_.RadioGroup1(), screen_.RadioGroup2());
    MONKEY_EXPECT(panel.empty(), Text(panel));
    // isEnabledTo leaves out the console window itself, so a lock on the whole window does not
    // count here, only a group disabled on its own.
    MONKEY_EXPECT(screen_.RadioGroup1().isEnabledTo(&screen_) && screen_.RadioGroup2().isEnabledTo(&screen_),
                  QStringLiteral("a panel's radio group was left disabled"));
}

// Collects for each widget the captions and glyphs it may show now, and accepts any pairing of
// them. With afterTick, right after an animated tick, stale faces are no longer allowed.
void Monkey::CheckWidgetFaces(bool afterTick)
{
    const hc::AnimationState& animation = Core().Animation();
    bool oldCoffee = false;
    for (const BoundWidget& widget : widgets_) {
        const std::string caption = widget.button->text().toStdString();
        const hc::Picture glyph = widget.button->Glyph();
        const hc::TRoom& room = *widget.room;
        // Two computed faces are compared before the button is looked at: the test's own reading
        // of the refresh rules and the core's. A failure then tells a wrong rule from a button
        // that was not repainted.
        const hc::WidgetFace face = RefreshedFace(widget.kind, room, animation);
        const hc::WidgetFace coreFace = CoreFace(widget.kind, room, animation);
        if (coreFace.caption != face.caption || coreFace.glyph != face.glyph)
            Fail(QStringLiteral("the core's face for the %1 widget %2 is '%3' %4, the refresh rules say '%5' %6")
                     .arg(KindName(widget.kind), widget.name, Text(coreFace.caption.value_or("(unchanged)")),
                          coreFace.glyph ? Name(*coreFace.glyph) : QStringLiteral("(unchanged)"),
                          Text(face.caption.value_or("(unchanged)")),
                          face.glyph ? Name(*face.glyph) : QStringLiteral("(unchanged)")));

        // The reference face must give a caption for every kind, since it is used without a test.
        // A glyph may be absent, which the fan case handles.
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
            // Between ticks an animated computer may show either its still picture or the current
            // blink frame; right after a tick only the frame will do.
            if (room.Computer.IsOn() && animation.displayAnimation && animation.currentComputerFrame)
                glyphs = afterTick ? std::vector{*animation.currentComputerFrame}
                                   : std::vector{*face.glyph, *animation.currentComputerFrame};
            else
                glyphs = {*face.glyph};
            break;
        case hc::WidgetKind::Coffee:
            // Once the animation is ticked on, a pot may keep the static caption 'Brewed' until
            // the next tick writes its age.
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
    // Counts checks that saw an old pot, not pots. The afterTick pass is left out because the same
    // state is checked again without it.
    if (oldCoffee && !afterTick)
        ++counts_.oldCoffee;
}

// Holds the console against expectEnabled_, the monkey's own model of the lock: ClickWidget clears
// it on opening a dialog, LeftDialog and HelpEvent set it again.
void Monkey::CheckConsole()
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
    // The coffee clock stays within 0 to 999 ms and the phase within 0 to 3, the same ranges in
    // which TickOnce predicts them.
    MONKEY_EXPECT(Core().CoffeeClock() >= 0 && Core().CoffeeClock() < 1000 && Core().AnimationPhase() >= 0 &&
                      Core().AnimationPhase() < 4,
                  QStringLiteral("the clock is out of its range"));
    // A text document has at least one block even when empty, so the counts can agree only if the
    // log holds at least one line.
    const int blocks = screen_.Log().document()->blockCount();
    MONKEY_EXPECT(static_cast<std::size_t>(blocks) == Core().Log().size(),
                  QStringLiteral("the log window has %1 lines, the log %2").arg(blocks).arg(Core().Log().size()));
    // Other events compare the line counts alone. The texts are compared at the start, where the
    // number is 0, at 100, 200 and so on, and whenever a problem was already found.
    if (number_ % 100 == 0 || !problems_.isEmpty()) {
        std::size_t i = 0;
        for (QTextBlock block = screen_.Log().document()->begin(); block.isValid() && i < Core().Log().size();
             block = block.next(), ++i) {
            if (block.text() != Text(Core().Log()[i])) {
                Fail(QStringLiteral("log line %1 shows '%2', the log holds '%3'")
                         .arg(i)
                         .arg(block.text(), Text(Core().Log()[i])));
                // One missing line would shift all that follow, so the first difference is enough.
                break;
            }
        }
    }
}

void Monkey::CheckWindows()
{
    // The console's first window stays; a dialog is shown exactly while
    // the model says it was opened and not left.
    MONKEY_EXPECT(screen_.isVisible(), QStringLiteral("the console window is gone"));
    for (const hc::WidgetKind kind : hc::kEveryWidgetKind) {
        DeviceDialogWindow& dialog = Dialog(kind);
        if (dialog.isVisible() && dialog.CurrentRoom() == nullptr)
            Fail(QStringLiteral("the %1 dialog is shown without a room").arg(KindName(kind)));
        // A hidden dialog's controls are not judged.
        if (dialog.isVisible() && kind == hc::WidgetKind::HVAC)
            CheckThermostatInStep(dialog);
    }
    // The reverse is not demanded: a dialog may be shown with the console unlocked, since leaving
    // a help screen, or one of two open dialogs, gives the console back.
    if (!AnyDialogShown())
        MONKEY_EXPECT(Core().IsEnabled(), QStringLiteral("no dialog is shown but the console is locked"));
}

// checkedBoxes_ is the number of boxes already judged, so each box is sorted and counted once. A
// text of no known sort is a failure.
void Monkey::CheckBoxes()
{
    for (int i = checkedBoxes_; i < boxes.size(); ++i) {
        const QString& text = boxes[i];
        // The user's input stands between the quotes and can be anything, so only the beginning
        // and the end are compared.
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

} // namespace hcgui::test::monkey
