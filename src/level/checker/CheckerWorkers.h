#pragma once

#include <sys/types.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "level/checker/OrderSearch.h"

namespace ph {

// A pool of worker processes for the level checker. Each worker is forked
// when the pool is made, so it starts with what this process has already
// loaded (the engine, the parsed play scene, the sprites); it then runs one
// job at a time: a line of text in, a line of text out. Jobs go to whichever
// worker is free, so long and short jobs even out.
//
// A worker that cannot be started (no pipe, no fork) is simply missing; with
// no worker at all the jobs run in this process. A worker that dies answers
// its job with nothing, and the jobs still waiting go to the others.
class CheckerWorkers {
  public:
    using Work = std::function<std::string(const std::string& job)>;

    // `count` workers (1 or less: none, every job runs in this process).
    CheckerWorkers(int count, Work work);
    ~CheckerWorkers();
    CheckerWorkers(const CheckerWorkers&) = delete;
    CheckerWorkers& operator=(const CheckerWorkers&) = delete;

    int workerCount() const;
    // Queues a job (one line: no newline in it).
    void Submit(long id, std::string job);
    // Waits for the next finished job: its id and answer, or no answer when
    // its worker died. False when no job is queued or running.
    bool Next(long& id, std::optional<std::string>& answer);

    // Every order of `pinCount` pins, the orders of each first pin a job of
    // its own with `budget` plays, shared among `jobs` workers; the tallies
    // are added in first-pin order, so the result is the one of a single
    // process. A job whose worker died counts its orders undecided, so the
    // level cannot pass on orders nobody saw.
    static OrderTally Search(const OrderSearch::Player& player, int pinCount, int jobs, long budget,
                             const std::string& levelName);

  private:
    struct Worker {
        pid_t pid = -1;
        int jobFd = -1;     // this process writes jobs
        int answerFd = -1;  // and reads answers
        std::string buffer;
        std::optional<long> running;
    };
    struct Job {
        long id;
        std::string text;
    };

    void Start(int count);
    [[noreturn]] void ServeJobs(int jobFd, int answerFd);
    void HandOut();
    void Bury(Worker& worker);

    Work work_;
    std::vector<Worker> workers_;
    std::deque<Job> queue_;
    void (*savedPipeHandler_)(int) = nullptr;
    bool pipeHandlerSaved_ = false;
};

}  // namespace ph
