#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace sk {

class Mesh;

// The triangles of a mesh, both faces solid for rays. The shape is taken from the mesh when it is
// assigned: a mesh changed in place counts once it is assigned again.
class MeshCollider final : public Collider {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void setSharedMesh(std::shared_ptr<Mesh> mesh);
    // Whether a triangle of the mesh comes within `radius` of `center` (world space).
    bool OverlapsSphere(Vector3 center, float radius) const;
    int triangleCount() const { return static_cast<int>(localTriangles_.size() / 3); }

protected:
    bool WorldBounds(Bounds& out) const override;
    bool RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    bool OverlapsShape(const OrientedBox& box) const override;

private:
    bool Refresh() const;

    std::shared_ptr<Mesh> mesh_;
    std::vector<Vector3> localTriangles_;  // three corners a triangle, copied at assignment
    int droppedTriangles_ = 0;
    mutable std::vector<Vector3> world_;
    mutable Bounds worldBounds_;
    mutable std::uint64_t worldVersion_ = ~std::uint64_t{0};
    mutable bool worldOk_ = false;
};

}  // namespace sk
