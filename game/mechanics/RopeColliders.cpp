/*
 * Wraps the object's line in a closed outline and feeds it to an edge collider that Start adds.
 * Each Update rebuilds the outline from the line's current positions, going down one side and back
 * along the other. Start also fills points2, but the collider first receives points in Update.
 */
#include "game/mechanics/RopeColliders.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/LineRenderer.h"

namespace {
constexpr float kHalfBand = 0.2f;
}

void RopeColliders::Start() {
    edgeCollider = sceneObject()->AddComponent<sk::EdgeCollider2D>();
    rope = GetComponent<sk::LineRenderer>();
    BuildOutline();
}

void RopeColliders::Update() {
    if (BuildOutline() && edgeCollider) edgeCollider->setPoints(points2);
}

bool RopeColliders::BuildOutline() {
    sk::LineRenderer* line = rope.get();
    const int n = line ? line->positionCount() : 0;
    // A band needs a line of two points at least; until then the collider keeps what it had.
    if (n < 2) return false;
    // With n = 3, slots 0, 1, 2 run along one side, 3, 4, 5 return along the other, and slot 6
    // repeats slot 0 to close the loop.
    points2.assign(static_cast<std::size_t>(2 * n + 1), {});
    for (int i = 0; i < n; ++i) {
        // The last point has no successor, so it borrows the direction of the segment before it.
        const bool last = i == n - 1;
        const sk::Vector3 a = line->GetPosition(last ? n - 2 : i);
        const sk::Vector3 b = line->GetPosition(last ? n - 1 : i + 1);
        // The cross product with the z axis is perpendicular to the segment in the plane: a
        // segment running right gives (0, 1).
        dir = sk::Vector3::Cross(a - b, {0.f, 0.f, 1.f}).normalized();
        points = line->GetPosition(i);
        localPos = transform()->InverseTransformPoint(points);
        const sk::Vector2 local{localPos.x, localPos.y}, side{dir.x, dir.y};
        points2[static_cast<std::size_t>(i)] = local + side * kHalfBand;
        points2[static_cast<std::size_t>(2 * n - 1 - i)] = local - side * kHalfBand;
    }
    points2[static_cast<std::size_t>(2 * n)] = points2[0];
    return true;
}

SK_REGISTER(RopeColliders) { sk::RegisterComponent<RopeColliders, sk::Behaviour>("RopeColliders"); }
