#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ph::fuzz {

// One entry point per loader that reads outside input. libFuzzer programs
// (tests/fuzz/FuzzMain.cpp, clang only) call them with generated inputs; the
// corpus replay test calls them with every kept input on every build. An
// entry point returns normally whatever the input: refusing it is fine,
// crashing or undefined behaviour is the fault it looks for.
using Entry = int (*)(const std::uint8_t* data, std::size_t size);

struct Target {
    std::string name;  // also the corpus folder under tests/fuzz/corpus/
    Entry entry;
};

int AssetDocument(const std::uint8_t* data, std::size_t size);
int SkeletonDocument(const std::uint8_t* data, std::size_t size);
int DriverLines(const std::uint8_t* data, std::size_t size);
int JournalRecovery(const std::uint8_t* data, std::size_t size);
int RoomRecord(const std::uint8_t* data, std::size_t size);
int SpriteFile(const std::uint8_t* data, std::size_t size);

const std::vector<Target>& Targets();

}  // namespace ph::fuzz
