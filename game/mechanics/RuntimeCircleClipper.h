#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/render/Mesh.h"
#include "game/mechanics/ClipType.h"
#include "game/mechanics/IClip.h"

namespace sk {
class Camera;
}

// The player's finger as a clip shape: a circle where a touch begins, then a capsule from the last
// clipped point each time the finger has moved far enough. Only the first touch is followed.
class RuntimeCircleClipper : public sk::Behaviour, public IClip {
public:
    // The stroke's line a·x + b·y + c = 0 (normalised), its direction in degrees and the divisor that
    // widens the cell test.
    struct TouchLineOverlapCheck {
        float a = 0.f, b = 0.f, c = 0.f;
        float angle = 0.f;
        float dividend = 0.f;

        TouchLineOverlapCheck() = default;
        TouchLineOverlapCheck(sk::Vector2 p1, sk::Vector2 p2);
        float GetDistance(sk::Vector2 p) const;
    };

    ClipType clipType = ClipType::Sub;
    float diameter = 1.2f;
    int segmentCount = 10;
    float touchMoveDistance = 0.1f;
    sk::Vector2 currentTouchPoint;
    sk::Vector2 previousTouchPoint;
    sk::TouchPhase touchPhase = sk::TouchPhase::Began;
    TouchLineOverlapCheck touchLine;
    std::vector<ClipperLib::IntPoint> vertices;
    sk::Handle<sk::Camera> mainCamera;
    float cameraZPos = 0.f;
    std::shared_ptr<sk::Mesh> mesh;

    float radius() const { return diameter * 0.5f; }

    void Awake() override;
    void Update() override;

    ClipBounds GetBounds() const override;
    const std::vector<ClipperLib::IntPoint>& GetVertices() const override { return vertices; }
    const sk::Mesh& GetMesh() const override { return *mesh; }
    bool CheckBlockOverlapping(sk::Vector2 p, float size) const override;

    // The circle around `centre`, and the capsule from `begin` to `end`, as the next shape.
    void Build(sk::Vector2 centre);
    void Build(sk::Vector2 begin, sk::Vector2 end);

private:
    void SetMesh(const std::vector<sk::Vector3>& points);
    void Clip();
};
