/*
 * Holds the parts of the vector types that need rounding, roots, text or a matrix. Results come
 * back as new values, except in transform, which writes to the caller's vector.
 */
#include "Engine/Helpers/Vectors.h"

#include <cmath>

#include "Engine/GlobalEngine.h"

namespace engine {

const Vector3 Vector3::ZERO(0, 0, 0);
const Vector3 Vector3::ONE(1, 1, 1);
const Vector3 Vector3::X_AXIS(1, 0, 0);
const Vector3 Vector3::Y_AXIS(0, 1, 0);
const Vector3 Vector3::Z_AXIS(0, 0, 1);

namespace {
/// The runtime's int conversion: toward zero, wrapped into 32 bits; NaN and
/// infinities give 0.
int32_t toInt32(double v) {
    if (!std::isfinite(v)) return 0;
    const double t = std::trunc(v);
    const double m = std::fmod(t, 4294967296.0);
    // Brings a negative remainder into the unsigned range before the casts: -1.5 truncates to -1,
    // becomes 4294967295 and ends as -1. A large value wraps: 3000000000 ends as -1294967296.
    const double u = m < 0 ? m + 4294967296.0 : m;
    return static_cast<int32_t>(static_cast<uint32_t>(u));
}
}  // namespace

std::string Vector3::toString() const {
    return "(x: " + LogValue(x).text + ", y: " + LogValue(y).text + ", z: " + LogValue(z).text + ")";
}

IntVector2 Vector3::toIntVector2() const { return {toInt32(x), toInt32(y)}; }

double Vector3::length() const { return std::sqrt(dot(*this)); }

Vector3 Vector3::normalize() const {
    const double l = length();
    return {x / l, y / l, z / l};
}

Vector3 Vector3::floor() const { return {std::floor(x), std::floor(y), std::floor(z)}; }
Vector3 Vector3::ceil() const { return {std::ceil(x), std::ceil(y), std::ceil(z)}; }

void Vector3::transform(const Matrix3D& m, Vector3& out) const {
    const auto& r = m.raw;
    // Copied first because `out` may be this vector; otherwise writing out.x would change the x
    // that the y and z rows still need.
    const double px = x, py = y, pz = z;
    out.x = r[0] * px + r[4] * py + r[8] * pz + r[12];
    out.y = r[1] * px + r[5] * py + r[9] * pz + r[13];
    out.z = r[2] * px + r[6] * py + r[10] * pz + r[14];
}

std::string IntVector2::toString() const { return "(x: " + std::to_string(x) + ", y: " + std::to_string(y) + ")"; }

}  // namespace engine
