#pragma once
// The appliances of a room and the two house-wide devices. Plain classes: the
// room appliances redraw their widget through their room once it is bound.
#include <cstdint>

namespace hc {

class TRoom;
class HouseObservers;

class THVAC {
public:
    void TurnACOn();
    void TurnHeatOn();
    void TurnOff();
    void SetThermostat(std::int32_t temperature);
    void SetAmbient(std::int32_t temperature);

    std::int32_t GetAmbient() const { return Ambient; }
    std::int32_t GetThermostat() const { return ThermostatSetting; }
    bool IsACOn() const { return ACOn; }
    bool IsHeatOn() const { return HeatOn; }

    TRoom* GetRoom() const { return Room; }
    void SetRoom(TRoom* room) { Room = room; }

private:
    void FollowThermostat();
    void Refresh() const;

    std::int32_t Ambient = 0;
    std::int32_t ThermostatSetting = 0;
    bool ACOn = false;
    bool HeatOn = false;
    TRoom* Room = nullptr;
};

class TFan {
public:
    // The speeds a fan has; commands, answers and the dialog keep to them.
    static constexpr std::int32_t kLowestSpeed = 1;
    static constexpr std::int32_t kHighestSpeed = 3;

    void TurnOn();
    void TurnOff();
    // The speed changes only to a value from kLowestSpeed to kHighestSpeed.
    void SetState(bool on, std::int32_t speed);

    bool IsOn() const { return On; }
    std::int32_t GetSpeed() const { return Speed; }

    TRoom* GetRoom() const { return Room; }
    void SetRoom(TRoom* room) { Room = room; }

private:
    void Refresh() const;

    bool On = false;
    std::int32_t Speed = 0;
    TRoom* Room = nullptr;
};

class TMusic {
public:
    // The volumes music has; commands, answers and the dialog keep to them.
    static constexpr std::int32_t kLowestVolume = 0;
    static constexpr std::int32_t kHighestVolume = 100;

    void TurnOn();
    void TurnOff();
    // The volume changes only to a value from kLowestVolume to kHighestVolume.
    void SetState(bool on, std::int32_t volume);

    bool IsOn() const { return On; }
    std::int32_t GetVolume() const { return Volume; }

    TRoom* GetRoom() const { return Room; }
    void SetRoom(TRoom* room) { Room = room; }

private:
    void Refresh() const;

    bool On = false;
    std::int32_t Volume = 0;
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
