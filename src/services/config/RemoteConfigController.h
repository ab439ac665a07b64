#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "services/config/RemoteConfigData.h"

namespace ph {

struct MessagingMessage;

// The tuning values that change without a release, fetched once per launch
// from the remote-config client and applied to the objects that use them:
//
//   "enable_check_internet"      -> isEnableCheckInternet (exactly 1 is true)
//   "event_halloween_enable"     -> isEnableHalloween     (exactly 1 is true)
//   "interval_between_two_inter" -> remoteConfigData.interTimestep
//   "capping_aoa_from_inter"     -> the app-open capping (VelmoBridge::SetCappingAoaInter)
//   "AOA_enable"                 -> isEnableAoa           (exactly 1 is true)
//   "AOA_start_session"          -> aoaStartSessionShow
//
// Every text is kept in the preference store under its key after a
// successful fetch; a throttled or failed fetch applies those cached texts
// (or each key's default text when it was never fetched). A text that is
// not a whole decimal number leaves its target as it is. Values are applied
// through the MainThreadDispatcher, a frame or more after the fetch ends, so
// screens that start before see the start values.
//
// Made by the service root when it starts (one per launch); it starts the
// analytics client's dependency check at once, fetches when it passes, and
// logs "campaign_first_open" on the first such launch of an install.
// Readers reach it through GameServiceController::instance()->configController().
class RemoteConfigController {
  public:
    static constexpr double kCacheExpirationSeconds = 0.0;

    RemoteConfigController(RemoteConfigData& configData,
                           std::function<void()> initCallback = nullptr);
    ~RemoteConfigController();
    RemoteConfigController(const RemoteConfigController&) = delete;
    RemoteConfigController& operator=(const RemoteConfigController&) = delete;

    bool isEnableHalloween = true;
    int aoaStartSessionShow = 2;
    bool isEnableAoa = true;
    bool isEnableCheckInternet = false;
    RemoteConfigData& remoteConfigData;
    std::function<void()> initCallback;

    void InitRemoteServices();
    void FetchDataAsync();
    void FetchComplete();
    void UpdateData(bool isSuccess);
    void TryParseIntData(bool isSuccess, const std::string& keyConfig,
                         const std::string& defaultData, std::function<void(int)> onComplete);
    std::string GetConfigValue(bool isSuccess, const std::string& key,
                               const std::string& defaultValue);
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const MessagingMessage& message);

    // A whole decimal number with an optional sign and white space around
    // it ("30", " -2 "); "15.5", "abc", "" and numbers beyond int are not.
    static bool TryParseInt(std::string_view text, int& out);

    // How many times the key table has been applied this launch (the
    // automation driver's "remote_config" answer).
    int appliedCount() const { return appliedCount_; }

  private:
    // Wraps a continuation so that it does nothing once this controller is gone.
    std::function<void()> Guarded(std::function<void()> fn) const;

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    int tokenSubscription_ = 0;
    int messageSubscription_ = 0;
    int appliedCount_ = 0;
};

}  // namespace ph
