/*
 * Sends each log line to standard error, to an optional file and to the registered listeners. One
 * mutex-guarded state, shared by the static methods, holds the sinks. Write puts the line in the
 * first two under the lock, rotates the file if it has reached its limit, then calls copies of the
 * listeners after unlocking.
 */
#include "platform/log/Log.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <utility>
#include <vector>

namespace ph {
namespace {

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    std::filesystem::path path;
    std::uintmax_t written = 0;  // bytes in the file
    std::uintmax_t maxBytes = Log::kMaxFileBytes;
    bool echo = true;
    int nextId = 1;
    std::vector<std::pair<int, Log::Listener>> listeners;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

// The full file becomes "<path>.1" and a fresh one is started. Called with
// the lock held.
void Rotate(LogState& s) {
    std::fclose(s.file);
    std::filesystem::path older = s.path;
    older += ".1";
    std::error_code ec;
    std::filesystem::rename(s.path, older, ec);
    // If the rename failed, the old file is still at the path, so appending keeps its lines; "w"
    // would erase them. The size is then read back below, and a file still at the limit is tried
    // again after the next write.
    s.file = std::fopen(s.path.c_str(), ec ? "a" : "w");
    s.written = 0;
    if (s.file && ec) s.written = std::filesystem::file_size(s.path, ec);
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    // Outside-service clients may log from their own threads, so the sinks are
    // guarded; listeners are copied out and called without the lock held.
    std::vector<Listener> listeners;
    {
        LogState& s = State();
        std::lock_guard lock(s.mutex);
        if (s.echo) {
            // The precision bounds the text because a string_view need not end in a null
            // character.
            std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()),
                         text.data());
        }
        if (s.file) {
            std::time_t now = std::time(nullptr);
            char stamp[32];
            std::tm tm{};
            localtime_r(&now, &tm);
            std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
            int n = std::fprintf(s.file, "%s [%s] %.*s\n", stamp, LogLevelName(level),
                                 static_cast<int>(text.size()), text.data());
            // Flushed line by line, so a crash of the process doesn't lose lines already written.
            std::fflush(s.file);
            if (n > 0) s.written += static_cast<std::uintmax_t>(n);
            // Checked after the write, so the last line may pass the limit: with a limit of 100
            // and 95 bytes written, a 20-byte line makes 115 and then the file rotates.
            if (s.written >= s.maxBytes) Rotate(s);
        }
        listeners.reserve(s.listeners.size());
        for (auto& [id, listener] : s.listeners) listeners.push_back(listener);
    }
    std::string line(text);
    // The mutex is not recursive, so a listener can log, or add and remove listeners, only because
    // it is released here. A listener removed during this loop still gets the current line, as the
    // loop runs over the copy.
    for (auto& listener : listeners) listener(level, line);
}

bool Log::OpenFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file) {
        // Must come before the lock below, since Warning takes the same mutex. A file opened
        // earlier stays in use.
        Warning("Cannot open the log file " + path.string());
        return false;
    }
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = file;
    s.path = path;
    s.maxBytes = maxBytes;
    std::error_code ec;
    s.written = std::filesystem::file_size(path, ec);
    if (ec) s.written = 0;
    // A file already full from before rotates at once; Rotate needs file and path set by now.
    if (s.written >= s.maxBytes) Rotate(s);
    return true;
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    // Null makes Write skip the file; echo and listeners carry on.
    s.file = nullptr;
}

void Log::SetEchoToStderr(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

int Log::AddListener(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Ids start at 1, so 0 can stand for no listener.
    int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace ph
