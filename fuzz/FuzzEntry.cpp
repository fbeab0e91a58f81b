// The libFuzzer entry point; the corpus replay links the same one.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "HouseFuzzer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    hc::fuzz::HouseFuzzer fuzzer;
    fuzzer.Run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
