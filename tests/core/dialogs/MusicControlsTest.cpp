// The music dialog: the volume's track bar, spinner and label, and the
// statements it composes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dialogs/MusicControls.h"

namespace hc {
namespace {

using Statements = std::vector<std::string>;

// Sets power and volume together, so tests can have music that is off and still has a volume.
TMusic MakeMusic(bool on, int volume)
{
    TMusic music;
    music.SetState(on, volume);
    return music;
}

// Power comes first, then volume, each only if changed. The two statements place the room part
// differently: it ends the power statement but begins the volume statement. Volume 0 is an
// ordinary value and doesn't count as off.
TEST(ComposeMusic, ComposesEachRowInOrder)
{
    struct Row {
        bool musicOn;
        int volume;
        Statements expected;
    };
    // Music that is off at volume 20; room part of KITCHEN: " kitchen ".
    const Row rows[] = {
        {false, 20, {}},
        {true, 20, {" on music  kitchen "}},
        {true, 55, {" on music  kitchen ", " kitchen  volume music 55"}},
        {false, 0, {" kitchen  volume music 0"}},
        {false, 100, {" kitchen  volume music 100"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.musicOn ? "Music On" : "Music Off") + ", " + std::to_string(row.volume));
        EXPECT_EQ(ComposeMusic(row.musicOn, row.volume, MakeMusic(false, 20), " kitchen "), row.expected);
    }
}

// The order stays the same when switching off, so the new volume of 45 is set on music that is
// already silent.
TEST(ComposeMusic, SwitchingOffComesBeforeTheVolume)
{
    const TMusic playing = MakeMusic(true, 30);
    EXPECT_EQ(ComposeMusic(false, 45, playing, " library "),
              (Statements{" off music  library ", " library  volume music 45"}));
    EXPECT_TRUE(ComposeMusic(true, 30, playing, " library ").empty());
}

// The design state is on at 40 with a placeholder caption, so the label doesn't match the track
// bar until something refreshes it.
TEST(MusicControls, StartsAsDesigned)
{
    const MusicControls controls;
    EXPECT_TRUE(controls.MusicOn());
    EXPECT_EQ(controls.TrackBarPosition(), 40);
    EXPECT_EQ(controls.SpinnerPosition(), 0);
    EXPECT_EQ(controls.VolumeCaption(), "Volume: xxx");
}

// Fill moves the track bar and rewrites the caption together. Music that is off still shows its
// volume.
TEST(MusicControls, FillShowsPowerAndVolume)
{
    struct Case {
        bool on;
        int volume;
        const char* caption;
    };
    const Case cases[] = {{false, 20, "Volume: 20"}, {true, 0, "Volume: 0"}, {true, 100, "Volume: 100"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        MusicControls controls;
        controls.Fill(MakeMusic(c.on, c.volume));
        EXPECT_EQ(controls.MusicOn(), c.on);
        EXPECT_EQ(controls.TrackBarPosition(), c.volume);
        EXPECT_EQ(controls.VolumeCaption(), c.caption);
    }
}

TEST(MusicControls, SpinnerMovesByOneAndStopsAtTheEnds)
{
    struct Case {
        int volume;
        bool right;
        int position;
    };
    const Case cases[] = {{100, true, 100}, {0, false, 0},   {99, true, 100},  {1, false, 0},
                          {40, true, 41},   {40, false, 39}, {100, false, 99}, {0, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.volume) + (c.right ? " right" : " left"));
        MusicControls controls;
        controls.Fill(MakeMusic(true, c.volume));
        if (c.right) {
            controls.SpinRight();
        } else {
            controls.SpinLeft();
        }
        EXPECT_EQ(controls.TrackBarPosition(), c.position);
        EXPECT_EQ(controls.VolumeCaption(), "Volume: " + std::to_string(c.position));
        EXPECT_EQ(controls.SpinnerPosition(), c.right ? 1 : -1);
    }
}

// Starting at 98, three steps right end at 100 with the last one lost. A single step left then
// shows 99 at once, so the excess step isn't stored up.
TEST(MusicControls, EveryStepShowsTheVolumeAtOnce)
{
    MusicControls controls;
    controls.Fill(MakeMusic(true, 98));
    const char* captions[] = {"Volume: 99", "Volume: 100", "Volume: 100"};
    for (const char* caption : captions) {
        controls.SpinRight();
        EXPECT_EQ(controls.VolumeCaption(), caption);
    }
    controls.SpinLeft();
    EXPECT_EQ(controls.VolumeCaption(), "Volume: 99");
}

// Positions outside the range are clamped, not refused: -4 becomes 0 and 130 becomes 100. The
// caption shows the clamped number.
TEST(MusicControls, DraggingShowsTheVolumeWithinTheRange)
{
    struct Case {
        int drag;
        int position;
    };
    const Case cases[] = {{55, 55}, {0, 0}, {100, 100}, {-4, 0}, {130, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE("drag to " + std::to_string(c.drag));
        MusicControls controls;
        controls.Fill(MakeMusic(false, 20));
        controls.TrackBar1Change(c.drag);
        EXPECT_EQ(controls.TrackBarPosition(), c.position);
        EXPECT_EQ(controls.VolumeCaption(), "Volume: " + std::to_string(c.position));
    }
}

// Leaving the bar rewrites the caption from the current position even though nothing was moved,
// which replaces the placeholder with the design value of 40.
TEST(MusicControls, TrackBarLosingTheFocusShowsTheVolume)
{
    MusicControls controls;
    ASSERT_EQ(controls.VolumeCaption(), "Volume: xxx");
    controls.TrackBar1Exit();
    EXPECT_EQ(controls.VolumeCaption(), "Volume: 40");
}

// The edits live in the controls alone, so the music is still off at 20 after Compose. Filling
// again restores power, bar and caption, and nothing is left to submit.
TEST(MusicControls, ReopeningShowsTheMusicAgainAfterACancel)
{
    const TMusic music = MakeMusic(false, 20);
    MusicControls controls;
    controls.Fill(music);
    controls.SelectMusicOn(true);
    controls.TrackBar1Change(70);
    ASSERT_EQ(controls.Compose(music, " pool "), (Statements{" on music  pool ", " pool  volume music 70"}));
    controls.Fill(music);
    EXPECT_FALSE(controls.MusicOn());
    EXPECT_EQ(controls.TrackBarPosition(), 20);
    EXPECT_EQ(controls.VolumeCaption(), "Volume: 20");
    EXPECT_TRUE(controls.Compose(music, " pool ").empty());
}

} // namespace
} // namespace hc
