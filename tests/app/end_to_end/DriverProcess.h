#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace ph::test {

// The real `pinhaven` binary run under the automation driver, for end-to-end
// tests: `pinhaven --headless --drive - --data-dir DIR --seed 1 --date
// 2026-03-07` plus any extra arguments. Commands go to its standard input one
// line at a time and each answer is read back from its standard output; its
// standard error goes to a file beside the data directory.
class DriverProcess {
  public:
    DriverProcess(const std::filesystem::path& dataDir,
                  const std::vector<std::string>& extraArgs = {});
    ~DriverProcess();  // a process still running is killed
    DriverProcess(const DriverProcess&) = delete;
    DriverProcess& operator=(const DriverProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // Sends one command line and returns its answer; null (and a test
    // failure) when none comes within the time limit.
    nlohmann::json Send(const nlohmann::json& command);
    nlohmann::json SendLine(const std::string& line);
    // Runs frames until the scene with that build index is loaded (a test
    // failure when it is not within `timeout` seconds); the answer.
    nlohmann::json WaitForScene(int scene, double timeout = 5);
    // From the second launch on the start-up shows an app-open ad: runs
    // frames until it is up (a test failure when it is not within `timeout`
    // seconds) and closes it as the player would; the answer of the wait.
    nlohmann::json PassAppOpenAd(double timeout = 6);
    // Marks the opening story as played through, as for a player who has
    // seen it: home then stays home instead of handing over to the story.
    // Send it before home is reached.
    void SeenTheStory();
    // Sends "quit" and waits for the end; true when it answered and exited 0.
    bool Quit();
    // Closes its standard input and waits for it to end; the exit code, or
    // empty when it had to be killed or died by a signal.
    std::optional<int> Wait();
    // Everything it wrote to standard error so far.
    std::string Stderr() const;

    // Runs the binary to its end with these arguments and no input; its
    // standard output and exit code.
    struct Result {
        std::optional<int> exitCode;
        std::string out;
        std::string err;
    };
    // `environment` changes the inherited environment: each name is set to
    // its value, or removed when it has none.
    using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;
    static Result RunToEnd(const std::vector<std::string>& args,
                           const Environment& environment = {});

  private:
    std::optional<std::string> ReadLine(int timeoutMs);

    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string pending_;
    std::filesystem::path stderrFile_;
};

}  // namespace ph::test
