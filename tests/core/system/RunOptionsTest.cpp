/*
 * Checks how a command line is split into run options and the words left for the program. Read
 * builds an argv from plain strings and hands it to ReadRunArguments; the tests then look at the
 * outcome, the parsed options and the remaining words, or at the error and status of a refused
 * line. The last test looks at the help text alone.
 */
#include <gtest/gtest.h>

#include "core/system/RunOptions.h"

namespace hc {
namespace {

RunArguments Read(std::vector<std::string> words)
{
    // The words are static because argv points into them and the result's rest may still do so
    // after the return. The next call replaces them, so a result must be used before Read runs
    // again.
    static std::vector<std::string> kept;
    kept = std::move(words);
    // The program's name takes index 0, as in main. It goes in before any pointer is taken, since
    // inserting moves the strings.
    kept.insert(kept.begin(), "house-shell");
    std::vector<char*> argv;
    for (std::string& word : kept)
        argv.push_back(word.data());
    return ReadRunArguments(static_cast<int>(argv.size()), argv.data());
}

std::vector<std::string> Rest(const RunArguments& arguments)
{
    // Copied into strings so that the comparisons are by text.
    return {arguments.rest.begin(), arguments.rest.end()};
}

TEST(RunOptions, NoneGivenLeavesEveryArgumentToTheProgram)
{
    const RunArguments read = Read({"--json", "--mqtt", "mqtt://x", "--strict"});
    ASSERT_EQ(read.outcome, RunArguments::Outcome::Run);
    EXPECT_EQ(Rest(read), (std::vector<std::string>{"house-shell", "--json", "--mqtt", "mqtt://x", "--strict"}));
    EXPECT_FALSE(read.options.clockRate);
    EXPECT_FALSE(read.options.ChangesClock());
    EXPECT_TRUE(read.options.statePath.empty());
    EXPECT_FALSE(read.options.thermal);
    EXPECT_TRUE(read.options.houseName.empty());
}

TEST(RunOptions, EachIsTakenOutWithItsValueInEitherForm)
{
    // A value may be the next word or follow '=': "--clock-rate 50" takes two words out,
    // "--state=/tmp/h.json" one. The --json between them has to stay in rest.
    const RunArguments read = Read({"--clock-rate", "50", "--json", "--state=/tmp/h.json", "--thermal",
                                    "--outside-temperature=-5", "--house-name", "Beach House"});
    ASSERT_EQ(read.outcome, RunArguments::Outcome::Run) << read.error;
    EXPECT_EQ(Rest(read), (std::vector<std::string>{"house-shell", "--json"}));
    EXPECT_EQ(read.options.clockRate, 50);
    EXPECT_TRUE(read.options.ChangesClock());
    EXPECT_EQ(read.options.statePath, "/tmp/h.json");
    EXPECT_TRUE(read.options.thermal);
    EXPECT_EQ(read.options.outside, -5);
    EXPECT_EQ(read.options.houseName, "Beach House");
}

TEST(RunOptions, BadValuesAreRefusedWithOneLine)
{
    struct Row {
        std::vector<std::string> words;
        std::string error;
    };
    // Values fail by range (200 is above 100), by form (a comma, a fraction, a tab), by being
    // absent or empty, or by lacking the option they depend on: 60 degrees is in range but needs
    // --thermal.
    const std::vector<Row> rows = {
        {{"--clock-rate", "200"},
         "the clock rate must be a number from 0.1 to 100 (with '.' for a decimal point), not '200'"},
        {{"--clock-rate=0,5"},
         "the clock rate must be a number from 0.1 to 100 (with '.' for a decimal point), not '0,5'"},
        {{"--clock-rate"}, "option '--clock-rate' needs a value; try --help"},
        {{"--state="}, "option '--state' needs a file name"},
        {{"--thermal", "--outside-temperature", "150"},
         "the outside temperature must be a whole number of degrees F from -40 to 140, not '150'"},
        {{"--thermal", "--outside-temperature", "70.5"},
         "the outside temperature must be a whole number of degrees F from -40 to 140, not '70.5'"},
        {{"--outside-temperature", "60"}, "option '--outside-temperature' needs --thermal (without it no room drifts)"},
        {{"--house-name", ""},
         "the house name must be 1 to 64 characters, without control characters or blanks at either end"},
        {{"--house-name", "a\tb"},
         "the house name must be 1 to 64 characters, without control characters or blanks at either end"},
    };
    for (const Row& row : rows) {
        const RunArguments read = Read(row.words);
        EXPECT_EQ(read.outcome, RunArguments::Outcome::Refuse) << row.words[0];
        EXPECT_EQ(read.error, row.error) << row.words[0];
        EXPECT_EQ(read.status, 2);
    }
}

TEST(RunOptions, TheHelpNamesEveryOption)
{
    for (const char* option :
         {"--clock-rate X", "--state FILE", "--thermal", "--outside-temperature T", "--house-name NAME"})
        EXPECT_NE(RunOptionsHelp().find(option), std::string_view::npos) << option;
}

} // namespace
} // namespace hc
