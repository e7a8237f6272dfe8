#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteShapeController.h"

namespace sk {
class ObjectTemplate;
}
class PipeHeaderBase;

// The visible fluid in one pipe: a spline whose head grows along the pipe's path and whose tail
// follows once the flow is cut. Point 0 is the tail, the last point the head, the points between
// are corners the head has passed and the tail has not.
class PipeFluid : public sk::Behaviour {
public:
    enum class FluidType { Green = 0, Line = 1, Gas = 2, Blue = 3, Brown = 4 };

    static const char* TypeName(FluidType type);
    // "PipeFluid/PipeFluid_<kind>" and "PipeFluid/PipeEffect_<kind>"; null when the resource is missing.
    static std::shared_ptr<sk::ObjectTemplate> LoadFluid(FluidType type);
    static std::shared_ptr<sk::ObjectTemplate> LoadEffect(FluidType type);
    static sk::Vector3 RotateRound(sk::Vector3 position, sk::Vector3 center, sk::Vector3 axis, float angle);

    float m_Speed = 0.1f;
    float m_PointHeigh = 0.37f;
    sk::Handle<sk::LineRenderer> lineRenderer;
    sk::Handle<sk::LineRenderer> lineRenderer_Bubble;
    float lineWidth = 0.1f;
    FluidType CurrentType = FluidType::Green;

    sk::Handle<sk::SpriteShapeController> targetShape;
    sk::Handle<sk::SpriteShapeController> myShape;
    int endIndex = 0;
    int startIndex = 0;
    float lastEndLength = 0.f;
    float lastStartLength = 0.f;
    sk::Vector3 tempPoint;
    bool b_IsBeginStop = false;
    bool b_IsShapeMode = true;
    bool b_IsInvertPoint = false;
    std::vector<sk::Vector3> List_Point;
    std::vector<sk::Handle<sk::Transform>> pathPoints;
    sk::Handle<PipeHeaderBase> toHeader;

    void InitShape(sk::SpriteShapeController* target, bool invertPoint, PipeHeaderBase* header);
    void InitPath(std::vector<sk::Handle<sk::Transform>> path, PipeHeaderBase* header);
    void Delet() { b_IsBeginStop = true; }

    void Update() override;

private:
    void Begin();
    void RebuildPoints();
    void UpdateFluid();
    void UpdateLines();
    sk::Spline* MySpline() const { return myShape ? &myShape->spline() : nullptr; }
};
