/*
 * Runs the game binary as a child process and talks to it over two pipes, one JSON object per line
 * each way. The constructor spawns the child; Send turns a command into text, SendLine writes it
 * and then blocks in ReadLine for one line, so answers pair with commands purely by order. The
 * scene, ad, story and quit helpers are built on Send, and trouble is reported as a gtest failure
 * with the child's standard error where that helps. Wait closes the input and collects the child,
 * after which no command can be sent. RunToEnd shares none of this state: it spawns a separate
 * child without input and gathers its output until it ends.
 */
#include "DriverProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

extern char** environ;

namespace ph::test {
namespace {

// Far longer than any command of these tests takes; only a hung game meets it.
constexpr int kAnswerTimeoutMs = 30000;

// The result points into the strings of `args`, so that vector must outlive it and stay unchanged
// until the spawn is done. The closing null marks the end of the list for posix_spawn.
std::vector<char*> Argv(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}

// Waits for the child to end, killing it after `timeoutMs`.
std::optional<int> Reap(pid_t pid, int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    for (;;) {
        // WNOHANG returns at once while the child still runs, which lets the loop look at the
        // deadline between its short sleeps.
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0) return std::nullopt;
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "pinhaven did not end in time; killed";
            kill(pid, SIGKILL);
            // SIGKILL cannot be ignored, so this blocking wait ends and leaves no zombie behind.
            waitpid(pid, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A child ended by a signal has no exit code and gives an empty result, which differs from
    // every real code, 0 included.
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return std::nullopt;
}

// A file that cannot be opened gives an empty string, so this can be used while reporting another
// failure.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

DriverProcess::DriverProcess(const std::filesystem::path& dataDir,
                             const std::vector<std::string>& extraArgs) {
    // The name is appended to the directory's own: ".../data" gives ".../data.stderr.txt", a
    // sibling of the data directory. A later process on the same directory truncates it.
    stderrFile_ = dataDir.string() + ".stderr.txt";
    std::vector<std::string> args = {PINHAVEN_BINARY, "--headless",     "--drive",   "-",
                                     "--data-dir",    dataDir.string(), "--seed",    "1",
                                     "--date",        "2026-03-07",     "--network", "online"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    int in[2], out[2];
    // Close-on-exec keeps the parent's pipe ends out of the child. If the child inherited the
    // write end of its own input, closing `toChild_` would never show it an end of file. The dup2
    // copies below do not carry the flag.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipes";
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrFile_.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv = Argv(args);
    int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops the child's ends; while it held out[1] open, ReadLine could not see the end
    // of the output when the child dies.
    close(in[0]);
    close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << PINHAVEN_BINARY;
        pid_ = -1;
    }
    // Its end of a closed pipe must not kill the test.
    signal(SIGPIPE, SIG_IGN);
}

DriverProcess::~DriverProcess() {
    // After Wait `pid_` is -1 and just the output pipe is left to close. Otherwise the child is
    // killed and then collected.
    if (toChild_ >= 0) close(toChild_);
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (fromChild_ >= 0) close(fromChild_);
}

nlohmann::json DriverProcess::Send(const nlohmann::json& command) {
    return SendLine(command.dump());
}

nlohmann::json DriverProcess::SendLine(const std::string& line) {
    std::string text = line + "\n";
    // A short write counts as a failure too, since the child would have only part of a line. With
    // SIGPIPE ignored, a dead child makes write return an error here.
    if (toChild_ < 0 ||
        write(toChild_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        ADD_FAILURE() << "cannot send " << line << "\n" << Stderr();
        return nullptr;
    }
    std::optional<std::string> answer = ReadLine(kAnswerTimeoutMs);
    if (!answer) {
        ADD_FAILURE() << "no answer to " << line << "\n" << Stderr();
        return nullptr;
    }
    // With exceptions switched off, bad text yields a discarded value, which is checked next.
    nlohmann::json parsed = nlohmann::json::parse(*answer, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        ADD_FAILURE() << "not a JSON answer: " << *answer;
        return nullptr;
    }
    return parsed;
}

nlohmann::json DriverProcess::WaitForScene(int scene, double timeout) {
    nlohmann::json answer = Send({{"cmd", "wait_until"}, {"scene", scene}, {"timeout", timeout}});
    // Subscripting the null of a failed Send turns it into an object with a null "ok", so the
    // check fails without throwing.
    EXPECT_EQ(answer["ok"], true) << "scene " << scene << ": " << answer.dump() << "\n" << Stderr();
    return answer;
}

nlohmann::json DriverProcess::PassAppOpenAd(double timeout) {
    nlohmann::json shown =
        Send({{"cmd", "wait_until"}, {"active", "LocalAppOpenAd"}, {"timeout", timeout}});
    EXPECT_EQ(shown["ok"], true) << "no app-open ad: " << shown.dump() << "\n" << Stderr();
    nlohmann::json closed = Send({{"cmd", "app_open_ad"}, {"close", true}});
    EXPECT_EQ(closed["ok"], true) << closed.dump();
    return shown;
}

void DriverProcess::SeenTheStory() {
    Send({{"cmd", "set_pref"}, {"key", "keyIsCutSceneCompleted"}, {"value", 1}});
}

bool DriverProcess::Quit() {
    nlohmann::json answer = Send({{"cmd", "quit"}});
    // The child is collected before anything is checked, so a bad answer does not leave it
    // running.
    std::optional<int> code = Wait();
    EXPECT_EQ(answer["ok"], true) << answer.dump();
    EXPECT_EQ(code, 0) << Stderr();
    return answer["ok"] == true && code == 0;
}

// One read may bring part of a line or several lines. Whatever follows the first newline stays in
// `pending_` for the next call: "A\nB" returns "A" and keeps "B". Text without a newline when the
// output ends is not returned.
std::optional<std::string> DriverProcess::ReadLine(int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (auto end = pending_.find('\n'); end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now())
                        .count();
        if (left <= 0) return std::nullopt;
        pollfd p{fromChild_, POLLIN, 0};
        // A timeout or an interrupted poll goes round again, where the time left is worked out
        // afresh and ends the loop once it is used up.
        if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        char buffer[4096];
        ssize_t n = read(fromChild_, buffer, sizeof buffer);
        if (n <= 0) return std::nullopt;  // it ended
        pending_.append(buffer, static_cast<size_t>(n));
    }
}

std::optional<int> DriverProcess::Wait() {
    if (toChild_ >= 0) {
        close(toChild_);
        toChild_ = -1;
    }
    if (pid_ <= 0) return std::nullopt;
    std::optional<int> code = Reap(pid_, kAnswerTimeoutMs);
    // The id is forgotten once collected, because the system may give it to another process that
    // the destructor would then kill. A second Wait returns empty.
    pid_ = -1;
    return code;
}

std::string DriverProcess::Stderr() const {
    return ReadAll(stderrFile_);
}

DriverProcess::Result DriverProcess::RunToEnd(const std::vector<std::string>& arguments,
                                              const Environment& environment) {
    Result result;
    std::vector<std::string> args = {PINHAVEN_BINARY};
    args.insert(args.end(), arguments.begin(), arguments.end());
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipes";
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    std::vector<char*> argv = Argv(args);
    pid_t pid = -1;
    std::vector<std::string> variables;
    // Inherited entries are copied unless their name is to change, then the new values are added.
    // With A=0, B=2 and C=3 inherited, setting A to 1 and removing B leaves C=3 and A=1.
    for (char** v = environ; *v; ++v) {
        const std::string entry = *v;
        const std::string name = entry.substr(0, entry.find('='));
        bool changed = false;
        for (const auto& change : environment) changed = changed || change.first == name;
        if (!changed) variables.push_back(entry);
    }
    for (const auto& [name, value] : environment) {
        if (value) variables.push_back(name + "=" + *value);
    }
    std::vector<char*> envp = Argv(variables);
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << PINHAVEN_BINARY;
        close(out[0]);
        close(err[0]);
        return result;
    }
    // Both streams are drained together, so neither pipe fills and stalls it.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerTimeoutMs);
    while (open > 0 && std::chrono::steady_clock::now() < deadline) {
        // The short poll limit brings the loop back to its deadline check even when the child is
        // silent.
        if (poll(fds, 2, 100) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            // A closed stream may report POLLHUP without POLLIN; it must still be read, as the
            // read returning 0 is what ends it. Poll skips an entry whose descriptor is negative.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buffer[4096];
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (pollfd& f : fds) {
        if (f.fd >= 0) close(f.fd);
    }
    // Reap has its own limit, so a hung child can take 30 s of draining and another 30 s here
    // before it is killed.
    result.exitCode = Reap(pid, kAnswerTimeoutMs);
    return result;
}

}  // namespace ph::test
