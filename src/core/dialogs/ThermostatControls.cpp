#include <algorithm>
#include <utility>

#include "core/dialogs/DialogNumbers.h"
#include "core/dialogs/ThermostatControls.h"
#include "core/seams/Reporter.h"

namespace hc {

namespace {

constexpr int kTopSetting = THVAC::kHighestSetting; // the setting at position 0

// The spinner's error box, as the platform's integer conversion words it.
constexpr std::string_view kNotAnInteger = "'%s' is not a valid integer value";

// Characters as the user sees them typed: code points of the UTF-8 text, so
// a letter outside ASCII counts once. Continuation bytes (10xxxxxx) belong to
// the character before them.
std::size_t CharacterCount(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U; }));
}

} // namespace

std::vector<std::string> ComposeThermostat(std::optional<ThermostatMode> selected, std::string_view settingText,
                                           const THVAC& hvac, const std::string& roomPart)
{
    std::vector<std::string> statements;
    const std::optional<std::int32_t> setting = ReadWholeNumber(settingText);
    if (!setting) {
        return statements;
    }
    const std::int32_t n = *setting;
    const std::string number = std::to_string(n);
    const std::int32_t a = hvac.GetThermostat();
    bool changed = n != a;

    // Switching a mode on comes after lowering (heat) or raising (AC) the
    // setting, so that the thermostat rule never overshoots the new value;
    // the other mode is switched off before that.
    if (selected == ThermostatMode::Off) {
        if (hvac.IsACOn()) {
            statements.push_back(" off ac " + roomPart);
        }
        if (hvac.IsHeatOn()) {
            statements.push_back(" off heat " + roomPart);
        }
    } else if (selected == ThermostatMode::Heat && !hvac.IsHeatOn()) {
        if (n < a) {
            if (hvac.IsACOn()) {
                statements.push_back(roomPart + "AC off");
            }
            statements.push_back(roomPart + " heat set " + number);
            changed = false;
        }
        statements.push_back(" on heat " + roomPart);
    } else if (selected == ThermostatMode::AirConditioning && !hvac.IsACOn()) {
        if (n > a) {
            if (hvac.IsHeatOn()) {
                statements.push_back(roomPart + "Heat off");
            }
            statements.push_back(roomPart + " AC set " + number);
            changed = false;
        }
        statements.push_back(" on ac " + roomPart);
    }

    // Heat and AC share one setting, so " heat set " stores it in every mode.
    if (changed) {
        statements.push_back(roomPart + " heat set " + number);
    }
    return statements;
}

std::optional<int> ThermostatTrackPosition(std::string_view text, std::string_view decimalSeparator)
{
    const std::optional<double> value = ReadDecimalText(text, decimalSeparator);
    if (!value) {
        return std::nullopt;
    }
    // Limited while still a double: the text may stand for any magnitude.
    const double position = kTopSetting - RoundHalfUp(*value);
    return static_cast<int>(
        std::clamp(position, double{ThermostatControls::kTrackMin}, double{ThermostatControls::kTrackMax}));
}

Picture ThermostatModePicture(ThermostatMode mode)
{
    switch (mode) {
    case ThermostatMode::Off: return Picture::imghvacoffbig;
    case ThermostatMode::Heat: return Picture::imghvacheatbig;
    case ThermostatMode::AirConditioning: return Picture::imghvacacbig;
    }
    return Picture::None;
}

ThermostatControls::ThermostatControls(MessageReporter& reporter, std::string decimalSeparator)
    : reporter_(reporter), decimalSeparator_(std::move(decimalSeparator))
{}

std::string ThermostatControls::RangeMessage()
{
    return "Entered value for thermostat setting must be numeric value between " +
           std::to_string(THVAC::kLowestSetting) + " and " + std::to_string(THVAC::kHighestSetting) + " degrees F.";
}

void ThermostatControls::Fill(const THVAC& hvac)
{
    Select(ThermostatMode::Off);
    if (hvac.IsACOn()) {
        Select(ThermostatMode::AirConditioning);
    }
    if (hvac.IsHeatOn()) {
        Select(ThermostatMode::Heat);
    }
    currentTemperature_ = "Current temperature is " + std::to_string(hvac.GetAmbient()) + " deg F";
    SetBoxText(std::to_string(hvac.GetThermostat()));
}

void ThermostatControls::FormShow()
{
    SyncTrackBar();
}

void ThermostatControls::SettingsClick(ThermostatMode mode)
{
    Select(mode);
}

void ThermostatControls::Select(ThermostatMode mode)
{
    if (selected_ == mode) {
        return;
    }
    selected_ = mode;
    modePicture_ = ThermostatModePicture(mode);
}

void ThermostatControls::TrackBar1Change(int position)
{
    trackPosition_ = std::clamp(position, kTrackMin, kTrackMax);
    SyncSetting();
}

void ThermostatControls::TrackBar1Exit()
{
    SyncSetting();
}

bool ThermostatControls::TypeText(std::string_view text)
{
    // Like the box's length limit: nothing can be typed beyond two
    // characters, but a longer text set by the program can still be shortened.
    const std::size_t length = CharacterCount(text);
    if (length > kMaxTypedLength && length >= CharacterCount(settingText_)) {
        return false;
    }
    SetBoxText(std::string(text));
    return true;
}

void ThermostatControls::SetBoxText(std::string text)
{
    if (text == settingText_) {
        return;
    }
    settingText_ = std::move(text);
    ThermosettingChange();
}

void ThermostatControls::ThermosettingChange()
{
    // A first digit being typed must not throw the thumb to the bottom.
    if (CharacterCount(settingText_) >= 2) {
        SyncTrackBar();
    }
}

void ThermostatControls::ThermosettingEnter(const THVAC& hvac)
{
    settingOnEntry_ = ReadWholeNumber(settingText_).value_or(hvac.GetThermostat());
}

void ThermostatControls::ThermosettingExit()
{
    if (!BoxInRange()) {
        reporter_.ShowMessage(RangeMessage());
        SetBoxText(std::to_string(settingOnEntry_));
    }
    CheckSetting();
}

bool ThermostatControls::UpDown1Changing()
{
    spinnerPosition_ = 0;
    return true;
}

void ThermostatControls::UpDown1Step(bool up)
{
    spinnerPosition_ = std::clamp(spinnerPosition_ + (up ? 1 : -1), kSpinnerMin, kSpinnerMax);
}

void ThermostatControls::UpDown1Click()
{
    if (spinnerPosition_ > 0) {
        StepBox(true);
    } else if (spinnerPosition_ < 0) {
        StepBox(false);
    }
}

void ThermostatControls::StepBox(bool up)
{
    const std::optional<std::int32_t> value = ReadWholeNumber(settingText_);
    if (!value) {
        reporter_.ShowMessage(SubstituteText(kNotAnInteger, settingText_));
        return;
    }
    if (up && *value < THVAC::kHighestSetting) {
        SetBoxText(std::to_string(*value + 1));
    } else if (!up && *value > THVAC::kLowestSetting) {
        SetBoxText(std::to_string(*value - 1));
    }
}

void ThermostatControls::SpinUp()
{
    if (UpDown1Changing()) {
        UpDown1Step(true);
        UpDown1Click();
    }
}

void ThermostatControls::SpinDown()
{
    if (UpDown1Changing()) {
        UpDown1Step(false);
        UpDown1Click();
    }
}

bool ThermostatControls::BoxInRange() const
{
    const std::optional<double> value = ReadDecimalText(settingText_, decimalSeparator_);
    return value && *value >= THVAC::kLowestSetting && *value <= THVAC::kHighestSetting;
}

void ThermostatControls::CheckSetting()
{
    if (BoxInRange()) {
        SyncTrackBar();
        return;
    }
    reporter_.ShowMessage(RangeMessage());
    SyncSetting();
}

std::vector<std::string> ThermostatControls::Apply(const THVAC& hvac, const std::string& roomPart)
{
    CheckSetting();
    return ComposeThermostat(selected_, settingText_, hvac, roomPart);
}

void ThermostatControls::SyncTrackBar()
{
    // Moved from here, the track bar raises no change event of its own.
    if (const std::optional<int> position = ThermostatTrackPosition(settingText_, decimalSeparator_)) {
        trackPosition_ = *position;
    }
}

void ThermostatControls::SyncSetting()
{
    SetBoxText(std::to_string(kTopSetting - trackPosition_));
}

} // namespace hc
