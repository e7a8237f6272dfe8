#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace sk {
class LineRenderer;
}

// A dangling rope whose first point follows the pointer: a chain of points moved by verlet
// integration with fixed-length links, drawn through the object's line renderer.
class Rope : public sk::Behaviour {
public:
    struct RopeSegment {
        sk::Vector2 posNow;
        sk::Vector2 posOld;
        RopeSegment() = default;
        explicit RopeSegment(sk::Vector2 pos) : posNow(pos), posOld(pos) {}
    };

    sk::Handle<sk::LineRenderer> lineRenderer;
    std::vector<RopeSegment> ropeSegments;
    float ropeSegLen = 0.25f;
    int segmentLength = 35;  // points, not links
    float lineWidth = 0.1f;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    // The main camera's world point under the pointer (depth 0), x and y.
    static sk::Vector2 PointerPosition();

private:
    void ApplyConstraint(sk::Vector2 pinned);
};
