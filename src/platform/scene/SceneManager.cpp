/*
 * Swaps whole scenes in and out for one engine and looks objects up across the active and kept
 * scenes. Load requests are recorded in pending_ or background_ and acted on in ProcessPending,
 * while the Now variants go straight through. Each successful route ends in Activate, which
 * unloads the old roots, adopts the new ones, wakes them and then tells modules and listeners.
 * Objects in kept_ are not touched by Activate, which is how they survive a load.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/assets/AssetBuilder.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/ProjectSettings.h"
#include "platform/log/Log.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/ObjectCloner.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoadOperation.h"
#include "platform/scene/SceneObject.h"

#include <nlohmann/json.hpp>

namespace ph {
namespace {
constexpr const char* kKeptSceneName = "KeptAcrossLoads";
// Time a background load may take from each frame.
constexpr double kBackgroundBudgetSeconds = 0.004;
}  // namespace

// Both scenes exist from the start, so the rest of the class dereferences active_ and kept_
// without null checks. Index -1 means the scene has no place in the build list.
SceneManager::SceneManager(Engine& engine)
    : engine_(engine),
      active_(std::make_unique<Scene>("Untitled", -1)),
      kept_(std::make_unique<Scene>(kKeptSceneName, -1)) {}

SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Get() {
    Engine* e = Engine::Current();
    if (!e) {
        // Programming error: scene code ran with no engine. Fail loudly.
        Log::Error("SceneManager used with no running engine");
        std::abort();
    }
    return e->scenes();
}

// Name and index must both match: a build list scene that happens to share the name has an index
// of 0 or more.
bool SceneManager::IsKeptScene(const Scene* scene) {
    return scene && scene->name() == kKeptSceneName && scene->buildIndex() == -1;
}

int SceneManager::activeBuildIndex() const {
    return active_->buildIndex();
}

int SceneManager::sceneCount() const {
    return static_cast<int>(ProjectSettings::Get().scenes().size());
}

// The empty string doubles as the failure sign, and the callers here test for it instead of
// checking the range again.
std::string SceneManager::ScenePath(int buildIndex) const {
    const auto& scenes = ProjectSettings::Get().scenes();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes.size())) return "";
    return scenes[static_cast<size_t>(buildIndex)];
}

// "maps/level_001" gives "level_001"; a path with no slash is returned unchanged.
std::string SceneManager::NameOf(const std::string& path) const {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Accepts the full path or its last part. The first match in list order wins, so two scenes with
// the same short name can be told apart by path alone.
int SceneManager::BuildIndexOf(const std::string& nameOrPath) const {
    const auto& scenes = ProjectSettings::Get().scenes();
    for (size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i] == nameOrPath || NameOf(scenes[i]) == nameOrPath) return static_cast<int>(i);
    }
    return -1;
}

void SceneManager::LoadScene(int buildIndex) {
    std::string path = ScenePath(buildIndex);
    if (path.empty()) {
        Log::Error("No scene with build index " + std::to_string(buildIndex));
        return;
    }
    // There is one slot, so a later request in the same frame replaces an earlier one. A failed
    // request returns before this and leaves the earlier one in place.
    pending_ = PendingLoad{path, buildIndex};
}

void SceneManager::LoadScene(const std::string& name) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("No scene named \"" + name + "\" in the build list");
        return;
    }
    LoadScene(index);
}

// The path is not checked here; a bad one shows up as a log error when ProcessPending tries the
// load. The index is -1 for a scene outside the build list.
void SceneManager::LoadScenePath(const std::string& assetPath) {
    pending_ = PendingLoad{assetPath, BuildIndexOf(assetPath)};
}

bool SceneManager::LoadSceneNow(int buildIndex, std::string* error) {
    std::string path = ScenePath(buildIndex);
    if (path.empty()) {
        if (error) *error = "no scene with build index " + std::to_string(buildIndex);
        return false;
    }
    return LoadScenePathNow(path, buildIndex, error);
}

bool SceneManager::LoadScenePathNow(const std::string& assetPath, int buildIndex,
                                    std::string* error) {
    // The scene is built from its file once; each load plays a fresh copy.
    std::string why;
    bool refused = false;
    // Activate is reached only with a prototype in hand, so a failed load leaves the current scene
    // running. The refused flag changes just the wording of the log.
    const auto* prototype = AssetDatabase::Get().LoadScene(assetPath, &why, &refused);
    if (!prototype) {
        Log::Error("Scene \"" + assetPath + (refused ? "\" refused: " : "\" cannot be loaded: ") +
                   why);
        if (error) *error = why;
        return false;
    }
    return Activate(ObjectCloner::CloneAll(*prototype), assetPath, buildIndex);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    int index = BuildIndexOf(name);
    // A name missing from the build list is taken as an asset path, with index -1.
    std::string path = index >= 0 ? ScenePath(index) : name;
    auto op = std::make_shared<SceneLoadOperation>(path, index);
    // The list shares ownership with the caller, so the load goes on even if the caller drops the
    // returned pointer.
    background_.push_back(op);
    return op;
}

bool SceneManager::Activate(std::vector<std::unique_ptr<SceneObject>> roots,
                            const std::string& assetPath, int buildIndex) {
    // Modules are told while the old scene still holds its objects.
    for (auto& m : engine_.modules()) m->OnSceneUnloading(engine_, *active_);
    // The old scene goes first, whole: its components hear that the scene is
    // unloading. Then the new one becomes live.
    std::unique_ptr<Scene> old = std::move(active_);
    // The replacement is in place before the old objects unload, so active() stays valid for code
    // that runs during the unload.
    active_ = std::make_unique<Scene>(NameOf(assetPath), buildIndex);
    std::vector<std::unique_ptr<SceneObject>> oldRoots = std::move(old->roots_);
    engine_.lifecycle().UnloadObjects(std::move(oldRoots));
    // The old Scene is freed after its objects have been unloaded, because they still point to it
    // through scene_ until then.
    old.reset();

    // Raw pointers are gathered first because adoption empties the owning ones. Waking waits until
    // all roots are adopted, so creation hooks can find objects under any root.
    std::vector<SceneObject*> raw;
    for (auto& root : roots) {
        raw.push_back(root.get());
        active_->AdoptRoot(std::move(root));
    }
    engine_.lifecycle().Awaken(raw);
    for (auto& m : engine_.modules()) m->OnSceneLoaded(engine_, *active_);
    // Iterates over a copy so that a listener may add or remove listeners. One removed during this
    // round is still called in it.
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners) listener(*active_);
    return true;
}

void SceneManager::ProcessPending() {
    // The budget is given to each operation, so two loads in progress may ask for 0.008 seconds
    // between them.
    for (auto& op : background_) op->Work(kBackgroundBudgetSeconds);
    // A background load that finished building and may activate replaces the
    // scene; a plain load of the same scene in the same frame uses it.
    for (auto it = background_.begin(); it != background_.end();) {
        SceneLoadOperation& op = **it;
        if (op.failed()) {
            // Logged before the erase, which may release the last owner of op.
            Log::Error("Background load of \"" + op.assetPath() + "\" failed: " + op.error());
            it = background_.erase(it);
            continue;
        }
        if (op.built() && op.allowSceneActivation) {
            auto builder = op.TakeBuilder();
            // op is a reference into the shared object, so this copy keeps it alive after the
            // erase until MarkDone has run.
            std::shared_ptr<SceneLoadOperation> keep = *it;
            it = background_.erase(it);
            // Without this the scene just activated would be loaded a second time below.
            if (pending_ && pending_->assetPath == op.assetPath()) pending_.reset();
            Activate(builder->TakeRoots(), op.assetPath(), op.buildIndex());
            op.MarkDone();
            continue;
        }
        ++it;
    }
    if (pending_) {
        PendingLoad load = *pending_;
        // Cleared before the load, so that a LoadScene call made by a hook or listener during it
        // is kept for the next ProcessPending.
        pending_.reset();
        LoadScenePathNow(load.assetPath, load.buildIndex);
    }
}

// Requests are dropped first, then both scenes are emptied, kept objects included. The Scene
// objects themselves stay, so active() and kept() remain usable.
void SceneManager::UnloadEverything() {
    background_.clear();
    pending_.reset();
    for (Scene* s : {active_.get(), kept_.get()}) {
        for (auto& m : engine_.modules()) m->OnSceneUnloading(engine_, *s);
        std::vector<std::unique_ptr<SceneObject>> roots = std::move(s->roots_);
        engine_.lifecycle().UnloadObjects(std::move(roots));
    }
}

SceneObject* SceneManager::Find(std::string_view name, bool includeInactive) const {
    if (SceneObject* o = active_->Find(name, includeInactive)) return o;
    return kept_->Find(name, includeInactive);
}

SceneObject* SceneManager::FindPath(std::string_view path) const {
    if (SceneObject* o = active_->FindPath(path)) return o;
    return kept_->FindPath(path);
}

SceneObject* SceneManager::FindWithTag(std::string_view tag) const {
    if (SceneObject* o = active_->FindWithTag(tag)) return o;
    return kept_->FindWithTag(tag);
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
    // Ids start at 1 and grow, so an id is not reused after its listener is removed.
    int id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void SceneManager::AttachNew(std::unique_ptr<SceneObject> object, SceneObject* parent) {
    // A parent with no scene is dormant, so the new object goes to the root of the active scene
    // instead of into a template.
    if (parent && parent->scene()) {
        parent->AdoptChild(std::move(object));
    } else {
        active_->AdoptRoot(std::move(object));
    }
}

// Does nothing for a child, a dormant object or one already kept. Callers must detach a child from
// its parent first, as SceneObject::KeepAcrossLoads does.
void SceneManager::MoveToKept(SceneObject* root) {
    if (!root || root->parent() || root->scene() == kept_.get()) return;
    Scene* from = root->scene();
    if (!from) return;
    std::unique_ptr<SceneObject> owned = from->DetachRoot(root);
    if (owned) kept_->AdoptRoot(std::move(owned));
}

}  // namespace ph
