#pragma once
// The appliances of a room and the two house-wide devices. Plain classes: the
// room appliances redraw their widget through their room once it is bound.
#include <cstdint>

namespace hc {

class TRoom;
class HouseObservers;

class THVAC {
public:
    // The settings a statement or the thermostat dialog may give; the model
    // itself takes any temperature.
    static constexpr std::int32_t kLowestSetting = 50;
    static constexpr std::int32_t kHighestSetting = 90;

    void TurnACOn();
    void TurnHeatOn();
    void TurnOff();
    void SetThermostat(std::int32_t temperature);
    void SetAmbient(std::int32_t temperature);

    std::int32_t GetAmbient() const { return Ambient; }
    std::int32_t GetThermostat() const { return ThermostatSetting; }
    bool IsACOn() const { return ACOn; }
    bool IsHeatOn() const { return HeatOn; }

    // A room that warms and cools over time (the thermal model moves its
    // ambient through SetAmbient): the thermostat rule then leaves the
    // ambient alone instead of reaching the setting at once.
    void SetGradual(bool gradual) { Gradual = gradual; }
    bool IsGradual() const { return Gradual; }

    TRoom* GetRoom() const { return Room; }
    void SetRoom(TRoom* room) { Room = room; }

private:
    void FollowThermostat();
    void Redraw() const;
    void Refresh() const;

    std::int32_t Ambient = 0;
    std::int32_t ThermostatSetting = 0;
    bool ACOn = false;
    bool HeatOn = false;
    bool Gradual = false;
    TRoom* Room = nullptr;
};

// The shape a fan and music share: on or off, and a level (speed, volume)
// that changes only to a value within the appliance's range, silently.
template <std::int32_t Lowest, std::int32_t Highest>
class LevelSwitch {
public:
    static constexpr std::int32_t kLowest = Lowest;
    static constexpr std::int32_t kHighest = Highest;

    void Switch(bool on) { On = on; }
    void Set(bool on, std::int32_t level)
    {
        On = on;
        // The model guards its own range; telling the user is the language's job.
        if (level >= Lowest && level <= Highest) {
            Level = level;
        }
    }
    bool IsOn() const { return On; }
    std::int32_t GetLevel() const { return Level; }

private:
    bool On = false;
    std::int32_t Level = 0;
};

class TFan {
public:
    // The speeds a fan has; commands, answers and the dialog keep to them.
    static constexpr std::int32_t kLowestSpeed = 1;
    static constexpr std::int32_t kHighestSpeed = 3;
    static constexpr std::int32_t kLowestLevel = kLowestSpeed;
    static constexpr std::int32_t kHighestLevel = kHighestSpeed;

    void TurnOn();
    void TurnOff();
    // The speed changes only to a value from kLowestSpeed to kHighestSpeed.
    void SetState(bool on, std::int32_t speed);

    bool IsOn() const { return state_.IsOn(); }
    std::int32_t GetSpeed() const { return state_.GetLevel(); }
    std::int32_t GetLevel() const { return state_.GetLevel(); }

    TRoom* GetRoom() const { return Room; }
    void SetRoom(TRoom* room) { Room = room; }

private:
    void Refresh() const;

    LevelSwitch<kLowestSpeed, kHighestSpeed> state_; // On, Speed
    TRoom* Room = nullptr;
};

class TMusic {
public:
    // The volumes music has; commands, answers and the dialog keep to them.
    static constexpr std::int32_t kLowestVolume = 0;
    static constexpr std::int32_t kHighestVolume = 100;
    static constexpr std::int32_t kLowestLevel = kLowestVolume;
    static constexpr std::int32_t kHighestLevel = kHighestVolume;

    void TurnOn();
    void TurnOff();
    // The volume changes only to a value from kLowestVolume to kHighestVolume.
    void SetState(bool on, std::int32_t volume);

    bool IsOn() const { return state_.IsOn(); }
    std::int32_t GetVolume() const { return state_.GetLevel(); }
    std::int32_t GetLevel() const { return state_.GetLevel(); }

    TRoom* GetRoom() const { return Room; }
    void SetRoom(TRoom* room) { Room = room; }

private:
    void Refresh() const;

    LevelSwitch<kLowestVolume, kHighestVolume> state_; // On, Volume
    TRoom* Room = nullptr;
};

class TComputer {
public:
    void TurnOn();
    void TurnOff();

    bool IsOn() const { return On; }

    TRoom* GetRoom() const { return Room; }
    void SetRoom(TRoom* room) { Room = room; }

private:
    void Refresh() const;

    bool On = false;
    TRoom* Room = nullptr;
};

class TCoffee {
public:
    void Brew();
    void Clean();
    // One simulated minute; returns whether the pot holds coffee.
    bool AgeOneMinute();
    // A saved pot brought back: brewed that many minutes ago, as Brew and
    // as many minutes of aging would leave it, at once and redrawn.
    void RestoreBrewed(std::int32_t age);

    bool IsBrewed() const { return Brewed; }
    std::int32_t GetAge() const { return Age; }

    TRoom* GetRoom() const { return Room; }
    void SetRoom(TRoom* room) { Room = room; }

private:
    void Refresh() const;

    std::int32_t Age = 0;
    bool Brewed = false;
    TRoom* Room = nullptr;
};

// The house-wide devices have no widget of their own to redraw; the house's
// observers hear of each change.
class TGarageDoor {
public:
    explicit TGarageDoor(bool open, const HouseObservers* observers = nullptr) : Open(open), Observers(observers) {}
    void OpenDoor();
    void CloseDoor();
    bool IsOpen() const { return Open; }

private:
    bool Open;
    const HouseObservers* Observers;
};

class TSecurity {
public:
    explicit TSecurity(bool active, const HouseObservers* observers = nullptr) : Active(active), Observers(observers) {}
    void Activate();
    void Deactivate();
    bool IsActive() const { return Active; }

private:
    bool Active;
    const HouseObservers* Observers;
};

} // namespace hc
