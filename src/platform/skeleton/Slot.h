#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/skeleton/Attachment.h"
#include "platform/skeleton/SlotData.h"

namespace ph {

// A slot of a live skeleton: its colour and the attachment it shows now
// (null for none). The attachment is remembered by name as well, so that a
// skin change can show the new skin's picture of the same name.
class Slot {
  public:
    explicit Slot(const SlotData& data) : color(data.color), data_(&data) {}

    const SlotData& data() const { return *data_; }
    int bone() const { return data_->bone; }
    const Attachment* attachment() const { return attachment_; }
    const std::string& attachmentName() const { return attachmentName_; }

    Color color;

  private:
    friend class Skeleton;
    const SlotData* data_;
    const Attachment* attachment_ = nullptr;
    std::string attachmentName_;
};

}  // namespace ph
