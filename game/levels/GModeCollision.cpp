/*
 * Races a contact with a listed object against a time-out. Start turns the target list into the
 * lookup, Begin starts the timer, and both contact handlers reduce their 2D or 3D contact to two
 * objects for Hit. Hit finds the key and ends the mode; if no listed object arrives in time,
 * TimeOver ends it with timeEndKey.
 */
#include "game/levels/GModeCollision.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Collision2D.h"

// The lookup is built once, so later edits to collisionTargets do not reach it. Until built_ is
// set, Hit ignores contacts.
void GModeCollision::Start() {
    Dic_Collision.clear();
    for (const CollisionObject& entry : collisionTargets) Dic_Collision.emplace_back(entry.target, entry.key);
    built_ = true;
}

void GModeCollision::Begin(FinishCallback onFinish) {
    // A time-out left over from an earlier run must not end this one.
    StopAllSequences();
    GModeBase::Begin(std::move(onFinish));
    StartSequence(TimeOver());
}

sk::Sequence GModeCollision::TimeOver() {
    co_await sk::WaitSeconds(timeToEnd);
    End(timeEndKey);
}

void GModeCollision::OnCollisionEnter2D(sk::Collision2D& collision) {
    sk::Collider2D* other = collision.collider.get();
    sk::Rigidbody2D* body = collision.rigidbody.get();
    Hit(other ? other->sceneObject() : nullptr, body ? body->sceneObject() : nullptr);
}

void GModeCollision::OnCollisionEnter(sk::Collision& collision) {
    sk::Collider* other = collision.collider.get();
    sk::Rigidbody* body = collision.rigidbody.get();
    Hit(other ? other->sceneObject() : nullptr, body ? body->sceneObject() : nullptr);
}

void GModeCollision::Hit(sk::SceneObject* colliderObject, sk::SceneObject* bodyObject) {
    if (!built_ || !enabled() || IsFinish()) return;
    auto keyOf = [this](sk::SceneObject* o, std::string& out) {
        if (!o) return false;
        for (const auto& [target, key] : Dic_Collision)
            if (target.get() == o) {
                out = key;
                return true;
            }
        return false;
    };
    collisionKey.clear();
    // The collider's own object goes first, then the one carrying its body: an unlisted child
    // collider on a body listed with key "a" gives "a".
    if (!keyOf(colliderObject, collisionKey) && bodyObject) keyOf(bodyObject, collisionKey);
    // No match and a match with an empty key are treated alike: the mode keeps waiting.
    if (collisionKey.empty()) return;
    // The timer stops before End, since the finish callback may call Begin and start a new timer
    // that must survive.
    StopAllSequences();
    End(collisionKey);
}

SK_REGISTER(GModeCollision) {
    sk::RegisterRecord<CollisionObject>("CollisionObject")
        .Field("target", &CollisionObject::target)
        .Field("key", &CollisionObject::key);
    sk::RegisterComponent<GModeCollision, GModeBase>("GModeCollision")
        .Field("collisionTargets", &GModeCollision::collisionTargets)
        .Field("timeToEnd", &GModeCollision::timeToEnd)
        .Field("timeEndKey", &GModeCollision::timeEndKey)
        .Field("collisionKey", &GModeCollision::collisionKey);
}
