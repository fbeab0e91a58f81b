// How the answer to one command line grows with its length: statements of
// 1 KiB, 4 KiB and 16 KiB (the longest a statement may be), one kind of word
// each, submitted from the command line of a fresh system. The fitted
// complexity should read O(N). And what one line of 64 MiB, refused for its
// length, costs in memory at its peak.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "core/console/HeadlessControls.h"
#include "core/console/StatementLimit.h"
#include "core/system/HouseSystem.h"

namespace {

// The head, then the word repeated, then the tail, size bytes in all.
std::string Filled(std::size_t size, const std::string& head, const std::string& word, const std::string& tail)
{
    std::string text;
    text.reserve(size);
    text = head;
    while (text.size() + word.size() + tail.size() <= size)
        text += word;
    text += tail;
    return text;
}

void Submit(benchmark::State& state, const std::string& text)
{
    hc::SilentReporter reporter;
    for (auto _ : state) {
        state.PauseTiming();
        auto controls = std::make_unique<hc::HeadlessControls>();
        auto system = std::make_unique<hc::HouseSystem>(*controls, reporter);
        state.ResumeTiming();
        system->Submit(text);
        benchmark::DoNotOptimize(system->Console().Log().back().data());
        state.PauseTiming();
        system.reset();
        controls.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(static_cast<std::int64_t>(text.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// "on on on ...": every word is read, the second one is refused.
void LongConflictingWords(benchmark::State& state)
{
    Submit(state, Filled(static_cast<std::size_t>(state.range(0)), "", "on ", ""));
}

// A valid statement whose number words fill the line; the last one counts.
void LongNumberWords(benchmark::State& state)
{
    Submit(state, Filled(static_cast<std::size_t>(state.range(0)), "speed kitchen fan ", "1 2.5 3E0 +0.3E1 007 ", "2"));
}

// One unknown word as long as the line.
void LongUnknownWord(benchmark::State& state)
{
    const auto size = static_cast<std::size_t>(state.range(0));
    Submit(state, "on kitchen fan " + std::string(size - 15, 'x'));
}

// One number word of leading zeros and an exponent that brings it back to 68.
void LongNumberWord(benchmark::State& state)
{
    const auto size = static_cast<std::size_t>(state.range(0));
    const std::string head = "set kitchen heat 0.";
    const std::size_t zeros = size - head.size() - 16;
    Submit(state, head + std::string(zeros, '0') + "68E" + std::to_string(zeros + 2));
}

// Memory: one line of 64 MiB, handed over to the command line as a user's
// typing would be, so that the line exists once when it is submitted.
// bench/run.py runs each case in a process of its own and reads the peak
// resident memory of that process against the line's length.
constexpr std::size_t kMemoryLine = std::size_t{64} << 20;

std::string MemoryLine(const std::string& kind)
{
    if (kind == "NumberWords") // "1 1 1 ... 1": the most words a line can hold
        return Filled(kMemoryLine, "", "1 ", "1");
    if (kind == "OneWord") // one unknown word, blamed in the answer
        return std::string(kMemoryLine, 'x');
    if (kind == "OneNumberWord") { // "0.00...0068E<zeros + 2>", which reads as 68
        const std::size_t exponentDigits = std::to_string(kMemoryLine).size();
        const std::size_t zeros = kMemoryLine - 2 - 3 - exponentDigits;
        return Filled(kMemoryLine, "0.", "0", "68E" + std::to_string(zeros + 2));
    }
    return Filled(kMemoryLine, "", "on ", "on"); // ConflictingWords
}

void LongLine64MiB(benchmark::State& state, const std::string& kind)
{
    hc::SilentReporter reporter;
    for (auto _ : state) {
        state.PauseTiming();
        std::string line = MemoryLine(kind);
        auto controls = std::make_unique<hc::HeadlessControls>();
        auto system = std::make_unique<hc::HouseSystem>(*controls, reporter);
        state.ResumeTiming();
        system->Submit(std::move(line));
        benchmark::DoNotOptimize(system->Console().Log().back().data());
        state.PauseTiming();
        system.reset();
        controls.reset();
        state.ResumeTiming();
    }
    state.counters["line_bytes"] = static_cast<double>(kMemoryLine);
}
// clang-format off
BENCHMARK_CAPTURE(LongLine64MiB, NumberWords, std::string("NumberWords"))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LongLine64MiB, OneWord, std::string("OneWord"))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LongLine64MiB, OneNumberWord, std::string("OneNumberWord"))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LongLine64MiB, ConflictingWords, std::string("ConflictingWords"))->Iterations(1)->Unit(benchmark::kMillisecond);
// clang-format on

constexpr std::int64_t kShortest = 1 << 10;
constexpr auto kLongest = static_cast<std::int64_t>(hc::kMostStatementBytes);

// clang-format off
BENCHMARK(LongConflictingWords)->RangeMultiplier(4)->Range(kShortest, kLongest)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(LongNumberWords)->RangeMultiplier(4)->Range(kShortest, kLongest)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(LongUnknownWord)->RangeMultiplier(4)->Range(kShortest, kLongest)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(LongNumberWord)->RangeMultiplier(4)->Range(kShortest, kLongest)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
// clang-format on

} // namespace
