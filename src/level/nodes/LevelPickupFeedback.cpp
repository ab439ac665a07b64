// The level's answer to a piece taken in (Utilities::CheckCoinFx): the item
// sound for anything but a coin; for a coin the coin sound and a coin effect
// that flies from the piece to the coin counter over 1 s. Registered with the
// shared utilities at start-up, so they need not know the level.

#include "foundation/camera/CameraMainRef.h"
#include "foundation/utilities/Utilities.h"
#include "level/nodes/FxFactory.h"
#include "level/state/LevelController.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace ph {
namespace {

void AnswerPickup(const SceneObject* object, bool isCoin, bool isMute) {
    LevelController* level = LevelController::instance.get();
    if (!isCoin) {
        if (level) level->PlaySoundItem(isMute);
        return;
    }
    if (level) level->PlaySoundCoin(isMute);
    FxFactory* factory = FxFactory::Instance();
    if (!factory) return;
    const Vec3 at = object->position();
    SceneObject* coin = factory->SpawnFx(factory->fx_coin.get(), {at.x, at.y});
    if (!coin) return;
    const Vec2 counter = CameraMainRef::targetCoinPosition;
    Tweens::Move(coin, {counter.x, counter.y, 0.0f}, 1.0f)
        .WithEase(Ease::Linear)
        .WhenCompleted([coin] { coin->SetActive(false); });
}

[[maybe_unused]] const bool kRegistered = [] {
    Utilities::SetPickupFeedback(AnswerPickup);
    return true;
}();

}  // namespace
}  // namespace ph
