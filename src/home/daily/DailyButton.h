#pragma once

#include <optional>

#include "foundation/skins/SkinItemData.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

class Image;
class PopupDaily;
class SceneObject;
class TextLabel;

// One day tile of the daily check-in popup. `day` is authored as the tile's
// slot on the page (0 to 6); when the tile is created it becomes the
// absolute 0-based day, slot + 7 x UserData::userActiveWeek. A day is
// claimed when its key ("keynameDataDayClaimed" + day) holds 1.
class DailyButton : public Component {
  public:
    static constexpr const char* keynameDataDayClaimed = "keynameDataDayClaimed";

    int day = 0;
    Handle<PopupDaily> popupDaily;
    int coinReward = 0;
    Handle<TextLabel> textCoin;
    Handle<TextLabel> textDay;
    Handle<SceneObject> goToDay;
    Handle<SceneObject> goCollected;
    Handle<SceneObject> goCoinReward;
    Handle<SceneObject> goSkinReward;
    Handle<Image> imageSkinReward;
    // The skin this day gives, found in the popup's catalogue when created.
    std::optional<SkinItemData> skinItemReward;

    bool IsClaimed() const;
    void SetClaimed() const;
    // Claimable now: nothing was claimed today and this day is not claimed.
    bool IsAvailableToClaim() const;
    bool HasSkinReward() const { return skinItemReward.has_value(); }
    // Today's tile (highlighted) and claimable: what OnReward requires.
    bool CanClaimNow() const;
    void UpdateView(int activeDay);
    // A claim of this tile (also its tap): only today's tile while claimable.
    void OnReward();

    void OnCreate() override;

  private:
    // The absolute day. The home screen asks a tile of a popup that was
    // never opened (its tile not yet created), so the week is added here too.
    int AbsoluteDay() const;

    bool dayResolved_ = false;
};

}  // namespace ph
