/*
 * Exercises the preference store within one process, with a new temporary directory for each test:
 * stored values and their kinds, the rule of one opener per directory, the shared current store,
 * and files that cannot be used. A store on disk is opened either as an object the test owns,
 * which frees the directory when destroyed, or as the current store, which the fixture closes
 * before it deletes the directory. The damage and foreign-database suites first put a bad file
 * where the store expects its own, then open the store and compare the set-aside copy with the
 * original bytes.
 */
#include "platform/store/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/log/LogCapture.h"

namespace ph {
namespace {
namespace fs = std::filesystem;

class PreferenceStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp fills in the XXXXXX in place, so the string holds the real path only after the
        // call.
        std::string pattern = (fs::temp_directory_path() / "pinhaven-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    // The current store outlives a test body, so it is closed here, before its files are removed
    // and the next test begins.
    void TearDown() override {
        PreferenceStore::CloseCurrent();
        fs::remove_all(dir_);
    }

    fs::path File() const { return dir_ / PreferenceStore::kFileName; }

    // Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an
    // empty string.
    static std::string ReadAll(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Names in the data directory that hold a set-aside file.
    std::vector<std::string> SetAsideFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            std::string name = entry.path().filename().string();
            if (name.find(".damaged-") != std::string::npos) names.push_back(name);
        }
        return names;
    }

    fs::path dir_;
};

// The inner scope destroys the first store, so the second open has to read the values back from
// disk.
TEST_F(PreferenceStoreTest, ValuesSurviveClosingAndReopening) {
    {
        PreferenceStore::Opening opening = PreferenceStore::Open(dir_);
        ASSERT_EQ(opening.result.status, StoreOpenStatus::Opened) << opening.result.message;
        PreferenceStore& store = *opening.store;
        EXPECT_TRUE(store.SetInt("min", INT_MIN));
        EXPECT_TRUE(store.SetInt("max", INT_MAX));
        EXPECT_TRUE(store.SetFloat("ratio", 0.1f));
        // The explicit length of 10 keeps the zero byte and what follows it; without it the string
        // would end after the 5 bytes of the accented word.
        EXPECT_TRUE(store.SetString("text", std::string("caf\xc3\xa9\0tail", 10)));
        EXPECT_TRUE(store.SetString("empty", std::string_view()));  // no data pointer
        EXPECT_TRUE(store.SetInt("replaced", 1));
        // The second write changes the kind as well as the value, and the listing below expects
        // one entry for the key, as a string.
        EXPECT_TRUE(store.SetString("replaced", "now text"));
    }
    PreferenceStore::Opening opening = PreferenceStore::Open(dir_);
    ASSERT_EQ(opening.result.status, StoreOpenStatus::Opened) << opening.result.message;
    PreferenceStore& store = *opening.store;
    // The defaults passed here differ from the stored values, so a lost entry cannot pass for a
    // stored one.
    EXPECT_EQ(store.GetInt("min", 5), INT_MIN);
    EXPECT_EQ(store.GetInt("max", 5), INT_MAX);
    // Compared exactly: the float must come back as the same value, not merely a close one.
    EXPECT_EQ(store.GetFloat("ratio", 5.0f), 0.1f);
    EXPECT_EQ(store.GetString("text", "default"), std::string("caf\xc3\xa9\0tail", 10));
    EXPECT_EQ(store.GetString("empty", "default"), "");
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("replaced"), "now text");

    std::vector<PrefEntry> entries = store.Entries();
    std::vector<std::string> listed;
    for (const PrefEntry& entry : entries) {
        listed.push_back(entry.key + "=" + PrefTypeName(entry.Type()));
    }
    // Entries come back in key order, not in the order they were written.
    EXPECT_EQ(listed, (std::vector<std::string>{"empty=string", "max=int", "min=int", "ratio=float",
                                                "replaced=string", "text=string"}));
    EXPECT_TRUE(SetAsideFiles().empty());
}

TEST_F(PreferenceStoreTest, MissingKeyOrOtherKindReadsTheDefault) {
    std::unique_ptr<PreferenceStore> store = PreferenceStore::OpenInMemory();
    EXPECT_EQ(store->GetInt("missing", 300), 300);
    EXPECT_EQ(store->GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("missing", "none"), "none");
    EXPECT_FALSE(store->HasKey("missing"));

    // The same number is stored as three kinds, so a read that converted between them would give
    // 12 instead of the default.
    store->SetString("s", "12");
    store->SetInt("i", 12);
    store->SetFloat("f", 12.0f);
    EXPECT_EQ(store->GetInt("s", -1), -1);
    EXPECT_EQ(store->GetInt("f", -1), -1);
    EXPECT_EQ(store->GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("i", "d"), "d");

    EXPECT_TRUE(store->DeleteKey("i"));
    EXPECT_FALSE(store->HasKey("i"));
    EXPECT_EQ(store->GetInt("i", 7), 7);
}

// The refusal holds within one process too, and the refused attempt must leave the first store
// able to write.
TEST_F(PreferenceStoreTest, SecondOpenOfTheSameDirectoryIsRefusedUntilTheFirstCloses) {
    PreferenceStore::Opening first = PreferenceStore::Open(dir_);
    ASSERT_TRUE(first.result.Usable());
    first.store->SetInt("coins", 10);

    LogCapture log;
    PreferenceStore::Opening second = PreferenceStore::Open(dir_);
    EXPECT_EQ(second.result.status, StoreOpenStatus::Refused);
    EXPECT_EQ(second.store, nullptr);
    EXPECT_NE(second.result.message.find(dir_.string()), std::string::npos)
        << second.result.message;
    EXPECT_TRUE(log.Contains(LogLevel::Error, dir_.string()));

    EXPECT_TRUE(first.store->SetInt("coins", 11));
    // Destroying the owner frees the directory, which is what lets the third open succeed.
    first.store.reset();
    PreferenceStore::Opening third = PreferenceStore::Open(dir_);
    ASSERT_EQ(third.result.status, StoreOpenStatus::Opened);
    EXPECT_EQ(third.store->GetInt("coins"), 11);
}

TEST_F(PreferenceStoreTest, CurrentStoreOpensAndClosesRepeatedly) {
    for (int round = 1; round <= 3; ++round) {
        StoreOpenResult result = PreferenceStore::OpenCurrent(dir_);
        ASSERT_EQ(result.status, StoreOpenStatus::Opened) << result.message;
        // Round 1 finds no key and reads the default 0; rounds 2 and 3 read what the round before
        // them wrote.
        EXPECT_EQ(PreferenceStore::Current().GetInt("round"), round - 1);
        PreferenceStore::Current().SetInt("round", round);
        PreferenceStore::CloseCurrent();
    }
    // Reopening the current store closes the previous one first, lock included.
    ASSERT_TRUE(PreferenceStore::OpenCurrent(dir_).Usable());
    ASSERT_TRUE(PreferenceStore::OpenCurrent(dir_).Usable());
    EXPECT_EQ(PreferenceStore::Current().GetInt("round"), 3);
}

TEST_F(PreferenceStoreTest, UseBeforeOpenLogsOneErrorAndKeepsValuesInMemory) {
    // Makes sure that no current store is open, whatever ran before.
    PreferenceStore::CloseCurrent();
    LogCapture log;
    PreferenceStore::Current().SetInt("coins", 5);
    EXPECT_EQ(PreferenceStore::Current().GetInt("coins"), 5);
    EXPECT_TRUE(PreferenceStore::Current().InMemory());
    // Current() has been called three times by now, but the missing open is reported once.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_FALSE(fs::exists(File()));

    // Closing forgets the in-memory values.
    PreferenceStore::CloseCurrent();
    EXPECT_EQ(PreferenceStore::Current().GetInt("coins"), 0);
}

TEST_F(PreferenceStoreTest, UnusableDirectoryIsReportedAndLeavesNoCurrentStore) {
    // A regular file stands where the directory should be, so no store can be made under it; its
    // content must stay as it was.
    const fs::path notADirectory = dir_ / "plain-file";
    std::ofstream(notADirectory) << "x";
    LogCapture log;
    StoreOpenResult result = PreferenceStore::OpenCurrent(notADirectory);
    EXPECT_EQ(result.status, StoreOpenStatus::Unavailable);
    EXPECT_FALSE(PreferenceStore::HasCurrent());
    EXPECT_TRUE(log.Contains(LogLevel::Error, notADirectory.string()));
    EXPECT_EQ(ReadAll(notADirectory), "x");
}

// Ways a prefs.db can be unreadable; each must be set aside, never deleted,
// and what it still reads must start the fresh store.
struct Damage {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture. It gets the path of
    // prefs.db in an empty directory and must leave the damaged thing there, with no store open.
    void (*apply)(const fs::path& file);
    bool somethingReadable;  // some of FillStore's values can still be read
};

// GoogleTest finds this by argument lookup and prints the name for a failing parameter, instead of
// the struct's raw bytes.
void PrintTo(const Damage& damage, std::ostream* os) {
    *os << damage.name;
}

// The value follows from the key's number, so a carried entry can be checked without a list: 27
// gives a hundred times 'b', since 27 % 26 is 1.
std::string FilledValue(int i) {
    return std::string(100, static_cast<char>('a' + i % 26));
}

// 200 values of 100 bytes make 20,000 bytes, more than four pages of 4096, so one bad page need
// not take all rows. The store closes on return, before the caller damages the file.
void FillStore(const fs::path& dir) {
    PreferenceStore::Opening opening = PreferenceStore::Open(dir);
    ASSERT_TRUE(opening.result.Usable());
    for (int i = 0; i < 200; ++i) {
        opening.store->SetString("key" + std::to_string(i), FilledValue(i));
    }
}

void Overwrite(const fs::path& file, std::streamoff offset, const std::string& bytes) {
    // Opening for both reading and writing keeps the rest of the file; opening for writing alone
    // would empty it first.
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(offset);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

const Damage kDamages[] = {
    {"NotADatabase",
     [](const fs::path& file) { std::ofstream(file, std::ios::binary) << std::string(8192, 'Z'); },
     false},
    {"CorruptTablePage",
     [](const fs::path& file) {
         FillStore(file.parent_path());
         // The root leads to all the rows of the table, so nothing is expected to be carried over.
         Overwrite(file, 4096, std::string(4096, '\x5a'));  // page 2: the table's root
     },
     false},
    {"CorruptLastPage",
     [](const fs::path& file) {
         FillStore(file.parent_path());
         // The file's size less 4096 is where its last page starts. The other pages stay whole, so
         // some rows can still be read.
         Overwrite(file, static_cast<std::streamoff>(fs::file_size(file)) - 4096,
                   std::string(4096, '\x5a'));
     },
     true},
    {"Truncated",
     [](const fs::path& file) {
         FillStore(file.parent_path());
         fs::resize_file(file, fs::file_size(file) / 2);
     },
     false},
    {"ADirectory", [](const fs::path& file) { fs::create_directory(file); }, false},
};

// Joins the plain fixture with a parameter, so each kind of damage gets its own directory and its
// own test.
class DamagedStoreTest : public PreferenceStoreTest,
                         public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStoreTest, IsSetAsideAndAFreshStoreStartsWithAWarning) {
    GetParam().apply(File());
    // Noted before the open, which moves the path away. In the directory case there are no bytes
    // to compare.
    const bool wasFile = fs::is_regular_file(File());
    const std::string before = wasFile ? ReadAll(File()) : "";

    LogCapture log;
    StoreOpenResult result = PreferenceStore::OpenCurrent(dir_);
    ASSERT_EQ(result.status, StoreOpenStatus::OpenedAfterSettingAside) << result.message;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, result.setAsideAs.string()));
    EXPECT_EQ(result.setAsideAs.parent_path(), dir_);
    EXPECT_EQ(result.setAsideAs.filename().string().rfind("prefs.db.damaged-", 0), 0u)
        << result.setAsideAs;
    if (wasFile) {
        EXPECT_EQ(ReadAll(result.setAsideAs), before);
    }

    // Only what the damaged file still held, unchanged.
    std::vector<PrefEntry> carried = PreferenceStore::Current().Entries();
    for (const PrefEntry& entry : carried) {
        // Drops the "key" prefix, so "key27" gives 27, from which the expected value is rebuilt.
        int i = std::stoi(entry.key.substr(3));
        // The expected string is turned into the type of entry.value, so both sides compare as the
        // same type.
        EXPECT_EQ(entry.value, decltype(entry.value)(FilledValue(i))) << entry.key;
    }
    // Works in both directions: readable damage must carry something over, and the other cases
    // must carry nothing.
    EXPECT_EQ(!carried.empty(), GetParam().somethingReadable) << carried.size() << " carried";
    EXPECT_TRUE(PreferenceStore::Current().SetInt("fresh", 1));
    PreferenceStore::CloseCurrent();

    // The fresh store is healthy: the next start opens it as it is.
    result = PreferenceStore::OpenCurrent(dir_);
    EXPECT_EQ(result.status, StoreOpenStatus::Opened) << result.message;
    EXPECT_EQ(PreferenceStore::Current().GetInt("fresh"), 1);
    // Still the one file from the first open: the second start set nothing more aside.
    EXPECT_EQ(SetAsideFiles().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedStoreTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& param) {
                             // Becomes part of the test's name, so the names in the table must be
                             // unique and made of letters, digits or underscores.
                             return std::string(param.param.name);
                         });

// Databases that are not the store's: each is set aside (as it was), not
// rewritten and not failed on every start.
class ForeignDatabaseTest : public PreferenceStoreTest,
                            public ::testing::WithParamInterface<const char*> {};

// The file is a valid SQLite database that merely has another shape, so it is the schema, not
// corruption, that must get it set aside.
TEST_P(ForeignDatabaseTest, IsSetAsideNotRewritten) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, GetParam(), nullptr, nullptr, nullptr), SQLITE_OK);
    // Closed before the bytes are read, so that the copy is complete and no other connection is
    // open when the store looks at the file.
    sqlite3_close(db);
    const std::string before = ReadAll(File());

    StoreOpenResult result = PreferenceStore::OpenCurrent(dir_);
    ASSERT_EQ(result.status, StoreOpenStatus::OpenedAfterSettingAside) << result.message;
    EXPECT_EQ(ReadAll(result.setAsideAs), before);
    EXPECT_TRUE(PreferenceStore::Current().SetInt("coins", 300));
}

// Two parameters, each a single string joined from adjacent literals or standing alone. The first
// has a table of the expected name but with other columns.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ForeignDatabaseTest,
    ::testing::Values(
        "CREATE TABLE prefs (name TEXT, amount INTEGER);"
        "INSERT INTO prefs VALUES ('coins', 5);",
        // A view with the store's columns.
        "CREATE TABLE t (key TEXT, value); CREATE VIEW prefs AS SELECT key, value FROM t;"));

}  // namespace
}  // namespace ph
