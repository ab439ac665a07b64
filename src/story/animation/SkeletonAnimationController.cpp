/*
 * Both ways of playing fire onStart and finish through ForceComplete, using the SkeletonPlayer
 * looked up on this object. Play leaves the start to CutSceneConfig, while PlayFinishAnimation
 * adds its own completion listener so that it can freeze the skeleton before completing.
 */
#include "story/animation/SkeletonAnimationController.h"

#include <memory>

#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/SkeletonPlayer.h"
#include "story/CutSceneConfig.h"

namespace ph {

PH_REGISTER_COMPONENT(SkeletonAnimationController) {
    type.Inherits<AnimationController>();
}

SkeletonPlayer* SkeletonAnimationController::Skeleton() {
    SkeletonPlayer* skeleton = object()->GetComponent<SkeletonPlayer>();
    if (!skeleton) {
        Log::Warning("SkeletonAnimationController: \"" + object()->name() + "\" has no skeleton");
    }
    return skeleton;
}

void SkeletonAnimationController::Play() {
    onStart.Invoke();
    Handle<SkeletonAnimationController> self(this);
    CutSceneConfig::StartAnimation(Skeleton(), [self] {
        if (SkeletonAnimationController* c = self.get()) c->ForceComplete();
    });
}

void SkeletonAnimationController::PlayFinishAnimation() {
    onStart.Invoke();
    SkeletonPlayer* skeleton = Skeleton();
    if (!skeleton) return;
    Handle<SkeletonAnimationController> self(this);
    // Shared by all copies of the listener, so only the first completion it hears ends the piece.
    auto fired = std::make_shared<bool>(false);
    // Added before the animation is set, so the listener is in place for its completion.
    skeleton->AddCompleteListener([self, fired](const TrackEntry&) {
        SkeletonAnimationController* c = self.get();
        if (!c || *fired) return;
        *fired = true;
        // A time scale of zero stops playback, which holds the pose while the completion events
        // run.
        if (SkeletonPlayer* s = c->object()->GetComponent<SkeletonPlayer>()) s->SetTimeScale(0.0f);
        c->ForceComplete();
    });
    // A piece kept inactive until the finish scene becomes visible here.
    object()->SetActive(true);
    skeleton->SetAnimation(0, "animation", false);
}

}  // namespace ph
