/*
 * Records the collider's settings and tells PhysicsWorld2D what they make stale: trigger, offset,
 * material and geometry changes mark the collider dirty, while density marks only its body's mass.
 * Reads of the attachment, bounds and fixtures first call Flush or PrepareQuery, so that pending
 * changes are settled before owner_ or fixtures_ is used. Enabling puts the collider into the
 * world, and disabling or destroying takes it out.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace sk {

void Collider2D::setIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    PhysicsWorld2D::Get().MarkDirty(this);
}

void Collider2D::setOffset(Vector2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    GeometryChanged();
}

void Collider2D::setDensity(float density) {
    if (density == density_) return;
    density_ = density;
    // Without a body there is no mass to work out again; the density is just stored.
    if (Rigidbody2D* rb = PhysicsWorld2D::BodyOf(this)) PhysicsWorld2D::Get().MarkMassDirty(rb);
}

void Collider2D::setSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
    // There is no equality test here, so assigning the same material again still marks the
    // collider dirty.
    material_ = std::move(material);
    PhysicsWorld2D::Get().MarkDirty(this);
}

float Collider2D::friction() const {
    // The collider's own material decides alone; its values are never blended with those of the
    // body's material.
    if (material_) return material_->friction;
    if (Rigidbody2D* rb = PhysicsWorld2D::BodyOf(this); rb && rb->sharedMaterial()) return rb->sharedMaterial()->friction;
    return 0.4f;
}

float Collider2D::bounciness() const {
    if (material_) return material_->bounciness;
    if (Rigidbody2D* rb = PhysicsWorld2D::BodyOf(this); rb && rb->sharedMaterial()) return rb->sharedMaterial()->bounciness;
    return 0.f;
}

void Collider2D::GeometryChanged() { PhysicsWorld2D::Get().MarkDirty(this); }

const char* Collider2D::typeName() const {
    const TypeInfo* t = TypeRegistry::OfObject(*this);
    return t ? t->name.c_str() : "Collider2D";
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // owner_ is resolved only for colliders in the world; otherwise the hierarchy is searched
    // directly.
    if (inWorld_) {
        PhysicsWorld2D::Get().Flush();
        return owner_;
    }
    return GetComponentInParent<Rigidbody2D>();
}

Bounds Collider2D::bounds() const {
    PhysicsWorld2D::Get().PrepareQuery();
    Vector3 pos = transform()->position();
    // With no fixtures there is no body to take a pose from, so the result is a box of no size at
    // the object's position.
    if (fixtures_.empty()) return Bounds(pos, Vector3::zero());
    // The stored shapes are in body space, so the body's transform carries all of them into the
    // world.
    const b2Transform& xf = fixtures_.front()->GetBody()->GetTransform();
    bool any = false;
    Vector2 mn, mx;
    auto add = [&](b2Vec2 local, float r) {
        b2Vec2 w = b2Mul(xf, local);
        Vector2 lo{w.x - r, w.y - r}, hi{w.x + r, w.y + r};
        // The first point sets the box outright; otherwise the starting values of mn and mx would
        // be counted as a point. A circle at (2, 1) with radius 0.5 gives 1.5 to 2.5 by 0.5 to
        // 1.5.
        if (!any) {
            mn = lo;
            mx = hi;
            any = true;
            return;
        }
        mn = {std::min(mn.x, lo.x), std::min(mn.y, lo.y)};
        mx = {std::max(mx.x, hi.x), std::max(mx.y, hi.y)};
    };
    for (const auto& poly : shapes_.polygons)
        for (Vector2 p : poly) add({p.x, p.y}, 0.f);
    for (const auto& c : shapes_.circles) add({c.center.x, c.center.y}, c.radius);
    for (const auto& e : shapes_.edges) {
        add({e.a.x, e.a.y}, 0.f);
        add({e.b.x, e.b.y}, 0.f);
    }
    return Bounds::FromMinMax({mn.x, mn.y, pos.z}, {mx.x, mx.y, pos.z});
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    PhysicsWorld2D::Get().PrepareQuery();
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return false;
    // One containing fixture is enough. Box2D edges enclose nothing, so a collider made only of
    // edges answers false.
    for (b2Fixture* f : fixtures_)
        if (f->GetBody()->IsEnabled() && f->TestPoint(b2Vec2(point.x, point.y))) return true;
    return false;
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    return PhysicsWorld2D::Get().contacts().IsTouching(this, other);
}

bool Collider2D::IsTouchingLayers(int layerMask) const {
    return PhysicsWorld2D::Get().contacts().IsTouching(this, layerMask);
}

int Collider2D::shapeCount() const {
    PhysicsWorld2D::Get().Flush();
    return static_cast<int>(fixtures_.size());
}

void Collider2D::OnEnable() {
    // This runs on every enable, before the collider is added, so Install has to tolerate repeated
    // calls.
    Physics2D::Install();
    PhysicsWorld2D::Get().AddCollider(this);
}

void Collider2D::OnDisable() { PhysicsWorld2D::Get().RemoveCollider(this); }

// This may follow OnDisable, so RemoveCollider has to accept a collider that has already been
// removed.
void Collider2D::OnDestroy() { PhysicsWorld2D::Get().RemoveCollider(this); }

SK_REGISTER(Collider2D) {
    RegisterComponent<Collider2D, Behaviour>("Collider2D")
        .Property("isTrigger", &Collider2D::isTrigger, &Collider2D::setIsTrigger)
        .Property("offset", &Collider2D::offset, &Collider2D::setOffset)
        .Property("density", &Collider2D::density, &Collider2D::setDensity)
        .Property("sharedMaterial", &Collider2D::sharedMaterial, &Collider2D::setSharedMaterial);
}

}  // namespace sk
