#include "core/console/HeadlessControls.h"

#include "core/console/WidgetDesign.h"
#include "core/house/RoomTable.h"

namespace hc {
namespace {

// The widgets' design-time faces, replaced when the house is bound.
RecordingWidget DesignFace(WidgetKind kind)
{
    const WidgetDesign& design = kWidgetDesign[static_cast<std::size_t>(kind)];
    return {std::string(design.caption), design.glyph};
}

} // namespace

HeadlessControls::HeadlessControls()
{
    for (const WidgetRow& row : kWidgetTable) {
        for (const WidgetKind kind : kEveryWidgetKind) {
            if (!row.Widget(kind).empty())
                widgets_.emplace(std::string(row.Widget(kind)), std::make_unique<RecordingWidget>(DesignFace(kind)));
        }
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

} // namespace hc
