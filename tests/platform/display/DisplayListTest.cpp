/*
 * Builds small display trees of sprites, shapes and text fields and checks what the tree reports
 * about itself: names, bounds, converted points, child order, events and hits. Expected numbers
 * are worked out by hand from the positions and scales set in each test. Objects are held by
 * shared_ptr, while lookups by object, parents and target spaces use raw pointers. Many checks
 * build on the state left by the calls before them, so the order of lines inside a test matters.
 */
#include <gtest/gtest.h>

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/ProcessReset.h"

using namespace platform;

namespace {

// googletest makes a new fixture object for each test, so the ProcessReset base is constructed
// before and destroyed after every test body here.
class DisplayListTest : public ::testing::Test, public qrxtest::ProcessReset {};

// The offset goes into the drawing, not the shape's position: x and y of the shape itself stay
// unset, so box(10, 20, 100, 50) covers 10..110 by 20..70 in its parent too.
std::shared_ptr<Shape> box(double x, double y, double w, double h) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

TEST_F(DisplayListTest, UnnamedObjectsGetAutomaticInstanceNames) {
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    // rfind with position 0 can match only at index 0, which makes this a prefix test.
    EXPECT_EQ(a->name().rfind("instance", 0), 0u);
    EXPECT_NE(a->name(), b->name());
    b->setName("myinstance");
    EXPECT_EQ(b->name(), "myinstance");
}

TEST_F(DisplayListTest, BoundsInAnySpaceAndDrawnSizeThroughScale) {
    auto root = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    inner->addChild(box(10, 20, 100, 50));
    inner->setX(5);
    inner->setY(7);
    inner->setScaleX(2);
    root->addChild(inner);
    root->setX(100);

    // In its own space the object's position and scale do not count.
    EXPECT_EQ(inner->getBounds(inner.get()), Rectangle(10, 20, 100, 50));
    // One level up, x is 5 + 10 * 2 = 25, y is 7 + 20 = 27 and the width is 100 * 2 = 200.
    EXPECT_EQ(inner->getBounds(root.get()), Rectangle(25, 27, 200, 50));
    // A null target means global space, which adds the root's x: 100 + 25 = 125.
    EXPECT_EQ(inner->getBounds(nullptr), Rectangle(125, 27, 200, 50));
    EXPECT_DOUBLE_EQ(inner->width(), 200);

    // Setting the drawn size changes the scale.
    inner->setWidth(50);
    // The content is 100 wide unscaled, so a drawn width of 50 needs 50 / 100 = 0.5; the earlier
    // scale of 2 is replaced, not multiplied.
    EXPECT_DOUBLE_EQ(inner->scaleX(), 0.5);
    inner->setHeight(100);
    EXPECT_DOUBLE_EQ(inner->scaleY(), 2);
    EXPECT_DOUBLE_EQ(inner->height(), 100);

    // An empty object keeps its scale.
    auto empty = std::make_shared<Sprite>();
    // With no content the unscaled width is 0, and no scale could give 30.
    empty->setWidth(30);
    EXPECT_DOUBLE_EQ(empty->scaleX(), 1);
}

TEST_F(DisplayListTest, TextFieldSizeChangesItsBoxNotItsScale) {
    auto t = std::make_shared<TextField>();
    t->setWidth(240);
    t->setHeight(30);
    EXPECT_DOUBLE_EQ(t->scaleX(), 1);
    EXPECT_DOUBLE_EQ(t->width(), 240);
    EXPECT_DOUBLE_EQ(t->height(), 30);
    // Scale still applies on top of the box: 240 * 2 = 480.
    t->setScaleX(2);
    EXPECT_DOUBLE_EQ(t->width(), 480);
}

TEST_F(DisplayListTest, RotationAndPointConversionRoundTrip) {
    auto root = std::make_shared<Sprite>();
    auto child = std::make_shared<Sprite>();
    root->addChild(child);
    root->setX(50);
    child->setRotation(90);
    child->setScaleX(2);
    // Scale comes first, then rotation, then the parent's offset: (10, 0) becomes (20, 0), then
    // (0, 20), then (50, 20). Rotating first would leave y at 10. The checks allow a tolerance
    // because the cosine of 90 degrees is not exactly 0 in doubles.
    Point g = child->localToGlobal({10, 0});
    EXPECT_NEAR(g.x, 50, 1e-9);
    EXPECT_NEAR(g.y, 20, 1e-9);
    Point back = child->globalToLocal(g);
    EXPECT_NEAR(back.x, 10, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
    child->setRotation(270);
    // Angles are reported wrapped to the half turn either side of 0, so 270 reads as 270 - 360 =
    // -90.
    EXPECT_DOUBLE_EQ(child->rotation(), -90);
}

TEST_F(DisplayListTest, ChildIndexOperations) {
    auto c = std::make_shared<Sprite>();
    auto a = c->add(std::make_shared<Sprite>());
    auto b = c->add(std::make_shared<Sprite>());
    auto d = c->add(std::make_shared<Sprite>());
    a->setName("a");
    b->setName("b");
    d->setName("d");
    EXPECT_EQ(c->numChildren(), 3);
    // The order goes from a, b, d to d, a, b.
    c->setChildIndex(d.get(), 0);
    EXPECT_EQ(c->getChildAt(0), d);
    // Swapping gives d, b, a.
    c->swapChildren(a.get(), b.get());
    EXPECT_EQ(c->getChildIndex(b.get()), 1);
    EXPECT_EQ(c->getChildByName("a"), a);
    c->addChild(d);  // re-adding moves it on top
    EXPECT_EQ(c->getChildAt(2), d);
    EXPECT_TRUE(c->contains(d.get()));
    // The order is b, a, d here, so index 0 takes out b. The test's own pointer keeps b alive for
    // the parent check.
    c->removeChildAt(0);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(c->numChildren(), 2);

    // Moving to another container takes it out of the first.
    auto other = std::make_shared<Sprite>();
    other->addChild(a);
    EXPECT_EQ(c->numChildren(), 1);
    EXPECT_EQ(a->parent(), other.get());
}

TEST_F(DisplayListTest, IndexAndCycleErrorsThrow) {
    auto c = std::make_shared<Sprite>();
    auto k = c->add(std::make_shared<Sprite>());
    EXPECT_THROW(c->getChildAt(1), ProgrammingError);
    // With one child, 0 and 1 are the possible insert positions; 3 would leave a gap.
    EXPECT_THROW(c->addChildAt(std::make_shared<Sprite>(), 3), ProgrammingError);
    EXPECT_THROW(c->removeChild(std::make_shared<Sprite>().get()), ProgrammingError);
    // k already sits inside c, so this would close a loop.
    EXPECT_THROW(k->addChild(c), ProgrammingError);
    EXPECT_THROW(c->addChild(c), ProgrammingError);
    // None of the refused calls may have changed the list.
    EXPECT_EQ(c->numChildren(), 1);
}

TEST_F(DisplayListTest, RequireAndFindChild) {
    auto c = std::make_shared<Sprite>();
    auto t = c->add(std::make_shared<TextField>());
    t->setName("title");
    EXPECT_EQ(c->requireChild<TextField>("title"), t);
    // A child of the wrong type counts as not found here, while requireChild throws for both
    // cases.
    EXPECT_EQ(c->findChild<Sprite>("title"), nullptr);
    EXPECT_EQ(c->findChild<TextField>("missing"), nullptr);
    EXPECT_THROW(c->requireChild<TextField>("missing"), ProgrammingError);
    EXPECT_THROW(c->requireChild<Sprite>("title"), ProgrammingError);
}

TEST_F(DisplayListTest, AddedAndStageEventsInOrder) {
    auto stage = std::make_shared<Stage>();
    auto parent = std::make_shared<Sprite>();
    // Joined before any listener exists, so the child's own added event is not in the log.
    auto child = parent->add(std::make_shared<Sprite>());
    std::vector<std::string> log;
    for (auto* o : {static_cast<DisplayObject*>(parent.get()), static_cast<DisplayObject*>(child.get())}) {
        std::string who = o == parent.get() ? "parent" : "child";
        for (const char* type : {Event::ADDED, Event::ADDED_TO_STAGE, Event::REMOVED, Event::REMOVED_FROM_STAGE}) {
            // who is captured by value because it ends with each loop pass; log outlives the
            // listeners' use.
            o->addEventListener(type, [&log, who](Event& e) {
                // An event bubbling up from the child would otherwise be logged a second time
                // under the parent's name.
                if (e.eventPhase() == EventPhase::Bubbling) return;
                log.push_back(who + ":" + e.type());
            });
        }
    }
    stage->addChild(parent);
    EXPECT_EQ(parent->stage(), stage.get());
    EXPECT_EQ(child->stage(), stage.get());
    stage->removeChild(parent.get());
    EXPECT_EQ(child->stage(), nullptr);
    // Only the object moved gets added and removed; the stage events reach its whole subtree,
    // parent before child.
    std::vector<std::string> want = {"parent:added",   "parent:addedToStage",     "child:addedToStage",
                                     "parent:removed", "parent:removedFromStage", "child:removedFromStage"};
    EXPECT_EQ(log, want);
}

TEST_F(DisplayListTest, ShapeHitTestFollowsTheDrawnShape) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0);
    s->graphics().drawCircle(50, 50, 50);
    s->graphics().endFill();
    auto root = std::make_shared<Sprite>();
    root->addChild(s);
    root->setX(100);
    // Global (105, 5) is (5, 5) in the shape, about 63.6 from the centre at (50, 50) and so beyond
    // the radius of 50.
    EXPECT_TRUE(s->hitTestPoint(105, 5, false));  // inside the bounds
    EXPECT_FALSE(s->hitTestPoint(105, 5, true));  // outside the circle
    EXPECT_TRUE(s->hitTestPoint(150, 50, true));
}

TEST_F(DisplayListTest, MaskLimitsHits) {
    auto root = std::make_shared<Sprite>();
    auto content = root->add(std::make_shared<Sprite>());
    content->addChild(box(0, 0, 100, 100));
    auto m = root->add(box(0, 0, 50, 50));
    content->setMask(m);
    EXPECT_TRUE(content->hitTestPoint(25, 25, true));
    // (75, 75) lies in the 100 by 100 content but outside the 50 by 50 mask.
    EXPECT_FALSE(content->hitTestPoint(75, 75, true));
}

}  // namespace
