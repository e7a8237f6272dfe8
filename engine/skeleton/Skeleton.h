#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Slot.h"

namespace sk {

struct SkeletonData;
struct SkeletonSkin;
class Attachment;

// One posed instance of skeleton data. Bones and slots are in the data's order; `drawOrder` lists slot
// indices back to front.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    std::vector<int> drawOrder;

    // Flips are negative scales.
    float ScaleX = 1, ScaleY = 1;
    Vector2 position;
    Color color = Color::white();

    Bone* FindBone(const std::string& name);
    Slot* FindSlot(const std::string& name);
    int FindSlotIndex(const std::string& name) const;

    // The skin attachments are looked up in first, then the default skin. Changing it shows, in each
    // slot whose attachment came from the old skin, the new skin's attachment of the same name.
    const SkeletonSkin* skin() const { return skin_; }
    bool SetSkin(const std::string& name);
    std::shared_ptr<Attachment> GetAttachment(int slot, const std::string& name) const;
    // False when the skins have no such attachment for that slot (an empty name clears the slot).
    bool SetAttachment(const std::string& slot, const std::string& name);

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    void UpdateWorldTransform();

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    const SkeletonSkin* skin_ = nullptr;
};

}  // namespace sk
