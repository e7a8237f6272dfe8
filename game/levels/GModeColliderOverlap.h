#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "game/levels/GModeBase.h"

namespace sk {
class Collider;
class Collider2D;
}

// Counts the colliders in a box around the object every frame and ends when the count falls to
// (or rises to) a threshold; an optional time-out ends it with the fail key.
class GModeColliderOverlap : public GModeBase {
public:
    int layerMask = 0;
    int minNum = 10;
    sk::Vector3 rangeExtents = sk::Vector3::one();
    bool isLessThan = true;
    bool isDetect3D = true;
    std::string failKey;
    float failDelayTime = 0.f;
    std::vector<sk::Collider*> colliders;      // the last 3D count, valid in the frame it was made
    std::vector<sk::Collider2D*> colliders2D;  // the last 2D count, likewise

    void Begin(FinishCallback onFinish) override;

    void Awake() override;
    void Update() override;

private:
    sk::Sequence WaitFail();
};
