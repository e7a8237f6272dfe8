/*
 * Implements the vector, quaternion and matrix operations and a 2D gradient noise. Angles go in
 * and come out in degrees and are converted to radians inside. Products of quaternions and of
 * matrices apply the right operand first, and matrices are indexed column first, m[column][row].
 * Euler and eulerAngles are a pair that must keep the same rotation order, and TRS builds the
 * matrices that the point and vector transforms consume.
 */
#include "engine/core/Math.h"

namespace sk {

float Vector2::Angle(Vector2 from, Vector2 to) {
    // One square root of the product of the squared lengths replaces two separate ones. A zero
    // vector has no direction, so the angle is then reported as 0.
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.f;
    // Rounding can push the ratio slightly past 1 for parallel vectors, and acos would then return
    // NaN.
    float d = Mathf::Clamp(Dot(from, to) / denom, -1.f, 1.f);
    return std::acos(d) * kRad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    float a = Angle(from, to);
    // The sign is that of the 2D cross product: (1,0) to (0,1) gives +90 and the reverse -90.
    // Exactly opposite vectors with a zero cross product give +180.
    float sign = (from.x * to.y - from.y * to.x) < 0.f ? -1.f : 1.f;
    return a * sign;
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    Vector3 n = axis.normalized();
    // A unit quaternion stores half the angle: 90 degrees about x gives x = sin 45 = 0.707 and w =
    // cos 45 = 0.707.
    float h = deg * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // From the relative turn's parts rather than acos of the dot: exact enough for tenths of a degree.
    Quaternion r = a.inverse() * b;
    double v = std::sqrt(double(r.x) * r.x + double(r.y) * r.y + double(r.z) * r.z);
    // q and -q are the same turn, so the absolute value of w picks the shorter one and keeps the
    // result within 0 to 180.
    return static_cast<float>(2.0 * std::atan2(v, std::fabs(double(r.w))) * (180.0 / 3.14159265358979323846));
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    double d = Dot(a, b);
    double s = 1.0;
    if (d < 0.0) {  // the other cover of b is the shorter way
        d = -d;
        s = -1.0;
    }
    double wa, wb;
    // For nearly equal rotations sin(theta) approaches zero and the division below would lose
    // precision or fail, so the weights become linear; the final normalization restores unit
    // length.
    if (d > 0.9995) {
        wa = 1.0 - t;
        wb = t;
    } else {
        double theta = std::acos(d);
        double sinTheta = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    // Applied after the weights are known, so both branches take the shorter way.
    wb *= s;
    double x = wa * a.x + wb * b.x, y = wa * a.y + wb * b.y, z = wa * a.z + wb * b.z, w = wa * a.w + wb * b.w;
    double n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n < 1e-12) return a;
    return {float(x / n), float(y / n), float(z / n), float(w / n)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    Quaternion qx = AngleAxis(xDeg, {1, 0, 0});
    Quaternion qy = AngleAxis(yDeg, {0, 1, 0});
    Quaternion qz = AngleAxis(zDeg, {0, 0, 1});
    // The rightmost factor acts first: a vector is turned about z, then x, then y. Reordering this
    // breaks eulerAngles.
    return qy * qx * qz;
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // Expands q v q^-1 for a unit quaternion into two cross products: v + 2w(q x v) + 2q x (q x
    // v). A quaternion of another length would not give a pure rotation.
    Vector3 q{x, y, z};
    Vector3 t = Vector3::Cross(q, v) * 2.f;
    return v + t * w + Vector3::Cross(q, t);
}

static float NormalizeDegrees(float a) {
    a = std::fmod(a, 360.f);
    if (a < 0.f) a += 360.f;
    // Brings an angle into 0 up to 360: -90 becomes 270 and 450 becomes 90. Values within about
    // 0.0001 below 360 snap to 0, so rounding noise around zero does not show up as a full turn.
    if (a >= 360.f - 1e-4f) a = 0.f;
    return a;
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(): rotation order z, x, y.
    float sinX = 2.f * (w * x - y * z);
    float ex, ey, ez;
    // With x at plus or minus 90 degrees, y and z turn about the same axis and cannot be told
    // apart, so z is set to 0 and y carries the combined turn. The branch also keeps asin from
    // seeing a value rounded past 1.
    if (std::fabs(sinX) >= 0.99999f) {
        ex = std::copysign(kPi / 2.f, sinX);
        ey = std::atan2(-2.f * (x * z - w * y), 1.f - 2.f * (y * y + z * z));
        ez = 0.f;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.f * (x * z + w * y), 1.f - 2.f * (x * x + y * y));
        ez = std::atan2(2.f * (x * y + w * z), 1.f - 2.f * (x * x + z * z));
    }
    return {NormalizeDegrees(ex * kRad2Deg), NormalizeDegrees(ey * kRad2Deg), NormalizeDegrees(ez * kRad2Deg)};
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
    // The columns are r rotating each scaled axis (v + 2w(q x v) + q x 2(q x v)), written out with
    // the zero terms dropped: the same operations in the same order, so the same bits as the
    // rotation of each axis.
    Matrix4x4 out;
    const float x = r.x, y = r.y, z = r.z, w = r.w;
    const float ay = (z * s.x) * 2.f, az = -(y * s.x) * 2.f;  // 2 (q x (s.x, 0, 0))
    const Vector3 cx{s.x + (y * az - z * ay), ay * w - x * az, az * w + x * ay};
    const float bx = -(z * s.y) * 2.f, bz = (x * s.y) * 2.f;  // 2 (q x (0, s.y, 0))
    const Vector3 cy{bx * w + y * bz, s.y + (z * bx - x * bz), bz * w - y * bx};
    const float dx = (y * s.z) * 2.f, dy = -(x * s.z) * 2.f;  // 2 (q x (0, 0, s.z))
    const Vector3 cz{dx * w - z * dy, dy * w + z * dx, s.z + (x * dy - y * dx)};
    out.m[0][0] = cx.x; out.m[0][1] = cx.y; out.m[0][2] = cx.z; out.m[0][3] = 0;
    out.m[1][0] = cy.x; out.m[1][1] = cy.y; out.m[1][2] = cy.z; out.m[1][3] = 0;
    out.m[2][0] = cz.x; out.m[2][1] = cz.y; out.m[2][2] = cz.z; out.m[2][3] = 0;
    // The translation is the fourth column. The last row stays 0, 0, 0, 1, so MultiplyPoint gets w
    // = 1 and skips its division.
    out.m[3][0] = t.x; out.m[3][1] = t.y; out.m[3][2] = t.z; out.m[3][3] = 1;
    return out;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float v = 0;
            // Row of this matrix times column of o, so the product transforms by o first and then
            // by this.
            for (int k = 0; k < 4; ++k) v += m[k][row] * o.m[c][k];
            r.m[c][row] = v;
        }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    float x = m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0];
    float y = m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1];
    float z = m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2];
    float w = m[0][3] * p.x + m[1][3] * p.y + m[2][3] * p.z + m[3][3];
    // The division matters only for projective matrices; a w of 0 is passed over to avoid dividing
    // by zero.
    if (w != 0.f && w != 1.f) return {x / w, y / w, z / w};
    return {x, y, z};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    // The fourth column is left out, so directions are rotated and scaled but not translated.
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::inverse() const {
    // General 4x4 inverse by cofactors on a flat copy.
    float a[16], inv[16];
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) a[c * 4 + r] = m[c][r];
    // Each entry is a signed 3x3 cofactor, already written to its transposed place, so only the
    // division by the determinant remains.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along a[0] to a[3], whose cofactors were just stored in inv[0], inv[4], inv[8] and
    // inv[12].
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 out;
    // A near-singular matrix yields a default-constructed one instead of huge or infinite entries.
    // The limit is absolute: a uniform scale of 1e-7 has determinant 1e-21 and falls under it.
    if (std::fabs(det) < 1e-20f) return out;
    float id = 1.f / det;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) out.m[c][r] = inv[c * 4 + r] * id;
    return out;
}

namespace Mathf {
namespace {
// The table is listed twice so that chained lookups need no wrapping: the largest index is 255 +
// 255 + 1 = 511.
const int kPerm[512] = {
#define P 151,160,137,91,90,15,131,13,201,95,96,53,194,233,7,225,140,36,103,30,69,142,8,99,37,240,21,10,23,190,6,148,247,120,234,75,0,26,197,62,94,252,219,203,117,35,11,32,57,177,33,88,237,149,56,87,174,20,125,136,171,168,68,175,74,165,71,134,139,48,27,166,77,146,158,231,83,111,229,122,60,211,133,230,220,105,92,41,55,46,245,40,244,102,143,54,65,25,63,161,1,216,80,73,209,76,132,187,208,89,18,169,200,196,135,130,116,188,159,86,164,100,109,198,173,186,3,64,52,217,226,250,124,123,5,202,38,147,118,126,255,82,85,212,207,206,59,227,47,16,58,17,182,189,28,42,223,183,170,213,119,248,152,2,44,154,163,70,221,153,101,155,167,43,172,9,129,22,39,253,19,98,108,110,79,113,224,232,178,185,112,104,218,246,97,228,251,34,242,193,238,210,144,12,191,179,162,241,81,51,145,235,249,14,239,107,49,192,214,31,181,199,106,157,184,84,204,176,115,121,50,45,127,4,150,254,138,236,205,93,222,114,67,29,24,72,243,141,128,195,78,66,215,61,156,180
    P, P
#undef P
};
// Eases 0 to 1 with zero slope at both ends, so neighbouring noise cells join smoothly; 0.5 stays
// 0.5.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
float Grad(int h, float x, float y) {
    // The low three bits choose one of eight gradients: bit 2 swaps which coordinate is doubled,
    // bits 0 and 1 flip the signs. For h = 5 the result is -y + 2x.
    h &= 7;
    float u = h < 4 ? x : y, v = h < 4 ? y : x;
    return ((h & 1) ? -u : u) + ((h & 2) ? -2.f * v : 2.f * v);
}
}  // namespace

float PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.f;
    float fx = std::floor(x), fy = std::floor(y);
    // The mask repeats the pattern every 256 units and also handles negatives: x = -0.25 has floor
    // -1, which becomes cell 255, with 0.75 left as the offset inside it.
    int xi = static_cast<int>(static_cast<long long>(fx) & 255), yi = static_cast<int>(static_cast<long long>(fy) & 255);
    x -= fx; y -= fy;
    float u = Fade(x), v = Fade(y);
    // Hashes the four cell corners; the first letter stands for the x side and the second for the
    // y side. Adjacent cells hash a shared corner alike, which keeps the noise continuous.
    int aa = kPerm[kPerm[xi] + yi], ab = kPerm[kPerm[xi] + yi + 1];
    int ba = kPerm[kPerm[xi + 1] + yi], bb = kPerm[kPerm[xi + 1] + yi + 1];
    float l1 = LerpUnclamped(Grad(aa, x, y), Grad(ba, x - 1, y), u);
    float l2 = LerpUnclamped(Grad(ab, x, y - 1), Grad(bb, x - 1, y - 1), u);
    float n = LerpUnclamped(l1, l2, v);
    // Moves the signed sum to 0..1, so whole-number coordinates, where n is 0, give 0.5. The sum
    // can exceed 1 in size near a cell's middle, hence the clamp.
    return Clamp01((n + 1.f) * 0.5f);
}
}  // namespace Mathf

}  // namespace sk
