/*
 * Runs the command console on in-memory widgets that count the captions and glyphs set on them.
 * The controls build these widgets from the widget table and find them by name. The system joins
 * them to a console, a parser and an interpreter, and text and radio clicks then go through the
 * console's own handlers.
 */
#include "console/HeadlessConsole.h"

#include "console/WidgetDesign.h"
#include "house/RoomTable.h"

namespace hc {
namespace {

// The widgets' design-time faces, replaced when the house is bound.
RecordingWidget DesignFace(WidgetKind kind)
{
    // The kind's numeric value is the index, so kWidgetDesign must keep the order of WidgetKind.
    const WidgetDesign& design = kWidgetDesign[static_cast<std::size_t>(kind)];
    return {std::string(design.caption), design.glyph};
}

} // namespace

HeadlessControls::HeadlessControls(MessageReporter& reporter) : reporter_(reporter)
{
    const auto add = [this](std::string_view name, WidgetKind kind) {
        // An empty table cell makes no widget.
        if (!name.empty())
            widgets_.emplace(std::string(name), std::make_unique<RecordingWidget>(DesignFace(kind)));
    };
    for (const WidgetRow& row : kWidgetTable) {
        add(row.hvac, WidgetKind::HVAC);
        add(row.fan, WidgetKind::Fan);
        add(row.music, WidgetKind::Music);
        add(row.computer, WidgetKind::Computer);
        add(row.coffee, WidgetKind::Coffee);
    }
    // Counting starts after the design-time faces.
    for (auto& [name, widget] : widgets_)
        widget->captionSets = widget->glyphSets = 0;
}

RecordingWidget* HeadlessControls::Recording(std::string_view controlName)
{
    const auto found = widgets_.find(controlName);
    return found == widgets_.end() ? nullptr : found->second.get();
}

Widget* HeadlessControls::FindWidget(std::string_view controlName)
{
    return Recording(controlName);
}

void ClickRadioItem(TCommandConsole& console, RadioGroup& group, int index, bool garage)
{
    if (group.ItemIndex() == index || index < 0 || index > 1)
        return;
    // Set before the handler runs, because the handler reads it to choose the statement: index 1
    // with garage true gives GarageDoorStatement(false).
    group.SetItemIndex(index);
    if (garage)
        console.RadioGroup1Click();
    else
        console.RadioGroup2Click();
}

HeadlessSystem::HeadlessSystem(MessageReporter& reporter)
    : controls(reporter), console(controls), parseLists(reporter), interpreterLinks(&controls)
{
    console.Attach(parseLists, interpreterLinks);
}

void HeadlessSystem::Submit(const std::string& text)
{
    // Observers see the line filled, then emptied; blank text adds no echo.
    console.SetCommandLineText(text);
    console.CommandLineButtonClick();
}

} // namespace hc
