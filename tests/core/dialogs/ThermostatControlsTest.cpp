// The thermostat dialog's setting box, track bar and spinner following each
// other, its checks and messages, and the mode picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dialogs/ThermostatControls.h"
#include "core/seams/Reporter.h"
#include "support/RecordingReporter.h"

namespace hc {
namespace {

using Messages = std::vector<std::string>;

// Spelled out here instead of taken from RangeMessage(), so that a change of wording in the
// controls fails a test. The 50 and 90 in it are the inclusive ends of the range.
const std::string kRange = "Entered value for thermostat setting must be numeric value between 50 and 90 degrees F.";

// Ambient and setting are in place before a caller switches a unit on, because a running unit can
// change the temperature that the dialog shows.
THVAC MakeHVAC(int setting, int ambient = 70)
{
    THVAC hvac;
    hvac.SetAmbient(ambient);
    hvac.SetThermostat(setting);
    return hvac;
}

struct Dialog {
    // Must stay above controls: members are initialised in declaration order, and controls is
    // constructed with this reporter.
    RecordingReporter reporter;
    ThermostatControls controls{reporter};

    // Opening: filled from the HVAC, then shown.
    void Open(const THVAC& hvac)
    {
        // Fill has to come first, because FormShow moves the track bar to match whatever text the
        // box holds at that moment.
        controls.Fill(hvac);
        controls.FormShow();
    }
};

TEST(ThermostatControls, StartsAsDesigned)
{
    RecordingReporter reporter;
    const ThermostatControls controls(reporter);
    EXPECT_EQ(controls.SettingText(), "50");
    // The box and the track bar agree from the start: the position counts down from 90, so 90 - 40
    // is the "50" in the box.
    EXPECT_EQ(controls.TrackBarPosition(), 40);
    EXPECT_EQ(controls.SpinnerPosition(), 0);
    EXPECT_FALSE(controls.Selected().has_value());
    EXPECT_EQ(controls.ModePicture(), Picture::None);
    EXPECT_EQ(controls.CurrentTemperatureCaption(), "Current Temperature is: ");
}

TEST(ThermostatControls, RangeMessageReadsExactly)
{
    EXPECT_EQ(ThermostatControls::RangeMessage(), kRange);
}

TEST(ThermostatControls, OpeningShowsSettingModeAndTemperature)
{
    enum class Mode { Off, AC, Heat };
    struct Case {
        int setting;
        int ambient;
        Mode running;
        const char* box;
        int position;
        ThermostatMode selected;
        Picture picture;
        const char* caption;
    };
    // The position is 90 minus the setting, so 71 gives 19. The caption shows the temperature
    // after the unit has acted: AC at setting 90 brings 95 down to 90, and heat at 50 brings 40 up
    // to 50, but AC at 70 leaves a room of 60 alone.
    const Case cases[] = {
        {71, 75, Mode::Off, "71", 19, ThermostatMode::Off, Picture::imghvacoffbig, "Current temperature is 75 deg F"},
        {72, 72, Mode::Off, "72", 18, ThermostatMode::Off, Picture::imghvacoffbig, "Current temperature is 72 deg F"},
        {90, 95, Mode::AC, "90", 0, ThermostatMode::AirConditioning, Picture::imghvacacbig,
         "Current temperature is 90 deg F"},
        {50, 40, Mode::Heat, "50", 40, ThermostatMode::Heat, Picture::imghvacheatbig,
         "Current temperature is 50 deg F"},
        {70, 60, Mode::AC, "70", 20, ThermostatMode::AirConditioning, Picture::imghvacacbig,
         "Current temperature is 60 deg F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("setting " + std::to_string(c.setting));
        // Not const, since a unit may still be switched on; that must happen before Open, which
        // reads the HVAC's state into the controls.
        THVAC hvac = MakeHVAC(c.setting, c.ambient);
        if (c.running == Mode::AC) {
            hvac.TurnACOn();
        } else if (c.running == Mode::Heat) {
            hvac.TurnHeatOn();
        }
        Dialog dialog;
        dialog.Open(hvac);
        EXPECT_EQ(dialog.controls.SettingText(), c.box);
        EXPECT_EQ(dialog.controls.TrackBarPosition(), c.position);
        EXPECT_EQ(dialog.controls.Selected(), c.selected);
        EXPECT_EQ(dialog.controls.ModePicture(), c.picture);
        EXPECT_EQ(dialog.controls.CurrentTemperatureCaption(), c.caption);
        // Filling and showing are done by the program and must not trigger the range check or its
        // message.
        EXPECT_TRUE(dialog.reporter.messages.empty());
    }
}

TEST(ThermostatControls, ReopeningRefillsWhatTheUserChanged)
{
    Dialog dialog;
    THVAC hvac = MakeHVAC(72);
    hvac.TurnHeatOn();
    dialog.Open(hvac);
    // Only the dialog's own selection changes here. The HVAC still has its heat on, which is why
    // the second Open finds Heat again.
    dialog.controls.SettingsClick(ThermostatMode::AirConditioning);
    // Position 5 stands for 90 - 5 = 85, clearly different from the 72 that reopening has to bring
    // back.
    dialog.controls.TrackBar1Change(5);
    ASSERT_EQ(dialog.controls.SettingText(), "85");
    // Cancelled; the next opening shows the HVAC again.
    dialog.Open(hvac);
    EXPECT_EQ(dialog.controls.Selected(), ThermostatMode::Heat);
    EXPECT_EQ(dialog.controls.ModePicture(), Picture::imghvacheatbig);
    EXPECT_EQ(dialog.controls.SettingText(), "72");
    EXPECT_EQ(dialog.controls.TrackBarPosition(), 18);
}

TEST(ThermostatControls, ShowingTheWindowSyncsASingleDigitSetting)
{
    // A one-character box raises no sync of its own; showing the window does.
    Dialog dialog;
    dialog.controls.Fill(MakeHVAC(72));
    ASSERT_EQ(dialog.controls.TrackBarPosition(), 18);
    // 90 - 95 would be -5, so the thumb stops at 0. That also parks it at the opposite end from
    // where a setting of 7 belongs, which makes a missing sync visible below.
    dialog.controls.Fill(MakeHVAC(95));
    EXPECT_EQ(dialog.controls.TrackBarPosition(), 0);
    dialog.controls.Fill(MakeHVAC(7));
    EXPECT_EQ(dialog.controls.SettingText(), "7");
    // Still the position left by 95: the text "7" is in the box, but the thumb has not followed
    // it.
    EXPECT_EQ(dialog.controls.TrackBarPosition(), 0);
    dialog.controls.FormShow();
    // 90 - 7 is 83, beyond the scale, so the thumb goes to its last position, 40.
    EXPECT_EQ(dialog.controls.TrackBarPosition(), 40);
}

TEST(ThermostatControls, ProgramTextChangesTheBoxOnlyWhenItDiffers)
{
    Dialog dialog;
    const THVAC hvac = MakeHVAC(72);
    dialog.controls.Fill(hvac);
    EXPECT_EQ(dialog.controls.SettingText(), "72");
    dialog.controls.Fill(hvac);      // "72" again
    dialog.controls.TrackBar1Exit(); // 90 - 18 is "72" again
    EXPECT_EQ(dialog.controls.SettingText(), "72");
    EXPECT_EQ(dialog.controls.TrackBarPosition(), 18);
    dialog.controls.TrackBar1Change(18); // the user put it where it was
    EXPECT_EQ(dialog.controls.SettingText(), "72");
    dialog.controls.TrackBar1Change(17);
    EXPECT_EQ(dialog.controls.SettingText(), "73");
    EXPECT_EQ(dialog.controls.TrackBarPosition(), 17);
}

TEST(ThermostatControls, SecondTypedDigitMovesTheThumbAndLeavingRestores)
{
    Dialog dialog;
    const THVAC hvac = MakeHVAC(72);
    dialog.Open(hvac);
    dialog.controls.ThermosettingEnter(hvac);

    ASSERT_TRUE(dialog.controls.TypeText("9"));
    EXPECT_EQ(dialog.controls.TrackBarPosition(), 18); // a first digit moves nothing
    ASSERT_TRUE(dialog.controls.TypeText("95"));
    EXPECT_EQ(dialog.controls.TrackBarPosition(), 0);
    // Moved by the program, the track bar raised no change: the box keeps "95".
    EXPECT_EQ(dialog.controls.SettingText(), "95");
    EXPECT_TRUE(dialog.reporter.messages.empty());

    dialog.controls.ThermosettingExit();
    EXPECT_EQ(dialog.reporter.messages, Messages{kRange});
    EXPECT_EQ(dialog.controls.SettingText(), "72");
    EXPECT_EQ(dialog.controls.TrackBarPosition(), 18);
}

TEST(ThermostatControls, NothingBeyondTwoCharactersCanBeTyped)
{
    Dialog dialog;
    dialog.Open(MakeHVAC(72));
    // An edit that would make the text too long is refused as a whole; nothing is cut down to fit,
    // so the box keeps "72".
    EXPECT_FALSE(dialog.controls.TypeText("725"));
    EXPECT_EQ(dialog.controls.SettingText(), "72");
    EXPECT_TRUE(dialog.controls.TypeText(""));
    EXPECT_EQ(dialog.controls.SettingText(), "");
    // An empty box gives no number to follow, so the thumb stays where 72 had put it.
    EXPECT_EQ(dialog.controls.TrackBarPosition(), 18);

    // A longer text from the program can still be shortened.
    dialog.Open(MakeHVAC(100));
    // The limit applies to typing only. Fill writes all three digits of a setting of 100.
    EXPECT_EQ(dialog.controls.SettingText(), "100");
    EXPECT_FALSE(dialog.controls.TypeText("1000"));
    EXPECT_TRUE(dialog.controls.TypeText("10"));
    EXPECT_EQ(dialog.controls.SettingText(), "10");
}

TEST(ThermostatControls, TheLengthLimitCountsCharactersNotBytes)
{
    struct Case {
        const char* box;   // what the box holds before the edit
        const char* typed; // the box's text after the edit
        bool accepted;
    };
    const Case cases[] = {
        {"", "\u20AC", true},                // the euro sign: three bytes, one character
        {"7", "7\u00E9", true},              // 7 and e acute: three bytes, two characters
        {"\u00E9", "\u00E9\u00E9", true},    // two two-byte characters
        {"", "\U0001F600", true},            // four bytes, one character
        {"7\u00E9", "7\u00E9\u20AC", false}, // a third character
        {"\u20AC\u20AC", "\u20AC\u20AC7", false},
        {"72", "725", false},
    };
    for (const Case& c : cases) {
        Dialog dialog;
        dialog.Open(MakeHVAC(72));
        ASSERT_TRUE(dialog.controls.TypeText(c.box)) << c.box;
        EXPECT_EQ(dialog.controls.TypeText(c.typed), c.accepted) << c.typed;
        EXPECT_EQ(dialog.controls.SettingText(), c.accepted ? c.typed : c.box) << c.typed;
        EXPECT_TRUE(dialog.reporter.messages.empty());
    }
}

TEST(ThermostatControls, LeavingTheBoxChecksTheRange)
{
    struct Case {
        const char* typed;
        Messages messages;
        const char* box;
        int position;
    };
    // clang-format off
    const Case cases[] = {
        {"95", {kRange}, "72", 18},
        {"49", {kRange}, "72", 18},
        {"9", {kRange}, "72", 18},
        {"", {kRange}, "72", 18},
        {"ab", {kRange}, "72", 18},
        {"7.", {kRange}, "72", 18},
        {"%s", {kRange}, "72", 18},
        {"50", {}, "50", 40},
        {"90", {}, "90", 0},
        {"65", {}, "65", 25},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        Dialog dialog;
        const THVAC hvac = MakeHVAC(72);
        dialog.Open(hvac);
        dialog.controls.ThermosettingEnter(hvac);
        ASSERT_TRUE(dialog.controls.TypeText(c.typed));
        dialog.controls.ThermosettingExit();
        EXPECT_EQ(dialog.reporter.messages, c.messages);
        EXPECT_EQ(dialog.controls.SettingText(), c.box);
        EXPECT_EQ(dialog.controls.TrackBarPosition(), c.position);
    }
}

// What the box held when it gained the focus is what leaving it with a
// setting out of range puts back: its whole number, or the HVAC's setting
// when it held none. Put back out of range, it fails the check once more
// and the box takes the track bar's value.
TEST(ThermostatControls, LeavingOutOfRangeRestoresTheEntryValueOrTheHVACs)
{
    struct Case {
        const char* box;
        // The value remembered on entry. "7." counts as no whole number here, so 72 comes from the
        // HVAC, while "-5" is a whole number and is remembered although it is out of range.
        int onEntry;
    };
    const Case cases[] = {{"7.", 72}, {"", 72}, {"ab", 72}, {"7", 7}, {"-5", -5}, {"65", 65}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("box \"") + c.box + "\"");
        Dialog dialog;
        const THVAC hvac = MakeHVAC(72);
        dialog.Open(hvac);
        ASSERT_TRUE(dialog.controls.TypeText(c.box));
        dialog.controls.ThermosettingEnter(hvac);
        // Always out of range, so that leaving the box has to fall back on the entry value.
        ASSERT_TRUE(dialog.controls.TypeText("95"));
        dialog.controls.ThermosettingExit();
        const bool inRange = c.onEntry >= THVAC::kLowestSetting && c.onEntry <= THVAC::kHighestSetting;
        // The first message is for 95. The second comes when the restored value fails too: 65
        // passes and stops at one, 7 and -5 reach two.
        EXPECT_EQ(dialog.reporter.messages.size(), inRange ? 1U : 2U);
        if (inRange) {
            EXPECT_EQ(dialog.controls.SettingText(), std::to_string(c.onEntry));
        } else {
            // Worked out from the final thumb position, not from a fixed text, because restoring
            // "7" moves nothing while restoring "-5" is long enough to move the thumb.
            EXPECT_EQ(dialog.controls.SettingText(),
                      std::to_string(THVAC::kHighestSetting - dialog.controls.TrackBarPosition()));
        }
    }
}

TEST(ThermostatControls, AnOutOfRangeEntryValueIsReplacedByTheTrackBar)
{
    // The setting itself is outside the range: restoring it fails the check
    // once more, and the box takes the track bar's value.
    Dialog dialog;
    const THVAC hvac = MakeHVAC(95);
    dialog.Open(hvac);
    ASSERT_EQ(dialog.controls.TrackBarPosition(), 0);
    // Remembers 95. Leaving without any typing then fails on 95, restores 95, fails again and
    // falls back on 90 - 0 = 90, which is within the range and ends the sequence.
    dialog.controls.ThermosettingEnter(hvac);
    dialog.controls.ThermosettingExit();
    EXPECT_EQ(dialog.reporter.messages, (Messages{kRange, kRange}));
    EXPECT_EQ(dialog.controls.SettingText(), "90");
    EXPECT_EQ(dialog.controls.TrackBarPosition(), 0);
}

TEST(ThermostatControls, DraggingTheThumbSetsTheBox)
{
    struct Case {
        int position;
        const char* box;
        int settled;
    };
    // The scale runs downwards, with position 0 at 90 degrees and 40 at 50. A position off the
    // scale is first brought to the nearer end, so -3 settles at 0 and gives "90", and 55 settles
    // at 40 and gives "50".
    const Case cases[] = {{10, "80", 10}, {0, "90", 0}, {40, "50", 40}, {19, "71", 19}, {-3, "90", 0}, {55, "50", 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE("drag to " + std::to_string(c.position));
        Dialog dialog;
        dialog.Open(MakeHVAC(72));
        dialog.controls.TrackBar1Change(c.position);
        EXPECT_EQ(dialog.controls.SettingText(), c.box);
        EXPECT_EQ(dialog.controls.TrackBarPosition(), c.settled);
    }
}

TEST(ThermostatControls, TrackBarLosingTheFocusWritesItsValueIntoTheBox)
{
    Dialog dialog;
    dialog.Open(MakeHVAC(72));
    // One character does not move the thumb, so the box and the track bar now disagree, "4"
    // against 18.
    ASSERT_TRUE(dialog.controls.TypeText("4"));
    ASSERT_EQ(dialog.controls.TrackBarPosition(), 18);
    // The track bar wins: 90 - 18 = 72 replaces the "4", with no range check on the text that is
    // overwritten.
    dialog.controls.TrackBar1Exit();
    EXPECT_EQ(dialog.controls.SettingText(), "72");
    EXPECT_TRUE(dialog.reporter.messages.empty());
}

TEST(ThermostatControls, SpinnerStepsTheBoxWithinTheRange)
{
    struct Case {
        int setting;
        bool up;
        const char* box;
        int position;
        bool changes;
    };
    const Case cases[] = {
        {90, true, "90", 0, false},  {50, false, "50", 40, false}, {89, true, "90", 0, true},
        {51, false, "50", 40, true}, {72, true, "73", 17, true},   {72, false, "71", 19, true},
        {95, true, "95", 0, false},  {45, false, "45", 40, false}, {95, false, "94", 0, true},
        {45, true, "46", 40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.setting) + (c.up ? " up" : " down"));
        Dialog dialog;
        dialog.Open(MakeHVAC(c.setting));
        if (c.up) {
            dialog.controls.SpinUp();
        } else {
            dialog.controls.SpinDown();
        }
        EXPECT_EQ(dialog.controls.SettingText(), c.box);
        EXPECT_EQ(dialog.controls.TrackBarPosition(), c.position);
        EXPECT_EQ(dialog.controls.SettingText() != std::to_string(c.setting), c.changes);
        EXPECT_TRUE(dialog.reporter.messages.empty());
    }
}

TEST(ThermostatControls, SpinnerPositionIsResetBeforeEachStep)
{
    Dialog dialog;
    dialog.Open(MakeHVAC(72));
    dialog.controls.SpinUp();
    dialog.controls.SpinUp();
    EXPECT_EQ(dialog.controls.SpinnerPosition(), 1);
    EXPECT_EQ(dialog.controls.SettingText(), "74");
    dialog.controls.SpinDown();
    EXPECT_EQ(dialog.controls.SpinnerPosition(), -1);
    EXPECT_EQ(dialog.controls.SettingText(), "73");

    // Without the reset the position's sign still decides the direction.
    EXPECT_TRUE(dialog.controls.UpDown1Changing());
    EXPECT_EQ(dialog.controls.SpinnerPosition(), 0);
    dialog.controls.UpDown1Step(true);
    dialog.controls.UpDown1Step(true);
    dialog.controls.UpDown1Step(false);
    dialog.controls.UpDown1Click();
    EXPECT_EQ(dialog.controls.SettingText(), "74");
    dialog.controls.UpDown1Step(false);
    dialog.controls.UpDown1Click(); // position 0: no direction at all
    EXPECT_EQ(dialog.controls.SettingText(), "74");
}

TEST(ThermostatControls, SpinnerStopsAtItsOwnRange)
{
    Dialog dialog;
    dialog.Open(MakeHVAC(72));
    // More steps than the distance from 0 to kSpinnerMin, so the position has to stop there. The
    // second loop must likewise cover the whole way from the minimum to the maximum; if the range
    // is widened, the counts have to grow with it.
    for (int i = 0; i < 10010; ++i) {
        dialog.controls.UpDown1Step(false);
    }
    EXPECT_EQ(dialog.controls.SpinnerPosition(), ThermostatControls::kSpinnerMin);
    for (int i = 0; i < 20020; ++i) {
        dialog.controls.UpDown1Step(true);
    }
    EXPECT_EQ(dialog.controls.SpinnerPosition(), ThermostatControls::kSpinnerMax);
}

TEST(ThermostatControls, SpinnerOnAnythingButAWholeNumberIsRefused)
{
    struct Case {
        const char* box;
        bool up;
        const char* message;
    };
    // clang-format off
    const Case cases[] = {
        {"", true, "'' is not a valid integer value"},
        {"7.", true, "'7.' is not a valid integer value"},
        {"7.", false, "'7.' is not a valid integer value"},
        {"ab", false, "'ab' is not a valid integer value"},
        {"%s", true, "'%s' is not a valid integer value"},
        {"%n", false, "'%n' is not a valid integer value"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("box \"") + c.box + (c.up ? "\" up" : "\" down"));
        Dialog dialog;
        dialog.Open(MakeHVAC(72));
        ASSERT_TRUE(dialog.controls.TypeText(c.box));
        // Taken after typing, because "7." has already moved the thumb by itself; only the
        // spinner's effect is to be checked.
        const int position = dialog.controls.TrackBarPosition();
        if (c.up) {
            dialog.controls.SpinUp();
        } else {
            dialog.controls.SpinDown();
        }
        EXPECT_EQ(dialog.reporter.messages, Messages{c.message});
        // The text stays in the box for the user to correct; the range check and its message play
        // no part in a spinner step.
        EXPECT_EQ(dialog.controls.SettingText(), c.box);
        EXPECT_EQ(dialog.controls.TrackBarPosition(), position);
    }
}

TEST(ThermostatControls, SpinnerOnOneDigitLeavesTheThumbUntilTwoDigits)
{
    Dialog dialog;
    dialog.Open(MakeHVAC(72));
    ASSERT_TRUE(dialog.controls.TypeText("8"));
    dialog.controls.SpinUp();
    EXPECT_EQ(dialog.controls.SettingText(), "9");
    // The new text "9" is still one character, so the thumb keeps the position of 72.
    EXPECT_EQ(dialog.controls.TrackBarPosition(), 18);
    dialog.controls.SpinUp();
    EXPECT_EQ(dialog.controls.SettingText(), "10");
    // "10" is the first two-character text, and 90 - 10 = 80 is held at the end of the scale, 40.
    EXPECT_EQ(dialog.controls.TrackBarPosition(), 40);
}

TEST(ThermostatControls, ModePictureFollowsTheSelection)
{
    Dialog dialog;
    dialog.Open(MakeHVAC(72));
    struct Step {
        ThermostatMode click;
        Picture picture;
    };
    // Heat appears twice in a row because clicking the mode already selected must keep both the
    // selection and its picture.
    const Step steps[] = {
        {ThermostatMode::Heat, Picture::imghvacheatbig},
        {ThermostatMode::Heat, Picture::imghvacheatbig},
        {ThermostatMode::AirConditioning, Picture::imghvacacbig},
        {ThermostatMode::Off, Picture::imghvacoffbig},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(static_cast<int>(step.click));
        dialog.controls.SettingsClick(step.click);
        EXPECT_EQ(dialog.controls.Selected(), step.click);
        EXPECT_EQ(dialog.controls.ModePicture(), step.picture);
    }
}

// Apply checks the box before composing. A box that is no whole number from 50 to 90 brings one
// message and takes the track bar's value, and the statements are then composed from that value,
// so the user's Apply still has an effect.
TEST(ThermostatControls, ApplyReplacesAnInvalidBoxWithTheTrackBarsValue)
{
    struct Case {
        const char* typed;
        Messages messages;
        std::vector<std::string> statements;
    };
    // clang-format off
    const Case cases[] = {
        {"4", {kRange}, {" kitchen  heat set 80"}},
        {"", {kRange}, {" kitchen  heat set 80"}},
        {"9.", {kRange}, {" kitchen  heat set 50"}},  // "9." is a number: the thumb went to the bottom
        {"95", {kRange}, {" kitchen  heat set 90"}},  // the thumb went to the top with "95"
        {"66", {}, {" kitchen  heat set 66"}},
        {"72", {}, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        Dialog dialog;
        THVAC hvac = MakeHVAC(72);
        // The heat runs and is therefore selected on opening, so no switching statement mixes with
        // the setting statement under test.
        hvac.TurnHeatOn();
        dialog.Open(hvac);
        // Puts the thumb at 80, away from the HVAC's 72. Without this, "4" would fall back on 72
        // and yield no statement, which would look like a box that was ignored.
        dialog.controls.TrackBar1Change(10);
        ASSERT_TRUE(dialog.controls.TypeText(c.typed));
        EXPECT_EQ(dialog.controls.Apply(hvac, " kitchen "), c.statements);
        EXPECT_EQ(dialog.reporter.messages, c.messages);
    }
}

TEST(ThermostatControls, ApplyComposesFromSelectionAndBox)
{
    Dialog dialog;
    THVAC hvac = MakeHVAC(72);
    hvac.TurnACOn();
    // Opening selects Air Conditioning from the running AC; the click below then turns the
    // selection against what is running.
    dialog.Open(hvac);
    dialog.controls.SettingsClick(ThermostatMode::Heat);
    dialog.controls.SpinDown();
    dialog.controls.SpinDown();
    dialog.controls.SpinDown();
    dialog.controls.SpinDown();
    ASSERT_EQ(dialog.controls.SettingText(), "68");
    // 68 is below 72, so the heat must not start at the old setting: the AC goes off, the setting
    // drops, and only then does the heat come on.
    EXPECT_EQ(dialog.controls.Apply(hvac, " bedroom1 "),
              (std::vector<std::string>{" bedroom1 AC off", " bedroom1  heat set 68", " on heat  bedroom1 "}));
    EXPECT_TRUE(dialog.reporter.messages.empty());
}

TEST(ThermostatTrackPosition, RoundsHalvesUpAndKeepsToTheScale)
{
    struct Case {
        const char* text;
        const char* separator;
        // Empty when the text is no number; the dialog then leaves the thumb alone, unlike a
        // number off the scale, which goes to an end.
        std::optional<int> position;
    };
    // clang-format off
    const Case cases[] = {
        {"72", ".", 18},       {"71", ".", 19},     {"72.5", ".", 17},  {"71.5", ".", 18},   {"72.4", ".", 18},
        {"72,5", ",", 17},     {"72,5", ".", std::nullopt},             {"95", ".", 0},      {"100", ".", 0},
        {"49", ".", 40},       {"-5", ".", 40},     {"9e1", ".", 0},    {"1e400", ".", 0},   {"-1e400", ".", 40},
        {"abc", ".", std::nullopt},                 {"", ".", std::nullopt},                 {".", ".", 40},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\" with \"" + c.separator + "\"");
        EXPECT_EQ(ThermostatTrackPosition(c.text, c.separator), c.position);
    }
}

TEST(ThermostatControls, ReadsTheBoxWithTheUsersDecimalSeparator)
{
    RecordingReporter reporter;
    ThermostatControls comma(reporter, ",");
    ThermostatControls point(reporter, ".");
    for (ThermostatControls* controls : {&comma, &point}) {
        controls->Fill(MakeHVAC(72));
        ASSERT_TRUE(controls->TypeText("7,"));
    }
    EXPECT_EQ(comma.TrackBarPosition(), 40); // 7 is below the bottom end
    EXPECT_EQ(point.TrackBarPosition(), 18); // no number: the thumb stays
}

} // namespace
} // namespace hc
