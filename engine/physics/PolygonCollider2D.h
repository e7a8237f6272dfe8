#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace sk {

// One or more closed outlines (paths), each any shape: concave or crossing outlines and outlines of
// many vertices are split into convex pieces; pieces without area are left out.
class PolygonCollider2D final : public Collider2D {
public:
    using Path = std::vector<Vector2>;

    int pathCount() const { return static_cast<int>(paths_.size()); }
    void setPathCount(int count);
    // Empty for an index out of range.
    Path GetPath(int index) const;
    void SetPath(int index, Path points);
    const std::vector<Path>& paths() const { return paths_; }
    void setPaths(std::vector<Path> paths);
    // The first path.
    Path points() const { return GetPath(0); }
    void setPoints(Path points) { SetPath(0, std::move(points)); }

protected:
    void BuildShapes(const Affine2D& toBody, Shapes2D& out) const override;

private:
    std::vector<Path> paths_{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
};

}  // namespace sk
