/*
 * Sends pointer gestures and direct calls to the button classes and checks which events come out
 * and which state clip shows afterwards. The fixture loads small art symbols described in JSON and
 * puts a screen with two buttons on a headless stage. A test then moves, presses and releases at
 * stage coordinates, so those numbers must match where the symbols were placed. The symbols refer
 * to each other by name: a screen places buttons, and a button places one box per state. Tests
 * that need other art load a further package on top of the fixture's.
 */
#include "RadFixture.h"
#include "norvo2/rad/buttons/QButton.h"
#include "norvo2/rad/buttons/QSelectableButton.h"
#include "norvo2/rad/buttons/QToggleButton.h"
#include "norvo2/rad/buttons/TabGroup.h"
#include "platform/display/TextField.h"

using namespace radtest;
using namespace norvo2;
using radtest::Recorder;

namespace {

// Joins the names of the visible state clips with "+", so two states showing at once give
// "up+over" and fail a comparison with "up". A null clip is skipped, and a button with nothing
// showing gives an empty string.
std::string look(const QButton& b) {
    std::string out;
    for (auto [name, clip] : {std::pair{"up", b.up}, {"over", b.over}, {"down", b.down}, {"disabled", b.disabled}})
        if (clip && clip->visible()) out += out.empty() ? name : std::string("+") + name;
    return out;
}

// The instance names are what the button looks its states up by, so they must stay exactly these
// words. Every state uses the same symbol at (0, 0), which keeps the hit area the same whichever
// state shows.
std::vector<json> states(const std::string& stateSymbol, bool withSelected = false) {
    std::vector<json> s;
    for (const char* n : {"up", "over", "down", "disabled"}) s.push_back(place(stateSymbol, n));
    if (withSelected) s.push_back(place(stateSymbol, "selected"));
    return s;
}

class ButtonTest : public RadTest {
protected:
    ButtonTest() {
        platform::SymbolRegistry::getInstance().registerClass<QSelectableButton>("QSelectableButton");
        platform::SymbolRegistry::getInstance().registerClass<QToggleButton>("QToggleButton");
        // Button a covers x 100 to 200 and y 100 to 140, and b starts at x 400, so x 300 lies
        // between them. The tabs are 100 wide and start at 0, 120 and 240. "NoOver" leaves out one
        // state on purpose, and "Toggle" has a full set of states in both of its frames.
        load({symbol("Plain", "", {box("backing", 0, 0, 100, 40)}, "sprite"), symbol("Btn", "QButton", states("Plain")),
              symbol("Tab", "QSelectableButton", states("Plain", true)),
              symbol("NoOver", "QButton", {place("Plain", "up"), place("Plain", "down"), place("Plain", "disabled")}),
              clip("Toggle", "QToggleButton", {states("Plain"), states("Plain")}, {{"untoggled", 1}, {"toggled", 2}}),
              symbol("Screen", "", {place("Btn", "a", 100, 100), place("Btn", "b", 400, 100)}, "sprite"),
              symbol("Tabs", "", {place("Tab", "t0", 0), place("Tab", "t1", 120), place("Tab", "t2", 240)}, "sprite")});
        screen = make<platform::Sprite>("Screen");
        driver.stage().addChild(screen);
        a = screen->findChild<QButton>("a");
        b = screen->findChild<QButton>("b");
    }
    std::shared_ptr<platform::Sprite> screen;
    std::shared_ptr<QButton> a, b;
};

}  // namespace

TEST_F(ButtonTest, PointerSequencesSendTheirEventsAndLooks) {
    struct Step {
        char action;  // m move, p press, r release
        double x;
        const char* look;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"press, drag off, back on, release",
         {{'m', 150, "over"}, {'p', 150, "down"}, {'m', 300, "up"}, {'m', 150, "down"}, {'r', 150, "over"}},
         {"onRollOver", "onPress", "onDragOut", "onDragOver", "onRelease"}},
        {"press, drag off, release outside",
         {{'m', 150, "over"}, {'p', 150, "down"}, {'m', 300, "up"}, {'r', 300, "up"}},
         {"onRollOver", "onPress", "onDragOut", "onReleaseOutside"}},
        {"release on the stage without a press", {{'m', 300, "up"}, {'p', 300, "up"}, {'r', 300, "up"}}, {}},
        {"over and out", {{'m', 150, "over"}, {'m', 300, "up"}}, {"onRollOver", "onRollOut"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Parks the pointer away from both buttons before the recorder is attached. The first case
        // ends with the pointer over a, and the roll-out this move causes must not count for the
        // next case.
        driver.move(700, 400);
        Recorder rec(*a);
        for (auto& s : c.steps) {
            // y 120 is the middle of the button's height, so x alone decides between on the button
            // (150) and off it (300).
            if (s.action == 'm') driver.move(s.x, 120);
            if (s.action == 'p') driver.press(s.x, 120);
            if (s.action == 'r') driver.release(s.x, 120);
            EXPECT_EQ(look(*a), s.look) << s.action << " at " << s.x;
        }
        EXPECT_EQ(rec.events, c.events);
    }
}

// click() sends the release event twice, while a handler added with addReleaseOnce runs once for
// the pair. That handler stays connected, so the pointer click that follows takes the count from 1
// to 2.
TEST_F(ButtonTest, ClickSendsReleaseTwiceButSpendingHandlersActOnce) {
    Recorder rec(*a);
    int spent = 0;
    auto once = a->addReleaseOnce([&] { ++spent; });
    a->click();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"onRelease", "onRelease"}));
    EXPECT_EQ(look(*a), "up");
    EXPECT_EQ(spent, 1);
    driver.click(150, 120);
    EXPECT_EQ(spent, 2) << "a new gesture acts again";
    a->setEnabled(false);
    a->click();
    EXPECT_EQ(look(*a), "up") << "click ignores the enabled flag and leaves up showing";
}

// The listener disables the button while its own press event is still being sent. The press state
// survives this, but the later release produces no event, so the record ends at onPress. The
// onRollOver comes from the press itself, as no move was made before it.
TEST_F(ButtonTest, DisablingDuringPressKeepsThePressButIgnoresTheRelease) {
    Recorder rec(*a);
    auto c = a->addEventListener(QButtonEvent::PRESS, [this](platform::Event&) { a->setEnabled(false); });
    driver.press(150, 120);
    EXPECT_TRUE(a->mouseDown());
    EXPECT_EQ(look(*a), "disabled");
    driver.release(150, 120);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"onRollOver", "onPress"}));
}

TEST_F(ButtonTest, MissingStateFailsConstruction) {
    try {
        // The missing clip is reported while the symbol is being built, so the exception has to
        // pass out of the art library and through make(). The exact text is compared because it
        // names the state that is absent.
        make("NoOver");
        FAIL();
    } catch (const platform::ProgrammingError& e) {
        EXPECT_EQ(std::string(e.what()), "Assertion failed: Button must include an over state");
    }
}

// The worked example: backing 100, caption at 10 (60 wide), icon at 75 (15
// wide), button stretched to 1.5 in the editor.
TEST_F(ButtonTest, StateLayoutWorkedExample) {
    load({symbol("Cap", "",
                 {box("backing", 0, 0, 100, 40), text("label", 10, 10, 60, 20, "", 14), box("icon", 75, 10, 15, 15)},
                 "sprite"),
          symbol("CapBtn", "QButton", states("Cap")),
          symbol("Holder", "", {place("CapBtn", "btn", 20, 0, 1.5)}, "sprite")});
    auto holder = make<platform::Sprite>("Holder");
    auto btn = holder->findChild<QButton>("btn");
    ASSERT_NE(btn, nullptr);
    // The editor's stretch of 1.5 is taken off the button and turned into a width for its states:
    // 100 * 1.5 = 150. The caption and icon are then laid out at scale 1 and are not distorted.
    EXPECT_DOUBLE_EQ(btn->scaleX(), 1);
    auto& st = *btn->stateControllers().front();
    EXPECT_DOUBLE_EQ(st.maxWidth(), 150);
    // The extra 50 goes to the caption: 60 + 50 = 110. The icon moves by the same 50, from 75 to
    // 125, which keeps its gap of 5 after the caption (10 + 110 + 5).
    EXPECT_DOUBLE_EQ(st.maxFieldWidth(), 110);
    auto label = btn->up->findChild<platform::TextField>("label");
    auto icon = btn->up->getChildByName("icon");
    auto backing = btn->up->getChildByName("backing");
    EXPECT_DOUBLE_EQ(label->x(), 10);
    EXPECT_DOUBLE_EQ(label->width(), 110);
    EXPECT_DOUBLE_EQ(icon->x(), 125);
    EXPECT_DOUBLE_EQ(backing->width(), 150);
    EXPECT_DOUBLE_EQ(btn->width(), 150) << "the button keeps its editor width at scale 1";

    btn->setText("Go");
    btn->setAutoSize(QButtonAutoSize::RIGHT);
    // The measured width depends on the font, so the expected values are built from it and not
    // written as numbers. From the left they add up the margin 10, the caption tw + 4, the gap 5,
    // the icon 15 and the right margin 10 (100 - 75 - 15).
    double tw = label->textWidth();
    EXPECT_DOUBLE_EQ(label->width(), tw + 4);
    EXPECT_DOUBLE_EQ(icon->x(), 10 + tw + 4 + 5);
    EXPECT_DOUBLE_EQ(backing->width(), 10 + tw + 4 + 5 + 15 + 10);
    EXPECT_DOUBLE_EQ(btn->x() + btn->width(), 20 + 150) << "right auto-size keeps the editor right edge";
}

TEST_F(ButtonTest, TabGroupsKeepOneSelected) {
    auto tabs = make<platform::Sprite>("Tabs");
    // Moves the tabs below the two screen buttons, which end at y 140, so the clicks at y 310
    // can't land on those.
    tabs->setY(300);
    driver.stage().addChild(tabs);
    std::vector<std::shared_ptr<QSelectableButton>> t;
    for (const char* n : {"t0", "t1", "t2"}) t.push_back(tabs->findChild<QSelectableButton>(n));
    // The recorders must be attached before the group is built, because building it selects the
    // first tab and that already sends the two releases checked below.
    Recorder first(*t[0]);
    Recorder third(*t[2]);
    TabGroup group({t[0], t[1], t[2]});
    EXPECT_EQ(group.selectedTab(), t[0]);
    EXPECT_TRUE(t[0]->isSelected());
    EXPECT_EQ(first.events, (std::vector<std::string>{"onRelease", "onRelease"}));

    // x 250 is inside the third tab, which covers 240 to 340.
    driver.click(250, 310);
    EXPECT_TRUE(t[2]->isSelected());
    EXPECT_FALSE(t[0]->isSelected());
    EXPECT_EQ(group.selectedTab(), t[2]);
    // Drops what the first click recorded, so that the empty list below speaks for the second
    // click alone.
    third.events.clear();
    driver.click(250, 310);
    EXPECT_TRUE(third.events.empty()) << "a selected tab sends nothing";
    EXPECT_TRUE(t[2]->isSelected()) << "tapping the selected tab changes nothing";

    // selectTab changes which tab looks selected but not what the group reports, while
    // selectTabByIndex changes the reported tab as well. Code that reads selectedTab() after
    // selectTab() therefore still gets the earlier tab.
    group.selectTab(t[1].get());
    EXPECT_TRUE(t[1]->isSelected());
    EXPECT_EQ(group.selectedTab(), t[2]) << "selectTab changes the looks only";
    group.selectTabByIndex(1);
    EXPECT_EQ(group.selectedTab(), t[1]);
    // Index 7 is out of range for three tabs and leaves the selection as it was.
    group.selectTabByIndex(7);
    EXPECT_EQ(group.selectedTab(), t[1]);

    group.removeTab(t[1]);
    EXPECT_EQ(group.selectedTab(), t[0]) << "removing the selected tab selects the first remaining";
    // Disabling covers the selected look without losing the selection: once enabled again the tab
    // shows its selected clip, not up.
    t[0]->setEnabled(false);
    EXPECT_TRUE(t[0]->disabled->visible());
    t[0]->setEnabled(true);
    EXPECT_TRUE(t[0]->selected->visible());

    // A group may start empty, and the first tab added becomes its selected one.
    TabGroup empty;
    empty.addTab(t[1]);
    EXPECT_EQ(empty.selectedTab(), t[1]);
}

TEST_F(ButtonTest, ToggleFlipsOnAReleaseOnItOnly) {
    auto tg = make<QToggleButton>("Toggle");
    ASSERT_NE(tg, nullptr);
    screen->addChild(tg);
    // Placed here the toggle covers x 100 to 200 and y 300 to 340, so (150, 320) hits its middle
    // and (700, 470) is well outside.
    tg->setX(100);
    tg->setY(300);
    driver.click(150, 320);
    EXPECT_TRUE(tg->isToggled());
    EXPECT_EQ(tg->currentFrameLabel(), "toggled");
    // The flip belongs to the release and not to the press, so a press on the toggle that ends
    // elsewhere must leave it toggled.
    driver.press(150, 320);
    driver.move(700, 470);
    driver.release(700, 470);
    EXPECT_TRUE(tg->isToggled()) << "released outside: no flip";
    tg->setEnabled(false);
    driver.click(150, 320);
    EXPECT_TRUE(tg->isToggled()) << "disabled: no flip";
}

TEST_F(ButtonTest, AFrameChangeRebindsTheStatesAndKeepsTheCaption) {
    load({symbol("Cap2", "", {box("backing", 0, 0, 100, 40), text("label", 10, 10, 80, 20, "", 14)}, "sprite"),
          symbol("Mark", "", {}, "sprite"), clip("Marked", "", {{}, {}}, {{"off", 1}, {"on", 2}}),
          symbol("CapM", "",
                 {box("backing", 0, 0, 100, 40), text("label", 10, 10, 80, 20, "", 14), place("Marked", "mark")},
                 "sprite"),
          clip("CapToggle", "QToggleButton",
               {{place("Cap2", "up", 0, 0), place("Cap2", "over"), place("Cap2", "down"), place("Cap2", "disabled")},
                {json{{"symbol", "CapM"}, {"name", "up"}, {"id", 20}},
                 json{{"symbol", "CapM"}, {"name", "over"}, {"id", 21}},
                 json{{"symbol", "CapM"}, {"name", "down"}, {"id", 22}},
                 json{{"symbol", "CapM"}, {"name", "disabled"}, {"id", 23}}}},
               {{"untoggled", 1}, {"toggled", 2}})});
    auto tg = make<QToggleButton>("CapToggle");
    ASSERT_NE(tg, nullptr);
    tg->setText("Sound");
    // Frame 1 shows "Cap2" states, which have no "mark" clip. The request therefore has to be kept
    // and applied to the "CapM" states that arrive with frame 2, in the same way as the caption
    // set just before.
    tg->goToFrameInChildClip("mark", "on");
    // Holding the old clip keeps it alive, so its address can't be reused and the comparison after
    // toggle() is meaningful.
    auto oldUp = tg->up;
    tg->toggle();
    ASSERT_NE(tg->up, oldUp) << "the new frame's state clips are bound";
    EXPECT_EQ(tg->up->findChild<platform::TextField>("label")->text(), "Sound");
    EXPECT_EQ(tg->up->findChild<platform::MovieClip>("mark")->currentFrameLabel(), "on");
    EXPECT_TRUE(tg->up->visible());
    EXPECT_FALSE(tg->over->visible());
}

TEST_F(ButtonTest, ATabShowsItsPaneWhileSelected) {
    platform::SymbolRegistry::getInstance().registerClass<QTabButton>("QTabButton");
    std::vector<json> st = states("Plain", true);
    load({symbol("Plain", "", {box("backing", 0, 0, 100, 40)}, "sprite"), symbol("TabB", "QTabButton", st)});
    auto tab = make<QTabButton>("TabB");
    auto pane = std::make_shared<platform::Sprite>();
    // Setting a pane on an unselected tab hides it at once; a new Sprite is otherwise visible. The
    // pane is on no stage here, as the tab works through its visible flag.
    tab->setPane(pane);
    EXPECT_FALSE(pane->visible());
    tab->select();
    EXPECT_TRUE(pane->visible());
    EXPECT_TRUE(tab->selected->visible());
    tab->unselect();
    EXPECT_FALSE(pane->visible());
}
