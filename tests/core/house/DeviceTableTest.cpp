// The device table is what every outside view of the house walks; these
// rows catch a table that contradicts itself, which no reader could notice.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/house/DeviceTable.h"

namespace hc {
namespace {

TEST(DeviceTable, EveryFieldKeyIsDistinctWithinItsDeviceAndEveryNumberHasARange)
{
    for (const DeviceRow& device : Devices()) {
        // A new set for each device: two devices may use the same key, one device may not use it
        // twice.
        std::set<std::string_view> keys;
        // With no fields, the loop below would pass without checking anything.
        ASSERT_FALSE(FieldsOf(device.device).empty()) << device.key;
        for (const FieldRow& field : FieldsOf(device.device)) {
            // The second member of insert's result is false when the key was already in the set.
            EXPECT_TRUE(keys.insert(field.key).second) << device.key << "." << field.key;
            EXPECT_EQ(field.device, device.device) << field.key;
            if (field.type == FieldType::Number) {
                EXPECT_LE(field.lowest, field.highest) << device.key << "." << field.key;
            }
            if (field.type == FieldType::Choice) {
                EXPECT_FALSE(field.choices.empty()) << device.key << "." << field.key;
            }
            if (field.type == FieldType::Switch) {
                // Fails if either text is empty, since a switch needs words for both states.
                EXPECT_FALSE(field.yes.empty() || field.no.empty()) << device.key << "." << field.key;
            }
        }
    }
}

TEST(DeviceTable, EveryCommandSetsASettableFieldOfItsOwnDevice)
{
    std::set<std::string> topics;
    for (const CommandRow& command : Commands()) {
        const FieldRow& field = FieldOf(command.field);
        // The device key in front lets two devices share a topic while a repeat within one device
        // is caught.
        const std::string name = std::string(DeviceKey(command.device)) + "/" + std::string(command.topic);
        EXPECT_TRUE(topics.insert(name).second) << name;
        EXPECT_EQ(field.device, command.device) << name;
        EXPECT_TRUE(field.settable) << name;
        // The last arm takes every form other than Number and Choice as one that needs a Switch
        // field.
        const bool fits = command.form == PayloadForm::Number   ? field.type == FieldType::Number
                          : command.form == PayloadForm::Choice ? field.type == FieldType::Choice
                                                                : field.type == FieldType::Switch;
        EXPECT_TRUE(fits) << name;
        // Compares addresses, so the lookup must lead to this very row and not to an equal one
        // elsewhere.
        EXPECT_EQ(FindCommand(command.device, command.topic), &command) << name;
    }
}

TEST(DeviceTable, EveryEntityShowsFieldsOfItsDeviceAndIsSetThroughItsCommandTopics)
{
    std::set<std::string_view> objects;
    for (const EntityRow& entity : Entities()) {
        EXPECT_TRUE(objects.insert(entity.object).second) << entity.object;
        // Wrapping the required field in an optional lets it share one loop with the level and
        // current fields, which may be absent.
        for (const std::optional<Field> field : {std::optional<Field>(entity.field), entity.level, entity.current}) {
            if (field) {
                EXPECT_EQ(FieldOf(*field).device, entity.device) << entity.object;
            }
        }
        for (const std::string_view topic : {entity.command, entity.levelCommand}) {
            if (topic.empty())
                continue;
            const CommandRow* command = FindCommand(entity.device, topic);
            // Stops the test on an unknown topic, because the checks below read through
            // FindCommand's result without testing it again.
            ASSERT_NE(command, nullptr) << entity.object << " " << topic;
        }
        if (!entity.command.empty()) {
            EXPECT_EQ(FindCommand(entity.device, entity.command)->field, entity.field) << entity.object;
        }
        // A level command is compared only when the entity has a level field to compare it with.
        if (entity.level && !entity.levelCommand.empty()) {
            EXPECT_EQ(FindCommand(entity.device, entity.levelCommand)->field, *entity.level) << entity.object;
        }
    }
}

TEST(DeviceTable, RoomAppliancesAreTheFiveWidgetKindsAndTheirDevicesRoundTrip)
{
    // Goes from kind to device and back, so two kinds mapped to the same device would fail for at
    // least one of them.
    for (const WidgetKind kind : kEveryWidgetKind) {
        const Device device = ApplianceDevice(kind);
        EXPECT_TRUE(InRoom(device));
        EXPECT_EQ(DeviceOf(device).appliance, kind);
    }
    EXPECT_FALSE(InRoom(Device::GarageDoor));
    EXPECT_FALSE(InRoom(Device::Security));
}

} // namespace
} // namespace hc
