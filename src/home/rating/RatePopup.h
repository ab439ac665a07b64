#pragma once

#include <vector>

#include "platform/assets/AssetRef.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

class Button;

// The five-star rating popup the home screen opens now and then. Each
// opening shows five unlit stars and a confirm button that stays disabled
// until a star is chosen. Confirming marks the rating submitted (no further
// prompts) and, with four or five stars, starts the store's review flow
// through the InAppRateController on the same object; closing logs the
// choice and may be followed by an interstitial.
class RatePopup : public Component {
  public:
    Handle<Button> btnOk;
    std::vector<Handle<Button>> listButtons;  // the stars, first to fifth
    AssetRef<Sprite> sprtEnable;
    AssetRef<Sprite> sprtDisable;
    int ratedStar = 0;

    // The star buttons pass 1 to 5.
    void OnStarTapped(int index);
    // Lights the first `index` stars.
    void ShowRatedStar(int index);
    void OnOkTapped();
    void OnCloseTapped();
    // Starts the store review when more than three stars were chosen.
    void StartShowRating();

    void OnEnable() override;
};

}  // namespace ph
