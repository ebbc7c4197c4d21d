#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/display/Point.h"

namespace engine {

class IntVector2;

/// The viewport's scroll position and other 2D points of reals.
class Vector2 : public platform::Point {
public:
    Vector2(double x_ = 0, double y_ = 0) : platform::Point(x_, y_) {}
    /// Not clamped: t outside 0..1 goes past the ends.
    static Vector2 lerp(const Vector2& a, const Vector2& b, double t) {
        return {a.x * (1 - t) + b.x * t, a.y * (1 - t) + b.y * t};
    }
    static double dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    Vector2 cloneVec2() const { return {x, y}; }
};

/// A 4 x 4 transform in the runtime's raw order (column-major: m[12..14] is
/// the translation).
struct Matrix3D {
    std::array<double, 16> raw{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Matrix3D translation(double tx, double ty, double tz) {
        Matrix3D m;
        m.raw[12] = tx;
        m.raw[13] = ty;
        m.raw[14] = tz;
        return m;
    }
};

/// A 3D point or vector of reals. Arithmetic answers new values and leaves
/// its operands as they are.
class Vector3 {
public:
    double x = 0, y = 0, z = 0;

    Vector3(double x_ = 0, double y_ = 0, double z_ = 0) : x(x_), y(y_), z(z_) {}

    static const Vector3 ZERO, ONE, X_AXIS, Y_AXIS, Z_AXIS;

    static Vector3 lerp(const Vector3& a, const Vector3& b, double t) {
        return {a.x * (1 - t) + b.x * t, a.y * (1 - t) + b.y * t, a.z * (1 - t) + b.z * t};
    }
    Vector3 clone() const { return *this; }
    void set(const Vector3& v) { *this = v; }
    void setValues(double x_, double y_, double z_) {
        x = x_;
        y = y_;
        z = z_;
    }
    Vector3 add(const Vector3& v) const { return {x + v.x, y + v.y, z + v.z}; }
    Vector3 subtract(const Vector3& v) const { return {x - v.x, y - v.y, z - v.z}; }
    Vector3 scale(double s) const { return {x * s, y * s, z * s}; }
    bool equals(const Vector3& v) const { return x == v.x && y == v.y && z == v.z; }
    std::string toString() const;
    Vector2 toVector2() const { return {x, y}; }
    IntVector2 toIntVector2() const;
    bool isAxisAligned() const { return (x == 0) + (y == 0) + (z == 0) >= 2; }
    double dot(const Vector3& v) const { return x * v.x + y * v.y + z * v.z; }
    Vector3 cross(const Vector3& v) const { return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x}; }
    double length() const;
    /// The zero vector gives non-numbers.
    Vector3 normalize() const;
    Vector3 floor() const;
    Vector3 ceil() const;
    /// As a point (the translation applies); `out` may be this vector.
    void transform(const Matrix3D& m, Vector3& out) const;
};

/// A 2D point of 32-bit integers; sums wrap at 32 bits.
class IntVector2 {
public:
    int32_t x = 0, y = 0;
    IntVector2(int32_t x_ = 0, int32_t y_ = 0) : x(x_), y(y_) {}
    IntVector2 clone() const { return *this; }
    IntVector2 add(const IntVector2& v) const {
        return {static_cast<int32_t>(static_cast<uint32_t>(x) + static_cast<uint32_t>(v.x)),
                static_cast<int32_t>(static_cast<uint32_t>(y) + static_cast<uint32_t>(v.y))};
    }
    IntVector2 subtract(const IntVector2& v) const {
        return {static_cast<int32_t>(static_cast<uint32_t>(x) - static_cast<uint32_t>(v.x)),
                static_cast<int32_t>(static_cast<uint32_t>(y) - static_cast<uint32_t>(v.y))};
    }
    bool equals(const IntVector2& v) const { return x == v.x && y == v.y; }
    std::string toString() const;
    platform::Point toPoint() const { return {static_cast<double>(x), static_cast<double>(y)}; }
};

}  // namespace engine
