/*
 * Builds tweens from a getter and a setter that capture the component's raw pointer; the component
 * is also passed as the target, which ties the tween to its lifetime. A null component gives a
 * default Tween.
 */
#include "platform/render/RenderTweens.h"

#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace ph {

Tween RenderTweens::Fade(SpriteRenderer* sprite, float alpha, float duration) {
    if (!sprite) return {};
    return Tweens::FloatValue(
        sprite, [sprite] { return sprite->color.a; }, [sprite](float a) { sprite->color.a = a; },
        alpha, duration);
}

// Writes the whole colour, so a Fade running on the same sprite writes color.a as well.
Tween RenderTweens::Tint(SpriteRenderer* sprite, Color color, float duration) {
    if (!sprite) return {};
    return Tweens::ColorValue(
        sprite, [sprite] { return sprite->color; }, [sprite](Color c) { sprite->color = c; }, color,
        duration);
}

Tween RenderTweens::OrthographicSize(Camera* camera, float size, float duration) {
    if (!camera) return {};
    return Tweens::FloatValue(
        camera, [camera] { return camera->orthographicSize; },
        [camera](float s) { camera->orthographicSize = s; }, size, duration);
}

}  // namespace ph
