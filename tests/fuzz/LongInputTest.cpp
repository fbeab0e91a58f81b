// A command line as long as a statement may be is answered like a short one:
// the echo, then the one answer its words call for. Longer, the same line is
// refused unrun, whatever its words.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>

#include "core/console/HeadlessControls.h"
#include "core/console/StatementLimit.h"
#include "core/system/HouseSystem.h"
#include "support/Snapshot.h"

namespace {

// The length each statement is built to: the longest a statement may be,
// then a mebibyte. Set before each statement is built.
std::size_t targetLength = hc::kMostStatementBytes;

// Repeats the word until the text is targetLength bytes long, then adds the
// tail.
std::string Repeated(const std::string& head, const std::string& word, const std::string& tail)
{
    std::string text = head;
    while (text.size() + word.size() + tail.size() <= targetLength)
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
     [](const std::string&) { return std::string("Keyword in command conflicts with earlier keyword:  ON"); }, nullptr},
    {"NumberWordsEndAValidSpeed", [] { return Repeated("speed kitchen fan ", "1 2.5 3E0 +0.3E1 007 ", "2"); },
     [](const std::string&) { return std::string("Speed set to 2."); },
     [](hc::HouseSystem& system) {
         const hc::TRoom& kitchen = *system.House().FindRoomByName("Kitchen");
         EXPECT_EQ(kitchen.Fan.GetSpeed(), 2);
         EXPECT_FALSE(kitchen.Fan.IsOn());
     }},
    {"OneNumberWordOfLeadingZeros",
     [] {
         const std::string head = "set kitchen heat 0.";
         const std::size_t zeros = targetLength - head.size() - 16;
         return head + std::string(zeros, '0') + "68E" + std::to_string(zeros + 2);
     },
     [](const std::string&) { return std::string("Thermostat temperature at Kitchen reset to 68 deg. F"); },
     [](hc::HouseSystem& system) { EXPECT_EQ(system.House().FindRoomByName("Kitchen")->HVAC.GetThermostat(), 68); }},
    {"OneWordUnrecognized", [] { return "on kitchen fan " + std::string(targetLength - 15, 'x'); },
     [](const std::string&) { return "Unrecognized (or misused) word:  " + std::string(targetLength - 15, 'X'); },
     nullptr},
    {"OneNumberWordTooLarge", [] { return "on kitchen fan 7" + std::string(targetLength - 16, '0'); },
     [](const std::string& statement) { return "Unrecognized (or misused) word:  " + statement.substr(15); }, nullptr},
};

class LongInput : public ::testing::TestWithParam<LongCase> {};

TEST_P(LongInput, IsAnsweredOnce)
{
    const LongCase& c = GetParam();
    targetLength = hc::kMostStatementBytes;
    const std::string statement = c.statement();
    ASSERT_GE(statement.size(), targetLength - 32);
    ASSERT_LE(statement.size(), targetLength);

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
    EXPECT_TRUE(log[lines + 1] == answer)
        << "answer begins '" << log[lines + 1].substr(0, 80) << "', expected '" << answer.substr(0, 80) << "'";
    if (c.state)
        c.state(system);
    else
        EXPECT_TRUE(hc::TakeSnapshot(system, controls) == before) << "a refused statement changed the house";
}

TEST_P(LongInput, IsRefusedUnrunPastTheLimit)
{
    const LongCase& c = GetParam();
    targetLength = std::size_t{1} << 20;
    const std::string statement = c.statement();
    targetLength = hc::kMostStatementBytes;
    ASSERT_GT(statement.size(), hc::kMostStatementBytes);

    hc::SilentReporter reporter;
    hc::HeadlessControls controls;
    hc::HouseSystem system(controls, reporter);
    const hc::SystemSnapshot before = hc::TakeSnapshot(system, controls);
    const std::size_t lines = system.Console().Log().size();
    system.Submit(statement);

    const auto& log = system.Console().Log();
    ASSERT_EQ(log.size(), lines + 2);
    EXPECT_EQ(log[lines], hc::OverlongEcho(statement, statement.size()));
    EXPECT_EQ(log[lines + 1], hc::OverlongAnswer());
    EXPECT_TRUE(hc::TakeSnapshot(system, controls) == before) << "a statement over the limit changed the house";
}

INSTANTIATE_TEST_SUITE_P(AtTheLimit, LongInput, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LongCase>& info) { return info.param.name; });

} // namespace
