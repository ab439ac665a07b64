/*
 * Plays a remote configuration server with a delay and chosen failures. Values move through three
 * stages: the server (a file or memoryServer_), fetched_ once a fetch succeeds, and active_ once
 * an activation runs, which is the only stage GetValue reads. FetchAsync and ActivateAsync just
 * queue work, and Tick finishes it and calls the callbacks. The file is read on a worker thread,
 * whose result comes back through a future, so the client's own state is changed by its callers
 * and Tick but not by the worker.
 */
#include "platform/services/LocalRemoteConfigClient.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <future>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/app/Time.h"
#include "platform/log/Log.h"
#include "platform/services/ServicesModule.h"

namespace ph {
namespace {

// A UTC time `secondsFromNow` from now, "2026-03-07T10:15:02Z".
std::string UtcText(double secondsFromNow = 0.0) {
    // The clock counts in whole ticks, so seconds given as a double need the explicit cast. The
    // text drops what is below a second.
    auto when = std::chrono::system_clock::now() +
                std::chrono::duration_cast<std::chrono::system_clock::duration>(
                    std::chrono::duration<double>(secondsFromNow));
    std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return buffer;
}

using Values = std::map<std::string, std::string>;
struct ReadResult {
    std::optional<Values> values;
    std::string error;
    std::vector<std::string> warnings;  // logged on the main thread
};

// The path is taken by value, so the worker has its own copy and shares nothing with the client.
ReadResult ReadInBackground(std::filesystem::path file) {
    ReadResult result;
    result.values = LocalRemoteConfigClient::ReadServerFile(file, result.error, &result.warnings);
    return result;
}

}  // namespace

// The match is exact and case-sensitive, on the same three words that FetchOutcomeName returns, so
// a name can be parsed back.
std::optional<FetchOutcome> ParseFetchOutcome(std::string_view text) {
    if (text == "success") return FetchOutcome::Success;
    if (text == "fail") return FetchOutcome::Error;
    if (text == "throttle") return FetchOutcome::Throttled;
    return std::nullopt;
}

const char* FetchOutcomeName(FetchOutcome outcome) {
    switch (outcome) {
        case FetchOutcome::Success:
            return "success";
        case FetchOutcome::Error:
            return "fail";
        case FetchOutcome::Throttled:
            return "throttle";
    }
    return "success";
}

RemoteConfigClient& RemoteConfigClient::Current() {
    return ServicesModule::Get().remoteConfig();
}

// One fetch on its way. The future comes from std::async, so destroying a Fetch whose read was not
// collected waits for the worker to end.
struct LocalRemoteConfigClient::Fetch {
    double due = 0.0;
    FetchOutcome outcome = FetchOutcome::Success;
    std::future<ReadResult> read;  // empty for the memory server
    std::function<void()> done;
};

LocalRemoteConfigClient::LocalRemoteConfigClient(std::filesystem::path serverFile,
                                                 float latencySeconds, FetchOutcome outcome,
                                                 float throttleSeconds,
                                                 std::function<bool()> reachable)
    : serverFile_(std::move(serverFile)),
      latencySeconds_(latencySeconds),
      outcome_(outcome),
      throttleSeconds_(throttleSeconds),
      reachable_(std::move(reachable)) {}

// A worker still reading is waited for (the future's end): a read is short.
LocalRemoteConfigClient::~LocalRemoteConfigClient() = default;

// An empty map and nullopt mean different things. The first is a server without values, which
// Finish takes as a success that empties fetched_; the second is a failed read, which leaves
// fetched_ as it was.
std::optional<Values> LocalRemoteConfigClient::ReadServerFile(const std::filesystem::path& file,
                                                              std::string& error,
                                                              std::vector<std::string>* warnings) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return Values{};
    auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "cannot read " + file.string() + ": " + ec.message();
        return std::nullopt;
    }
    // Checked before the file is opened, so an oversized one is not loaded into memory. The limit
    // itself passes: 262144 bytes are read, 262145 are refused.
    if (size > kMaxFileBytes) {
        error = file.string() + " is larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    // With exceptions turned off, broken JSON gives a discarded value instead of a throw.
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = file.string() + " is not a JSON object of key -> text";
        return std::nullopt;
    }
    Values values;
    for (auto& [key, value] : doc.items()) {
        // is_string has to come before get_ref, which throws on another type. A bad entry costs
        // only itself: with "a": 30 and "b": "30", the number is left out and "b" is kept.
        if (key.empty() || key.size() > kMaxKeyBytes || !value.is_string() ||
            value.get_ref<const std::string&>().size() > kMaxValueBytes) {
            std::string warning = "The remote configuration file's key \"" + key.substr(0, 64) +
                                  "\" is left out: keys and values are texts of a bounded size";
            if (warnings) {
                warnings->push_back(std::move(warning));
            } else {
                Log::Warning(warning);
            }
            continue;
        }
        values[key] = value.get<std::string>();
    }
    return values;
}

void LocalRemoteConfigClient::FetchAsync(double, std::function<void()> done) {
    // Every fetch asks the server: the game always passes a cache lifetime of 0.
    auto fetch = std::make_unique<Fetch>();
    fetch->due = Time::unscaledTimeAsDouble() + latencySeconds_;
    // The one-time outcome is used up when a fetch starts, not when it ends, so fetches already on
    // their way keep theirs.
    fetch->outcome = nextOutcome_.value_or(outcome_);
    nextOutcome_.reset();
    fetch->done = std::move(done);
    // The file is read as it stands when the fetch starts, while the memory server is copied in
    // Finish, when the fetch ends. A fetch that is set to fail starts no read.
    if (!serverFile_.empty() && fetch->outcome == FetchOutcome::Success) {
        // The async policy is needed: the default one may put the read off until get(), which
        // would run it on the main thread.
        fetch->read = std::async(std::launch::async, ReadInBackground, serverFile_);
    }
    info_.lastFetchStatus = LastFetchStatus::Pending;
    ++fetchCount_;
    fetches_.push_back(std::move(fetch));
}

void LocalRemoteConfigClient::Finish(Fetch& fetch) {
    FetchOutcome outcome = fetch.outcome;
    Values values = memoryServer_;
    // The network is asked about at the end of the latency, so a connection lost meanwhile fails
    // the fetch. Without a reachable_ function it counts as reachable.
    if (outcome == FetchOutcome::Success && reachable_ && !reachable_()) {
        outcome = FetchOutcome::Error;
    }
    if (outcome == FetchOutcome::Success && fetch.read.valid()) {
        ReadResult result = fetch.read.get();
        for (const std::string& warning : result.warnings) Log::Warning(warning);
        if (result.values) {
            values = std::move(*result.values);
        } else {
            Log::Warning("The remote configuration server cannot answer: " + result.error);
            outcome = FetchOutcome::Error;
        }
    }
    // Only a success touches fetched_ and fetchTime. After a failure both still describe the last
    // good fetch, and an activation still gets its values.
    switch (outcome) {
        case FetchOutcome::Success:
            fetched_ = std::move(values);
            info_.lastFetchStatus = LastFetchStatus::Success;
            info_.lastFetchFailureReason = FetchFailureReason::Invalid;
            info_.fetchTime = UtcText();
            break;
        case FetchOutcome::Error:
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Error;
            break;
        case FetchOutcome::Throttled:
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Throttled;
            // Reported only: FetchAsync does not look at it. With 60 seconds, a fetch throttled at
            // 10:15:02 tells 10:16:02.
            info_.throttledEndTime = UtcText(throttleSeconds_);
            break;
    }
    // Called last, so the callback sees the finished info_ and fetched_.
    if (fetch.done) fetch.done();
}

void LocalRemoteConfigClient::ActivateAsync(std::function<void(bool changed)> done) {
    // The comparison runs in Tick, not at the call. If active_ holds "20" for a key and fetched_
    // "30", changed is true; a second activation without a new fetch gives false.
    posted_.push_back([this, done = std::move(done)] {
        bool changed = active_ != fetched_;
        active_ = fetched_;
        if (done) done(changed);
    });
}

std::string LocalRemoteConfigClient::GetValue(std::string_view key) const {
    // A key that is not active reads the same as one with an empty text.
    auto it = active_.find(std::string(key));
    return it == active_.end() ? std::string() : it->second;
}

void LocalRemoteConfigClient::Tick() {
    std::vector<std::function<void()>> due;
    due.swap(posted_);
    double now = Time::unscaledTimeAsDouble();
    std::vector<std::unique_ptr<Fetch>> ended;
    for (auto it = fetches_.begin(); it != fetches_.end();) {
        // A fetch ends when its latency, in game time, has passed; the file
        // read behind it (bounded in size, long done by then in practice) is
        // waited for at that point, so the answer lands in the same frame
        // however busy the machine is.
        if (now + 1e-9 >= (*it)->due) {
            // Moved out before any callback runs, because a callback may call FetchAsync, which
            // would grow fetches_ during this loop.
            ended.push_back(std::move(*it));
            it = fetches_.erase(it);
        } else {
            ++it;
        }
    }
    // Fetches end before the activations taken above, so an activation already waiting picks up
    // values that arrive in this Tick. One posted by a fetch callback waits for the next.
    for (auto& f : ended) Finish(*f);
    for (auto& action : due) action();
}

bool LocalRemoteConfigClient::SetServerValue(const std::string& key, const std::string& text,
                                             std::string* error) {
    // The same limits as in ReadServerFile, which would otherwise drop the value at the next read.
    if (key.empty() || key.size() > kMaxKeyBytes || text.size() > kMaxValueBytes) {
        if (error) *error = "keys and values are texts of a bounded size";
        return false;
    }
    if (serverFile_.empty()) {
        memoryServer_[key] = text;
        return true;
    }
    std::string readError;
    // The whole file is read and written again, so entries the reader leaves out are not carried
    // over. A file that cannot be read is left untouched.
    std::optional<Values> values = ReadServerFile(serverFile_, readError);
    if (!values) {
        if (error) *error = readError;
        return false;
    }
    (*values)[key] = text;
    nlohmann::json doc(*values);
    std::error_code ec;
    if (serverFile_.has_parent_path())
        std::filesystem::create_directories(serverFile_.parent_path(), ec);
    // Written beside and moved over, so a fetch never reads half a file.
    std::filesystem::path temp = serverFile_;
    temp += ".tmp";
    {
        // The inner block closes the stream before the rename below moves the file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << doc.dump(2) << "\n";
        if (!out) {
            if (error) *error = "cannot write " + temp.string();
            return false;
        }
    }
    std::filesystem::rename(temp, serverFile_, ec);
    if (ec) {
        if (error) *error = "cannot write " + serverFile_.string() + ": " + ec.message();
        return false;
    }
    return true;
}

// A failed read looks like an empty server here, as the error is dropped.
Values LocalRemoteConfigClient::ServerValues() const {
    if (serverFile_.empty()) return memoryServer_;
    std::string error;
    return ReadServerFile(serverFile_, error).value_or(Values{});
}

}  // namespace ph
