#pragma once
#include "engine/core/Math.h"

namespace sk {

struct BoneData;

// A bone's pose: local values the animations set, and the world transform they give (2x2 matrix
// a b / c d and a position, in skeleton space).
class Bone {
public:
    explicit Bone(const BoneData& data, int parent) : data_(&data), parent_(parent) { SetToSetupPose(); }

    const BoneData& data() const { return *data_; }
    int parent() const { return parent_; }

    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

    void SetToSetupPose();
    // From the parent's world transform (already updated), or from the skeleton's own for the root.
    void UpdateWorldTransform(const Bone* parentBone, float skeletonScaleX, float skeletonScaleY, Vector2 skeletonPosition);
    Vector2 LocalToWorld(Vector2 local) const { return {a * local.x + b * local.y + worldX, c * local.x + d * local.y + worldY}; }
    // The world rotation of the bone's x axis, in degrees.
    float worldRotationX() const;

private:
    const BoneData* data_;
    int parent_;
};

}  // namespace sk
