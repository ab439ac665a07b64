/*
 * Leads from a tap through a rewarded ad to a hint. ShowHint asks LevelHint for the next step and
 * either pulses the replay button or places a moving hand over a pin. The hand then stays until
 * OnUpdate finds the level gone or its number of pulled pins changed.
 */
#include "level_ui/HintButton.h"

#include <string>

#include "foundation/progress/UserData.h"
#include "level/pins/PinController.h"
#include "level/state/LevelController.h"
#include "level/state/LevelHint.h"
#include "platform/automation/ObjectLocator.h"
#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/bridge/VelmoBridge.h"

namespace ph {

PH_REGISTER_COMPONENT(HintButton) {
    type.Field("replayButton", &HintButton::replayButton);
    type.Field("handTemplate", &HintButton::handTemplate);
    type.Operation("OnHintTapped", &HintButton::OnHintTapped);
    type.Operation("ShowHint", &HintButton::ShowHint);
}

namespace {

constexpr float kBobSeconds = 0.4f;
constexpr float kHandRise = 0.35f;  // world units above the pin's middle

}  // namespace

void HintButton::OnHintTapped() {
    AnalyticsEvents::LogEvent("hint_btn_interact", "level", UserData::level());
    VelmoBridge* bridge = VelmoBridge::instance();
    if (!bridge) {
        Log::Warning("HintButton: no ad service; no hint");
        return;
    }
    // The reward callback can come after this button has been destroyed, so it holds a handle and
    // not `this`.
    Handle<HintButton> self(this);
    bridge->ShowRewarded(kRewardedPlacement, [self] {
        if (HintButton* button = self.get()) button->ShowHint();
    });
}

void HintButton::ShowHint() {
    LevelController* level = LevelController::instance.get();
    if (!level) return;
    // Done before the next step is known, so an old hand does not linger when the answer is a
    // replay or no pin at all.
    HideHand();
    const HintStep step = LevelHint::Next(*level);
    const std::string number = std::to_string(UserData::level());
    if (step.replay) {
        AnalyticsEvents::LogEvent("hint_replay_offer", "level", number);
        if (SceneObject* replay = replayButton.get()) {
            Tweens::KillTweensOf(replay);
            // A pulse may have been killed half-way, so the scale is reset before the new one
            // starts from it.
            replay->SetLocalScale({1, 1, 1});
            Tweens::Scale(replay, 1.15f, kBobSeconds).WithLoops(6, LoopMode::Yoyo);
        }
        return;
    }
    if (!step.pin) return;
    SceneObject* pinObject = step.pin->object();
    Vec2 at = pinObject->position().xy();
    // The centre of the collider bounds is preferred, as the object's position need not be its
    // middle; the position serves when there are no bounds.
    if (auto bounds = ObjectLocator::ColliderBounds(*pinObject)) at = bounds->center();
    SceneObject* hand = SceneObject::Instantiate(handTemplate, nullptr);
    if (!hand) {
        Log::Error("HintButton: the hand " + handTemplate + " cannot be made");
        return;
    }
    hand->SetPosition({at.x, at.y + kHandRise, 0.0f});
    // The hand moves between 0.35 and 0.14 units (0.35 * 0.4) above that point, with no end of its
    // own, until HideHand destroys it.
    Tweens::Move(hand, {at.x, at.y + kHandRise * 0.4f, 0.0f}, kBobSeconds)
        .WithLoops(-1, LoopMode::Yoyo);
    hand_ = hand;
    // Remembered for OnUpdate: if 2 pins were pulled when the hint appeared, a count of 3 takes
    // the hand away, whichever pin was pulled.
    pullsAtHint_ = level->pulledPins.size();
    AnalyticsEvents::LogEvent(
        "hint_show", "level", number, "pin",
        pinObject->parent() ? pinObject->parent()->name() : pinObject->name());
}

void HintButton::OnUpdate() {
    if (!hand_) return;
    LevelController* level = LevelController::instance.get();
    if (!level || level->pulledPins.size() != pullsAtHint_) HideHand();
}

void HintButton::HideHand() {
    if (SceneObject* hand = hand_.get()) SceneObject::Destroy(hand);
    // Cleared so that OnUpdate returns at once until another hand is shown.
    hand_.reset();
}

}  // namespace ph
