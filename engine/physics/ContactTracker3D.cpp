/*
 * Moves the 3D bodies and reports which solid colliders begin or stop touching. Step applies
 * gravity, moves each body as far as it can go, gathers the overlapping pairs and compares them
 * with those of the previous step; Deliver then sends the queued events. Install ties both to the
 * engine's physics hooks, so callbacks run once the bodies have moved. The hooks work on one
 * shared instance, whose pair list carries over from step to step.
 */
#include "engine/physics/ContactTracker3D.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactHandlers.h"
#include "engine/physics/Geometry3D.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace sk {
namespace {

Rigidbody* BodyOf(const Collider* c) {
    Rigidbody* rb = c->sceneObject()->GetComponentInParent<Rigidbody>();
    return rb;
}

bool Solid(const Collider* c) { return c && !c->isTrigger(); }

}  // namespace

ContactTracker3D& ContactTracker3D::Get() {
    static ContactTracker3D tracker;
    return tracker;
}

void ContactTracker3D::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Engine::AddHook(Engine::Hook::PhysicsStep, [] { Get().Step(Time::fixedDeltaTime()); });
    Engine::AddHook(Engine::Hook::AfterPhysicsStep, [] { Get().Deliver(); });
}

// No exits are sent; pairs that still touch come out as enters in the next Step.
void ContactTracker3D::Clear() {
    touching_.clear();
    pending_.clear();
}

bool ContactTracker3D::Touch(const Collider* a, const Collider* b) {
    if (!a || !b || a == b) return false;
    if (!a->bounds().Intersects(b->bounds())) return false;
    OrientedBox box;
    // Boxes on either side are tried first, because Overlaps takes a box whatever the other
    // collider is; spheres and meshes come after. A combination with no case counts as not
    // touching.
    if (auto* ba = dynamic_cast<const BoxCollider*>(a); ba && ba->WorldBox(box)) return b->Overlaps(box);
    if (auto* bb = dynamic_cast<const BoxCollider*>(b); bb && bb->WorldBox(box)) return a->Overlaps(box);
    Vector3 ca, cb;
    float ra = 0.f, rb = 0.f;
    auto* sa = dynamic_cast<const SphereCollider*>(a);
    auto* sb = dynamic_cast<const SphereCollider*>(b);
    if (sa && sb) {
        if (!sa->WorldSphere(ca, ra) || !sb->WorldSphere(cb, rb)) return false;
        // Comparing squares avoids a root, and spheres that just meet count: radii 1 and 2 with
        // centres 3 apart give 9 <= 9.
        return (ca - cb).sqrMagnitude() <= (ra + rb) * (ra + rb);
    }
    auto* ma = dynamic_cast<const MeshCollider*>(a);
    auto* mb = dynamic_cast<const MeshCollider*>(b);
    if (sa && mb) return sa->WorldSphere(ca, ra) && mb->OverlapsSphere(ca, ra);
    if (sb && ma) return sb->WorldSphere(cb, rb) && ma->OverlapsSphere(cb, rb);
    return false;
}

void ContactTracker3D::Step(float dt) {
    std::vector<Collider*> solids;
    for (Collider* c : Collider::all())
        if (Solid(c)) solids.push_back(c);
    std::unordered_map<const Collider*, Rigidbody*> bodies;
    for (Collider* c : solids) bodies[c] = BodyOf(c);

    std::vector<Pair> now;
    // The first record of a pair wins. A blocked body is recorded before its velocity is set to
    // zero, so the pair keeps the impact speed and the later overlap pass can't replace it. For a
    // body on side A falling at (0, -5, 0) onto a collider without a body, the velocity is (0, 5,
    // 0).
    auto record = [&](Collider* x, Collider* y) {
        Pair p;
        if (x->instanceId() > y->instanceId()) std::swap(x, y);
        p.idA = x->instanceId();
        p.idB = y->instanceId();
        for (const Pair& q : now)
            if (q.idA == p.idA && q.idB == p.idB) return;
        p.a = Handle<Collider>(x);
        p.b = Handle<Collider>(y);
        Rigidbody* ra = bodies[x];
        Rigidbody* rb = bodies[y];
        p.rbA = Handle<Rigidbody>(ra);
        p.rbB = Handle<Rigidbody>(rb);
        p.relativeVelocity = (rb ? rb->velocity : Vector3::zero()) - (ra ? ra->velocity : Vector3::zero());
        now.push_back(std::move(p));
    };

    // Bodies move one by one. A body whose move would run into a solid collider goes as far as it can
    // (to within a 1/1024 of the step) and loses its speed; the pair counts as touching. Resting, the
    // next step's small fall runs into the same collider again, so a resting contact stays one contact.
    const Vector3 g = Rigidbody::gravity();
    std::vector<Handle<Rigidbody>> live;
    for (Rigidbody* rb : Rigidbody::all()) live.emplace_back(rb);
    for (auto& h : live) {
        Rigidbody* rb = h.get();
        if (!rb || rb->isKinematic || !std::isfinite(dt) || dt <= 0.f) continue;
        Vector3 v = rb->velocity + (rb->useGravity ? g * dt : Vector3::zero());
        if (!Geometry3D::Finite(v)) v = Vector3::zero();
        rb->velocity = v;
        if (v.sqrMagnitude() == 0.f) continue;
        Transform* t = rb->transform();
        const Vector3 from = t->position();
        // Tests by really moving the transform and leaves it there, so the code below must set the
        // final position. With `note` set it records each obstacle, which is why it doesn't stop
        // at the first hit.
        auto blocked = [&](float fraction, bool note) {
            t->setPosition(from + v * (dt * fraction));
            bool hit = false;
            for (Collider* c : solids) {
                if (bodies[c] != rb) continue;
                for (Collider* o : solids)
                    if (bodies[o] != rb && Touch(c, o)) {
                        hit = true;
                        if (note) record(c, o);
                    }
            }
            return hit;
        };
        if (!blocked(1.f, true)) continue;
        // `lo` is the furthest fraction found free and `hi` the nearest found blocked. If hits
        // start at 0.3, the tries 0.5, 0.25 and 0.375 leave `lo` at 0.25 and `hi` at 0.375. A body
        // blocked at each try keeps `lo` at 0 and stays where it was.
        float lo = 0.f, hi = 1.f;
        for (int i = 0; i < 10; ++i) {
            const float mid = (lo + hi) * 0.5f;
            if (blocked(mid, false)) hi = mid;
            else lo = mid;
        }
        // The last try may have left the body at a blocked fraction.
        t->setPosition(from + v * (dt * lo));
        rb->velocity = Vector3::zero();
    }
    // Picks up overlaps the moves didn't record, such as those of kinematic bodies. Pairs within
    // one body, or with no body on either side, don't count.
    for (std::size_t i = 0; i < solids.size(); ++i)
        for (std::size_t j = i + 1; j < solids.size(); ++j) {
            Rigidbody* ra = bodies[solids[i]];
            Rigidbody* rb = bodies[solids[j]];
            if (ra == rb || (!ra && !rb)) continue;
            if (Touch(solids[i], solids[j])) record(solids[i], solids[j]);
        }
    std::sort(now.begin(), now.end(), [](const Pair& x, const Pair& y) {
        return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB;
    });

    auto same = [](const Pair& x, const Pair& y) { return x.idA == y.idA && x.idB == y.idB; };
    // Both comparisons need the previous list, so `touching_` is replaced only afterwards. An exit
    // is a copy of the old pair and keeps the velocity from the last step in which the two
    // touched.
    for (const Pair& p : now)
        if (std::none_of(touching_.begin(), touching_.end(), [&](const Pair& q) { return same(p, q); }))
            pending_.push_back({Kind::Enter, p});
    for (const Pair& q : touching_)
        if (std::none_of(now.begin(), now.end(), [&](const Pair& p) { return same(p, q); }))
            pending_.push_back({Kind::Exit, q});
    touching_ = std::move(now);
}

void ContactTracker3D::Deliver() {
    // Taken out of the member first, so a callback that calls Clear can't change the list being
    // walked.
    std::vector<Event> events = std::move(pending_);
    pending_.clear();
    for (const Event& e : events) {
        DeliverSide(e.kind, e.pair, true);
        DeliverSide(e.kind, e.pair, false);
    }
}

void ContactTracker3D::DeliverSide(Kind kind, const Pair& pair, bool selfIsA) {
    Collider* self = (selfIsA ? pair.a : pair.b).get();
    const Handle<Collider>& otherH = selfIsA ? pair.b : pair.a;
    // Exits go out even if the other collider no longer exists, so a handler can find `collider`
    // empty.
    if (!self || (kind == Kind::Enter && !otherH)) return;
    SceneObject* so = self->sceneObject();
    if (!so || !so->activeInHierarchy()) return;
    std::vector<Handle<Component>> targets;
    auto collect = [&](const SceneObject* o) {
        for (auto& c : o->components())
            if (dynamic_cast<ICollisionHandler*>(c.get())) targets.emplace_back(c.get());
    };
    collect(so);
    const Handle<Rigidbody>& rbSelf = selfIsA ? pair.rbA : pair.rbB;
    if (Rigidbody* rb = rbSelf.get(); rb && rb->sceneObject() != so && rb->sceneObject()->activeInHierarchy())
        collect(rb->sceneObject());
    if (targets.empty()) return;
    Collision collision;
    collision.collider = otherH;
    collision.rigidbody = selfIsA ? pair.rbB : pair.rbA;
    collision.otherCollider = selfIsA ? pair.a : pair.b;
    collision.relativeVelocity = pair.relativeVelocity * (selfIsA ? 1.f : -1.f);
    const char* where = kind == Kind::Enter ? "OnCollisionEnter" : "OnCollisionExit";
    for (auto& t : targets) {
        // An earlier handler may have destroyed this target, so its handle is checked again before
        // the call.
        Component* comp = t.get();
        auto* h = comp ? dynamic_cast<ICollisionHandler*>(comp) : nullptr;
        if (!h) continue;
        Guarded(where, comp, [&] {
            if (kind == Kind::Enter) h->OnCollisionEnter(collision);
            else h->OnCollisionExit(collision);
        });
    }
}

}  // namespace sk
