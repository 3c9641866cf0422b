#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Attachment.h"

namespace engine {

// A look of a skeleton: for each slot, the attachments it can show, by
// attachment name. Skins are values: joining copies the entries (the shapes
// themselves are shared and immutable).
class Skin {
public:
    Skin() = default;
    explicit Skin(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

    void SetAttachment(int slotIndex, std::string attachmentName,
                       std::shared_ptr<const Attachment> attachment);
    // Null when this skin has no such attachment for the slot.
    const Attachment* GetAttachment(int slotIndex, const std::string& attachmentName) const;
    // Copies every attachment of `other` into this skin; an attachment of
    // `other` replaces one this skin already has for the same slot and name.
    void AddSkin(const Skin& other);

    struct Entry {
        int slotIndex;
        std::string attachmentName;
        const Attachment* attachment;
    };
    // In slot order, then by attachment name.
    std::vector<Entry> Entries() const;
    bool Empty() const { return attachments_.empty(); }

private:
    std::string name_;
    std::map<std::pair<int, std::string>, std::shared_ptr<const Attachment>> attachments_;
};

}  // namespace engine
