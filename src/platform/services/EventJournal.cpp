#include "platform/services/EventJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>
#include <string_view>
#include <system_error>

#include "platform/assets/JsonText.h"
#include "platform/log/Log.h"
#include "platform/reflection/JsonNumber.h"

namespace ph {
namespace {

std::string UtcNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  static_cast<int>(millis));
    return buffer;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool ReadAt(int fd, off_t offset, size_t size, std::string& out) {
    out.resize(size);
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::pread(fd, out.data() + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    out.resize(done);
    return true;
}

off_t FileSize(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? st.st_size : 0;
}

// Sequence numbers count up from 1 by one per event; a journal reaching this
// would take millennia, so a larger one is damage and its line is no record.
// The bound keeps the next number (the largest seen + 1) from overflowing.
constexpr long long kLargestSeq = 1LL << 53;

// The "seq" of one JSON line; -1 when the line is not a record.
long long SeqOf(std::string_view line) {
    std::string depthError;
    if (!JsonDepthWithinLimit(line, depthError)) return -1;
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return -1;
    auto it = j.find("seq");
    long long seq = 0;
    if (it == j.end() || !JsonToInt(*it, seq) || seq < 1 || seq > kLargestSeq) return -1;
    return seq;
}

}  // namespace

std::unique_ptr<EventJournal> EventJournal::InMemory(std::string name) {
    return std::unique_ptr<EventJournal>(new EventJournal(std::move(name)));
}

std::unique_ptr<EventJournal> EventJournal::Open(const std::filesystem::path& directory,
                                                 std::string name, off_t maxLogBytes) {
    std::unique_ptr<EventJournal> journal(new EventJournal(std::move(name)));
    journal->directory_ = directory;
    journal->maxLogBytes_ = maxLogBytes;
    if (journal->OpenFiles()) journal->Recover();
    return journal;
}

EventJournal::~EventJournal() {
    Deliver();
    CloseFiles();
}

std::filesystem::path EventJournal::queueFile() const {
    return directory_.empty() ? std::filesystem::path() : directory_ / QueueFileName(name_);
}

std::filesystem::path EventJournal::logFile() const {
    return directory_.empty() ? std::filesystem::path() : directory_ / LogFileName(name_);
}

std::filesystem::path EventJournal::olderLogFile() const {
    return directory_.empty() ? std::filesystem::path() : directory_ / (LogFileName(name_) + ".1");
}

bool EventJournal::OpenFiles() {
    std::error_code ec;
    std::filesystem::create_directories(directory_, ec);
    int flags = O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC;
    queueFd_ = ::open(queueFile().c_str(), flags, 0644);
    if (queueFd_ >= 0) logFd_ = ::open(logFile().c_str(), flags, 0644);
    if (queueFd_ < 0 || logFd_ < 0) {
        Log::Error("The " + name_ + " event files in " + directory_.string() +
                   " cannot be opened (" + std::strerror(errno) +
                   "); this run keeps its events in memory only");
        CloseFiles();
        return false;
    }
    return true;
}

void EventJournal::CloseFiles() {
    if (queueFd_ >= 0) ::close(queueFd_);
    if (logFd_ >= 0) ::close(logFd_);
    queueFd_ = logFd_ = -1;
}

void EventJournal::Recover() {
    long long lastDelivered = LastLoggedSeq();
    if (lastDelivered == 0) {
        // A log rotated just before: the numbering goes on from the older one.
        int current = logFd_;
        logFd_ = ::open(olderLogFile().c_str(), O_RDWR | O_CLOEXEC);
        if (logFd_ >= 0) {
            lastDelivered = LastLoggedSeq();
            ::close(logFd_);
        }
        logFd_ = current;
    }

    // The queue: what the log does not have yet is still to be delivered.
    std::string queue;
    off_t queueSize = FileSize(queueFd_);
    long long maxSeq = lastDelivered;
    if (queueSize > 0 && ReadAt(queueFd_, 0, static_cast<size_t>(queueSize), queue)) {
        size_t pos = 0;
        int unreadable = 0;
        while (pos < queue.size()) {
            size_t nl = queue.find('\n', pos);
            if (nl == std::string::npos) {
                // Cut only the torn fragment: it never held a confirmed
                // record, and the next append must start on a fresh line.
                Log::Warning("The last record of " + queueFile().string() +
                             " was torn; it is dropped");
                if (::ftruncate(queueFd_, static_cast<off_t>(pos)) != 0) {
                    Log::Error("Cannot repair " + queueFile().string() + ": " +
                               std::strerror(errno));
                }
                break;
            }
            std::string_view line = std::string_view(queue).substr(pos, nl - pos);
            long long seq = SeqOf(line);
            if (seq < 0) {
                ++unreadable;
            } else {
                maxSeq = std::max(maxSeq, seq);
                if (seq > lastDelivered) queued_.emplace_back(std::string(line) + "\n");
            }
            pos = nl + 1;
        }
        if (unreadable > 0) {
            Log::Warning(std::to_string(unreadable) + " unreadable lines of " +
                         queueFile().string() + " are dropped");
        }
        // The queue is never rewritten in place: a kill between emptying it and
        // writing it again would lose what it owed. Lines already in the log
        // are skipped by their seq; delivering below empties the queue once
        // the log holds everything.
        if (queued_.empty() && ::ftruncate(queueFd_, 0) != 0) {
            Log::Error("Cannot empty " + queueFile().string() + ": " + std::strerror(errno));
        }
    }
    nextSeq_ = maxSeq + 1;
    if (!queued_.empty()) {
        Log::Info(std::to_string(queued_.size()) + " " + name_ +
                  " events of an earlier run were still queued; delivering them");
        Deliver();
    }
}

long long EventJournal::LastLoggedSeq() {
    off_t size = FileSize(logFd_);
    if (size <= 0) return 0;
    // A torn last line (a power cut in the middle of a delivery) is cut off;
    // its records are still in the queue.
    std::string tail;
    off_t start = std::max<off_t>(0, size - 1);
    if (ReadAt(logFd_, start, 1, tail) && tail != "\n") {
        off_t keep = 0;
        for (size_t chunk = 4096;; chunk *= 4) {
            off_t from = std::max<off_t>(0, size - static_cast<off_t>(chunk));
            if (!ReadAt(logFd_, from, static_cast<size_t>(size - from), tail)) break;
            if (size_t nl = tail.rfind('\n'); nl != std::string::npos) {
                keep = from + static_cast<off_t>(nl) + 1;
                break;
            }
            if (from == 0) break;
        }
        Log::Warning("The end of " + logFile().string() + " was torn; it is cut off");
        if (::ftruncate(logFd_, keep) != 0) {
            Log::Error("Cannot repair " + logFile().string() + ": " + std::strerror(errno));
        }
        size = keep;
    }
    // The last complete line that is a record, read backwards in growing chunks.
    for (size_t chunk = 64 * 1024;; chunk *= 4) {
        off_t from = std::max<off_t>(0, size - static_cast<off_t>(chunk));
        if (!ReadAt(logFd_, from, static_cast<size_t>(size - from), tail)) return 0;
        size_t lineEnd = tail.size();  // one past a line's "\n"
        while (lineEnd > 0) {
            size_t prev = lineEnd >= 2 ? tail.rfind('\n', lineEnd - 2) : std::string::npos;
            if (prev == std::string::npos && from > 0) break;  // begins before the chunk
            size_t lineStart = prev == std::string::npos ? 0 : prev + 1;
            long long seq =
                SeqOf(std::string_view(tail).substr(lineStart, lineEnd - 1 - lineStart));
            if (seq > 0) return seq;
            lineEnd = lineStart;
        }
        if (from == 0) return 0;
    }
}

long long EventJournal::Append(nlohmann::ordered_json record) {
    long long seq = nextSeq_++;
    nlohmann::ordered_json line;
    line["seq"] = seq;
    line["time"] = UtcNow();
    for (auto it = record.begin(); it != record.end(); ++it) line[it.key()] = it.value();
    std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    if (queueFd_ >= 0 && !WriteAll(queueFd_, text) && !warnedWrite_) {
        warnedWrite_ = true;
        Log::Error("Cannot write to " + queueFile().string() + " (" + std::strerror(errno) +
                   "); events are kept in memory until they are delivered");
    }
    queued_.push_back(std::move(text));
    return seq;
}

int EventJournal::Deliver() {
    if (queued_.empty()) return 0;
    int count = static_cast<int>(queued_.size());
    if (logFd_ >= 0) {
        std::string batch;
        for (const std::string& l : queued_) batch += l;
        off_t before = FileSize(logFd_);
        if (!WriteAll(logFd_, batch)) {
            Log::Error("Cannot write to " + logFile().string() + " (" + std::strerror(errno) +
                       "); the events stay queued");
            // A partly written batch is taken back, so the log keeps whole lines.
            if (::ftruncate(logFd_, before) != 0) {
                Log::Error("Cannot repair " + logFile().string() + ": " + std::strerror(errno));
            }
            return 0;
        }
        if (::ftruncate(queueFd_, 0) != 0) {
            // The log has them; a later start sees their seq there and skips them.
            Log::Warning("Cannot empty " + queueFile().string() + ": " + std::strerror(errno));
        } else {
            RotateLogIfFull();
        }
    }
    queued_.clear();
    return count;
}

// Only with the queue empty: a start after the rotation then owes nothing
// that the fresh log would not show.
void EventJournal::RotateLogIfFull() {
    if (FileSize(logFd_) < maxLogBytes_) return;
    std::error_code ec;
    std::filesystem::rename(logFile(), olderLogFile(), ec);
    if (ec) {
        Log::Warning("Cannot rotate " + logFile().string() + ": " + ec.message());
        return;
    }
    ::close(logFd_);
    logFd_ = ::open(logFile().c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (logFd_ < 0) {
        Log::Error("Cannot start a fresh " + logFile().string() + " (" + std::strerror(errno) +
                   "); later events of this run are not logged");
    }
}

}  // namespace ph
