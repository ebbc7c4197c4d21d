/*
 * Checks where containers, row and column layouts and anchors put their children after doLayout().
 * Each test describes an editor arrangement in JSON, builds it, changes a child's size or takes a
 * child out, lays out again and compares positions with numbers worked out from the editor gaps.
 * The margins and gaps are taken from the arrangement as built, so changes to children are made
 * after make() and take effect at the next doLayout().
 */
#include "RadFixture.h"
#include "norvo2/rad/containers/EmptyContainer.h"
#include "norvo2/rad/containers/QContainer.h"
#include "norvo2/rad/containers/anchors/BaseAnchor.h"
#include "norvo2/rad/containers/layouts/BaseLayout.h"

using namespace radtest;
using namespace norvo2;

namespace {
class LayoutTest : public RadTest {};
}  // namespace

TEST_F(LayoutTest, BackingGrowsWithTheContentKeepingMarginsAndMinimums) {
    // "Panel" leaves a margin of 10 on all four sides of its content. In "Tall" the content ends
    // at y 70, so the 120 high "minHeight" marker decides the height. "Far" holds a 900 x 900 box
    // inside an unbounded container, which must not count towards the backing.
    load({symbol("Panel", "QContainer", {box("backing", 0, 0, 200, 100), box("content", 10, 10, 180, 80)}),
          symbol("Tall", "QContainer",
                 {box("backing", 0, 0, 100, 60), box("minHeight", 0, 0, 5, 120), box("content", 10, 10, 80, 60)}),
          symbol("Far", "QContainer",
                 {box("backing", 0, 0, 100, 100), box("content", 10, 10, 80, 80), place("Free", "free", 10, 10)}),
          symbol("Free", "UnboundedContainer", {box("huge", 0, 0, 900, 900)})});
    auto p = make<QContainer>("Panel");
    EXPECT_DOUBLE_EQ(p->spacing().left, 10);
    EXPECT_DOUBLE_EQ(p->spacing().bottom, 10);
    // The new backing width is the left margin 10, the content 210 and the right margin 10, which
    // gives 230.
    p->getChildByName("content")->setWidth(210);  // a text grew by 30
    p->doLayout();
    EXPECT_DOUBLE_EQ(p->backing->width(), 230);
    EXPECT_DOUBLE_EQ(p->backing->x(), 0);
    EXPECT_DOUBLE_EQ(p->backing->height(), 100);

    p->scaleVertically = false;
    // Content 300 high would need a backing of 320 with its margins, so an unchanged 100 shows
    // that the flag is respected.
    p->getChildByName("content")->setHeight(300);
    p->doLayout();
    EXPECT_DOUBLE_EQ(p->backing->height(), 100) << "scaleVertically off leaves the height";

    auto t = make<QContainer>("Tall");
    EXPECT_EQ(t->getChildByName("minHeight"), nullptr) << "the marker never shows";
    t->doLayout();
    EXPECT_DOUBLE_EQ(t->backing->height(), 120);

    auto f = make<QContainer>("Far");
    f->doLayout();
    EXPECT_DOUBLE_EQ(f->backing->width(), 100) << "unbounded content never widens the backing";
}

TEST_F(LayoutTest, HLayoutKeepsTheEditorGaps) {
    // The children are listed as c, a, b while they stand as a, b, c from left to right, so the
    // row must order them by x. The gaps are 10 between a and b (50 to 60) and 20 between b and c
    // (110 to 130).
    load({symbol("Row", "HLayout", {box("c", 130, 0, 20, 5), box("a", 10, 0, 40, 5), box("b", 60, 0, 50, 5)})});
    struct Case {
        const char* what;
        double middleWidth;
        const char* takenOut;
        std::vector<double> xs;  // a, b, c (taken-out children keep their x)
    };
    // A gap belongs to the child on its right. With b gone, c keeps its 20 and lands at 10 + 40 +
    // 20 = 70; with a gone, b takes over the start at 10 and c follows at 10 + 50 + 20 = 80.
    for (const Case& c :
         {Case{"unchanged", 50, "", {10, 60, 130}}, Case{"middle grows to 80", 80, "", {10, 60, 160}},
          Case{"middle taken out", 50, "b", {10, 60, 70}}, Case{"first taken out", 50, "a", {10, 10, 80}}}) {
        SCOPED_TRACE(c.what);
        auto row = make<HLayout>("Row");
        // The children are fetched before one is removed, since the row no longer has a removed
        // child to find by name.
        auto a = row->getChildByName("a"), b = row->getChildByName("b"), cc = row->getChildByName("c");
        b->setWidth(c.middleWidth);
        if (*c.takenOut) row->removeItem(row->getChildByName(c.takenOut));
        row->doLayout();
        std::vector<double> xs = {a->x(), b->x(), cc->x()};
        EXPECT_EQ(xs, c.xs);
    }
}

TEST_F(LayoutTest, CentredAndLeftEdgeLayoutsHoldTheirEditorPlace) {
    // "Centre" is 200 wide, so at x 50 in the holder its middle is 150. With one half removed the
    // remaining 100 must start at 100 to keep that middle.
    load({symbol("Centre", "HCenterLayout", {box("a", 0, 0, 100, 5), box("b", 100, 0, 100, 5)}),
          symbol("Col", "VLeftLayout", {place("Centre", "row", 20, 0), box("z", 30, 10, 10, 10)}),
          symbol("Holder", "QContainer", {box("backing", 0, 0, 400, 100), place("Centre", "row", 50, 0)})});
    auto h = make<QContainer>("Holder");
    auto row = std::dynamic_pointer_cast<HCenterLayout>(h->getChildByName("row"));
    ASSERT_NE(row, nullptr);
    row->removeItem(row->getChildByName("b"));
    row->doLayout();
    EXPECT_NEAR(row->x(), 100, 1e-6) << "content 200 -> 100 moves the row right by 50";

    // The inner row loses its right half and re-centres from x 20 to 70; the
    // column then moves both children left so that its left edge stays at 20.
    auto col = make<VLeftLayout>("Col");
    auto inner = std::dynamic_pointer_cast<HCenterLayout>(col->getChildByName("row"));
    auto z = col->getChildByName("z");
    ASSERT_NE(inner, nullptr);
    inner->removeItem(inner->getChildByName("b"));
    // After the row has moved to 70, z at 30 is the leftmost child. Bringing that edge back to 20
    // shifts both by 10, which gives 60 for the row and 20 for z.
    col->doLayout();
    EXPECT_NEAR(inner->x(), 60, 1e-6);
    EXPECT_NEAR(z->x(), 20, 1e-6) << "the left edge moved with the re-centred row";
    // Children taken out neither count for the edge nor move.
    col->removeItem(z);
    // If the removed z still counted, -500 would become the left edge and drag the row far to the
    // right.
    z->setX(-500);
    col->doLayout();
    EXPECT_NEAR(inner->x(), 20, 1e-6);
    EXPECT_DOUBLE_EQ(z->x(), -500);
    col->removeItem(inner);
    inner->setX(300);
    // With no children there is no leftmost edge to work from, so the layout has to do nothing and
    // not throw.
    EXPECT_NO_THROW(col->doLayout());
    EXPECT_DOUBLE_EQ(inner->x(), 300) << "an empty column moved what was taken out";
    EXPECT_EQ(col->numChildren(), 0);
}

TEST_F(LayoutTest, AnchorsPinToTheBackingWithoutWideningOrDrifting) {
    // "Bottom" and "Corner" both end 10 above the backing's lower edge (250 + 40 and 270 + 20 of
    // 300), and "Corner" also ends 10 from the right edge. "Corner" nests a right anchor in a
    // bottom anchor, so one group is pinned in both directions.
    load({symbol("Bottom", "BottomAnchor", {box("btn", 0, 0, 30, 40)}),
          symbol("Right", "RightAnchor", {box("btn", 0, 0, 30, 20)}),
          symbol("Corner", "BottomAnchor", {place("Right", "right", 0, 0)}),
          symbol("Centre", "HCenterAnchor", {box("wide", 0, 0, 100, 10), box("huge", 0, 0, 900, 10)}),
          symbol("Dialog", "QContainer",
                 {box("backing", 0, 0, 300, 300), box("content", 10, 10, 280, 200), place("Bottom", "bottom", 20, 250),
                  place("Corner", "corner", 260, 270), place("Centre", "centre", 7, 5)})});
    auto d = make<QContainer>("Dialog");
    auto bottom = d->getChildByName("bottom");
    auto corner = d->getChildByName("corner");
    auto centre = d->getChildByName("centre");
    d->doLayout();
    EXPECT_DOUBLE_EQ(d->backing->width(), 300) << "anchored content never widens the backing";
    EXPECT_DOUBLE_EQ(bottom->y(), 250);
    // The editor x of 7 plays no part for a centring anchor: (300 - 900) / 2 = -300.
    EXPECT_DOUBLE_EQ(centre->x(), -300) << "the group (900 wide) is centred on the 300 backing";

    // The content leaves 90 below it and 10 to its right in the editor, so the backing becomes 10
    // + 300 + 90 = 400 high and 10 + 330 + 10 = 350 wide.
    d->getChildByName("content")->setHeight(300);  // backing to 400 high
    d->getChildByName("content")->setWidth(330);   // and 350 wide
    d->doLayout();
    ASSERT_DOUBLE_EQ(d->backing->height(), 400);
    EXPECT_DOUBLE_EQ(bottom->y(), 350);
    EXPECT_DOUBLE_EQ(corner->x(), 310) << "the right anchor moved the corner group 50 right";
    EXPECT_DOUBLE_EQ(corner->y(), 370) << "and the bottom anchor 100 down";
    // The anchor holds the distance of its lower edge, not its y: 400 - 10 - 60 = 330.
    std::dynamic_pointer_cast<platform::DisplayObjectContainer>(bottom)->getChildByName("btn")->setHeight(60);
    d->doLayout();
    EXPECT_DOUBLE_EQ(bottom->y(), 330) << "still 10 above the bottom edge";
    d->doLayout();
    EXPECT_DOUBLE_EQ(bottom->y(), 330) << "no drift over repeated layouts";
}

// An EmptyContainer is neither a QContainer nor an anchor, so the anchor inside it fails while the
// symbol is being built.
TEST_F(LayoutTest, AnAnchorOutsideAQContainerFailsItsAssertion) {
    load({symbol("A", "BottomAnchor", {box("x", 0, 0, 5, 5)}), symbol("E", "EmptyContainer", {place("A", "a")})});
    try {
        make("E");
        FAIL() << "expected the anchor assertion";
    } catch (const platform::ProgrammingError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Assertion failed: Anchor [object BottomAnchor] must be connected to a QContainer or another Anchor");
    }
}
