#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/assets/TemplateIds.h"

namespace ph {

class SceneObject;
class ConfigAsset;
class TemplatePlacement;
struct TemplateEntry;

// Finds and loads assets by path without extension under the asset roots
// ("maps/level_001" is maps/level_001.json). Roots are searched in order: an
// extra root given with `--assets DIR` comes before the built-in one.
// Templates and configuration assets are loaded once and shared.
class AssetDatabase {
  public:
    static AssetDatabase& Get();

    void SetRoots(std::vector<std::filesystem::path> roots);  // clears every cache on a change
    void AddRootFront(const std::filesystem::path& root);     // clears every cache
    const std::vector<std::filesystem::path>& roots() const { return roots_; }
    static std::filesystem::path BuiltInRoot();
    void ClearCache();

    // A resource name is relative, uses "/" and has no "." or ".." parts.
    static bool IsValidName(const std::string& name, std::string* error);
    // The file for `name` + `extension` in the first root that has it.
    std::optional<std::filesystem::path> Locate(const std::string& name,
                                                const std::string& extension,
                                                std::string* error = nullptr) const;
    bool ReadText(const std::string& name, const std::string& extension, std::string& out,
                  std::string* error) const;
    bool ReadJson(const std::string& name, nlohmann::json& out, std::string* error) const;

    // The root object of a template asset, dormant (never part of a scene):
    // copy it with SceneObject::Instantiate. Null (with `error`) when refused.
    const SceneObject* LoadTemplate(const std::string& name, std::string* error = nullptr);
    const TemplateStats* TemplateStatsOf(const std::string& name);
    // The cache entry of a loaded template (null before it is loaded), for a
    // template that places it to share.
    std::shared_ptr<const TemplateEntry> TemplateEntryOf(const std::string& name) const;
    // What a stand-in object of a cached template places (null for any other
    // object): ObjectCloner expands it when the template is copied.
    const TemplatePlacement* PlacementOf(const SceneObject* object) const;

    // What the template cache holds: templates, the objects of their cached
    // trees (a shared placement counts as its one stand-in) and the
    // placements kept as shared references.
    struct TemplateCacheSize {
        int templates = 0;
        int objects = 0;
        int sharedPlacements = 0;
    };
    TemplateCacheSize CachedTemplates() const;
    // The dormant roots of a scene asset, built once: copy them with
    // ObjectCloner::CloneAll. Null (with `error`) when refused; `refused`
    // then tells a scene that was read but not accepted from one not read.
    const std::vector<std::unique_ptr<SceneObject>>* LoadScene(const std::string& name,
                                                               std::string* error = nullptr,
                                                               bool* refused = nullptr);

    // A configuration asset of a registered type (or of any type when
    // `expected` is null).
    std::shared_ptr<ConfigAsset> LoadConfig(const std::string& name, const std::type_info* expected,
                                            std::string* error = nullptr);

    // Loaders for other asset kinds (sprites, sounds, skeletons) register here.
    using Loader =
        std::function<std::shared_ptr<void>(const std::string& name, std::string& error)>;
    void RegisterLoader(const std::type_info& type, Loader loader);

    template <class T>
    std::shared_ptr<T> Load(const std::string& name, std::string* error = nullptr) {
        if constexpr (std::is_base_of_v<ConfigAsset, T>) {
            return std::static_pointer_cast<T>(LoadConfig(name, &typeid(T), error));
        } else {
            return std::static_pointer_cast<T>(LoadOther(typeid(T), name, error));
        }
    }

  private:
    AssetDatabase();
    std::shared_ptr<void> LoadOther(const std::type_info& type, const std::string& name,
                                    std::string* error);

    std::vector<std::filesystem::path> roots_;
    std::unordered_map<std::string, std::shared_ptr<TemplateEntry>> templates_;
    std::unordered_map<const SceneObject*, const TemplatePlacement*> placements_;  // by stand-in
    std::unordered_map<std::string, std::vector<std::unique_ptr<SceneObject>>> scenes_;
    std::vector<std::string> loadingTemplates_;  // to refuse a template that includes itself
    std::unordered_map<std::string, std::shared_ptr<ConfigAsset>> configs_;
    std::unordered_map<std::type_index, Loader> loaders_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> others_;
};

}  // namespace ph
