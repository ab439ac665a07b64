/*
 * Sets process-wide state (asset roots, settings, random seed, date, store, network, clock
 * offset), then creates an engine and drives it frame by frame. Loads and lookups go to the
 * engine's scene manager. Because that state is shared, two harnesses alive at once would change
 * each other's settings.
 */
#include "platform/app/HeadlessHarness.h"

#include <cmath>

#include "platform/app/ApplicationState.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/ProjectSettings.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ServicesModule.h"
#include "platform/store/PreferenceStore.h"
#include "platform/time/DeviceClock.h"
#include "platform/time/Random.h"

namespace ph {

HeadlessHarness::HeadlessHarness(HarnessOptions options) {
    std::vector<std::filesystem::path> roots = options.extraAssetRoots;
    // The built-in root goes in last, which puts the extra roots ahead of it.
    roots.push_back(AssetDatabase::BuiltInRoot());
    AssetDatabase::Get().SetRoots(roots);
    ProjectSettings::Reload();
    Random::Seed(options.seed);
    if (options.date) {
        Calendar::SetOverride(*options.date);
    }
    // Each run starts from a fresh player unless the test brings its own store.
    if (!options.keepCurrentStore) PreferenceStore::OpenCurrentInMemory();
    ServicesModule::SetLaunchOverrides({options.network, ""});
    DeviceClock::SetOffset(0.0);
    ApplicationState::Report(AppState::Foreground);
    engine_ = std::make_unique<Engine>();
}

HeadlessHarness::~HeadlessHarness() {
    // The engine goes first, so its teardown still runs under the settings of this run.
    engine_.reset();
    Calendar::ClearOverride();
    ServicesModule::SetLaunchOverrides({});
    DeviceClock::SetOffset(0.0);
    AssetDatabase::Get().SetRoots({AssetDatabase::BuiltInRoot()});
    ProjectSettings::Reload();
}

bool HeadlessHarness::LoadScene(int buildIndex) {
    return engine_->scenes().LoadSceneNow(buildIndex);
}

bool HeadlessHarness::LoadScenePath(const std::string& assetPath) {
    return engine_->scenes().LoadScenePathNow(assetPath, engine_->scenes().BuildIndexOf(assetPath));
}

SceneObject* HeadlessHarness::Instantiate(const std::string& templatePath, SceneObject* parent) {
    return SceneObject::Instantiate(templatePath, parent);
}

void HeadlessHarness::Advance(float seconds) {
    // With 1/60 s frames, 0.5 s runs 30 frames, while 0.005 s is 0.3 of a frame and runs none.
    long frames = std::lround(static_cast<double>(seconds) / engine_->options().frameSeconds);
    Step(static_cast<int>(frames));
}

void HeadlessHarness::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->RunFrame();
}

SceneObject* HeadlessHarness::Find(const std::string& nameOrPath, bool includeInactive) const {
    auto& scenes = engine_->scenes();
    // A slash makes the text a path, and includeInactive then has no effect.
    if (nameOrPath.find('/') != std::string::npos) return scenes.FindPath(nameOrPath);
    return scenes.Find(nameOrPath, includeInactive);
}

}  // namespace ph
