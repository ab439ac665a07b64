/*
 * Restarts a grow-and-fade animation on each activation, from its starting scale and alpha.
 */
#include "foundation/fx/TapRipple.h"

#include "platform/reflection/TypeBuilder.h"
#include "platform/render/RenderTweens.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace ph {

PH_REGISTER_COMPONENT(TapRipple) {
    type.Field("startScale", &TapRipple::startScale);
    type.Field("endScale", &TapRipple::endScale);
    type.Field("startAlpha", &TapRipple::startAlpha);
    type.Field("duration", &TapRipple::duration);
}

void TapRipple::OnEnable() {
    SceneObject* ring = object();
    // A second tap within the default 0.35 s finds the old tweens unfinished; they would compete
    // with the new ones.
    Tweens::KillTweensOf(ring);
    ring->SetLocalScale({startScale, startScale, startScale});
    Tweens::Scale(ring, endScale, duration).WithEase(Ease::OutQuad).InUnscaledTime();
    if (SpriteRenderer* sprite = ring->GetComponent<SpriteRenderer>()) {
        // The fade is tied to the sprite, not the ring, so it is killed separately.
        Tweens::KillTweensOf(sprite);
        sprite->SetAlpha(startAlpha);
        RenderTweens::Fade(sprite, 0.0f, duration).WithEase(Ease::Linear).InUnscaledTime();
    }
}

}  // namespace ph
