#pragma once

#include <functional>
#include <string>

#include "platform/core/Color.h"
#include "platform/scene/Handle.h"

namespace ph {

class SceneObject;
class TextLabel;

// What the local ad network puts on the screen: the full-screen ad (an
// "Advertisement" panel over everything, the ad itself, a countdown and a
// close button that appears when the countdown ends) and the banner strip at
// the bottom of the screen. Both are overlay canvases kept across scene
// loads, above every canvas of the game; the full-screen one swallows every
// tap that is not on its own controls.
class LocalAdView {
  public:
    static constexpr int kFullscreenSortingOrder = 32000;
    static constexpr int kBannerSortingOrder = 31000;
    static constexpr float kBannerHeight = 150.0f;

    LocalAdView() = default;
    ~LocalAdView();
    LocalAdView(const LocalAdView&) = delete;
    LocalAdView& operator=(const LocalAdView&) = delete;

    enum class Kind { Interstitial = 0, Rewarded = 1, AppOpen = 2 };

    // Builds the full-screen ad; `onClose` runs when the close button is
    // tapped, `onClick` when the ad itself is.
    void ShowFullscreen(Kind kind, std::function<void()> onClose, std::function<void()> onClick);
    void ShowFullscreen(bool rewarded, std::function<void()> onClose,
                        std::function<void()> onClick) {
        ShowFullscreen(rewarded ? Kind::Rewarded : Kind::Interstitial, std::move(onClose),
                       std::move(onClick));
    }
    // The countdown text ("Close in 3", "Reward in 12") and the close button.
    void UpdateFullscreen(int secondsLeft, bool closeAvailable, bool rewardGranted);
    void HideFullscreen();

    void ShowBanner(Color background, std::function<void()> onClick);
    void HideBanner();

    // --- for tests and the automation driver ---
    SceneObject* fullscreen() const { return fullscreen_.get(); }
    SceneObject* closeButton() const { return closeButton_.get(); }
    SceneObject* creative() const { return creative_.get(); }
    SceneObject* banner() const { return banner_.get(); }
    std::string countdownText() const;

  private:
    Handle<SceneObject> fullscreen_;
    Handle<SceneObject> closeButton_;
    Handle<SceneObject> creative_;
    Handle<TextLabel> countdown_;
    Handle<SceneObject> banner_;
    bool rewarded_ = false;
};

}  // namespace ph
