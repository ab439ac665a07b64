#pragma once

#include <functional>
#include <string>

#include "platform/app/HeadlessHarness.h"

namespace ph {

class GameServiceController;
class RemoteConfigController;
class ServicesModule;

namespace test {

// One launch of the game in a headless run, for tests that span several
// launches of one install: the preference store is the current one (open
// an in-memory store once per test, before the first launch), so what a
// launch stores the next one reads. With `shippedScenes` the game's own
// scenes load (splash, home, ...); without, the plain scenes of the services
// fixtures, where only the service root runs.
class ServiceLaunch {
  public:
    ServiceLaunch(int scene, bool shippedScenes, const std::string& network = "online");

    HeadlessHarness harness;
    GameServiceController* root = nullptr;

    // The launch's clients (made on first use).
    ServicesModule& services();
    // Null until the root has started.
    RemoteConfigController* config() const;

    // Runs frames until `done` is true; false when `maxSeconds` pass first.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds);
    // Taps the centre of a UI object (press, release a frame later) and runs the two frames.
    void Tap(const std::string& nameOrPath);
    bool IsActive(const std::string& nameOrPath) const;
    int scene();
};

}  // namespace test
}  // namespace ph
