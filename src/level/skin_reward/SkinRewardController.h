#pragma once

#include <optional>
#include <vector>

#include "foundation/skins/SkinConfigData.h"
#include "foundation/skins/SkinItemData.h"
#include "platform/assets/AssetRef.h"
#include "platform/reflection/CallbackList.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

class CharacterSkinApply;
class SceneObject;

// The skin a level gives for reaching it. At creation it finds the first
// catalogue item, in the order of `skinConfigDatas`, unlocked by reaching the
// current level, and shows its icon on its first child (hidden until the
// pick-up). FlySkinItem (wired, typically at the end of the win animation)
// starts the pick-up after a delay: the icon pops up, flies to `flyTarget`
// and shrinks away; then `actionComplete` runs and the item becomes owned and
// worn, the home screen's skin badge is set and the character re-dressed (a
// pin style shows on the next level's pins).
class SkinRewardController : public Component {
  public:
    static constexpr float kPopSeconds = 0.8f;
    static constexpr float kFlySeconds = 1.0f;
    static constexpr float kShrinkSeconds = 0.8f;

    Handle<CharacterSkinApply> characterSkinApply;
    Handle<SceneObject> flyTarget;
    CallbackList actionComplete;
    Handle<SceneObject> skinItem;
    std::vector<AssetRef<SkinConfigData>> skinConfigDatas;
    std::optional<SkinItemData> itemSkinReward;

    // Cancels a pending start and starts the pick-up `delay` seconds later.
    void FlySkinItem(float delay);
    void StartFly();

    void OnCreate() override;

  private:
    std::optional<SkinItemData> GetItemData() const;
    void GrantReward();
};

}  // namespace ph
