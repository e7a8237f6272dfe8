/*
 * Compares the number of colliders in a box with minNum on each Update and ends the mode with an
 * empty key when the condition holds. Begin may also start WaitFail, which ends it with failKey
 * instead; whichever calls End first decides the run.
 */
#include "game/levels/GModeColliderOverlap.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"

void GModeColliderOverlap::Awake() { SetEnabled(false); }

void GModeColliderOverlap::Begin(FinishCallback onFinish) {
    // A time-out left over from an earlier run must not end this one.
    StopAllSequences();
    GModeBase::Begin(std::move(onFinish));
    // A delay of 0 or less means no time limit.
    if (failDelayTime > 0.f) StartSequence(WaitFail());
}

void GModeColliderOverlap::Update() {
    const sk::Vector3 p = transform()->position();
    int count = 0;
    if (isDetect3D) {
        // The box call takes half sizes: an extent of 4 reaches 2 to each side of the object.
        colliders = sk::Physics::OverlapBox(p, rangeExtents * 0.5f, sk::Quaternion::identity(), layerMask);
        count = static_cast<int>(colliders.size());
    } else {
        // Half the 3D box in each direction for the same extents: the levels are laid out for it.
        colliders2D = sk::Physics2D::OverlapBoxAll({p.x, p.y}, {rangeExtents.x * 0.5f, rangeExtents.y * 0.5f}, 0.f, layerMask);
        count = static_cast<int>(colliders2D.size());
    }
    // Both directions include the limit: with minNum 10, a count of exactly 10 ends the mode
    // either way.
    if (isLessThan ? count <= minNum : count >= minNum) End("");
}

sk::Sequence GModeColliderOverlap::WaitFail() {
    co_await sk::WaitSeconds(failDelayTime);
    End(failKey);
}

SK_REGISTER(GModeColliderOverlap) {
    sk::RegisterComponent<GModeColliderOverlap, GModeBase>("GModeColliderOverlap")
        .Field("layerMask", &GModeColliderOverlap::layerMask)
        .Field("minNum", &GModeColliderOverlap::minNum)
        .Field("rangeExtents", &GModeColliderOverlap::rangeExtents)
        .Field("isLessThan", &GModeColliderOverlap::isLessThan)
        .Field("isDetect3D", &GModeColliderOverlap::isDetect3D)
        .Field("failKey", &GModeColliderOverlap::failKey)
        .Field("failDelayTime", &GModeColliderOverlap::failDelayTime);
}
