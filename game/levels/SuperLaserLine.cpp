/*
 * Lays the whole beam anew on each Update from the current positions of both ends, so it follows
 * whichever end moves.
 */
#include "game/levels/SuperLaserLine.h"

#include <cmath>
#include <vector>

#include "engine/core/FieldCodec.h"

void SuperLaserLine::Update() {
    sk::LineRenderer* line = m_Line.get();
    sk::Transform* end = m_EndPoint.get();
    if (!line || !end) return;
    const sk::Vector2 a = transform()->position();
    const sk::Vector2 b = end->position();
    const float length = sk::Vector2::Distance(a, b);
    // A spacing of zero or less (or not a number) would ask for endless points: a plain two-point beam.
    int n = 1;
    if (m_InsertInterval > 0.f) {
        const float steps = length / m_InsertInterval;
        // Both tests come before the cast, because converting a non-finite or too large float to
        // int is undefined. Length 1 with spacing 0.3 gives 3.33 steps, cut to 3 segments of
        // 0.333.
        n = !std::isfinite(steps) ? 1 : steps < static_cast<float>(kMaxPoints) ? static_cast<int>(steps) : kMaxPoints;
    }
    std::vector<sk::Vector3> points;
    points.reserve(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i < n; ++i) points.push_back(sk::Vector3(a + (b - a) * (static_cast<float>(i) / static_cast<float>(n))));
    // Added by itself, so the beam ends exactly at the end point without rounding; hence the extra
    // one reserved.
    points.push_back(sk::Vector3(b));
    line->SetPositions(std::move(points));
}

SK_REGISTER(SuperLaserLine) {
    sk::RegisterComponent<SuperLaserLine, sk::Behaviour>("SuperLaserLine")
        .Field("m_Line", &SuperLaserLine::m_Line)
        .Field("m_EndPoint", &SuperLaserLine::m_EndPoint)
        .Field("m_InsertInterval", &SuperLaserLine::m_InsertInterval);
}
