#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/RemoteConfigClient.h"

namespace ph {

// How the local service answers a fetch.
enum class FetchOutcome { Success = 0, Error = 1, Throttled = 2 };

// "success", "fail", "throttle"; empty for another text.
std::optional<FetchOutcome> ParseFetchOutcome(std::string_view text);
const char* FetchOutcomeName(FetchOutcome outcome);

// The remote configuration of a desktop build. Its "server" is a JSON file
// holding one object of key -> text:
//
//   { "interval_between_two_inter": "30", "enable_check_internet": "1" }
//
// A fetch reads the file on a worker thread and answers after the latency
// of the settings (game time), so the frame loop does not wait for the read
// while the latency runs and the answer comes in the same frame on a busy
// machine as on an idle one. It fails (Error)
// when the network is not reachable or the file is not such an object, and
// answers as its outcome says: fetched, failed, or throttled (for
// `throttleSeconds`). The outcome holds for every fetch; one for the next
// fetch only can be set on top (the automation driver's "fail the next
// fetch"). A missing file is a server with no values. Without a file the
// server lives in memory (tests).
//
// The file is outside input: it may be at most kMaxFileBytes, keys and texts
// are checked for size, and a value that is not text is left out with a warning.
class LocalRemoteConfigClient : public RemoteConfigClient {
  public:
    static constexpr size_t kMaxFileBytes = 256 * 1024;
    static constexpr size_t kMaxKeyBytes = 256;
    static constexpr size_t kMaxValueBytes = 8 * 1024;

    LocalRemoteConfigClient(std::filesystem::path serverFile, float latencySeconds,
                            FetchOutcome outcome, float throttleSeconds,
                            std::function<bool()> reachable);
    ~LocalRemoteConfigClient() override;

    void FetchAsync(double cacheExpirationSeconds, std::function<void()> done) override;
    void ActivateAsync(std::function<void(bool changed)> done) override;
    RemoteConfigInfo info() const override { return info_; }
    std::string GetValue(std::string_view key) const override;

    // Ends the fetches that are due and answers activations.
    void Tick();

    // --- for the automation driver and tests ---
    // Sets one key on the server (written through to the file); false with
    // `error` when the file cannot be written.
    bool SetServerValue(const std::string& key, const std::string& text, std::string* error);
    // The server's values now (the file read at once).
    std::map<std::string, std::string> ServerValues() const;
    void SetOutcome(FetchOutcome outcome) { outcome_ = outcome; }
    FetchOutcome outcome() const { return outcome_; }
    // The next fetch only (then the outcome again).
    void SetNextOutcome(FetchOutcome outcome) { nextOutcome_ = outcome; }
    std::optional<FetchOutcome> nextOutcome() const { return nextOutcome_; }
    const std::filesystem::path& serverFile() const { return serverFile_; }
    int fetchCount() const { return fetchCount_; }

    // Reads a server file: the values, or empty with `error`. A missing file
    // is an empty server. What is left out is told in `warnings` (when
    // given; else the log): a worker thread reads.
    static std::optional<std::map<std::string, std::string>> ReadServerFile(
        const std::filesystem::path& file, std::string& error,
        std::vector<std::string>* warnings = nullptr);

  private:
    struct Fetch;
    void Finish(Fetch& fetch);

    std::filesystem::path serverFile_;
    float latencySeconds_;
    FetchOutcome outcome_;
    std::optional<FetchOutcome> nextOutcome_;
    float throttleSeconds_;
    std::function<bool()> reachable_;

    std::map<std::string, std::string> memoryServer_;
    std::map<std::string, std::string> fetched_;
    std::map<std::string, std::string> active_;
    RemoteConfigInfo info_;
    std::vector<std::unique_ptr<Fetch>> fetches_;
    std::vector<std::function<void()>> posted_;
    int fetchCount_ = 0;
};

}  // namespace ph
