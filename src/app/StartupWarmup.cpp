#include "app/StartupWarmup.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetDatabase.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureCache.h"
#include "platform/skeleton/SkeletonData.h"

namespace ph {

StartupWarmup::StartupWarmup(const std::string& sceneAsset, TextureCache& textures)
    : textures_(textures) {
    if (!sceneAsset.empty()) pending_.push_back(sceneAsset);
}

StartupWarmup::~StartupWarmup() = default;

bool StartupWarmup::Work(double budgetSeconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    while (!pending_.empty()) {
        std::string name = std::move(pending_.back());
        pending_.pop_back();
        Take(name);
        if (std::chrono::duration<double>(Clock::now() - start).count() >= budgetSeconds) break;
    }
    return !pending_.empty();
}

// One name a document gave: a sprite is rasterised and uploaded, a skeleton
// parsed, a template (or the scene itself) parsed and its own names followed.
// Anything else (a text, a name that is no asset) is passed over.
void StartupWarmup::Take(const std::string& name) {
    if (!seen_.insert(name).second) return;
    if (!AssetDatabase::IsValidName(name, nullptr)) return;
    AssetDatabase& db = AssetDatabase::Get();
    if (db.Locate(name, ".svg") || db.Locate(name, ".png")) {
        std::shared_ptr<Sprite> sprite = Sprite::Load(name);
        if (sprite && sprite->bitmap()) {
            textures_.Get(*sprite->bitmap());
            sprites_.push_back(std::move(sprite));
        }
        return;
    }
    if (db.Locate(name, ".skeleton.json")) {
        db.Load<SkeletonData>(name);
        return;
    }
    if (!db.Locate(name, ".json")) return;
    nlohmann::json doc;
    if (!db.ReadJson(name, doc, nullptr) || !doc.is_object()) return;
    const auto kind = doc.find("kind");
    if (kind == doc.end() || !kind->is_string()) return;
    if (*kind == "template") {
        db.LoadTemplate(name);
    } else if (*kind != "scene") {
        return;
    }
    Collect(doc);
}

void StartupWarmup::Collect(const nlohmann::json& node) {
    if (node.is_string()) {
        const std::string& text = node.get_ref<const std::string&>();
        if (!seen_.count(text)) pending_.push_back(text);
    } else if (node.is_array() || node.is_object()) {
        for (const nlohmann::json& child : node) Collect(child);
    }
}

}  // namespace ph
