#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Affine2D.h"

class b2Body;

namespace sk {

class Collider2D;
class PhysicsMaterial2D;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class CollisionDetectionMode2D { Discrete = 0, Continuous = 1 };
enum class RigidbodySleepMode2D { NeverSleep = 0, StartAwake = 1, StartAsleep = 2 };
enum class RigidbodyInterpolation2D { None = 0, Interpolate = 1, Extrapolate = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };
// Bit flags.
enum class RigidbodyConstraints2D { None = 0, FreezePositionX = 1, FreezePositionY = 2, FreezePosition = 3, FreezeRotation = 4, FreezeAll = 7 };

// A 2D body simulated by Box2D; the colliders on its object and below it (down to the next rigid
// body) are its shapes. The transform is pushed to the body when it was moved, and the body's
// motion is written back to the transform after each step (x, y and the angle about z).
// Mass is automatic (the colliders' area times their density) until one is set by hand; a mass set
// by hand survives type switches and collider changes.
class Rigidbody2D final : public Component {
public:
    RigidbodyType2D bodyType() const { return bodyType_; }
    void setBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void setIsKinematic(bool kinematic) { setBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
    // A body that is not simulated has no contacts and is not seen by queries.
    bool simulated() const { return simulated_; }
    void setSimulated(bool simulated);

    float mass() const;
    // Sets the mass by hand (automatic mass off). Clamped to [0.0001, 1e6].
    void setMass(float mass);
    bool useAutoMass() const { return useAutoMass_; }
    void setUseAutoMass(bool automatic);
    // Rotational inertia about the centre of mass, and that centre (local and world).
    float inertia() const;
    Vector2 centerOfMass() const;
    Vector2 worldCenterOfMass() const;

    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);

    Vector2 velocity() const;
    void setVelocity(Vector2 velocity);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);

    RigidbodyConstraints2D constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints2D constraints);
    bool freezeRotation() const;
    void setFreezeRotation(bool freeze);
    CollisionDetectionMode2D collisionDetectionMode() const { return detection_; }
    void setCollisionDetectionMode(CollisionDetectionMode2D mode);
    // Kept for content; the transform shows the body's pose after each step, no interpolation.
    RigidbodyInterpolation2D interpolation() const { return interpolation_; }
    void setInterpolation(RigidbodyInterpolation2D mode) { interpolation_ = mode; }
    RigidbodySleepMode2D sleepMode() const { return sleepMode_; }
    void setSleepMode(RigidbodySleepMode2D mode);
    const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
    void setSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);

    // The body's pose; setting it moves the body and its transform at once.
    Vector2 position() const;
    void setPosition(Vector2 position);
    float rotation() const;  // degrees
    void setRotation(float degrees);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPosition, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Moves the body to the pose over the next step (through velocity, so it pushes what it meets).
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);
    Vector2 GetPointVelocity(Vector2 worldPoint) const;

    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void Sleep();
    void WakeUp();
    bool IsTouching(const Collider2D* collider) const;
    bool IsTouchingLayers(int layerMask = -1) const;
    int attachedColliderCount() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld2D;
    friend class ContactTracker2D;
    friend struct Rigidbody2DFields;
    float manualMass() const { return manualMass_; }
    bool Finite(float v, const char* what) const;
    bool Finite(Vector2 v, const char* what) const;

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    bool useAutoMass_ = true;
    float manualMass_ = 1.f;
    float gravityScale_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;
    RigidbodyInterpolation2D interpolation_ = RigidbodyInterpolation2D::None;
    RigidbodySleepMode2D sleepMode_ = RigidbodySleepMode2D::StartAwake;
    std::shared_ptr<PhysicsMaterial2D> material_;
    // Velocities set before the body exists.
    Vector2 pendingVelocity_;
    float pendingAngularVelocity_ = 0.f;

    // Physics state, kept by PhysicsWorld2D.
    bool inWorld_ = false;
    bool massDirty_ = true;
    bool warned_ = false;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    std::uint64_t syncedVersion_ = ~std::uint64_t{0};
    Vector2 syncedPosition_;
    float syncedAngle_ = 0.f;  // radians
    float autoMass_ = 0.f;
    float effectiveMass_ = 1.f;
    float inertia_ = 0.f;
    Vector2 localCenter_;
    std::optional<Vector2> movePosition_;
    std::optional<Vector2> moveTarget_;
    std::optional<float> moveRotation_;  // radians
    Vector2 savedVelocity_;
    float savedAngularVelocity_ = 0.f;
    bool restoreVelocity_ = false;
    bool restoreAngular_ = false;
};

}  // namespace sk
