#pragma once
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

namespace platform {

/// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Matrix() = default;
    Matrix(double a_, double b_, double c_, double d_, double tx_, double ty_)
        : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_) {}

    void identity() { *this = Matrix(); }
    /// this = this followed by m.
    void concat(const Matrix& m);
    void translate(double dx, double dy) {
        tx += dx;
        ty += dy;
    }
    void scale(double sx, double sy);
    /// Rotation in radians, applied after the current transform.
    void rotate(double radians);
    /// Scale, rotation (radians) and translation in one go, as the runtime's createBox.
    void createBox(double sx, double sy, double radians = 0, double dx = 0, double dy = 0);
    bool invert();
    Matrix inverted() const {
        Matrix m = *this;
        m.invert();
        return m;
    }
    Point transformPoint(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Point deltaTransformPoint(const Point& p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    /// The axis-aligned bounds of `r` after this transform.
    Rectangle transformRect(const Rectangle& r) const;
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    bool operator==(const Matrix& o) const {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }
    /// `first` then `second`.
    static Matrix product(const Matrix& first, const Matrix& second) {
        Matrix m = first;
        m.concat(second);
        return m;
    }
};

}  // namespace platform
