#pragma once
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"

namespace sk {

class Collider2D;
struct Ray;

// The 2D physics world: settings, the layer collision matrix, the step and the queries.
// The world steps at every fixed step of the frame (Engine::Hook::PhysicsStep) and delivers the
// contacts of that step right after it (Engine::Hook::AfterPhysicsStep).
// Queries see enabled colliders of simulated bodies on the layers of `layerMask`; triggers only
// while queriesHitTriggers is set. Before each step and query, moved transforms are pushed to the
// physics (autoSyncTransforms).
class Physics2D {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int DefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr int AllLayers = -1;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The frame hooks; idempotent. Physics components call it when they first join the world.
    static void Install();
    // Settings and the layer matrix back to their defaults (tests, a fresh session).
    static void ResetToDefaults();

    static Vector2 gravity();
    static void setGravity(Vector2 gravity);
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool hit);
    // Ray casts that start inside a collider report it at distance 0.
    static bool queriesStartInColliders();
    static void setQueriesStartInColliders(bool start);
    static bool autoSyncTransforms();
    static void setAutoSyncTransforms(bool sync);
    static int velocityIterations();
    static void setVelocityIterations(int iterations);
    static int positionIterations();
    static void setPositionIterations(int iterations);

    // The 32x32 layer collision matrix (symmetric; everything collides by default).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static int GetLayerCollisionMask(int layer);
    static void SetLayerCollisionMask(int layer, int layerMask);

    // Pushes moved transforms and changed colliders to the physics now.
    static void SyncTransforms();
    // One step of `step` seconds with its contact callbacks, outside the frame loop (tools, tests).
    static void Simulate(float step);

    // Ray casts. A cast of zero length or direction asks what lies under `origin`. Casts reach at
    // most 100,000 units.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                int layerMask = DefaultRaycastLayers);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                                int layerMask = DefaultRaycastLayers);
    static RaycastHit2D Linecast(Vector2 start, Vector2 end, int layerMask = DefaultRaycastLayers);

    // A 3D ray against the 2D colliders, each lying in the plane z = its transform's z; distances
    // along the ray. For event raycasters.
    static RaycastHit2D GetRayIntersection(const Ray& ray, float distance = kInfinity,
                                           int layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> GetRayIntersectionAll(const Ray& ray, float distance = kInfinity,
                                                           int layerMask = DefaultRaycastLayers);

    // Overlaps, one collider or all of them (each once, in the order the physics finds them).
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, int layerMask = DefaultRaycastLayers);
    // `size` is the whole box; `angle` in degrees.
    static Collider2D* OverlapBox(Vector2 center, Vector2 size, float angle, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angle,
                                                  int layerMask = DefaultRaycastLayers);
    // The axis-aligned box with corners `pointA` and `pointB`.
    static Collider2D* OverlapArea(Vector2 pointA, Vector2 pointB, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapAreaAll(Vector2 pointA, Vector2 pointB, int layerMask = DefaultRaycastLayers);
};

}  // namespace sk
