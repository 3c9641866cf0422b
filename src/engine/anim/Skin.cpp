/*
 * Keeps attachments in a map keyed by slot index and name, which gives exact lookups and sorted
 * entries. Copies of a skin share the attachments through their pointers.
 */
#include "engine/anim/Skin.h"

namespace engine {

void Skin::SetAttachment(int slotIndex, std::string attachmentName,
                         std::shared_ptr<const Attachment> attachment) {
    // Setting the same slot and name again replaces the attachment.
    attachments_[{slotIndex, std::move(attachmentName)}] = std::move(attachment);
}

const Attachment* Skin::GetAttachment(int slotIndex, const std::string& attachmentName) const {
    auto it = attachments_.find({slotIndex, attachmentName});
    return it == attachments_.end() ? nullptr : it->second.get();
}

void Skin::AddSkin(const Skin& other) {
    for (const auto& [key, attachment] : other.attachments_) {
        attachments_[key] = attachment;
    }
}

std::vector<Skin::Entry> Skin::Entries() const {
    std::vector<Entry> entries;
    entries.reserve(attachments_.size());
    for (const auto& [key, attachment] : attachments_) {
        // The pointer is borrowed, so an entry must not outlive the last skin holding its
        // attachment.
        entries.push_back({key.first, key.second, attachment.get()});
    }
    return entries;
}

}  // namespace engine
