/*
 * Keeps its own copy of a mesh's triangles and answers sphere, ray and box queries by testing them
 * one after another in world space. setSharedMesh filters the corners into local space, and
 * Refresh maps them to world space only when the transform's version has changed. Each query calls
 * Refresh before it reads world_ and reports nothing if that fails. Corners are stored in threes,
 * so both arrays must keep whole triangles in the same order.
 */
#include "engine/physics/MeshCollider.h"

#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Geometry3D.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"

namespace sk {

void MeshCollider::setSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    localTriangles_.clear();
    droppedTriangles_ = 0;
    // Forces the next Refresh to rebuild even if the transform hasn't moved. It precedes the null
    // return so that removing the mesh also empties the world copy.
    worldVersion_ = ~std::uint64_t{0};
    if (!mesh_) return;
    const auto& v = mesh_->vertices;
    const auto& idx = mesh_->triangles;
    localTriangles_.reserve(idx.size() - idx.size() % 3);
    // Adding to i avoids the unsigned wrap that size() - 2 would give on an empty list. Seven
    // indices make two triangles, and the leftover one is counted as a single dropped triangle
    // below.
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        // The range checks must come first, since the finite checks read the vertices through
        // these indices.
        if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size() || !Geometry3D::Finite(v[idx[i]]) ||
            !Geometry3D::Finite(v[idx[i + 1]]) || !Geometry3D::Finite(v[idx[i + 2]])) {
            ++droppedTriangles_;
            continue;
        }
        localTriangles_.push_back(v[idx[i]]);
        localTriangles_.push_back(v[idx[i + 1]]);
        localTriangles_.push_back(v[idx[i + 2]]);
    }
    if (idx.size() % 3 != 0) ++droppedTriangles_;
    if (droppedTriangles_ > 0)
        Log::Warning("MeshCollider on \"" + sceneObject()->name() + "\": " + std::to_string(droppedTriangles_) +
                     " triangles of its mesh have indices out of range or corners that are not finite; left out");
}

bool MeshCollider::OverlapsSphere(Vector3 center, float radius) const {
    // The negated comparison turns away a NaN radius as well as a negative one.
    if (!Refresh() || !Geometry3D::Finite(center) || !(radius >= 0.f)) return false;
    for (std::size_t i = 0; i + 2 < world_.size(); i += 3) {
        Vector3 q = Geometry3D::ClosestPointOnTriangle(center, world_[i], world_[i + 1], world_[i + 2]);
        if ((q - center).sqrMagnitude() <= radius * radius) return true;
    }
    return false;
}

bool MeshCollider::Refresh() const {
    const Transform* t = transform();
    if (t->version() == worldVersion_) return worldOk_;
    // Stored before the outcome is known, so a failed refresh is remembered too and isn't repeated
    // until the transform changes.
    worldVersion_ = t->version();
    Matrix4x4 m = t->localToWorldMatrix();
    world_.resize(localTriangles_.size());
    worldOk_ = !localTriangles_.empty();
    for (std::size_t i = 0; i < localTriangles_.size(); ++i) {
        world_[i] = m.MultiplyPoint(localTriangles_[i]);
        // One corner that is not finite makes the whole shape unusable, not just its triangle.
        if (!Geometry3D::Finite(world_[i])) worldOk_ = false;
        // Starting from the first corner keeps the previous bounds from being merged into the new
        // ones.
        if (i == 0) worldBounds_ = Bounds(world_[0], Vector3::zero());
        else worldBounds_.Encapsulate(world_[i]);
    }
    return worldOk_;
}

bool MeshCollider::WorldBounds(Bounds& out) const {
    if (localTriangles_.empty()) return false;  // no mesh yet: nothing to say
    if (!Usable(Refresh(), "its transform is not a finite number")) return false;
    out = worldBounds_;
    return true;
}

bool MeshCollider::RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    if (!Refresh()) return false;
    bool any = false;
    for (std::size_t i = 0; i + 2 < world_.size(); i += 3) {
        float t = 0.f, u = 0.f, v = 0.f;
        if (!Geometry3D::RayTriangle(ray.origin, ray.direction, world_[i], world_[i + 1], world_[i + 2], t, u, v)) continue;
        // `any` guards against reading a distance the caller left in `hit`. On equal distances the
        // earlier triangle stays.
        if (t > maxDistance || (any && t >= hit.distance)) continue;
        any = true;
        hit.distance = t;
        hit.point = ray.GetPoint(t);
        Vector3 n = Vector3::Cross(world_[i + 1] - world_[i], world_[i + 2] - world_[i]).normalized();
        hit.normal = Vector3::Dot(n, ray.direction) > 0.f ? -n : n;  // the face the ray came to
        hit.triangleIndex = static_cast<int>(i / 3);
        // The weights of the three corners add up to 1: u = 0.2 and v = 0.3 leave 0.5 for the
        // first.
        hit.barycentricCoordinate = {1.f - u - v, u, v};
    }
    return any;
}

bool MeshCollider::OverlapsShape(const OrientedBox& box) const {
    if (!Refresh()) return false;
    for (std::size_t i = 0; i + 2 < world_.size(); i += 3)
        if (Geometry3D::TriangleOverlapsBox(world_[i], world_[i + 1], world_[i + 2], box)) return true;
    return false;
}

SK_REGISTER(MeshCollider) { RegisterComponent<MeshCollider, Collider>("MeshCollider"); }

}  // namespace sk
