#include "level/state/SoundThrottle.h"

#include "foundation/sound/SoundManager.h"
#include "foundation/sound/Vibration.h"
#include "platform/app/Time.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tweens.h"

namespace ph {
namespace {

constexpr float kShowerThrottle = 0.05f;  // coin and item sounds
constexpr float kLockOut = 3.0f;          // fire meeting water

}  // namespace

void SoundThrottle::PlayShower(int effect, bool isMute, float& nextPlay) {
    const float now = Time::time();
    if (now < nextPlay) return;
    nextPlay = now + kShowerThrottle;
    if (!isMute && SoundManager::instance) SoundManager::instance->PlaySound(effect);
    Vibration::VibratePeek();
}

void SoundThrottle::PlayLockedOut(int effect, bool& lockedOut, Component& owner) {
    if (lockedOut) return;
    lockedOut = true;
    if (SoundManager::instance) SoundManager::instance->PlaySound(effect);
    // A one-shot timer of the owner: it never outlives the flag it clears.
    Tweens::DelayedCall(&owner, kLockOut, [&lockedOut] { lockedOut = false; });
}

}  // namespace ph
