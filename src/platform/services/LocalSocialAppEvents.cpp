/*
 * Plays the start of a social SDK with a timer: Init stores the handlers and a due time, and Tick
 * ends the initialisation. ActivateApp counts only after that has succeeded.
 */
#include "platform/services/LocalSocialAppEvents.h"

#include "platform/app/Time.h"
#include "platform/log/Log.h"

namespace ph {

LocalSocialAppEvents::LocalSocialAppEvents(std::string appId, float initDelaySeconds)
    : appId_(std::move(appId)), initDelay_(initDelaySeconds) {}

void LocalSocialAppEvents::Init(std::function<void()> onInitialized,
                                std::function<void(bool)> onVisibilityChanged) {
    initRequested_ = true;
    onInitialized_ = std::move(onInitialized);
    onVisibilityChanged_ = std::move(onVisibilityChanged);
    // The handlers are already replaced here, so a repeated Init swaps them without restarting the
    // delay. After a failed start, it begins a new one.
    if (initialized_ || initPending_) return;
    initPending_ = true;
    initDue_ = Time::unscaledTimeAsDouble() + initDelay_;
}

void LocalSocialAppEvents::Tick() {
    double now = Time::unscaledTimeAsDouble();
    if (!initPending_ || now + 1e-9 < initDue_) return;
    initPending_ = false;
    initialized_ = !appId_.empty();
    if (!initialized_) Log::Warning("The social SDK has no application id in the service settings");
    // Called on failure too, so the handler has to ask IsInitialized for the result.
    if (onInitialized_) onInitialized_();
}

void LocalSocialAppEvents::ActivateApp() {
    if (!initialized_) {
        Log::Warning("The social SDK is not initialised; the activation is not sent");
        return;
    }
    ++activations_;
    Log::Info("Social SDK: app activated");
}

void LocalSocialAppEvents::SetAdvertiserTrackingEnabled(bool enabled) {
    tracking_ = enabled;
}

void LocalSocialAppEvents::SetGameShown(bool shown) {
    if (onVisibilityChanged_) onVisibilityChanged_(shown);
}

}  // namespace ph
