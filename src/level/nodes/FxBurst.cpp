/*
 * Starts its scale, turn and fade tweens together when enabled, all with the same duration, and
 * destroys the object when the scale tween completes.
 */
#include "level/nodes/FxBurst.h"

#include "platform/reflection/TypeBuilder.h"
#include "platform/render/RenderTweens.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tweens.h"

namespace ph {

PH_REGISTER_COMPONENT(FxBurst) {
    type.Field("duration", &FxBurst::duration);
    type.Field("startScale", &FxBurst::startScale);
    type.Field("endScale", &FxBurst::endScale);
    type.Field("spin", &FxBurst::spin);
}

void FxBurst::OnEnable() {
    SceneObject* o = object();
    o->SetLocalScale({startScale, startScale, startScale});
    Tweens::Scale(o, endScale, duration).WithEase(Ease::OutCubic).WhenCompleted([o] {
        SceneObject::Destroy(o);
    });
    if (spin != 0.0f) {
        Tweens::RotateLocalZ(o, spin, duration).AsRelative().WithEase(Ease::Linear);
    }
    for (SpriteRenderer* sprite : o->GetComponentsInChildren<SpriteRenderer>()) {
        // The fade lags behind the swelling: halfway through, the default scale is already 0.4 +
        // 0.875 = 1.275, while a sprite keeps 75% of its starting alpha.
        RenderTweens::Fade(sprite, 0.0f, duration).WithEase(Ease::InQuad);
    }
}

}  // namespace ph
