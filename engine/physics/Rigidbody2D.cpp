/*
 * Keeps the settings of a 2D body in plain members and mirrors them to a Box2D body while there is
 * one, so values set early are not lost. Mass, inertia and centre of mass depend on the colliders,
 * so their getters call Flush() on the shared PhysicsWorld2D before reading the cached numbers.
 * The position and rotation setters write transform and body together, while MovePosition and
 * MoveRotation only leave a target behind. Enabling adds the body to the world; disabling or
 * destroying removes it.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace sk {
namespace {

// A value outside the enum, such as a stray number cast to it, falls to the default and becomes
// dynamic.
b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

PhysicsWorld2D& W() { return PhysicsWorld2D::Get(); }

}  // namespace

// One flag serves every quantity: after a warning about drag, a bad velocity on the same body is
// ignored without a message. The const_cast lets this const check set the flag.
bool Rigidbody2D::Finite(float v, const char* what) const {
    if (std::isfinite(v)) return true;
    if (!warned_) {
        const_cast<Rigidbody2D*>(this)->warned_ = true;
        Log::Warning(std::string("Rigidbody2D on \"") + (sceneObject() ? sceneObject()->name() : std::string()) +
                     "\": " + what + " is not a finite number; ignored");
    }
    return false;
}

bool Rigidbody2D::Finite(Vector2 v, const char* what) const { return Finite(v.x, what) && Finite(v.y, what); }

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    if (type == bodyType_) return;
    bodyType_ = type;
    if (!body_) return;
    body_->SetType(ToBox2D(type));
    W().ApplyMass(this);  // Box2D resets the mass on a type switch
    W().FindNewContacts();
}

void Rigidbody2D::setSimulated(bool simulated) {
    if (simulated == simulated_) return;
    simulated_ = simulated;
    if (!body_) return;
    // Disabling takes the fixtures out of Box2D's broad phase and destroys the body's contacts, so
    // after enabling they have to be looked for anew.
    body_->SetEnabled(simulated);
    if (simulated) W().FindNewContacts();
}

float Rigidbody2D::mass() const {
    // Outside the world no collider area has been measured, so an automatic mass reads as 1.
    // Inside it, Flush() comes first so that collider changes still waiting are part of the
    // result.
    if (!inWorld_) return useAutoMass_ ? 1.f : manualMass_;
    W().Flush();
    return effectiveMass_;
}

void Rigidbody2D::setMass(float mass) {
    if (!Finite(mass, "mass")) return;
    // Zero and negative masses end up at 0.0001. The value stays in manualMass_ even if automatic
    // mass is switched on later, and returns when that is switched off.
    manualMass_ = std::clamp(mass, 1e-4f, 1e6f);
    useAutoMass_ = false;
    if (inWorld_) W().ApplyMass(this);
}

void Rigidbody2D::setUseAutoMass(bool automatic) {
    if (automatic == useAutoMass_) return;
    useAutoMass_ = automatic;
    if (inWorld_) {
        // Flush before ApplyMass, since the automatic mass comes from the colliders' area and some
        // of them may still wait for a rebuild.
        W().Flush();
        W().ApplyMass(this);
    }
}

float Rigidbody2D::inertia() const {
    if (inWorld_) W().Flush();
    return inertia_;
}

Vector2 Rigidbody2D::centerOfMass() const {
    if (inWorld_) W().Flush();
    return localCenter_;
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
    if (!body_) return Vector2(transform()->position()) + localCenter_;
    // Must precede the read of localCenter_, which a flush can change.
    W().Flush();
    b2Vec2 w = body_->GetWorldPoint(b2Vec2(localCenter_.x, localCenter_.y));
    return {w.x, w.y};
}

void Rigidbody2D::setGravityScale(float scale) {
    if (!Finite(scale, "gravityScale")) return;
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::setDrag(float drag) {
    if (!Finite(drag, "drag")) return;
    // A negative value becomes 0, because negative damping would speed the body up.
    drag_ = std::max(0.f, drag);
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::setAngularDrag(float drag) {
    if (!Finite(drag, "angularDrag")) return;
    angularDrag_ = std::max(0.f, drag);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

Vector2 Rigidbody2D::velocity() const {
    if (!body_) return pendingVelocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vector2 velocity) {
    if (!Finite(velocity, "velocity")) return;
    if (!body_) {
        pendingVelocity_ = velocity;
        return;
    }
    // Box2D ignores this for a static body, and wakes a sleeping one if the velocity is not zero.
    body_->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
    // A velocity given for the next step is not to be undone by a move of this step.
    restoreVelocity_ = false;
}

float Rigidbody2D::angularVelocity() const {
    // Box2D counts in radians, the interface in degrees. The pending value is already in degrees
    // and is returned as it is.
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : pendingAngularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (!Finite(degreesPerSecond, "angularVelocity")) return;
    if (!body_) {
        pendingAngularVelocity_ = degreesPerSecond;
        return;
    }
    body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
    restoreAngular_ = false;
}

void Rigidbody2D::setConstraints(RigidbodyConstraints2D constraints) {
    bool hadFrozenRotation = freezeRotation();
    constraints_ = constraints;
    // Only a flip of the rotation lock reaches Box2D here. Going from FreezeRotation (4) to
    // FreezeAll (7) stores the new flags and leaves the body alone.
    if (body_ && hadFrozenRotation != freezeRotation()) {
        body_->SetFixedRotation(freezeRotation());
        W().ApplyMass(this);  // Box2D resets the mass here too
    }
}

bool Rigidbody2D::freezeRotation() const {
    return (static_cast<int>(constraints_) & static_cast<int>(RigidbodyConstraints2D::FreezeRotation)) != 0;
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
    int flags = static_cast<int>(constraints_);
    int bit = static_cast<int>(RigidbodyConstraints2D::FreezeRotation);
    // Touches the rotation bit only: unfreezing FreezeAll gives 7 & ~4 = 3, which is
    // FreezePosition.
    setConstraints(static_cast<RigidbodyConstraints2D>(freeze ? (flags | bit) : (flags & ~bit)));
}

void Rigidbody2D::setCollisionDetectionMode(CollisionDetectionMode2D mode) {
    detection_ = mode;
    // Box2D already stops ordinary dynamic bodies from tunnelling through static ones; the bullet
    // flag extends this to other dynamic bodies.
    if (body_) body_->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

void Rigidbody2D::setSleepMode(RigidbodySleepMode2D mode) {
    sleepMode_ = mode;
    // On an existing body StartAwake and StartAsleep do the same, they allow sleep. NeverSleep
    // also wakes the body at once.
    if (body_) body_->SetSleepingAllowed(mode != RigidbodySleepMode2D::NeverSleep);
}

void Rigidbody2D::setSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
    material_ = std::move(material);
    // The colliders are only marked; they are rebuilt at the next Flush().
    for (Collider2D* c : colliders_) W().MarkDirty(c);
}

Vector2 Rigidbody2D::position() const {
    if (!body_) return Vector2(transform()->position());
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

void Rigidbody2D::setPosition(Vector2 position) {
    if (!Finite(position, "position")) return;
    Transform* t = transform();
    // Physics has no depth, so the object's z is carried over.
    float z = t->position().z;
    t->setPosition({position.x, position.y, z});
    if (!body_) return;
    body_->SetTransform(b2Vec2(position.x, position.y), body_->GetAngle());
    // SetTransform does not wake a sleeping body, which would otherwise hang at its new place
    // without falling.
    if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
    // Read after the transform was written, since writing it can change the version. The pair
    // records that body and transform agree.
    syncedVersion_ = t->version();
    syncedPosition_ = position;
}

float Rigidbody2D::rotation() const {
    if (body_) return body_->GetAngle() * kRad2Deg;
    // Without a body the angle comes from the right axis: (0, 1) gives 90. This stays within -180
    // to 180, whereas Box2D's angle keeps counting, so a body turned twice reads 720.
    Vector3 r = transform()->right();
    return std::atan2(r.y, r.x) * kRad2Deg;
}

void Rigidbody2D::setRotation(float degrees) {
    if (!Finite(degrees, "rotation")) return;
    Transform* t = transform();
    PhysicsWorld2D::SetAngle(t, degrees * kDeg2Rad);
    if (!body_) return;
    body_->SetTransform(body_->GetPosition(), degrees * kDeg2Rad);
    if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
    syncedVersion_ = t->version();
    syncedAngle_ = degrees * kDeg2Rad;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    // Without a body a force is dropped, not kept for later as a velocity is.
    if (!body_ || !Finite(force, "force")) return;
    // An impulse changes the velocity at once by impulse / mass, so the mass must be current: 6 on
    // a mass of 2 adds 3 units per second. A force instead accumulates until the next step.
    W().Flush();
    b2Vec2 f(force.x, force.y);
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(f, true);
    else body_->ApplyForceToCenter(f, true);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPosition, ForceMode2D mode) {
    if (!body_ || !Finite(force, "force") || !Finite(worldPosition, "force position")) return;
    // The lever arm is measured from the centre of mass, which has to be current as well, or the
    // push would give the wrong spin.
    W().Flush();
    b2Vec2 f(force.x, force.y), p(worldPosition.x, worldPosition.y);
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulse(f, p, true);
    else body_->ApplyForce(f, p, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_ || !Finite(torque, "torque")) return;
    W().Flush();
    if (mode == ForceMode2D::Impulse) body_->ApplyAngularImpulse(torque, true);
    else body_->ApplyTorque(torque, true);
}

void Rigidbody2D::MovePosition(Vector2 position) {
    if (!Finite(position, "MovePosition target")) return;
    // Only the target is stored, so a second call before it is used replaces the first.
    movePosition_ = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!Finite(degrees, "MoveRotation target")) return;
    moveRotation_ = degrees * kDeg2Rad;
}

Vector2 Rigidbody2D::GetPointVelocity(Vector2 worldPoint) const {
    if (!body_) return pendingVelocity_;
    b2Vec2 v = body_->GetLinearVelocityFromWorldPoint(b2Vec2(worldPoint.x, worldPoint.y));
    return {v.x, v.y};
}

bool Rigidbody2D::IsAwake() const {
    // Without a body the answer is the state the sleep mode asks for at the start.
    return body_ ? body_->IsAwake() : sleepMode_ != RigidbodySleepMode2D::StartAsleep;
}

void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

bool Rigidbody2D::IsTouching(const Collider2D* collider) const {
    return W().contacts().BodyTouching(this, collider);
}

bool Rigidbody2D::IsTouchingLayers(int layerMask) const {
    return W().contacts().BodyTouchingLayers(this, layerMask);
}

int Rigidbody2D::attachedColliderCount() const {
    if (inWorld_) W().Flush();
    return static_cast<int>(colliders_.size());
}

void Rigidbody2D::OnEnable() {
    Physics2D::Install();
    W().AddBody(this);
}

void Rigidbody2D::OnDisable() { W().RemoveBody(this); }

void Rigidbody2D::OnDestroy() { W().RemoveBody(this); }

// Authored fields. "mass" comes before "useAutoMass": a mass given in content is a mass by hand,
// unless the same record says "useAutoMass": true after it (as copies of automatic bodies do).
struct Rigidbody2DFields {
    // "mass" is read through manualMass(), so writing a record needs no Flush() and never stores a
    // computed mass as one set by hand. Reading mass 5 and then useAutoMass true first switches
    // automatic mass off, then on again, with 5 kept in reserve.
    static void Register() {
        RegisterComponent<Rigidbody2D, Component>("Rigidbody2D")
            .Property("bodyType", &Rigidbody2D::bodyType, &Rigidbody2D::setBodyType)
            .Property("simulated", &Rigidbody2D::simulated, &Rigidbody2D::setSimulated)
            .Property("mass", &Rigidbody2D::manualMass, &Rigidbody2D::setMass)
            .Property("useAutoMass", &Rigidbody2D::useAutoMass, &Rigidbody2D::setUseAutoMass)
            .Property("gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::setGravityScale)
            .Property("drag", &Rigidbody2D::drag, &Rigidbody2D::setDrag)
            .Property("angularDrag", &Rigidbody2D::angularDrag, &Rigidbody2D::setAngularDrag)
            .Property("constraints", &Rigidbody2D::constraints, &Rigidbody2D::setConstraints)
            .Property("collisionDetectionMode", &Rigidbody2D::collisionDetectionMode, &Rigidbody2D::setCollisionDetectionMode)
            .Property("interpolation", &Rigidbody2D::interpolation, &Rigidbody2D::setInterpolation)
            .Property("sleepMode", &Rigidbody2D::sleepMode, &Rigidbody2D::setSleepMode)
            .Property("sharedMaterial", &Rigidbody2D::sharedMaterial, &Rigidbody2D::setSharedMaterial);
    }
};

SK_REGISTER(Rigidbody2D) { Rigidbody2DFields::Register(); }

}  // namespace sk
