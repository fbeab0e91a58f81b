#pragma once
// What each widget shows for the state of its appliance, and the console's
// refresh operations that put it on the widget.
#include <optional>
#include <string>

#include "core/house/House.h"
#include "core/house/Room.h"
#include "core/seams/Controls.h"
#include "core/seams/Picture.h"
#include "core/seams/Reporter.h"

namespace hc {

// The console state that the fan and coffee faces depend on.
struct AnimationState {
    bool displayAnimation = true; // CheckBox1, ticked at start
    std::optional<Picture> currentFanFrame;
    std::optional<Picture> currentComputerFrame;
};

// A caption and a glyph to set; nullopt leaves that part as it is.
struct WidgetFace {
    std::optional<std::string> caption;
    std::optional<Picture> glyph;
};

WidgetFace HVACFace(const THVAC& hvac);
WidgetFace FanFace(const TFan& fan, const AnimationState& animation);
// FanFace's glyph alone, for a caller that needs no caption.
std::optional<Picture> FanGlyph(const TFan& fan, const AnimationState& animation);
WidgetFace MusicFace(const TMusic& music);
WidgetFace ComputerFace(const TComputer& computer);
WidgetFace CoffeeFace(const TCoffee& coffee, const AnimationState& animation);

class TWidgetDisplay final : public ApplianceDisplay {
public:
    TWidgetDisplay(const AnimationState& animation, MessageReporter& reporter)
        : animation_(animation), reporter_(reporter)
    {}

    void RefreshHVACWidget(const THVAC& hvac) override;
    void RefreshFanWidget(const TFan& fan) override;
    void RefreshMusicWidget(const TMusic& music) override;
    void RefreshComputerWidget(const TComputer& computer) override;
    void RefreshCoffeeWidget(const TCoffee& coffee) override;

    // Binds a room to its widgets and shows its state on them.
    void AssociateRoomNameWithIcons(THouse& house, std::string_view roomName, Widget* hvacWidget, Widget* fanWidget,
                                    Widget* musicWidget, Widget* computerWidget, Widget* coffeeWidget);
    // The same for a room already in hand.
    void AssociateRoomWithIcons(TRoom& room, Widget* hvacWidget, Widget* fanWidget, Widget* musicWidget,
                                Widget* computerWidget, Widget* coffeeWidget);

private:
    const AnimationState& animation_;
    MessageReporter& reporter_;
    std::string caption_; // the caption being put on, for every widget but the computer's
};

// Puts a face on a widget; a failure of the widget is swallowed.
void ShowFace(Widget& widget, const WidgetFace& face);

} // namespace hc
