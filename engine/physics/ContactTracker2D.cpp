/*
 * Turns the contacts of each Box2D step into enter, stay and exit callbacks. BeginStep empties the
 * velocity record, the listener fills it while Box2D steps, Snapshot compares the touching pairs
 * with those of the previous step and queues events, and Deliver sends them. The calls have to
 * come in that order, since each one uses what the one before left behind. The touching queries
 * read the pairs of the latest snapshot, leaving out those with a collider that has since gone.
 */
#include "engine/physics/ContactTracker2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactHandlers.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace sk {
namespace {

class Listener final : public b2ContactListener {
public:
    explicit Listener(ContactTracker2D& t) : tracker_(t) {}
    void BeginContact(b2Contact* contact) override { tracker_.RecordBegin(contact); }

private:
    ContactTracker2D& tracker_;
};

Vector2 V(b2Vec2 v) { return {v.x, v.y}; }

// Velocity of B's body relative to A's at `point`.
Vector2 RelativeVelocity(const b2Contact* k, b2Vec2 point) {
    const b2Body* a = k->GetFixtureA()->GetBody();
    const b2Body* b = k->GetFixtureB()->GetBody();
    return V(b->GetLinearVelocityFromWorldPoint(point) - a->GetLinearVelocityFromWorldPoint(point));
}

// Also fills `wm`, which Snapshot goes on to read. Without manifold points the midpoint of the
// body positions stands in: bodies at (0, 0) and (4, 2) give (2, 1).
b2Vec2 ContactPoint(const b2Contact* k, b2WorldManifold& wm) {
    k->GetWorldManifold(&wm);
    if (k->GetManifold()->pointCount > 0) return wm.points[0];
    return 0.5f * (k->GetFixtureA()->GetBody()->GetPosition() + k->GetFixtureB()->GetBody()->GetPosition());
}

}  // namespace

ContactTracker2D::ContactTracker2D() : listener_(std::make_unique<Listener>(*this)) {}
ContactTracker2D::~ContactTracker2D() = default;

b2ContactListener* ContactTracker2D::listener() { return listener_.get(); }

// The keys are raw contact pointers and Box2D can reuse an address, so an old entry could pass for
// a new contact.
void ContactTracker2D::BeginStep() { began_.clear(); }

void ContactTracker2D::RecordBegin(b2Contact* contact) {
    if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) return;
    b2WorldManifold wm;
    b2Vec2 p = ContactPoint(contact, wm);
    // Taken while the contact begins, before the solver has answered it; by the time Snapshot
    // runs, the impact speed may be used up.
    began_[contact] = RelativeVelocity(contact, p);
}

// Merging and the walk over two lists in Snapshot both rely on this order. The trigger flag is
// part of the key, so a pair that turns from solid to trigger gives an exit of the old kind and an
// enter of the new one.
bool ContactTracker2D::Before(const Pair& x, const Pair& y) {
    if (x.idA != y.idA) return x.idA < y.idA;
    if (x.idB != y.idB) return x.idB < y.idB;
    return x.trigger < y.trigger;
}

bool ContactTracker2D::Same(const Pair& x, const Pair& y) {
    return x.idA == y.idA && x.idB == y.idB && x.trigger == y.trigger;
}

void ContactTracker2D::Snapshot(b2World& world, const PhysicsWorld2D& physics) {
    std::vector<Pair> current;
    auto makePair = [](Collider2D* ca, Collider2D* cb, bool trigger, bool& swapped) {
        Pair p;
        // The lower id becomes side A, whichever fixture Box2D lists first, so a pair keeps the
        // same key from step to step. The caller is told of a swap because normal and velocity
        // must then change sign.
        swapped = ca->instanceId() > cb->instanceId();
        if (swapped) std::swap(ca, cb);
        p.idA = ca->instanceId();
        p.idB = cb->instanceId();
        p.trigger = trigger;
        p.a = ca;
        p.b = cb;
        p.rbA = PhysicsWorld2D::BodyOf(ca);
        p.rbB = PhysicsWorld2D::BodyOf(cb);
        return p;
    };

    for (b2Contact* k = world.GetContactList(); k; k = k->GetNext()) {
        if (!k->IsTouching()) continue;
        b2Fixture* fa = k->GetFixtureA();
        b2Fixture* fb = k->GetFixtureB();
        Collider2D* ca = PhysicsWorld2D::ColliderOf(fa);
        Collider2D* cb = PhysicsWorld2D::ColliderOf(fb);
        if (!ca || !cb || ca == cb) continue;
        bool trigger = fa->IsSensor() || fb->IsSensor();
        bool swapped = false;
        Pair p = makePair(ca, cb, trigger, swapped);
        if (!trigger) {
            b2WorldManifold wm;
            b2Vec2 at = ContactPoint(k, wm);
            // Box2D's normal runs from fixture A to fixture B. With ids 9 and 4 the sides are
            // swapped, so a normal of (0, 1) is stored as (0, -1) and a velocity of (3, 0) as (-3,
            // 0).
            float sign = swapped ? -1.f : 1.f;
            Vector2 normal = V(wm.normal) * sign;
            for (int i = 0; i < k->GetManifold()->pointCount; ++i)
                p.points.push_back({V(wm.points[i]), normal, wm.separations[i]});
            auto it = began_.find(k);
            p.relativeVelocity = (it != began_.end() ? it->second : RelativeVelocity(k, at)) * sign;
        }
        current.push_back(std::move(p));
    }

    // Triggers without a dynamic side: Box2D makes no contact for them, so look ourselves.
    struct Finder final : b2QueryCallback {
        const b2Fixture* self = nullptr;
        const Collider2D* trigger = nullptr;
        const PhysicsWorld2D* physics = nullptr;
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* g) override {
            const b2Body* gb = g->GetBody();
            const b2Body* sb = self->GetBody();
            // A dynamic body gets a real Box2D contact with the trigger, which the first pass has
            // already seen.
            if (gb->GetType() == b2_dynamicBody || gb == sb) return true;
            Collider2D* other = PhysicsWorld2D::ColliderOf(g);
            if (!other || other == trigger) return true;
            if (!physics->LayersCollide(PhysicsWorld2D::LayerOf(trigger), PhysicsWorld2D::LayerOf(other))) return true;
            // The query matches bounding boxes alone, so the shapes themselves are tested here.
            if (b2TestOverlap(self->GetShape(), 0, g->GetShape(), 0, sb->GetTransform(), gb->GetTransform()))
                found.push_back(other);
            return true;
        }
    } finder;
    finder.physics = &physics;
    for (Collider2D* t : physics.colliders()) {
        if (!t->isTrigger_ || t->fixtures_.empty()) continue;
        const b2Body* body = t->fixtures_.front()->GetBody();
        if (body->GetType() == b2_dynamicBody || !body->IsEnabled()) continue;
        finder.trigger = t;
        finder.found.clear();
        for (b2Fixture* f : t->fixtures_) {
            finder.self = f;
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
            world.QueryAABB(&finder, box);
        }
        // A collider can be found once per fixture, and two such triggers find each other; the
        // merge below folds the repeats into one pair.
        for (Collider2D* other : finder.found) {
            bool swapped = false;
            current.push_back(makePair(t, other, true, swapped));
        }
    }

    // One entry per pair of colliders, however many pieces touch.
    std::stable_sort(current.begin(), current.end(), Before);
    std::vector<Pair> merged;
    merged.reserve(current.size());
    for (auto& p : current) {
        if (!merged.empty() && Same(merged.back(), p)) {
            auto& pts = merged.back().points;
            pts.insert(pts.end(), p.points.begin(), p.points.end());
        } else {
            merged.push_back(std::move(p));
        }
    }

    // Walks both sorted lists at once. A key only in `merged` is an enter, one only in `touching_`
    // an exit, one in both a stay. With (1, 2), (3, 4) before and (1, 2), (2, 5) now, the queue
    // gets stay (1, 2), enter (2, 5), exit (3, 4).
    std::size_t i = 0, j = 0;
    while (i < touching_.size() || j < merged.size()) {
        if (j < merged.size() && (i == touching_.size() || Before(merged[j], touching_[i]))) {
            pending_.push_back({Kind::Enter, merged[j++]});
        } else if (i < touching_.size() && (j == merged.size() || Before(touching_[i], merged[j]))) {
            Pair gone = std::move(touching_[i++]);
            gone.points.clear();
            gone.relativeVelocity = {};
            pending_.push_back({Kind::Exit, std::move(gone)});
        } else {
            pending_.push_back({Kind::Stay, merged[j++]});
            ++i;
        }
    }
    touching_ = std::move(merged);
    began_.clear();
}

void ContactTracker2D::Deliver() {
    if (pending_.empty()) return;
    // The queue is emptied before the first callback, so a handler that calls Clear can't disturb
    // this loop.
    auto events = std::move(pending_);
    pending_.clear();
    for (const Event& e : events) {
        DeliverSide(e.kind, e.pair, true);
        DeliverSide(e.kind, e.pair, false);
    }
}

void ContactTracker2D::DeliverSide(Kind kind, const Pair& pair, bool selfIsA) {
    const Handle<Collider2D>& selfH = selfIsA ? pair.a : pair.b;
    const Handle<Collider2D>& otherH = selfIsA ? pair.b : pair.a;
    Collider2D* self = selfH.get();
    if (!self) return;
    // An exit goes out even when the other collider is gone, so exit handlers can get a null
    // collider.
    if (kind != Kind::Exit && !otherH) return;  // gone during an earlier callback
    SceneObject* so = self->sceneObject();
    if (!so || !so->activeInHierarchy()) return;

    const Handle<Rigidbody2D>& rbSelf = selfIsA ? pair.rbA : pair.rbB;
    const Handle<Rigidbody2D>& rbOther = selfIsA ? pair.rbB : pair.rbA;
    // Most objects listen to nothing: find that out before building anything.
    std::vector<Handle<Component>> targets;
    auto collect = [&](const SceneObject* o) {
        for (auto& c : o->components()) {
            bool listens = pair.trigger ? dynamic_cast<ITrigger2DHandler*>(c.get()) != nullptr
                                        : dynamic_cast<ICollision2DHandler*>(c.get()) != nullptr;
            if (listens) targets.emplace_back(c.get());
        }
    };
    collect(so);
    // The body's object is left out when it is the collider's own, or its components would be
    // called twice.
    if (Rigidbody2D* rb = rbSelf.get(); rb && rb->sceneObject() != so && rb->sceneObject()->activeInHierarchy())
        collect(rb->sceneObject());
    if (targets.empty()) return;

    if (pair.trigger) {
        const char* where = kind == Kind::Enter ? "OnTriggerEnter2D" : kind == Kind::Stay ? "OnTriggerStay2D" : "OnTriggerExit2D";
        for (auto& t : targets) {
            Component* comp = t.get();
            auto* h = comp ? dynamic_cast<ITrigger2DHandler*>(comp) : nullptr;
            if (!h) continue;
            Guarded(where, comp, [&] {
                Collider2D* other = otherH.get();
                if (kind == Kind::Enter) h->OnTriggerEnter2D(other);
                else if (kind == Kind::Stay) h->OnTriggerStay2D(other);
                else h->OnTriggerExit2D(other);
            });
        }
        return;
    }

    // One object serves all targets, so a change a handler makes through the reference is seen by
    // the next.
    Collision2D collision;
    collision.collider = otherH;
    collision.otherCollider = selfH;
    collision.rigidbody = rbOther;
    collision.otherRigidbody = rbSelf;
    float sign = selfIsA ? -1.f : 1.f;  // normals point from the other collider to this one
    collision.contacts.reserve(pair.points.size());
    for (const auto& p : pair.points) collision.contacts.push_back({p.point, p.normal * sign, p.separation});
    // Stored as B relative to A: right as it is when A receives, negated for B. A stored (3, 0)
    // reaches B as (-3, 0).
    collision.relativeVelocity = pair.relativeVelocity * (selfIsA ? 1.f : -1.f);
    const char* where = kind == Kind::Enter ? "OnCollisionEnter2D" : kind == Kind::Stay ? "OnCollisionStay2D" : "OnCollisionExit2D";
    for (auto& t : targets) {
        Component* comp = t.get();
        auto* h = comp ? dynamic_cast<ICollision2DHandler*>(comp) : nullptr;
        if (!h) continue;
        Guarded(where, comp, [&] {
            if (kind == Kind::Enter) h->OnCollisionEnter2D(collision);
            else if (kind == Kind::Stay) h->OnCollisionStay2D(collision);
            else h->OnCollisionExit2D(collision);
        });
    }
}

// Pairs can outlive their colliders until the next snapshot, so a query has to check both again.
bool ContactTracker2D::Alive(const Pair& p) const {
    const Collider2D* a = p.a.get();
    const Collider2D* b = p.b.get();
    return a && b && a->inWorld_ && b->inWorld_;
}

bool ContactTracker2D::IsTouching(const Collider2D* a, const Collider2D* b) const {
    if (!a || !b) return false;
    for (const Pair& p : touching_)
        if (((p.a == a && p.b == b) || (p.a == b && p.b == a)) && Alive(p)) return true;
    return false;
}

bool ContactTracker2D::IsTouching(const Collider2D* c, int layerMask) const {
    if (!c) return false;
    for (const Pair& p : touching_) {
        if (!Alive(p)) continue;
        const Collider2D* other = p.a == c ? p.b.get() : p.b == c ? p.a.get() : nullptr;
        // The cast makes the shift fill with zeros and `& 31` keeps it in range. Mask 10 has bits
        // 1 and 3 set: layer 3 gives 10 >> 3 = 1 and matches, layer 2 gives 10 >> 2 = 2, whose low
        // bit is 0.
        if (other && ((static_cast<std::uint32_t>(layerMask) >> (PhysicsWorld2D::LayerOf(other) & 31)) & 1u)) return true;
    }
    return false;
}

bool ContactTracker2D::BodyTouching(const Rigidbody2D* rb, const Collider2D* other) const {
    if (!rb || !other) return false;
    for (const Pair& p : touching_) {
        if (!Alive(p)) continue;
        if ((p.rbA == rb && p.b == other) || (p.rbB == rb && p.a == other)) return true;
    }
    return false;
}

bool ContactTracker2D::BodyTouchingLayers(const Rigidbody2D* rb, int layerMask) const {
    if (!rb) return false;
    for (const Pair& p : touching_) {
        if (!Alive(p)) continue;
        const Collider2D* other = p.rbA == rb ? p.b.get() : p.rbB == rb ? p.a.get() : nullptr;
        if (other && ((static_cast<std::uint32_t>(layerMask) >> (PhysicsWorld2D::LayerOf(other) & 31)) & 1u)) return true;
    }
    return false;
}

// Sends no exits for the pairs it drops; a pair still touching at the next snapshot comes out as a
// new enter.
void ContactTracker2D::Clear() {
    touching_.clear();
    pending_.clear();
    began_.clear();
}

}  // namespace sk
