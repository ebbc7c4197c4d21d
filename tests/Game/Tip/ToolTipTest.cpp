// The tooltip manager on a headless stage with the shipped tooltip art: the
// 0.5 s show delay on the tween clock, what cancels it and what does not,
// the twelve placements, the clamps to the HUD's width, and the three
// content kinds.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "Game/Display/DialogArtSetup.h"
#include "Game/Display/Tip/ToolTipContents.h"
#include "Game/Display/Tip/ToolTipManager.h"
#include "Game/Display/ui/UI.h"
#include "norvo2/rad/RadFixture.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "support/FileText.h"

namespace {

using qrx::ToolTipManager;
using Content = qrx::BaseToolTip::Content;

/// A target that supplies its own content while it can show.
struct Slot : platform::Sprite, qrx::IToolTip {
    // Tests change these two fields between the roll-over and the end of the delay, to see at
    // which moment the manager asks for them.
    bool can = true;
    std::optional<Content> content;
    bool canShowTip() override { return can; }
    std::optional<Content> getToolTipObject() override { return content; }
};

class ToolTipTest : public radtest::RadTest {
protected:
    // Builds the art package from its JSON description and loads it under the path of the packed
    // file. The `ok()` guard matters because a failed `EXPECT_TRUE` does not stop a constructor,
    // and `p` would then be dereferenced without a value. `SIZE_NORMAL` is set to a width of 760,
    // which the HUD width test relies on.
    ToolTipTest() {
        qrx::DialogArtSetup::registerClasses();
        qrx::DialogArtSetup::installFonts("en_US");
        ToolTipManager::registerClasses(platform::SymbolRegistry::getInstance());
        auto p = platform::ArtPackage::fromDescription(
            qrxtest::readFile(QRX_ASSETS_DIR "/rad_kalith_dialog/src/ToolTips.json"));
        EXPECT_TRUE(p.ok()) << p.error().message;
        if (p.ok()) platform::ArtLibrary::getInstance().load("assets/rad_kalith_dialog/ToolTips.qxa", p->write(true));
        qrx::UI::SIZE_NORMAL = {760, 600};
    }
    /// A 40 x 20 box target on the stage at (x, y).
    template <class T = platform::Sprite>
    std::shared_ptr<T> target(double x, double y, double w = 40, double h = 20) {
        // The filled box gives the target its bounds and an area for the pointer to hit. `T` may
        // be a `Slot` where the target has to supply content itself.
        auto t = std::make_shared<T>();
        t->graphics().beginFill(0x808080);
        t->graphics().drawRect(0, 0, w, h);
        t->graphics().endFill();
        t->setX(x);
        t->setY(y);
        driver.stage().addChild(t);
        return t;
    }
    // Moves the pointer to 2 px inside the top left corner, which is converted to stage
    // coordinates first. A roll-over fires on entry, so a test calls `away` before it hovers the
    // same target again.
    void over(const platform::DisplayObject& t) {
        const auto p = t.localToGlobal({2, 2});
        driver.move(p.x, p.y);
    }
    // A point below and clear of the targets these tests create, so moving there rolls out of
    // whichever one was hovered.
    void away() { driver.move(799, 479); }
    /// Frames until `seconds` of the tween clock have passed.
    void wait(double seconds) { driver.step(static_cast<int>(seconds * 1000 / driver.frameMs() + 0.5)); }
    ToolTipManager& m() { return ToolTipManager::getInstance(); }
    // Both conditions are needed: a tooltip that is visible but not fully opaque counts as not
    // shown. Where a test means hidden, it checks `visible()` directly.
    bool shown() { return m().tooltip()->visible() && m().tooltip()->alpha() == 1; }
    // The tooltip itself sits at the anchor, while its text container is offset from it. The box's
    // left edge on the stage therefore has to be read from the container.
    platform::Point boxOrigin() { return m().tooltip()->textContainer->localToGlobal({0, 0}); }
};

TEST_F(ToolTipTest, ShowsHalfASecondAfterTheRollOverUnlessTheRollOutCameFirst) {
    auto t = target(100, 100);
    // The last argument is the alpha given to the target. With 0 it cannot be seen, yet it must
    // still react to the pointer.
    m().showToolTip(t, ToolTipManager::DIRECTION_UP, 0);
    m().setStaticDataToTarget(t, {{"desc", "Coins buy power-ups"}});
    EXPECT_EQ(t->alpha(), 0) << "an invisible hot spot";
    over(*t);
    EXPECT_TRUE(m().pending());
    // 0.45 s is just short of the 0.5 s delay, and the 0.1 s that follows takes the total to 0.55
    // s, just past it.
    wait(0.45);
    EXPECT_FALSE(shown());
    wait(0.1);
    EXPECT_TRUE(shown());
    // The target is 40 x 20 at (100, 100), so its bottom centre is 100 + 40 / 2 = 120 across and
    // 100 + 20 = 120 down.
    EXPECT_DOUBLE_EQ(m().tooltip()->x(), 120) << "anchored at the bottom centre";
    EXPECT_DOUBLE_EQ(m().tooltip()->y(), 120);
    auto light = std::dynamic_pointer_cast<qrx::ToolTipLight>(m().tooltip()->textContainer);
    ASSERT_TRUE(light && light->tipTxt);
    EXPECT_EQ(light->tipTxt->text(), "Coins buy power-ups");
    // Out within the delay: nothing shows.
    away();
    // No frame is stepped after the roll-out, so hiding has to be immediate.
    EXPECT_FALSE(m().tooltip()->visible());
    over(*t);
    // The two waits add up to 0.8 s. A delay that the roll-out had failed to cancel would have
    // ended by then and shown the tip.
    wait(0.3);
    away();
    wait(0.5);
    EXPECT_FALSE(shown());
    // The pause dialog pauses every tween, the delay with them.
    over(*t);
    platform::Tween::pauseAll();
    wait(1);
    EXPECT_FALSE(shown());
    // None of the paused second may count toward the delay, but the delay must survive the pause:
    // 0.55 s after resuming, the tip is up without a new roll-over.
    platform::Tween::resumeAll();
    wait(0.55);
    EXPECT_TRUE(shown());
    // disableToolTip only hides: a pending showing still ends shown.
    away();
    over(*t);
    wait(0.2);
    m().disableToolTip(t);
    // 0.2 s and 0.35 s make 0.55 s from the roll-over, so the delay must have run on through
    // `disableToolTip` without starting again.
    wait(0.35);
    EXPECT_TRUE(shown());
    m().disVisibleAllTip();
    EXPECT_FALSE(m().tooltip()->visible());
}

TEST_F(ToolTipTest, EnableFlagsAndTargetsThatSupplyTheirOwnContent) {
    // Disabled before it is registered: the flag holds once it is.
    auto quiet = target(100, 100);
    // The manager has to remember the flag for a target it does not know yet, and `showToolTip`
    // must not reset it to enabled.
    m().setTargetTipEnable(quiet, false);
    m().showToolTip(quiet);
    m().setStaticDataToTarget(quiet, {{"desc", "quiet"}});
    over(*quiet);
    EXPECT_FALSE(m().pending());
    m().setTargetTipEnable(quiet, true);
    // The pointer is still on the target from the disabled attempt, so it leaves and comes back to
    // produce a new roll-over.
    away();
    over(*quiet);
    EXPECT_TRUE(m().pending());
    away();
    // A slot emptied during the delay ends hidden; null content falls back to the static data.
    auto slot = target<Slot>(300, 100);
    m().showToolTip(slot, ToolTipManager::DIRECTION_UP, 1, ToolTipManager::TOOLTIP_TITLE,
                    ToolTipManager::TOOLTIP_WEIGHT_ARROW);
    m().setStaticDataToTarget(slot, {{"title", "Static"}, {"desc", "from the record"}});
    slot->content = Content{{"title", "Fire ball"}, {"desc", "Burns a row"}, {"isRed", true}};
    over(*slot);
    // The slot could show when the pointer entered, so the delay did start. The tip stays hidden
    // only if `canShowTip` is asked again when the delay ends.
    slot->can = false;
    wait(0.55);
    EXPECT_FALSE(m().tooltip()->visible());
    away();
    slot->can = true;
    over(*slot);
    wait(0.55);
    EXPECT_TRUE(shown());
    auto title = std::dynamic_pointer_cast<qrx::TitleToolTipTextContainer>(m().tooltip()->textContainer);
    ASSERT_TRUE(title && title->tipTitle && title->tipInstruction);
    // While the slot supplies content, that content wins over the static record, whose title is
    // "Static".
    EXPECT_EQ(title->tipTitle->text(), "Fire ball");
    EXPECT_EQ(title->tipInstruction->getTextFormat().color.value_or(0), qrx::TitleToolTipTextContainer::RED);
    away();
    slot->content.reset();
    over(*slot);
    // There is no wait before this check: the texts are filled in at the roll-over, and the delay
    // holds back just the showing. `title` still points to the container from the previous
    // showing, which is reused, so colour left over from the red content has to be cleared.
    EXPECT_EQ(title->tipTitle->text(), "Static");
    EXPECT_NE(title->tipInstruction->getTextFormat().color.value_or(0), qrx::TitleToolTipTextContainer::RED)
        << "red does not carry over";
    // Registering again changes the direction but keeps the data and the flag.
    m().showToolTip(slot, ToolTipManager::DIRECTION_DOWN);
    // The assertion stops the test here if no record exists, as the lines below dereference it.
    ASSERT_TRUE(m().record(slot.get()));
    EXPECT_EQ(*m().record(slot.get())->direction, "down");
    EXPECT_TRUE(m().record(slot.get())->data);
}

TEST_F(ToolTipTest, AnchorsOfTheDirectionsAndTheFixedPosition) {
    auto t = target(200, 200, 40, 20);
    m().setStaticDataToTarget(t, {{"desc", "x"}});
    // A size set for the target replaces its own bounds.
    m().setTargetWidthAndHeightAndPosition(t, 137, 130);
    struct Case {
        const char* direction;
        double x, y;
    };
    for (const Case& c : {Case{"up", 200 + 68.5, 200 + 130}, Case{"left_up", 268.5, 330}, Case{"down", 260.5, 200},
                          Case{"down_left", 260.5, 200}, Case{"down_right", 260.5, 200}}) {
        // Registering the same target again just replaces its direction. The data and the size set
        // above stay in force for each case.
        m().showToolTip(t, c.direction);
        over(*t);
        wait(0.55);
        EXPECT_DOUBLE_EQ(m().tooltip()->x(), c.x) << c.direction;
        EXPECT_DOUBLE_EQ(m().tooltip()->y(), c.y) << c.direction;
        away();
    }
    // Only "down" honours a fixed position, exactly.
    m().setTargetWidthAndHeightAndPosition(t, 137, 130, platform::Point{50, 60});
    // The second case shows that a stored position leaves "down_left" at the anchor it had in the
    // first loop.
    for (const Case& c : {Case{"down", 50, 60}, Case{"down_left", 260.5, 200}}) {
        m().showToolTip(t, c.direction);
        over(*t);
        wait(0.55);
        EXPECT_DOUBLE_EQ(m().tooltip()->x(), c.x) << c.direction;
        EXPECT_DOUBLE_EQ(m().tooltip()->y(), c.y) << c.direction;
        away();
    }
}

TEST_F(ToolTipTest, BoxAndArrowPlacedByDirection) {
    auto t = target(300, 200);
    m().setStaticDataToTarget(t, {{"desc", "x"}});
    // A first showing, with the default direction, measures the box. The same one-letter text is
    // used for the cases below, so W and H hold for them too.
    m().showToolTip(t);
    over(*t);
    wait(0.55);
    auto& tip = *m().tooltip();
    const double W = tip.textContainer->width(), H = tip.textContainer->height();
    ASSERT_GT(W, 40);
    ASSERT_GT(H, 20);
    away();
    // Expected offsets of the box from the anchor. For "up" the box hangs below it at (-W/2, A),
    // and for "down" it sits above at (-W/2, -H - A). For "left_down" it lies to the right at (A,
    // -2H/3). A is the arrow's height, so the box begins where the arrow ends.
    struct Case {
        const char* direction;
        double rotation;
        double bx, by;  // in units of W and H; A added by the sign below
        int aSignX, aSignY;
    };
    for (const Case& c : {Case{"up", 0, -0.5, 0, 0, 1}, Case{"up_left", 0, -1.0 / 3, 0, 0, 1},
                          Case{"up_right", 0, -2.0 / 3, 0, 0, 1}, Case{"left", 90, 0, -0.5, 1, 0},
                          Case{"left_down", 90, 0, -2.0 / 3, 1, 0}, Case{"right_up", -90, -1, -1.0 / 3, -1, 0},
                          Case{"down", 180, -0.5, -1, 0, -1}, Case{"down_right", 180, -2.0 / 3, -1, 0, -1}}) {
        m().showToolTip(t, c.direction);
        over(*t);
        // Read straight after the roll-over, with no wait: the box and arrow are placed before the
        // delay has run.
        const double A = tip.arrow->height();
        EXPECT_GT(A, 4) << c.direction;
        EXPECT_DOUBLE_EQ(tip.arrow->rotation(), c.rotation) << c.direction;
        EXPECT_NEAR(tip.textContainer->x(), c.bx * W + c.aSignX * A, 1e-6) << c.direction;
        EXPECT_NEAR(tip.textContainer->y(), c.by * H + c.aSignY * A, 1e-6) << c.direction;
        EXPECT_EQ(tip.getChildIndex(tip.arrow.get()), tip.getChildIndex(tip.textContainer.get()) + 1)
            << "the arrow draws over the box";
        away();
    }
}

TEST_F(ToolTipTest, TheBoxIsKeptInsideTheHudWidthTheArrowStaysAtTheAnchor) {
    auto probe = target(300, 100);
    m().showToolTip(probe);
    m().setStaticDataToTarget(probe, {{"desc", "x"}});
    over(*probe);
    wait(0.55);
    const double W = m().tooltip()->width();
    ASSERT_GT(W, 40);
    away();
    // Anchor x for a box (centred, "up") whose left edge lands at `left`.
    auto showWithLeft = [&](double left) {
        // 20 is half the target's width, so the anchor lands at left + W/2, and a box centred on
        // it would start exactly at `left` if nothing moved it.
        auto t = target(left + W / 2 - 20, 100);
        m().showToolTip(t);
        m().setStaticDataToTarget(t, {{"desc", "x"}});
        over(*t);
        wait(0.55);
        const double arrowX = m().tooltip()->arrow->localToGlobal({0, 0}).x;
        EXPECT_NEAR(arrowX, left + W / 2, 1e-6) << "the arrow stays at the anchor";
        // Taken before `away`, while the tip is still up for this target.
        const double l = boxOrigin().x;
        away();
        return l;
    };
    EXPECT_NEAR(showWithLeft(-40), 10, 1e-6) << "moved right to 10";
    EXPECT_NEAR(showWithLeft(10), 10, 1e-6);
    EXPECT_NEAR(showWithLeft(100), 100, 1e-6) << "inside: untouched";
    // Right end at 705 stays; at 710 or beyond, and at 730 (moved right), it ends at 750.
    const double bound = qrx::UI::SIZE_NORMAL.x;
    EXPECT_NEAR(showWithLeft(705 - W) + W, 705, 1e-6);
    EXPECT_NEAR(showWithLeft(710 - W) + W, bound - 10, 1e-6);
    EXPECT_NEAR(showWithLeft(730 - W) + W, bound - 10, 1e-6);
    EXPECT_NEAR(showWithLeft(800 - W) + W, bound - 10, 1e-6);
}

TEST_F(ToolTipTest, WeightAndLightContentKeepWhatANewContentLacks) {
    auto light = m().getToolTipContentContainer(ToolTipManager::TOOLTIP_LIGHT);
    auto weight =
        std::dynamic_pointer_cast<qrx::ToolTipWeight>(m().getToolTipContentContainer(ToolTipManager::TOOLTIP_WEIGHT));
    ASSERT_TRUE(std::dynamic_pointer_cast<qrx::ToolTipLight>(light));
    ASSERT_TRUE(weight && weight->valueTxt && weight->iconContainer && weight->valueTxtContainerLayOut);
    // Because the manager hands out the same container each time, whatever one content sets stays
    // there for the next. The checks below depend on that.
    EXPECT_EQ(m().getToolTipContentContainer(ToolTipManager::TOOLTIP_LIGHT), light) << "pooled";
    light->setData({{"desc", "first"}});
    light->setData({{"title", "no desc"}});
    // A content without "desc" leaves the text alone instead of clearing it.
    EXPECT_EQ(std::static_pointer_cast<qrx::ToolTipLight>(light)->tipTxt->text(), "first");
    weight->setData({{"title", "Level 3"}, {"desc", "120 XP"}, {"value", 3}});
    weight->setData({{"title", "Level 4"}, {"desc", "80 XP"}, {"value", 0}});
    EXPECT_EQ(weight->valueTxt->text(), "3") << "a value of 0 keeps the last";
    EXPECT_EQ(weight->tipTitle->text(), "Level 4");
    // Arrows are pooled by name as well, and the constant and its plain text must reach the same
    // object, while the light arrow is a separate one.
    EXPECT_EQ(m().getArrow(ToolTipManager::TOOLTIP_WEIGHT_ARROW), m().getArrow("weightArrow"));
    EXPECT_NE(m().getArrow(ToolTipManager::TOOLTIP_LIGHT_ARROW), m().getArrow(ToolTipManager::TOOLTIP_WEIGHT_ARROW));
}

}  // namespace
