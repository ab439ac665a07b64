/*
 * Stores attachments in a map and finds them by slot and name together.
 */
#include "platform/skeleton/Skin.h"

namespace ph {

// Adding the same slot and name again replaces the earlier attachment.
void Skin::Add(int slot, Attachment attachment) {
    std::string key = attachment.name;
    attachments_[{slot, std::move(key)}] = std::move(attachment);
}

const Attachment* Skin::Find(int slot, const std::string& attachmentName) const {
    auto it = attachments_.find({slot, attachmentName});
    return it == attachments_.end() ? nullptr : &it->second;
}

}  // namespace ph
