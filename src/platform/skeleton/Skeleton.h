#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/skeleton/Bone.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/Slot.h"

namespace ph {

// A live skeleton made from shared SkeletonData: the current pose of every
// bone, the state of every slot, the current skin and a colour that tints
// the whole skeleton (its alpha fades it).
class Skeleton {
  public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    Bone* FindBone(const std::string& name);
    Slot* FindSlot(const std::string& name);

    Color color = Color::White();

    // The current skin; null for the default one alone.
    const Skin* skin() const { return skin_; }
    const std::string& skinName() const;
    // Switches to the skin of that name ("default" for the default skin
    // alone): every slot then shows the new skin's picture of the attachment
    // name it shows now. False, changing nothing, when there is no such skin.
    bool SetSkin(const std::string& name);
    void SetSkin(const Skin* skin);

    // The attachment `name` of a slot through the current skin, then the
    // default skin; null when neither has it.
    const Attachment* GetAttachment(int slot, const std::string& name) const;
    // Shows attachment `name` on the slot (empty: none). A name no skin has
    // shows nothing but is remembered, so a later skin that has it shows it.
    void SetAttachment(int slot, const std::string& name);

    void SetBonesToSetupPose();
    // Setup colour and setup attachment on every slot.
    void SetSlotsToSetupPose();
    void SetSlotToSetupPose(int slot);
    void SetToSetupPose() {
        SetBonesToSetupPose();
        SetSlotsToSetupPose();
    }
    // Places every bone in the skeleton's space from its pose.
    void UpdateWorldTransform();

  private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    const Skin* skin_ = nullptr;
};

}  // namespace ph
