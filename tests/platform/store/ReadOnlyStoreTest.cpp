// A data folder the game cannot write. Tests run as root, where file modes
// stop nothing, so the folder is made read-only for real: a read-only bind
// mount in a mount namespace of a child process (gone with the child), or an
// immutable file (chattr +i) on a file system that has the flag. Where
// neither can be made the test says so and skips.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/store/PreferenceStore.h"
#include "support/TestPaths.h"

namespace ph {
namespace {
namespace fs = std::filesystem;

constexpr int kCannotMount = 77;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string ReadFd(int fd) {
    std::string out;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        out.append(buffer, static_cast<std::size_t>(n));
    return out;
}

// Makes `dir` read-only for this process only (a new mount namespace).
bool MountReadOnly(const fs::path& dir) {
    return ::unshare(CLONE_NEWNS) == 0 &&
           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           ::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

// Runs `body` in a child whose view of `mounted` is read-only; what the
// child writes to its standard output comes back. -1 when it could not mount.
template <class Body>
int InReadOnlyChild(const fs::path& mounted, std::string& output, Body body) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        ::dup2(fds[1], STDOUT_FILENO);
        ::dup2(fds[1], STDERR_FILENO);
        if (!MountReadOnly(mounted)) ::_exit(kCannotMount);
        int code = body();
        std::fflush(nullptr);  // _exit does not flush
        ::_exit(code);
    }
    ::close(fds[1]);
    output = ReadFd(fds[0]);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return code == kCannotMount ? -1 : code;
}

class ReadOnlyStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = temp_.path();
        data_ = root_ / "data";
        PreferenceStore::Opening opening = PreferenceStore::Open(data_);
        ASSERT_TRUE(opening.result.Usable());
        ASSERT_TRUE(opening.store->SetInt("coins", 120));
        opening.store.reset();
        before_ = ReadAll(data_ / PreferenceStore::kFileName);
    }
    // Before the folder goes: an immutable file could not be removed.
    void TearDown() override { SetImmutable(data_ / PreferenceStore::kFileName, false); }

    static bool SetImmutable(const fs::path& file, bool on) {
        int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return ok;
    }

    // The store as it was left: not set aside, not changed.
    void ExpectUntouched() const {
        EXPECT_EQ(ReadAll(data_ / PreferenceStore::kFileName), before_);
        for (const auto& entry : fs::directory_iterator(data_)) {
            EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos)
                << entry.path();
        }
        PreferenceStore::Opening opening = PreferenceStore::Open(data_);
        ASSERT_TRUE(opening.result.Usable());
        EXPECT_EQ(opening.store->GetInt("coins"), 120);
    }

    void ExpectPlayerMessage(const std::string& message, const fs::path& folder) const {
        EXPECT_NE(message.find("PinHaven cannot save progress"), std::string::npos) << message;
        EXPECT_NE(message.find(folder.string()), std::string::npos) << message;
        EXPECT_NE(message.find("--data-dir"), std::string::npos) << message;
        EXPECT_EQ(message.find("(code "), std::string::npos) << "a raw SQLite error: " << message;
    }

    test::TempDir temp_{"pinhaven-readonly"};
    fs::path root_;
    fs::path data_;
    std::string before_;
};

// The data folder (and a folder still to be made under it) on a read-only
// mount: the open says so in words, and leaves no current store.
TEST_F(ReadOnlyStoreTest, ReadOnlyMountIsReportedForThePlayerAndTouchesNothing) {
    for (const fs::path& folder : {data_, data_ / "not-yet-made"}) {
        std::string output;
        int code = InReadOnlyChild(data_, output, [&] {
            StoreOpenResult result = PreferenceStore::OpenCurrent(folder);
            std::printf("status: %s\n%s\n", StoreOpenStatusName(result.status),
                        result.message.c_str());
            return PreferenceStore::HasCurrent() ? 1 : 0;
        });
        if (code < 0) GTEST_SKIP() << "this process cannot make a read-only mount (needs root)";
        EXPECT_EQ(code, 0) << "a current store was left open on a read-only folder";
        EXPECT_NE(output.find("status: read-only\n"), std::string::npos) << output;
        ExpectPlayerMessage(output, folder);
    }
    ExpectUntouched();
}

// An immutable prefs.db (which SQLite would open for reading only, failing
// every later write with a raw error) is refused in the same words.
TEST_F(ReadOnlyStoreTest, ImmutableFileIsReportedForThePlayerAndTouchesNothing) {
    if (!SetImmutable(data_ / PreferenceStore::kFileName, true)) {
        GTEST_SKIP() << "the file system of " << data_ << " has no immutable flag (or not root)";
    }
    StoreOpenResult result = PreferenceStore::OpenCurrent(data_);
    EXPECT_EQ(result.status, StoreOpenStatus::ReadOnly);
    EXPECT_FALSE(PreferenceStore::HasCurrent());
    ExpectPlayerMessage(result.message, data_);
    ASSERT_TRUE(SetImmutable(data_ / PreferenceStore::kFileName, false));
    ExpectUntouched();
}

// The shipped game on a read-only data folder: it tells the player why it
// cannot start, on its standard error, and exits with a failure.
TEST_F(ReadOnlyStoreTest, GameOnAReadOnlyFolderExplainsAndStops) {
    std::string output;
    int code = InReadOnlyChild(data_, output, [&] {
        ::execl(PINHAVEN_BINARY, PINHAVEN_BINARY, "--headless", "--data-dir", data_.c_str(),
                "--screenshot", (root_ / "shot.png").c_str(), "--after", "0.5",
                static_cast<char*>(nullptr));
        return 126;
    });
    if (code < 0) GTEST_SKIP() << "this process cannot make a read-only mount (needs root)";
    EXPECT_NE(code, 0) << output;
    EXPECT_NE(code, 126) << "cannot start " << PINHAVEN_BINARY;
    ExpectPlayerMessage(output, data_);
    EXPECT_FALSE(fs::exists(root_ / "shot.png"));
    ExpectUntouched();
}

}  // namespace
}  // namespace ph
