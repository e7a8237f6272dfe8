#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Affine2D.h"
#include "engine/physics/ContactTracker2D.h"

class b2World;
class b2Body;
class b2Fixture;
class b2ContactFilter;

namespace sk {

class Collider2D;
class Rigidbody2D;
class Transform;

// The one Box2D world behind Physics2D, and the bookkeeping between it and the components: which
// colliders and bodies are in it, what must be rebuilt, which transforms moved.
class PhysicsWorld2D {
public:
    static PhysicsWorld2D& Get();

    b2World& world() { return *world_; }
    ContactTracker2D& contacts() { return contacts_; }

    // ---- settings ----
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;
    bool autoSyncTransforms = true;
    int velocityIterations = 8;
    int positionIterations = 3;
    bool LayersCollide(int a, int b) const { return (layerMasks_[a & 31] >> (b & 31)) & 1u; }
    std::uint32_t LayerMask(int layer) const { return layerMasks_[layer & 31]; }
    void SetLayerMask(int layer, std::uint32_t mask);
    void ResetSettings();

    // ---- membership ----
    void AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c);
    void MarkDirty(Collider2D* c);
    void AddBody(Rigidbody2D* rb);
    void RemoveBody(Rigidbody2D* rb);
    void MarkMassDirty(Rigidbody2D* rb);
    // After a type switch or an enable: contacts are looked for before the next step.
    void FindNewContacts();

    // ---- keeping Box2D up to date ----
    // Rebuilds changed colliders and re-applies changed masses.
    void Flush();
    // Flush, then pushes every moved transform.
    void SyncTransforms();
    // What queries do first: SyncTransforms, or only Flush when auto-sync is off.
    void PrepareQuery();
    void Step(float dt);
    void DeliverContacts();

    // ---- helpers ----
    static Collider2D* ColliderOf(const b2Fixture* f);
    static Rigidbody2D* BodyOf(const Collider2D* c);
    static int LayerOf(const Collider2D* c);
    // Whether a query with `layerMask` sees `c`.
    bool QuerySees(const Collider2D* c, int layerMask) const;
    void ApplyMass(Rigidbody2D* rb);
    // The 2D pose (x, y, angle about z) of a transform.
    static Affine2D PoseOf(const Transform* t, Vector2* position = nullptr, float* angle = nullptr);
    // Turns `t` to `radians` about z.
    static void SetAngle(Transform* t, float radians);
    const std::vector<Collider2D*>& colliders() const { return colliders_; }

private:
    PhysicsWorld2D();
    void Rebuild(Collider2D* c);
    void DestroyFixtures(Collider2D* c);
    void WakeAround(Collider2D* c);
    static Rigidbody2D* FindOwner(const Collider2D* c);
    void WriteBack(Rigidbody2D* rb);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<b2ContactFilter> filter_;
    ContactTracker2D contacts_;
    std::array<std::uint32_t, 32> layerMasks_;
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    bool anyDirty_ = false;
};

}  // namespace sk
