#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace sk {

class Attachment;
class Bone;
struct SlotData;

// Where an attachment is drawn: on a bone, in a colour, at a place in the draw order.
class Slot {
public:
    Slot(const SlotData& data, Bone& bone, const std::vector<Bone>& skeletonBones)
        : data_(&data), bone_(&bone), skeletonBones_(&skeletonBones) {}

    const SlotData& data() const { return *data_; }
    Bone& bone() const { return *bone_; }
    // Every bone of the skeleton (weighted meshes hang on several).
    const std::vector<Bone>* skeletonBones() const { return skeletonBones_; }

    Color color = Color::white();
    // Offsets for the current mesh's vertices from a deform key; empty when none applies.
    std::vector<float> deform;

    const std::shared_ptr<Attachment>& attachment() const { return attachment_; }
    // Changing the attachment drops the deform offsets of the previous one.
    void SetAttachment(std::shared_ptr<Attachment> attachment);

private:
    const SlotData* data_;
    Bone* bone_;
    const std::vector<Bone>* skeletonBones_;
    std::shared_ptr<Attachment> attachment_;
};

}  // namespace sk
