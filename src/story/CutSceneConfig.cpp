/*
 * Plays the steps of one story scene as a chain of callbacks. PlayAnimation starts the current
 * step, its completion reaches OnStepCompleted, and that either advances `animationIndex` and
 * fades to the next step or calls EndScene. SetAnimation must run first, since playing uses the
 * resolved handles and not the names. The callbacks hold a raw `this` guarded by `owner`, so the
 * config must stay at the same address while one is pending.
 */
#include "story/CutSceneConfig.h"

#include <memory>

#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/SkeletonPlayer.h"
#include "services/analytics/AnalyticsEvents.h"
#include "story/ScreenFade.h"

namespace ph {

PH_REGISTER_RECORD(CutSceneConfig) {
    type.Field("listAnimationSteps", &CutSceneConfig::listAnimationSteps);
    type.Field("onSceneCompleted", &CutSceneConfig::onSceneCompleted);
}

namespace {

constexpr const char* kStepAnimation = "animation";

std::string NameOf(const SkeletonPlayer* step) {
    return step ? step->object()->name() : std::string();
}

}  // namespace

void CutSceneConfig::StartAnimation(SkeletonPlayer* animation, std::function<void()> onComplete) {
    if (!animation) return;
    // The flag is shared because copies of the listener must see the same value; the listener is
    // not removed, so the flag is what limits it to one call.
    auto fired = std::make_shared<bool>(false);
    animation->AddCompleteListener([fired, onComplete](const TrackEntry&) {
        if (*fired) return;
        *fired = true;
        if (onComplete) onComplete();
    });
    // Activation and playback come after the subscription, so a completion cannot arrive before
    // its listener is there.
    animation->object()->SetActive(true);
    animation->AddAnimation(0, kStepAnimation, false, 0.0f);
}

void CutSceneConfig::SetAnimation(const std::vector<Handle<SkeletonPlayer>>& listAnimations) {
    // Starts from empty handles, so calling this again rebuilds the whole list and keeps nothing
    // from an earlier call.
    animations.assign(listAnimationSteps.size(), Handle<SkeletonPlayer>());
    for (size_t j = 0; j < listAnimationSteps.size(); ++j) {
        for (const Handle<SkeletonPlayer>& candidate : listAnimations) {
            if (candidate && candidate->object()->name() == listAnimationSteps[j]) {
                // The search does not stop at a match: when two objects carry the same name, the
                // later one is used.
                animations[j] = candidate;
            }
        }
        if (!animations[j]) {
            Log::Error("CutSceneConfig: step \"" + listAnimationSteps[j] +
                       "\" names no animation object of the scene");
        }
    }
}

SkeletonPlayer* CutSceneConfig::Step(int index) const {
    if (index < 0 || index >= static_cast<int>(animations.size())) return nullptr;
    return animations[static_cast<size_t>(index)].get();
}

std::string CutSceneConfig::CurrentStepName() const {
    // Reads the authored names and not the handles, so a step whose object was not found still has
    // a name.
    if (animationIndex >= 0 && animationIndex < static_cast<int>(listAnimationSteps.size()))
        return listAnimationSteps[static_cast<size_t>(animationIndex)];
    return {};
}

void CutSceneConfig::PlayListAnimations(bool showFade) {
    if (!showFade) {
        PlayAnimation();
        return;
    }
    Handle<Component> self = owner;
    ScreenFade::CoverThen([this, self] {
        if (!self) return;
        PlayAnimation();
        ScreenFade::Reveal();
    });
}

void CutSceneConfig::PlayAnimation() {
    if (animations.empty()) {
        Log::Error("CutSceneConfig: a story scene without steps ends at once");
        EndScene();
        return;
    }
    if (animationIndex > 0) {
        if (SkeletonPlayer* previous = Step(animationIndex - 1))
            previous->object()->SetActive(false);
    }
    // The index is copied into the callback, so that a late completion can be told from one of the
    // current step.
    const int step = animationIndex;
    SkeletonPlayer* animation = Step(step);
    Handle<Component> self = owner;
    if (!animation) {
        // A hole in the steps: go on rather than leave the player stuck.
        OnStepCompleted(step);
        return;
    }
    StartAnimation(animation, [this, self, step] {
        if (self) OnStepCompleted(step);
    });
    AnalyticsEvents::LogEvent("cutscene_" + NameOf(animation) + "_start");
}

void CutSceneConfig::OnStepCompleted(int step) {
    // After step 0 completes, `animationIndex` is 1, so another completion of step 0 is dropped
    // here and cannot skip a step.
    if (isEnding || step != animationIndex) return;
    if (SkeletonPlayer* finished = Step(step)) {
        AnalyticsEvents::LogEvent("cutscene_" + NameOf(finished) + "_complete");
    }
    // With three steps, completing step 2 ends the scene, while step 1 moves on to 2 behind a
    // fade.
    if (step >= static_cast<int>(animations.size()) - 1) {
        EndScene();
        return;
    }
    animationIndex += 1;
    PlayListAnimations(true);
}

void CutSceneConfig::ForceEnd() {
    if (isEnding) return;
    EndScene();
}

void CutSceneConfig::EndScene() {
    // Set before the fade starts, so completions and skips during the fade are ignored. It is not
    // reset here, so a config that has ended cannot be skipped or advanced again.
    isEnding = true;
    Handle<Component> self = owner;
    ScreenFade::CoverThen([this, self] {
        if (!self) return;
        // The current step, and the one before when the end came during the
        // fade between two steps.
        for (const Handle<SkeletonPlayer>& step : animations) {
            if (step) step->object()->SetActive(false);
        }
        animationIndex = static_cast<int>(animations.size()) - 1;
        // Runs after the steps are hidden, because the callback may start the next story scene at
        // once and hiding afterwards could switch off an object both scenes use. The reveal comes
        // last, so the change happens under the cover.
        onSceneCompleted.Invoke();
        ScreenFade::Reveal();
    });
}

}  // namespace ph
