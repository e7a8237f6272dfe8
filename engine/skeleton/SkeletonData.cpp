/*
 * Finds parts of the authored skeleton by name. Bones, slots, skins and animations are searched in
 * list order, giving an index or pointer into the data's own vectors, so a returned pointer lasts
 * only until its vector changes; -1 or null means no match.
 */
#include "engine/skeleton/SkeletonData.h"

namespace sk {

std::shared_ptr<Attachment> SkeletonSkin::Find(int slot, const std::string& attachmentName) const {
    auto it = attachments.find({slot, attachmentName});
    return it == attachments.end() ? nullptr : it->second;
}

int SkeletonData::FindBone(const std::string& boneName) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlot(const std::string& slotName) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slotName) return static_cast<int>(i);
    return -1;
}

const SkeletonSkin* SkeletonData::FindSkin(const std::string& skinName) const {
    for (const SkeletonSkin& s : skins)
        if (s.name == skinName) return &s;
    return nullptr;
}

const SkeletonAnimation* SkeletonData::FindAnimation(const std::string& animationName) const {
    for (const SkeletonAnimation& a : animations)
        if (a.name == animationName) return &a;
    return nullptr;
}

// The pair is directional: a time set for walk to run says nothing about run to walk, which gets
// defaultMix unless it has its own entry.
float SkeletonData::Mix(const std::string& from, const std::string& to) const {
    auto it = mixes.find({from, to});
    return it == mixes.end() ? defaultMix : it->second;
}

}  // namespace sk
