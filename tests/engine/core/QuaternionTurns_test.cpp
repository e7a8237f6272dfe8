#include <gtest/gtest.h>

#include "engine/core/Math.h"

namespace sk {
namespace {

TEST(QuaternionTurns, AngleIsTheSmallestTurnEvenForTenthsOfADegree) {
    struct Case {
        float from, to, angle;  // about z, degrees
    };
    const Case cases[] = {{0, 0, 0}, {0, 0.05f, 0.05f}, {-90, -89.9f, 0.1f}, {10, 100, 90}, {170, -170, 20}, {0, 180, 180}};
    for (const Case& c : cases) {
        Quaternion a = Quaternion::AngleAxis(c.from, {0, 0, 1});
        Quaternion b = Quaternion::AngleAxis(c.to, {0, 0, 1});
        EXPECT_NEAR(Quaternion::Angle(a, b), c.angle, 1e-4f) << c.from << " to " << c.to;
        EXPECT_NEAR(Quaternion::Angle(b, a), c.angle, 1e-4f);
    }
    // The two covers of one rotation are no turn apart.
    Quaternion q = Quaternion::AngleAxis(40, {0, 0, 1});
    EXPECT_NEAR(Quaternion::Angle(q, {-q.x, -q.y, -q.z, -q.w}), 0.f, 1e-4f);
}

TEST(QuaternionTurns, SlerpTakesTheShortWayAndClampsItsFactor) {
    Quaternion a = Quaternion::AngleAxis(170, {0, 0, 1});
    Quaternion b = Quaternion::AngleAxis(-170, {0, 0, 1});
    // Halfway the short way round is 180, not 0.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(180, {0, 0, 1})), 0.f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, 2.f), b), 0.f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, -1.f), a), 0.f, 1e-3f);
    // A sixth of a small gap closes a sixth of it.
    Quaternion c = Quaternion::AngleAxis(-88.5f, {0, 0, 1});
    Quaternion t = Quaternion::AngleAxis(-90.f, {0, 0, 1});
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(c, t, 1.f / 6.f), t), 1.25f, 1e-3f);
}

}  // namespace
}  // namespace sk
