/*
 * Checks the vector, matrix and box helpers with small numbers that can be worked out by hand; the
 * tests share no state. The vector part covers arithmetic, the cut to 32-bit integers and
 * transforms. The box part sets Box3D beside BoundingBox3D, which answer overlap questions alike
 * but name two axes the other way round, and then shows that Box3DNoMem reads the caller's vectors
 * where Box3D copies them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Helpers/Boxes.h"
#include "Engine/Helpers/Vectors.h"

using engine::BoundingBox3D;
using engine::Box3D;
using engine::Box3DNoMem;
using engine::IntVector2;
using engine::Matrix3D;
using engine::Vector2;
using engine::Vector3;

TEST(Vector3Test, ArithmeticAnswersNewValuesAndLeavesOperands) {
    const Vector3 a(3, 4, 0), b(1, 0, 0);
    EXPECT_EQ(a.length(), 5);
    // The length is the root of 9 + 16, so 3 and 4 are divided by 5.
    EXPECT_TRUE(a.normalize().equals(Vector3(0.6, 0.8, 0)));
    EXPECT_TRUE(Vector3(1, 0, 0).cross(Vector3(0, 1, 0)).equals(Vector3::Z_AXIS));
    EXPECT_TRUE(a.add(b).equals(Vector3(4, 4, 0)));
    EXPECT_TRUE(a.subtract(b).equals(Vector3(2, 4, 0)));
    EXPECT_TRUE(a.scale(2).equals(Vector3(6, 8, 0)));
    EXPECT_TRUE(a.equals(Vector3(3, 4, 0)));
    // A zero vector has no direction: the division by its length 0 gives NaN and no error, so
    // callers must check for it themselves.
    EXPECT_TRUE(std::isnan(Vector3().normalize().x));
    EXPECT_EQ(Vector3(1, 0.5, -2).toString(), "(x: 1, y: 0.5, z: -2)");
    EXPECT_TRUE(Vector3(1.5, -1.5, 2).floor().equals(Vector3(1, -2, 2)));
    EXPECT_TRUE(Vector3(1.5, -1.5, 2).ceil().equals(Vector3(2, -1, 2)));
}

TEST(Vector3Test, AxisAlignmentNeedsTwoZeroComponents) {
    struct Case {
        Vector3 v;
        bool aligned;
    };
    // At least two components must be zero. The zero vector therefore counts as aligned, and (1,
    // 1, 0), with a single zero, does not.
    for (const auto& c : {Case{{0, 0, 0}, true}, Case{{1, 0, 0}, true}, Case{{0, 0, 7}, true}, Case{{1, 1, 0}, false}})
        EXPECT_EQ(c.v.isAxisAligned(), c.aligned) << c.v.toString();
}

TEST(Vector3Test, ToIntVector2CutsTowardZeroAndWraps) {
    EXPECT_TRUE(Vector3(2.7, -2.7, 9).toIntVector2().equals(IntVector2(2, -2)));
    // 4294967298 is 2 to the power of 32 plus 2, so keeping the low 32 bits leaves 2. NaN turns
    // into 0, and so do the infinities below, which are not clamped to the integer limits.
    EXPECT_TRUE(Vector3(4294967298.0, NAN, 0).toIntVector2().equals(IntVector2(2, 0)));
    EXPECT_TRUE(Vector3(INFINITY, -INFINITY, 0).toIntVector2().equals(IntVector2(0, 0)));
    // Signed overflow is undefined in C++, so the wrap expected here cannot rest on a plain int
    // addition.
    EXPECT_TRUE(IntVector2(INT32_MAX, 0).add(IntVector2(1, 0)).equals(IntVector2(INT32_MIN, 0)));
    EXPECT_EQ(IntVector2(3, -4).toString(), "(x: 3, y: -4)");
}

TEST(Vector3Test, TransformAppliesTheTranslationAlsoInPlace) {
    const auto m = Matrix3D::translation(5, 0, 0);
    Vector3 v(1, 2, 3), out;
    v.transform(m, out);
    EXPECT_TRUE(out.equals(Vector3(6, 2, 3)));
    // Source and target are the same object, so transform may not read a component that it has
    // already overwritten.
    v.transform(m, v);
    EXPECT_TRUE(v.equals(Vector3(6, 2, 3)));
}

TEST(Vector2Test, LerpIsNotClampedAndDotMultiplies) {
    const Vector2 a(0, 0), b(10, 20);
    EXPECT_EQ(Vector2::lerp(a, b, 0.5), Vector2(5, 10));
    // A factor of 2 runs past b: 0 + 2 * 10 is 20 and 0 + 2 * 20 is 40.
    EXPECT_EQ(Vector2::lerp(a, b, 2), Vector2(20, 40));
    EXPECT_EQ(Vector2::dot(Vector2(1, 2), Vector2(3, 4)), 11);
    EXPECT_TRUE(Vector3::lerp(Vector3(), Vector3(2, 2, 2), 0.5).equals(Vector3::ONE));
}

TEST(BoxTest, TheTwoKindsNameHeightAndLengthOppositeWays) {
    const Vector3 at(0, 0, 0), size(2, 3, 4);
    Box3D box(&at, &size);
    EXPECT_TRUE(box.max().equals(Vector3(2, 3, 4)));
    EXPECT_EQ(box.width(), 2);
    // Box3D calls the y extent height and the z extent length; BoundingBox3D below swaps the two
    // names. Code that moves from one kind to the other by method name would mix up the axes.
    EXPECT_EQ(box.height(), 3);
    EXPECT_EQ(box.length(), 4);
    BoundingBox3D bb(&at, &size);
    EXPECT_EQ(bb.width(), 2);
    EXPECT_EQ(bb.length(), 3);
    EXPECT_EQ(bb.height(), 4);
    Vector3 out;
    bb.getMax(out);
    EXPECT_TRUE(out.equals(Vector3(2, 3, 4)));
}

TEST(BoxTest, CornersAndTouchingFacesCountOnlyWhenInclusive) {
    const Vector3 at(0, 0, 0), one(1, 1, 1), corner(1, 1, 1);
    Box3D box(&at, &one);
    const auto bb = BoundingBox3D::createFromPosSize(0, 0, 0, 1, 1, 1);
    EXPECT_TRUE(box.isPointInside(corner));
    EXPECT_FALSE(box.isPointInside(corner, false));
    EXPECT_TRUE(bb.isPointInside(corner));
    EXPECT_FALSE(bb.isPointInside(corner, false));
    // Touching on the x face: the copying box answers as the bounding box does.
    const Vector3 next(1, 0, 0);
    // This box starts at x = 1, exactly where the first one ends, so the two share a face and no
    // volume.
    Box3D box2(&next, &one);
    const auto bb2 = BoundingBox3D::createFromPosSize(1, 0, 0, 1, 1, 1);
    EXPECT_TRUE(bb.isBoxIntersecting(bb2));
    EXPECT_FALSE(bb.isBoxIntersecting(bb2, false));
    EXPECT_EQ(box.isBoxIntersecting(box2), bb.isBoxIntersecting(bb2));
    EXPECT_EQ(box.isBoxIntersecting(box2, false), bb.isBoxIntersecting(bb2, false));
    // It starts at z = 1.5 while the first box ends at 1; the gap of 0.5 fails even the inclusive
    // test.
    const auto far = BoundingBox3D::createFromPosSize(0, 0, 1.5, 1, 1, 1);
    EXPECT_FALSE(bb.isBoxIntersecting(far));
}

TEST(BoxTest, TwoPointsGiveTheSmallerCornerAndAbsoluteExtents) {
    // x runs from 1 to 3 and y from 1 to 4, giving extents 2 and 3 whichever point comes first.
    // Both points have z = 2, so that extent is 0 and is accepted.
    const auto bb = BoundingBox3D::createFromTwoPoints(Vector3(3, 1, 2), Vector3(1, 4, 2));
    Vector3 p, s;
    bb.getPosition(p);
    bb.getSize(s);
    EXPECT_TRUE(p.equals(Vector3(1, 1, 2)));
    EXPECT_TRUE(s.equals(Vector3(2, 3, 0)));
}

TEST(BoxTest, OnlyTheNoMemBoxFollowsTheCallersVectors) {
    Vector3 at(0, 0, 0), size(1, 1, 1);
    Box3D copying(&at, &size);
    // This box refers to at and size themselves, so both must outlive it.
    Box3DNoMem held(at, size);
    at.x = 5;
    size.y = 9;
    EXPECT_EQ(copying.x(), 0);
    EXPECT_EQ(copying.height(), 1);
    EXPECT_EQ(held.x(), 5);
    EXPECT_EQ(held.height(), 9);
    EXPECT_EQ(&held.position(), &at);
    const Box3D& asBase = held;  // also when read as a plain box
    // The maximum is (5 + 1, 0 + 9, 0 + 1). Box3D's own max must reach the caller's vectors here,
    // not copies made when the box was built.
    EXPECT_TRUE(asBase.max().equals(Vector3(6, 9, 1)));
    EXPECT_TRUE(held.isPointInside(Vector3(5.5, 5, 0.5)));
    // The values are taken at this moment, so x stays 5 when at.x goes back to 0.
    Box3D copy = held;  // a copy holds its own vectors
    at.x = 0;
    EXPECT_EQ(copy.x(), 5);
}
