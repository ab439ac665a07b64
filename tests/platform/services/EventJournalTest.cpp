/*
 * Checks that the event journal loses and repeats nothing when its process dies, when its log is
 * rotated and when its directory cannot be used. Append gives a record its seq and puts it in a
 * queue, and Deliver moves queued records to the log; opening a journal completes what an earlier
 * run left queued, and closing it delivers the rest. The tests therefore write or interrupt these
 * files, open the journal again and compare the seqs found in the log, which serve as each
 * record's identity.
 */
#include "platform/services/EventJournal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <thread>

#include "support/TestPaths.h"

namespace ph {
namespace {
namespace fs = std::filesystem;

// A last line without a newline is returned as well, so a torn record shows up as a line of its
// own.
std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The seq of every line of the log, in order.
std::vector<long long> LoggedSeqs(const fs::path& file) {
    std::vector<long long> seqs;
    for (const std::string& line : Lines(file)) {
        // Parsing without exceptions yields a discarded value for a torn line, which is not an
        // object and so becomes -1; a damaged log then fails the comparison with the expected seqs
        // instead of ending the test.
        auto j = nlohmann::json::parse(line, nullptr, false);
        seqs.push_back(j.is_object() && j.contains("seq") ? j["seq"].get<long long>() : -1);
    }
    return seqs;
}

void Write(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

// Builds one complete line with its newline: Record(3) is {"seq":3,"time":"t","event":"e3"}. Cases
// make a torn line by adding an unfinished piece after such records.
std::string Record(long long seq) {
    return "{\"seq\":" + std::to_string(seq) + ",\"time\":\"t\",\"event\":\"e" +
           std::to_string(seq) + "\"}\n";
}

TEST(EventJournalTest, AKilledWriterLosesNoRecordWhoseAppendReturned) {
    test::TempDir dir;
    std::mt19937 random(12345);
    std::set<long long> confirmed;
    // The rounds share one directory, so each new child also has to recover from the kill before
    // it, and the numbering runs on through them.
    for (int round = 0; round < 12; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            auto journal = EventJournal::Open(dir.path(), "analytics");
            for (int i = 0;; ++i) {
                nlohmann::ordered_json r;
                r["event"] = "tap";
                r["params"] = nlohmann::ordered_json::array({{"n", i}});
                long long seq = journal->Append(std::move(r));
                // The seq goes to the parent only after Append has returned, which is what makes
                // it confirmed. _exit leaves without running the test program's own exit handlers
                // in the forked copy.
                if (write(pipeFds[1], &seq, sizeof seq) != sizeof seq) _exit(1);
                if (i % 7 == 0) journal->Deliver();  // kills land in deliveries too
            }
        }
        // The parent must give up its own write end, or the read loop below would never see the
        // end of the pipe once the child is dead.
        close(pipeFds[1]);
        // Let it write for a moment, then kill it wherever it is.
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 20000));
        // Seqs already written to the pipe stay readable after the kill, so the loop below
        // collects them up to the last one.
        kill(child, SIGKILL);
        long long seq;
        while (read(pipeFds[0], &seq, sizeof seq) == sizeof seq) confirmed.insert(seq);
        close(pipeFds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        // Proves that the child was ended by the signal and did not leave early through a failed
        // write.
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    // A kill can land before the first append of a round, but if that happened in all of them the
    // checks below would prove nothing.
    ASSERT_FALSE(confirmed.empty());

    // The next start delivers what was still queued; the log then holds every
    // confirmed record exactly once.
    auto journal = EventJournal::Open(dir.path(), "analytics");
    EXPECT_EQ(journal->queuedCount(), 0);
    std::map<long long, int> times;
    for (long long s : LoggedSeqs(journal->logFile())) ++times[s];
    // A seq missing from the log counts as 0 here, since the map creates the entry on access.
    for (long long s : confirmed) ASSERT_EQ(times[s], 1) << "seq " << s;
    // Covers unconfirmed records too: the child may die between Append and the pipe write, so such
    // a record may be in the log, but not twice.
    for (auto& [s, n] : times) EXPECT_EQ(n, 1) << "seq " << s << " logged twice";
    EXPECT_GT(journal->Append(nlohmann::ordered_json::object()), *confirmed.rbegin());
}

TEST(EventJournalTest, ARunThatDiedMidDeliveryIsCompletedWithoutDuplicates) {
    struct Case {
        const char* what;
        std::string log;
        std::string queue;
        std::vector<long long> expected;
    };
    // Each case is the pair of files a dead run could leave. In the first, the log has 1 to 3 and
    // the queue 2 to 5, so opening must add only 4 and 5; the repeated 2 and 3 are known by their
    // seq.
    const std::vector<Case> cases = {
        {"the log got the batch, the queue was not emptied yet",
         Record(1) + Record(2) + Record(3),
         Record(2) + Record(3) + Record(4) + Record(5),
         {1, 2, 3, 4, 5}},
        {"the log's last line is torn",
         Record(1) + Record(2) + "{\"seq\":3,\"ti",
         Record(3) + Record(4),
         {1, 2, 3, 4}},
        {"the queue's last line is torn (its append never returned)",
         Record(1),
         Record(2) + "{\"seq\":3",
         {1, 2}},
        {"nothing was delivered yet", "", Record(1) + Record(2), {1, 2}},
        {"a damaged queue line holds a seq no journal reaches (it would overflow the next)",
         Record(1),
         Record(2) + "{\"seq\":9223372036854775807}\n{\"seq\":18446744073709551615}\n",
         {1, 2}},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        Write(dir.path() / EventJournal::LogFileName("attribution"), c.log);
        Write(dir.path() / EventJournal::QueueFileName("attribution"), c.queue);
        {
            auto journal = EventJournal::Open(dir.path(), "attribution");
            EXPECT_EQ(journal->queuedCount(), 0) << c.what;
            EXPECT_EQ(LoggedSeqs(journal->logFile()), c.expected) << c.what;
            EXPECT_TRUE(Lines(journal->queueFile()).empty()) << c.what;
            long long next = journal->Append(nlohmann::ordered_json::object());
            // Torn and damaged lines must not move the numbering: with 1 and 2 as the good records
            // the next is 3.
            EXPECT_EQ(next, c.expected.back() + 1) << c.what;
        }
        // The record appended above was never delivered explicitly; it reaches the log when the
        // journal goes out of scope.
        std::vector<long long> after = c.expected;
        after.push_back(c.expected.back() + 1);
        EXPECT_EQ(LoggedSeqs(dir.path() / EventJournal::LogFileName("attribution")), after)
            << c.what << ": closing delivers the rest";
    }
}

TEST(EventJournalTest, TheLogIsRotatedAtItsLimitAndTheNumberingGoesOn) {
    test::TempDir dir;
    const off_t limit = 4096;
    fs::path log = dir.path() / EventJournal::LogFileName("analytics");
    fs::path older = log;
    // Adds to the file name itself, without a separator, giving the name of the rotated log.
    older += ".1";
    long long last = 0;
    for (int run = 0; run < 3; ++run) {
        auto journal = EventJournal::Open(dir.path(), "analytics", limit);
        for (int i = 0; i < 40; ++i) {
            long long seq =
                journal->Append({{"event", "level_start"}, {"padding", std::string(40, 'x')}});
            // The number goes on over both rotations and restarts: the first run gives 1 to 40,
            // the second starts at 41 and the last ends at 120.
            EXPECT_EQ(seq, last + 1) << "run " << run;
            last = seq;
            journal->Deliver();
            // The 200 bytes leave room for a record that crosses the limit before the log is
            // rotated.
            EXPECT_LT(fs::file_size(log), static_cast<std::uintmax_t>(limit + 200));
        }
    }
    ASSERT_TRUE(fs::exists(older));
    EXPECT_LT(fs::file_size(older), static_cast<std::uintmax_t>(limit + 200));
    // Between them the two files hold the newest records, in order, without a gap.
    std::vector<long long> kept = LoggedSeqs(older);
    for (long long seq : LoggedSeqs(log)) kept.push_back(seq);
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back(), last);
    for (size_t i = 1; i < kept.size(); ++i) EXPECT_EQ(kept[i], kept[i - 1] + 1);
    // A start right after a rotation (an empty fresh log) numbers on.
    fs::rename(log, older);
    // The current log is gone and its records now sit in the rotated file, yet the next seq is 121
    // and not 1.
    EXPECT_EQ(EventJournal::Open(dir.path(), "analytics", limit)->Append({}), last + 1);
}

TEST(EventJournalTest, AnUnusableDirectoryKeepsTheRecordsInMemory) {
    test::TempDir dir;
    // A plain file stands where the directory should be, so no log or queue can be created under
    // it.
    fs::path file = dir.path() / "not-a-directory";
    Write(file, "x");
    auto journal = EventJournal::Open(file, "analytics");
    EXPECT_FALSE(journal->onDisk());
    EXPECT_EQ(journal->Append(nlohmann::ordered_json::object()), 1);
    EXPECT_EQ(journal->queuedCount(), 1);
    // Delivering still counts the one queued record, so callers see the same behaviour with or
    // without a disk.
    EXPECT_EQ(journal->Deliver(), 1);
}

}  // namespace
}  // namespace ph
