#include "level/checker/CheckerWorkers.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/log/Log.h"

namespace ph {
namespace {

struct Worker {
    size_t share = 0;  // index into the shares
    pid_t pid = -1;
    int fd = -1;
};

void WriteAll(int fd, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
    return text;
}

}  // namespace

OrderTally CheckerWorkers::Search(const OrderSearch::Player& player, int pinCount, int jobs,
                                  long budget, const std::string& levelName,
                                  const std::function<void()>& beforeFork) {
    jobs = std::max(1, std::min(jobs, pinCount));
    std::vector<std::vector<int>> shares(static_cast<size_t>(jobs));
    for (int i = 0; i < pinCount; ++i) shares[static_cast<size_t>(i % jobs)].push_back(i);
    const long shareBudget = std::max(1L, budget / jobs);
    if (jobs == 1) return OrderSearch::Search(player, pinCount, shares[0], shareBudget);

    if (beforeFork) beforeFork();
    std::fflush(stdout);
    std::fflush(stderr);
    std::vector<Worker> workers;
    OrderTally total;
    for (size_t j = 0; j < shares.size(); ++j) {
        int fds[2];
        if (pipe(fds) != 0) {
            Log::Error("level checker: cannot open a pipe to a worker; checking in this process");
            total.Add(OrderSearch::Search(player, pinCount, shares[j], shareBudget));
            continue;
        }
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            WriteAll(fds[1],
                     OrderSearch::Search(player, pinCount, shares[j], shareBudget).ToJson());
            close(fds[1]);
            _exit(0);  // the worker's engine and store die with it
        }
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            Log::Error("level checker: cannot start a worker; checking in this process");
            total.Add(OrderSearch::Search(player, pinCount, shares[j], shareBudget));
            continue;
        }
        workers.push_back({j, pid, fds[0]});
    }
    for (const Worker& worker : workers) {
        const std::string text = ReadAll(worker.fd);
        close(worker.fd);
        int status = 0;
        waitpid(worker.pid, &status, 0);
        std::optional<OrderTally> tally = OrderTally::FromJson(text);
        if (!tally || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            // A worker that died leaves its share unknown: undecided, and the
            // level cannot pass on orders it did not see.
            const long share = static_cast<long>(shares[worker.share].size()) *
                               OrderSearch::Factorial(pinCount - 1);
            total.Count(PlayOutcome::Undecided, share);
            Log::Error("level checker: a worker checking " + levelName + " failed");
            continue;
        }
        total.Add(*tally);
    }
    return total;
}

}  // namespace ph
