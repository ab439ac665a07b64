#include "platform/store/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/log/Log.h"

namespace ph {
namespace fs = std::filesystem;

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// How long opening waits for a file lock that another program (the sqlite3
// tool, say) holds on the database before it gives up. Game processes never
// contend: the data directory's lock admits one at a time.
constexpr int kBusyTimeoutMs = 2000;

std::string SqliteError(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return text + " (code " + std::to_string(rc) + ")";
}

// Codes that say the file itself is not a usable database. Anything else
// (busy, out of memory, disk full, I/O error) may pass, so the file is kept.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A stored double as a float, when a float holds it (another tool may have
// written anything into the file).
bool FloatFrom(double d, float& out) {
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

// Key and value of the current row of a "SELECT key, value" statement. A
// number of a kind the store does not hold (an int beyond 32 bits, a double
// beyond a float) reads as its text.
PrefEntry EntryOfRow(sqlite3_stmt* statement) {
    PrefEntry entry;
    const unsigned char* key = sqlite3_column_text(statement, 0);
    entry.key.assign(key ? reinterpret_cast<const char*>(key) : "",
                     static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    int type = sqlite3_column_type(statement, 1);
    sqlite3_int64 whole = sqlite3_column_int64(statement, 1);
    float number = 0.0f;
    if (type == SQLITE_INTEGER && std::in_range<int>(whole)) {
        entry.value = static_cast<int>(whole);
    } else if (type == SQLITE_FLOAT && FloatFrom(sqlite3_column_double(statement, 1), number)) {
        entry.value = number;
    } else {
        const unsigned char* text = sqlite3_column_text(statement, 1);
        entry.value = std::string(text ? reinterpret_cast<const char*>(text) : "",
                                  static_cast<std::size_t>(sqlite3_column_bytes(statement, 1)));
    }
    return entry;
}

// Every row a damaged file still gives up, read without writing to it; the
// reading stops at the first damage it meets.
std::vector<PrefEntry> ReadableEntries(const fs::path& file) {
    std::vector<PrefEntry> entries;
    // A read-only look at a WAL file makes its -wal and -shm; those are taken
    // away again, so the file is set aside as it was found.
    std::vector<fs::path> made;
    std::error_code ec;
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path side = file;
        side += suffix;
        if (!fs::exists(fs::symlink_status(side, ec))) made.push_back(side);
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &statement, nullptr) ==
            SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) entries.push_back(EntryOfRow(statement));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    for (const fs::path& side : made) fs::remove(side, ec);
    return entries;
}

struct Attempt {
    sqlite3* db = nullptr;
    bool damaged = false;
    bool readOnly = false;  // the file opens, but only for reading
    std::string error;
};

// errno values that mean the place cannot be written: a read-only disk or
// mount, an immutable file, a folder the user may not write.
bool IsReadOnlyErrno(int error) {
    return error == EROFS || error == EACCES || error == EPERM;
}

Attempt Fail(Attempt attempt, int rc, bool damaged) {
    attempt.error = SqliteError(attempt.db, rc);
    attempt.damaged = damaged || IsDamage(rc);
    attempt.readOnly = (rc & 0xff) == SQLITE_READONLY;
    sqlite3_close(attempt.db);
    attempt.db = nullptr;
    return attempt;
}

// Runs `sql` and returns its first column of every row.
int Query(sqlite3* db, const char* sql, std::vector<std::string>* rows) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        if (rows) rows->emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Holds only the store's table, or nothing yet (a new or empty file). A
// "prefs" that is a view, a table of another shape, or anything else in the
// file makes it not the store's: it is set aside, not failed on every start.
int CheckSchema(sqlite3* db, bool* ours) {
    std::vector<std::string> entries;
    int rc = Query(db, "SELECT type || ' ' || name FROM sqlite_master", &entries);
    if (rc != SQLITE_OK) return rc;
    *ours = entries.empty();
    if (std::find(entries.begin(), entries.end(), "table prefs") == entries.end()) return SQLITE_OK;
    std::vector<std::string> columns;
    rc = Query(db, "SELECT name || ' ' || pk FROM pragma_table_info('prefs')", &columns);
    if (rc != SQLITE_OK) return rc;
    *ours = columns == std::vector<std::string>{"key 1", "value 0"};
    return SQLITE_OK;
}

// Opens and checks the file. Everything up to the verdict only reads, so a
// file that is set aside afterwards is exactly as it was found.
Attempt OpenDatabase(const fs::path& file) {
    Attempt attempt;
    std::error_code ec;
    const bool existed = fs::exists(fs::symlink_status(file, ec));
    // A path that exists but cannot be opened as a file (a directory, say) is
    // treated like a damaged file: it holds nothing the store could read.
    const auto cannotOpen = [existed](int rc) { return existed && (rc & 0xff) == SQLITE_CANTOPEN; };
    int rc = sqlite3_open_v2(file.c_str(), &attempt.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc != SQLITE_OK) {
        const bool readOnly = existed && IsReadOnlyErrno(errno) && (rc & 0xff) == SQLITE_CANTOPEN;
        Attempt failed = Fail(attempt, rc, cannotOpen(rc) && !readOnly);
        failed.readOnly = readOnly;
        return failed;
    }
    // SQLite falls back to reading only when the file cannot be opened for
    // writing (a read-only mount, an immutable file): every set would fail.
    if (sqlite3_db_readonly(attempt.db, "main") == 1) {
        Attempt failed = Fail(attempt, SQLITE_READONLY, false);
        failed.readOnly = true;
        failed.error = "the file " + file.string() + " can only be read";
        return failed;
    }
    sqlite3_extended_result_codes(attempt.db, 1);
    sqlite3_busy_timeout(attempt.db, kBusyTimeoutMs);
    // The game is the file's only user (the data directory's lock says so),
    // so the connection keeps its file locks instead of taking them again for
    // every statement, and the WAL index lives in memory, not in a -shm file.
    rc = Query(attempt.db, "PRAGMA locking_mode=EXCLUSIVE", nullptr);
    if (rc != SQLITE_OK) return Fail(attempt, rc, false);

    // The first read checks the header: a file that is not a database fails here.
    std::vector<std::string> check;
    rc = Query(attempt.db, "PRAGMA quick_check", &check);
    if (rc != SQLITE_OK) return Fail(attempt, rc, cannotOpen(rc));
    if (check.empty() || check.front() != "ok") {
        Attempt failed = Fail(attempt, SQLITE_CORRUPT, true);
        failed.error = "quick check: " + (check.empty() ? std::string("no answer") : check.front());
        return failed;
    }
    bool ours = false;
    rc = CheckSchema(attempt.db, &ours);
    if (rc != SQLITE_OK) return Fail(attempt, rc, false);
    if (!ours) {
        Attempt failed = Fail(attempt, SQLITE_OK, true);
        failed.error = "its tables are not the store's";
        return failed;
    }

    std::vector<std::string> mode;
    rc = Query(attempt.db, "PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK) return Fail(attempt, rc, false);
    if (mode.empty() || mode.front() != "wal") {
        // Still durable (rollback journal with synchronous=FULL), only slower.
        Log::Warning("The preference store " + file.string() + " cannot use WAL mode; it uses " +
                     (mode.empty() ? std::string("its default journal") : mode.front()));
    }
    rc = Query(attempt.db, "PRAGMA synchronous=FULL", nullptr);
    if (rc == SQLITE_OK) rc = Query(attempt.db, kSchema, nullptr);
    if (rc != SQLITE_OK) return Fail(attempt, rc, false);
    return attempt;
}

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
}

fs::path WithSuffix(const fs::path& path, const char* suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

// Renames the database and its -wal and -shm to a time-stamped name that is
// still free. The WAL must travel with its database: left behind, it would
// be replayed into the fresh store.
bool SetAside(const fs::path& file, fs::path* aside, std::string* error) {
    const std::string base = file.string() + ".damaged-" + TimeStamp();
    std::error_code ec;
    *aside = base;
    for (int n = 2; fs::exists(fs::symlink_status(*aside, ec)) ||
                    fs::exists(fs::symlink_status(WithSuffix(*aside, "-wal"), ec));
         ++n) {
        *aside = base + "-" + std::to_string(n);
    }
    fs::rename(file, *aside, ec);
    if (ec) {
        *error = "cannot rename " + file.string() + ": " + ec.message();
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path from = WithSuffix(file, suffix);
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, WithSuffix(*aside, suffix), ec);
        if (ec) {
            *error = "cannot rename " + from.string() + ": " + ec.message();
            std::error_code back;
            fs::rename(*aside, file, back);  // keep the database and its WAL together
            return false;
        }
    }
    return true;
}

void SyncDirectory(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string ReadLockHolder(int fd) {
    char text[32] = {};
    ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return {};
    std::string holder(text, static_cast<std::size_t>(n));
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
    return holder;
}

void WriteLockHolder(int fd) {
    std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] ssize_t n = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
}

// An empty view may have no data pointer, which SQLite would bind as NULL
// instead of as empty text.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(),
                      static_cast<int>(text.size()), SQLITE_STATIC);
}

struct CurrentState {
    std::unique_ptr<PreferenceStore> current;
    std::unique_ptr<PreferenceStore> fallback;
    bool warned = false;
};

CurrentState& State() {
    static CurrentState state;
    return state;
}

}  // namespace

const char* PrefTypeName(PrefType type) {
    switch (type) {
        case PrefType::Int:
            return "int";
        case PrefType::Float:
            return "float";
        case PrefType::String:
            return "string";
    }
    return "int";
}

const char* StoreOpenStatusName(StoreOpenStatus status) {
    switch (status) {
        case StoreOpenStatus::Opened:
            return "opened";
        case StoreOpenStatus::OpenedAfterSettingAside:
            return "opened after setting aside";
        case StoreOpenStatus::Refused:
            return "refused";
        case StoreOpenStatus::Unavailable:
            return "unavailable";
        case StoreOpenStatus::ReadOnly:
            return "read-only";
    }
    return "unavailable";
}

PreferenceStore::PreferenceStore(sqlite3* db, fs::path file, int lockFd)
    : db_(db), file_(std::move(file)), lockFd_(lockFd) {}

PreferenceStore::~PreferenceStore() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    // Closing the last connection checkpoints the WAL into the database.
    if (db_ && sqlite3_close(db_) != SQLITE_OK) {
        Log::Error("Closing the preference store failed: " + SqliteError(db_, SQLITE_ERROR));
    }
    // The lock goes last, once the database is closed.
    if (lockFd_ >= 0) ::close(lockFd_);
}

bool PreferenceStore::Prepare() {
    return sqlite3_prepare_v3(db_, "SELECT value FROM prefs WHERE key = ?1", -1,
                              SQLITE_PREPARE_PERSISTENT, &select_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1,
                              SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1,
                              SQLITE_PREPARE_PERSISTENT, &delete_, nullptr) == SQLITE_OK;
}

PreferenceStore::Opening PreferenceStore::Open(const fs::path& dataDir) {
    Opening opening;
    StoreOpenResult& result = opening.result;
    result.file = dataDir / kFileName;
    auto unavailable = [&](const std::string& reason) {
        result.status = StoreOpenStatus::Unavailable;
        result.message = "Cannot open the preference store in " + dataDir.string() + ": " + reason;
        Log::Error(result.message);
        return std::move(opening);
    };
    // What the player sees: what happened, what it means and what to do.
    auto readOnly = [&](const std::string& reason) {
        result.status = StoreOpenStatus::ReadOnly;
        result.message = "PinHaven cannot save progress: its data folder " + dataDir.string() +
                         " cannot be written (" + reason +
                         "). Make the folder writable, or start PinHaven with --data-dir and a "
                         "folder it can write";
        Log::Error(result.message);
        return std::move(opening);
    };

    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec && IsReadOnlyErrno(ec.value())) return readOnly(ec.message());
    if (ec) return unavailable("cannot create the directory: " + ec.message());

    const fs::path lockPath = dataDir / kLockFileName;
    int lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lockFd < 0) {
        const int error = errno;
        if (IsReadOnlyErrno(error)) return readOnly(std::strerror(error));
        return unavailable("cannot open " + lockPath.string() + ": " + std::strerror(error));
    }
    if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        std::string holder = ReadLockHolder(lockFd);
        ::close(lockFd);
        if (error != EWOULDBLOCK) {
            return unavailable("cannot lock " + lockPath.string() + ": " + std::strerror(error));
        }
        result.status = StoreOpenStatus::Refused;
        result.message = "Another PinHaven" +
                         (holder.empty() ? std::string() : " (process " + holder + ")") +
                         " is using the data directory " + dataDir.string() +
                         "; close it first, or start this one with --data-dir DIR";
        Log::Error(result.message);
        return opening;
    }
    WriteLockHolder(lockFd);

    auto openStore = [&](Attempt& attempt) -> std::unique_ptr<PreferenceStore> {
        attempt = OpenDatabase(result.file);
        if (!attempt.db) return nullptr;
        std::unique_ptr<PreferenceStore> store(new PreferenceStore(attempt.db, result.file, -1));
        if (!store->Prepare()) {
            attempt.error = SqliteError(attempt.db, SQLITE_ERROR);
            attempt.db = nullptr;  // closed with `store`
            return nullptr;
        }
        return store;
    };

    Attempt attempt;
    std::unique_ptr<PreferenceStore> store = openStore(attempt);
    if (!store && attempt.damaged) {
        std::string reason = attempt.error;
        std::vector<PrefEntry> readable = ReadableEntries(result.file);
        std::string renameError;
        if (!SetAside(result.file, &result.setAsideAs, &renameError)) {
            ::close(lockFd);
            return unavailable("the file is damaged (" + reason + ") and " + renameError);
        }
        store = openStore(attempt);
        if (store) {
            // What the damaged file still reads is not lost: it starts the fresh one.
            int carried = 0;
            for (const PrefEntry& entry : readable) {
                bool kept = std::visit(
                    [&](const auto& v) {
                        using V = std::decay_t<decltype(v)>;
                        if constexpr (std::is_same_v<V, int>) return store->SetInt(entry.key, v);
                        if constexpr (std::is_same_v<V, float>)
                            return store->SetFloat(entry.key, v);
                        if constexpr (std::is_same_v<V, std::string>) {
                            return store->SetString(entry.key, v);
                        }
                    },
                    entry.value);
                carried += kept ? 1 : 0;
            }
            result.status = StoreOpenStatus::OpenedAfterSettingAside;
            result.message = "The preference store " + result.file.string() + " was damaged (" +
                             reason + "); it was set aside as " + result.setAsideAs.string() +
                             " and a fresh store was started with the " + std::to_string(carried) +
                             " values it could still read";
            Log::Warning(result.message);
        }
    }
    if (!store) {
        ::close(lockFd);
        if (attempt.readOnly) return readOnly(attempt.error);
        return unavailable(attempt.error);
    }
    if (result.status != StoreOpenStatus::OpenedAfterSettingAside) {
        result.status = StoreOpenStatus::Opened;
        result.message = "Preference store " + result.file.string();
        Log::Info(result.message);
    }
    // A new database file or a rename lives in the directory entry: make that
    // durable too, not only the file's contents.
    SyncDirectory(dataDir);
    store->lockFd_ = lockFd;
    opening.store = std::move(store);
    return opening;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) rc = Query(db, kSchema, nullptr);
    if (rc != SQLITE_OK) {
        // A store without a database answers every get with its default.
        Log::Error("Cannot create an in-memory preference store: " + SqliteError(db, rc));
        sqlite3_close(db);
        db = nullptr;
    }
    std::unique_ptr<PreferenceStore> store(new PreferenceStore(db, {}, -1));
    if (db && !store->Prepare()) {
        Log::Error("Cannot prepare the in-memory preference store: " +
                   SqliteError(db, SQLITE_ERROR));
    }
    return store;
}

void PreferenceStore::LogFailure(std::string_view what, std::string_view key) const {
    Log::Error("Preference store: " + std::string(what) + " \"" + std::string(key) +
               "\" failed: " + (db_ ? sqlite3_errmsg(db_) : "no database"));
}

sqlite3_stmt* PreferenceStore::Find(std::string_view key) const {
    if (!select_) return nullptr;
    sqlite3_reset(select_);
    BindText(select_, 1, key);
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) return select_;
    if (rc != SQLITE_DONE) LogFailure("reading", key);
    sqlite3_reset(select_);
    return nullptr;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    sqlite3_stmt* row = Find(key);
    if (!row) return defaultValue;
    int result = defaultValue;
    if (sqlite3_column_type(row, 0) == SQLITE_INTEGER) {
        sqlite3_int64 value = sqlite3_column_int64(row, 0);
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            result = static_cast<int>(value);
        }
    }
    sqlite3_reset(row);
    return result;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    sqlite3_stmt* row = Find(key);
    if (!row) return defaultValue;
    float result = defaultValue;
    float stored = 0.0f;
    if (sqlite3_column_type(row, 0) == SQLITE_FLOAT &&
        FloatFrom(sqlite3_column_double(row, 0), stored)) {
        result = stored;
    }
    sqlite3_reset(row);
    return result;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    sqlite3_stmt* row = Find(key);
    if (!row) return std::string(defaultValue);
    std::string result(defaultValue);
    if (sqlite3_column_type(row, 0) == SQLITE_TEXT) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        result.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
    }
    sqlite3_reset(row);
    return result;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    sqlite3_stmt* row = Find(key);
    if (!row) return false;
    sqlite3_reset(row);
    return true;
}

bool PreferenceStore::Write(sqlite3_stmt* statement, std::string_view key, std::string_view what) {
    // Each statement runs in its own transaction, committed (WAL fsync'd) by
    // the time sqlite3_step returns.
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) return true;
    LogFailure(what, key);
    return false;
}

bool PreferenceStore::SetInt(std::string_view key, int value) {
    if (!upsert_) {
        LogFailure("writing", key);
        return false;
    }
    BindText(upsert_, 1, key);
    sqlite3_bind_int64(upsert_, 2, value);
    return Write(upsert_, key, "writing");
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
    if (!upsert_) {
        LogFailure("writing", key);
        return false;
    }
    BindText(upsert_, 1, key);
    sqlite3_bind_double(upsert_, 2, static_cast<double>(value));
    return Write(upsert_, key, "writing");
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (!upsert_) {
        LogFailure("writing", key);
        return false;
    }
    BindText(upsert_, 1, key);
    BindText(upsert_, 2, value);
    return Write(upsert_, key, "writing");
}

bool PreferenceStore::DeleteKey(std::string_view key) {
    if (!delete_) {
        LogFailure("deleting", key);
        return false;
    }
    BindText(delete_, 1, key);
    return Write(delete_, key, "deleting");
}

std::vector<PrefEntry> PreferenceStore::Entries() const {
    std::vector<PrefEntry> entries;
    if (!db_) return entries;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs ORDER BY key", -1, &statement,
                           nullptr) != SQLITE_OK) {
        LogFailure("listing", "*");
        return entries;
    }
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) entries.push_back(EntryOfRow(statement));
    if (rc != SQLITE_DONE) LogFailure("listing", "*");
    sqlite3_finalize(statement);
    return entries;
}

StoreOpenResult PreferenceStore::OpenCurrent(const fs::path& dataDir) {
    CloseCurrent();
    Opening opening = Open(dataDir);
    State().current = std::move(opening.store);
    return opening.result;
}

void PreferenceStore::OpenCurrentInMemory() {
    CloseCurrent();
    State().current = OpenInMemory();
}

void PreferenceStore::CloseCurrent() {
    CurrentState& state = State();
    state.current.reset();
    state.fallback.reset();
    state.warned = false;
}

bool PreferenceStore::HasCurrent() {
    return State().current != nullptr;
}

PreferenceStore& PreferenceStore::Current() {
    CurrentState& state = State();
    if (state.current) return *state.current;
    if (!state.warned) {
        state.warned = true;
        Log::Error(
            "The preference store was used before it was opened; values are kept in memory "
            "only and will not be saved");
    }
    if (!state.fallback) state.fallback = OpenInMemory();
    return *state.fallback;
}

}  // namespace ph
