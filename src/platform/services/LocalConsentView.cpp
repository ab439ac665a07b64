/*
 * Builds a modal form out of scene objects and holds it through one handle to its root canvas.
 * Show first takes down a form that is already up, then makes the canvas, a dim backdrop, the
 * panel with its texts and two buttons that carry the caller's callbacks. A tap just runs its
 * callback: the form stays up until the owner calls Hide or is destroyed.
 */
#include "platform/services/LocalConsentView.h"

#include "platform/app/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OverlayBuilder.h"
#include "platform/ui/TextLabel.h"

namespace ph {
namespace {

constexpr Color kDim{0.06f, 0.04f, 0.10f, 0.75f};
constexpr Color kCream{1.0f, 0.957f, 0.871f, 1.0f};  // #FFF4DE
constexpr Color kInk{0.169f, 0.129f, 0.251f, 1.0f};  // #2B2140

using B = OverlayBuilder;

// Falls back to a flat colour when the sprite does not load, so a missing picture never leaves the
// caller without an Image.
Image* SpriteImage(SceneObject* o, const char* sprite, Color fallback) {
    auto* image = o->AddComponent<Image>();
    if (std::shared_ptr<Sprite> s = Sprite::Load(sprite)) {
        image->sprite = AssetRef<Sprite>(std::move(s), sprite);
        image->imageType = ImageType::Sliced;
    } else {
        image->color = fallback;  // the panel still reads without its art
    }
    return image;
}

SceneObject* ChoiceButton(SceneObject* panel, const std::string& name, const char* text,
                          const char* sprite, Color fallback, float x,
                          std::function<void()> onTap) {
    SceneObject* o = B::Child(panel, name, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {380, 170}, {x, 70});
    SpriteImage(o, sprite, fallback);
    o->AddComponent<ph::Button>()->onTap.Add(std::move(onTap));
    SceneObject* label = B::Child(o, "Text", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 6});
    TextLabel* l = B::Label(label, text, 60, Color::White());
    l->outlineWidth = 5;
    l->outlineColor = kInk;
    return o;
}

}  // namespace

LocalConsentView::~LocalConsentView() {
    Hide();
}

void LocalConsentView::Show(std::function<void()> onAccept, std::function<void()> onDecline) {
    // A second Show replaces the form. Without this the old canvas would stay on the screen with
    // no handle left to remove it.
    Hide();
    // Without an engine, or without a canvas below, nothing is shown and neither callback is
    // called; showing() then stays false.
    if (!Engine::Current()) return;
    SceneObject* root = B::Canvas("LocalConsentForm", kSortingOrder);
    if (!root) return;
    root_ = root;
    SceneObject* dim = B::Child(root, "Backdrop", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    dim->AddComponent<Image>()->color = kDim;  // catches every tap outside the panel

    SceneObject* panel =
        B::Child(root, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 1040}, {0, 0});
    SpriteImage(panel, "sprites/ui/panel", kCream);

    SceneObject* title = B::Child(panel, "Title", {0, 1}, {1, 1}, {0.5f, 1}, {-80, 120}, {0, -60});
    B::Label(title, "Your privacy", 72, kInk);

    // Measured from the top of the 1040 high panel, the text runs from 210 to 770, and the buttons
    // begin at 1040 - 70 - 170 = 800. A longer text has to fit that space.
    SceneObject* body = B::Child(panel, "Body", {0, 1}, {1, 1}, {0.5f, 1}, {-120, 560}, {0, -210});
    TextLabel* text = B::Label(body,
                               "PinHaven and its ad and analytics partners would like to use "
                               "data from this device to show ads that suit you and to learn "
                               "how the game is played.\n\nYou can play either way; your "
                               "choice is kept on this device.",
                               42, kInk);
    text->wrap = true;
    text->bold = false;

    // Buttons 380 wide centred at -205 and 205 span -395 to -15 and 15 to 395, which leaves 30
    // between them.
    ChoiceButton(panel, "ButtonDecline", "DECLINE", "sprites/ui/button_grey",
                 {0.72f, 0.72f, 0.78f, 1}, -205, std::move(onDecline));
    ChoiceButton(panel, "ButtonAccept", "ACCEPT", "sprites/ui/button_green",
                 {0.36f, 0.82f, 0.42f, 1}, 205, std::move(onAccept));
}

void LocalConsentView::Hide() {
    // The handle can be empty, and the view can outlive the engine; in both cases only the handle
    // is cleared.
    if (SceneObject* o = root_.get(); o && Engine::Current()) SceneObject::Destroy(o);
    root_.reset();
}

}  // namespace ph
