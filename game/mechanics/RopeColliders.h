#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace sk {
class EdgeCollider2D;
class LineRenderer;
}  // namespace sk

// Gives the object's line renderer a 2D edge collider around it, a closed band 0.4 wide rebuilt
// every frame, so that bodies can hit the line.
class RopeColliders : public sk::Behaviour {
public:
    sk::Handle<sk::LineRenderer> rope;
    sk::Handle<sk::EdgeCollider2D> edgeCollider;
    sk::Vector3 points;
    sk::Vector3 localPos;
    sk::Vector3 dir;
    std::vector<sk::Vector2> points2 = std::vector<sk::Vector2>(35);

    void Start() override;
    void Update() override;
    // False (and nothing changed) while the line has fewer than two positions.
    bool BuildOutline();
};
