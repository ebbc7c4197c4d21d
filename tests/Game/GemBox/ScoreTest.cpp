#include "BoardFixture.h"
#include "Game/GemBox/component/CollectionRecorder.h"

namespace qrxtest {
namespace {

using namespace qrx;

class ScoreTest : public BoardTest {
protected:
    void SetUp() override {
        makeBoard();
        GemBoxModel::dropdownLocked = true;
        GemBoxModel::regenerateLocked = true;
    }
    void choose(std::vector<std::string> powerUps) {
        GemBoxModel::choicePowerUps = std::make_shared<std::vector<std::string>>(std::move(powerUps));
    }
};

TEST_F(ScoreTest, ThreeGemsAndAPlainDirtScoreEightHundredAndDoubleInRushMode) {
    holdBand();
    // Rush mode entered the way a round enters it: here a single match does,
    // after its own plain score, and the next match comes while it runs.
    GameConfig::RUSH_MODE_CLICK = 1;
    for (bool rush : {false, true}) {
        ASSERT_EQ(GemBoxState::inRushMode, rush);
        GemBoxModel::setScore(0);
        paint(9, {"YYY"});
        dirt(0, 10, "dirt");
        tap(0, 9);
        frame();
        EXPECT_EQ(GemBoxModel::score(), rush ? 1600 : 800);
    }
}

TEST_F(ScoreTest, PointsByKindWithMultiplierAndBonuses) {
    struct Case {
        const char* what;
        std::function<std::shared_ptr<Tile>()> make;
        double multiplier;
        int points, powerUpBonus, specialBonus;
    };
    const Case cases[] = {
        {"plain gem x2", [&] { return gem(0, 0, "Yellow"); }, 2, 200, 0, 0},
        {"red bomb", [&] { return gem(0, 0, "Red"); }, 1, 100, 0, 1000},
        {"scramble bomb", [&] { return gem(0, 0, "ScrambleBomb"); }, 1, 100, 875, 0},
        {"packed dirt", [&] { return dirt(0, 0, "dirt_packed"); }, 1, 1000, 0, 0},
        {"one-hit dirt hiding gold", [&] { return dirt(0, 0, "dirt_gold"); }, 1, 2000, 0, 0},
        {"iron", [&] { return dirt(0, 0, "dirt_iron"); }, 1, 2000, 0, 0},
        {"multiplier dirt", [&] { return dirt(0, 0, "score_x2"); }, 1, 500, 0, 0},
    };
    for (const Case& c : cases) {
        GemBoxModel::setScore(0);
        GemBoxModel::powerUpBonus = GemBoxModel::specialGemBonus = 0;
        GemBoxModel::scoreMultiper = c.multiplier;
        auto t = c.make();
        GemBoxModel::explodeOneTile(t);
        EXPECT_EQ(GemBoxModel::score(), c.points) << c.what;
        EXPECT_EQ(GemBoxModel::powerUpBonus, c.powerUpBonus) << c.what;
        EXPECT_EQ(GemBoxModel::specialGemBonus, c.specialBonus) << c.what;
        frame();
    }
}

TEST_F(ScoreTest, ACollectedColourSpawnsItsPowerUpAtItsLimitWithoutCarryingTheSurplus) {
    choose({"StarFallBomb"});
    for (int c = 0; c < 8; ++c) dirt(c, 10, "dirt_iron");
    holdBand();
    int spawns = 0;
    box->onPowerupSpaw.add([&](const GemBox::TilePtr&) { ++spawns; });
    auto match = [&](int n) {
        paint(9, {std::string(static_cast<size_t>(n), 'Y')});
        tap(0, 9);
        frame();
    };
    for (int i = 0; i < 5; ++i) match(5);
    EXPECT_EQ(spawns, 0);
    match(7);  // 32: two over the limit of 30
    EXPECT_EQ(spawns, 1);
    EXPECT_EQ(GemBoxModel::getPowerUpSpawnCount("StarFallBomb"), 1);
    EXPECT_EQ(GemBoxModel::gemsCollection["Yellow"]._latestPowerUpCollected, 32);
    EXPECT_EQ(GemBoxModel::powerUpsInBox().size(), 1u);
    // The next one needs 30 from 32: at 60 (twice the limit) the surplus is
    // not carried over, at 63 it spawns.
    for (int i = 0; i < 5; ++i) match(5);
    match(3);
    EXPECT_EQ(GemBoxModel::gemsCollection["Yellow"]._totalCollected, 60);
    EXPECT_EQ(spawns, 1);
    match(3);
    EXPECT_EQ(spawns, 2);

    // A colour whose power-up was not chosen never spawns and grows no bar.
    services->hud.clear();
    paint(9, {"OOOOO"});
    paint(8, {"OOOOO"});
    tap(0, 9);
    frame();
    EXPECT_EQ(GemBoxModel::gemsCollection["Orange"]._totalCollected, 10);
    EXPECT_EQ(spawns, 2);
    EXPECT_TRUE(services->hud.empty());
}

// Collection counts what this tap took, of the kind tapped at the press.
TEST_F(ScoreTest, CollectionCountsOnlyWhatTheTapTookOfTheKindPressed) {
    auto collected = [] {
        int n = 0;
        for (auto& [colour, rec] : GemBoxModel::gemsCollection) n += rec._totalCollected;
        return n;
    };
    // A scramble bomb is recoloured once spent: it collects nothing.
    paint(9, {"YPODGYPO"});
    gem(3, 8, "ScrambleBomb");
    tap(3, 8);
    frame();
    EXPECT_EQ(GemBoxModel::getTile(3, 8), nullptr);
    EXPECT_EQ(collected(), 0);

    // A red bomb queued first takes one gem of the group tapped after it in
    // the same frame: the group collects the three it still took.
    box->dispose();
    SetUp();
    gem(0, 9, "Red");
    paint(9, {".PPPP"});
    tap(0, 9);
    tap(3, 9);
    frame();
    EXPECT_EQ(picture(9, 9), "........\n");
    EXPECT_EQ(GemBoxModel::gemsCollection["Purple"]._totalCollected, 3);
}

TEST_F(ScoreTest, SuperSpawnsIntoTheTopRowsOfTheBand) {
    choose({"Super"});
    for (int c = 0; c < 8; ++c) {
        dirt(c, 7, c == 4 ? "dirt" : "dirt_iron");
        dirt(c, 8, "dirt_iron");
    }
    auto* rec = box->getCompByType<CollectionRecorder>();
    auto spawned = rec->spawnGemPowerUps("Purple");
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->type(), "Super");
    EXPECT_EQ(spawned->col(), 4);  // the only plain dirt there
    EXPECT_EQ(spawned->row(), 7);
    EXPECT_EQ(GemBoxModel::score(), 0);  // the replaced dirt scores nothing
}

}  // namespace
}  // namespace qrxtest
