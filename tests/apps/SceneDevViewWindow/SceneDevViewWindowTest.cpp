// `quarrix --dev-view scene` on a test stage: the engine's viewport with its
// layers, the demo boxes turning towards the pointer, their list beside, the
// keys that save, load and change the shards, the freeze swap of the
// viewport, and a picture of it at 480 x 800 in a hidden window.
#include <gtest/gtest.h>

#include "Engine/Components/EngineObjectContainer.h"
#include "Engine/Components/PositionComponent.h"
#include "Engine/Components/RotateComponent.h"
#include "Engine/Display/Viewport.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/FreezeManager.h"
#include "Game/DevView/SceneDevView.h"
#include "mobile/ui/view/ScrollView.h"
#include "platform/display/Sprite.h"
#include "support/ProcessReset.h"
#include "support/StageDriver.h"
#include "support/WindowShot.h"

namespace {

class SceneDevViewTest : public ::testing::Test, protected qrxtest::ProcessReset {
protected:
    SceneDevViewTest() : driver(480, 800, 60) {
        engine::GlobalEngine::stage = &driver.stage();
        view = qrx::SceneDevView::start(driver.stage());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            driver.step();
            engine::GlobalEngine::updateTimers();
        }
    }
    /// Mounts the view on the engine's viewport; its first box (null when it did not mount).
    std::shared_ptr<qrx::DemoBox> firstBox() {
        engine::GlobalEngine::viewport = std::make_shared<engine::Viewport>();
        frames(1);
        return view->mounted() ? view->objects().front() : nullptr;
    }
    qrxtest::StageDriver driver;
    std::shared_ptr<qrx::SceneDevView> view;
};

}  // namespace

TEST_F(SceneDevViewTest, WaitsForTheEnginesViewportThenPutsItOnTheStage) {
    frames(2);
    EXPECT_FALSE(view->mounted());
    auto vp = std::make_shared<engine::Viewport>();
    engine::GlobalEngine::viewport = vp;  // what the engine root makes at start
    frames(1);
    ASSERT_TRUE(view->mounted());
    EXPECT_EQ(vp->stage(), &driver.stage());
    EXPECT_EQ(engine::GlobalEngine::objectContainer, view->container());
    EXPECT_NE(engine::GlobalEngine::renderer, nullptr);
    auto* c = view->container();
    EXPECT_EQ(c->getNumObjects(), 2 * qrx::SceneDevView::OBJECTS_PER_GROUP);
    EXPECT_EQ(c->groups().size(), 2u);
    EXPECT_EQ(c->maxNumShards(), 16);
    EXPECT_EQ(c->getNumVisibleObjects(), c->getNumObjects());
    EXPECT_EQ(view->list()->renderers().size(), static_cast<size_t>(c->getNumObjects()));
    // The three layers hold the boxes, the status line and the list.
    EXPECT_GT(vp->uiBase()->numChildren(), 0);
    EXPECT_GT(vp->overlayBase()->numChildren(), 0);
    EXPECT_EQ(vp->hudBase()->getChildAt(0).get(), view->list());
}

TEST_F(SceneDevViewTest, BoxesTurnTowardsThePointerAndKeysSaveLoadAndRotateShards) {
    auto box = firstBox();
    ASSERT_TRUE(box);
    auto* pos = box->lookup<engine::PositionComponent>(engine::PositionComponent::NAME);
    auto* rot = box->lookup<engine::RotateComponent>(engine::RotateComponent::NAME);
    // The pointer straight below the box on the screen: it faces south.
    const double sx = pos->x(), sy = pos->y() + 28 + 300;
    driver.move(sx, sy);
    frames(4);  // two shards in rotation: every object has had a turn
    EXPECT_EQ(rot->directionId(), "s");
    EXPECT_GT(box->updatedSeconds(), 0);

    driver.key('S');
    ASSERT_EQ(view->savedRecords().size(), view->objects().size());
    EXPECT_EQ(view->savedRecords()[0]["className"], "DemoBox");
    driver.move(pos->x() + 300, pos->y() + 28);  // to the right: east
    frames(4);
    EXPECT_EQ(rot->directionId(), "e");
    pos->setPosition2D(1, 1);
    driver.key('L');
    EXPECT_EQ(rot->directionId(), "s");
    EXPECT_EQ(pos->x(), view->savedRecords()[0]["components"]["PositionComponent"]["position"][0]);

    EXPECT_EQ(view->container()->numShards(), 2);
    for (int want : {4, 8, 16, 1, 2}) {
        driver.key('N');
        EXPECT_EQ(view->container()->numShards(), want);
    }
}

// Wherever the pointer lies on the screen, the box takes the compass name
// of that side, the list says it and the arrow points there.
TEST_F(SceneDevViewTest, TheNamedFacingAndTheArrowPointWhereThePointerIs) {
    auto box = firstBox();
    ASSERT_TRUE(box);
    auto* pos = box->lookup<engine::PositionComponent>(engine::PositionComponent::NAME);
    auto* rot = box->lookup<engine::RotateComponent>(engine::RotateComponent::NAME);
    auto* render = dynamic_cast<qrx::DebugRenderComponent*>(box->renderComp());
    ASSERT_TRUE(pos && rot && render);
    const struct {
        const char* name;
        int dx, dy;  // screen directions, y down
    } sides[] = {{"n", 0, -1}, {"ne", 1, -1}, {"e", 1, 0},  {"se", 1, 1},
                 {"s", 0, 1},  {"sw", -1, 1}, {"w", -1, 0}, {"nw", -1, -1}};
    for (const auto& side : sides) {
        SCOPED_TRACE(side.name);
        driver.move(pos->x() + 200 * side.dx, pos->y() + 28 + 200 * side.dy);
        frames(31);  // every shard's turn, and the list's refresh
        EXPECT_EQ(rot->directionId(), side.name);
        EXPECT_EQ(render->drawnDirection(), side.name);
        // The arrow leaves the box on the pointer's side only.
        const auto b = render->drawObject()->getBounds(render->drawObject().get());
        const double cx = b.x + b.width / 2, cy = b.y + b.height / 2;
        auto sign = [](double v) { return v > 1 ? 1 : v < -1 ? -1 : 0; };
        EXPECT_EQ(sign(cx), side.dx) << cx;
        EXPECT_EQ(sign(cy), side.dy) << cy;
    }
}

TEST_F(SceneDevViewTest, TheListBesideScrollsUnderTheMouse) {
    engine::GlobalEngine::viewport = std::make_shared<engine::Viewport>();
    frames(2);
    auto* list = view->list();
    driver.press(380, 600);
    driver.move(380, 600);
    driver.move(380, 400);
    frames(1);
    driver.release(380, 400);
    EXPECT_EQ(list->contentView()->y(), -200);
}

TEST_F(SceneDevViewTest, AFreezeSwapsTheViewportForItsSnapshot) {
    auto vp = std::make_shared<engine::Viewport>();
    engine::GlobalEngine::viewport = vp;
    frames(2);
    auto& freeze = engine::FreezeManager::getInstance();
    freeze.freezingUnlocked = true;
    freeze.freezeRender();
    ASSERT_TRUE(freeze.isRenderFrozen());
    EXPECT_EQ(vp->parent(), nullptr);
    freeze.thaw();
    EXPECT_EQ(vp->stage(), &driver.stage());
}

TEST_F(SceneDevViewTest, LooksLikeAViewportWithBoxesAndTheirList) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no display";
    engine::GlobalEngine::viewport = std::make_shared<engine::Viewport>();
    auto window = qrxtest::hiddenWindow(driver.stagePtr());
    driver.move(150, 420);
    frames(40);
    window->render();
    auto shot = qrxtest::takeShot(*window, "scene_dev_view_480x800.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 480);
    EXPECT_EQ(shot->at(470, 2), 0x43A143u);  // the clear colour above the list
    EXPECT_EQ(shot->at(0, 790), 0x43A143u);
    EXPECT_NE(shot->at(380, 40), 0x43A143u);  // the list's rows
}

// The running game adds its screens to the stage after the view mounted.
TEST_F(SceneDevViewTest, StaysAboveTheScreensTheGameAddsLater) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no display";
    engine::GlobalEngine::viewport = std::make_shared<engine::Viewport>();
    auto window = qrxtest::hiddenWindow(driver.stagePtr());
    frames(2);
    auto screen = std::make_shared<platform::Sprite>();
    screen->graphics().beginFill(0xFF0000);
    screen->graphics().drawRect(0, 0, 480, 800);
    screen->graphics().endFill();
    driver.stage().addChild(screen);
    frames(2);
    window->render();
    auto shot = qrxtest::takeShot(*window, "scene_dev_view_over_screens.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->at(470, 2), 0x43A143u);
    EXPECT_EQ(shot->at(0, 790), 0x43A143u);
}
