#pragma once
// The console's controls as the core sees them. The desktop layer implements
// them over real buttons and button groups; the shell, the tests and the
// fuzzer use the plain recording versions below.
#include <cstddef>
#include <string>
#include <string_view>

#include "core/seams/Picture.h"

namespace hc {

// Any control of the console; lets lookups tell a widget from other controls.
class Control {
public:
    virtual ~Control() = default;
};

// A widget: a push button with a caption and a glyph left of it.
class Widget : public Control {
public:
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void SetGlyph(Picture picture) = 0;
};

// The five kinds of widget, in the order of a room's widgets.
enum class WidgetKind { HVAC, Fan, Music, Computer, Coffee };
inline constexpr std::size_t kWidgetKinds = 5;
inline constexpr WidgetKind kEveryWidgetKind[kWidgetKinds] = {WidgetKind::HVAC, WidgetKind::Fan, WidgetKind::Music,
                                                              WidgetKind::Computer, WidgetKind::Coffee};

// A radio group of two items. Selecting an item from code never submits a
// statement: the core's click handler runs only for a user's change.
class RadioGroup : public Control {
public:
    virtual bool IsEnabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual int ItemIndex() const = 0;
    virtual void SetItemIndex(int index) = 0;
};

// The console's real controls, as its window supplies them.
class ConsoleControls {
public:
    virtual ~ConsoleControls() = default;
    virtual RadioGroup& RadioGroup1() = 0; // garage door: "Open", "Closed"
    virtual RadioGroup& RadioGroup2() = 0; // security system: "Enabled", "Not active"
    // The console's widget of that name ("BitBtn53"); none for another name.
    virtual Widget* FindWidget(std::string_view controlName) = 0;
};

// A widget that only remembers what it was told to show.
class RecordingWidget final : public Widget {
public:
    RecordingWidget() = default;
    RecordingWidget(std::string caption, Picture glyph) : caption(std::move(caption)), glyph(glyph) {}
    // A redraw mostly finds the caption it shows: it is compared before it is copied.
    void SetCaption(const std::string& text) override
    {
        if (caption != text)
            caption = text;
        ++captionSets;
    }
    void SetGlyph(Picture picture) override
    {
        glyph = picture;
        ++glyphSets;
    }

    std::string caption;
    Picture glyph = Picture::None;
    int captionSets = 0;
    int glyphSets = 0;
};

class PlainRadioGroup final : public RadioGroup {
public:
    explicit PlainRadioGroup(int index) : index_(index) {}
    bool IsEnabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    int ItemIndex() const override { return index_; }
    void SetItemIndex(int index) override { index_ = index; }

private:
    bool enabled_ = true;
    int index_;
};

} // namespace hc
