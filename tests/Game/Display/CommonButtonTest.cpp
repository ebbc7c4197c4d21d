/*
 * Drives a plain button, a toggle and an icon button and checks which events and callbacks follow,
 * and in what order. The fixture registers the button classes, loads hand-made symbols that name
 * them and puts one screen on the stage, so the pointer positions in the tests are stage
 * coordinates. The icon button is built apart from that screen, since only its construction is
 * checked.
 */
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/qButtonExtension/QCommonToggleButton.h"
#include "Game/Display/qButtonExtension/QIconButton.h"
#include "norvo2/rad/RadFixture.h"

using namespace radtest;
using namespace norvo2;
using qrx::QCommonButton;
using qrx::QCommonToggleButton;
using radtest::Recorder;

namespace {

class CommonButtonTest : public RadTest {
protected:
    CommonButtonTest() {
        auto& r = platform::SymbolRegistry::getInstance();
        r.registerClass<QCommonButton>("QCommonButton");
        r.registerClass<QCommonToggleButton>("QCommonToggleButton");
        r.registerClass<qrx::QIconButton>("QIconButton");
        // The backing is 100 by 40, so btn at (100, 100) covers x 100 to 200 and y 100 to 140, and
        // sw starts at x 400. Hence (150, 120) and (450, 120) are their centres, and (300, 120)
        // lies on neither.
        load({symbol("Plain", "", {box("backing", 0, 0, 100, 40)}, "sprite"),
              symbol("WithIcon", "", {box("backing", 0, 0, 100, 40), symbol_icon()}, "sprite"),
              symbol("Icon", "", {}, "sprite"),
              symbol("Touch", "QCommonButton", {place("Plain", "up"), place("Plain", "down")}),
              clip("Switch", "QCommonToggleButton",
                   {{place("Plain", "up"), place("Plain", "down")}, {place("Plain", "up"), place("Plain", "down")}},
                   {{"untoggled", 1}, {"toggled", 2}}),
              symbol("IconBtn", "QIconButton",
                     {place("WithIcon", "up"), place("Plain", "over"), place("WithIcon", "down"),
                      place("WithIcon", "disabled")}),
              symbol("Screen", "", {place("Touch", "btn", 100, 100), place("Switch", "sw", 400, 100)}, "sprite")});
        screen = make<platform::Sprite>("Screen");
        driver.stage().addChild(screen);
        btn = screen->findChild<QCommonButton>("btn");
        sw = screen->findChild<QCommonToggleButton>("sw");
    }
    static json symbol_icon() { return place("Icon", "icon", 5, 5); }
    std::shared_ptr<platform::Sprite> screen;
    std::shared_ptr<QCommonButton> btn;
    std::shared_ptr<QCommonToggleButton> sw;
};

}  // namespace

TEST_F(CommonButtonTest, TapRunsTheCallbackBeforeReleaseThenReleaseOutside) {
    ASSERT_NE(btn, nullptr);
    std::vector<std::string> order;
    btn->setMouseClickFunction([&] { order.push_back("callback"); });
    // The listener writes to the same list as the callback, so the list shows which of the two ran
    // first.
    auto c = btn->addEventListener(QButtonEvent::RELEASE, [&](platform::Event&) { order.push_back("release"); });
    Recorder rec(*btn);
    driver.move(150, 120);
    EXPECT_TRUE(rec.events.empty()) << "no hover on a touch button";
    driver.press(150, 120);
    EXPECT_TRUE(btn->down->visible());
    driver.release(150, 120);
    EXPECT_TRUE(btn->up->visible());
    EXPECT_EQ(order, (std::vector<std::string>{"callback", "release"}));
    EXPECT_EQ(rec.events, (std::vector<std::string>{"onPress", "onRelease", "onReleaseOutside"}));
}

TEST_F(CommonButtonTest, DraggingOffCancelsAndDisabledIgnoresPointerUp) {
    int calls = 0;
    btn->setMouseClickFunction([&] { ++calls; });
    Recorder rec(*btn);
    driver.press(150, 120);
    driver.move(300, 120);
    // Coming back over the button before the release does not revive the press: onDragOut stays
    // the last event and the callback count stays 0.
    driver.move(150, 120);
    driver.release(150, 120);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"onPress", "onDragOut"}));
    EXPECT_EQ(calls, 0);
    btn->setEnabled(false);
    driver.click(150, 120);
    EXPECT_EQ(calls, 0);
    btn->setEnabled(true);
    int spent = 0;
    auto once = btn->addReleaseOnce([&] { ++spent; });
    btn->click();
    EXPECT_EQ(calls, 1) << "click runs the callback once";
    EXPECT_EQ(spent, 1) << "and a spending handler once, though RELEASE comes twice";
    driver.click(150, 120);
    // The handler is spent per click, not for good: this second click raises the count from 1 to
    // 2.
    EXPECT_EQ(spent, 2);
}

// The toggle flips only for a release of a press that began on it while enabled.
TEST_F(CommonButtonTest, ToggleIgnoresPointerUpWhenDisabledOrNotPressedOnIt) {
    ASSERT_NE(sw, nullptr);
    int calls = 0;
    bool seen = false;
    sw->setMouseClickFunction([&] {
        ++calls;
        seen = sw->isToggled();
    });
    driver.click(450, 120);
    EXPECT_TRUE(sw->isToggled());
    EXPECT_TRUE(seen) << "the callback sees the new state";
    sw->setEnabled(false);
    driver.click(450, 120);
    EXPECT_TRUE(sw->isToggled());
    EXPECT_EQ(calls, 1);
    sw->setEnabled(true);
    // Pressed on btn at x 150 and let go on sw at x 450, so sw gets a pointer up without a press
    // of its own.
    driver.press(150, 120);
    driver.move(450, 120);
    driver.release(450, 120);
    EXPECT_TRUE(sw->isToggled()) << "a press that began elsewhere does not flip it";
    sw->setToggled();
    EXPECT_EQ(calls, 1);
    // With toggling off a tap still runs the callback, so calls goes to 2 while the state stays
    // toggled.
    sw->setToggleable(false);
    driver.click(450, 120);
    EXPECT_TRUE(sw->isToggled());
    EXPECT_EQ(calls, 2);
}

// IconBtn has the icon in up, none in over, and again in down and disabled. Over ends the search,
// so the count is 1 and not 3.
TEST_F(CommonButtonTest, IconButtonGetsControllersUpToTheFirstStateWithoutAHolder) {
    auto ib = make<qrx::QIconButton>("IconBtn");
    ASSERT_NE(ib, nullptr);
    EXPECT_EQ(ib->stateControllers().size(), 1u);
}
