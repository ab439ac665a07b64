/*
 * Spreads text jobs over forked processes and gathers the answers through pipes, one line in each
 * direction. Submit merely queues; Next hands queued jobs to free workers, waits for output and
 * returns one result per call, so a caller repeats it until it returns false. A worker is free
 * while `running` is empty and gone once its pid is negative. Search builds on this with one job
 * per first pin, each answered by a tally in JSON.
 */
#include "level/checker/CheckerWorkers.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/log/Log.h"

namespace ph {
namespace {

// A pipe may accept part of the text, say 10 of 12 bytes, so the loop goes on from where the last
// write stopped. False means the other end is gone or the write failed.
bool WriteAll(int fd, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

// Moves the first line of `buffer` (without its newline) to `line`.
bool TakeLine(std::string& buffer, std::string& line) {
    size_t end = buffer.find('\n');
    if (end == std::string::npos) return false;
    line = buffer.substr(0, end);
    // What follows the newline stays for the next call: from "ab\ncd" the line is "ab" and "cd"
    // remains.
    buffer.erase(0, end + 1);
    return true;
}

}  // namespace

CheckerWorkers::CheckerWorkers(int count, Work work) : work_(std::move(work)) {
    if (count > 1) Start(count);
}

void CheckerWorkers::Start(int count) {
    // A worker's pipe that closes must not kill this process.
    savedPipeHandler_ = std::signal(SIGPIPE, SIG_IGN);
    pipeHandlerSaved_ = true;
    // Fork copies unflushed output into the child, where later printing could emit it a second
    // time.
    std::fflush(stdout);
    std::fflush(stderr);
    // A failure ends the loop but keeps the workers already started: if the third of four cannot
    // be made, the pool runs with two.
    for (int i = 0; i < count; ++i) {
        int jobs[2];
        int answers[2];
        if (pipe(jobs) != 0) {
            Log::Error("level checker: cannot open a pipe to a worker; checking in this process");
            break;
        }
        if (pipe(answers) != 0) {
            close(jobs[0]);
            close(jobs[1]);
            Log::Error("level checker: cannot open a pipe to a worker; checking in this process");
            break;
        }
        pid_t pid = fork();
        if (pid == 0) {
            // The other workers' pipes stay open only in this process, so
            // each worker sees the end of its own jobs.
            for (const Worker& other : workers_) {
                close(other.jobFd);
                close(other.answerFd);
            }
            close(jobs[1]);
            close(answers[0]);
            // Does not return, so the child never reaches the parent's code below.
            ServeJobs(jobs[0], answers[1]);
        }
        // The parent must drop the child's ends. If it kept the write end of `answers`, a dead
        // worker's pipe would never report its end and Next would wait forever.
        close(jobs[0]);
        close(answers[1]);
        if (pid < 0) {
            close(jobs[1]);
            close(answers[0]);
            Log::Error("level checker: cannot start a worker; checking in this process");
            break;
        }
        Worker worker;
        worker.pid = pid;
        worker.jobFd = jobs[1];
        worker.answerFd = answers[0];
        workers_.push_back(std::move(worker));
    }
}

// The buffer outlives a single job because a read can bring half a line or more than one. An
// answer must not contain a newline either: the reader would take its first line as the whole
// answer and the rest as the answer to the next job.
void CheckerWorkers::ServeJobs(int jobFd, int answerFd) {
    std::string buffer;
    std::string job;
    char chunk[4096];
    for (;;) {
        while (!TakeLine(buffer, job)) {
            ssize_t n = read(jobFd, chunk, sizeof chunk);
            if (n <= 0) _exit(0);  // no more jobs; the worker's engine dies with it
            buffer.append(chunk, static_cast<size_t>(n));
        }
        if (!WriteAll(answerFd, work_(job) + "\n")) _exit(1);
    }
}

CheckerWorkers::~CheckerWorkers() {
    for (Worker& worker : workers_) Bury(worker);
    if (pipeHandlerSaved_) std::signal(SIGPIPE, savedPipeHandler_);
}

// Closing the job pipe is what tells an idle worker to exit, so it has to happen before the wait,
// or both processes would wait for each other. A worker still busy finishes its job first. The pid
// of -1 makes a second call harmless, which the destructor relies on for workers that Next has
// already buried.
void CheckerWorkers::Bury(Worker& worker) {
    if (worker.pid < 0) return;
    close(worker.jobFd);
    close(worker.answerFd);
    int status = 0;
    waitpid(worker.pid, &status, 0);
    worker.pid = -1;
}

int CheckerWorkers::workerCount() const {
    return static_cast<int>(std::count_if(workers_.begin(), workers_.end(),
                                          [](const Worker& w) { return w.pid >= 0; }));
}

void CheckerWorkers::Submit(long id, std::string job) {
    queue_.push_back({id, std::move(job)});
}

void CheckerWorkers::HandOut() {
    for (Worker& worker : workers_) {
        // `running` is tested for presence, not value, so a worker busy with job id 0 is not taken
        // for a free one.
        if (worker.pid < 0 || worker.running || queue_.empty()) continue;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        worker.running = job.id;
        // A worker that is dead already is found by the read of its answer.
        WriteAll(worker.jobFd, job.text + "\n");
    }
}

bool CheckerWorkers::Next(long& id, std::optional<std::string>& answer) {
    for (;;) {
        HandOut();
        std::vector<pollfd> waiting;
        std::vector<Worker*> owners;
        for (Worker& worker : workers_) {
            if (worker.pid < 0 || !worker.running) continue;
            waiting.push_back({worker.answerFd, POLLIN, 0});
            owners.push_back(&worker);
        }
        // HandOut has just run, so jobs left in the queue while nobody is running mean that no
        // worker is alive.
        if (waiting.empty()) {
            if (queue_.empty()) return false;
            // No worker left: the job runs here.
            Job job = std::move(queue_.front());
            queue_.pop_front();
            id = job.id;
            answer = work_(job.text);
            return true;
        }
        if (poll(waiting.data(), waiting.size(), -1) < 0) continue;  // interrupted
        for (size_t i = 0; i < waiting.size(); ++i) {
            // Poll reports a hang-up even though only POLLIN was requested, so a dead worker also
            // gets to the read below.
            if (waiting[i].revents == 0) continue;
            Worker& worker = *owners[i];
            char chunk[4096];
            ssize_t n = read(worker.answerFd, chunk, sizeof chunk);
            if (n > 0) worker.buffer.append(chunk, static_cast<size_t>(n));
            std::string line;
            // One finished job is returned per call. Output from other workers stays in their
            // pipes, and an incomplete line stays in its worker's buffer until a later round.
            if (TakeLine(worker.buffer, line)) {
                id = *worker.running;
                worker.running.reset();
                answer = std::move(line);
                return true;
            }
            // The pipe ended without a complete line: the worker died on this job. Any partial
            // text is dropped and the job is not queued again.
            if (n <= 0) {
                id = *worker.running;
                answer.reset();
                Bury(worker);
                return true;
            }
        }
    }
}

OrderTally CheckerWorkers::Search(const OrderSearch::Player& player, int pinCount, int jobs,
                                  long budget, const std::string& levelName) {
    // There are only as many jobs as pins, so asking for 8 workers on 5 pins starts 5.
    CheckerWorkers pool(std::min(jobs, pinCount), [&](const std::string& job) {
        std::vector<int> first{std::atoi(job.c_str())};
        return OrderSearch::Search(player, pinCount, first, budget).ToJson();
    });
    for (int pin = 0; pin < pinCount; ++pin) pool.Submit(pin, std::to_string(pin));
    // Indexed by first pin, so the order in which the workers finish has no effect on the sum.
    std::vector<OrderTally> shares(static_cast<size_t>(std::max(0, pinCount)));
    long id = 0;
    std::optional<std::string> answer;
    while (pool.Next(id, answer)) {
        std::optional<OrderTally> tally = answer ? OrderTally::FromJson(*answer) : std::nullopt;
        // A dead worker and an unreadable answer are treated alike. With 5 pins, each lost job
        // stands for 4! = 24 orders.
        if (!tally) {
            Log::Error("level checker: a worker checking " + levelName + " failed");
            tally = OrderTally{};
            tally->Count(PlayOutcome::Undecided, OrderSearch::Factorial(pinCount - 1));
        }
        shares[static_cast<size_t>(id)] = *tally;
    }
    OrderTally total;
    for (const OrderTally& share : shares) total.Add(share);
    return total;
}

}  // namespace ph
