// What each widget shows, recomputed from its appliance at every refresh:
// the house is the only truth, the widgets keep nothing of their own.
#include "core/console/WidgetDisplay.h"

#include <charconv>
#include <exception>
#include <iterator>
#include <limits>
#include <string_view>

namespace hc {

namespace {

Picture HVACGlyph(const THVAC& hvac)
{
    if (hvac.IsHeatOn())
        return Picture::imghvacheat;
    return hvac.IsACOn() ? Picture::imghvacAC : Picture::ImgHVACoff;
}

// The thermostat setting, written where the caption stays, without a string
// on the way.
void WriteHVACCaption(const THVAC& hvac, std::string& caption)
{
    char digits[std::numeric_limits<std::int32_t>::digits10 + 2];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), hvac.GetThermostat());
    caption.assign(digits, written.ptr);
}

} // namespace

WidgetFace HVACFace(const THVAC& hvac)
{
    WidgetFace face{std::optional<std::string>(std::in_place), HVACGlyph(hvac)};
    WriteHVACCaption(hvac, *face.caption);
    return face;
}

std::optional<Picture> FanGlyph(const TFan& fan, const AnimationState& animation)
{
    if (!fan.IsOn())
        return Picture::imgfanoff;
    if (animation.currentFanFrame)
        return animation.displayAnimation ? *animation.currentFanFrame : Picture::imgfanon1;
    return std::nullopt;
}

namespace {

// A word, then a number: how the fan and music captions read.
void WriteWordAndNumber(std::string_view word, std::int32_t number, std::string& caption)
{
    char digits[std::numeric_limits<std::int32_t>::digits10 + 2];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), number);
    caption.assign(word).append(digits, written.ptr);
}

void WriteFanCaption(const TFan& fan, std::string& caption)
{
    WriteWordAndNumber(fan.IsOn() ? "On: " : "Off: ", fan.GetSpeed(), caption);
}

void WriteMusicCaption(const TMusic& music, std::string& caption)
{
    WriteWordAndNumber(music.IsOn() ? "On " : "Off ", music.GetVolume(), caption);
}

} // namespace

WidgetFace FanFace(const TFan& fan, const AnimationState& animation)
{
    WidgetFace face{std::optional<std::string>(std::in_place), FanGlyph(fan, animation)};
    WriteFanCaption(fan, *face.caption);
    return face;
}

WidgetFace MusicFace(const TMusic& music)
{
    WidgetFace face{std::optional<std::string>(std::in_place), std::nullopt};
    WriteMusicCaption(music, *face.caption);
    return face;
}

WidgetFace ComputerFace(const TComputer& computer)
{
    return computer.IsOn() ? WidgetFace{"On", Picture::imgcomputerblink1} : WidgetFace{"Off", Picture::imgcomputeroff};
}

// Beyond two digits the widget has no room for the age.
inline constexpr std::int32_t kOldCoffeeAge = 100;

namespace {

Picture CoffeeGlyph(const TCoffee& coffee)
{
    return coffee.IsBrewed() ? Picture::imgcoffeemade : Picture::imgcoffeeclean;
}

// As the HVAC caption: the timer redraws every brewed pot at every animated
// tick, so the caption is written in place.
void WriteCoffeeCaption(const TCoffee& coffee, const AnimationState& animation, std::string& caption)
{
    if (!coffee.IsBrewed()) {
        caption.assign("Off");
    } else if (!animation.displayAnimation) {
        caption.assign("Brewed");
    } else if (coffee.GetAge() >= kOldCoffeeAge) {
        caption.assign("Age: OLD");
    } else {
        char digits[std::numeric_limits<std::int32_t>::digits10 + 2];
        const auto written = std::to_chars(std::begin(digits), std::end(digits), coffee.GetAge());
        caption.assign("Age: ").append(digits, written.ptr);
    }
}

} // namespace

WidgetFace CoffeeFace(const TCoffee& coffee, const AnimationState& animation)
{
    WidgetFace face{std::optional<std::string>(std::in_place), CoffeeGlyph(coffee)};
    WriteCoffeeCaption(coffee, animation, *face.caption);
    return face;
}

void ShowFace(Widget& widget, const WidgetFace& face)
{
    try {
        if (face.glyph)
            widget.SetGlyph(*face.glyph);
        if (face.caption)
            widget.SetCaption(*face.caption);
    } catch (const std::exception&) {
        // A widget that cannot take its face keeps the old one; the next
        // refresh tries again.
    }
}

namespace {

// ShowFace for a face whose caption stands in the display's kept buffer: the
// timer and the thermostat rule redraw these widgets at every step, and a
// face built and dropped each time would cost a string each.
void ShowKeptFace(Widget& widget, std::optional<Picture> glyph, const std::string& caption)
{
    try {
        if (glyph)
            widget.SetGlyph(*glyph);
        widget.SetCaption(caption);
    } catch (const std::exception&) {
        // As ShowFace: the widget keeps its old face until the next refresh.
    }
}

} // namespace

void TWidgetDisplay::RefreshHVACWidget(const THVAC& hvac)
{
    if (hvac.GetRoom() == nullptr || hvac.GetRoom()->HVACWidget == nullptr)
        return;
    WriteHVACCaption(hvac, caption_);
    ShowKeptFace(*hvac.GetRoom()->HVACWidget, HVACGlyph(hvac), caption_);
}

void TWidgetDisplay::RefreshFanWidget(const TFan& fan)
{
    if (fan.GetRoom() == nullptr || fan.GetRoom()->FanWidget == nullptr)
        return;
    WriteFanCaption(fan, caption_);
    ShowKeptFace(*fan.GetRoom()->FanWidget, FanGlyph(fan, animation_), caption_);
}

void TWidgetDisplay::RefreshMusicWidget(const TMusic& music)
{
    if (music.GetRoom() == nullptr) {
        reporter_.ShowMessage("error; attempt to update music icon with nil Room");
        return;
    }
    if (music.GetRoom()->MusicWidget == nullptr) {
        reporter_.ShowMessage("error; attempt to update music icon with nil reverse pointer");
        return;
    }
    WriteMusicCaption(music, caption_);
    ShowKeptFace(*music.GetRoom()->MusicWidget, std::nullopt, caption_);
}

void TWidgetDisplay::RefreshComputerWidget(const TComputer& computer)
{
    if (computer.GetRoom() != nullptr && computer.GetRoom()->ComputerWidget != nullptr)
        ShowFace(*computer.GetRoom()->ComputerWidget, ComputerFace(computer));
}

void TWidgetDisplay::RefreshCoffeeWidget(const TCoffee& coffee)
{
    if (coffee.GetRoom() == nullptr || coffee.GetRoom()->CoffeeWidget == nullptr)
        return;
    WriteCoffeeCaption(coffee, animation_, caption_);
    ShowKeptFace(*coffee.GetRoom()->CoffeeWidget, CoffeeGlyph(coffee), caption_);
}

void TWidgetDisplay::AssociateRoomNameWithIcons(THouse& house, std::string_view roomName, Widget* hvacWidget,
                                                Widget* fanWidget, Widget* musicWidget, Widget* computerWidget,
                                                Widget* coffeeWidget)
{
    TRoom* room = house.FindRoomByName(roomName);
    if (room == nullptr) {
        reporter_.ShowMessage("program code error; '" + std::string(roomName) + "'" +
                              " not found in AssociateRoomNameWithIcons.");
        return;
    }
    AssociateRoomWithIcons(*room, hvacWidget, fanWidget, musicWidget, computerWidget, coffeeWidget);
}

void TWidgetDisplay::AssociateRoomWithIcons(TRoom& bound, Widget* hvacWidget, Widget* fanWidget, Widget* musicWidget,
                                            Widget* computerWidget, Widget* coffeeWidget)
{
    TRoom* room = &bound;
    room->HVACWidget = hvacWidget;
    room->FanWidget = fanWidget;
    room->MusicWidget = musicWidget;
    room->ComputerWidget = computerWidget;
    room->CoffeeWidget = coffeeWidget;
    room->Display = this;
    room->HVAC.SetRoom(room);
    room->Fan.SetRoom(room);
    room->Music.SetRoom(room);
    room->Computer.SetRoom(room);
    room->Coffee.SetRoom(room);
    RefreshHVACWidget(room->HVAC);
    RefreshFanWidget(room->Fan);
    RefreshMusicWidget(room->Music);
    RefreshComputerWidget(room->Computer);
    RefreshCoffeeWidget(room->Coffee);
}

} // namespace hc
