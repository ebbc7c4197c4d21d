#include <cmath>
#include <functional>
#include <map>

#include "Game/Classes/BoardView.h"
#include "Game/Classes/CollectionPanel.h"
#include "Game/Classes/Effects/EffectManager.h"
#include "Game/Classes/Effects/EffectPool.h"
#include "Game/Classes/SuperPowerUpConfig.h"
#include "Game/Events/GameEvent.h"
#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/GemBox/TilePool.h"
#include "Game/GemBox/tile/Dirt.h"
#include "Game/Guide/Guide.h"
#include "SceneFixture.h"
#include "config/Rndm.h"
#include "platform/gpu/Image.h"
#include "support/TestWiring.h"

using namespace qrx;
using qrxtest::SceneTest;

// The Android layout table: rows, tile size and grid positions per screen.
TEST_F(SceneTest, AndroidLayoutFollowsTheScreen) {
    struct Case {
        int w, h;
        double tile;
        int rows;
        double endY, initY;
    };
    const Case cases[] = {{480, 800, 60, 11, 95, 389},        {480, 854, 60, 12, 89, 383},
                          {600, 1024, 60, 11, 114.2, 408.2},  {720, 1280, 90, 12, 132.5, 573.5},
                          {1080, 1920, 90, 12, 132.5, 573.5}, {1080, 2160, 90, 14, 112.5, 553.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        phone(c.w, c.h);
        GameBoard_Android::updateConfigures();
        EXPECT_DOUBLE_EQ(GameBoard::TileSize, c.tile);
        EXPECT_EQ(GameBoard::GridCols, 8);
        EXPECT_EQ(GameBoard::GridRows, c.rows);
        EXPECT_NEAR(GameBoard::GridBoardEndY, c.endY, 1e-9);
        EXPECT_NEAR(GameBoard::GridBoardInitY, c.initY, 1e-9);
        EXPECT_DOUBLE_EQ(UI::SIZE_NORMAL.x, c.w);
        EXPECT_DOUBLE_EQ(UI::SIZE_NORMAL.y, c.h);
    }
}

// The round's constants reach the board model, the tile pool and the dirt edges.
TEST_F(SceneTest, RoundConstantsSizeTheBoardModelAndPools) {
    phone(720, 1280);
    GameBoard_Android::updateConfigures();
    GameBoard_iOS_iPhone::pushRoundConstants();
    EXPECT_EQ(GemBoxModel::TILE_SIZE, 90);
    EXPECT_EQ(GemBoxModel::COLS, 8);
    EXPECT_EQ(GemBoxModel::ROWS, 12);
    EXPECT_EQ(GemBoxModel::DIRT_ROWS, 4);
    EXPECT_EQ(TilePool::MAX_GEM_LENGTH, 96);
    EXPECT_EQ(TilePool::MAX_DIRT_LENGTH, 32);
    EXPECT_DOUBLE_EQ(Dirt::EDGE_OFFSETS()[1].x, -1100);
    EXPECT_DOUBLE_EQ(Dirt::EDGE_OFFSETS()[0].x, -11);
    EXPECT_DOUBLE_EQ(GameConfig::NewTileYPos, -450);
}

TEST_F(SceneTest, BuildsLayersInOrderAndRegistersItself) {
    makeScene();
    ASSERT_TRUE(scene->built());
    EXPECT_EQ(Global::gameBoard, scene.get());
    const char* names[] = {"bgLayer", "gridLayer", "uiLayer", "effectLayer", "particleLayer"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(scene->getChildAt(i)->name(), names[i]);
    EXPECT_EQ(scene->getChildAt(5).get(), static_cast<platform::gpu::DisplayObject*>(scene->getCollectionPanel()));
    EXPECT_FALSE(scene->bgLayer()->touchable());
    EXPECT_TRUE(scene->gridLayer()->touchable());
    EXPECT_EQ(scene->GameState(), "stop");
    EXPECT_DOUBLE_EQ(scene->scaleX(), 1);
    // A returning player: the repeatable seed, big gem hidden.
    EXPECT_EQ(Rndm::sSeed(), 1025921153u);
    EXPECT_FALSE(scene->bgKalith()->visible());
    EXPECT_DOUBLE_EQ(scene->closeBg()->y(), GameBoard::EnvBgCloseInitY);
}

TEST_F(SceneTest, NewPlayerGetsTheTutorialSeedAndTrigger) {
    GameBoard::hooks().blobIsNew.install(qrxtest::wiringKey(), [] { return true; });
    makeScene();
    EXPECT_TRUE(scene->userIsNew);
    EXPECT_EQ(Rndm::sSeed(), 2147483563u);
    // The phone director, with the shipped script's start already entered:
    // its first step holds the round clock for the tutorial.
    ASSERT_TRUE(dynamic_cast<Guide_iOS_iPhone*>(Global::guide.get()));
    EXPECT_TRUE(Global::guide->isSequenceActive("TutorialStart"));
    EXPECT_TRUE(GemBoxModel::timeLockedByFTUE());
    EXPECT_TRUE(scene->bgKalith()->visible());
}

// The guided board is the same on every install: whatever the screens before
// it drew from the shared generator, the first round starts from the seed.
TEST_F(SceneTest, TheGuidedRoundStartsFromTheTutorialSeed) {
    GameBoard::hooks().blobIsNew.install(qrxtest::wiringKey(), [] { return true; });
    makeScene();
    for (int i = 0; i < 7; ++i) Rndm::sRandom();  // the first screen's draws
    const uint32_t drawn = Rndm::instance().currentSeed();
    ASSERT_NE(drawn, GameBoard::TUTORIAL_SEED);
    scene->startGame();
    EXPECT_EQ(Rndm::instance().seed(), GameBoard::TUTORIAL_SEED);
    EXPECT_EQ(Rndm::instance().currentSeed(), GameBoard::TUTORIAL_SEED) << "the round began from the draws";
}

// Parallax: the three layers move 0.102, 1.2195 and 1.5 units per unit of depth.
TEST_F(SceneTest, ParallaxPositionsFollowTheDepth) {
    makeScene();
    for (double d : {0.0, -10.0, -200.0}) {
        SCOPED_TRACE(d);
        scene->setDirtY(d);
        const double farY = d == 0 ? GameBoard::EnvBgLongInitY : GameBoard::EnvBgLongEndY + d * 0.102;
        EXPECT_NEAR(scene->longBgContainer()->y(), farY, 1e-9);
        EXPECT_NEAR(scene->minBg()->y(), GameBoard::EnvBgMidEndY + d * 0.813 * 1.5, 1e-9);
        EXPECT_NEAR(scene->closeBg()->y(), GameBoard::EnvBgCloseEndY + d * 1.5, 1e-9);
    }
    scene->reset();
    EXPECT_DOUBLE_EQ(scene->minBg()->y(), GameBoard::EnvBgMidInitY);
    EXPECT_DOUBLE_EQ(scene->closeBg()->y(), GameBoard::EnvBgCloseInitY);
    EXPECT_DOUBLE_EQ(scene->DirtY(), 0);
}

// Rock bands of the shipped table (repeat 1, 3, 4, then 0 = for ever) come in
// order, each its own count of rows, and the far layer hides below -160.
TEST_F(SceneTest, RockBandsRepeatTheirCountInOrder) {
    makeScene();
    std::vector<int> bandOfRow = {0};
    int lastIndex = scene->layerIndex();
    size_t rows = scene->closeBg()->numChildren() / 2;
    // Building the scene already ran the depth setter once.
    for (size_t r = 1; r < rows; ++r) bandOfRow.push_back(lastIndex);
    for (double d = 0; d > -6000 && bandOfRow.size() < 14; d -= 5) {
        scene->setDirtY(d);
        const size_t now = static_cast<size_t>(scene->closeBg()->numChildren()) / 2;
        if (now > rows) {
            rows = now;
            lastIndex = scene->layerIndex();
            bandOfRow.push_back(lastIndex);
        }
    }
    EXPECT_EQ(bandOfRow, (std::vector<int>{0, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3}));
    EXPECT_FALSE(scene->longBgContainer()->visible());
    // The right piece is flush with the screen's right edge.
    auto right = scene->closeBg()->getChildAt(1);
    EXPECT_NEAR(right->x() + right->width(), UI::SIZE_NORMAL.x, 1e-9);
}

TEST_F(SceneTest, OffScreenPiecesHideAndComeBack) {
    makeScene();
    scene->setDirtY(-900);
    const double H = UI::SIZE_NORMAL.y;
    bool sawHidden = false;
    for (auto& p : scene->bgContents()) {
        const auto b = p->getBounds(nullptr);
        if (b.y + b.height < 0 || b.y >= H) {
            EXPECT_FALSE(p->visible());
            sawHidden = true;
        }
    }
    EXPECT_TRUE(sawHidden);
    scene->raiseBGs();
    for (auto& p : scene->bgContents()) EXPECT_TRUE(p->visible());
}

// Each scroll step decides a piece's visibility from its stage bounds; the
// decisions match getBounds(nullptr) under a scaled, moved scene and a moved
// backdrop layer, and under a turned one (which takes the general path).
TEST_F(SceneTest, OffScreenDecisionsFollowTheStageBoundsUnderAnyTransform) {
    makeScene();
    const double H = UI::SIZE_NORMAL.y;
    auto* bgLayer = scene->minBg()->parent();
    ASSERT_NE(bgLayer, nullptr);
    struct Setup {
        const char* name;
        double scale, sceneX, layerY, rotation;
    };
    for (const Setup& c : {Setup{"plain", 1, 0, 0, 0}, Setup{"scaled and moved", 1.37, 13.3, -41.7, 0},
                           Setup{"turned", 1, 0, 0, 0.01}}) {
        SCOPED_TRACE(c.name);
        scene->reset();
        scene->setScaleX(c.scale);
        scene->setScaleY(c.scale);
        scene->setX(c.sceneX);
        bgLayer->setY(c.layerY);
        bgLayer->setRotation(c.rotation);
        int hidden = 0;
        for (double d = 0; d > -4000; d -= 7.3) {
            std::map<const platform::gpu::DisplayObject*, bool> before;
            for (auto& p : scene->bgContents()) before[p.get()] = p->visible();
            scene->setDirtY(d);
            for (auto& p : scene->bgContents()) {
                if (!p->parent()) continue;
                const auto it = before.find(p.get());
                const bool was = it == before.end() || it->second;
                const auto b = p->getBounds(nullptr);
                const bool expected = was ? !(b.y + b.height < 0 || b.y >= H) : (b.y >= 0 && b.y <= H);
                ASSERT_EQ(p->visible(), expected) << "depth " << d;
                if (was && !expected) ++hidden;
            }
        }
        EXPECT_GT(hidden, 0);
    }
}

// A piece left unmeasured while only the scroll moves is measured again once
// anything else about it changes: moved or resized in its layer, moved to
// another layer, shown or hidden from outside, its layer scaled, or the
// scroll jumping back.
TEST_F(SceneTest, OffScreenDecisionsFollowChangesBesidesTheScroll) {
    makeScene();
    const double H = UI::SIZE_NORMAL.y;
    using Change = std::function<void(platform::gpu::Image&)>;
    struct Case {
        const char* name;
        Change change;
    };
    const Case cases[] = {
        {"moved onto the screen", [&](platform::gpu::Image& p) { p.setY(-p.parent()->y() + H / 2); }},
        {"moved off the screen", [&](platform::gpu::Image& p) { p.setY(-p.parent()->y() + 3 * H); }},
        {"hidden from outside", [](platform::gpu::Image& p) { p.setVisible(false); }},
        {"shown from outside", [](platform::gpu::Image& p) { p.setVisible(true); }},
        {"resized", [&](platform::gpu::Image& p) { p.setHeight(p.height() + 4 * H); }},
        {"moved to the other layer",
         [&](platform::gpu::Image& p) {
             const auto& to = p.parent() == scene->minBg().get() ? scene->closeBg() : scene->minBg();
             for (auto& piece : scene->bgContents())
                 if (piece.get() == &p) to->addChild(piece);
         }},
        {"layer scaled", [](platform::gpu::Image& p) { p.parent()->setScaleY(0.25); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scene->reset();
        for (auto& p : scene->bgContents()) p->parent()->setScaleY(1);
        double d = 0;
        for (; d > -1500; d -= 3.1) scene->setDirtY(d);
        for (auto& p : scene->bgContents())
            if (p->parent()) c.change(*p);
        // Back and forth by small steps, then one jump back to the top.
        for (double step : {-0.4, 0.4, -0.4, 1500.0}) {
            d += step;
            std::map<const platform::gpu::DisplayObject*, bool> before;
            for (auto& p : scene->bgContents()) before[p.get()] = p->visible();
            scene->setDirtY(d);
            for (auto& p : scene->bgContents()) {
                if (!p->parent()) continue;
                const bool was = before.count(p.get()) == 0 || before[p.get()];
                const auto b = p->getBounds(nullptr);
                const bool expected = was ? !(b.y + b.height < 0 || b.y >= H) : (b.y >= 0 && b.y <= H);
                ASSERT_EQ(p->visible(), expected) << "step " << step;
            }
        }
    }
}

// The state machine: no event for the same state; "started" and "over" do
// their work before the event; the board is disposed 3 s after "over".
TEST_F(SceneTest, RoundStatesDoTheirWorkAndDisposeTheBoardLater) {
    std::vector<std::string> counted;
    std::vector<int64_t> queue;
    GameBoard::hooks().milestone.install(qrxtest::wiringKey(),
                                         [&](const std::string& name) { counted.push_back("milestone:" + name); });
    GameBoard::hooks().dialogCount.install(
        qrxtest::wiringKey(), [&](const std::string& counter, const std::string& kingdom, const std::string& phylum,
                                  const std::string& className) {
            counted.push_back("dialog:" + counter + "," + kingdom + "," + phylum + "," + className);
        });
    GameBoard::hooks().setSaveQueueInterval.install(qrxtest::wiringKey(), [&](int64_t ms) { queue.push_back(ms); });
    makeScene();
    counted.clear();
    std::vector<std::string> events;
    auto c = scene->addEventListener(GameEvent::GAME_STATE_CHANGE,
                                     [&](platform::Event&) { events.push_back(scene->GameState()); });
    scene->setGameState("stop");
    EXPECT_TRUE(events.empty());

    advance(5000);
    scene->setGameState("started");
    EXPECT_DOUBLE_EQ(GemBoxModel::gameStartTime, platform::getTimer() / 1000.0);
    // The round's dialog counter is ("game", "start", "", label).
    EXPECT_EQ(counted, (std::vector<std::string>{"milestone:game_start", "dialog:game,start,,play_round_1"}));
    const auto homeFar = scene->longBg();
    ASSERT_TRUE(homeFar);
    scene->startGame();
    // The round shows its own far image in the home one's place.
    const auto roundFar = scene->longBg();
    ASSERT_TRUE(roundFar);
    EXPECT_NE(roundFar->texture(), homeFar->texture());
    EXPECT_EQ(roundFar->parent(), scene->longBgContainer().get());
    EXPECT_EQ(homeFar->parent(), nullptr);
    auto box = scene->gemBox();
    ASSERT_TRUE(box);
    EXPECT_TRUE(GemBoxState::inInitializing);
    EXPECT_DOUBLE_EQ(scene->gridLayer()->y(), GameBoard::GridBoardInitY);
    frames(60);  // 1 s: the board still waits for the intro
    EXPECT_TRUE(GemBoxState::inInitializing);
    frames(70);
    EXPECT_FALSE(GemBoxState::inInitializing);
    EXPECT_DOUBLE_EQ(scene->gridLayer()->y(), GameBoard::GridBoardEndY);
    EXPECT_TRUE(scene->bgLayer()->isFlattened());

    scene->effectLayer()->addChild(std::make_shared<platform::gpu::Image>(platform::gpu::Texture::fromColor(2, 2, 0)));
    EffectPool::getInstance().getObject("gemExplode");
    scene->setGameState("over");
    EXPECT_EQ(scene->effectLayer()->numChildren(), 0);
    EXPECT_EQ(EffectPool::getInstance().clipPool("gemExplode"), nullptr);
    advance(2990);
    EXPECT_FALSE(box->entityDisposed());
    advance(20);
    EXPECT_TRUE(box->entityDisposed());
    EXPECT_EQ(scene->gemBox(), box);  // still reachable until the next round

    scene->raiseBGs();
    advance(1400);
    EXPECT_EQ(scene->GameState(), "over");
    advance(200);
    EXPECT_EQ(scene->GameState(), "stop");
    EXPECT_EQ(events, (std::vector<std::string>{"started", "over", "stop"}));
    EXPECT_EQ(queue, (std::vector<int64_t>{1000, 200}));
    // Back home: the home far image again, the round's gone from the scene.
    ASSERT_TRUE(scene->longBg());
    EXPECT_EQ(scene->longBg()->texture(), homeFar->texture());
    EXPECT_EQ(scene->longBg()->parent(), scene->longBgContainer().get());
    EXPECT_EQ(roundFar->parent(), nullptr);
}

TEST_F(SceneTest, SecondRoundCountsAnEmptyLabelAndNewUsersNothing) {
    std::vector<std::string> counted;
    bool seen = false;
    GameBoard::hooks().hasSeenFlag.install(qrxtest::wiringKey(), [&](const std::string&) { return seen; });
    GameBoard::hooks().setSeenFlag.install(qrxtest::wiringKey(), [&](const std::string&) { seen = true; });
    GameBoard::hooks().milestone.install(qrxtest::wiringKey(),
                                         [&](const std::string&) { counted.push_back("milestone:"); });
    GameBoard::hooks().dialogCount.install(qrxtest::wiringKey(),
                                           [&](const std::string&, const std::string&, const std::string&,
                                               const std::string& label) { counted.push_back("dialog:" + label); });
    makeScene();
    counted.clear();
    scene->setGameState("started");
    scene->setGameState("stop");
    scene->setGameState("started");
    EXPECT_EQ(counted, (std::vector<std::string>{"milestone:", "dialog:play_round_1", "dialog:"}));
    counted.clear();
    GameBoard::hooks().userIsNew.install(qrxtest::wiringKey(), [] { return true; });
    scene->setGameState("stop");
    scene->setGameState("started");
    EXPECT_TRUE(counted.empty());
}

// The board's container follows the grid layer on the stage, so presses map to tiles.
TEST_F(SceneTest, BoardRootFollowsTheGridLayer) {
    makeScene(720, 1280);
    scene->startGame();
    auto view = scene->boardView();
    ASSERT_TRUE(view);
    frames(130);
    double gx = -1, gy = -1;
    scene->gemBox()->container()->localToGlobal(0, 0, gx, gy);
    EXPECT_DOUBLE_EQ(gx, GameBoard::GridBoardEndX * Defines::scaleXY);
    EXPECT_DOUBLE_EQ(gy, GameBoard::GridBoardEndY * Defines::scaleXY);
    EXPECT_DOUBLE_EQ(view->stageNode()->scaleX(), 1);
}

TEST(SuperPowerUps, TableHandsOutTheSameEntries) {
    auto rush = SuperPowerUpConfig::getItemByName("super_kalith_rush");
    ASSERT_TRUE(rush);
    EXPECT_EQ(rush, SuperPowerUpConfig::getItemByName("super_kalith_rush"));
    EXPECT_EQ(SuperPowerUpConfig::getItemByName("super_nothing"), nullptr);
    GemBoxModel::superKalithRushEnabled = false;
    rush->itemCallback();
    rush->itemCallback();
    EXPECT_TRUE(GemBoxModel::superKalithRushEnabled);
    GemBoxModel::superKalithRushEnabled = false;
}
