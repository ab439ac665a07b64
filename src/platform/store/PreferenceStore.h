#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace ph {

// The kind of value a key holds. A key has one kind at a time: the last set
// call decides it.
enum class PrefType { Int, Float, String };

const char* PrefTypeName(PrefType type);  // "int", "float", "string"

struct PrefEntry {
    std::string key;
    std::variant<int, float, std::string> value;

    PrefType Type() const { return static_cast<PrefType>(value.index()); }
};

enum class StoreOpenStatus {
    Opened,                   // the store in the data directory, as it was left
    OpenedAfterSettingAside,  // the old file was damaged: it was renamed, a fresh store started
    Refused,                  // another process holds the data directory; nothing was touched
    Unavailable,              // the directory or the file cannot be used; nothing was moved
    ReadOnly,                 // the directory or the file cannot be written; nothing was touched
};

const char* StoreOpenStatusName(StoreOpenStatus status);

struct StoreOpenResult {
    StoreOpenStatus status = StoreOpenStatus::Unavailable;
    std::filesystem::path file;        // the database file in the data directory
    std::filesystem::path setAsideAs;  // where a damaged file went (OpenedAfterSettingAside)
    std::string message;               // one line, fit for the player and the debug log

    bool Usable() const {
        return status == StoreOpenStatus::Opened ||
               status == StoreOpenStatus::OpenedAfterSettingAside;
    }
};

// The engine's key-value preference store: int, float and string values under
// string keys, kept in a SQLite file ("prefs.db") in the player's data
// directory.
//
// Durability: every set call commits its own transaction before it returns.
// The database runs in WAL mode with synchronous=FULL, so the commit is
// written to the WAL and fsync'd: a returned write survives a killed process
// (the WAL frames are in the file before the call returns) and also a power
// cut or an emptied battery (they are on the disk, not only in the page
// cache). synchronous=NORMAL would only survive the killed process.
// The connection keeps its locks for its whole life (locking_mode=EXCLUSIVE),
// so no other program writes the file while the game has it open.
//
// One process at a time: the store holds an exclusive flock on "prefs.lock"
// in the data directory for as long as it is open. A second process gets
// StoreOpenStatus::Refused and never opens the database.
//
// A file that cannot be opened as a database, fails SQLite's quick check or
// lacks the store's table is renamed to "prefs.db.damaged-YYYYMMDD-HHMMSS"
// (with its -wal and -shm beside it) and a fresh store starts, with a warning
// in the debug log. A store that reads correctly is never moved.
//
// A data directory or file that cannot be written (a read-only mount, an
// immutable file) gives StoreOpenStatus::ReadOnly with a message for the
// player (the folder, that progress cannot be saved, what to do); nothing in
// the folder is touched.
//
// A get whose key is missing, or holds another kind of value, returns the
// default it was given. Errors go to the debug log; nothing throws.
// Main thread only.
class PreferenceStore {
  public:
    static constexpr const char* kFileName = "prefs.db";
    static constexpr const char* kLockFileName = "prefs.lock";

    struct Opening {
        std::unique_ptr<PreferenceStore> store;  // empty unless result.Usable()
        StoreOpenResult result;
    };

    // Opens (or creates) the store in `dataDir`, creating the directory if needed.
    static Opening Open(const std::filesystem::path& dataDir);
    // A store that lives in memory only: nothing reaches the disk.
    static std::unique_ptr<PreferenceStore> OpenInMemory();

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // True once the value is committed (and on disk, for a file store).
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    // Every key with its value, sorted by key.
    std::vector<PrefEntry> Entries() const;

    bool InMemory() const { return file_.empty(); }
    const std::filesystem::path& File() const { return file_; }

    // The process-wide store that UserData and the other game code use.
    //
    // OpenCurrent closes any current store first, then opens the one in
    // `dataDir`. When the result is not Usable there is no current store.
    static StoreOpenResult OpenCurrent(const std::filesystem::path& dataDir);
    // A fresh in-memory current store; for tests of code that keeps progress.
    static void OpenCurrentInMemory();
    // Closes the current store (releasing the data directory's lock).
    static void CloseCurrent();
    static bool HasCurrent();
    // The current store. Used while none is open, it logs one error (once
    // until the next open or close) and answers from an in-memory store, so a
    // forgotten open loses that run's values but never crashes.
    static PreferenceStore& Current();

  private:
    PreferenceStore(sqlite3* db, std::filesystem::path file, int lockFd);

    bool Prepare();
    sqlite3_stmt* Find(std::string_view key) const;  // positioned on the row, or null
    bool Write(sqlite3_stmt* statement, std::string_view key, std::string_view what);
    void LogFailure(std::string_view what, std::string_view key) const;

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    int lockFd_ = -1;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
};

}  // namespace ph
