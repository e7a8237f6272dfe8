/*
 * Builds a matrix from translation, rotation and scale for each pairing of the listed rotations
 * and scales, and checks it against the same transform done with the quaternion. The axis columns
 * must compare equal with no tolerance, while a whole point sent through the matrix may differ by
 * 1e-4.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/Math.h"

namespace sk {
namespace {

// Screenshots compare bytes, so the matrix must hold exactly the rotated scaled axes, not values
// merely close to them.
TEST(MatrixTRS, ColumnsAreTheRotatedScaledAxesToTheBit) {
    const Quaternion rotations[] = {Quaternion::identity(),          Quaternion::Euler(0, 0, 37.5f),
                                    Quaternion::Euler(0, 0, -123.f), Quaternion::Euler(10, 20, 30),
                                    Quaternion::Euler(-75, 140, 5),  Quaternion::AngleAxis(90, {0, 1, 0}),
                                    Quaternion::AngleAxis(33, Vector3{1, 2, 3}.normalized())};
    // The last two sets cover a mirrored x axis and an x scale of zero, which collapses column 0.
    const Vector3 scales[] = {{1, 1, 1}, {0.8f, 0.8f, 1}, {-1, 2.5f, 0.3f}, {0, 1, 1}};
    const Vector3 t{1.25f, -3.5f, 10.f};
    for (const Quaternion& r : rotations)
        for (const Vector3& s : scales) {
            const Matrix4x4 m = Matrix4x4::TRS(t, r, s);
            const Vector3 axes[3] = {r * Vector3{s.x, 0, 0}, r * Vector3{0, s.y, 0}, r * Vector3{0, 0, s.z}};
            // The first index of m.m is the column, so m.m[3] below is the translation.
            for (int c = 0; c < 3; ++c) {
                const float want[4] = {axes[c].x, axes[c].y, axes[c].z, 0.f};
                for (int row = 0; row < 4; ++row)
                    EXPECT_EQ(m.m[c][row] + 0.f, want[row] + 0.f) << "column " << c << " row " << row;
            }
            EXPECT_EQ(m.m[3][0], t.x);
            EXPECT_EQ(m.m[3][1], t.y);
            EXPECT_EQ(m.m[3][2], t.z);
            EXPECT_EQ(m.m[3][3], 1.f);
            const Vector3 p{0.5f, -2.f, 3.f};
            // Scale comes first, then rotation, then translation: {-1, 2.5, 0.3} takes p to {-0.5,
            // -5, 0.9} before r turns it.
            const Vector3 moved = m.MultiplyPoint(p), expected = t + r * Vector3::Scale(s, p);
            EXPECT_NEAR(moved.x, expected.x, 1e-4f);
            EXPECT_NEAR(moved.y, expected.y, 1e-4f);
            EXPECT_NEAR(moved.z, expected.z, 1e-4f);
        }
}

}  // namespace
}  // namespace sk
