#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/Math.h"
#include "engine/physics/Affine2D.h"
#include "engine/physics/Shapes2D.h"

class b2Body;
class b2Fixture;

namespace sk {

class PhysicsMaterial2D;
class Rigidbody2D;

// Base of the 2D colliders. An enabled collider on an active object takes part in the physics:
// with the nearest rigid body among its object and the object's parents, or else as a static shape
// that follows its transform. Shapes are built in the body's space from the transform hierarchy
// (position, rotation and scale) and rebuilt when the geometry or that placement changes.
// Degenerate geometry never reaches Box2D: it is dropped, with one warning per collider.
class Collider2D : public Behaviour {
public:
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    Vector2 offset() const { return offset_; }
    void setOffset(Vector2 offset);
    // Mass per unit area, for bodies with automatic mass.
    float density() const { return density_; }
    void setDensity(float density);
    const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
    void setSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);
    // The surface in use: this collider's material, else its body's, else the defaults.
    float friction() const;
    float bounciness() const;

    // The body this collider belongs to, or null for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    // World-space box around the shapes as the physics has them (z from the transform).
    Bounds bounds() const;
    // Whether `point` (world) lies inside one of the shapes.
    bool OverlapPoint(Vector2 point) const;
    bool IsTouching(const Collider2D* other) const;
    bool IsTouchingLayers(int layerMask = -1) const;
    // Convex pieces, circles and edges this collider has in the physics now.
    int shapeCount() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Subclasses call this when their geometry changed; the shapes are rebuilt before the next step
    // or query, and a new problem with them is reported again.
    void GeometryChanged();
    // The geometry in body space (`toBody` maps this collider's local space there).
    virtual void BuildShapes(const Affine2D& toBody, Shapes2D& out) const = 0;
    // The registered type name, for log lines.
    const char* typeName() const;

private:
    friend class PhysicsWorld2D;
    friend class ContactTracker2D;

    bool isTrigger_ = false;
    Vector2 offset_;
    float density_ = 1.f;
    std::shared_ptr<PhysicsMaterial2D> material_;

    // Physics state, kept by PhysicsWorld2D.
    bool inWorld_ = false;
    bool dirty_ = true;
    bool warned_ = false;
    Rigidbody2D* owner_ = nullptr;  // resolved attachment (valid while both are in the world)
    b2Body* ownBody_ = nullptr;     // the static body of a collider without rigid body
    std::vector<b2Fixture*> fixtures_;
    std::uint64_t syncedVersion_ = ~std::uint64_t{0};
    Affine2D toBody_;
    Affine2D ownPose_;
    int layer_ = 0;
    Shapes2D shapes_;
};

}  // namespace sk
