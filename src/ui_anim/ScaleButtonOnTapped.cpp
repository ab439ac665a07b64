/*
 * Records the resting scale on creation and subscribes to the button's tap, which punches the
 * scale. Without a button it logs a warning, and only a direct call to OnTapped punches.
 */
#include "ui_anim/ScaleButtonOnTapped.h"

#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"

namespace ph {

PH_REGISTER_COMPONENT(ScaleButtonOnTapped) {
    type.Field("initScale", &ScaleButtonOnTapped::initScale);
    type.Operation("OnTapped", &ScaleButtonOnTapped::OnTapped);
}

void ScaleButtonOnTapped::OnCreate() {
    initScale = object()->localScale();
    Button* button = object()->GetComponent<Button>();
    if (!button) {
        Log::Warning("ScaleButtonOnTapped on \"" + object()->Path() + "\" has no button to punch");
        return;
    }
    Handle<ScaleButtonOnTapped> self(this);
    button->onTap.Add([self] {
        if (ScaleButtonOnTapped* punch = self.get()) punch->OnTapped();
    });
}

void ScaleButtonOnTapped::OnTapped() {
    SceneObject* o = object();
    // Stopped before the reset, or the old punch would keep writing its scale over the new one.
    Tweens::KillTweensOf(o);
    o->SetLocalScale(initScale);
    // The strength is 8 % of the resting scale on each axis: 0.16 for a scale of 2.
    Tweens::PunchScale(o, initScale * 0.08f, 0.5f, 5, 1.0f).WithEase(Ease::Linear);
}

}  // namespace ph
