// How fast ParseCommand reads the statements that the console sends it: typed
// abbreviations, composed statements with numbers, and refusals. Every word
// walks both tables in full, so the cost grows with the word count.
#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

#include "core/command/Parser.h"
#include "core/seams/Reporter.h"

namespace {

// BM_ParseCommandOne picks its statement by index here, so inserting or reordering entries changes
// which statement a numbered run measures. Adding one also means raising the 16.
constexpr std::array<std::string_view, 16> kStatements = {
    "on kitchen fan",
    "k f on",
    "set kitchen heat 72",
    "  SET   kitchen   heat   72  ",
    " set bedroom1 thermostattemperature 68 ",
    "set lib music volume 7",
    "set 3be te 72.5",
    "set pool heat 7.2E1",
    "speed office fan 3",
    "brew coffee k",
    "show all ambienttemperature",
    "open door",
    "a/c off ent",
    "on kitchen fan please",
    "on on kitchen fan",
    "on kitchen fan 2147483648",
};

void BM_ParseCommandMix(benchmark::State& state)
{
    // The lists and both result objects are built once before the loop, so their construction is
    // not timed and every parse reuses them.
    hc::SilentReporter reporter;
    hc::TParseLists parseLists(reporter);
    hc::ParsedCommand parsed;
    hc::CommandOutcome outcome;
    for (auto _ : state) {
        for (const std::string_view statement : kStatements) {
            // The std::string made from the view is inside the timed loop, so each figure includes
            // that copy.
            parseLists.ParseCommand(std::string(statement), parsed, outcome);
            benchmark::DoNotOptimize(outcome.ok);
            benchmark::DoNotOptimize(parsed.parameter);
        }
    }
    // One iteration parses all 16 statements, so 1000 iterations report 16000 items and the rate
    // reads as statements per second.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kStatements.size()));
}
BENCHMARK(BM_ParseCommandMix);

void BM_ParseCommandOne(benchmark::State& state)
{
    hc::SilentReporter reporter;
    hc::TParseLists parseLists(reporter);
    hc::ParsedCommand parsed;
    hc::CommandOutcome outcome;
    const std::string_view statement = kStatements[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::string(statement));
    for (auto _ : state) {
        parseLists.ParseCommand(std::string(statement), parsed, outcome);
        benchmark::DoNotOptimize(outcome.ok);
    }
    state.SetItemsProcessed(state.iterations());
}
// DenseRange includes both ends, hence the minus one: the arguments run from 0 to 15, one run per
// statement.
BENCHMARK(BM_ParseCommandOne)->DenseRange(0, kStatements.size() - 1);

} // namespace
