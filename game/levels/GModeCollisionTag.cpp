/*
 * Ends the mode on contact with a body whose tag is listed and whose mass suffices, or when the
 * timer runs out. Start maps tags to entry indices, Begin starts TimeOver, and the 2D and 3D
 * handlers pass the body's object and mass to Hit, which makes the decision.
 */
#include "game/levels/GModeCollisionTag.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Collision2D.h"

// Tags are fixed here, while mass and key are read through the index at each contact.
void GModeCollisionTag::Start() {
    Dic_Collision.clear();
    for (int i = 0; i < static_cast<int>(collisionTargets.size()); ++i)
        Dic_Collision.emplace_back(collisionTargets[static_cast<std::size_t>(i)].tag, i);
    built_ = true;
}

void GModeCollisionTag::Begin(FinishCallback onFinish) {
    StopAllSequences();
    GModeBase::Begin(std::move(onFinish));
    StartSequence(TimeOver());
}

sk::Sequence GModeCollisionTag::TimeOver() {
    co_await sk::WaitSeconds(timeToEnd);
    End(timeEndKey);
}

void GModeCollisionTag::OnCollisionEnter2D(sk::Collision2D& collision) {
    sk::Rigidbody2D* body = collision.rigidbody.get();
    // A collider without a body has no mass to compare, and Hit drops the null object.
    if (body) Hit(body->sceneObject(), body->mass());
    else Hit(nullptr, 0.f);
}

void GModeCollisionTag::OnCollisionEnter(sk::Collision& collision) {
    sk::Rigidbody* body = collision.rigidbody.get();
    if (body) Hit(body->sceneObject(), body->mass());
    else Hit(nullptr, 0.f);
}

void GModeCollisionTag::Hit(sk::SceneObject* bodyObject, float mass) {
    if (!built_ || !enabled() || IsFinish() || !bodyObject) return;
    collisionKey = -1;
    // The first entry with the tag decides alone; a later one with the same tag is not tried.
    for (const auto& [tag, index] : Dic_Collision)
        if (bodyObject->CompareTag(tag)) {
            collisionKey = index;
            break;
        }
    if (collisionKey < 0 || collisionKey >= static_cast<int>(collisionTargets.size())) return;
    const CollisionTag& entry = collisionTargets[static_cast<std::size_t>(collisionKey)];
    // The limit itself passes: for an entry mass of 5, a body of 4.9 is ignored and one of 5 ends
    // the mode.
    if (mass < entry.mass) {
        collisionKey = -1;  // too light: wait on
        return;
    }
    StopAllSequences();
    End(entry.key);
}

SK_REGISTER(GModeCollisionTag) {
    sk::RegisterRecord<CollisionTag>("CollisionTag")
        .Field("tag", &CollisionTag::tag)
        .Field("key", &CollisionTag::key)
        .Field("mass", &CollisionTag::mass);
    sk::RegisterComponent<GModeCollisionTag, GModeBase>("GModeCollisionTag")
        .Field("collisionTargets", &GModeCollisionTag::collisionTargets)
        .Field("timeToEnd", &GModeCollisionTag::timeToEnd)
        .Field("timeEndKey", &GModeCollisionTag::timeEndKey);
}
