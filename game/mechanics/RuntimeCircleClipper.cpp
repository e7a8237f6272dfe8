/*
 * Turns the first touch into clip shapes and hands each to the terrain manager. Update converts
 * the touch to world space, builds a circle or a capsule, then calls Clip, which passes this
 * object on as an IClip. The shape exists twice in the same point order: as integer vertices for
 * clipping and as a triangulated mesh. The bounds and overlap queries depend on touchPhase and the
 * two touch points, so these must match the last built shape while Clip runs.
 */
#include "game/mechanics/RuntimeCircleClipper.h"

#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/core/TUtility.h"
#include "game/core/VectorEx.h"
#include "game/mechanics/DestructibleTerrainManager.h"
#include "game/mechanics/TouchUtility.h"
#include "game/mechanics/Triangulate.h"
#include "game/sound/Common.h"

namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;
}  // namespace

// For a stroke from (0,0) to (3,4) the length is 5, a = -0.8, b = 0.6, c = 0 and the angle is
// about 53.13 degrees.
RuntimeCircleClipper::TouchLineOverlapCheck::TouchLineOverlapCheck(sk::Vector2 p1, sk::Vector2 p2) {
    const sk::Vector2 d = p2 - p1;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length > 0.f) {
        a = -d.y / length;
        b = d.x / length;
    } else {
        // Both ends at one point: any line through it; the capsule is then a circle.
        a = 0.f;
        b = 1.f;
    }
    c = -(a * p1.x + b * p1.y);
    angle = std::atan2(-a, b) * kRadToDeg;
    // d.y = 0 gives ±infinity here, and its sign picks the side, as for any other stroke.
    const float slope = d.x / d.y;
    const float s = slope < 0.f ? angle : -angle;
    // Stays between about 0.505 (strokes along an axis) and 0.714 (diagonals), so dividing by it
    // is never a division by zero. The absolute value gives a stroke and its reverse the same
    // result.
    dividend = std::fabs(std::cos((s + 45.f) * kDegToRad) * 0.71428573f);
}

float RuntimeCircleClipper::TouchLineOverlapCheck::GetDistance(sk::Vector2 p) const {
    // Needs no division because (a, b) has length 1. The line is endless: a point far beyond the
    // stroke's end but in line with it also gives 0.
    return std::fabs(a * p.x + b * p.y + c);
}

void RuntimeCircleClipper::Awake() {
    mainCamera = sk::Camera::main();
    if (mainCamera) cameraZPos = mainCamera->transform()->position().z;
    // Must exist before the first Build, since SetMesh and GetMesh dereference it.
    mesh = std::make_shared<sk::Mesh>();
}

void RuntimeCircleClipper::Update() {
    if (!TouchUtility::Enabled || TouchUtility::TouchCount() <= 0) return;
    if (!mainCamera) {
        // A camera that came into the scene after this component.
        mainCamera = sk::Camera::main();
        if (!mainCamera) return;
        cameraZPos = mainCamera->transform()->position().z;
    }
    const sk::Touch touch = TouchUtility::GetTouch(0);
    // Stored before building, because GetBounds and CheckBlockOverlapping choose their shape by
    // it; in other phases they report nothing.
    touchPhase = touch.phase;
    const sk::Vector3 w = mainCamera->ScreenToWorldPoint({touch.position.x, touch.position.y, -cameraZPos});
    const sk::Vector2 world{w.x, w.y};
    if (touchPhase == sk::TouchPhase::Began) {
        currentTouchPoint = world;
        Build(currentTouchPoint);
        Clip();
        previousTouchPoint = currentTouchPoint;
    } else if (touchPhase == sk::TouchPhase::Moved) {
        currentTouchPoint = world;
        const sk::Vector2 d = currentTouchPoint - previousTouchPoint;
        // previousTouchPoint stays put on a short move, so slow movement adds up: with a threshold
        // of 0.1, three steps of 0.04 in one direction clip on the third.
        if (d.x * d.x + d.y * d.y <= touchMoveDistance * touchMoveDistance) return;
        Build(previousTouchPoint, currentTouchPoint);
        Clip();
        // Moved on only after Clip, as GetBounds needs both ends of the stroke.
        previousTouchPoint = currentTouchPoint;
        TUtility::Vibrate(1);
        Common::PlaySoundEffect("Common:sand");
    }
}

void RuntimeCircleClipper::Clip() { DestructibleTerrainManager::Instance()->Clip(*this, clipType); }

ClipBounds RuntimeCircleClipper::GetBounds() const {
    const float r = radius();
    if (touchPhase == sk::TouchPhase::Began)
        return {{currentTouchPoint.x - r, currentTouchPoint.y - r}, {currentTouchPoint.x + r, currentTouchPoint.y + r}};
    if (touchPhase == sk::TouchPhase::Moved) {
        const sk::Vector2 p = previousTouchPoint, q = currentTouchPoint;
        return {{std::min(p.x, q.x) - r, std::min(p.y, q.y) - r}, {std::max(p.x, q.x) + r, std::max(p.y, q.y) + r}};
    }
    return {};
}

bool RuntimeCircleClipper::CheckBlockOverlapping(sk::Vector2 p, float size) const {
    const float r = radius();
    if (touchPhase == sk::TouchPhase::Began) {
        // Compares boxes with `p` as the cell's centre: radius 0.6 and size 1 accept offsets below
        // 1.1 on each axis, including corners the circle itself does not reach.
        return std::fabs(currentTouchPoint.x - p.x) - r - size * 0.5f < 0.f &&
               std::fabs(currentTouchPoint.y - p.y) - r - size * 0.5f < 0.f;
    }
    if (touchPhase == sk::TouchPhase::Moved) return touchLine.GetDistance(p) - r - size / touchLine.dividend < 0.f;
    return false;
}

void RuntimeCircleClipper::Build(sk::Vector2 centre) {
    const int n = segmentCount;
    const float r = radius();
    std::vector<sk::Vector3> points(static_cast<std::size_t>(std::max(0, n)));
    vertices.assign(points.size(), {});
    for (int i = 0; i < n; ++i) {
        // Runs clockwise from the lowest point: 4 segments give bottom, left, top, right. The
        // division is not reached when n is 0 or less.
        const float theta = (-360.f / static_cast<float>(n) * static_cast<float>(i) - 90.f) * kDegToRad;
        const sk::Vector2 q{centre.x + r * std::cos(theta), centre.y + r * std::sin(theta)};
        vertices[static_cast<std::size_t>(i)] = VectorEx::ToVector2i(q);
        points[static_cast<std::size_t>(i)] = {q.x, q.y, 0.f};
    }
    SetMesh(points);
}

void RuntimeCircleClipper::Build(sk::Vector2 begin, sk::Vector2 end) {
    touchLine = TouchLineOverlapCheck(begin, end);
    const int n = std::max(0, segmentCount);
    const int h = n / 2;
    const float r = radius();
    // The point at index h is placed around both ends, joining the half circles by straight sides,
    // hence n + 2 points: 10 segments give 6 around each end.
    std::vector<sk::Vector3> points(static_cast<std::size_t>(n + 2));
    vertices.assign(points.size(), {});
    auto put = [&](std::size_t index, sk::Vector2 around, int i) {
        // Starts square to the stroke, on its right-hand side; for a stroke to the right that is
        // the bottom of `begin`.
        const float theta = (touchLine.angle + 270.f - 360.f / static_cast<float>(n) * static_cast<float>(i)) * kDegToRad;
        const sk::Vector2 q{around.x + r * std::cos(theta), around.y + r * std::sin(theta)};
        vertices[index] = VectorEx::ToVector2i(q);
        points[index] = {q.x, q.y, 0.f};
    };
    if (n > 0) {
        for (int i = 0; i <= h; ++i) put(static_cast<std::size_t>(i), begin, i);
        for (int i = h; i <= n; ++i) put(static_cast<std::size_t>(i + 1), end, i);
    }
    SetMesh(points);
}

void RuntimeCircleClipper::SetMesh(const std::vector<sk::Vector3>& points) {
    // Triangles are appended below and index into `points`, so the old ones must go first and the
    // order must stay the same.
    mesh->Clear();
    mesh->vertices = points;
    for (int index : Triangulate::Execute(points)) mesh->triangles.push_back(static_cast<std::uint32_t>(index));
}

SK_REGISTER(RuntimeCircleClipper) {
    sk::RegisterComponent<RuntimeCircleClipper, sk::Behaviour>("RuntimeCircleClipper")
        .Field("clipType", &RuntimeCircleClipper::clipType)
        .Field("diameter", &RuntimeCircleClipper::diameter)
        .Field("segmentCount", &RuntimeCircleClipper::segmentCount)
        .Field("touchMoveDistance", &RuntimeCircleClipper::touchMoveDistance);
}
