#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderState.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace sk {

struct BoneData {
    std::string name;
    int parent = -1;  // bones come after their parents
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // shown in the setup pose; empty: none
    Color color = Color::white();
    BlendMode blend = BlendMode::Alpha;
};

// Attachments by slot index and name.
struct SkeletonSkin {
    std::string name;
    std::map<std::pair<int, std::string>, std::shared_ptr<Attachment>> attachments;
    std::shared_ptr<Attachment> Find(int slot, const std::string& name) const;
};

// A skeleton as authored: bones, slots in setup draw order, skins (the first is the default), animations.
// Distances are already multiplied by `scale`, the import scale.
struct SkeletonData {
    std::string name;
    float scale = 1;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<SkeletonSkin> skins;
    std::vector<SkeletonAnimation> animations;
    std::map<std::pair<std::string, std::string>, float> mixes;  // (from, to) -> seconds
    float defaultMix = 0;

    int FindBone(const std::string& name) const;
    int FindSlot(const std::string& name) const;
    const SkeletonSkin* FindSkin(const std::string& name) const;
    const SkeletonAnimation* FindAnimation(const std::string& name) const;
    float Mix(const std::string& from, const std::string& to) const;
};

}  // namespace sk
