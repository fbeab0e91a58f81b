#include <gtest/gtest.h>

#include "support/Headless.h"

namespace hc {
namespace {

using testing::Headless;

// Kitchen: fan BitBtn71, computer BitBtn75, coffee BitBtn73 (brewed at start).
TEST(AnimationClock, BrewedCoffeeAgesOnEveryFourthUnlockedTick)
{
    Headless h;
    TCoffee& pot = h.Room("Kitchen").Coffee;
    // The clock runs 300, 600, 900, then 1200 which resets it to 0.
    const int expectedAge[] = {0, 0, 0, 1, 1, 1, 1, 2};
    for (int tick = 0; tick < 8; ++tick) {
        h.Ticks(1);
        EXPECT_EQ(pot.GetAge(), expectedAge[tick]) << "after tick " << tick + 1;
    }
    EXPECT_EQ(h.console().CoffeeClock(), 0);
    EXPECT_EQ(h.WidgetNamed("BitBtn73").caption, "Age: 2");
}

TEST(AnimationClock, APotBrewedRightAfterTheClockWrappedIsOldAfter400Ticks)
{
    Headless h;
    h.Ticks(4);
    ASSERT_EQ(h.console().CoffeeClock(), 0);
    h.Run("brew office coffee");
    TCoffee& pot = h.Room("Office").Coffee;
    h.Ticks(4);
    EXPECT_EQ(pot.GetAge(), 1);
    // The pot was brewed with the clock at 0, so it sees whole rounds of four ticks: 4 + 4 * 98 =
    // 396 ticks give age 99. Four more make it 100, where the caption turns from a number to OLD.
    h.Ticks(4 * 98);
    EXPECT_EQ(pot.GetAge(), 99);
    EXPECT_EQ(h.WidgetNamed("BitBtn63").caption, "Age: 99");
    h.Ticks(4);
    EXPECT_EQ(pot.GetAge(), 100);
    EXPECT_EQ(h.WidgetNamed("BitBtn63").caption, "Age: OLD");
}

TEST(AnimationClock, NothingMovesWhileTheConsoleIsLocked)
{
    Headless h;
    h.Run("on kitchen computer");
    h.Ticks(3);
    const auto phase = h.console().AnimationPhase();
    const auto clock = h.console().CoffeeClock();
    ASSERT_TRUE(h.Room("Living Room").Fan.IsOn());
    const auto fanGlyph = h.WidgetNamed("BitBtn56").glyph; // living room fan runs
    const auto computerGlyph = h.WidgetNamed("BitBtn75").glyph;
    h.console().DisableConsole();
    // An odd count: a fan or computer still turning would stand on another
    // frame than the one it was locked on.
    h.Ticks(49);
    EXPECT_EQ(h.Room("Kitchen").Coffee.GetAge(), 0);
    EXPECT_EQ(h.console().AnimationPhase(), phase);
    EXPECT_EQ(h.console().CoffeeClock(), clock);
    EXPECT_EQ(h.WidgetNamed("BitBtn56").glyph, fanGlyph);
    EXPECT_EQ(h.WidgetNamed("BitBtn75").glyph, computerGlyph);
    h.console().ReturnToConsole();
    h.Ticks(1);
    EXPECT_EQ(h.Room("Kitchen").Coffee.GetAge(), 1);
}

TEST(AnimationClock, RunningFansAndComputersTurnThroughTheFrameTable)
{
    Headless h;
    h.Run("on kitchen computer");
    RecordingWidget& fan = h.WidgetNamed("BitBtn56"); // living room, on
    RecordingWidget& computer = h.WidgetNamed("BitBtn75");
    const Picture fanFrames[] = {Picture::imgfanon2, Picture::imgfanon1, Picture::imgfanon4, Picture::imgfanon3,
                                 Picture::imgfanon2};
    const Picture computerFrames[] = {Picture::imgcomputerblink1, Picture::imgcomputerblink2,
                                      Picture::imgcomputerblink2, Picture::imgcomputerblink1,
                                      Picture::imgcomputerblink1};
    for (int tick = 0; tick < 5; ++tick) {
        SCOPED_TRACE("tick " + std::to_string(tick + 1));
        const std::string fanCaption = fan.caption;
        h.Ticks(1);
        EXPECT_EQ(fan.glyph, fanFrames[tick]);
        EXPECT_EQ(computer.glyph, computerFrames[tick]);
        EXPECT_EQ(fan.caption, fanCaption);
        EXPECT_EQ(computer.caption, "On");
    }
}

TEST(AnimationClock, ATickTouchesNoWidgetOfAnApplianceThatIsOffOrWithoutWidget)
{
    Headless h;
    RecordingWidget& stillFan = h.WidgetNamed("BitBtn71"); // kitchen fan is off
    RecordingWidget& offComputer = h.WidgetNamed("BitBtn55");
    RecordingWidget& cleanPot = h.WidgetNamed("BitBtn53");
    const int fanSets = stillFan.glyphSets, computerSets = offComputer.glyphSets, potSets = cleanPot.captionSets;
    h.Ticks(8);
    EXPECT_EQ(stillFan.glyphSets, fanSets);
    EXPECT_EQ(stillFan.glyph, Picture::imgfanoff);
    EXPECT_EQ(offComputer.glyphSets, computerSets);
    EXPECT_EQ(cleanPot.captionSets, potSets);
}

TEST(AnimationClock, AFanSwitchedOnShowsTheCurrentFrameAtOnce)
{
    Headless h;
    h.Run("on kitchen fan");
    // No frame exists before the first animated tick: the glyph stays.
    EXPECT_EQ(h.WidgetNamed("BitBtn71").glyph, Picture::imgfanoff);
    h.Run("off kitchen fan");
    h.Ticks(2);
    h.Run("on kitchen fan");
    EXPECT_EQ(h.WidgetNamed("BitBtn71").glyph, Picture::imgfanon1); // phase 2
}

TEST(DisplayAnimation, UntickingShowsStaticPicturesAndCoffeeKeepsAgeing)
{
    Headless h;
    h.Run("on kitchen computer");
    h.Ticks(1);
    h.console().CheckBox1Click(false);
    EXPECT_EQ(h.WidgetNamed("BitBtn56").glyph, Picture::imgfanon1);
    EXPECT_EQ(h.WidgetNamed("BitBtn75").glyph, Picture::imgcomputerblink1);
    EXPECT_EQ(h.WidgetNamed("BitBtn73").caption, "Brewed");
    EXPECT_EQ(h.WidgetNamed("BitBtn71").glyph, Picture::imgfanoff);

    h.Ticks(8);
    EXPECT_EQ(h.Room("Kitchen").Coffee.GetAge(), 2);
    EXPECT_EQ(h.WidgetNamed("BitBtn73").caption, "Brewed");
    EXPECT_EQ(h.WidgetNamed("BitBtn56").glyph, Picture::imgfanon1);
    EXPECT_EQ(h.Run("show kitchen coffee"),
              (std::vector<std::string>{"User command: show kitchen coffee",
                                        "Coffee at Kitchen is brewed; age of coffee is 2 minutes."}));

    h.console().CheckBox1Click(true);
    EXPECT_EQ(h.WidgetNamed("BitBtn73").caption, "Brewed"); // until the next tick
    h.Ticks(1);
    EXPECT_EQ(h.WidgetNamed("BitBtn73").caption, "Age: 2");
}

} // namespace
} // namespace hc
