// Every command topic the discovery announces, driven in-process with every
// payload form the bridge takes and with what Home Assistant and Node-RED
// really send; every state the bridge publishes sent back as a change.
// Nothing here needs a broker: the round trips over one are in
// shell_round_trips.py.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RecordingOutbox.h"
#include "bridge/HouseBridge.h"
#include "core/house/StateDocument.h"
#include "support/Headless.h"
#include "support/HouseRules.h"

namespace hc::bridge {
namespace {

using Json = nlohmann::json;

struct CommandForms : ::testing::Test {
    testing::Headless headless;
    testing::RecordingOutbox outbox;
    HouseBridge bridge{headless.console(), headless.system.House(), Topics("house-console", "homeassistant"), outbox};
    THouse& house = headless.system.House();

    // Every "..._command_topic" and "command_topic" of the discovery.
    std::set<std::string> AnnouncedCommandTopics()
    {
        bridge.Announce();
        std::set<std::string> topics;
        for (const auto& sent : outbox.sent) {
            if (!sent.topic.ends_with("/config"))
                continue;
            const Json config = Json::parse(sent.payload);
            for (const auto& [key, value] : config.items())
                if (key.ends_with("command_topic") && value.is_string())
                    topics.insert(value.get<std::string>());
        }
        outbox.sent.clear();
        return topics;
    }

    FieldValue Now(const TopicTarget& target, Field field) const { return FieldOf(field).read(target.room, &house); }

    // The log lines a message adds, refusals included.
    std::vector<std::string> Send(const std::string& topic, const std::string& payload)
    {
        outbox.sent.clear();
        bridge.Receive(topic, payload);
        return outbox.On("house-console/log");
    }
};

struct SwitchForm {
    std::string payload; // "<on>" and "<off>" stand for the command's own words
    bool value;
};

const std::vector<SwitchForm> kSwitchForms = {
    {"<on>", true},   {"<off>", false}, {"ON", true}, {"off", false}, {"On", true},
    {"FALSE", false}, {"true", true},   {"0", false}, {"1", true},    {" OFF\n", false},
};

struct NumberForm {
    std::string payload;
    std::int32_t value;
};

// Each number the language would take for the setting, as the field's
// clients write it; the value is the whole number the language rounds it to.
const std::vector<NumberForm> kSettingForms = {
    {"68", 68},    {"71.6", 72}, {"72.5", 72}, {"73.5", 74}, {"69.80000000000001", 70},
    {"7.5e1", 75}, {"64.0", 64}, {" 66 ", 66}, {"+67", 67},  {"59.49999", 59},
};
const std::vector<NumberForm> kSpeedForms = {{"2", 2}, {"3.4", 3}, {"1", 1}, {"2.5", 2}, {"3", 3}};
const std::vector<NumberForm> kVolumeForms = {{"55", 55}, {"40.5", 40}, {"100", 100}, {"0", 0}, {"12.7", 13}};

TEST_F(CommandForms, EveryAnnouncedCommandTopicTakesEveryFormOfItsField)
{
    const std::set<std::string> topics = AnnouncedCommandTopics();
    ASSERT_GT(topics.size(), 50u);
    std::set<PayloadForm> seen;
    for (const std::string& topic : topics) {
        const TopicTarget target = ReadTopic(topic, bridge.Names(), house);
        ASSERT_EQ(target.kind, TopicTarget::Kind::FieldSet) << topic;
        const CommandRow* command = FindCommand(target.device, target.field);
        ASSERT_NE(command, nullptr) << topic;
        seen.insert(command->form);
        const Field field = command->field;
        switch (command->form) {
        case PayloadForm::Switch:
            for (const SwitchForm& form : kSwitchForms) {
                const std::string payload = form.payload == "<on>"    ? std::string(command->on)
                                            : form.payload == "<off>" ? std::string(command->off)
                                                                      : form.payload;
                Send(topic, payload);
                EXPECT_EQ(Now(target, field).flag, form.value) << topic << " " << payload;
            }
            for (const char* toggle : {"TOGGLE", "toggle"}) {
                const bool before = Now(target, field).flag;
                Send(topic, toggle);
                EXPECT_EQ(Now(target, field).flag, !before) << topic << " " << toggle;
            }
            break;
        case PayloadForm::Press:
            for (const char* payload : {"PRESS", "", "anything"}) {
                Send(topic, payload);
                EXPECT_EQ(Now(target, field).flag, command->pressed) << topic << " " << payload;
            }
            break;
        case PayloadForm::Number: {
            const std::vector<NumberForm>& forms = field == Field::Setting ? kSettingForms
                                                   : field == Field::Speed ? kSpeedForms
                                                                           : kVolumeForms;
            for (const NumberForm& form : forms) {
                const std::vector<std::string> lines = Send(topic, form.payload);
                EXPECT_EQ(Now(target, field).number, form.value) << topic << " " << form.payload;
                for (const std::string& line : lines)
                    EXPECT_EQ(line.find("Refused"), std::string::npos) << topic << ": " << line;
            }
            break;
        }
        case PayloadForm::Choice: {
            const std::pair<const char*, std::string_view> modes[] = {
                {"heat", kModeHeat}, {"COOL", kModeCool}, {"Off", kModeOff}, {" heat\n", kModeHeat}};
            for (const auto& [payload, mode] : modes) {
                Send(topic, payload);
                EXPECT_EQ(Now(target, field).choice, mode) << topic << " " << payload;
            }
            break;
        }
        }
    }
    EXPECT_EQ(seen.size(), 4u) << "every payload form is announced somewhere";
    EXPECT_EQ(testing::BrokenHouseRule(house), "");
}

TEST_F(CommandForms, EverySettableFieldTakesItsFormsInAJsonObjectToo)
{
    struct Row {
        std::string topic;
        std::string payload;
        Field field;
        FieldValue expected;
    };
    const std::vector<Row> rows = {
        {"kitchen/fan/set", R"({"on": true})", Field::FanOn, {true, 0, {}}},
        {"kitchen/fan/set", R"({"on": "OFF"})", Field::FanOn, {false, 0, {}}},
        {"kitchen/fan/set", R"({"on": 1})", Field::FanOn, {true, 0, {}}},
        {"kitchen/fan/set", R"({"on": "toggle"})", Field::FanOn, {false, 0, {}}},
        {"kitchen/fan/set", R"({"speed": "2"})", Field::Speed, {false, 2, {}}},
        {"kitchen/fan/set", R"({"speed": 2.6})", Field::Speed, {false, 3, {}}},
        {"kitchen/fan/set", R"({"speed": 0})", Field::FanOn, {false, 0, {}}},
        {"pool/hvac/set", R"({"setting": 71.6})", Field::Setting, {false, 72, {}}},
        {"pool/hvac/set", R"({"setting": "66.5"})", Field::Setting, {false, 66, {}}},
        {"pool/hvac/set", R"({"setting": 6.85e1})", Field::Setting, {false, 68, {}}},
        {"pool/hvac/set", R"({"mode": "COOL"})", Field::Mode, {false, 0, kModeCool}},
        {"pool/music/set", R"({"volume": "30"})", Field::Volume, {false, 30, {}}},
        {"pool/music/set", R"({"on": "false"})", Field::MusicOn, {false, 0, {}}},
        {"office/coffee/set", R"({"brewed": "ON"})", Field::Brewed, {true, 0, {}}},
        {"office/coffee/set", R"({"brewed": 0})", Field::Brewed, {false, 0, {}}},
        {"garage_door/set", R"({"open": "OPEN"})", Field::Open, {true, 0, {}}},
        {"garage_door/set", R"({"open": "toggle"})", Field::Open, {false, 0, {}}},
        {"security/set", R"({"active": "DISARM"})", Field::Active, {false, 0, {}}},
        {"security/set", R"({"active": 1})", Field::Active, {true, 0, {}}},
    };
    for (const Row& row : rows) {
        const std::string topic = "house-console/" + row.topic;
        const TopicTarget target = ReadTopic(topic, bridge.Names(), house);
        ASSERT_EQ(target.kind, TopicTarget::Kind::Set) << row.topic;
        for (const std::string& line : Send(topic, row.payload))
            EXPECT_EQ(line.find("Refused"), std::string::npos) << row.payload << ": " << line;
        const FieldValue now = Now(target, row.field);
        EXPECT_EQ(now.flag, row.expected.flag) << row.topic << " " << row.payload;
        EXPECT_EQ(now.number, row.expected.number) << row.topic << " " << row.payload;
        EXPECT_EQ(now.choice, row.expected.choice) << row.topic << " " << row.payload;
    }
}

// What Home Assistant sends, read as the statement its dialog composes.
TEST_F(CommandForms, HomeAssistantsOwnPayloadsComposeTheDialogsStatements)
{
    struct Row {
        std::string topic;
        std::string payload;
        std::vector<std::string> log;
    };
    // clang-format off
    const std::vector<Row> rows = {
        // A metric Home Assistant converts 22 °C to 71.6 °F.
        {"office/hvac/setting/set", "71.6",
         {"User command:  office  heat set 72", "Thermostat temperature at Office reset to 72 deg. F"}},
        // Its fan card at 0 % and a decrease below the lowest step.
        {"kitchen/fan/power/set", "ON", {"User command:  fan on  kitchen ", "Fan(s) switched on."}},
        {"kitchen/fan/speed/set", "0", {"User command:  fan off  kitchen ", "Fan(s) switched off."}},
        // A speed to a fan that is off runs it at that speed.
        {"kitchen/fan/speed/set", "1",
         {"User command:  fan on  kitchen ", "Fan(s) switched on.", "User command:  fan speed 1 kitchen ",
          "Speed set to 1."}},
        // Out of range stays the language's to refuse, and nothing changes.
        {"office/hvac/setting/set", "90.6",
         {"User command:  office  heat set 91",
          "Assigned temperature values must lie in range between 50 and 90 degrees. "}},
        {"kitchen/fan/speed/set", "-1",
         {"User command:  fan speed -1 kitchen ", "Invalid command; speed parameter must be value between 1 and 3. "}},
    };
    // clang-format on
    for (const Row& row : rows)
        EXPECT_EQ(Send("house-console/" + row.topic, row.payload), row.log) << row.topic << " " << row.payload;
}

TEST_F(CommandForms, EveryPublishedStateSentBackChangesNothingAndIsSaidAgain)
{
    bridge.PublishEveryState();
    const std::vector<testing::RecordingOutbox::Sent> states = outbox.sent;
    ASSERT_FALSE(states.empty());
    const std::string before = JsonLine(HouseDocument(house));
    for (const auto& state : states) {
        ASSERT_TRUE(state.topic.ends_with("/state")) << state.topic;
        const std::string set = state.topic.substr(0, state.topic.size() - 5) + "set";
        const TopicTarget target = ReadTopic(set, bridge.Names(), house);
        ASSERT_EQ(target.kind, TopicTarget::Kind::Set) << set;
        Json change = Json::parse(state.payload);
        for (const FieldRow& field : FieldsOf(target.device))
            if (!field.settable)
                change.erase(std::string(field.key));
        // A brewed pot said back is the dialog's Make Fresh Pot: a new pot of
        // the same state, as this house has not aged one yet.
        const bool freshPot = target.device == Device::Coffee && change["brewed"] == true;
        outbox.sent.clear();
        bridge.Receive(set, change.dump());
        EXPECT_EQ(outbox.On("house-console/log").empty(), !freshPot) << set << " " << change.dump();
        EXPECT_EQ(outbox.On(state.topic), std::vector<std::string>{state.payload}) << set;
    }
    EXPECT_EQ(JsonLine(HouseDocument(house)), before);
}

} // namespace
} // namespace hc::bridge
