/*
 * Starts a headless game on the current preference store, loads one scene and keeps the service
 * root that exists once the load returns. The harness takes its options at construction, so a free
 * function prepares them for the member initialiser. Later calls step frames, tap or query through
 * that same harness.
 */
#include "support/ServiceLaunch.h"

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/ServicesModule.h"
#include "platform/ui/UiRect.h"
#include "services/bridge/GameServiceController.h"
#include "support/TestPaths.h"

namespace ph::test {
namespace {
HarnessOptions Options(bool shippedScenes, const std::string& network) {
    HarnessOptions options;
    if (!shippedScenes) options.extraAssetRoots = {FixturesRoot() / "services"};
    options.keepCurrentStore = true;
    options.network = network;
    return options;
}
}  // namespace

ServiceLaunch::ServiceLaunch(int scene, bool shippedScenes, const std::string& network)
    : harness(Options(shippedScenes, network)) {
    harness.LoadScene(scene);
    root = GameServiceController::instance();
}

ServicesModule& ServiceLaunch::services() {
    return ServicesModule::Get();
}

RemoteConfigController* ServiceLaunch::config() const {
    // The root pointer is read once, in the constructor, so a launch that found no root gives null
    // here for good.
    return root ? root->configController() : nullptr;
}

bool ServiceLaunch::RunUntil(const std::function<bool()>& done, float maxSeconds) {
    // Counts 60 frames to the second and rounds down, so 0.5 s is 30 frames. The condition is
    // checked before each frame and once more after the last, so one met by the final frame still
    // counts, and a limit of 0 checks it without stepping.
    int frames = static_cast<int>(maxSeconds * 60.0f);
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        harness.Step(1);
    }
    return done();
}

void ServiceLaunch::Tap(const std::string& nameOrPath) {
    SceneObject* object = harness.Find(nameOrPath, false);
    ASSERT_NE(object, nullptr) << nameOrPath;
    Input::QueueTap(UiRect::Of(object)->ScreenCenter());
    harness.Step(2);
}

bool ServiceLaunch::IsActive(const std::string& nameOrPath) const {
    SceneObject* object = harness.Find(nameOrPath, true);
    return object && object->activeInHierarchy();
}

int ServiceLaunch::scene() {
    return harness.engine().scenes().activeBuildIndex();
}

}  // namespace ph::test
