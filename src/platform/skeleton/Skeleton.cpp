/*
 * Holds the live pose of a skeleton and resolves what each slot shows. A slot keeps an attachment
 * name beside the attachment found for it, so a change of skin can look the same name up again.
 * Changing a bone's pose does not move its world placement: UpdateWorldTransform has to run after
 * posing and before placements are read.
 */
#include "platform/skeleton/Skeleton.h"

namespace ph {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.reserve(data_->bones.size());
    // Each bone points into the shared data, which data_ keeps alive, and has the same index there
    // as here.
    for (const BoneData& b : data_->bones) bones_.emplace_back(b);
    slots_.reserve(data_->slots.size());
    for (const SlotData& s : data_->slots) slots_.emplace_back(s);
    SetSlotsToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(const std::string& name) {
    const int i = data_->FindBone(name);
    return i < 0 ? nullptr : &bones_[i];
}

Slot* Skeleton::FindSlot(const std::string& name) {
    const int i = data_->FindSlot(name);
    return i < 0 ? nullptr : &slots_[i];
}

const std::string& Skeleton::skinName() const {
    static const std::string kDefault = "default";
    return skin_ ? skin_->name() : kDefault;
}

bool Skeleton::SetSkin(const std::string& name) {
    const Skin* skin = data_->FindSkin(name);
    if (!skin) return false;
    SetSkin(skin);
    return true;
}

void Skeleton::SetSkin(const Skin* skin) {
    // The default skin is stored as null, so GetAttachment does not search it twice and skinName
    // reports "default".
    if (skin == data_->defaultSkin()) skin = nullptr;
    skin_ = skin;
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        slot.attachment_ = slot.attachmentName_.empty()
                               ? nullptr
                               : GetAttachment(static_cast<int>(i), slot.attachmentName_);
    }
}

const Attachment* Skeleton::GetAttachment(int slot, const std::string& name) const {
    if (skin_) {
        if (const Attachment* a = skin_->Find(slot, name)) return a;
    }
    if (const Skin* d = data_->defaultSkin()) return d->Find(slot, name);
    return nullptr;
}

void Skeleton::SetAttachment(int slot, const std::string& name) {
    Slot& s = slots_[slot];
    // An unchanged name is skipped only if it is empty or already resolved; one that was not found
    // is looked up again.
    if (s.attachmentName_ == name && (name.empty() || s.attachment_)) return;
    s.attachmentName_ = name;
    s.attachment_ = name.empty() ? nullptr : GetAttachment(slot, name);
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : bones_) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    for (size_t i = 0; i < slots_.size(); ++i) SetSlotToSetupPose(static_cast<int>(i));
}

void Skeleton::SetSlotToSetupPose(int slot) {
    Slot& s = slots_[slot];
    s.color = s.data().color;
    s.attachmentName_ = s.data().attachment;
    s.attachment_ = s.attachmentName_.empty() ? nullptr : GetAttachment(slot, s.attachmentName_);
}

void Skeleton::UpdateWorldTransform() {
    // Parents come before their children in the data, so one pass places all.
    for (Bone& b : bones_) {
        const Affine2D local = b.LocalTransform();
        // The parent goes on the left: a child at (1, 0) under a root at (5, 0) turned 90 degrees
        // lands at (5, 1).
        b.world_ = b.parent() < 0 ? local : bones_[b.parent()].world_ * local;
    }
}

}  // namespace ph
