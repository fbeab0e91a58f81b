/*
 * Keeps two sets of offline flags, one for whole rooms and one for single appliances, and answers
 * from them whether something is online. Set turns the given words into a room and perhaps an
 * appliance, then adds or removes one flag. The two sets are independent, so an appliance taken
 * offline stays so when its room comes back.
 */
#include "core/house/Availability.h"

#include "core/house/StateDocument.h"

namespace hc {
namespace {

// Folds only the ASCII letters, so the result does not depend on the locale.
bool SameWord(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        char d = b[i];
        if (d >= 'a' && d <= 'z')
            d = static_cast<char>(d - 'a' + 'A');
        if (c != d)
            return false;
    }
    return true;
}

} // namespace

TRoom* RoomByKeyword(const THouse& house, std::string_view keyword)
{
    for (TRoom* room = house.RoomList; room != nullptr; room = room->Next) {
        if (SameWord(room->GetRoomKeyword(), keyword))
            return room;
    }
    return nullptr;
}

Availability::Change Availability::Set(const THouse& house, std::string_view roomWord,
                                       std::optional<std::string_view> applianceWord, bool online)
{
    TRoom* room = RoomByKeyword(house, roomWord);
    if (room == nullptr)
        return Change::NoSuchRoom;
    std::optional<WidgetKind> appliance;
    if (applianceWord) {
        for (const WidgetKind kind : kEveryWidgetKind) {
            // The appliance word must match the key exactly: "fan" is found, "Fan" is not.
            if (DeviceKey(ApplianceDevice(kind)) == *applianceWord && HasDevice(room, ApplianceDevice(kind)))
                appliance = kind;
        }
        if (!appliance)
            return Change::NoSuchAppliance;
    }
    bool changedNow = false;
    if (appliance) {
        const auto key = std::make_pair(room->GetRoomKeyword(), *appliance);
        // erase counts what it removed and insert tells whether the key was new, so repeating a
        // request gives Unchanged.
        changedNow = online ? offlineAppliances_.erase(key) > 0 : offlineAppliances_.insert(key).second;
    } else {
        changedNow = online ? offlineRooms_.erase(room->GetRoomKeyword()) > 0
                            : offlineRooms_.insert(room->GetRoomKeyword()).second;
    }
    if (!changedNow)
        return Change::Unchanged;
    // The flags are already updated here, so a listener that asks RoomOnline gets the new answer.
    if (changed)
        changed(*room, appliance);
    return Change::Changed;
}

bool Availability::RoomOnline(const TRoom& room) const
{
    return !offlineRooms_.contains(room.GetRoomKeyword());
}

bool Availability::ApplianceOnline(const TRoom& room, WidgetKind appliance) const
{
    return RoomOnline(room) && !offlineAppliances_.contains({room.GetRoomKeyword(), appliance});
}

} // namespace hc
