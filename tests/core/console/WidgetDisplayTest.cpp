/*
 * Checks what the appliance widgets show after statements, and what a click on a widget leads to.
 * Statements change the house, and the display then sets caption and glyph on recording widgets,
 * which the tests look up by name. Two tests leave the console out: one asks for the coffee face
 * directly, the other calls the music refresh with incomplete bindings. A missing room or widget
 * must end in a reported message, with nothing drawn or opened.
 */
#include <gtest/gtest.h>

#include "support/Headless.h"
#include "support/RecordingReporter.h"

namespace hc {
namespace {

using testing::Headless;

TEST(WidgetDisplay, HVACShowsItsModeAndTheSettingOnly)
{
    Headless h;
    RecordingWidget& widget = h.WidgetNamed("BitBtn72"); // kitchen, both off at 70
    EXPECT_EQ(widget.glyph, Picture::ImgHVACoff);
    h.Run("on kitchen a/c");
    EXPECT_EQ(widget.glyph, Picture::imghvacAC);
    // Heat is asked for while the air conditioning is still on. That the glyph goes to off after
    // the heat is switched off shows that cooling did not stay on underneath.
    h.Run("on kitchen heat");
    EXPECT_EQ(widget.glyph, Picture::imghvacheat);
    h.Run("off kitchen heat");
    EXPECT_EQ(widget.glyph, Picture::ImgHVACoff);
    EXPECT_EQ(widget.caption, "70");
    h.Run("set kitchen thermostat 68");
    EXPECT_EQ(widget.caption, "68");
}

TEST(WidgetDisplay, FacesFollowTheApplianceState)
{
    Headless h;
    // clang-format off
    struct Case {
        const char* statement;
        const char* widget;
        const char* caption;
    } const cases[] = {
        {"speed kitchen fan 2", "BitBtn71", "Off: 2"},
        {"on kitchen fan", "BitBtn71", "On: 2"},
        {"volume pool music 100", "BitBtn83", "On 100"},
        {"off pool music", "BitBtn83", "Off 100"},
        {"volume kitchen music 35", "BitBtn74", "Off 35"},
        {"on kitchen music", "BitBtn74", "On 35"},
        {"on kitchen computer", "BitBtn75", "On"},
        {"off library computer", "BitBtn70", "Off"},
        {"brew office coffee", "BitBtn63", "Age: 0"},
        {"clean kitchen coffee", "BitBtn73", "Off"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        h.Run(c.statement);
        EXPECT_EQ(h.WidgetNamed(c.widget).caption, c.caption);
    }
    // The glyphs are checked only after the loop, so they stand for the state that all rows
    // together have left.
    EXPECT_EQ(h.WidgetNamed("BitBtn71").glyph, Picture::imgfanoff);  // no frame before the first tick
    EXPECT_EQ(h.WidgetNamed("BitBtn74").glyph, Picture::MusicGlyph); // music never changes its glyph
    EXPECT_EQ(h.WidgetNamed("BitBtn75").glyph, Picture::imgcomputerblink1);
    EXPECT_EQ(h.WidgetNamed("BitBtn70").glyph, Picture::imgcomputeroff);
    EXPECT_EQ(h.WidgetNamed("BitBtn63").glyph, Picture::imgcoffeemade);
    EXPECT_EQ(h.WidgetNamed("BitBtn73").glyph, Picture::imgcoffeeclean);
}

TEST(WidgetDisplay, CoffeeCaptionShowsTheAgeUpTo99ThenOld)
{
    // The same pot is shown under two settings. With animation the caption counts the minutes,
    // without it the caption says only that there is coffee.
    AnimationState animated;
    AnimationState still;
    still.displayAnimation = false;
    TCoffee pot;
    EXPECT_EQ(CoffeeFace(pot, animated).caption, "Off");
    EXPECT_EQ(CoffeeFace(pot, still).caption, "Off");
    pot.Brew();
    // 99 is the last age shown as a number; the next minute, the hundredth, turns the caption to
    // "Age: OLD".
    for (int minute = 0; minute < 99; ++minute)
        pot.AgeOneMinute();
    EXPECT_EQ(CoffeeFace(pot, animated).caption, "Age: 99");
    pot.AgeOneMinute();
    EXPECT_EQ(CoffeeFace(pot, animated).caption, "Age: OLD");
    EXPECT_EQ(CoffeeFace(pot, still).caption, "Brewed");
}

TEST(WidgetDisplay, AStatementForAnApplianceWithoutWidgetChangesNoWidget)
{
    Headless h;
    // Keeps caption and glyph of each widget as one string of its own, for example "Off/" and the
    // picture's name, so that later changes to the widget cannot alter the copy.
    std::map<std::string, std::string> before;
    for (const auto& [name, widget] : h.controls.Widgets())
        before[name] = widget->caption + "/" + std::string(PictureName(widget->glyph));
    h.Run("off bedroom2 computer");
    // Proves that the statement was carried out; otherwise unchanged widgets would show nothing.
    EXPECT_FALSE(h.Room("Bedroom 2").Computer.IsOn());
    for (const auto& [name, widget] : h.controls.Widgets())
        EXPECT_EQ(before[name], widget->caption + "/" + std::string(PictureName(widget->glyph))) << name;
}

TEST(WidgetDisplay, TheMusicRefreshReportsAMissingRoomOrWidget)
{
    RecordingReporter reporter;
    AnimationState animation;
    TWidgetDisplay display(animation, reporter);
    // The first music has no room at all. The second has one, but that room has no widget bound to
    // it. Each case stops at its own check, so two different messages arrive in this order.
    TMusic unbound;
    display.RefreshMusicWidget(unbound);
    TRoom room;
    TMusic music;
    music.SetRoom(&room);
    display.RefreshMusicWidget(music);
    EXPECT_EQ(reporter.messages, (std::vector<std::string>{"error; attempt to update music icon with nil Room",
                                                           "error; attempt to update music icon with nil reverse "
                                                           "pointer"}));
}

TEST(WidgetDisplay, BindingAnUnknownRoomReportsItAndBindsNothing)
{
    Headless h;
    RecordingWidget stray;
    // The room's name is "Kitchen". The small first letter is enough for it not to be found, as
    // names are compared with regard to case.
    h.console().AssociateRoomNameWithIcons(h.system.House(), "kitchen", &stray, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(h.reporter.messages,
              (std::vector<std::string>{"program code error; 'kitchen' not found in AssociateRoomNameWithIcons."}));
    // No caption was ever set, so the widget was not even drawn once, and the lookup from widget
    // to room does not know it either.
    EXPECT_EQ(stray.captionSets, 0);
    EXPECT_EQ(h.system.House().getRoomFromIcon(&stray), nullptr);
}

// Stands in for the real dialogs and notes which kind was asked for and on which widget. It keeps
// the widget's address and does not own it, so a test can check that the very widget clicked was
// handed over.
class RecordingDialogs final : public DeviceDialogs {
public:
    void AcceptBitBtnPopup(WidgetKind kind, Widget& widget) override { opened.emplace_back(kind, &widget); }
    std::vector<std::pair<WidgetKind, Widget*>> opened;
};

TEST(WidgetClicks, AWidgetOpensTheDialogOfItsKindOrReportsThatItHasNoRoom)
{
    Headless h;
    RecordingDialogs dialogs;
    h.console().SetDialogs(&dialogs);
    h.console().WidgetClick(WidgetKind::Coffee, h.WidgetNamed("BitBtn63"));
    ASSERT_EQ(dialogs.opened.size(), 1u);
    EXPECT_EQ(dialogs.opened[0].first, WidgetKind::Coffee);
    EXPECT_EQ(dialogs.opened[0].second, &h.WidgetNamed("BitBtn63"));

    RecordingWidget stray;
    const struct {
        WidgetKind kind;
        const char* message;
    } noRoom[] = {
        {WidgetKind::HVAC, "Room has not been assigned to this generic HVAC icon."},
        {WidgetKind::Fan, "Room has not been assigned to this generic Fan icon."},
        {WidgetKind::Music, "Room has not been assigned to this generic Music icon."},
        {WidgetKind::Computer, "Room has not been assigned to this generic Computer icon."},
        {WidgetKind::Coffee, "Room has not been assigned to this generic Coffee icon."},
    };
    for (const auto& c : noRoom) {
        // Cleared for each kind, so that the comparison sees the message of this click alone.
        h.reporter.messages.clear();
        h.console().WidgetClick(c.kind, stray);
        EXPECT_EQ(h.reporter.messages, (std::vector<std::string>{c.message}));
    }
    // Still the one dialog from the first click: none of the five clicks on the stray widget got
    // as far as the dialogs.
    EXPECT_EQ(dialogs.opened.size(), 1u);
}

} // namespace
} // namespace hc
