#pragma once

#include "foundation/currency/FlyCurrency.h"
#include "foundation/scene_flow/SceneInstance.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

// Holds the coin fly effect for the whole run: the first manager is kept
// across scene loads, a later one (every scene that can be entered first
// carries one) destroys its own object.
class FlyCurrencyManager : public Component {
  public:
    Handle<FlyCurrency> flyCurrency;

    static inline SceneInstance<FlyCurrencyManager> instance;

    // Plays the effect without a callback.
    void ShowFlyCurrency();

    void OnCreate() override;
    void OnDestroy(bool sceneUnloading) override;
};

}  // namespace ph
