/*
 * Checks the icon queue's slot layout and its save, load and click behaviour, then the sprite's
 * rollover scaling, its tooltip placement and the outlined text field. The fixture shares one
 * stage and one queue through GlobalEngine's static fields, and the tests drive them with
 * dispatched mouse events, injected pointer positions and the clock moved by advance. Layout is
 * read back as name@y strings, so one comparison covers order, position and the number of icons on
 * display.
 */
#include <gtest/gtest.h>

#include "Engine/Display/DynamicIconQueue.h"
#include "Engine/Display/GameSprite.h"
#include "Engine/Display/QueuedIcon.h"
#include "Engine/Display/StrokeTextField.h"
#include "Engine/GlobalEngine.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "support/ProcessReset.h"

namespace {

class IconQueueTest : public ::testing::Test, protected qrxtest::ProcessReset {
protected:
    IconQueueTest() {
        stage = std::make_shared<platform::Stage>(400, 300);
        engine::GlobalEngine::stage = stage.get();
        queue = std::make_shared<engine::DynamicIconQueue>();
        engine::GlobalEngine::iconQueue = queue;
    }
    ~IconQueueTest() override {
        // The engine holds the stage as a raw pointer taken with get(), so both globals are
        // cleared here, before the fixture's own shared_ptr members are destroyed.
        engine::GlobalEngine::iconQueue = nullptr;
        engine::GlobalEngine::stage = nullptr;
    }
    static std::shared_ptr<engine::QueuedIcon> icon(const std::string& name) {
        return std::make_shared<engine::QueuedIcon>(name, "icons/" + name + ".png");
    }
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        // Relies on the queue's children all being QueuedIcon objects, since the cast result is
        // used directly. y is cut to an int, so 60.0 reads as "b@60".
        for (const auto& c : queue->children())
            out.push_back(std::dynamic_pointer_cast<engine::QueuedIcon>(c)->iconName() + "@" +
                          std::to_string(static_cast<int>(c->y())));
        return out;
    }
    std::shared_ptr<platform::Stage> stage;
    std::shared_ptr<engine::DynamicIconQueue> queue;
};

TEST_F(IconQueueTest, FiveShownUniqueByNameAndTheSixthMovesUp) {
    // All six adds succeed although only five icons are displayed; the sixth is held without a
    // slot. Slots are 60 apart, so the fifth sits at 4 * 60 = 240.
    for (const char* n : {"a", "b", "c", "d", "e", "f"}) EXPECT_TRUE(queue->addIcon(icon(n)));
    EXPECT_EQ(shown(), (std::vector<std::string>{"a@0", "b@60", "c@120", "d@180", "e@240"}));
    EXPECT_FALSE(queue->addIcon(icon("c")));  // a listed name
    queue->setLocked(true);
    EXPECT_FALSE(queue->addIcon(icon("g")));
    queue->setLocked(false);
    // Six icons minus b leaves five: c, d and e each move up one slot and the waiting f takes the
    // free one at 240.
    queue->removeIconByName("b");
    queue->removeIconByName("zz");  // not listed: nothing changes
    EXPECT_EQ(shown(), (std::vector<std::string>{"a@0", "c@60", "d@120", "e@180", "f@240"}));
    EXPECT_EQ(queue->icons().size(), 5u);
}

TEST_F(IconQueueTest, SaveLoadResetAndVisibility) {
    queue->setVisible(true);
    EXPECT_FALSE(queue->visible());  // empty stays hidden
    queue->addIcon(icon("a"));
    queue->addIcon(icon("b"));
    queue->setVisible(true);
    EXPECT_TRUE(queue->visible());
    // Saving hands over the icons and empties the queue. Loading puts the same objects back in the
    // same order, which the pointer comparison with saved[1] proves.
    auto saved = queue->saveQueue();
    EXPECT_TRUE(queue->icons().empty());
    queue->loadQueue(saved);
    ASSERT_EQ(queue->icons().size(), 2u);
    EXPECT_EQ(queue->icons()[0]->iconName(), "a");
    EXPECT_EQ(queue->getIconByName("b"), saved[1]);
    queue->reset();
    EXPECT_EQ(queue->getIconByName("a"), nullptr);
}

TEST_F(IconQueueTest, AClickShrinksTheIconAboutItsCentreThenLeavesTheQueue) {
    auto a = icon("a");
    queue->addIcon(a);
    queue->addIcon(icon("b"));
    a->dispatchEvent(platform::MouseEvent(platform::MouseEvent::CLICK));
    // At 100 ms the shrink is under way and the icon still counts as queued. By 400 ms it has
    // left, its matrix is restored and b has moved up to slot 0.
    advance(100);
    EXPECT_LT(a->transformMatrix().a, 1.0);
    EXPECT_EQ(queue->icons().size(), 2u);
    advance(300);
    EXPECT_EQ(queue->getIconByName("a"), nullptr);
    EXPECT_DOUBLE_EQ(a->transformMatrix().a, 1.0);  // identity again
    EXPECT_EQ(shown(), (std::vector<std::string>{"b@0"}));
}

class TipSprite : public engine::GameSprite {
public:
    TipSprite() {
        graphics().beginFill(0xFF0000);
        graphics().drawRect(0, 0, 20, 20);
        graphics().endFill();
    }
};

TEST_F(IconQueueTest, RollOverScalesOnlyWithANormalScale) {
    struct Case {
        double normal;
        double over, after;
    };
    // A normal scale of -1 leaves rollover without effect. The positive ones grow by a tenth, so 2
    // becomes 2.2, and the click brings back 2.
    for (const Case c : {Case{-1, 1, 1}, Case{1, 1.1, 1}, Case{2, 2.2, 2}}) {
        auto s = std::make_shared<TipSprite>();
        s->setNormalScale(c.normal);
        stage->addChild(s);
        s->dispatchEvent(platform::MouseEvent(platform::MouseEvent::ROLL_OVER));
        EXPECT_DOUBLE_EQ(s->scaleX(), c.over) << c.normal;
        s->dispatchEvent(platform::MouseEvent(platform::MouseEvent::CLICK));
        EXPECT_DOUBLE_EQ(s->scaleY(), c.after) << c.normal;
    }
}

TEST_F(IconQueueTest, TooltipFollowsThePointerAndFlipsAtTheStageEdges) {
    auto s = std::make_shared<TipSprite>();
    stage->addChild(s);
    s->dispatchEvent(platform::MouseEvent(platform::MouseEvent::ROLL_OVER));
    EXPECT_FALSE(s->isToolTipVisible());  // no text, no tooltip
    s->setToolTip("Dig deeper");
    stage->injectPointer(platform::PointerPhase::Move, 50, 40);
    s->dispatchEvent(platform::MouseEvent(platform::MouseEvent::ROLL_OVER));
    ASSERT_TRUE(s->isToolTipVisible());
    auto tip = s->toolTipObject();
    EXPECT_EQ(tip->parent(), stage.get());
    EXPECT_DOUBLE_EQ(tip->x(), 60);
    EXPECT_DOUBLE_EQ(tip->y(), 50);
    const double w = tip->width(), h = tip->height();
    ASSERT_GT(w, 4);
    // The usual offset of 10 would put the tip at 405, 305, outside the 400 by 300 stage. Each
    // axis therefore flips to the pointer minus the tip's size minus 10.
    stage->injectPointer(platform::PointerPhase::Move, 395, 295);
    s->dispatchEvent(platform::MouseEvent(platform::MouseEvent::MOUSE_MOVE));
    EXPECT_DOUBLE_EQ(tip->x(), 395 - w - 10);
    EXPECT_DOUBLE_EQ(tip->y(), 295 - h - 10);
    s->dispatchEvent(platform::MouseEvent(platform::MouseEvent::ROLL_OUT));
    EXPECT_FALSE(s->isToolTipVisible());
    EXPECT_EQ(tip->parent(), nullptr);
}

TEST(StrokeTextField, OutlineAndEmptyTextKeepsThePrevious) {
    engine::StrokeTextField f(0x202020, 0.5);
    ASSERT_EQ(f.filters().size(), 1u);
    EXPECT_EQ(f.strokeFilter->color, 0x202020u);
    EXPECT_DOUBLE_EQ(f.strokeFilter->strength, 200);
    EXPECT_FALSE(f.selectable());
    f.setToolTipText("<b>tip</b>");
    f.setToolTipText("");
    EXPECT_EQ(f.text(), "tip");
}

}  // namespace
