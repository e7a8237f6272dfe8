/*
 * Makes a fluid flow along a path by moving the points of a sprite shape's spline. InitShape or
 * InitPath chooses the path and must come first, since both end in Begin, which seeds the spline.
 * Each Update then recalculates the path in local space, advances the head and, once stopping has
 * begun, the tail, and copies the result to the line renderers. The head's arrival opens the
 * header at the far end; the tail's arrival closes it and destroys the fluid's object.
 */
#include "game/levels/PipeFluid.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/levels/PipeHeaderBase.h"

namespace {
constexpr float kNear = 0.05f;
}

// The names are part of the resource paths below, Gas giving "PipeFluid/PipeFluid_Gas", so
// changing one changes what both loaders look for. A value outside the enum falls back to Green.
const char* PipeFluid::TypeName(FluidType type) {
    switch (type) {
        case FluidType::Green: return "Green";
        case FluidType::Line: return "Line";
        case FluidType::Gas: return "Gas";
        case FluidType::Blue: return "Blue";
        case FluidType::Brown: return "Brown";
    }
    return "Green";
}

std::shared_ptr<sk::ObjectTemplate> PipeFluid::LoadFluid(FluidType type) {
    return sk::Resources::Load<sk::ObjectTemplate>(std::string("PipeFluid/PipeFluid_") + TypeName(type));
}

std::shared_ptr<sk::ObjectTemplate> PipeFluid::LoadEffect(FluidType type) {
    return sk::Resources::Load<sk::ObjectTemplate>(std::string("PipeFluid/PipeEffect_") + TypeName(type));
}

sk::Vector3 PipeFluid::RotateRound(sk::Vector3 position, sk::Vector3 center, sk::Vector3 axis, float angle) {
    // Only the offset is turned: (3, 0, 0) about (1, 0, 0) turns (2, 0, 0) and adds the centre
    // back, so the distance stays 2.
    const sk::Vector3 offset = sk::Quaternion::AngleAxis(angle, axis) * (position - center);
    return center + offset;
}

void PipeFluid::InitShape(sk::SpriteShapeController* target, bool invertPoint, PipeHeaderBase* header) {
    b_IsShapeMode = true;
    targetShape = target;
    b_IsInvertPoint = invertPoint;
    toHeader = header;
    Begin();
}

void PipeFluid::InitPath(std::vector<sk::Handle<sk::Transform>> path, PipeHeaderBase* header) {
    b_IsShapeMode = false;
    pathPoints = std::move(path);
    toHeader = header;
    Begin();
}

// The mode, path and header fields must be set by now, because RebuildPoints reads them.
void PipeFluid::Begin() {
    myShape = GetComponent<sk::SpriteShapeController>();
    sk::Spline* spline = MySpline();
    if (!spline) return;
    spline->Clear();
    RebuildPoints();
    // A path of fewer than two points has nowhere to flow: the fluid stays empty.
    if (List_Point.size() < 2) return;
    const sk::Vector3 first = List_Point[0];
    const sk::Vector3 dir = (List_Point[1] - first).normalized();
    spline->InsertPointAt(0, first);
    // The second point lies 0.05 along the first segment, which gives UpdateFluid the two points
    // it needs.
    spline->InsertPointAt(1, first + dir * kNear);
    spline->SetHeight(0, m_PointHeigh);
    spline->SetHeight(1, m_PointHeigh);
}

void PipeFluid::RebuildPoints() {
    List_Point.clear();
    if (b_IsShapeMode) {
        if (!targetShape) return;
        // The fluid moves onto the shape before the conversion, as the local points depend on
        // where it stands.
        transform()->setPosition(targetShape->transform()->position());
        const sk::Spline& target = targetShape->spline();
        for (int i = 0; i < target.GetPointCount(); ++i)
            List_Point.push_back(transform()->InverseTransformPoint(targetShape->transform()->TransformPoint(target.GetPosition(i))));
    } else {
        // Missing points are left out, so the path can be shorter than pathPoints.
        for (const auto& point : pathPoints)
            if (point) List_Point.push_back(transform()->InverseTransformPoint(point->position()));
    }
    if (b_IsInvertPoint) std::reverse(List_Point.begin(), List_Point.end());
}

// The path is rebuilt first so that the fluid follows pipes that move; the lines come last to copy
// this frame's points.
void PipeFluid::Update() {
    RebuildPoints();
    UpdateFluid();
    UpdateLines();
}

void PipeFluid::UpdateFluid() {
    sk::Spline* spline = MySpline();
    const int count = static_cast<int>(List_Point.size());
    if (!spline || count < 2 || spline->GetPointCount() < 2) return;
    const int n = spline->GetPointCount();
    const bool growing = endIndex < count - 1;
    // The body: the points between tail and head sit on the path's corners.
    for (int i = b_IsBeginStop ? 1 : 0; i < (growing ? n - 1 : n); ++i)
        if (i + startIndex < count) spline->SetPosition(i, List_Point[i + startIndex]);

    // The same step drives both ends.
    const float step = sk::Time::fixedDeltaTime() * m_Speed;
    if (growing) {
        const sk::Vector3 from = List_Point[endIndex];
        const sk::Vector3 seg = List_Point[endIndex + 1] - from;
        lastEndLength += step;
        tempPoint = from + seg.normalized() * lastEndLength;
        const int last = spline->GetPointCount() - 1;
        if (sk::Vector3::Distance(spline->GetPosition(last), spline->GetPosition(last - 1)) > kNear)
            spline->SetPosition(last, tempPoint);
        // seg is not normalized, so the overshoot is weighed by the segment's length: on a segment
        // 2 long, the corner counts as passed 0.025 beyond it.
        if (sk::Vector3::Dot(tempPoint - List_Point[endIndex + 1], seg) > kNear) {
            lastEndLength = 0.f;
            // A passed corner is inserted just before the head. On a four-point path this happens
            // at points 1 and 2; at point 3 the head itself takes the place.
            if (endIndex + 1 < count - 1) {
                spline->InsertPointAt(n - 1, List_Point[endIndex + 1]);
                spline->SetHeight(n - 1, m_PointHeigh);
            }
            ++endIndex;
            // The header opens when the head reaches the last point, unless the tail has already
            // begun to move.
            if (endIndex >= count - 1 && toHeader && !b_IsBeginStop) toHeader->OpenFuild(PipeHeaderBase::HeaderState::InToOut, CurrentType);
        }
    }

    if (b_IsBeginStop && startIndex < count - 1) {
        const sk::Vector3 from = List_Point[startIndex];
        const sk::Vector3 seg = List_Point[startIndex + 1] - from;
        lastStartLength += step;
        tempPoint = from + seg.normalized() * lastStartLength;
        // The tail arrives slightly early, 0.025 short of the corner on a segment 2 long.
        if (sk::Vector3::Dot(List_Point[startIndex + 1] - tempPoint, seg) < kNear) {
            lastStartLength = 0.f;
            if (startIndex + 1 >= count - 1) {
                sk::Object::Destroy(sceneObject());
                if (toHeader) toHeader->CloseFuild(true);
            } else if (spline->GetPointCount() > 2) {
                // Point 0 is the tail, so point 1 is the corner just reached. Removing it together
                // with raising startIndex keeps the pairing used by the body loop.
                spline->RemovePointAt(1);
            }
            // After the last segment this makes startIndex count - 1, so the block is not entered
            // again for the same path and the header is closed once.
            ++startIndex;
        } else if (sk::Vector3::Distance(spline->GetPosition(0), spline->GetPosition(1)) > kNear) {
            spline->SetPosition(0, tempPoint);
        }
    }
}

void PipeFluid::UpdateLines() {
    sk::Spline* spline = MySpline();
    // The main line decides for both: when it is missing or inactive, the bubble line is not
    // updated either.
    if (!spline || !lineRenderer || !lineRenderer->sceneObject()->activeInHierarchy()) return;
    std::vector<sk::Vector3> positions;
    for (int i = 0; i < spline->GetPointCount(); ++i) positions.push_back(spline->GetPosition(i));
    // Both lines get the same points and a constant width; the bubble line may be absent.
    for (sk::LineRenderer* line : {lineRenderer.get(), lineRenderer_Bubble.get()}) {
        if (!line) continue;
        line->SetPositions(positions);
        line->startWidth = lineWidth;
        line->endWidth = lineWidth;
    }
}

SK_REGISTER(PipeFluid) {
    sk::RegisterComponent<PipeFluid, sk::Behaviour>("PipeFluid")
        .Field("m_Speed", &PipeFluid::m_Speed)
        .Field("m_PointHeigh", &PipeFluid::m_PointHeigh)
        .Field("lineRenderer", &PipeFluid::lineRenderer)
        .Field("lineRenderer_Bubble", &PipeFluid::lineRenderer_Bubble)
        .Field("lineWidth", &PipeFluid::lineWidth)
        .Field("CurrentType", &PipeFluid::CurrentType)
        .Method("Delet", &PipeFluid::Delet);
}
