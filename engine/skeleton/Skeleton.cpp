/*
 * Holds one pose built from shared skeleton data and resolves which attachment each slot shows.
 * Slot indices mean the same thing in the data, in this instance and in the skins' lookup keys.
 * After local bone values change, by hand or through an animation, UpdateWorldTransform has to run
 * before the bones' matrices reflect them.
 */
#include "engine/skeleton/Skeleton.h"

#include <numeric>

#include "engine/skeleton/SkeletonData.h"

namespace sk {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.reserve(data_->bones.size());
    // The bones are complete before the first slot is built from them; growing the list later
    // would move its elements.
    for (const BoneData& b : data_->bones) bones_.emplace_back(b, b.parent);
    slots_.reserve(data_->slots.size());
    for (const SlotData& s : data_->slots) slots_.emplace_back(s, bones_[static_cast<std::size_t>(s.bone)], bones_);
    SetToSetupPose();
}

Bone* Skeleton::FindBone(const std::string& name) {
    const int i = data_->FindBone(name);
    return i < 0 ? nullptr : &bones_[static_cast<std::size_t>(i)];
}

Slot* Skeleton::FindSlot(const std::string& name) {
    const int i = data_->FindSlot(name);
    return i < 0 ? nullptr : &slots_[static_cast<std::size_t>(i)];
}

int Skeleton::FindSlotIndex(const std::string& name) const { return data_->FindSlot(name); }

bool Skeleton::SetSkin(const std::string& name) {
    const SkeletonSkin* next = data_->FindSkin(name);
    if (!next) return false;
    if (next == skin_) return true;
    // With no skin chosen yet, what the slots show was looked up in the default skin, the first
    // one.
    const SkeletonSkin* previous = skin_ ? skin_ : (data_->skins.empty() ? nullptr : &data_->skins.front());
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        if (!slot.attachment() || !previous) continue;
        auto it = previous->attachments.find({static_cast<int>(i), slot.attachment()->name});
        // The pointer has to match, not just the name: an attachment put there from elsewhere,
        // such as a custom copy, stays. So does one for which the new skin has no counterpart.
        if (it == previous->attachments.end() || it->second != slot.attachment()) continue;
        if (auto replacement = next->Find(static_cast<int>(i), slot.attachment()->name)) slot.SetAttachment(replacement);
    }
    skin_ = next;
    return true;
}

std::shared_ptr<Attachment> Skeleton::GetAttachment(int slot, const std::string& name) const {
    if (skin_)
        if (auto a = skin_->Find(slot, name)) return a;
    return data_->skins.empty() ? nullptr : data_->skins.front().Find(slot, name);
}

bool Skeleton::SetAttachment(const std::string& slotName, const std::string& name) {
    const int i = FindSlotIndex(slotName);
    if (i < 0) return false;
    if (name.empty()) {
        slots_[static_cast<std::size_t>(i)].SetAttachment(nullptr);
        return true;
    }
    auto a = GetAttachment(i, name);
    if (!a) return false;
    slots_[static_cast<std::size_t>(i)].SetAttachment(std::move(a));
    return true;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : bones_) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    drawOrder.resize(slots_.size());
    std::iota(drawOrder.begin(), drawOrder.end(), 0);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        slot.color = slot.data().color;
        // The lookup goes through GetAttachment, so a chosen skin's version wins over the default
        // skin's.
        slot.SetAttachment(slot.data().attachment.empty() ? nullptr : GetAttachment(static_cast<int>(i), slot.data().attachment));
    }
}

void Skeleton::UpdateWorldTransform() {
    // One pass is enough because the data lists parents before children: a parent's matrix is
    // already up to date when its child reads it.
    for (Bone& b : bones_)
        b.UpdateWorldTransform(b.parent() < 0 ? nullptr : &bones_[static_cast<std::size_t>(b.parent())], ScaleX, ScaleY, position);
}

}  // namespace sk
