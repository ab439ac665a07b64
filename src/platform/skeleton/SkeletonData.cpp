/*
 * Loads skeleton assets through the asset database and finds their parts by name, each with a
 * linear scan that returns the first match.
 */
#include "platform/skeleton/SkeletonData.h"

#include "platform/assets/AssetDatabase.h"

namespace ph {

std::shared_ptr<SkeletonData> SkeletonData::Load(const std::string& path, std::string* error) {
    return AssetDatabase::Get().Load<SkeletonData>(path, error);
}

// The result is a position in `bones`, the same number the loader stores as a bone's parent and a
// slot's bone, so reordering the list afterwards would break those links.
int SkeletonData::FindBone(const std::string& boneName) const {
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == boneName) return static_cast<int>(i);
    }
    return -1;
}

int SkeletonData::FindSlot(const std::string& slotName) const {
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name == slotName) return static_cast<int>(i);
    }
    return -1;
}

const Skin* SkeletonData::FindSkin(const std::string& skinName) const {
    for (const auto& skin : skins) {
        if (skin->name() == skinName) return skin.get();
    }
    return nullptr;
}

const Animation* SkeletonData::FindAnimation(const std::string& animationName) const {
    for (const Animation& a : animations) {
        if (a.name() == animationName) return &a;
    }
    return nullptr;
}

}  // namespace ph
