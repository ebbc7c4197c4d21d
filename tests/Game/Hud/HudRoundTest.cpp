// The phone HUD in a round started by the shell on a headless stage: the go
// image opens the board and the drill button, uncovered treasures and gems
// fly to the score bar's counters on the GPU clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <pugixml.hpp>

#include "Game/Classes/CollectionPanel.h"
#include "Game/Classes/Effects/EffectManager.h"
#include "Game/Classes/Effects/ParticleSource.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/Player.h"
#include "Game/Core/BoardClip.h"
#include "Game/Display/ui/FriendDrill.h"
#include "Game/Display/ui/FriendsInDirtBar.h"
#include "Game/Display/ui/HudBars.h"
#include "Game/Display/ui/SuperPowerUpBar.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/GemBox/TileType.h"
#include "Game/GemBox/tile/Gem.h"
#include "Game/GemBox/tile/TileList.h"
#include "Game/Guide/Guide.h"
#include "QLocalization/ILocalizer.h"
#include "config/Defines.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Utf8.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/gpu/BitmapFont.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/gpu/ParticleSystem.h"
#include "platform/gpu/TextField.h"
#include "platform/io/File.h"
#include "platform/time/Scheduler.h"
#include "support/GameChain.h"
#include "support/PhoneRound.h"
#include "support/ProcessReset.h"
#include "support/SeededChain.h"
#include "support/StagePress.h"
#include "support/TempDir.h"
#include "support/TestWiring.h"

namespace {

using qrx::GemBoxModel;
using Item = qrx::ScoreBar_iOS_iPhone_Item;

// A returning player's paid round (the guided round has a fixture of its own).
class HudRound : public qrxtest::SeededChainTest {
protected:
    HudRound() { returningPlayer = true; }
    void SetUp() override {
        SeededChainTest::SetUp();
        if (!started()) return;
        ASSERT_TRUE(chain->runUntil([&] { return scene() && scene()->gemBox(); }, 1500));
    }
    qrx::GameBoard* scene() const { return chain->app->scene(); }
    qrx::UI_iOS_iPhone& hud() const { return dynamic_cast<qrx::UI_iOS_iPhone&>(*qrx::Global::ui); }
    qrx::ScoreBar_iOS_iPhone& bar() const { return dynamic_cast<qrx::ScoreBar_iOS_iPhone&>(*hud().getScoreBar()); }
    const std::shared_ptr<Item> counter(const std::string& type) const {
        for (auto& i : bar().items())
            if (i->type() == type) return i;
        return nullptr;
    }
    /// The go image has gone: a paid round opens the board and the drill button.
    bool goImageGone() const {
        return !qrx::GemBoxState::inInitializing && GemBoxModel::clickable() && hud().getImpulesButton()->enabled();
    }
    /// A display on the board where an uncovered item would sit.
    std::shared_ptr<qrx::BoardClip> uncovered(int col, int row) {
        auto clip = std::make_shared<qrx::BoardClip>("SuperKalith_gem_80");
        clip->setPosition(col * GemBoxModel::TILE_SIZE, row * GemBoxModel::TILE_SIZE);
        scene()->gemBox()->container()->addChild(clip);
        return clip;
    }
};

// A fresh device plays the guided round.
class HudTutorialRound : public HudRound {
protected:
    HudTutorialRound() { returningPlayer = false; }
};

// The go image's end tells the tutorial, whose welcome lesson comes up over
// a board it keeps closed, while the drill button stays disabled.
TEST_F(HudTutorialRound, GoImageOpensTheTutorialRoundWithTheDrillButtonDisabled) {
    ASSERT_TRUE(qrx::GameBoard::hooks().userIsNew());
    // The grid slides in (the board is initialising until then), then ready and go.
    ASSERT_TRUE(chain->runUntil([] { return qrx::GemBoxState::inInitializing; }, 600));
    ASSERT_TRUE(chain->runUntil([] { return !qrx::GemBoxState::inInitializing; }, 600));
    const int64_t gridIn = platform::getTimer();
    ASSERT_TRUE(qrx::Global::guide);
    ASSERT_TRUE(chain->runUntil([&] { return !qrx::Global::guide->dialogs().empty(); }, 300));
    EXPECT_NEAR(static_cast<double>(platform::getTimer() - gridIn), 2100, 60);
    EXPECT_FALSE(GemBoxModel::clickable()) << "the lesson's hints open the board";
    EXPECT_FALSE(hud().getImpulesButton()->enabled());
    EXPECT_FALSE(hud().drillDepthText()->text().empty());
}

// A returning player's round: the go image's end opens the board and the drill button.
TEST_F(HudRound, GoImageOpensAPaidRoundWithTheDrillButton) {
    ASSERT_FALSE(qrx::GameBoard::hooks().userIsNew());
    ASSERT_TRUE(chain->runUntil([] { return qrx::GemBoxState::inInitializing; }, 600));
    ASSERT_TRUE(chain->runUntil([] { return !qrx::GemBoxState::inInitializing; }, 600));
    const int64_t gridIn = platform::getTimer();
    EXPECT_TRUE(hud().timeBarShown());
    ASSERT_TRUE(chain->runUntil([&] { return goImageGone(); }, 300));
    EXPECT_NEAR(static_cast<double>(platform::getTimer() - gridIn), 2100, 60);
}

// The time bar sparkles once it has slid in: its idle effect is made on the
// first appearance and played through the registry, its particles go into
// the bar, leave with the bar and come back with it.
TEST_F(HudRound, TheTimeBarSparklesWhileItIsShown) {
    auto& bar = *hud().timeBar();
    ASSERT_FALSE(bar.idleEffect()) << "made before the bar first came";
    const std::vector<qrx::ParticleEntry> idle = {{"TimeBarIdle", 0, 0, 0}};
    qrx::ParticleSource::install([&](const std::string& type) -> const std::vector<qrx::ParticleEntry>* {
        return type == "PowerUpTimeBarIdle" ? &idle : nullptr;
    });
    std::vector<std::shared_ptr<platform::gpu::ParticleSystem>> made;
    qrx::EmbeddedArt::setParticleMaker([&](const std::string&) {
        platform::gpu::ParticleDefinition d;
        d.maxParticles = 4;
        d.lifespan = 0.5;
        made.push_back(
            std::make_shared<platform::gpu::ParticleSystem>(d, platform::gpu::Texture::fromColor(2, 2, 0xFFFFFFFF)));
        return made.back();
    });
    ASSERT_TRUE(chain->runUntil([&] { return hud().timeBarShown(); }, 900));
    EXPECT_FALSE(bar.idleEffect()) << "sparkling while the bar slides in";
    for (int i = 0; i < 25; ++i) chain->frame();
    ASSERT_TRUE(bar.idleEffect());
    EXPECT_EQ(qrx::EffectManager::getEffect("PowerUpIdle"), bar.idleEffect());
    auto inBar = [&] {
        std::vector<platform::gpu::ParticleSystem*> out;
        for (int i = 0; i < bar.numChildren(); ++i)
            if (auto* ps = dynamic_cast<platform::gpu::ParticleSystem*>(bar.getChildAt(i).get())) out.push_back(ps);
        return out;
    };
    ASSERT_EQ(inBar().size(), 1u);
    auto* sparkle = inBar().front();
    EXPECT_TRUE(sparkle->isEmitting());
    EXPECT_DOUBLE_EQ(sparkle->emitterX(), 50);
    EXPECT_DOUBLE_EQ(sparkle->emitterY(), 45);

    const auto effect = bar.idleEffect();
    hud().disappearTimeBar();
    EXPECT_TRUE(inBar().empty()) << "the sparkle stayed behind the leaving bar";
    for (int i = 0; i < 25; ++i) chain->frame();
    hud().appearTimeBar();
    for (int i = 0; i < 25; ++i) chain->frame();
    EXPECT_EQ(bar.idleEffect(), effect) << "one effect per bar";
    ASSERT_EQ(inBar().size(), 1u);
    EXPECT_EQ(inBar().front(), sparkle);
    EXPECT_TRUE(sparkle->isEmitting());
    qrx::EmbeddedArt::setParticleMaker(nullptr);
}

TEST_F(HudRound, UncoveredItemsFlyToTheCountersOnTheGpuClock) {
    ASSERT_TRUE(chain->runUntil([&] { return goImageGone(); }, 900));
    auto* panel = scene()->getCollectionPanel();
    ASSERT_TRUE(panel);
    const int layerChildren = scene()->uiLayer()->numChildren();
    GemBoxModel::CollectionDelta["treasure1"] = 1;
    panel->addCollectable("treasure1", uncovered(2, 3).get());
    GemBoxModel::CollectionDelta["treasure1"] = 2;
    panel->addCollectable("treasure1", uncovered(5, 3).get());
    EXPECT_EQ(scene()->uiLayer()->numChildren(), layerChildren + 2) << "two copies in flight";
    // The GPU layer stopped (a purchase prompt) holds the flights.
    platform::gpu::GpuLayer::current()->stop();
    for (int i = 0; i < 60; ++i) chain->frame();
    EXPECT_FALSE(counter(Item::TYPE_TREASURE1));
    platform::gpu::GpuLayer::current()->start();
    for (int i = 0; i < 30; ++i) chain->frame();
    EXPECT_FALSE(counter(Item::TYPE_TREASURE1)) << "0.5 s: still flying";
    for (int i = 0; i < 10; ++i) chain->frame();
    auto t = counter(Item::TYPE_TREASURE1);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->valueText(), "x2");
    EXPECT_EQ(scene()->uiLayer()->numChildren(), layerChildren) << "the copies left on landing";

    // An experience gem; a treasure unknown to the configuration sends nothing.
    GemBoxModel::kalithGemNumber = 3;
    panel->addKalithXPGem(uncovered(4, 6).get());
    panel->addCollectable("no_such_treasure", uncovered(1, 1).get());
    EXPECT_EQ(scene()->uiLayer()->numChildren(), layerChildren + 1);
    for (int i = 0; i < 45; ++i) chain->frame();
    ASSERT_TRUE(counter(Item::TYPE_XP));
    EXPECT_EQ(counter(Item::TYPE_XP)->valueText(), "x3");
    EXPECT_EQ(bar().items().front()->type(), Item::TYPE_XP) << "the last changed at the left";
}

// A tap on the parked phone drill uses its friend gem, every time the drill is
// parked again (the tap listener is kept), never while a drill runs; the drill
// follows its gem's row and stops when the gem is no longer a friend gem.
TEST_F(HudRound, ParkedDrillAnswersEveryTapWhileNoDrillRuns) {
    ASSERT_TRUE(chain->runUntil([&] { return goImageGone(); }, 900));
    std::vector<const qrx::Tile*> triggered;
    auto conn = scene()->gemBox()->onTriggerExplode.add(
        [&](const qrx::GemBox::TilePtr& t, const qrx::TileListPtr&) { triggered.push_back(t.get()); });
    auto gemAt = [&](int col, int row) {
        auto t = std::dynamic_pointer_cast<qrx::Gem>(GemBoxModel::getTilePtr(col, row));
        if (t) t->setType(qrx::TileType::FRIEND);
        return t;
    };
    auto first = gemAt(3, 2), second = gemAt(6, 5);
    ASSERT_TRUE(first && second);
    auto& drill = dynamic_cast<qrx::FriendDrill_iOS_iPhone&>(*hud().friendDrill());
    EXPECT_NE(hud().friendDrill(), hud().impulesDrill());
    drill.show(first, "friend_1");
    EXPECT_EQ(drill.parent(), qrx::Global::ui.get());
    EXPECT_EQ(drill.row(), 2);
    EXPECT_TRUE(drill.following());
    // The board's signal is delivered at its next frame.
    // A press where the drill is drawn, over the gem it follows.
    auto tap = [&] {
        ASSERT_TRUE(qrxtest::pressOn(drill));
        chain->frame();
    };
    qrx::Global::isDrillRuning = true;
    tap();
    EXPECT_TRUE(triggered.empty()) << "a running drill ignores taps";
    qrx::Global::isDrillRuning = false;
    tap();
    ASSERT_EQ(triggered.size(), 1u);
    EXPECT_EQ(triggered[0], first.get());
    // Parked again beside a later friend: the same drill still answers.
    qrx::Global::isDrillRuning = false;
    drill.show(second, "friend_2");
    EXPECT_EQ(drill.row(), 5);
    tap();
    ASSERT_EQ(triggered.size(), 2u);
    EXPECT_EQ(triggered[1], second.get());
    // A gem that turns into another kind is no longer followed.
    second->setType("Yellow");
    chain->frame();
    EXPECT_FALSE(drill.following());
    tap();
    EXPECT_EQ(triggered.size(), 2u);
    // Hidden at the round's end: it slides out and leaves the display.
    drill.hide();
    for (int i = 0; i < 20; ++i) chain->frame();
    EXPECT_FALSE(drill.parent());
}

// The phone drill polls the photo cache 10 times, 500 ms apart.
TEST_F(HudRound, DrillPollsThePhotoCacheTenTimes) {
    int asked = 0;
    qrx::FriendDrill_iOS_iPhone::photoByQid().install(qrxtest::wiringKey(), [&](const std::string&) {
        ++asked;
        return std::shared_ptr<platform::BitmapData>();
    });
    ASSERT_TRUE(chain->runUntil([&] { return goImageGone(); }, 900));
    auto gem = std::dynamic_pointer_cast<qrx::Gem>(GemBoxModel::getTilePtr(1, 1));
    ASSERT_TRUE(gem);
    gem->setType(qrx::TileType::FRIEND);
    auto& drill = dynamic_cast<qrx::FriendDrill_iOS_iPhone&>(*hud().friendDrill());
    drill.show(gem, "friend_3");
    platform::Scheduler::current().advance(4900);
    EXPECT_EQ(asked, 9);
    platform::Scheduler::current().advance(200);
    EXPECT_EQ(asked, 10);
    platform::Scheduler::current().advance(3000);
    EXPECT_EQ(asked, 10);
    EXPECT_EQ(drill.pictureHolder()->numChildren(), 0);
    // A photo that arrives is shown at once.
    drill.show(gem, "friend_3");
    qrx::FriendDrill_iOS_iPhone::photoByQid().install(
        qrxtest::wiringKey(), [](const std::string&) { return std::make_shared<platform::BitmapData>(8, 8); });
    platform::Scheduler::current().advance(600);
    EXPECT_EQ(drill.pictureHolder()->numChildren(), 1);
    qrx::FriendDrill_iOS_iPhone::photoByQid().install(qrxtest::wiringKey(), nullptr);
}

// A friend reached in the dirt flies from the bar into its cell: into the
// scene's effect layer, grown, then shrunk to one cell and gone in 0.5 s.
TEST_F(HudRound, AReachedFriendFliesFromTheBarIntoItsCell) {
    ASSERT_TRUE(chain->runUntil([&] { return goImageGone(); }, 900));
    const bool social = qrx::GameConfig::ENABLE_SOCIAL_FRIENDS_IN_DIRT;
    qrx::GameConfig::ENABLE_SOCIAL_FRIENDS_IN_DIRT = true;
    GemBoxModel::friendUidsWillHelp = {"f1", "f2"};
    GemBoxModel::nextFriendInDirtDepth = 9;
    auto& bar = *hud().friendsInDirtBar();
    EXPECT_EQ(bar.parent(), scene()->uiLayer().get());
    bar.show();
    for (int i = 0; i < 160; ++i) chain->frame();
    const auto centre = hud().friendIconCentre("f1");
    ASSERT_TRUE(centre);
    EXPECT_FALSE(hud().friendIconCentre("nobody"));
    auto holder = bar.getFriendIconByQid("f1");
    hud().flyFriendIcon("f1", {100, 300}, 60);
    hud().removeFriendItemByQid("f1");
    EXPECT_EQ(holder->parent(), scene()->effectLayer().get());
    EXPECT_EQ(bar.friendCount(), 1);
    for (int i = 0; i < 12; ++i) chain->frame();
    EXPECT_GT(holder->scaleX(), 1) << "grown first";
    for (int i = 0; i < 30; ++i) chain->frame();
    EXPECT_FALSE(holder->parent()) << "gone on arrival";
    qrx::GameConfig::ENABLE_SOCIAL_FRIENDS_IN_DIRT = social;
}

// A chosen super power-up flies from the entrance panel's icon to its bar
// (1 s out, from 1.6 s 0.5 s in), which the round's end slides out and empties.
TEST_F(HudRound, AChosenSuperPowerUpFliesToItsBarAndLeavesWithTheRound) {
    ASSERT_TRUE(chain->runUntil([&] { return goImageGone(); }, 900));
    auto& bar = *hud().superPowerUpBar();
    EXPECT_FALSE(bar.parent()) << "the phone never chooses one";
    bar.hide();  // off the display: nothing
    EXPECT_FALSE(bar.parent());
    auto entrance = std::make_shared<platform::Sprite>();
    entrance->graphics().beginFill(0xFFFFFF);
    entrance->graphics().drawRect(0, 0, 40, 40);
    entrance->graphics().endFill();
    entrance->setX(100);
    entrance->setY(600);
    chain->stage->addChild(entrance);
    qrx::UI_iOS_iPhone::superPowerEntranceIcon().install(qrxtest::wiringKey(), [entrance] { return entrance; });
    qrx::Global::player->addChosenSuperPowerUps("super_time_freeze");
    hud().onPowerUpSelectDialogHide({});
    for (int i = 0; i < 118; ++i) chain->frame();  // 2 s: still on its way
    EXPECT_FALSE(bar.parent());
    for (int i = 0; i < 12; ++i) chain->frame();
    EXPECT_EQ(bar.parent(), scene());
    EXPECT_EQ(bar.numChildren(), 1);
    EXPECT_DOUBLE_EQ(bar.x(), qrx::SuperPowerUpBar::SHOW_POS_X);
    bar.hide();
    for (int i = 0; i < 35; ++i) chain->frame();
    EXPECT_FALSE(bar.parent());
    EXPECT_EQ(bar.numChildren(), 0);
    qrx::UI_iOS_iPhone::superPowerEntranceIcon().install(qrxtest::wiringKey(), nullptr);
    qrx::Global::player->resetChosenSuperPowerUps();
    chain->stage->removeChild(entrance.get());
}

// Every art and text name the HUD asks of the shipped content is there.
TEST_F(HudRound, ShippedContentHasEveryNameTheHudAsks) {
    for (const char* n :
         {"time_bar_progress", "time_bar_bg_highlight", "exp_icon", "gold_icon", "treasure01_icon", "treasure02_icon",
          "2X_icon", "3X_icon", "pause_up_icon", "pause_down_icon", "PowerUpBarBackground", "power-ups-back",
          "PowerUpProgressYellow", "PowerUpProgressDarkblue", "PowerUpProgressGreen", "PowerUpProgressPurple",
          "PowerUpProgressOrange", "power_icon_star_fall", "power_icon_shuffule", "power_icon_nova_flar",
          "power_icon_fire_bal", "impulseButton_up", "impulseButton_down", "text_ready", "text_go", "text_times_up",
          "text_good_job", "SuperKalith_gem_80", "MoneyTreasure01", "MoneyTreasure02", "friend_in_dirt_drill",
          "friend_in_dirt_frame",
          // The browser score bar.
          "ScoreBar_bg_back", "ScoreBar_bg_front", "CoinHudBG", "ScoreBarRound"})
        EXPECT_TRUE(qrx::EmbeddedArt::getGpuAssetInstance(qrx::GameConfig::getTextureName(n))) << n;
    ASSERT_FALSE(qrx::GameConfig::getAllSuperPowerUps().empty());
    for (const auto& [name, p] : qrx::GameConfig::getAllSuperPowerUps())
        EXPECT_TRUE(qrx::EmbeddedArt::getGpuAssetInstance(p.attribute("textureLarge").as_string())) << name;
    // The tile tip's pictures and its art; the level tooltip's texts.
    for (const char* n : {"tileToolTip_dirtyIcon", "tileToolTip_dirtyLava", "tileToolTip_hiddenFriend", "npcIcon"})
        EXPECT_TRUE(qrx::EmbeddedArt::getAssetInstance(n)) << n;
    for (const char* s : {"ToolTipForTile", "ToolTipForTileWithImage", "ToolTipForTileTextContainer"})
        EXPECT_TRUE(platform::ArtLibrary::getInstance().locate(s).symbol) << s;
    for (const char* t : {"treasure1", "treasure2"})
        EXPECT_TRUE(qrx::EmbeddedArt::getGpuAssetInstance(
            qrx::GameConfig::getTreasureInfoByName(t).attribute("textureLarge").as_string()))
            << t;
    // The clock, score and counter fonts are the real face rasterised at the
    // size the HUD draws them (asked for at 36 or 28, scaled by half the
    // layout ratio): every digit and sign a glyph of its own.
    for (auto [face, asked] : {std::pair<const char*, double>{"font01", 36}, {"font02", 28}, {"font03", 36}}) {
        auto font = platform::gpu::TextField::getBitmapFont(face);
        ASSERT_TRUE(font) << face;
        EXPECT_DOUBLE_EQ(font->size(), asked * qrx::Defines::Offset_Ratio / 2) << face;
        for (char c : std::string("0123456789:,.+x/-")) {
            const auto* ch = font->getChar(c);
            ASSERT_TRUE(ch && ch->texture) << face << " " << c;
            if (c >= '0' && c <= '9') {
                EXPECT_GT(ch->texture->height(), font->size() * 0.5) << face << " " << c;
            }
        }
    }
    // Every character of a caption the HUD draws on the GPU layer has a glyph there.
    auto drawable = [](const std::string& fontName, const std::string& text) {
        auto font = platform::gpu::TextField::getBitmapFont(fontName);
        std::string missing = font ? "" : "(no font " + fontName + ")";
        for (int cp : platform::gpu::decodeUtf8(text)) {
            const auto* ch = font ? font->getChar(cp) : nullptr;
            const bool blank = cp == ' ' || cp == 0xA0 || cp == 0x202F || cp == 0x3000;
            if (font && !blank && (!ch || !ch->texture)) platform::appendUtf8(missing, static_cast<uint32_t>(cp));
        }
        return missing;
    };
    ASSERT_FALSE(qrx::EmbeddedArt::NUMBER_FONT_NAME.empty());
    EXPECT_TRUE(platform::gpu::TextField::getBitmapFont(qrx::EmbeddedArt::NUMBER_FONT_NAME));
    EXPECT_TRUE(platform::gpu::TextField::getBitmapFont(qrx::EmbeddedArt::TEXT_FONT_NAME));
    auto& loc = *qrx::Global::localizer;
    for (auto [pkg, key] : {std::pair<const char*, const char*>{"Dialogs", "UI_Impules_free"},
                            {"Main", "GAME_BOARD_DEPTH"},
                            {"Dialogs", "PopNativeCashDialogTitle"},
                            {"Dialogs", "PopNativeCashDialogMessage"},
                            {"Dialogs", "PopNativeCashDialogWarning"},
                            {"Dialogs", "OkButton"},
                            {"Dialogs", "CancelButton"},
                            {"Dialogs", "HUD_LEVEL_UP"},
                            {"Dialogs", "HUD_Level_tip"}}) {
        const std::string text = loc.t(pkg, key);
        EXPECT_FALSE(text.empty() || text == key) << pkg << "/" << key;
        EXPECT_EQ(drawable(qrx::EmbeddedArt::TEXT_FONT_NAME, text), "") << pkg << "/" << key;
        EXPECT_EQ(drawable(qrx::EmbeddedArt::NUMBER_FONT_NAME, text), "") << pkg << "/" << key;
    }
    // The drill button's free caption is one short word in every locale: no
    // placeholder is left unfilled on it.
    int locales = 0;
    for (const auto& entry : std::filesystem::directory_iterator(qrxtest::packageDir() + "/assets")) {
        if (entry.path().extension() != ".xml") continue;
        ++locales;
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(entry.path().c_str())) << entry.path();
        const auto node = doc.select_node("//string[@key='UI_Impules_free']/original");
        ASSERT_TRUE(node) << entry.path();
        const std::string free = node.node().text().as_string();
        EXPECT_FALSE(free.empty() || free.find('{') != std::string::npos) << entry.path() << ": " << free;
        EXPECT_EQ(drawable(qrx::EmbeddedArt::NUMBER_FONT_NAME, free), "") << entry.path() << ": " << free;
        const auto depth = doc.select_node("//string[@key='GAME_BOARD_DEPTH']/original");
        ASSERT_TRUE(depth) << entry.path();
        EXPECT_EQ(drawable(qrx::EmbeddedArt::NUMBER_FONT_NAME, depth.node().text().as_string()), "") << entry.path();
    }
    EXPECT_EQ(locales, 13);
}

}  // namespace

// The chosen icons fly from the selection to their bars, each with its own
// particle trail that starts at its icon's centre.
TEST_F(HudRound, EachChosenIconFliesWithItsTrail) {
    ASSERT_TRUE(chain->runUntil([&] { return goImageGone(); }, 900));
    auto& effects = *scene()->effectLayer();
    auto trails = [&] {
        std::vector<std::shared_ptr<platform::gpu::ParticleSystem>> out;
        for (int i = 0; i < effects.numChildren(); ++i)
            if (auto ps = std::dynamic_pointer_cast<platform::gpu::ParticleSystem>(effects.getChildAt(i)))
                out.push_back(ps);
        return out;
    };
    const std::vector<qrx::ParticleEntry> trail = {{"PowerUpSpawnTrail", 0, 0, 0}};
    qrx::ParticleSource::install([&](const std::string& type) -> const std::vector<qrx::ParticleEntry>* {
        return type == "PowerUpSpawnYellow" || type == "PowerUpSpawnOrange" ? &trail : nullptr;
    });
    qrx::EmbeddedArt::setParticleMaker([](const std::string&) {
        platform::gpu::ParticleDefinition d;
        d.maxParticles = 4;
        d.lifespan = 0.5;
        return std::make_shared<platform::gpu::ParticleSystem>(d, platform::gpu::Texture::fromColor(2, 2, 0xFFFFFFFF));
    });
    const size_t before = trails().size();
    const auto chosen = GemBoxModel::choicePowerUps;
    GemBoxModel::choicePowerUps =
        std::make_shared<std::vector<std::string>>(std::vector<std::string>{"StarFallBomb", "FireBall"});
    hud().onPowerUpSelectDialogHide({{"FireBall", {300, 500}}, {"StarFallBomb", {100, 500}}});
    const auto started = trails();
    ASSERT_EQ(started.size(), before + 2);
    const auto* ui = scene()->uiLayer().get();
    std::vector<double> xs;
    for (size_t i = before; i < started.size(); ++i) xs.push_back(started[i]->emitterX());
    std::sort(xs.begin(), xs.end());
    // Each starts inside its own icon: right of the icon's left edge, short of the next one.
    const double left = ui->globalToLocal({100, 500}).x, right = ui->globalToLocal({300, 500}).x;
    EXPECT_GT(xs[0], left);
    EXPECT_LT(xs[0], right);
    EXPECT_GT(xs[1], right);
    for (int i = 0; i < 100; ++i) chain->frame();
    EXPECT_LT(started[before]->emitterY(), ui->globalToLocal({0, 500}).y) << "the trail heads for the bars";
    GemBoxModel::choicePowerUps = chosen;
    qrx::EmbeddedArt::setParticleMaker(nullptr);
}
