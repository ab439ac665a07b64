#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/skeleton/Attachment.h"

namespace ph {

// A named set of attachments, keyed by slot and attachment name. Slots and
// animations name attachments; the skin decides which picture that name
// shows. A skeleton looks a name up in its current skin first, then in the
// skeleton's "default" skin, so a skin only lists what it changes (a shirt
// skin lists the torso and sleeves, the head stays the default one).
class Skin {
  public:
    explicit Skin(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void Add(int slot, Attachment attachment);
    // Null when the skin has no attachment of that name for that slot.
    const Attachment* Find(int slot, const std::string& attachmentName) const;
    int size() const { return static_cast<int>(attachments_.size()); }
    const std::map<std::pair<int, std::string>, Attachment>& attachments() const {
        return attachments_;
    }

  private:
    std::string name_;
    std::map<std::pair<int, std::string>, Attachment> attachments_;
};

}  // namespace ph
