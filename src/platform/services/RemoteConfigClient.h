#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace ph {

// The outcome of the latest fetch of the remote configuration.
enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2 };
enum class FetchFailureReason { Invalid = 0, Throttled = 1, Error = 2 };

struct RemoteConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Success;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    // UTC times, "2026-03-07T10:15:02Z": when the values last fetched were
    // fetched, and until when fetching is throttled.
    std::string fetchTime;
    std::string throttledEndTime;
};

// The remote-configuration service's client. A fetch brings the service's
// values down (they take effect only once activated); every value is text.
// Both calls answer later, on the main thread, never from inside the call.
class RemoteConfigClient {
  public:
    virtual ~RemoteConfigClient() = default;

    // Fetches unless the values fetched less than `cacheExpirationSeconds`
    // ago may be used; `done` runs when the fetch has ended, successfully or not.
    virtual void FetchAsync(double cacheExpirationSeconds, std::function<void()> done) = 0;
    // Makes the fetched values the active ones; `done` gets whether anything changed.
    virtual void ActivateAsync(std::function<void(bool changed)> done) = 0;
    virtual RemoteConfigInfo info() const = 0;
    // The active value of `key` as text; empty when the service has none.
    virtual std::string GetValue(std::string_view key) const = 0;

    // The client of the running engine (see ServicesModule).
    static RemoteConfigClient& Current();
};

}  // namespace ph
