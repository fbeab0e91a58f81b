#include "core/house/Room.h"

namespace hc {

// The row is applied through the appliances' own operations so that the
// thermostat rule shapes the starting temperature. Nothing is redrawn: the
// appliances have no room yet.
void TRoom::InitRoom(std::string_view displayName, std::string_view roomKeyword, TRoom* next, const RoomState& state)
{
    DisplayName = displayName;
    RoomKeyword = roomKeyword;
    Next = next;

    HasHVAC = state.hasHVAC;
    if (HasHVAC) {
        if (state.acOn) {
            HVAC.TurnACOn();
        }
        if (state.heatOn) {
            HVAC.TurnHeatOn();
        }
        // The ambient comes after the mode and before the setting, so that
        // the setting pulls it along exactly as a running system would.
        HVAC.SetAmbient(state.ambient);
        HVAC.SetThermostat(state.thermostat);
    }

    HasFan = state.hasFan;
    if (HasFan) {
        Fan.SetState(state.fanOn, state.fanSpeed);
    }

    HasMusic = state.hasMusic;
    if (HasMusic) {
        Music.SetState(state.musicOn, state.volume);
    }

    HasComputer = state.hasComputer;
    if (HasComputer) {
        if (state.computerOn) {
            Computer.TurnOn();
        } else {
            Computer.TurnOff();
        }
    }

    HasCoffee = state.hasCoffee;
    if (HasCoffee) {
        if (state.coffeeBrewed) {
            Coffee.Brew();
        } else {
            Coffee.Clean();
        }
    }
}

} // namespace hc
