#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/skeleton/Animation.h"
#include "platform/skeleton/BoneData.h"
#include "platform/skeleton/Skin.h"
#include "platform/skeleton/SlotData.h"

namespace ph {

// A skeleton asset, shared by every live skeleton made from it: bones
// (parents before children), slots in draw order, skins and animations.
// Loaded from "skeletons/.../name" (name.skeleton.json, see docs/skeleton.md)
// through the asset database, which keeps one copy per path.
class SkeletonData {
  public:
    // The asset path it was loaded from ("skeletons/mother/body"), or a name
    // given in code; used in diagnostics.
    std::string name;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    // Skin 0 is the "default" skin (possibly empty).
    std::vector<std::unique_ptr<Skin>> skins;
    std::vector<Animation> animations;

    // Loads through the asset database (cached there); null with `error` when
    // the asset is missing or refused.
    static std::shared_ptr<SkeletonData> Load(const std::string& path,
                                              std::string* error = nullptr);

    int FindBone(const std::string& boneName) const;  // -1 when absent
    int FindSlot(const std::string& slotName) const;  // -1 when absent
    const Skin* FindSkin(const std::string& skinName) const;
    const Skin* defaultSkin() const { return skins.empty() ? nullptr : skins.front().get(); }
    const Animation* FindAnimation(const std::string& animationName) const;
};

}  // namespace ph
