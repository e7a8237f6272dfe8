/*
 * Stores the outlines as given and turns them into convex polygons only when BuildShapes runs.
 * Each change to the paths ends in GeometryChanged(). BuildShapes maps every path into the body's
 * space, has ShapeGeometry2D cut it up, and adds what was lost to the output as problems.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/FieldCodec.h"
#include "engine/physics/ShapeGeometry2D.h"

namespace sk {

void PolygonCollider2D::setPathCount(int count) {
    if (count < 0) count = 0;
    paths_.resize(static_cast<std::size_t>(count));
    GeometryChanged();
}

PolygonCollider2D::Path PolygonCollider2D::GetPath(int index) const {
    return index >= 0 && index < pathCount() ? paths_[static_cast<std::size_t>(index)] : Path{};
}

void PolygonCollider2D::SetPath(int index, Path points) {
    if (index < 0) return;
    // Writing past the end fills the gap with empty paths: SetPath(3, ...) on a single path leaves
    // paths 1 and 2 empty, and BuildShapes counts both as enclosing no area.
    if (index >= pathCount()) paths_.resize(static_cast<std::size_t>(index) + 1);
    paths_[static_cast<std::size_t>(index)] = std::move(points);
    GeometryChanged();
}

void PolygonCollider2D::setPaths(std::vector<Path> paths) {
    paths_ = std::move(paths);
    GeometryChanged();
}

void PolygonCollider2D::BuildShapes(const Affine2D& toBody, Shapes2D& out) const {
    int notFinite = 0, lostParts = 0, emptyPaths = 0;
    Path mapped;
    for (const Path& path : paths_) {
        mapped.clear();
        mapped.reserve(path.size());
        for (Vector2 p : path) mapped.push_back(toBody.Apply(p + offset()));
        auto d = ShapeGeometry2D::Decompose(mapped);
        notFinite += d.droppedPoints;
        // A path that gives no piece counts once as empty, so its dropped parts are not reported a
        // second time.
        if (d.pieces.empty()) ++emptyPaths;
        else lostParts += d.droppedParts;
        for (auto& piece : d.pieces) out.polygons.push_back(std::move(piece));
    }
    if (paths_.empty()) out.Problem("it has no path");
    if (notFinite > 0) out.Problem(std::to_string(notFinite) + " points are not finite numbers");
    if (emptyPaths > 0) out.Problem(std::to_string(emptyPaths) + " of its " + std::to_string(paths_.size()) +
                                    " paths enclose no area the physics can take");
    if (lostParts > 0) out.Problem("slivers or holes of its outline enclose no area the physics can take");
}

SK_REGISTER(PolygonCollider2D) {
    RegisterComponent<PolygonCollider2D, Collider2D>("PolygonCollider2D")
        .Property("points", &PolygonCollider2D::points, &PolygonCollider2D::setPoints)
        .Property("paths", &PolygonCollider2D::paths, &PolygonCollider2D::setPaths);
}

}  // namespace sk
