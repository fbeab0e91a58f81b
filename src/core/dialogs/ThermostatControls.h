#pragma once
// The thermostat dialog's controls as plain state. The setting box, the track
// bar and the spinner follow each other here, and the mode selection picks
// the large HVAC picture; the window mirrors this state onto its controls and
// forwards the user's events to the handlers below.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dialogs/DialogRules.h"
#include "core/seams/Picture.h"

namespace hc {

class MessageReporter;

// The statements for the selected mode and the box's text against the HVAC
// as it is now. The text is read as a whole number; when it is none, nothing
// is composed. Without a selection (before the first opening) only the
// setting itself can differ.
std::vector<std::string> ComposeThermostat(std::optional<ThermostatMode> selected, std::string_view settingText,
                                           const THVAC& hvac, const std::string& roomPart);

// Where the track bar's thumb goes for a box text: the text read as a decimal
// number, rounded with halves going up, the position 90 - n limited to 0 to
// 40. Empty when the text is no number (the thumb then stays where it is).
std::optional<int> ThermostatTrackPosition(std::string_view text, std::string_view decimalSeparator = ".");

// The large picture of a mode: imghvacoffbig, imghvacheatbig or imghvacacbig.
Picture ThermostatModePicture(ThermostatMode mode);

class ThermostatControls {
public:
    // Position p stands for the setting 90 - p: the top end is the highest
    // setting (THVAC::kHighestSetting).
    static constexpr int kTrackMin = 0;
    static constexpr int kTrackMax = 40;
    static constexpr std::size_t kMaxTypedLength = 2;
    static constexpr int kSpinnerMin = -10000;
    static constexpr int kSpinnerMax = 10000;

    // Messages go to reporter, which must outlive the controls. The decimal
    // separator is the user's; it matters only for reading the box.
    explicit ThermostatControls(MessageReporter& reporter, std::string decimalSeparator = ".");

    // --- opening -------------------------------------------------------
    // Selects "Off", then "Air Conditioning" if the AC runs, then "Heat" if
    // the heat runs; the temperature caption; the box takes the setting.
    void Fill(const THVAC& hvac);
    // The window has been shown: the track bar follows the box once more.
    void FormShow();

    // --- Settings radio group -----------------------------------------
    // The user selected an item; the picture changes only with the selection.
    void SettingsClick(ThermostatMode mode);

    // --- TrackBar1 ------------------------------------------------------
    // The user moved the thumb to position (limited to 0 to 40).
    void TrackBar1Change(int position);
    void TrackBar1Exit();

    // --- Thermosetting (the box) ---------------------------------------
    // The user's edit left text (UTF-8) in the box. Refused (false, nothing
    // changes) when it would make the box longer than two characters, counted
    // as code points, not bytes; an edit that
    // leaves the text as it was raises no change.
    bool TypeText(std::string_view text);
    // The box gained the focus; hvac is that of the dialog's room.
    void ThermosettingEnter(const THVAC& hvac);
    void ThermosettingExit();

    // --- UpDown1 (the spinner) -----------------------------------------
    // Before a step: the position goes back to 0 and the step is allowed.
    bool UpDown1Changing();
    // The control's own step: one up or down, stopping at its range.
    void UpDown1Step(bool up);
    // After a step: the box moves by one as the position's sign says.
    void UpDown1Click();
    // A click on an arrow: changing, step and click in turn.
    void SpinUp();
    void SpinDown();

    // --- checks and Apply ---------------------------------------------
    // A box from 50 to 90 moves the track bar; anything else is answered with
    // the range message and replaced by the track bar's value.
    void CheckSetting();
    // Apply's part of the dialog: CheckSetting, then the statements composed
    // from the controls against hvac, the room's HVAC as it is now.
    std::vector<std::string> Apply(const THVAC& hvac, const std::string& roomPart);

    // --- what the window shows ------------------------------------------
    const std::string& SettingText() const { return settingText_; }
    int TrackBarPosition() const { return trackPosition_; }
    int SpinnerPosition() const { return spinnerPosition_; }
    std::optional<ThermostatMode> Selected() const { return selected_; }
    // Picture::None until an item has been selected.
    Picture ModePicture() const { return modePicture_; }
    const std::string& CurrentTemperatureCaption() const { return currentTemperature_; }

    // "Entered value for thermostat setting must be numeric value between 50
    // and 90 degrees F."
    static std::string RangeMessage();

private:
    void SetBoxText(std::string text);
    void ThermosettingChange();
    void Select(ThermostatMode mode);
    void SyncTrackBar();
    void SyncSetting();
    bool BoxInRange() const;
    void StepBox(bool up);

    MessageReporter& reporter_;
    std::string decimalSeparator_;
    std::optional<ThermostatMode> selected_;
    Picture modePicture_ = Picture::None;
    std::string currentTemperature_ = "Current Temperature is: ";
    std::string settingText_ = "50";
    int trackPosition_ = kTrackMax;
    int spinnerPosition_ = 0;
    std::int32_t settingOnEntry_ = 0;
};

} // namespace hc
