/*
 * Builds and removes two overlays, a full-screen ad and a banner strip, out of scene objects with
 * images, buttons and labels. It keeps no clock and makes no decisions: the caller passes in tap
 * callbacks when showing an ad and then feeds the countdown and flags through UpdateFullscreen.
 * Handles to the roots and the changing parts link these calls. Without a current engine nothing
 * is built, and updates find empty handles and do nothing.
 */
#include "platform/services/LocalAdView.h"

#include "platform/app/Engine.h"
#include "platform/core/Vec2.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/OverlayBuilder.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"

namespace ph {
namespace {

constexpr Color kBackdrop{0.06f, 0.06f, 0.09f, 0.97f};
constexpr Color kCreative{0.20f, 0.55f, 0.85f, 1.0f};
constexpr Color kCloseButton{0.92f, 0.92f, 0.95f, 1.0f};
constexpr Color kBannerCreative{0.98f, 0.78f, 0.22f, 1.0f};
constexpr Color kDarkText{0.10f, 0.10f, 0.14f, 1.0f};

SceneObject* Child(SceneObject* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                   Vec2 pivot, Vec2 size, Vec2 position) {
    return OverlayBuilder::Child(parent, name, anchorMin, anchorMax, pivot, size, position);
}

TextLabel* Label(SceneObject* o, const std::string& text, int fontSize, Color color) {
    return OverlayBuilder::Label(o, text, fontSize, color);
}

SceneObject* CanvasRoot(const std::string& name, int sortingOrder) {
    return OverlayBuilder::Canvas(name, sortingOrder);
}

// Destroys the object only while an engine is current, since the view's destructor may run without
// one. The handle is cleared either way, so a second call does nothing.
void Remove(Handle<SceneObject>& handle) {
    if (SceneObject* o = handle.get(); o && Engine::Current()) SceneObject::Destroy(o);
    handle.reset();
}

}  // namespace

LocalAdView::~LocalAdView() {
    HideFullscreen();
    HideBanner();
}

// Replaces any full-screen ad already up. The callbacks move into the buttons, and closing is left
// to the caller: a tap on the close button hides nothing by itself.
void LocalAdView::ShowFullscreen(Kind kind, std::function<void()> onClose,
                                 std::function<void()> onClick) {
    HideFullscreen();
    if (!Engine::Current()) return;
    const bool rewarded = kind == Kind::Rewarded;
    // Kept for UpdateFullscreen, which words the countdown differently for a rewarded ad.
    rewarded_ = rewarded;
    const char* rootName = kind == Kind::Rewarded  ? "LocalRewardedAd"
                           : kind == Kind::AppOpen ? "LocalAppOpenAd"
                                                   : "LocalInterstitialAd";
    SceneObject* root = CanvasRoot(rootName, kFullscreenSortingOrder);
    if (!root) return;
    // Stored before the children are built, because HideFullscreen removes the ad through this
    // handle.
    fullscreen_ = root;

    // Covers the whole screen and catches every tap, so nothing of the game
    // underneath can be touched while the ad is up.
    SceneObject* backdrop = Child(root, "Backdrop", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Anchors in opposite corners with a size of 0 stretch the image over its whole parent.
    backdrop->AddComponent<Image>()->color = kBackdrop;

    SceneObject* header = Child(root, "Header", {0, 1}, {1, 1}, {0.5f, 1}, {0, 160}, {0, -60});
    Label(header, "Advertisement", 64, Color::White());

    SceneObject* creative =
        Child(root, "Creative", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 1300}, {0, -40});
    creative->AddComponent<Image>()->color = kCreative;
    creative->AddComponent<Button>()->onTap.Add(std::move(onClick));
    creative_ = creative;
    // The size adds to the anchored span, so -80 makes the title 820 wide inside the 900 wide
    // creative.
    SceneObject* title =
        Child(creative, "Title", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-80, 300}, {0, 120});
    const char* titleText = rewarded                ? "Watch to earn\nyour reward"
                            : kind == Kind::AppOpen ? "Welcome back\nlocal app-open ad"
                                                    : "PinHaven\nlocal test ad";
    Label(title, titleText, 84, Color::White());
    SceneObject* note = Child(creative, "Note", {0, 0}, {1, 0}, {0.5f, 0}, {-80, 120}, {0, 60});
    Label(note, "No ad network is connected; this ad is shown by the game itself.", 34,
          Color::White())
        ->wrap = true;

    SceneObject* countdown =
        Child(root, "Countdown", {1, 1}, {1, 1}, {1, 1}, {420, 110}, {-40, -200});
    countdown_ = Label(countdown, "", 48, Color::White());
    countdown_->alignment = TextAlign::Right;

    SceneObject* close = Child(root, "CloseButton", {1, 1}, {1, 1}, {1, 1}, {130, 130}, {-40, -40});
    close->AddComponent<Image>()->color = kCloseButton;
    close->AddComponent<Button>()->onTap.Add(std::move(onClose));
    SceneObject* cross = Child(close, "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Label(cross, "X", 64, kDarkText);
    // Starts hidden until UpdateFullscreen reports that closing is allowed.
    close->SetActive(false);
    closeButton_ = close;
}

// Meant to be called every frame, so it touches the label and button only when something changes.
// With 3 seconds left a rewarded ad reads "Reward in 3" and another one "Close in 3"; a rewarded
// ad at 0 without a grant shows no text.
void LocalAdView::UpdateFullscreen(int secondsLeft, bool closeAvailable, bool rewardGranted) {
    if (TextLabel* label = countdown_.get()) {
        std::string text;
        if (rewarded_) {
            text = rewardGranted     ? "Reward earned"
                   : secondsLeft > 0 ? "Reward in " + std::to_string(secondsLeft)
                                     : "";
        } else if (!closeAvailable && secondsLeft > 0) {
            text = "Close in " + std::to_string(secondsLeft);
        }
        if (label->text != text) label->SetText(text);
    }
    if (SceneObject* close = closeButton_.get(); close && close->activeSelf() != closeAvailable) {
        close->SetActive(closeAvailable);
    }
}

// Only the root is destroyed; the other handles point into its tree and are just cleared, so a
// late update finds nothing to change.
void LocalAdView::HideFullscreen() {
    Remove(fullscreen_);
    closeButton_.reset();
    creative_.reset();
    countdown_.reset();
}

// Unlike ShowFullscreen, a second call keeps the existing strip and drops the new colour and
// callback. Call HideBanner first to change either.
void LocalAdView::ShowBanner(Color background, std::function<void()> onClick) {
    if (banner_) return;
    if (!Engine::Current()) return;
    SceneObject* root = CanvasRoot("LocalBanner", kBannerSortingOrder);
    if (!root) return;
    banner_ = root;
    SceneObject* strip =
        Child(root, "Strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, kBannerHeight}, {0, 0});
    strip->AddComponent<Image>()->color = background;
    // Being 20 lower than the strip and centred in it, the creative leaves 10 units of the
    // background colour visible above and below.
    SceneObject* creative = Child(strip, "Creative", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                  {1000, kBannerHeight - 20}, {0, 0});
    creative->AddComponent<Image>()->color = kBannerCreative;
    creative->AddComponent<Button>()->onTap.Add(std::move(onClick));
    SceneObject* text = Child(creative, "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Label(text, "Advertisement  -  local test banner", 44, kDarkText);
}

void LocalAdView::HideBanner() {
    Remove(banner_);
}

// Empty both when no ad is up and when the ad shows no countdown.
std::string LocalAdView::countdownText() const {
    const TextLabel* label = countdown_.get();
    return label ? label->text : std::string();
}

}  // namespace ph
