// A libFuzzer program for one entry point; PINHAVEN_FUZZ_ENTRY names it.
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return ph::fuzz::PINHAVEN_FUZZ_ENTRY(data, size);
}
