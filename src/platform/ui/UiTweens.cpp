/*
 * Builds each tween from a getter and a setter that capture the widget's raw pointer, with the
 * widget passed along as the tween's target. A null widget gives a default-constructed Tween, so
 * callers still get an object back.
 */
#include "platform/ui/UiTweens.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace ph {

Tween UiTweens::Fade(Graphic* graphic, float alpha, float duration) {
    if (!graphic) return {};
    return Tweens::FloatValue(
        graphic, [graphic] { return graphic->color.a; },
        [graphic](float a) { graphic->color.a = a; }, alpha, duration);
}

// Writes the whole colour, alpha included, so it competes with a Fade running on the same graphic.
Tween UiTweens::Tint(Graphic* graphic, Color color, float duration) {
    if (!graphic) return {};
    return Tweens::ColorValue(
        graphic, [graphic] { return graphic->color; }, [graphic](Color c) { graphic->color = c; },
        color, duration);
}

Tween UiTweens::FillAmount(Image* image, float amount, float duration) {
    if (!image) return {};
    return Tweens::FloatValue(
        image, [image] { return image->fillAmount; }, [image](float a) { image->SetFillAmount(a); },
        amount, duration);
}

// Uses the accessors rather than the field, so each step also moves the object and picks up moves
// made elsewhere.
Tween UiTweens::MoveAnchored(UiRect* rect, Vec2 position, float duration) {
    if (!rect) return {};
    return Tweens::Vec2Value(
        rect, [rect] { return rect->AnchoredPosition(); },
        [rect](Vec2 p) { rect->SetAnchoredPosition(p); }, position, duration);
}

// SetAnchoredX rereads y at each step, which lets an x tween and a y tween run together.
Tween UiTweens::MoveAnchoredX(UiRect* rect, float x, float duration) {
    if (!rect) return {};
    return Tweens::FloatValue(
        rect, [rect] { return rect->AnchoredPosition().x; },
        [rect](float v) { rect->SetAnchoredX(v); }, x, duration);
}

Tween UiTweens::MoveAnchoredY(UiRect* rect, float y, float duration) {
    if (!rect) return {};
    return Tweens::FloatValue(
        rect, [rect] { return rect->AnchoredPosition().y; },
        [rect](float v) { rect->SetAnchoredY(v); }, y, duration);
}

Tween UiTweens::Resize(UiRect* rect, Vec2 size, float duration) {
    if (!rect) return {};
    return Tweens::Vec2Value(
        rect, [rect] { return rect->size; }, [rect](Vec2 s) { rect->size = s; }, size, duration);
}

}  // namespace ph
