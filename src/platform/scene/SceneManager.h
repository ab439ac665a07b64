#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ph {

class Engine;
class Scene;
class SceneObject;
class SceneLoadOperation;

// The loaded scenes of one engine: the active scene and the scene of objects
// kept across loads. Scenes are loaded whole by build index (the order of the
// project settings' scene list) or by name, replacing everything that is not
// kept. A load asked for during a frame happens at its end.
class SceneManager {
  public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    static SceneManager& Get();  // of the running engine
    static bool IsKeptScene(const Scene* scene);

    Scene& active() { return *active_; }
    Scene& kept() { return *kept_; }
    std::vector<Scene*> loadedScenes() { return {active_.get(), kept_.get()}; }
    int activeBuildIndex() const;

    // Build settings.
    int sceneCount() const;
    std::string ScenePath(int buildIndex) const;            // "" when out of range
    int BuildIndexOf(const std::string& nameOrPath) const;  // -1 when unknown

    void LoadScene(int buildIndex);
    void LoadScene(const std::string& name);
    // A scene asset by path, outside the build list (tests, tools); at the end of the frame.
    void LoadScenePath(const std::string& assetPath);
    // Loads at once; false with `error` when the asset is refused (the current
    // scene then stays).
    bool LoadSceneNow(int buildIndex, std::string* error = nullptr);
    bool LoadScenePathNow(const std::string& assetPath, int buildIndex,
                          std::string* error = nullptr);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);

    // End of frame: background loading work, activation, and pending loads.
    void ProcessPending();
    void UnloadEverything();

    // Finds in the active scene, then among the kept objects.
    SceneObject* Find(std::string_view name, bool includeInactive = false) const;
    SceneObject* FindPath(std::string_view path) const;
    SceneObject* FindWithTag(std::string_view tag) const;

    int AddSceneLoadedListener(std::function<void(Scene&)> listener);
    void RemoveSceneLoadedListener(int id);

    // Puts a new dormant subtree into the live tree, under `parent` or at the
    // root of the active scene (the caller runs its creation hooks).
    void AttachNew(std::unique_ptr<SceneObject> object, SceneObject* parent);
    void MoveToKept(SceneObject* root);

  private:
    struct PendingLoad {
        std::string assetPath;
        int buildIndex;
    };
    bool Activate(std::vector<std::unique_ptr<SceneObject>> roots, const std::string& assetPath,
                  int buildIndex);
    std::string NameOf(const std::string& path) const;

    Engine& engine_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
    std::optional<PendingLoad> pending_;
    std::vector<std::shared_ptr<SceneLoadOperation>> background_;
    std::vector<std::pair<int, std::function<void(Scene&)>>> listeners_;
    int nextListener_ = 1;
};

}  // namespace ph
