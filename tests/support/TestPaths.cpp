/*
 * Gives tests the fixtures folder, fixed at build time, and temporary directories that last as
 * long as their object.
 */
#include "support/TestPaths.h"

#include <random>
#include <system_error>

namespace ph::test {

std::filesystem::path FixturesRoot() {
    return PINHAVEN_TEST_FIXTURES;
}

TempDir::TempDir(const std::string& prefix) {
    std::random_device device;
    std::mt19937_64 random(device());
    for (;;) {
        path_ = std::filesystem::temp_directory_path() /
                (prefix + "-" + std::to_string(random() % 1000000000ULL));
        std::error_code error;
        // create_directory returns false for a directory that already exists, so a name clash
        // draws another number instead of sharing the directory.
        if (std::filesystem::create_directory(path_, error)) return;
    }
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code overload keeps a file system error from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace ph::test
