/*
 * Holds the music dialog's power choice and volume, and turns their differences from the appliance
 * into statements. Track bar and spinner both act on trackPosition_, and ShowVolume then rewrites
 * the label from it. A spin runs UpDown1Changing, UpDown1Step and UpDown1Click in that order.
 */
#include <algorithm>

#include "core/dialogs/MusicControls.h"

namespace hc {

std::vector<std::string> ComposeMusic(bool musicOn, int volume, const TMusic& music, const std::string& roomPart)
{
    std::vector<std::string> statements;
    if (musicOn && !music.IsOn()) {
        statements.push_back(" on music " + roomPart);
    } else if (!musicOn && music.IsOn()) {
        statements.push_back(" off music " + roomPart);
    }
    // Independent of the power, so switching off and moving the volume together give two
    // statements, the power first.
    if (volume != music.GetVolume()) {
        statements.push_back(roomPart + " volume music " + std::to_string(volume));
    }
    return statements;
}

void MusicControls::Fill(const TMusic& music)
{
    musicOn_ = music.IsOn();
    // Moved from here, the track bar raises no change event; the label is
    // brought up to date explicitly.
    trackPosition_ = std::clamp(music.GetVolume(), kTrackMin, kTrackMax);
    ShowVolume();
}

void MusicControls::TrackBar1Change(int position)
{
    trackPosition_ = std::clamp(position, kTrackMin, kTrackMax);
    ShowVolume();
}

void MusicControls::TrackBar1Exit()
{
    ShowVolume();
}

bool MusicControls::UpDown1Changing()
{
    // Back to zero before each step, so the sign afterwards tells this step's direction alone, not
    // the sum of earlier ones.
    spinnerPosition_ = 0;
    return true;
}

void MusicControls::UpDown1Step(bool right)
{
    spinnerPosition_ = std::clamp(spinnerPosition_ + (right ? 1 : -1), kSpinnerMin, kSpinnerMax);
}

void MusicControls::UpDown1Click()
{
    // Only the spinner's sign counts: a position of 40 below kTrackMax becomes 41, while one at
    // kTrackMax stays.
    if (spinnerPosition_ > 0 && trackPosition_ < kTrackMax) {
        ++trackPosition_;
    }
    if (spinnerPosition_ < 0 && trackPosition_ > kTrackMin) {
        --trackPosition_;
    }
    ShowVolume();
}

void MusicControls::SpinRight()
{
    if (UpDown1Changing()) {
        UpDown1Step(true);
        UpDown1Click();
    }
}

void MusicControls::SpinLeft()
{
    if (UpDown1Changing()) {
        UpDown1Step(false);
        UpDown1Click();
    }
}

std::vector<std::string> MusicControls::Compose(const TMusic& music, const std::string& roomPart) const
{
    return ComposeMusic(musicOn_, trackPosition_, music, roomPart);
}

void MusicControls::ShowVolume()
{
    volumeCaption_ = "Volume: " + std::to_string(trackPosition_);
}

} // namespace hc
