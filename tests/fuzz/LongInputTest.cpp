// A command line of a mebibyte is answered like a short one: the echo, then
// the one answer its words call for.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>

#include "core/console/HeadlessControls.h"
#include "core/system/HouseSystem.h"
#include "support/Snapshot.h"

namespace {

constexpr std::size_t kMebibyte = 1 << 20;

// Repeats the word until the text is a mebibyte long, then adds the tail.
std::string Repeated(const std::string& head, const std::string& word, const std::string& tail)
{
    std::string text = head;
    while (text.size() + word.size() + tail.size() <= kMebibyte)
        text += word;
    return text + tail;
}

struct LongCase {
    const char* name;
    std::function<std::string()> statement;
    std::function<std::string(const std::string&)> answer;
    // Checks the house after the statement; none for a refused one, whose
    // whole snapshot must stay as it was.
    std::function<void(hc::HouseSystem&)> state;
};

const LongCase kCases[] = {
    {"OnWordsConflict", [] { return Repeated("", "on ", ""); },
     [](const std::string&) { return std::string("Keyword in command conflicts with earlier keyword:  ON"); },
     nullptr},
    {"NumberWordsEndAValidSpeed",
     [] { return Repeated("speed kitchen fan ", "1 2.5 3E0 +0.3E1 007 ", "2"); },
     [](const std::string&) { return std::string("Speed set to 2."); },
     [](hc::HouseSystem& system) {
         const hc::TRoom& kitchen = *system.House().FindRoomByName("Kitchen");
         EXPECT_EQ(kitchen.Fan.GetSpeed(), 2);
         EXPECT_FALSE(kitchen.Fan.IsOn());
     }},
    {"OneNumberWordOfLeadingZeros",
     [] {
         const std::string head = "set kitchen heat 0.";
         const std::size_t zeros = kMebibyte - head.size() - 16;
         return head + std::string(zeros, '0') + "68E" + std::to_string(zeros + 2);
     },
     [](const std::string&) { return std::string("Thermostat temperature at Kitchen reset to 68 deg. F"); },
     [](hc::HouseSystem& system) {
         EXPECT_EQ(system.House().FindRoomByName("Kitchen")->HVAC.GetThermostat(), 68);
     }},
    {"OneWordUnrecognized", [] { return "on kitchen fan " + std::string(kMebibyte - 15, 'x'); },
     [](const std::string&) { return "Unrecognized (or misused) word:  " + std::string(kMebibyte - 15, 'X'); },
     nullptr},
    {"OneNumberWordTooLarge", [] { return "on kitchen fan 7" + std::string(kMebibyte - 16, '0'); },
     [](const std::string& statement) { return "Unrecognized (or misused) word:  " + statement.substr(15); },
     nullptr},
};

class LongInput : public ::testing::TestWithParam<LongCase> {};

TEST_P(LongInput, IsAnsweredOnce)
{
    const LongCase& c = GetParam();
    const std::string statement = c.statement();
    ASSERT_GE(statement.size(), kMebibyte - 16);
    ASSERT_LE(statement.size(), kMebibyte);

    hc::SilentReporter reporter;
    hc::HeadlessControls controls;
    hc::HouseSystem system(controls, reporter);
    const hc::SystemSnapshot before = hc::TakeSnapshot(system, controls);
    const std::size_t lines = system.Console().Log().size();
    system.Submit(statement);

    const auto& log = system.Console().Log();
    ASSERT_EQ(log.size(), lines + 2);
    EXPECT_TRUE(log[lines] == "User command: " + statement) << "the echo differs from the statement";
    const std::string answer = c.answer(statement);
    EXPECT_TRUE(log[lines + 1] == answer) << "answer begins '" << log[lines + 1].substr(0, 80) << "', expected '"
                                          << answer.substr(0, 80) << "'";
    if (c.state)
        c.state(system);
    else
        EXPECT_TRUE(hc::TakeSnapshot(system, controls) == before) << "a refused statement changed the house";
}

INSTANTIATE_TEST_SUITE_P(Mebibyte, LongInput, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LongCase>& info) { return info.param.name; });

} // namespace
