#include "app/StartupWarmup.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetDatabase.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureCache.h"
#include "platform/skeleton/SkeletonData.h"

namespace ph {

StartupWarmup::StartupWarmup(const std::string& sceneAsset, TextureCache& textures)
    : textures_(textures), scene_(sceneAsset) {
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
        if (std::chrono::duration<double>(Clock::now() - start).count() >= budgetSeconds) {
            return true;
        }
    }
    // Last, with its templates cached: the scene's own objects, built once
    // into the cache the scene's load copies them from.
    if (!scene_.empty()) {
        AssetDatabase::Get().LoadScene(scene_);
        scene_.clear();
    }
    return false;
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
        if (std::shared_ptr<SkeletonData> skeleton = SkeletonData::Load(name)) {
            TakeAttachments(*skeleton);
        }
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

// The pictures a skeleton shows in its setup pose, in each of its skins: the
// outfit the scene dresses it in is one of them.
void StartupWarmup::TakeAttachments(const SkeletonData& skeleton) {
    for (size_t slot = 0; slot < skeleton.slots.size(); ++slot) {
        const std::string& shown = skeleton.slots[slot].attachment;
        if (shown.empty()) continue;
        for (const auto& skin : skeleton.skins) {
            const Attachment* attachment = skin->Find(static_cast<int>(slot), shown);
            if (attachment && attachment->sprite && !seen_.count(attachment->sprite->path())) {
                pending_.push_back(attachment->sprite->path());
            }
        }
    }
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
