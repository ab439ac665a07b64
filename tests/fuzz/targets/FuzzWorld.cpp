/*
 * Keeps one headless game for the process, with a scratch folder among its asset roots so that a
 * written input can be loaded as an asset. Inputs reuse the same paths, so Reset clears the asset
 * cache between them.
 */
#include "fuzz/targets/FuzzWorld.h"

#include <unistd.h>

#include <fstream>

#include "platform/assets/AssetDatabase.h"
#include "platform/log/Log.h"

namespace ph::fuzz {

FuzzWorld& FuzzWorld::Get() {
    static FuzzWorld world;
    return world;
}

FuzzWorld::FuzzWorld() {
    // The process id keeps fuzzers that run side by side out of each other's folder.
    scratch_ =
        std::filesystem::temp_directory_path() / ("pinhaven-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch_);
    harness_ = std::make_unique<HeadlessHarness>(HarnessOptions{.extraAssetRoots = {scratch_}});
}

FuzzWorld::~FuzzWorld() {
    // The game goes first, as the folder removed next is one of its asset roots.
    harness_.reset();
    std::error_code ec;
    std::filesystem::remove_all(scratch_, ec);
}

std::filesystem::path FuzzWorld::Write(const std::filesystem::path& relative,
                                       std::string_view bytes) {
    std::filesystem::path file = scratch_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so the file is closed before the path is returned.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

void FuzzWorld::Reset() {
    harness_->log().Clear();
    AssetDatabase::Get().ClearCache();
}

}  // namespace ph::fuzz
