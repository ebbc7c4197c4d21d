/*
 * Tests points and boxes against axis-aligned boxes, one axis at a time. A point is in when it
 * lies in the range on all three axes; two boxes meet unless at least one axis keeps them apart.
 * Both box types go through the same helpers but map size differently: Box3D has height along y
 * and length along z, BoundingBox3D length along y and height along z.
 */
#include "Engine/Helpers/Boxes.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool within(double lo, double v, double hi, bool inclusive) {
    return inclusive ? (lo <= v && v <= hi) : (lo < v && v < hi);
}
bool inside(const Vector3& lo, const Vector3& hi, const Vector3& p, bool inclusive) {
    return within(lo.x, p.x, hi.x, inclusive) && within(lo.y, p.y, hi.y, inclusive) &&
           within(lo.z, p.z, hi.z, inclusive);
}
/// Apart on one axis: the other starts beyond this end or ends before this start.
bool apart(double start, double extent, double otherStart, double otherExtent, bool inclusive) {
    const double end = start + extent, otherEnd = otherStart + otherExtent;
    // Inclusive boxes that only touch do meet: 0 to 10 against 10 to 20 gives 10 > 10, not apart.
    // Exclusive gives 10 >= 10, apart.
    return inclusive ? (otherStart > end || otherEnd < start) : (otherStart >= end || otherEnd <= start);
}
}  // namespace

bool Box3D::isPointInside(const Vector3& p, bool inclusive) const {
    // Reads through the pointers, so a Box3DNoMem is tested at its caller's current values.
    return inside(*m_positionAt, m_positionAt->add(*m_sizeAt), p, inclusive);
}

bool Box3D::isBoxIntersecting(const Box3D& o, bool inclusive) const {
    return !(apart(x(), width(), o.x(), o.width(), inclusive) || apart(y(), height(), o.y(), o.height(), inclusive) ||
             apart(z(), length(), o.z(), o.length(), inclusive));
}

BoundingBox3D BoundingBox3D::createFromTwoPoints(const Vector3& a, const Vector3& b) {
    // The corners may come in any order: x values 5 and 2 give start 2 and width 3.
    return createFromPosSize(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z), std::fabs(a.x - b.x),
                             std::fabs(a.y - b.y), std::fabs(a.z - b.z));
}

bool BoundingBox3D::isPointInside(const Vector3& p, bool inclusive) const {
    return within(m_x, p.x, m_x + m_width, inclusive) && within(m_y, p.y, m_y + m_length, inclusive) &&
           within(m_z, p.z, m_z + m_height, inclusive);
}

bool BoundingBox3D::isBoxIntersecting(const BoundingBox3D& o, bool inclusive) const {
    return !(apart(m_x, m_width, o.m_x, o.m_width, inclusive) || apart(m_y, m_length, o.m_y, o.m_length, inclusive) ||
             apart(m_z, m_height, o.m_z, o.m_height, inclusive));
}

}  // namespace engine
