#pragma once

#include <memory>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneLoadOperation.h"
#include "platform/time/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace ph {

// The start-up loading bar on the splash screen. One second after it starts
// it loads the loading scene in the background with activation held back,
// showing the progress as a bar and as "Loading... N%". The percentage stops
// at 99 until the switch itself (which shows 100). Once the load is ready it
// lets the app-open ad show first when one is ready (not before about 4 s
// after start-up), else it switches at once. The background load itself
// starts with the splash, unseen: the loading scene is built during the
// splash's idle second, so the switch does not wait frames for it after.
class SceneLoading : public Component {
  public:
    static constexpr float kStartDelaySeconds = 1.0f;
    // With an ad ready, the ad is shown once this much time has passed since start...
    static constexpr float kMinSecondsBeforeAd = 4.0f;
    // ...else this much later.
    static constexpr float kAdDelaySeconds = 2.0f;

    Handle<TextLabel> textPercent;
    Handle<Image> loadValueImage;  // the bar, filled 0..1
    std::shared_ptr<SceneLoadOperation> asyncOperation;
    float startTime = 0.0f;

    // Starts the loading routine.
    void StartLoadScene();
    // Shows the app-open ad; without one, ForceChangeScene.
    void ChangeScene();
    // Shows 100%, fills the bar and switches to the loading scene.
    void ForceChangeScene();

    // The percentage shown for a background load's progress (0..1, where 0.9
    // means ready): its share of 0.9 in whole percent, held to 0..99.
    static int PercentShown(float loadProgress);
    static std::string PercentText(int percent);

    void OnStart() override;

  private:
    Routine LoadRoutine();
    void ShowProgress(float share);

    // Started in OnStart, taken over by the routine as `asyncOperation`.
    std::shared_ptr<SceneLoadOperation> earlyLoad_;
};

}  // namespace ph
