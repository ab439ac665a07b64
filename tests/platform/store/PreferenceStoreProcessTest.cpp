// The store against real processes: a writer killed at random moments, and a
// second process on a data directory that is already in use.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/PreferenceStore.h"
#include "support_programs/StoreWriterKeys.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the writer
// runs with the test's own environment.
extern char** environ;

namespace ph {
namespace {
namespace fs = std::filesystem;

// A started store_writer whose standard output comes back through a pipe.
class Child {
  public:
    // A failed pipe or spawn does not throw: it leaves pid_ at -1, and the caller finds out
    // through Started().
    explicit Child(const std::vector<std::string>& args) {
        int fds[2];
        // Both ends close on exec, but the copy made on standard output does not inherit that
        // flag, so the writer keeps just that one.
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        std::vector<std::string> all = {PINHAVEN_STORE_WRITER};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // The pointers lead into the strings of `all`, so they are taken after its last insertion,
        // and it must live until posix_spawn returns.
        for (std::string& arg : all) argv.push_back(arg.data());
        argv.push_back(nullptr);
        // posix_spawn returns an error number rather than -1, and pid_ cannot be relied on after a
        // failure, hence the reset.
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        // With the parent's write end closed, reading reaches end of output once the writer is
        // gone. An open copy here would keep the pipe from ending.
        out_ = fds[0];
    }
    // Also runs when an ASSERT leaves a test early, so no writer outlives it. A child already
    // waited for has pid_ at -1 and is not signalled again.
    ~Child() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
        if (out_ >= 0) ::close(out_);
    }
    // A copy would kill the same process and close the same descriptor a second time.
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return pid_ > 0 && out_ >= 0; }

    // Reads what is there, waiting up to `timeoutMs` for something; false at end of output.
    bool ReadSome(int timeoutMs) {
        pollfd p{out_, POLLIN, 0};
        // A timeout counts as true, so a caller can tell a writer that is merely quiet from one
        // whose output has ended.
        if (::poll(&p, 1, timeoutMs) <= 0) return true;
        char buffer[4096];
        ssize_t n = ::read(out_, buffer, sizeof buffer);
        if (n <= 0) return false;
        output_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }
    // The 5000 ms bound one wait, not the whole loop: after a quiet spell it polls again, until
    // the pipe ends.
    void ReadToEnd() {
        while (ReadSome(5000)) {
        }
    }
    // Needs a started child that has not been waited for: with pid_ at -1, kill would address
    // every process the test may signal.
    void Kill() { ::kill(pid_, SIGKILL); }
    // Gives the exit code, or -1 when a signal ended the child. Clearing pid_ keeps the destructor
    // from signalling a number the system may have reused.
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    const std::string& Output() const { return output_; }

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string output_;
};

class PreferenceStoreProcessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX inside this very string, so dir_ is taken from it
        // afterwards.
        std::string pattern = (fs::temp_directory_path() / "pinhaven-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        PreferenceStore::CloseCurrent();
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

// A line counts once its newline has arrived, since a kill can cut the last one short: "12\n13\n1"
// gives 12 and 13.
std::vector<long> ReportedIndexes(const std::string& output) {
    std::vector<long> indexes;
    std::size_t start = 0;
    for (std::size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1) {
        indexes.push_back(std::stol(output.substr(start, end - start)));
    }
    return indexes;
}

TEST_F(PreferenceStoreProcessTest, AKilledWriterLosesNoWriteWhoseCallReturned) {
    // A fixed seed repeats the same delays on each run, though where a kill lands still depends on
    // scheduling.
    std::mt19937 random(20261223);
    std::map<std::string, long> expected;  // key -> index of its last returned write
    long next = 0;
    long returnedWrites = 0;
    for (int round = 0; round < 40; ++round) {
        Child child({"write", dir_.string(), std::to_string(next)});
        ASSERT_TRUE(child.Started());
        // Most rounds kill in the middle of writing; every fifth one as soon
        // as the child is started, while it may still be opening the store.
        if (round % 5 != 0) {
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            // Waiting for the first report makes sure that a write has returned before the random
            // delay starts; the deadline stops a silent writer from hanging the test.
            while (child.Output().empty() && std::chrono::steady_clock::now() < deadline) {
                ASSERT_TRUE(child.ReadSome(50)) << "the writer ended: " << child.Output();
            }
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 30000));
        }
        child.Kill();
        child.Wait();
        // Reports printed during the delay are still in the pipe after the writer's death, and
        // they count as returned writes.
        child.ReadToEnd();

        std::vector<long> reported = ReportedIndexes(child.Output());
        returnedWrites += static_cast<long>(reported.size());
        for (long index : reported)
            expected[StoreWriterKeys::KeyFor(static_cast<int>(index))] = index;
        // The write after the last reported one may have returned unreported.
        const long unreported = reported.empty() ? next : reported.back() + 1;

        PreferenceStore::Opening opening = PreferenceStore::Open(dir_);
        // Asks for Opened exactly: a file set aside after a kill would also be usable, but would
        // mean that the kill had damaged it.
        ASSERT_EQ(opening.result.status, StoreOpenStatus::Opened)
            << "round " << round << ": " << opening.result.message;
        std::map<std::string, long> stored;
        for (const PrefEntry& entry : opening.store->Entries()) {
            ASSERT_EQ(entry.Type(),
                      StoreWriterKeys::TypeFor(static_cast<int>(StoreWriterKeys::IndexOf(entry))))
                << entry.key;
            stored[entry.key] = StoreWriterKeys::IndexOf(entry);
        }
        for (const auto& [key, index] : expected) {
            ASSERT_TRUE(stored.count(key)) << "round " << round << ": lost " << key;
            // A key may hold a newer write than its last reported one, but just the single write
            // that was under way, and only if that index belongs to this key.
            const bool unreportedWrite =
                stored[key] == unreported &&
                StoreWriterKeys::KeyFor(static_cast<int>(unreported)) == key;
            ASSERT_TRUE(stored[key] == index || unreportedWrite)
                << "round " << round << ": " << key << " holds write " << stored[key]
                << ", its last returned write was " << index;
        }
        for (const auto& [key, index] : stored) {
            ASSERT_TRUE(expected.count(key) || index == unreported)
                << "round " << round << ": unexpected " << key;
            // What was found on disk becomes the new baseline, so an unreported write seen once
            // must survive the later rounds too.
            expected[key] = index;
        }
        // Skips the index whose fate was open, so no index is written twice. Starting at 10 with
        // reports 10, 11 and 12, unreported is 13 and the next round starts at 14.
        next = unreported + 1;
    }
    // The kills must have landed among writes, or the test proved nothing.
    EXPECT_GT(returnedWrites, 40);
}

TEST_F(PreferenceStoreProcessTest, ASecondProcessIsRefusedAndTouchesNothing) {
    StoreOpenResult result = PreferenceStore::OpenCurrent(dir_);
    ASSERT_TRUE(result.Usable()) << result.message;
    ASSERT_TRUE(PreferenceStore::Current().SetInt("keyCoin", 450));
    // Taken after the write, so that anything the second process adds to or clears from the log
    // shows as a changed size.
    const auto walSize = fs::file_size(dir_ / "prefs.db-wal");

    {
        Child second({"open", dir_.string()});
        ASSERT_TRUE(second.Started());
        second.ReadToEnd();
        EXPECT_EQ(second.Wait(), 1) << second.Output();
        // rfind with position 0 matches at the start alone, so this is a prefix test.
        EXPECT_EQ(second.Output().rfind("refused\n", 0), 0u) << second.Output();
        EXPECT_NE(second.Output().find(dir_.string()), std::string::npos) << second.Output();
        EXPECT_NE(second.Output().find("process " + std::to_string(::getpid())), std::string::npos)
            << second.Output();
    }
    EXPECT_EQ(fs::file_size(dir_ / "prefs.db-wal"), walSize);
    EXPECT_EQ(PreferenceStore::Current().GetInt("keyCoin"), 450);
    EXPECT_TRUE(PreferenceStore::Current().SetInt("keyCoin", 460));
    PreferenceStore::CloseCurrent();

    // The same command succeeds once the store is closed, so the refusal came from the open store
    // and left nothing lasting behind.
    Child later({"open", dir_.string()});
    later.ReadToEnd();
    // Waiting for the exit also ends the child's hold on the directory before the test opens it
    // again.
    EXPECT_EQ(later.Wait(), 0) << later.Output();
    EXPECT_EQ(later.Output().rfind("opened\n", 0), 0u) << later.Output();
    ASSERT_TRUE(PreferenceStore::OpenCurrent(dir_).Usable());
    EXPECT_EQ(PreferenceStore::Current().GetInt("keyCoin"), 460);
}

}  // namespace
}  // namespace ph
