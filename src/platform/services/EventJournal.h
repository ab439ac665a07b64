#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ph {

// The durable queue of a service client and the log it delivers to, both as
// JSON lines in the data directory:
//
//   <name>-queue.jsonl    records handed over and not yet delivered
//   <name>-events.jsonl   every record delivered, oldest first (the log)
//
// Append writes the record's line to the queue file with one write(2) before
// it returns, so a killed process loses nothing that was handed over; the
// kernel keeps the line. Deliver moves the queued lines to the log and then
// empties the queue. Each record carries a sequence number ("seq"), so when a
// run dies between those two steps the next start sees which queued records
// the log already has and delivers only the others; a line torn by a power
// cut is cut off. The queue is not fsync'd per record: analytics are worth a
// write per event, not a disk flush per event.
//
// The log is kept to a bounded size: once a delivery takes it past
// `maxLogBytes` it becomes "<name>-events.jsonl.1" (replacing the one before)
// and a fresh log is started; the numbering goes on from the older file.
//
// A journal without a directory (tests, tools, a run whose progress store
// lives in memory) keeps everything in memory. Main thread only.
class EventJournal {
  public:
    static std::unique_ptr<EventJournal> InMemory(std::string name);
    // Opens (creating them if needed) the files of `name` in `directory` and
    // delivers what an earlier run left queued. When the files cannot be
    // used, the error is logged and the journal keeps its records in memory.
    static constexpr off_t kMaxLogBytes = 4 << 20;
    static std::unique_ptr<EventJournal> Open(const std::filesystem::path& directory,
                                              std::string name, off_t maxLogBytes = kMaxLogBytes);

    ~EventJournal();  // delivers what is still queued
    EventJournal(const EventJournal&) = delete;
    EventJournal& operator=(const EventJournal&) = delete;

    // Adds "seq" and "time" (UTC) to `record` and queues it; returns its seq.
    long long Append(nlohmann::ordered_json record);
    // Moves every queued record to the log; returns how many it moved.
    int Deliver();

    int queuedCount() const { return static_cast<int>(queued_.size()); }
    bool onDisk() const { return queueFd_ >= 0; }
    const std::string& name() const { return name_; }
    std::filesystem::path queueFile() const;
    std::filesystem::path logFile() const;
    std::filesystem::path olderLogFile() const;  // the log before the last rotation

    static std::string QueueFileName(const std::string& name) { return name + "-queue.jsonl"; }
    static std::string LogFileName(const std::string& name) { return name + "-events.jsonl"; }

  private:
    explicit EventJournal(std::string name) : name_(std::move(name)) {}
    bool OpenFiles();
    void Recover();
    long long LastLoggedSeq();
    void RotateLogIfFull();
    void CloseFiles();

    std::string name_;
    std::filesystem::path directory_;
    int queueFd_ = -1;
    int logFd_ = -1;
    long long nextSeq_ = 1;
    off_t maxLogBytes_ = kMaxLogBytes;
    std::vector<std::string> queued_;  // lines, each ending in "\n"
    bool warnedWrite_ = false;
};

}  // namespace ph
