// A save of the whole house with --state: the document built, written as
// one line into the sibling file, flushed to the disk and renamed over the
// state file, as every save between statements does.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/console/HeadlessControls.h"
#include "core/house/StateDocument.h"
#include "core/seams/Reporter.h"
#include "core/system/StateFile.h"

namespace {

class Quiet final : public hc::MessageReporter {
public:
    void ShowMessage(const std::string&) override {}
};

void SaveWholeHouse(benchmark::State& state)
{
    Quiet quiet;
    hc::HeadlessControls controls;
    hc::HouseSystem system(controls, quiet);
    // Beside the build, as a user's file is on a disk; the bench's working
    // folder when it names one.
    const char* folder = std::getenv("HOUSE_BENCH_WORK");
    const std::filesystem::path path =
        std::filesystem::path(folder != nullptr ? folder : ".") / "house-bench-state.json";
    std::string error;
    for (auto _ : state) {
        const std::string text = hc::JsonLine(hc::HouseDocument(system.House())) + "\n";
        if (!hc::WriteStateFile(path.string(), text, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    std::filesystem::remove(path);
}
BENCHMARK(SaveWholeHouse)->Unit(benchmark::kMicrosecond);

// The document alone, without the disk.
void StateDocumentOfWholeHouse(benchmark::State& state)
{
    Quiet quiet;
    hc::HeadlessControls controls;
    hc::HouseSystem system(controls, quiet);
    for (auto _ : state)
        benchmark::DoNotOptimize(hc::JsonLine(hc::HouseDocument(system.House())));
}
BENCHMARK(StateDocumentOfWholeHouse)->Unit(benchmark::kMicrosecond);

} // namespace
