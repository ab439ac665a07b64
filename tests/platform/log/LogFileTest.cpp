/*
 * Checks size-limited logging by writing real files in a temporary directory and reading them
 * back. The log goes through open, write and close before its files are inspected, first for
 * rotation during a run and then for rotation when an oversized file is opened.
 */
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/TestPaths.h"

namespace ph {
namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(LogFileTest, TheFileIsRotatedAtItsLimitKeepingTheNewestLines) {
    test::TempDir dir;
    std::filesystem::path file = dir.path() / "pinhaven.log";
    std::filesystem::path older = file;
    older += ".1";
    const std::uintmax_t limit = 2000;
    ASSERT_TRUE(Log::OpenFile(file, limit));
    for (int i = 0; i < 200; ++i) Log::Info("line " + std::to_string(i) + " of the run");
    Log::CloseFile();
    EXPECT_LT(std::filesystem::file_size(file), limit);
    // The rotated file may pass the limit by less than 100 bytes, which leaves room for a last
    // line that crossed it.
    EXPECT_LT(std::filesystem::file_size(older), limit + 100);
    EXPECT_NE(ReadAll(file).find("line 199 of the run"), std::string::npos);
    EXPECT_EQ(ReadAll(file).find("line 0 of the run"), std::string::npos);
    EXPECT_EQ(ReadAll(older).find("line 0 of the run"), std::string::npos) << "only two files";
    // A file already over the limit at start is rotated before the run writes.
    std::ofstream(file, std::ios::app) << std::string(limit, 'x') << "\n";
    ASSERT_TRUE(Log::OpenFile(file, limit));
    Log::Info("first line of the next run");
    Log::CloseFile();
    EXPECT_EQ(ReadAll(file).find("xxxx"), std::string::npos);
    EXPECT_NE(ReadAll(file).find("first line of the next run"), std::string::npos);
}

}  // namespace
}  // namespace ph
