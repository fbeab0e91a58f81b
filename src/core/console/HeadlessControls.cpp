/*
 * Makes one recording widget for each distinct non-empty name in the widget table and notes its
 * kind, from which Reset puts back its design-time face. The constructor ends in Reset, so a new
 * object and a reset one start alike.
 */
#include "core/console/HeadlessControls.h"

#include "core/console/WidgetDesign.h"
#include "core/house/RoomTable.h"

namespace hc {

HeadlessControls::HeadlessControls()
{
    for (const WidgetRow& row : kWidgetTable) {
        for (const WidgetKind kind : kEveryWidgetKind) {
            if (row.Widget(kind).empty())
                continue;
            const auto [at, added] =
                widgets_.emplace(std::string(row.Widget(kind)), std::make_unique<RecordingWidget>());
            // A name met again keeps its first widget and kind. The raw pointer holds because the
            // map owns the widget and never erases it.
            if (added)
                kinds_.emplace_back(at->second.get(), kind);
        }
    }
    Reset();
}

void HeadlessControls::Reset()
{
    // The widgets' design-time faces, replaced when the house is bound.
    // Counting starts after them.
    for (const auto& [widget, kind] : kinds_) {
        const WidgetDesign& design = kWidgetDesign[static_cast<std::size_t>(kind)];
        widget->caption.assign(design.caption);
        widget->glyph = design.glyph;
        widget->captionSets = 0;
        widget->glyphSets = 0;
    }
    garage_ = PlainRadioGroup(1);   // "Closed"
    security_ = PlainRadioGroup(0); // "Enabled"
}

RecordingWidget* HeadlessControls::Recording(std::string_view controlName)
{
    const auto found = widgets_.find(controlName);
    // An unknown name gives null, which FindWidget passes on.
    return found == widgets_.end() ? nullptr : found->second.get();
}

Widget* HeadlessControls::FindWidget(std::string_view controlName)
{
    return Recording(controlName);
}

} // namespace hc
