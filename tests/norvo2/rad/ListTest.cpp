/*
 * Checks the paged grid, the stacking list, the scroll bar and the combo box through what they
 * show and where. The fixture registers the list classes and loads one shared set of symbols;
 * grid() then fills a grid with factories whose cells carry their entry number as a name, and
 * shown() reads those numbers back. Indexes count columns in a horizontal grid and rows in a
 * vertical one, so several expected values depend on entries divided by the size of a page. The
 * scroll bar and combo box tests also use the pointer.
 */
#include "RadFixture.h"
#include "norvo2/rad/buttons/QSelectableButton.h"
#include "norvo2/rad/lists/GridSkipList.h"
#include "norvo2/rad/lists/QComboBox.h"
#include "norvo2/rad/lists/StackList.h"
#include "norvo2/rad/scrollbars/BaseScrollBar.h"

using namespace radtest;
using namespace norvo2;

namespace {

/// A toolkit object of a given size (a box child), counting destroys.
class Cell : public BaseUI {
public:
    // The size comes from a rectangle drawn in the cell's own graphics. The counter is borrowed
    // and must outlive the cell; null means that destroys are not counted.
    Cell(double w, double h, int* destroyed = nullptr) : m_destroyed(destroyed) {
        graphics().beginFill(0x336699);
        graphics().drawRect(0, 0, w, h);
        graphics().endFill();
    }
    void destroy() override {
        // Counts each call, so a list that destroyed the same cell twice would show up as a wrong
        // total.
        if (m_destroyed) ++*m_destroyed;
        BaseUI::destroy();
    }

private:
    int* m_destroyed;
};

class ListTest : public RadTest {
protected:
    ListTest() {
        auto& r = platform::SymbolRegistry::getInstance();
        r.registerClass<GridSkipList>("GridSkipList");
        r.registerClass<VScrollBar>("VScrollBar");
        r.registerClass<VStackList>("VStackList");
        r.registerClass<QComboBox>("QComboBox");
        std::vector<json> st;
        for (const char* n : {"up", "over", "down", "disabled"}) st.push_back(place("Plain", n));
        std::vector<json> sel = st;
        sel.push_back(place("Plain", "selected"));
        // The thumb is a button 30 high in a bar 200 high, so it can travel 170. The opener is 100
        // x 30, and the drop-down sits 40 below the combo's origin.
        load({symbol("Plain", "", {box("backing", 0, 0, 100, 30)}, "sprite"), symbol("Btn", "QButton", st),
              symbol("Grid", "GridSkipList", {box("backing", 0, 0, 600, 300)}),
              symbol("Bar", "VScrollBar", {box("backing", 0, 0, 20, 200), place("Thumb", "scrollButton")}),
              symbol("Thumb", "QButton", st), symbol("Entry", "QSelectableButton", sel),
              clip("Opener", "QToggleButton", {st, st}, {{"untoggled", 1}, {"toggled", 2}}),
              symbol("Drop", "QContainer", {box("backing", 0, 0, 120, 100), place("Stack", "list", 10, 10)}),
              symbol("Stack", "VStackList", {}, "sprite"),
              symbol("Combo", "QComboBox", {place("Opener", "button"), place("Drop", "listContainer", 0, 40)})});
    }
    // Turns the names given by grid() back into numbers. std::stoi throws on a cell whose name
    // isn't a number, so this suits grids filled by grid().
    static std::vector<int> shown(GridSkipList& g) {
        std::vector<int> out;
        for (auto& o : g.displayedItems()) out.push_back(std::stoi(o->name()));
        return out;
    }
    // w and h are numbers of columns and rows, not pixels. The factories keep the `made` pointer
    // and may run long after this returns, so the counter has to live as long as the grid is used.
    std::shared_ptr<GridSkipList> grid(int n, int w, int h, bool horizontal, int* made = nullptr) {
        auto g = make<GridSkipList>("Grid");
        g->init();
        if (!horizontal) g->displayVertically();
        g->setSize(w, h);
        for (int i = 0; i < n; ++i)
            g->addItemLazy(
                [i, made] {
                    if (made) ++*made;
                    auto c = std::make_shared<Cell>(50, 20);
                    c->setName(std::to_string(i));
                    return c;
                },
                i);
        return g;
    }
};

}  // namespace

TEST_F(ListTest, PagesClampAndItemsAreMadeOnFirstNeed) {
    int made = 0;
    auto g = grid(20, 6, 2, true, &made);
    EXPECT_EQ(made, 12) << "the first page is made as the entries arrive";
    EXPECT_EQ(shown(*g).front(), 0);
    EXPECT_EQ(shown(*g).back(), 11);
    auto fwd = make<QButton>("Btn"), back = make<QButton>("Btn");
    g->setPageButtons(fwd, back);
    EXPECT_FALSE(back->enabled());
    EXPECT_TRUE(fwd->enabled());
    // 20 entries in 2 rows make 10 columns, so the last page of 6 starts at column 4. A page
    // forward asks for 6 and gets 4, which shows entries 4 * 2 = 8 to 19.
    fwd->click();
    EXPECT_EQ(g->currentIndex(), 4) << "6 clamps to the last page";
    EXPECT_EQ(shown(*g).front(), 8);
    EXPECT_EQ(shown(*g).back(), 19);
    EXPECT_FALSE(fwd->enabled());
    EXPECT_EQ(made, 20);
    auto& d = g->displayedItems();
    // Both calls fill the same list, so a caller that wants to keep an earlier result must copy
    // it, as shown() does.
    EXPECT_EQ(&d, &g->items()) << "one shared output list";

    int madeLater = 0;
    // 13 entries need 7 columns and a page holds 6, so the last entry stays unmade until the grid
    // moves.
    auto h = grid(13, 6, 2, true, &madeLater);
    EXPECT_EQ(madeLater, 12) << "the 13th entry's factory has not run";
    h->setCurrentIndex(6);
    EXPECT_EQ(madeLater, 13);
}

TEST_F(ListTest, FixedCellsAndTheVerticalBar) {
    auto g = grid(6, 3, 2, true);
    std::vector<std::pair<double, double>> at;
    for (auto& o : g->displayedItems()) at.emplace_back(o->x(), o->y());
    // Cells share out the 600 x 300 backing (600 / 3 = 200 and 300 / 2 = 150). The 50 x 20 size of
    // the cells themselves has no influence.
    EXPECT_EQ(at,
              (std::vector<std::pair<double, double>>{{0, 0}, {200, 0}, {400, 0}, {0, 150}, {200, 150}, {400, 150}}));

    auto v = grid(5, 1, 3, false);
    auto bar = make<VScrollBar>("Bar");
    ASSERT_NE(bar->scrollButton, nullptr);
    v->setScrollBar(bar);
    // Five entries with three shown leave 2 steps, so index 1 is position 0.5, and 0.75 * 2 = 1.5
    // rounds to index 2.
    v->setCurrentIndex(1);
    EXPECT_DOUBLE_EQ(bar->position(), 0.5);
    bar->setPosition(0.75);
    bar->dispatchEventType(platform::Event::CHANGE);
    EXPECT_EQ(v->currentIndex(), 2) << "1.5 rounds up";
    bar->setPosition(1.5);
    EXPECT_DOUBLE_EQ(bar->position(), 1);
    EXPECT_DOUBLE_EQ(bar->scrollButton->y() + bar->scrollButton->height(), 200);

    // As many entries as rows leave 0 steps to divide by. The bar still stands at 1 from above, so
    // reading 0 proves that it was set.
    auto three = grid(3, 1, 3, false);
    three->setScrollBar(bar);
    three->setCurrentIndex(0);
    EXPECT_DOUBLE_EQ(bar->position(), 0) << "a divisor of 0 gives 0";
}

TEST_F(ListTest, ClearSortAndFind) {
    int destroyed = 0;
    auto g = make<GridSkipList>("Grid");
    g->setSize(2, 1);
    // The data runs 10, 9, 8, 7, 6, so the ascending sort reverses the entries. The first one goes
    // to position 4, and the last page of 2 starts at 5 - 2 = 3.
    for (int i = 0; i < 5; ++i)
        g->addItemLazy([&destroyed] { return std::make_shared<Cell>(10, 10, &destroyed); }, 10 - i);
    g->sort(
        [](const ListItem& a, const ListItem& b) { return std::any_cast<int>(a.data) - std::any_cast<int>(b.data); });
    EXPECT_EQ(g->currentIndex(), 3) << "the entry shown first moved to position 4, clamped to the last page";
    EXPECT_EQ(g->gotoItemByFindFunction([](const std::any&) { return false; }), nullptr);
    auto hit = g->gotoItemByFindFunction([](const std::any& d) { return std::any_cast<int>(d) == 7; });
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(g->currentIndex(), 1);
    // More than two cells were made while the list moved about, but the destroy count covers just
    // the two on the page shown now.
    g->clear();
    EXPECT_EQ(destroyed, 2) << "only the shown page is destroyed";
    EXPECT_EQ(g->currentIndex(), 0);
    EXPECT_TRUE(g->m_items.empty());
}

TEST_F(ListTest, StackListsKeepTheirGap) {
    auto s = make<VStackList>("Stack");
    int destroyed = 0;
    auto a = std::make_shared<Cell>(20, 20, &destroyed), b = std::make_shared<Cell>(30, 30, &destroyed),
         c = std::make_shared<Cell>(10, 10, &destroyed);
    s->setPadding(5);
    for (auto& x : {a, b, c}) s->addItem(x);
    // Adding an item that is already in the list changes nothing: the size stays 3 and the
    // positions don't move.
    s->addItem(a);
    EXPECT_EQ(s->items().size(), 3u);
    // Each y is the previous y plus the previous height plus the gap: 0 + 20 + 5 = 25 and 25 + 30
    // + 5 = 60.
    EXPECT_EQ((std::vector<double>{a->y(), b->y(), c->y()}), (std::vector<double>{0, 25, 60}));
    s->removeItem(b);
    EXPECT_DOUBLE_EQ(c->y(), 25);
    EXPECT_EQ(destroyed, 1);
    // The function returns a signed difference like a classic comparator, not a bool. It puts c
    // (10 high) before a (20 high) once sort() runs.
    s->setSortFunction([](const BaseUI& l, const BaseUI& r) { return static_cast<int>(l.height() - r.height()); });
    s->setPadding(0);
    EXPECT_DOUBLE_EQ(c->y(), 25) << "a new gap waits for the next change";
    s->sort();
    EXPECT_DOUBLE_EQ(c->y(), 0);
    EXPECT_DOUBLE_EQ(a->y(), 10);
    s->clear();
    EXPECT_EQ(destroyed, 3);
}

TEST_F(ListTest, TheComboOpensOnTheStageAndClosesOnAnyReleaseOutside) {
    auto combo = make<QComboBox>("Combo");
    ASSERT_NE(combo->button, nullptr);
    ASSERT_NE(combo->list, nullptr);
    driver.stage().addChild(combo);
    combo->setX(100);
    combo->setY(50);
    auto e1 = make<QSelectableButton>("Entry"), e2 = make<QSelectableButton>("Entry");
    combo->addItem(e1);
    combo->addItem(e2);
    EXPECT_TRUE(e1->isSelected()) << "the first entry joins as the selected one";
    EXPECT_FALSE(combo->listOpen());
    // The opener covers x 100 to 200 and y 50 to 80 on the stage.
    driver.click(150, 60);
    ASSERT_TRUE(combo->listOpen());
    // While open, the container is a child of the stage, so its position is in stage coordinates:
    // 100 + 0 and 50 + 40. Being the last child, it is drawn above everything else there.
    EXPECT_DOUBLE_EQ(combo->listContainer->x(), 100);
    EXPECT_DOUBLE_EQ(combo->listContainer->y(), 90);
    EXPECT_EQ(driver.stage().getChildIndex(combo->listContainer.get()), driver.stage().numChildren() - 1);
    // Asks the entry for its middle while the list is open, since its place on the stage depends
    // on the stacking and the container's position.
    auto p = e2->localToGlobal({50, 15});
    driver.click(p.x, p.y);
    EXPECT_TRUE(e2->isSelected());
    EXPECT_FALSE(combo->listOpen()) << "an entry's release selects it and closes the list";
    driver.click(150, 60);
    ASSERT_TRUE(combo->listOpen());
    driver.click(700, 400);
    EXPECT_FALSE(combo->listOpen());
    EXPECT_FALSE(combo->button->isToggled());
}

TEST_F(ListTest, DraggingTheThumbMovesTheListEveryFrame) {
    auto v = grid(10, 1, 2, false);
    auto bar = make<VScrollBar>("Bar");
    driver.stage().addChild(bar);
    bar->setX(700);
    v->setScrollBar(bar);
    int changes = 0;
    auto c = bar->addEventListener(platform::Event::CHANGE, [&](platform::Event&) { ++changes; });
    driver.move(710, 10);
    // The thumb is gripped 10 below its top. That offset holds during the drag, so a pointer at y
    // 95 puts the thumb at 85.
    driver.press(710, 10);
    driver.move(710, 95);
    driver.step(3);
    EXPECT_EQ(changes, 3) << "one change event each frame of the drag";
    EXPECT_NEAR(bar->scrollButton->y(), 85, 1e-9);
    EXPECT_EQ(v->currentIndex(), 4) << "85 / 170 of 8 steps";
    // A pointer far below the bar is held at the end of the travel, and the single frame stepped
    // here accounts for the fourth change.
    driver.move(710, 400);
    driver.step();
    EXPECT_DOUBLE_EQ(bar->position(), 1);
    driver.release(710, 400);
    driver.step(2);
    EXPECT_EQ(changes, 4) << "the drag ends at the release";
}
