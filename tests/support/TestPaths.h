#pragma once

#include <filesystem>
#include <string>

namespace ph::test {

// tests/fixtures, in the source tree.
std::filesystem::path FixturesRoot();
// A fresh empty directory under the system's temporary directory, removed
// when the object goes.
class TempDir {
  public:
    explicit TempDir(const std::string& prefix = "pinhaven-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace ph::test
