#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace sk {

// The points of a sprite shape, in its object's local space, joined by straight segments; each
// point has a height that scales the shape's edge width there. Indices out of range are logged and
// change nothing.
class Spline {
public:
    bool isOpenEnded = true;

    int GetPointCount() const { return static_cast<int>(points_.size()); }
    void Clear();
    // index 0..count (count appends).
    void InsertPointAt(int index, Vector3 position);
    void RemovePointAt(int index);
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, Vector3 position);
    float GetHeight(int index) const;
    void SetHeight(int index, float height);

    // Changes with every edit: renderers rebuild their mesh when it moves.
    std::uint64_t version() const { return version_; }

private:
    struct Point {
        Vector3 position;
        float height = 1.f;
    };
    bool Check(int index, int count, const char* what) const;
    std::vector<Point> points_;
    std::uint64_t version_ = 0;
};

}  // namespace sk
