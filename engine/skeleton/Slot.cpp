/*
 * Swaps a slot's attachment, clearing deform offsets only when the attachment really changes.
 */
#include "engine/skeleton/Slot.h"

#include "engine/skeleton/Attachment.h"

namespace sk {

void Slot::SetAttachment(std::shared_ptr<Attachment> attachment) {
    if (attachment == attachment_) return;
    attachment_ = std::move(attachment);
    deform.clear();
}

}  // namespace sk
