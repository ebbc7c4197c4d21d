/*
 * Composes, inverts and applies 2D affine transforms; scale and rotate go through concat, so they
 * also act on the translation already held, while createBox overwrites the whole matrix.
 */
#include "platform/display/Matrix.h"

#include <algorithm>
#include <cmath>

namespace platform {

void Matrix::concat(const Matrix& m) {
    Matrix r;
    r.a = a * m.a + b * m.c;
    r.b = a * m.b + b * m.d;
    r.c = c * m.a + d * m.c;
    r.d = c * m.b + d * m.d;
    r.tx = tx * m.a + ty * m.c + m.tx;
    r.ty = tx * m.b + ty * m.d + m.ty;
    *this = r;
}

void Matrix::scale(double sx, double sy) { concat(Matrix(sx, 0, 0, sy, 0, 0)); }

void Matrix::rotate(double radians) {
    double co = std::cos(radians), si = std::sin(radians);
    concat(Matrix(co, si, -si, co, 0, 0));
}

void Matrix::createBox(double sx, double sy, double radians, double dx, double dy) {
    double co = std::cos(radians), si = std::sin(radians);
    *this = Matrix(sx * co, sx * si, -sy * si, sy * co, dx, dy);
}

bool Matrix::invert() {
    double det = a * d - b * c;
    // Only an exact zero counts as singular; the matrix is overwritten even then.
    if (det == 0) {
        *this = Matrix(0, 0, 0, 0, -tx, -ty);
        return false;
    }
    Matrix r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // The old translation is undone through the inverted linear part: scale 2 with tx 10 gives r.a
    // 0.5 and r.tx -5.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    *this = r;
    return true;
}

Rectangle Matrix::transformRect(const Rectangle& r) const {
    // All four corners are needed, since rotation or a negative scale can make any of them an
    // extreme.
    Point p[4] = {transformPoint({r.x, r.y}), transformPoint({r.right(), r.y}), transformPoint({r.x, r.bottom()}),
                  transformPoint({r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (auto& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rr = std::max(rr, q.x);
        bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
}

}  // namespace platform
