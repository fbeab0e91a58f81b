// The libFuzzer entry point; the corpus replay links the same one.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "HouseFuzzer.h"

namespace hc::fuzz {

HouseFuzzer& ReusedFuzzer()
{
    static HouseFuzzer fuzzer;
    return fuzzer;
}

} // namespace hc::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Building the two systems costs more than most inputs: one fuzzer runs
    // every input and is reset after each, so each starts as on a new one.
    hc::fuzz::HouseFuzzer& fuzzer = hc::fuzz::ReusedFuzzer();
    fuzzer.Run(std::string_view(reinterpret_cast<const char*>(data), size));
    fuzzer.Reset();
    return 0;
}
