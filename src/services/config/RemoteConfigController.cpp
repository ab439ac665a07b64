/*
 * Carries remote tuning values from the fetch to the objects that use them. The constructor starts
 * a chain of callbacks: dependency check, fetch, activation, then one pass over the key table on
 * the main-thread dispatcher. A successful pass reads the client and refreshes the preference
 * store, while a failed one reads the store instead. Since a callback can outlive the controller,
 * each one that touches it first tests a weak reference to `alive_`. Messaging subscriptions are
 * made once the first fetch has ended, whatever its result.
 */
#include "services/config/RemoteConfigController.h"

#include <cctype>
#include <charconv>

#include "platform/log/Log.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/MessagingClient.h"
#include "platform/services/RemoteConfigClient.h"
#include "platform/store/PreferenceStore.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/bridge/MainThreadDispatcher.h"
#include "services/bridge/ServiceData.h"
#include "services/bridge/VelmoBridge.h"

namespace ph {
namespace {

// Hands `action` to the main-thread dispatcher; without one the work cannot
// be handed over, which the first scene must prevent (it carries the root).
void Enqueue(std::function<void()> action) {
    // The dispatcher is looked up on each call, and without one the action is dropped after the
    // error is logged, so that pass or note is lost.
    MainThreadDispatcher* dispatcher = MainThreadDispatcher::Instance();
    if (!dispatcher) {
        Log::Error("The remote configuration has no MainThreadDispatcher to hand its work to");
        return;
    }
    dispatcher->Enqueue(std::move(action));
}

// Any number but 1 counts as off, so 2 and -1 both give false.
bool IsOne(int value) {
    return value == 1;
}

}  // namespace

// `configData` is kept by reference and written later, so it must outlive the controller, while
// the Halloween switch is copied and from then on changes only here. The members are all
// initialized before the body runs, so even a dependency callback that comes at once finds them
// ready.
RemoteConfigController::RemoteConfigController(RemoteConfigData& configData,
                                               std::function<void()> callback)
    : isEnableHalloween(configData.isEnableHalloween),
      remoteConfigData(configData),
      initCallback(std::move(callback)) {
    InitRemoteServices();
}

RemoteConfigController::~RemoteConfigController() {
    // Dropped first, so that a continuation already queued finds its weak reference expired. After
    // this, `Guarded` work and the hand-written checks do nothing.
    alive_.reset();
    // An id of 0 means not subscribed, so a controller whose fetch never ended leaves the
    // messaging client alone.
    if (!tokenSubscription_ && !messageSubscription_) return;
    MessagingClient& messaging = MessagingClient::Current();
    messaging.Unsubscribe(tokenSubscription_);
    messaging.Unsubscribe(messageSubscription_);
}

std::function<void()> RemoteConfigController::Guarded(std::function<void()> fn) const {
    // A weak reference, because a shared one held by the callback would keep the flag alive and
    // the test would never fail. The test is made when the callback runs, not when it is wrapped.
    std::weak_ptr<bool> alive = alive_;
    return [alive, fn = std::move(fn)] {
        if (!alive.expired() && fn) fn();
    };
}

// Leaves `out` untouched on failure. For " +30 " the trim gives "+30", the plus is taken off and
// 30 is stored.
bool RemoteConfigController::TryParseInt(std::string_view text, int& out) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    std::string_view number = text.substr(begin, end - begin);
    // std::from_chars accepts a minus sign but no plus, so one plus is removed by hand. The test
    // below then refuses "++5" and "+-5", as well as a lone "+".
    bool plus = !number.empty() && number.front() == '+';
    if (plus) number.remove_prefix(1);
    if (number.empty() || number.front() == '+' || (plus && number.front() == '-')) return false;
    int value = 0;
    auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // Both tests are needed: "15.5" parses as 15 without an error but stops at the point, and a
    // number beyond int reports an error.
    if (ec != std::errc() || ptr != number.data() + number.size()) return false;
    out = value;
    return true;
}

void RemoteConfigController::InitRemoteServices() {
    AnalyticsClient::Current().CheckAndFixDependenciesAsync(
        [this, alive = std::weak_ptr(alive_)](DependencyStatus status) {
            // Must come before any member is used, as `this` may be gone by now.
            if (alive.expired()) return;
            if (status != DependencyStatus::Available) {
                Log::Error(std::string("Could not resolve all analytics dependencies: ") +
                           DependencyStatusName(status));
            } else {
                FetchDataAsync();
                // The flag is read and set inside the same queued action, and set only after the
                // event is logged, so a later launch does not log it again.
                Enqueue(Guarded([] {
                    if (ServiceData::playedGame()) return;
                    AnalyticsEvents::LogEvent("campaign_first_open");
                    ServiceData::playedGame(true);
                }));
            }
            // Runs whether the check passed or not, and right after the fetch was asked for, so it
            // is no sign that remote values have arrived.
            if (initCallback) initCallback();
        });
}

void RemoteConfigController::FetchDataAsync() {
    Log::Info("Fetching data...");
    RemoteConfigClient::Current().FetchAsync(kCacheExpirationSeconds,
                                             Guarded([this] { FetchComplete(); }));
}

void RemoteConfigController::FetchComplete() {
    RemoteConfigClient& client = RemoteConfigClient::Current();
    RemoteConfigInfo info = client.info();
    switch (info.lastFetchStatus) {
        // Nothing is applied here, so the start values stay in force.
        case LastFetchStatus::Pending:
            Log::Info("Latest Fetch call still pending.");
            break;
        case LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == FetchFailureReason::Throttled) {
                Log::Info("Fetch throttled until " + info.throttledEndTime);
                // False sends each lookup to the texts cached by an earlier launch.
                UpdateData(false);
                Log::Info("Faild.");
                AnalyticsEvents::LogEvent("remote_config_load_failed", "load_config_failed_message",
                                          "Throttled");
            } else if (info.lastFetchFailureReason == FetchFailureReason::Error) {
                Log::Info("Fetch failed for unknown reason");
                UpdateData(false);
                Log::Info("Faild.");
                AnalyticsEvents::LogEvent("remote_config_load_failed", "load_config_failed_message",
                                          "Error");
            }
            break;
        case LastFetchStatus::Success:
            // Values are read only after activation has ended, and its bool result is not
            // consulted. `info` is captured by copy because the callback may run after this
            // function has returned.
            client.ActivateAsync([this, alive = std::weak_ptr(alive_), info](bool) {
                if (alive.expired()) return;
                Log::Info("Remote data loaded and ready (last fetch time " + info.fetchTime + ").");
                Log::Info("Completed.");
                UpdateData(true);
                AnalyticsEvents::LogEvent("remote_config_load_success");
            });
            break;
    }
    // Stops a second FetchComplete from subscribing twice and overwriting the ids that the
    // destructor needs.
    if (tokenSubscription_ || messageSubscription_) return;  // once per launch
    MessagingClient& messaging = MessagingClient::Current();
    // The token text is not passed on, so the handler gets an empty string and can log only the
    // fact that one came.
    tokenSubscription_ =
        messaging.SubscribeTokenReceived([this, alive = std::weak_ptr(alive_)](const std::string&) {
            // The client may call from its own thread: the note is made on the main one.
            Enqueue([this, alive] {
                if (!alive.expired()) OnTokenReceived(std::string());
            });
        });
    messageSubscription_ = messaging.SubscribeMessageReceived(
        [this, alive = std::weak_ptr(alive_)](const MessagingMessage& message) {
            // The message is copied into the action, since the reference may not outlast the
            // client's call. The controller is tested here, when the action runs, because it may
            // go away while the action waits.
            Enqueue([this, alive, message] {
                if (!alive.expired()) OnMessageReceived(message);
            });
        });
}

void RemoteConfigController::UpdateData(bool isSuccess) {
    Enqueue(Guarded([this, isSuccess] {
        Log::Info("UpdateData");
        // Counts passes over the table, including those after a failed fetch, and not values that
        // changed.
        ++appliedCount_;
        TryParseIntData(isSuccess, "enable_check_internet", "0",
                        [this](int v) { isEnableCheckInternet = IsOne(v); });
        TryParseIntData(isSuccess, "event_halloween_enable", "1",
                        [this](int v) { isEnableHalloween = IsOne(v); });
        // The default is the current value as text, so a failed fetch with nothing cached changes
        // nothing: 10 becomes "10" and is parsed back to 10. A cached "30" would give 30.
        TryParseIntData(isSuccess, "interval_between_two_inter",
                        std::to_string(remoteConfigData.interTimestep),
                        [this](int v) { remoteConfigData.interTimestep = v; });
        // With no bridge the value is dropped and is not applied later in this pass.
        TryParseIntData(isSuccess, "capping_aoa_from_inter", "10", [](int v) {
            if (VelmoBridge* bridge = VelmoBridge::instance()) {
                bridge->SetCappingAoaInter(static_cast<float>(v));
            }
        });
        TryParseIntData(isSuccess, "AOA_enable", "1", [this](int v) { isEnableAoa = IsOne(v); });
        TryParseIntData(isSuccess, "AOA_start_session", "2",
                        [this](int v) { aoaStartSessionShow = v; });
    }));
}

// Ties one key to one target: `onComplete` runs only for a text that parses, so an empty or
// malformed one leaves the target alone. The raw text is logged either way.
void RemoteConfigController::TryParseIntData(bool isSuccess, const std::string& keyConfig,
                                             const std::string& defaultData,
                                             std::function<void(int)> onComplete) {
    std::string text = GetConfigValue(isSuccess, keyConfig, defaultData);
    int value = 0;
    if (TryParseInt(text, value) && onComplete) onComplete(value);
    Log::Info("TryParseIntData: " + keyConfig + " value: " + text);
}

std::string RemoteConfigController::GetConfigValue(bool isSuccess, const std::string& key,
                                                   const std::string& defaultValue) {
    // `defaultValue` counts only on the failure path. After a success the client's text is used as
    // it is, even when it is empty.
    std::string text = isSuccess ? RemoteConfigClient::Current().GetValue(key)
                                 : PreferenceStore::Current().GetString(key, defaultValue);
    if (isSuccess) {
        // The cache of later launches whose fetch fails.
        Enqueue([key, text] { PreferenceStore::Current().SetString(key, text); });
    }
    Log::Info("GetConfigValue: " + key + " value: " + text);
    return text;
}

void RemoteConfigController::OnTokenReceived(const std::string&) {
    Log::Info("Received a messaging registration token");
}

void RemoteConfigController::OnMessageReceived(const MessagingMessage& message) {
    Log::Info("Received a new message from: " + message.from);
}

}  // namespace ph
