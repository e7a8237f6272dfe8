/*
 * Simulates a hanging chain of points and copies it to a line renderer. Start lays the points out
 * below the pointer, FixedUpdate moves them by their own momentum and gravity and then repeatedly
 * corrects the link lengths, and Update draws the result. All three work on ropeSegments, whose
 * first point is held at the pointer.
 */
#include "game/mechanics/Rope.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"

namespace {
// Correcting one link disturbs its neighbours, so a single pass leaves errors. More passes make
// the rope stiffer, at a cost that grows with the number of points.
constexpr int kConstraintPasses = 50;
constexpr sk::Vector2 kGravity{0.f, -1.5f};
}  // namespace

sk::Vector2 Rope::PointerPosition() {
    sk::Camera* camera = sk::Camera::main();
    const sk::Vector3 screen = sk::Input::mousePosition();
    // Without a main camera the raw screen coordinates serve as the position.
    if (!camera) return {screen.x, screen.y};
    const sk::Vector3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0.f});
    return {w.x, w.y};
}

void Rope::Start() {
    lineRenderer = GetComponent<sk::LineRenderer>();
    sk::Vector2 start = PointerPosition();
    // With the default values, 35 points make 34 links and hang 8.5 units down.
    for (int i = 0; i < segmentLength; ++i) {
        ropeSegments.emplace_back(start);
        start.y -= ropeSegLen;
    }
}

void Rope::FixedUpdate() {
    // Point 0 hangs on the pointer and is not integrated; the gravity term is taken once per step.
    for (std::size_t i = 1; i < ropeSegments.size(); ++i) {
        RopeSegment& s = ropeSegments[i];
        // Velocity is not stored: it is the distance covered since the last step, so posOld must
        // take the old posNow before posNow moves. Corrections made by ApplyConstraint therefore
        // also feed into the next step's velocity.
        const sk::Vector2 velocity = s.posNow - s.posOld;
        s.posOld = s.posNow;
        s.posNow += velocity + kGravity * sk::Time::fixedDeltaTime();
    }
    for (int pass = 0; pass < kConstraintPasses; ++pass) ApplyConstraint(PointerPosition());
}

void Rope::ApplyConstraint(sk::Vector2 pinned) {
    if (ropeSegments.empty()) return;
    // Pinned again in every pass, before the links are corrected from the top down.
    ropeSegments[0].posNow = pinned;
    for (std::size_t i = 0; i + 1 < ropeSegments.size(); ++i) {
        RopeSegment& a = ropeSegments[i];
        RopeSegment& b = ropeSegments[i + 1];
        const float d = sk::Vector2::Distance(a.posNow, b.posNow);
        // For a link of 0.25 stretched to 0.35 the error is 0.1, and dir points from b to a. Each
        // end moves 0.05 closer, or b alone moves 0.1 on the first link. A link that is too short
        // gets the opposite direction, and one of exact length has error 0 and stays put.
        const float error = std::fabs(d - ropeSegLen);
        sk::Vector2 dir;
        if (d > ropeSegLen) dir = (a.posNow - b.posNow).normalized();
        else if (d < ropeSegLen) dir = (b.posNow - a.posNow).normalized();
        const sk::Vector2 change = dir * error;
        // The first point belongs to the pointer, so its neighbour takes the whole correction.
        if (i == 0) {
            b.posNow += change;
        } else {
            a.posNow -= change * 0.5f;
            b.posNow += change * 0.5f;
        }
    }
}

void Rope::Update() {
    sk::LineRenderer* line = lineRenderer.get();
    if (!line) return;
    line->startWidth = line->endWidth = lineWidth;
    std::vector<sk::Vector3> positions;
    positions.reserve(ropeSegments.size());
    for (const RopeSegment& s : ropeSegments) positions.push_back({s.posNow.x, s.posNow.y, 0.f});
    line->SetPositions(std::move(positions));
    line->SetPositionCount(segmentLength);
}

SK_REGISTER(Rope) {
    sk::RegisterComponent<Rope, sk::Behaviour>("Rope")
        .Field("ropeSegLen", &Rope::ropeSegLen)
        .Field("segmentLength", &Rope::segmentLength)
        .Field("lineWidth", &Rope::lineWidth);
}
