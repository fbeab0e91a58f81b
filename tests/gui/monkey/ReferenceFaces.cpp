/*
 * Works out the caption and glyph expected on a widget from its appliance's state, in two ways.
 * One function asks the core's face functions; the other reads the appliance's getters and spells
 * out the result, so the two can be compared. Neither keeps state: the answer depends on the
 * arguments alone.
 */
#include "ReferenceFaces.h"

#include <optional>
#include <string>

namespace hcgui::test::monkey {

hc::WidgetFace CoreFace(hc::WidgetKind kind, const hc::TRoom& room, const hc::AnimationState& animation)
{
    switch (kind) {
    case hc::WidgetKind::HVAC: return hc::HVACFace(room.HVAC);
    case hc::WidgetKind::Fan: return hc::FanFace(room.Fan, animation);
    // Only the caption comes from MusicFace; the glyph is fixed here.
    case hc::WidgetKind::Music: return {hc::MusicFace(room.Music).caption, hc::Picture::MusicGlyph};
    case hc::WidgetKind::Computer: return hc::ComputerFace(room.Computer);
    // Coffee leaves the switch for the final return, so every path returns a face.
    case hc::WidgetKind::Coffee: break;
    }
    return hc::CoffeeFace(room.Coffee, animation);
}

hc::WidgetFace RefreshedFace(hc::WidgetKind kind, const hc::TRoom& room, const hc::AnimationState& animation)
{
    using hc::Picture;
    switch (kind) {
    case hc::WidgetKind::HVAC: {
        const hc::THVAC& hvac = room.HVAC;
        const Picture glyph = hvac.IsHeatOn() ? Picture::imghvacheat
                              : hvac.IsACOn() ? Picture::imghvacAC
                                              : Picture::ImgHVACoff;
        return {std::to_string(hvac.GetThermostat()), glyph};
    }
    case hc::WidgetKind::Fan: {
        const hc::TFan& fan = room.Fan;
        // Stays empty when the fan is on but no current frame exists yet.
        std::optional<Picture> glyph;
        if (!fan.IsOn())
            glyph = Picture::imgfanoff;
        else if (animation.currentFanFrame)
            glyph = animation.displayAnimation ? *animation.currentFanFrame : Picture::imgfanon1;
        return {std::string(fan.IsOn() ? "On: " : "Off: ") + std::to_string(fan.GetSpeed()), glyph};
    }
    case hc::WidgetKind::Music:
        return {std::string(room.Music.IsOn() ? "On " : "Off ") + std::to_string(room.Music.GetVolume()),
                Picture::MusicGlyph};
    case hc::WidgetKind::Computer:
        return room.Computer.IsOn() ? hc::WidgetFace{"On", Picture::imgcomputerblink1}
                                    : hc::WidgetFace{"Off", Picture::imgcomputeroff};
    case hc::WidgetKind::Coffee: break;
    }
    const hc::TCoffee& coffee = room.Coffee;
    // Tested before the animation flag: unbrewed coffee reads "Off" whether or not animation is
    // displayed.
    if (!coffee.IsBrewed())
        return {"Off", Picture::imgcoffeeclean};
    if (!animation.displayAnimation)
        return {"Brewed", Picture::imgcoffeemade};
    // Age 99 gives "Age: 99"; 100 and above give "Age: OLD".
    return {coffee.GetAge() >= 100 ? std::string("Age: OLD") : "Age: " + std::to_string(coffee.GetAge()),
            Picture::imgcoffeemade};
}

} // namespace hcgui::test::monkey
