// The device dialogs used through their models, as a person uses the real
// ones: opened for a room, their controls moved in any order, then Apply.
// What Apply submits must be accepted, and the house must then hold what the
// controls showed.
#include <string>

#include "HouseFuzzer.h"
#include "core/dialogs/CoffeeControls.h"
#include "core/dialogs/ComputerControls.h"
#include "core/dialogs/DialogRules.h"
#include "core/dialogs/FanControls.h"
#include "core/dialogs/MusicControls.h"
#include "core/dialogs/ThermostatControls.h"
#include "core/house/RoomTable.h"

namespace hc::fuzz {
namespace {

// The message is built only in the failing branch, so a passing check pays for no string, and a
// message may dereference what the failed condition has shown to be there. The do-while makes the
// macro a single statement.
#define EXPECT_RULE(condition, what)                                                                                   \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            Fail(what);                                                                                                \
    } while (false)

// The events of a session, byte by byte; an event that needs an argument
// takes the next byte (0 past the end).
class EventBytes {
public:
    // Holds a view, so the bytes must outlive the reader; in the sessions they are part of the
    // run's input.
    explicit EventBytes(std::string_view bytes) : bytes_(bytes) {}
    bool Done() const { return pos_ >= bytes_.size(); }
    // Past the end the position stays put and 0 comes back, so a truncated input still decodes to
    // a definite event. The cast keeps bytes from 0x80 up positive, which the callers' remainders
    // need.
    int Next() { return pos_ < bytes_.size() ? static_cast<unsigned char>(bytes_[pos_++]) : 0; }
    // Up to three bytes of text, as a user's edit may leave in a box.
    std::string Text()
    {
        // The length byte is reduced to 0 to 3: a byte of 7 asks for three characters. The loop
        // also stops at the end of the input, so the last text may be shorter than asked.
        const int length = Next() % 4;
        std::string text;
        for (int i = 0; i < length && !Done(); ++i)
            text += static_cast<char>(Next());
        return text;
    }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// An accepted text has one to three decimal digits, so std::stoi can neither throw on it nor
// overflow. Signs, blanks and an empty box are turned down; callers ask this before they convert.
bool AllDigits(const std::string& text)
{
    return !text.empty() && text.size() <= 3 && text.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace

// Spends the first byte on a room and hands the rest to the session of the chosen device. The
// dialog number must be one of the five cases below, which the remainder taken in Control ensures.
void HouseFuzzer::DialogSession(int dialog, std::string_view events)
{
    if (events.empty())
        return;
    const RoomRow& row = kRoomTable[static_cast<unsigned char>(events[0]) % kRoomTable.size()];
    TRoom* room = system_.House().FindRoomByName(row.displayName);
    EXPECT_RULE(room != nullptr, "no room named " + std::string(row.displayName));
    const auto kind = static_cast<DeviceDialog>(dialog);
    if (!RoomHasDevice(*room, kind))
        return; // the dialog says so and stays hidden
    // If nothing is left after the room byte, the sessions with events go straight from opening to
    // Apply, and the coffee session reads 0, which brews.
    events.remove_prefix(1);
    switch (kind) {
    case DeviceDialog::Thermostat: ThermostatSession(*room, events); break;
    case DeviceDialog::Fan: FanSession(*room, events); break;
    case DeviceDialog::Music: MusicSession(*room, events); break;
    case DeviceDialog::Computer: ComputerSession(*room, events); break;
    case DeviceDialog::Coffee: CoffeeSession(*room, events); break;
    }
}

// Locks both consoles around the batch so that the system and its twin stay in step. The last
// argument marks the statements as composed by a dialog, which makes Statements fail if one of
// them is refused.
void HouseFuzzer::SubmitComposed(const std::vector<std::string>& statements)
{
    system_.Console().DisableConsole();
    shadow_.Console().DisableConsole();
    Statements(statements, Route::Queue, true);
    system_.Console().ReturnToConsole();
    shadow_.Console().ReturnToConsole();
}

// The thermostat's own boxes: the range message and the spinner's integer
// message; nothing else.
void HouseFuzzer::CheckDialogMessages()
{
    // The count tells a repeated message from an old one, which the text alone could not do.
    if (dialogReporter_.count == dialogMessagesSeen_)
        return;
    dialogMessagesSeen_ = dialogReporter_.count;
    const std::string& text = dialogReporter_.last;
    // Only the two ends are compared, since the middle is whatever the box held: the message for
    // "7x" matches, and so does the one for an empty box.
    const bool integer = text.starts_with("'") && text.ends_with("' is not a valid integer value");
    EXPECT_RULE(integer || text == ThermostatControls::RangeMessage(), "a dialog showed '" + text + "'");
}

// Opens the model on the room's own settings, plays the events, applies them and compares the
// house with the controls. The checks in the loop must hold after every event in whatever order
// they come, so no event relies on an earlier one.
void HouseFuzzer::ThermostatSession(TRoom& room, std::string_view bytes)
{
    ThermostatControls controls(dialogReporter_);
    controls.Fill(room.HVAC);
    controls.FormShow();
    EXPECT_RULE(controls.SettingText() == std::to_string(room.HVAC.GetThermostat()),
                "the thermostat box shows '" + controls.SettingText() + "' for a setting of " +
                    std::to_string(room.HVAC.GetThermostat()));
    EventBytes events(bytes);
    while (!events.Done()) {
        const std::string boxBefore = controls.SettingText();
        const int event = events.Next() % 13;
        switch (event) {
        case 0: controls.SettingsClick(static_cast<ThermostatMode>(events.Next() % 3)); break;
        // The byte less 100 gives -100 to 155, so negative positions are tried as well; the check
        // of the thumb below must hold for all of them.
        case 1: controls.TrackBar1Change(events.Next() - 100); break;
        case 2: controls.TrackBar1Exit(); break;
        case 3: controls.TypeText(events.Text()); break;
        case 4: controls.ThermosettingEnter(room.HVAC); break;
        case 5: controls.ThermosettingExit(); break;
        case 6: controls.SpinUp(); break;
        case 7: controls.SpinDown(); break;
        case 8: controls.UpDown1Changing(); break;
        case 9: controls.UpDown1Step((events.Next() & 1) != 0); break;
        case 10: controls.UpDown1Click(); break;
        case 11: controls.CheckSetting(); break;
        default: controls.FormShow(); break;
        }
        CheckDialogMessages();
        // An arrow moves a setting by one within 50 to 90 and stops there;
        // where it stops, the box keeps its text as it was ("02" stays "02").
        if ((event == 6 || event == 7) && AllDigits(boxBefore)) {
            const int was = std::stoi(boxBefore);
            const bool up = event == 6;
            // A number outside the range still moves when the arrow points towards it, and it is
            // then written without leading zeros: "02" up gives "3" and "95" down gives "94",
            // while "90" up and "50" down stay.
            const bool moves = up ? was < THVAC::kHighestSetting : was > THVAC::kLowestSetting;
            const std::string expected = moves ? std::to_string(up ? was + 1 : was - 1) : boxBefore;
            EXPECT_RULE(controls.SettingText() == expected, std::string("the ") + (up ? "up" : "down") +
                                                                " arrow made '" + boxBefore + "' '" +
                                                                controls.SettingText() + "'");
        }
        EXPECT_RULE(controls.TrackBarPosition() >= ThermostatControls::kTrackMin &&
                        controls.TrackBarPosition() <= ThermostatControls::kTrackMax,
                    "the thermostat's thumb is at " + std::to_string(controls.TrackBarPosition()));
        EXPECT_RULE(controls.SpinnerPosition() >= ThermostatControls::kSpinnerMin &&
                        controls.SpinnerPosition() <= ThermostatControls::kSpinnerMax,
                    "the thermostat's spinner is at " + std::to_string(controls.SpinnerPosition()));
        // The first operand guards the dereference in the second.
        EXPECT_RULE(controls.Selected() && controls.ModePicture() == ThermostatModePicture(*controls.Selected()),
                    "the thermostat's picture is not that of its mode");
    }
    const std::vector<std::string> statements = controls.Apply(room.HVAC, RoomPart(room));
    CheckDialogMessages();
    // Read after Apply and not before: whatever text the events left in the box, Apply has to end
    // with a number in range, and the house is compared with that number.
    const std::string setting = controls.SettingText();
    EXPECT_RULE(AllDigits(setting) && std::stoi(setting) >= THVAC::kLowestSetting &&
                    std::stoi(setting) <= THVAC::kHighestSetting,
                "Apply went on with the box at '" + setting + "'");
    SubmitComposed(statements);
    const THVAC& hvac = room.HVAC;
    const ThermostatMode mode = *controls.Selected();
    // Off demands that both units be off; for the other two modes only the selected unit's own
    // flag is looked at here.
    const bool modeHolds = mode == ThermostatMode::Off    ? !hvac.IsACOn() && !hvac.IsHeatOn()
                           : mode == ThermostatMode::Heat ? hvac.IsHeatOn()
                                                          : hvac.IsACOn();
    EXPECT_RULE(modeHolds && hvac.GetThermostat() == std::stoi(setting),
                "the thermostat's Apply with mode " + std::to_string(static_cast<int>(mode)) + " and box '" + setting +
                    "' left ac " + std::to_string(hvac.IsACOn()) + ", heat " + std::to_string(hvac.IsHeatOn()) +
                    ", setting " + std::to_string(hvac.GetThermostat()));
}

void HouseFuzzer::MusicSession(TRoom& room, std::string_view bytes)
{
    MusicControls controls;
    controls.Fill(room.Music);
    EventBytes events(bytes);
    // Thumb, spinner and label must agree at every moment, so this runs once on opening and again
    // after each event. It captures by reference and so sees the controls as they are at each
    // call.
    const auto holds = [&] {
        EXPECT_RULE(controls.TrackBarPosition() >= MusicControls::kTrackMin &&
                        controls.TrackBarPosition() <= MusicControls::kTrackMax,
                    "the music's thumb is at " + std::to_string(controls.TrackBarPosition()));
        EXPECT_RULE(controls.SpinnerPosition() >= MusicControls::kSpinnerMin &&
                        controls.SpinnerPosition() <= MusicControls::kSpinnerMax,
                    "the music's spinner is at " + std::to_string(controls.SpinnerPosition()));
        EXPECT_RULE(controls.VolumeCaption() == "Volume: " + std::to_string(controls.TrackBarPosition()),
                    "the volume label says '" + controls.VolumeCaption() + "' with the thumb at " +
                        std::to_string(controls.TrackBarPosition()));
    };
    holds();
    // An Apply without any event must leave the music as it was, which takes opening values equal
    // to the music's own.
    EXPECT_RULE(controls.MusicOn() == room.Music.IsOn() && controls.TrackBarPosition() == room.Music.GetVolume(),
                "the music dialog opened on other values than the music's");
    while (!events.Done()) {
        switch (events.Next() % 8) {
        case 0: controls.SelectMusicOn((events.Next() & 1) != 0); break;
        // The byte less 80 gives positions from -80 to 175.
        case 1: controls.TrackBar1Change(events.Next() - 80); break;
        case 2: controls.TrackBar1Exit(); break;
        case 3: controls.SpinRight(); break;
        case 4: controls.SpinLeft(); break;
        case 5: controls.UpDown1Changing(); break;
        case 6: controls.UpDown1Step((events.Next() & 1) != 0); break;
        default: controls.UpDown1Click(); break;
        }
        holds();
    }
    SubmitComposed(controls.Compose(room.Music, RoomPart(room)));
    EXPECT_RULE(room.Music.IsOn() == controls.MusicOn() && room.Music.GetVolume() == controls.TrackBarPosition(),
                "the music's Apply with power " + std::to_string(controls.MusicOn()) + " and volume " +
                    std::to_string(controls.TrackBarPosition()) + " left it on " + std::to_string(room.Music.IsOn()) +
                    " at " + std::to_string(room.Music.GetVolume()));
}

// A fan's speed may be left unselected. Apply must then leave the speed alone, so the comparison
// at the end needs the speed from before the submission.
void HouseFuzzer::FanSession(TRoom& room, std::string_view bytes)
{
    FanControls controls;
    controls.Fill(room.Fan);
    EventBytes events(bytes);
    while (!events.Done()) {
        // Each event takes two bytes: the parity of the first picks the group, the second picks
        // the item. For the speed it gives -1 to 4, so numbers outside 1 to 3 are offered too and
        // must not become the selection.
        if (events.Next() % 2 == 0)
            controls.SelectPower((events.Next() & 1) != 0);
        else
            controls.SelectSpeed(events.Next() % 6 - 1);
        // With no speed selected the condition holds, so the message dereferences the speed only
        // when there is one.
        EXPECT_RULE(!controls.Speed() || (*controls.Speed() >= 1 && *controls.Speed() <= 3),
                    "the fan dialog selected speed " + std::to_string(*controls.Speed()));
    }
    const std::int32_t speedBefore = room.Fan.GetSpeed();
    SubmitComposed(controls.Compose(room.Fan, RoomPart(room)));
    EXPECT_RULE(room.Fan.IsOn() == controls.PowerOn() && room.Fan.GetSpeed() == controls.Speed().value_or(speedBefore),
                "the fan's Apply left it on " + std::to_string(room.Fan.IsOn()) + " at speed " +
                    std::to_string(room.Fan.GetSpeed()));
}

void HouseFuzzer::ComputerSession(TRoom& room, std::string_view bytes)
{
    ComputerControls controls;
    controls.Fill(room.Computer);
    // PowerOn() is an optional, so this also fails when the dialog opens with nothing selected;
    // the dereferences below rest on that.
    EXPECT_RULE(controls.PowerOn() == room.Computer.IsOn(), "the computer dialog opened on the other item");
    EventBytes events(bytes);
    while (!events.Done()) {
        // Every event is a click on the one radio group, so this byte chooses nothing and is only
        // consumed; the low bit of the next one picks the item.
        events.Next();
        controls.RadioGroup1Click((events.Next() & 1) != 0);
        EXPECT_RULE(controls.OnPictureVisible() == *controls.PowerOn(),
                    "the computer dialog shows the wrong screen for its selection");
    }
    SubmitComposed(controls.Compose(room.Computer, RoomPart(room)));
    EXPECT_RULE(room.Computer.IsOn() == *controls.PowerOn(),
                "the computer's Apply left it on " + std::to_string(room.Computer.IsOn()));
}

// This dialog has buttons instead of settings: one byte picks the button, and further bytes are
// not read.
void HouseFuzzer::CoffeeSession(TRoom& room, std::string_view bytes)
{
    CoffeeControls controls;
    controls.Fill(room.Coffee);
    EXPECT_RULE(controls.CleanPotEnabled() == room.Coffee.IsBrewed(),
                "\"Clean Pot\" is enabled for a pot that is " + std::string(room.Coffee.IsBrewed() ? "full" : "clean"));
    EXPECT_RULE(controls.FullCupVisible() == room.Coffee.IsBrewed() &&
                    controls.EmptyCupVisible() != room.Coffee.IsBrewed(),
                "the coffee dialog shows the wrong cup");
    // "&No change" leaves without a statement.
    const int choice = EventBytes(bytes).Next() % 3;
    if (choice == 2)
        return;
    // A disabled "Clean Pot" cannot be clicked, so choice 1 on a clean pot brews instead, just as
    // choice 0 does.
    const bool brew = choice == 0 || !controls.CleanPotEnabled();
    SubmitComposed({brew ? BrewStatement(room) : CleanStatement(room)});
    EXPECT_RULE(room.Coffee.IsBrewed() == brew && room.Coffee.GetAge() == 0,
                std::string(brew ? "Make Fresh Pot" : "Clean Pot") + " left the pot brewed " +
                    std::to_string(room.Coffee.IsBrewed()) + " at age " + std::to_string(room.Coffee.GetAge()));
}

} // namespace hc::fuzz
