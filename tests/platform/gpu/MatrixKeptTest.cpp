/*
 * Checks that a display object's kept transform never outlives a change to the object or to its
 * parents. One object has its matrix read before the change and is compared with a twin, or with
 * sums worked out by hand, after it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/Quad.h"
#include "platform/gpu/Sprite.h"

using namespace platform::gpu;

namespace {

// An object keeps its transform between frames: every setter that moves,
// turns, scales or sizes it shows in the next transform, exactly as on an
// object that never computed one.
TEST(GpuMatrixKept, EverySetterShowsInTheNextTransform) {
    const std::vector<std::pair<std::string, std::function<void(Quad&)>>> setters = {
        {"setX", [](Quad& q) { q.setX(3); }},
        {"setY", [](Quad& q) { q.setY(-4); }},
        {"setPosition", [](Quad& q) { q.setPosition(5, 6); }},
        {"setPivotX", [](Quad& q) { q.setPivotX(2); }},
        {"setPivotY", [](Quad& q) { q.setPivotY(1); }},
        {"alignPivotCenter", [](Quad& q) { q.alignPivotCenter(); }},
        {"setScaleX", [](Quad& q) { q.setScaleX(2); }},
        {"setScaleY", [](Quad& q) { q.setScaleY(0.5); }},
        {"setScale", [](Quad& q) { q.setScale(3); }},
        {"setRotation", [](Quad& q) { q.setRotation(0.5); }},
        {"setWidth", [](Quad& q) { q.setWidth(40); }},
        {"setHeight", [](Quad& q) { q.setHeight(5); }},
    };
    // Both twins start from the same state, already moved and turned, so a setter acts on a
    // transform that is not the identity.
    auto start = [] {
        auto q = std::make_shared<Quad>(10, 8);
        q->setPosition(1, 2);
        q->setRotation(0.25);
        return q;
    };
    for (const auto& [name, set] : setters) {
        SCOPED_TRACE(name);
        auto kept = start();
        // This read makes the object compute and keep its matrix; the twin below is not read until
        // after its setter. The copy also shows that the setter changed something, as a setter
        // without effect would pass the comparison of twins.
        const Matrix before = kept->transformationMatrix();
        set(*kept);
        auto fresh = start();
        set(*fresh);
        EXPECT_NE(kept->transformationMatrix(), before);
        EXPECT_EQ(kept->transformationMatrix(), fresh->transformationMatrix());
    }
}

// A parent's move reaches its children's global transforms and bounds.
TEST(GpuMatrixKept, AParentsMoveReachesItsChildren) {
    auto parent = std::make_shared<Sprite>();
    auto child = std::make_shared<Quad>(10, 10);
    child->setPosition(5, 0);
    parent->addChild(child);
    EXPECT_EQ(child->localToGlobal({0, 0}).x, 5);
    parent->setX(100);
    EXPECT_EQ(child->localToGlobal({0, 0}).x, 105);
    EXPECT_EQ(child->getBounds(nullptr).x, 105);
    auto other = std::make_shared<Sprite>();
    // The child leaves its first parent, so the 100 no longer counts and the result is -50 + 5 =
    // -45.
    other->setX(-50);
    other->addChild(child);
    EXPECT_EQ(child->localToGlobal({0, 0}).x, -45);
}

}  // namespace
