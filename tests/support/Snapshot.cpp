/*
 * Renders the state as text, one line per item, so that two snapshots can be compared as a whole
 * or line by line. TakeSnapshot walks the rooms in list order, then adds the door, the security
 * system, the radio groups and the widgets, all through one Writer whose buffer becomes the
 * result. The fixed order matters, because ChangedLines in the test fixture pairs lines by
 * position.
 */
#include "support/Snapshot.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/console/HeadlessControls.h"
#include "core/house/House.h"
#include "core/house/Room.h"
#include "core/seams/Controls.h"
#include "core/seams/Picture.h"
#include "core/system/HouseSystem.h"

namespace hc {

namespace {

std::string_view OnOff(bool on)
{
    return on ? "on" : "off";
}
std::string_view YesNo(bool yes)
{
    return yes ? "yes" : "no";
}

// Lines are separated by '\n', so a caption must not hold one unescaped.
std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '"' || c == '\\') {
            // The backslash is escaped as well, so a caption with a real line break and one that
            // holds a backslash followed by an n stay distinct in the text.
            out += '\\';
            out += c;
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

class Writer {
public:
    template <typename... Parts>
    void Line(const Parts&... parts)
    {
        (Append(parts), ...);
        text_ += '\n';
    }
    // Moves the buffer out, so it is called once, after the last Line.
    std::string Take() { return std::move(text_); }

private:
    void Append(std::string_view part) { text_ += part; }
    void Append(const std::string& part) { text_ += part; }
    // Literals need this overload: they convert equally well to string_view and to std::string, so
    // the call would be ambiguous without it.
    void Append(const char* part) { text_ += part; }
    void Append(std::int32_t value) { text_ += std::to_string(value); }

    std::string text_;
};

void WriteRoom(Writer& out, const TRoom& room)
{
    const std::string& name = room.DisplayName;
    out.Line(name, " keyword: ", room.RoomKeyword);
    out.Line(name, " has: hvac ", YesNo(room.HasHVAC), ", fan ", YesNo(room.HasFan), ", music ", YesNo(room.HasMusic),
             ", computer ", YesNo(room.HasComputer), ", coffee ", YesNo(room.HasCoffee));
    const THVAC& hvac = room.HVAC;
    out.Line(name, " hvac: ambient ", hvac.GetAmbient(), ", thermostat ", hvac.GetThermostat(), ", a/c ",
             OnOff(hvac.IsACOn()), ", heat ", OnOff(hvac.IsHeatOn()));
    out.Line(name, " fan: ", OnOff(room.Fan.IsOn()), ", speed ", room.Fan.GetSpeed());
    out.Line(name, " music: ", OnOff(room.Music.IsOn()), ", volume ", room.Music.GetVolume());
    out.Line(name, " computer: ", OnOff(room.Computer.IsOn()));
    out.Line(name, " coffee: ", room.Coffee.IsBrewed() ? "brewed" : "clean", ", age ", room.Coffee.GetAge());
}

void WriteGroup(Writer& out, std::string_view name, const RadioGroup& group)
{
    out.Line(name, ": ", group.IsEnabled() ? "enabled" : "disabled", ", item ", group.ItemIndex());
}

} // namespace

SystemSnapshot TakeSnapshot(HouseSystem& system, HeadlessControls& controls)
{
    Writer out;
    const THouse& house = system.House();
    for (const TRoom* room = house.RoomList; room != nullptr; room = room->Next) {
        WriteRoom(out, *room);
    }
    // A house without a door still gets a line here, which keeps the line count the same and the
    // later lines at their positions.
    if (house.GarageDoor) {
        out.Line("garage door: ", house.GarageDoor->IsOpen() ? "open" : "closed");
    } else {
        out.Line("garage door: none");
    }
    if (house.SecuritySystem) {
        out.Line("security system: ", house.SecuritySystem->IsActive() ? "on-line" : "disabled");
    } else {
        out.Line("security system: none");
    }
    WriteGroup(out, "RadioGroup1", controls.RadioGroup1());
    WriteGroup(out, "RadioGroup2", controls.RadioGroup2());
    // The widget map is ordered by control name, which keeps the text stable.
    for (const auto& [name, widget] : controls.Widgets()) {
        const std::string_view glyph = PictureName(widget->glyph);
        // ChangedLines leaves out widget changes by the "widget " prefix, so each of these lines
        // must start with it. An empty picture name is written as none.
        out.Line("widget ", name, ": caption ", Quoted(widget->caption), ", glyph ", glyph.empty() ? "none" : glyph);
    }
    return SystemSnapshot{out.Take()};
}

} // namespace hc
