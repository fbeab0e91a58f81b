#pragma once
// The music dialog's controls as plain state: the power group and the volume,
// held by the track bar and stepped by the spinner, with the label that
// shows it.
#include <string>
#include <vector>

#include "core/dialogs/DialogRules.h"

namespace hc {

// "Music On" or "Music Off"; the track bar's position.
std::vector<std::string> ComposeMusic(bool musicOn, int volume, const TMusic& music, const std::string& roomPart);

class MusicControls {
public:
    static constexpr int kTrackMin = TMusic::kLowestVolume;
    static constexpr int kTrackMax = TMusic::kHighestVolume;
    static constexpr int kSpinnerMin = -10000;
    static constexpr int kSpinnerMax = 10000;

    // Selects "Music On" or "Music Off", puts the thumb at the volume (limited
    // to 0 to 100) and shows it.
    void Fill(const TMusic& music);

    void SelectMusicOn(bool on) { musicOn_ = on; }

    // The user moved the thumb to position (limited to 0 to 100).
    void TrackBar1Change(int position);
    void TrackBar1Exit();

    // Before a step: the position goes back to 0 and the step is allowed.
    bool UpDown1Changing();
    // The control's own step: right is up, left is down, stopping at its range.
    void UpDown1Step(bool right);
    // After a step: the thumb moves by one as the position's sign says.
    void UpDown1Click();
    // A click on an arrow: changing, step and click in turn.
    void SpinRight();
    void SpinLeft();

    std::vector<std::string> Compose(const TMusic& music, const std::string& roomPart) const;

    bool MusicOn() const { return musicOn_; }
    int TrackBarPosition() const { return trackPosition_; }
    int SpinnerPosition() const { return spinnerPosition_; }
    const std::string& VolumeCaption() const { return volumeCaption_; }

private:
    void ShowVolume();

    bool musicOn_ = true;
    int trackPosition_ = 40;
    int spinnerPosition_ = 0;
    std::string volumeCaption_ = "Volume: xxx";
};

} // namespace hc
