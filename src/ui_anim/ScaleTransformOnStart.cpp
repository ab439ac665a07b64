#include "ui_anim/ScaleTransformOnStart.h"

#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace ph {

PH_REGISTER_COMPONENT(ScaleTransformOnStart) {
    type.Field("targetScale", &ScaleTransformOnStart::targetScale);
    type.Field("duration", &ScaleTransformOnStart::duration);
}

namespace {
// Not quite nothing: a zero scale cannot be turned back into a size.
constexpr float kHiddenScale = 0.0001f;
}  // namespace

void ScaleTransformOnStart::OnEnable() {
    SceneObject* o = object();
    float rest = o->localScale().x;
    // An unfinished pop-in would fight the new one.
    popIn_.Kill();
    o->SetLocalScale({kHiddenScale, kHiddenScale, kHiddenScale});
    Sequence pop = Tweens::NewSequence(o);
    pop.Append(Tweens::Scale(o, rest + targetScale, duration).WithEase(Ease::OutBack))
        .Append(Tweens::Scale(o, rest, duration * 0.5f).WithEase(Ease::Linear));
    popIn_ = pop;
}

}  // namespace ph
