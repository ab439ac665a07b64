#pragma once

#include <functional>

#include "foundation/scene_flow/SceneType.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/services/LocalAdNetwork.h"

namespace ph {

class AdMediationManager;
class GameServiceController;
class ServiceSettings;
class VelmoBridge;

namespace test {

// A headless run with the service root made from the real "GameService"
// template and settings, in a plain scene (the scenes of the fixtures are
// empty, so nothing of the game's screens joins in).
class ServiceRun {
  public:
    explicit ServiceRun(int scene = SceneType::play);

    HeadlessHarness harness;
    GameServiceController* root = nullptr;
    VelmoBridge* bridge = nullptr;
    AdMediationManager* manager = nullptr;

    LocalAdNetwork& ads();
    const ServiceSettings& settings();

    // Runs frames until `done` is true; false when `maxSeconds` pass first.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds);
    // Runs until both full-screen ads are loaded.
    bool RunUntilAdsLoaded();
    // Game time (scaled seconds) since the bridge started its interval.
    double SinceLastAd() const;
    // Taps the centre of a UI object the way a finger would (press, then
    // release a frame later) and runs the two frames.
    void Tap(SceneObject* object);

    // The frames of the ad network's requests of a kind and format.
    std::vector<unsigned long long> RequestFrames(LocalAdNetwork::Request::Kind kind,
                                                  AdFormat format);
};

}  // namespace test
}  // namespace ph
