#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/app/HeadlessHarness.h"

namespace ph::fuzz {

// What the entry points share across inputs: one headless game (made on
// first use, kept for the run, as building one per input would be slow) and
// a scratch folder that is also the first asset root.
class FuzzWorld {
  public:
    static FuzzWorld& Get();
    HeadlessHarness& harness() { return *harness_; }
    const std::filesystem::path& scratch() const { return scratch_; }
    // Writes `bytes` to scratch()/relative and returns the path.
    std::filesystem::path Write(const std::filesystem::path& relative, std::string_view bytes);
    // Back to the game's first scene, with the asset caches cleared.
    void Reset();

  private:
    FuzzWorld();
    ~FuzzWorld();
    std::filesystem::path scratch_;
    std::unique_ptr<HeadlessHarness> harness_;
};

}  // namespace ph::fuzz
