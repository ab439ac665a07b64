/*
 * Looks up one skin item at creation and carries it through to the grant. FlySkinItem schedules
 * StartFly by name, StartFly plays the pick-up as one tween sequence, and the last step of that
 * sequence calls GrantReward. They share itemSkinReward: while it is empty StartFly returns at
 * once, so a level without an item plays no animation and grants nothing.
 */
#include "level/skin_reward/SkinRewardController.h"

#include "foundation/progress/UserData.h"
#include "level/characters/CharacterSkinApply.h"
#include "level/nodes/FxFactory.h"
#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "services/analytics/AnalyticsEvents.h"

namespace ph {

PH_REGISTER_COMPONENT(SkinRewardController) {
    type.Field("characterSkinApply", &SkinRewardController::characterSkinApply);
    type.Field("flyTarget", &SkinRewardController::flyTarget);
    type.Field("actionComplete", &SkinRewardController::actionComplete);
    type.Field("skinConfigDatas", &SkinRewardController::skinConfigDatas);
    type.Operation("FlySkinItem", &SkinRewardController::FlySkinItem);
    // FlySkinItem passes this same string to CancelCall and ScheduleCall, so keep the two alike
    // when renaming.
    type.Operation("StartFly", &SkinRewardController::StartFly);
}

void SkinRewardController::OnCreate() {
    skinItem = Handle<SceneObject>(object()->GetChild(0));
    SceneObject* item = skinItem.get();
    // Hidden before the lookup result is tested, so the child stays out of sight even when no item
    // is found.
    if (item) item->SetActive(false);
    itemSkinReward = GetItemData();
    if (!itemSkinReward) {
        Log::Error("SkinRewardController: no catalogue item is unlocked at level " +
                   std::to_string(UserData::level()) + "; the level gives no skin");
        return;
    }
    if (!item) return;
    if (auto* renderer = item->GetComponent<SpriteRenderer>()) {
        renderer->SetSprite(itemSkinReward->icon.shared());
    }
}

std::optional<SkinItemData> SkinRewardController::GetItemData() const {
    return SkinConfigData::FindFirst(skinConfigDatas, EnumSkinUnlockType::level, UserData::level());
}

void SkinRewardController::FlySkinItem(float delay) {
    // A repeated call restarts the wait: with 2 s left and a new delay of 3, the start comes 3 s
    // from now.
    CancelCall("StartFly");
    ScheduleCall("StartFly", delay);
}

void SkinRewardController::StartFly() {
    SceneObject* item = skinItem.get();
    if (!item || !itemSkinReward) return;
    // Clears tweens still running on the item, so that two pick-ups don't drive its scale and
    // position together.
    Tweens::KillTweensOf(item);
    item->SetActive(true);
    if (FxFactory* fx = FxFactory::Instance()) {
        const Vec3 at = item->position();
        fx->SpawnFx(fx->fx_unlockItem.get(), {at.x, at.y}, item);
    }
    item->SetLocalScale({0.0f, 0.0f, 0.0f});
    const SceneObject* target = flyTarget.get();
    // Read once, so a target that moves later is not followed. Without a target the move goes
    // nowhere but still takes its second, and the grant comes after 0.8 + 1.0 + 0.8 = 2.6 s either
    // way.
    const Vec3 end = target ? target->position() : item->position();
    Handle<SkinRewardController> self(this);
    Sequence pickUp = Tweens::NewSequence(item);
    pickUp.Append(Tweens::Scale(item, 1.0f, kPopSeconds).WithEase(Ease::OutBack))
        .Append(Tweens::Move(item, end, kFlySeconds).WithEase(Ease::InBack))
        .Append(Tweens::Scale(item, 0.0f, kShrinkSeconds).WithEase(Ease::OutBack))
        .AppendCall([self] {
            if (SkinRewardController* me = self.get()) me->GrantReward();
        });
}

void SkinRewardController::GrantReward() {
    // Listeners run before the item is unlocked and selected, so they still find the old state.
    actionComplete.Invoke();
    if (SceneObject* item = skinItem.get()) item->SetActive(false);
    const SkinItemData& reward = *itemSkinReward;
    reward.SetIsUnlocked();
    UserData::isShowNotiSkin(true);
    UserData::SetSelectedItem(reward.characterSkinType, static_cast<int>(reward.itemType),
                              reward.itemId);
    if (reward.itemType != EnumSkinItemType::pin) {
        if (CharacterSkinApply* character = characterSkinApply.get()) character->UpdateSkin();
    }
    AnalyticsEvents::LogEvent("skin_campaign_unlock", "skin_item", reward.IconName());
}

}  // namespace ph
