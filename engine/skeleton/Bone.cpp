/*
 * Turns a bone's local pose into its world transform. SetToSetupPose restores the local values
 * alone; the matrix and world position change only when UpdateWorldTransform runs, and that reads
 * the parent's finished result, so parents go first.
 */
#include "engine/skeleton/Bone.h"

#include <cmath>

#include "engine/skeleton/SkeletonData.h"

namespace sk {

void Bone::SetToSetupPose() {
    x = data_->x;
    y = data_->y;
    rotation = data_->rotation;
    scaleX = data_->scaleX;
    scaleY = data_->scaleY;
}

void Bone::UpdateWorldTransform(const Bone* p, float skeletonScaleX, float skeletonScaleY, Vector2 skeletonPosition) {
    const float r = rotation * kDeg2Rad;
    // The columns (la, lc) and (lb, ld) are where the local x and y axes land. Rotation 90 with
    // scaleX 2 gives la = 0 and lc = 2: local x points along the parent's y, twice as long.
    const float la = std::cos(r) * scaleX, lb = -std::sin(r) * scaleY;
    const float lc = std::sin(r) * scaleX, ld = std::cos(r) * scaleY;
    if (!p) {
        // The skeleton's scale (its flips) applies to the root and so to everything under it.
        a = la * skeletonScaleX;
        b = lb * skeletonScaleX;
        c = lc * skeletonScaleY;
        d = ld * skeletonScaleY;
        worldX = x * skeletonScaleX + skeletonPosition.x;
        worldY = y * skeletonScaleY + skeletonPosition.y;
        return;
    }
    a = p->a * la + p->b * lc;
    b = p->a * lb + p->b * ld;
    c = p->c * la + p->d * lc;
    d = p->c * lb + p->d * ld;
    worldX = p->a * x + p->b * y + p->worldX;
    worldY = p->c * x + p->d * y + p->worldY;
}

// (a, c) is the world image of the local x axis, so parent turns and flips are included.
float Bone::worldRotationX() const { return std::atan2(c, a) * kRad2Deg; }

}  // namespace sk
