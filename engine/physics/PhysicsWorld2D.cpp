/*
 * Mirrors scene bodies and colliders into one Box2D world and writes the simulated poses back to
 * their transforms. Joining the world or changing merely sets dirty flags; Flush later turns them
 * into fixtures first and masses second. SyncTransforms compares transform versions and pushes
 * what moved, and both Step and PrepareQuery go through it or Flush before they use the world.
 * Step then applies the requested moves, runs Box2D, writes back each body and takes a snapshot of
 * the contacts, which DeliverContacts hands out separately. The synced version, position and angle
 * of a body keep its own write-back from counting as an outside move.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeGeometry2D.h"

namespace sk {
namespace {

// Box2D only checks the layer matrix when shapes start to overlap; changes refilter.
class LayerFilter final : public b2ContactFilter {
public:
    explicit LayerFilter(const PhysicsWorld2D& w) : world_(w) {}
    // Replaces Box2D's default test, so the category, mask and group bits of fixtures have no
    // effect here; the layer matrix alone decides.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const Collider2D* ca = PhysicsWorld2D::ColliderOf(a);
        const Collider2D* cb = PhysicsWorld2D::ColliderOf(b);
        if (!ca || !cb) return false;
        return world_.LayersCollide(PhysicsWorld2D::LayerOf(ca), PhysicsWorld2D::LayerOf(cb));
    }

private:
    const PhysicsWorld2D& world_;
};

b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Translations compare relative to their size: float noise grows with the distance from the origin.
bool SamePlacement(const Affine2D& x, const Affine2D& y) {
    // The matrix part uses the bare tolerance, the translation one scaled by the larger
    // coordinate: at x = 5000 a difference of up to 0.05 still counts as the same. A NaN fails
    // each comparison, so it never counts as the same.
    constexpr float kLinear = 1e-5f;
    float reach = std::max({1.f, std::fabs(x.tx), std::fabs(x.ty)});
    return std::fabs(x.a - y.a) <= kLinear && std::fabs(x.b - y.b) <= kLinear && std::fabs(x.c - y.c) <= kLinear &&
           std::fabs(x.d - y.d) <= kLinear && std::fabs(x.tx - y.tx) <= kLinear * reach &&
           std::fabs(x.ty - y.ty) <= kLinear * reach;
}

// Gives the mass, its centre and the inertia about the body origin, ready to be summed over
// shapes. Counter-clockwise vertices give positive areas. The unit square from (0,0) to (1,1) at
// density 1 gives mass 1, centre (0.5, 0.5) and inertia 2/3.
void PolygonMass(const std::vector<Vector2>& v, double density, double& mass, double& cx, double& cy,
                 double& inertia) {
    // Box2D's formula, in double: triangles fanned from the first vertex.
    double area = 0, mx = 0, my = 0, I = 0;
    // Working relative to the first vertex keeps the products small for shapes far from the
    // origin; the offset is added back at the end.
    const double sx = v[0].x, sy = v[0].y;
    for (std::size_t i = 0; i < v.size(); ++i) {
        double e1x = v[i].x - sx, e1y = v[i].y - sy;
        const Vector2& n = v[(i + 1) % v.size()];
        double e2x = n.x - sx, e2y = n.y - sy;
        double D = e1x * e2y - e1y * e2x;
        double ta = 0.5 * D;
        area += ta;
        mx += ta * (e1x + e2x) / 3.0;
        my += ta * (e1y + e2y) / 3.0;
        double intx2 = e1x * e1x + e2x * e1x + e2x * e2x;
        double inty2 = e1y * e1y + e2y * e1y + e2y * e2y;
        I += (0.25 / 3.0 * D) * (intx2 + inty2);
    }
    mass = density * area;
    double lcx = area > 0 ? mx / area : 0, lcy = area > 0 ? my / area : 0;
    cx = lcx + sx;
    cy = lcy + sy;
    // About the body origin.
    inertia = density * I + mass * (cx * cx + cy * cy - (lcx * lcx + lcy * lcy));
}

}  // namespace

// The layer cached on the collider, not the scene object's current one; Rebuild and SyncTransforms
// refresh it.
int PhysicsWorld2D::LayerOf(const Collider2D* c) { return c->layer_; }

PhysicsWorld2D& PhysicsWorld2D::Get() {
    // Never destroyed: components may outlive static destruction at exit.
    static PhysicsWorld2D* w = new PhysicsWorld2D();
    return *w;
}

// Box2D keeps plain pointers to the filter and the listener, so both must stay alive as long as
// the world uses them.
PhysicsWorld2D::PhysicsWorld2D() : world_(std::make_unique<b2World>(b2Vec2(0.f, -9.81f))) {
    filter_ = std::make_unique<LayerFilter>(*this);
    world_->SetContactFilter(filter_.get());
    world_->SetContactListener(contacts_.listener());
    layerMasks_.fill(0xffffffffu);
}

void PhysicsWorld2D::SetLayerMask(int layer, std::uint32_t mask) {
    if (layer < 0 || layer > 31) return;
    layerMasks_[static_cast<std::size_t>(layer)] = mask;
    // Keep the matrix symmetric.
    for (int j = 0; j < 32; ++j) {
        // Row j has to say about `layer` what the new mask says about j: a mask for layer 3
        // without bit 5 also clears bit 3 in row 5.
        std::uint32_t bit = 1u << layer;
        if ((mask >> j) & 1u) layerMasks_[static_cast<std::size_t>(j)] |= bit;
        else layerMasks_[static_cast<std::size_t>(j)] &= ~bit;
    }
    // Refilter makes Box2D ask the filter again for pairs that already overlap; without it they
    // would keep the old answer until they part.
    for (Collider2D* c : colliders_)
        for (b2Fixture* f : c->fixtures_) f->Refilter();
}

void PhysicsWorld2D::ResetSettings() {
    queriesHitTriggers = true;
    queriesStartInColliders = true;
    autoSyncTransforms = true;
    velocityIterations = 8;
    positionIterations = 3;
    world_->SetGravity(b2Vec2(0.f, -9.81f));
    bool changed = false;
    // Refiltering touches every fixture, so it is done only if some row differed from the default.
    for (auto m : layerMasks_) changed = changed || m != 0xffffffffu;
    layerMasks_.fill(0xffffffffu);
    if (changed)
        for (Collider2D* c : colliders_)
            for (b2Fixture* f : c->fixtures_) f->Refilter();
}

// ---------------------------------------------------------------- membership

void PhysicsWorld2D::AddCollider(Collider2D* c) {
    if (c->inWorld_) return;
    c->inWorld_ = true;
    // Nothing is built yet: the next Flush finds the owner and creates the fixtures, so several
    // changes before it cost one rebuild.
    c->dirty_ = true;
    c->owner_ = nullptr;
    colliders_.push_back(c);
    anyDirty_ = true;
}

void PhysicsWorld2D::RemoveCollider(Collider2D* c) {
    if (!c->inWorld_) return;
    // Fixtures go before the body that carries them. Destroying the body first would free them and
    // leave dangling pointers in fixtures_.
    DestroyFixtures(c);
    if (c->ownBody_) {
        world_->DestroyBody(c->ownBody_);
        c->ownBody_ = nullptr;
    }
    if (Rigidbody2D* rb = c->owner_) {
        auto& list = rb->colliders_;
        list.erase(std::remove(list.begin(), list.end(), c), list.end());
        // The body loses this collider's share of mass, centre and inertia.
        MarkMassDirty(rb);
    }
    c->owner_ = nullptr;
    c->inWorld_ = false;
    c->shapes_ = {};
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
}

void PhysicsWorld2D::MarkDirty(Collider2D* c) {
    c->dirty_ = true;
    // Outside the world only the collider's own flag is set, as there is nothing to flush for it.
    if (c->inWorld_) anyDirty_ = true;
}

void PhysicsWorld2D::MarkMassDirty(Rigidbody2D* rb) {
    rb->massDirty_ = true;
    if (rb->inWorld_) anyDirty_ = true;
}

void PhysicsWorld2D::AddBody(Rigidbody2D* rb) {
    if (rb->inWorld_) return;
    Vector2 pos;
    float angle = 0.f;
    PoseOf(rb->transform(), &pos, &angle);
    // Box2D asserts on a position or angle that is not finite, so such a body starts at the
    // origin.
    if (!Finite(pos) || !std::isfinite(angle)) {
        pos = {};
        angle = 0.f;
    }
    b2BodyDef def;
    def.type = ToBox2D(rb->bodyType_);
    def.position.Set(pos.x, pos.y);
    def.angle = angle;
    // Velocities set before the body existed, or kept by RemoveBody, take effect here. The angular
    // one is held in degrees and Box2D wants radians.
    def.linearVelocity.Set(rb->pendingVelocity_.x, rb->pendingVelocity_.y);
    def.angularVelocity = rb->pendingAngularVelocity_ * kDeg2Rad;
    def.linearDamping = rb->drag_;
    def.angularDamping = rb->angularDrag_;
    def.gravityScale = rb->gravityScale_;
    def.bullet = rb->detection_ == CollisionDetectionMode2D::Continuous;
    // Box2D has a flag for frozen rotation only; frozen positions are enforced after the step in
    // WriteBack.
    def.fixedRotation = (static_cast<int>(rb->constraints_) & static_cast<int>(RigidbodyConstraints2D::FreezeRotation)) != 0;
    def.enabled = rb->simulated_;
    def.allowSleep = rb->sleepMode_ != RigidbodySleepMode2D::NeverSleep;
    def.awake = rb->sleepMode_ != RigidbodySleepMode2D::StartAsleep;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(rb);
    rb->body_ = world_->CreateBody(&def);
    rb->inWorld_ = true;
    // Records the pose just given to Box2D, so that the next SyncTransforms doesn't take it for a
    // move.
    rb->syncedVersion_ = rb->transform()->version();
    rb->syncedPosition_ = pos;
    rb->syncedAngle_ = angle;
    bodies_.push_back(rb);
    // Colliders below it now belong to it (down to the next body, which FindOwner settles).
    for (Collider2D* c : rb->sceneObject()->GetComponentsInChildren<Collider2D>(true))
        if (c->inWorld_) MarkDirty(c);
    MarkMassDirty(rb);
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D* rb) {
    if (!rb->inWorld_) return;
    // These fixtures sit on the body about to be destroyed, so they must go first; the next Flush
    // builds them again elsewhere.
    for (Collider2D* c : rb->colliders_) {
        DestroyFixtures(c);
        c->owner_ = nullptr;
        MarkDirty(c);  // static, or under another body
    }
    rb->colliders_.clear();
    if (rb->body_) {
        // Kept for AddBody, so a body that leaves the world and joins again goes on at the same
        // speed.
        b2Vec2 v = rb->body_->GetLinearVelocity();
        rb->pendingVelocity_ = {v.x, v.y};
        rb->pendingAngularVelocity_ = rb->body_->GetAngularVelocity() * kRad2Deg;
        world_->DestroyBody(rb->body_);
        rb->body_ = nullptr;
    }
    rb->inWorld_ = false;
    rb->movePosition_.reset();
    rb->moveTarget_.reset();
    rb->moveRotation_.reset();
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), rb), bodies_.end());
}

void PhysicsWorld2D::FindNewContacts() {
    // Box2D would find them only at the end of the next step, a step late for the callbacks.
    const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();
}

// ---------------------------------------------------------------- building

Collider2D* PhysicsWorld2D::ColliderOf(const b2Fixture* f) {
    return f ? reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer) : nullptr;
}

Rigidbody2D* PhysicsWorld2D::BodyOf(const Collider2D* c) { return c && c->inWorld_ ? c->owner_ : nullptr; }

// The nearest body wins, starting at the collider's own object. Bodies that are not in the world
// are passed over, so a collider may belong to one further up.
Rigidbody2D* PhysicsWorld2D::FindOwner(const Collider2D* c) {
    for (Transform* t = c->transform(); t; t = t->parent())
        if (auto* rb = t->sceneObject()->GetComponent<Rigidbody2D>(); rb && rb->inWorld_) return rb;
    return nullptr;
}

// The angle is that of the right axis projected on the xy plane, between -pi and pi. Scale is left
// out of the pose, which lets Rebuild carry it in the shape placement instead.
Affine2D PhysicsWorld2D::PoseOf(const Transform* t, Vector2* position, float* angle) {
    Vector3 p = t->position();
    Vector3 r = t->right();
    float a = std::atan2(r.y, r.x);
    if (position) *position = {p.x, p.y};
    if (angle) *angle = a;
    return Affine2D::Rigid({p.x, p.y}, a);
}

void PhysicsWorld2D::SetAngle(Transform* t, float radians) {
    Vector3 r = t->right(), u = t->up();
    // Both axes must lie in the plane and must not be mirrored. An object turned 180 degrees about
    // y has right (-1,0,0) and up (0,1,0), a cross product of -1, and takes the other way.
    if (std::fabs(r.z) < 1e-6f && std::fabs(u.z) < 1e-6f && r.x * u.y - r.y * u.x > 0.f) {
        // A turn about z only, as 2D objects have: written afresh, so that nothing drifts.
        t->setRotation(Quaternion::Euler(0.f, 0.f, radians * kRad2Deg));
        return;
    }
    // Tilted out of the plane: turn about the view axis and keep the tilt.
    float now = std::atan2(r.y, r.x);
    // Only the difference to the present angle is applied, multiplied from the left so that it
    // turns about the world axis.
    Quaternion q = Quaternion::AngleAxis((radians - now) * kRad2Deg, Vector3::forward()) * t->rotation();
    // Repeated products drift away from unit length, so the result is normalised.
    float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (n > 0.f && std::isfinite(n)) q = {q.x / n, q.y / n, q.z / n, q.w / n};
    t->setRotation(q);
}

// Wakes dynamic bodies whose broad-phase boxes meet those of this collider, so that sleepers react
// when a shape appears, moves or goes. Those boxes are fattened, so near neighbours count as well.
// The collider's own body is left alone.
void PhysicsWorld2D::WakeAround(Collider2D* c) {
    struct Waker final : b2QueryCallback {
        const b2Body* self = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            b2Body* b = f->GetBody();
            if (b != self && b->GetType() == b2_dynamicBody) b->SetAwake(true);
            return true;
        }
    } waker;
    for (b2Fixture* f : c->fixtures_) {
        b2Body* body = f->GetBody();
        if (!body->IsEnabled()) continue;
        waker.self = body;
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body->GetTransform(), i);
            world_->QueryAABB(&waker, box);
        }
    }
}

void PhysicsWorld2D::DestroyFixtures(Collider2D* c) {
    if (c->fixtures_.empty()) return;
    // Must come before the destruction, since the query needs the fixtures' shapes and their
    // body's transform.
    WakeAround(c);
    for (b2Fixture* f : c->fixtures_) f->GetBody()->DestroyFixture(f);
    c->fixtures_.clear();
}

void PhysicsWorld2D::Rebuild(Collider2D* c) {
    Rigidbody2D* rb = FindOwner(c);
    bool hadShapes = !c->fixtures_.empty();
    DestroyFixtures(c);
    // The collider has changed bodies: the former one drops it from its list and has its mass
    // computed again.
    if (c->owner_ && c->owner_ != rb) {
        auto& list = c->owner_->colliders_;
        list.erase(std::remove(list.begin(), list.end(), c), list.end());
        MarkMassDirty(c->owner_);
    }
    c->owner_ = rb;
    if (rb) {
        // A collider under a rigidbody needs no static body of its own. Its fixtures are already
        // gone at this point.
        if (c->ownBody_) {
            world_->DestroyBody(c->ownBody_);
            c->ownBody_ = nullptr;
        }
        if (std::find(rb->colliders_.begin(), rb->colliders_.end(), c) == rb->colliders_.end()) rb->colliders_.push_back(c);
        MarkMassDirty(rb);
    }

    const Transform* t = c->transform();
    Affine2D bodyPose = PoseOf(rb ? rb->transform() : t);
    // Takes collider space to body space, scale included. For a collider 2 units right of an
    // unrotated body it has tx = 2 wherever the body goes, so moving the body needs no rebuild.
    // Without a rigidbody the pose is the collider's own and mostly scale remains.
    Affine2D toBody = bodyPose.RigidInverse() * Affine2D::FromMatrix(t->localToWorldMatrix());
    c->syncedVersion_ = t->version();
    c->layer_ = c->sceneObject()->layer();
    c->toBody_ = toBody;
    c->dirty_ = false;
    c->shapes_ = {};
    if (!bodyPose.IsFinite() || !toBody.IsFinite()) c->shapes_.Problem("its transform is not a finite number");
    else c->BuildShapes(toBody, c->shapes_);

    b2Body* body = rb ? rb->body_ : nullptr;
    if (!rb) {
        Vector2 pos;
        float angle = 0.f;
        PoseOf(t, &pos, &angle);
        // The static body still needs a valid pose, even though no shapes are built for this
        // transform.
        if (!Finite(pos) || !std::isfinite(angle)) {
            pos = {};
            angle = 0.f;
        }
        if (!c->ownBody_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position.Set(pos.x, pos.y);
            def.angle = angle;
            c->ownBody_ = world_->CreateBody(&def);
        } else {
            c->ownBody_->SetTransform(b2Vec2(pos.x, pos.y), angle);
        }
        c->ownPose_ = bodyPose;
        body = c->ownBody_;
    }

    b2FixtureDef fd;
    fd.density = 0.f;  // masses are ours: Box2D's own mass pass asserts on thin far-off shapes
    fd.friction = c->friction();
    fd.restitution = c->bounciness();
    fd.isSensor = c->isTrigger_;
    fd.userData.pointer = reinterpret_cast<std::uintptr_t>(c);
    for (const auto& poly : c->shapes_.polygons) {
        // Box2D asserts on vertex counts outside this range.
        if (poly.size() < 3 || poly.size() > b2_maxPolygonVertices) continue;
        b2Vec2 pts[b2_maxPolygonVertices];
        for (std::size_t i = 0; i < poly.size(); ++i) pts[i].Set(poly[i].x, poly[i].y);
        b2PolygonShape s;
        s.Set(pts, static_cast<int32>(poly.size()));
        fd.shape = &s;
        // CreateFixture clones the shape, so the local one may go out of scope.
        c->fixtures_.push_back(body->CreateFixture(&fd));
    }
    for (const auto& circle : c->shapes_.circles) {
        b2CircleShape s;
        s.m_p.Set(circle.center.x, circle.center.y);
        s.m_radius = circle.radius;
        fd.shape = &s;
        c->fixtures_.push_back(body->CreateFixture(&fd));
    }
    for (const auto& edge : c->shapes_.edges) {
        b2EdgeShape s;
        // Two-sided edges collide from both sides. They have no area and add nothing in ApplyMass.
        s.SetTwoSided(b2Vec2(edge.a.x, edge.a.y), b2Vec2(edge.b.x, edge.b.y));
        fd.shape = &s;
        c->fixtures_.push_back(body->CreateFixture(&fd));
    }
    // DestroyFixtures woke the neighbours of the old shapes; this wakes those of the new ones.
    WakeAround(c);
    // WakeAround skips the own body. On a first build it isn't woken either, so a body set to
    // start asleep stays asleep.
    if (hadShapes && body->GetType() == b2_dynamicBody) body->SetAwake(true);  // its own shape changed

    // Warned once per collider, or one that is rebuilt often would flood the log.
    if (!c->shapes_.problem.empty() && !c->warned_) {
        c->warned_ = true;
        Log::Warning(std::string(c->typeName()) + " on \"" + c->sceneObject()->name() + "\": " + c->shapes_.problem +
                     (c->fixtures_.empty() ? "; it takes no part in the physics" : "; that part is left out"));
    }
}

// Sums mass, first moments and inertia about the body origin over the shapes, then moves the
// inertia to the common centre. It reads shapes_, so the colliders must be rebuilt first.
void PhysicsWorld2D::ApplyMass(Rigidbody2D* rb) {
    rb->massDirty_ = false;
    double m = 0, mx = 0, my = 0, I = 0;
    for (const Collider2D* c : rb->colliders_) {
        if (!c->inWorld_) continue;
        // A density that is negative or not finite counts as zero, and the collider then adds
        // nothing.
        double density = std::isfinite(c->density_) && c->density_ > 0.f ? c->density_ : 0.0;
        if (density <= 0) continue;
        for (const auto& poly : c->shapes_.polygons) {
            double pm, cx, cy, pi;
            PolygonMass(poly, density, pm, cx, cy, pi);
            m += pm;
            mx += pm * cx;
            my += pm * cy;
            I += pi;
        }
        for (const auto& circle : c->shapes_.circles) {
            double r2 = static_cast<double>(circle.radius) * circle.radius;
            double cm = density * kPi * r2;
            double cx = circle.center.x, cy = circle.center.y;
            m += cm;
            mx += cm * cx;
            my += cm * cy;
            // Half r squared for the disc itself plus the squared distance of its centre: radius 2
            // at (3,0) with density 1 gives mass 12.57 and inertia 12.57 * (2 + 9), about 138.2.
            I += cm * (0.5 * r2 + cx * cx + cy * cy);
        }
    }
    rb->autoMass_ = static_cast<float>(m);
    double cx = m > 0 ? mx / m : 0, cy = m > 0 ? my / m : 0;
    double centred = m > 0 ? I - m * (cx * cx + cy * cy) : 0;
    // Without any area Box2D's own rule applies: mass 1.
    double mass = rb->useAutoMass_ ? (m > 1e-12 ? m : 1.0) : rb->manualMass_;
    // A manual mass keeps the distribution of the shapes: if they add up to 2 and the mass is set
    // to 10, the inertia grows fivefold.
    double inertia = m > 1e-12 ? std::max(0.0, centred) * (mass / m) : 0.0;
    double c2 = cx * cx + cy * cy;
    // A floor for bodies whose centre lies far from the origin, where float would lose a small
    // inertia: mass 1 at distance 100 gets at least 0.1.
    if (inertia > 0) inertia = std::max(inertia, mass * c2 * 1e-5 + 1e-12);
    rb->effectiveMass_ = static_cast<float>(mass);
    rb->inertia_ = static_cast<float>(inertia);
    rb->localCenter_ = {static_cast<float>(cx), static_cast<float>(cy)};
    if (!rb->body_ || rb->body_->GetType() != b2_dynamicBody) return;

    b2MassData md;
    md.mass = static_cast<float>(mass);
    md.center.Set(static_cast<float>(cx), static_cast<float>(cy));
    md.I = 0.f;
    if (inertia > 0) {
        // Box2D takes the inertia about the origin and takes the centre part off again in float;
        // make sure what it keeps is positive, or it asserts.
        float Io = static_cast<float>(inertia + mass * c2);
        float cc = b2Dot(md.center, md.center);
        for (int i = 0; i < 64 && !(Io - md.mass * cc > 0.f); ++i) Io = Io * 1.0001f + 1e-9f;
        // Zero makes Box2D treat the body as one that cannot be turned by forces.
        md.I = Io - md.mass * cc > 0.f ? Io : 0.f;
    }
    rb->body_->SetMassData(&md);
}

// ---------------------------------------------------------------- syncing

void PhysicsWorld2D::Flush() {
    if (!anyDirty_) return;
    anyDirty_ = false;
    // A rebuild may mark more colliders (a body found or lost); go round until settled.
    for (int pass = 0; pass < 4; ++pass) {
        // Works on a copy, so a change to colliders_ during a rebuild cannot invalidate the loop.
        auto list = colliders_;
        for (Collider2D* c : list)
            if (c->inWorld_ && c->dirty_) Rebuild(c);
        bool again = false;
        for (Collider2D* c : colliders_) again = again || c->dirty_;
        if (!again) break;
    }
    // After the shapes, because the masses are computed from them.
    for (Rigidbody2D* rb : bodies_)
        if (rb->massDirty_) ApplyMass(rb);
    anyDirty_ = false;
}

void PhysicsWorld2D::SyncTransforms() {
    Flush();
    for (Rigidbody2D* rb : bodies_) {
        const Transform* t = rb->transform();
        if (t->version() == rb->syncedVersion_) continue;
        // Stored before the pose is checked, so a transform that is not finite isn't examined
        // again until it changes.
        rb->syncedVersion_ = t->version();
        Vector2 pos;
        float angle = 0.f;
        PoseOf(t, &pos, &angle);
        if (!Finite(pos) || !std::isfinite(angle)) {
            if (!rb->warned_) {
                rb->warned_ = true;
                Log::Warning("Rigidbody2D on \"" + rb->sceneObject()->name() +
                             "\": its transform is not a finite number; the body stays where it was");
            }
            continue;
        }
        // The version also moves for changes that leave the 2D pose alone; those must not wake the
        // body.
        if (pos == rb->syncedPosition_ && angle == rb->syncedAngle_) continue;
        rb->syncedPosition_ = pos;
        rb->syncedAngle_ = angle;
        rb->body_->SetTransform(b2Vec2(pos.x, pos.y), angle);
        if (rb->body_->GetType() != b2_staticBody) rb->body_->SetAwake(true);
    }
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D* c = colliders_[i];
        const Transform* t = c->transform();
        int layer = c->sceneObject()->layer();
        // Tested ahead of the version, so a new layer takes effect even if the transform stands
        // still.
        if (layer != c->layer_) {
            c->layer_ = layer;
            for (b2Fixture* f : c->fixtures_) f->Refilter();
        }
        if (t->version() == c->syncedVersion_) continue;
        Rigidbody2D* owner = FindOwner(c);
        Affine2D bodyPose = PoseOf(owner ? owner->transform() : t);
        Affine2D toBody = bodyPose.RigidInverse() * Affine2D::FromMatrix(t->localToWorldMatrix());
        // A collider that was merely carried along by its body has the same placement and keeps
        // its fixtures and contacts. A new owner, scale or offset needs a rebuild.
        if (owner != c->owner_ || !SamePlacement(toBody, c->toBody_)) {
            Rebuild(c);
            continue;
        }
        c->syncedVersion_ = t->version();
        // A collider without a rigidbody that only moved or turned has its static body moved,
        // which spares the rebuild.
        if (!owner && c->ownBody_ && !SamePlacement(bodyPose, c->ownPose_) && bodyPose.IsFinite()) {
            c->ownPose_ = bodyPose;
            Vector2 pos;
            float angle = 0.f;
            PoseOf(t, &pos, &angle);
            c->ownBody_->SetTransform(b2Vec2(pos.x, pos.y), angle);
            WakeAround(c);
        }
    }
    // Rebuilds above have marked masses dirty.
    Flush();
}

void PhysicsWorld2D::PrepareQuery() {
    if (autoSyncTransforms) SyncTransforms();
    else Flush();
}

bool PhysicsWorld2D::QuerySees(const Collider2D* c, int layerMask) const {
    if (!c || !c->inWorld_) return false;
    if (c->isTrigger_ && !queriesHitTriggers) return false;
    // Unsigned, so that the sign bit of a mask such as -1 shifts as an ordinary bit. With the
    // default mask ~(1 << 2), layer 2 yields 0 and layer 0 yields 1.
    return (static_cast<std::uint32_t>(layerMask) >> (c->layer_ & 31)) & 1u;
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld2D::Step(float dt) {
    // Contacts left from earlier steps still need a step to be worked off, even when no collider
    // or body remains.
    if (colliders_.empty() && bodies_.empty() && contacts_.empty()) return;
    // Written as a negation so that NaN is refused too.
    if (!(dt > 0.f) || !std::isfinite(dt)) return;
    SyncTransforms();
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        rb->restoreVelocity_ = rb->restoreAngular_ = false;
        if (rb->movePosition_) {
            if (b->GetType() != b2_staticBody && b->IsEnabled()) {
                b2Vec2 v = b->GetLinearVelocity();
                rb->savedVelocity_ = {v.x, v.y};
                rb->restoreVelocity_ = true;
                b2Vec2 target(rb->movePosition_->x, rb->movePosition_->y);
                // The velocity that covers the distance in one step: from x = 1 to x = 2 in 0.02 s
                // is 50 units per second. The real velocity is set aside and returns in WriteBack.
                b->SetLinearVelocity((1.f / dt) * (target - b->GetPosition()));
                b->SetAwake(true);
                // Only kinematic bodies are put exactly on the target afterwards; a dynamic one
                // may be stopped by what it hits.
                if (b->GetType() == b2_kinematicBody) rb->moveTarget_ = rb->movePosition_;
            }
            // A request lasts for one step, even if the body could not follow it.
            rb->movePosition_.reset();
        }
        if (rb->moveRotation_) {
            if (b->GetType() != b2_staticBody && b->IsEnabled()) {
                rb->savedAngularVelocity_ = b->GetAngularVelocity();
                rb->restoreAngular_ = true;
                b->SetAngularVelocity((*rb->moveRotation_ - b->GetAngle()) / dt);
                b->SetAwake(true);
            }
            rb->moveRotation_.reset();
        }
    }
    contacts_.BeginStep();
    world_->Step(dt, std::max(1, velocityIterations), std::max(1, positionIterations));
    for (Rigidbody2D* rb : bodies_) WriteBack(rb);
    contacts_.Snapshot(*world_, *this);
}

void PhysicsWorld2D::WriteBack(Rigidbody2D* rb) {
    b2Body* b = rb->body_;
    if (!b || b->GetType() == b2_staticBody || !b->IsEnabled()) return;
    if (rb->moveTarget_) {
        // Box2D caps a step's travel; a kinematic move still ends where it was asked to.
        b->SetTransform(b2Vec2(rb->moveTarget_->x, rb->moveTarget_->y), b->GetAngle());
        rb->moveTarget_.reset();
    }
    int flags = static_cast<int>(rb->constraints_);
    bool freezeX = flags & static_cast<int>(RigidbodyConstraints2D::FreezePositionX);
    bool freezeY = flags & static_cast<int>(RigidbodyConstraints2D::FreezePositionY);
    if (freezeX || freezeY) {
        b2Vec2 p = b->GetPosition();
        b2Vec2 v = b->GetLinearVelocity();
        if (freezeX) {
            // The synced position is still the one from before the step, so the frozen axis goes
            // back to where it started.
            p.x = rb->syncedPosition_.x;
            v.x = 0.f;
        }
        if (freezeY) {
            p.y = rb->syncedPosition_.y;
            v.y = 0.f;
        }
        if (p.x != b->GetPosition().x || p.y != b->GetPosition().y) b->SetTransform(p, b->GetAngle());
        b->SetLinearVelocity(v);
    }
    // Without this the body would fly on at the speed that was needed only to reach the target.
    if (rb->restoreVelocity_) b->SetLinearVelocity(b2Vec2(rb->savedVelocity_.x, rb->savedVelocity_.y));
    if (rb->restoreAngular_) b->SetAngularVelocity(rb->savedAngularVelocity_);
    rb->restoreVelocity_ = rb->restoreAngular_ = false;

    Vector2 pos{b->GetPosition().x, b->GetPosition().y};
    float angle = b->GetAngle();
    // A body that didn't move leaves its transform alone, so the version doesn't change and
    // nothing is synced for it.
    if (pos == rb->syncedPosition_ && angle == rb->syncedAngle_) return;
    Transform* t = rb->transform();
    Vector3 old = t->position();
    // The physics knows no z, so the depth of the object is kept.
    t->setPosition({pos.x, pos.y, old.z});
    if (angle != rb->syncedAngle_) SetAngle(t, angle);
    // Taken after the writes above, or the next sync would see them as a move from outside.
    rb->syncedVersion_ = t->version();
    rb->syncedPosition_ = pos;
    rb->syncedAngle_ = angle;
}

void PhysicsWorld2D::DeliverContacts() { contacts_.Deliver(); }

}  // namespace sk
