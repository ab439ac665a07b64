#pragma once

#include "level_ui/popups/PopupBase.h"

namespace ph {

// The lose screen: replay the level (its control fades in late), or skip it
// by watching a rewarded ad. Activated by the level UI on a loss; its
// opening runs once.
class PopupLose : public PopupBase {
  public:
    void OnAdTapped();
    void OnNoTapped();

    void OnStart() override;
};

}  // namespace ph
