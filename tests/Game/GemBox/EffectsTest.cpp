/*
 * Pops tiles on a board and checks what their effects leave in the static model and in the
 * recorded services: gold, multipliers, treasures, effect names and the board's shake. Falls and
 * refill are locked in every test, so popped cells are not filled from above. Explosions either go
 * straight through the model or are queued on the board's trigger signal, which needs a frame
 * before its results can be checked.
 */
#include "BoardFixture.h"
#include "Game/GemBox/component/effect/ShakeEffect.h"

namespace qrxtest {
namespace {

using namespace qrx;

class EffectsTest : public BoardTest {
protected:
    void SetUp() override {
        makeBoard();
        GemBoxModel::dropdownLocked = true;
        GemBoxModel::regenerateLocked = true;
    }
    // Each call lays its dirt in the same cell, which the pop before it has emptied. The data must
    // be set before the explosion for the effects to find it.
    void destroy(const std::string& record, const std::string& data = {}) {
        auto d = dirt(0, 10, record);
        if (!data.empty()) d->setData(data);
        GemBoxModel::explodeOneTile(d);
        frame();
    }
};

TEST_F(EffectsTest, HiddenItemsPayOut) {
    for (int i = 0; i < 3; ++i) destroy("dirt_gold");
    advance(300);
    EXPECT_EQ(GemBoxModel::GoldDelta(), 15);
    EXPECT_EQ(services->hud.back(), "gold:15");

    services->hud.clear();
    // The highest multiplier wins: 2, 3, then 2 again leaves 3, and the last pop adds no HUD
    // entry.
    destroy("score_x2");
    destroy("score_x3");
    destroy("score_x2");
    EXPECT_EQ(GemBoxModel::scoreMultiper, 3);
    EXPECT_EQ(services->hud,
              (std::vector<std::string>{"multiplier:ScoreMultiplier_x2", "multiplier:ScoreMultiplier_x3"}));

    destroy("dirt", {});
    destroy("dirt_kalith");
    EXPECT_EQ(GemBoxModel::kalithGemNumber, 2);  // the redeem rule's value
    EXPECT_NE(std::find(services->sounds.begin(), services->sounds.end(), "TREASURE_REVEAL"), services->sounds.end());
}

TEST_F(EffectsTest, TreasuresCountByItemName) {
    for (int i = 0; i < 2; ++i) {
        auto d = Dirt::fromXML(GameConfig::getTileInfoByName("dirt_treasure"), {"recipe_b"});
        box->addDirt(d);
        d->moveTo(1, 10, true);
        GemBoxModel::explodeOneTile(d);
    }
    EXPECT_EQ(GemBoxModel::CollectionDelta["treasure2"], 2);
}

// A popped gem's type effect is named for rush mode while it lasts, for each
// colour and kind as it comes (the plain colours' names are kept between pops).
TEST_F(EffectsTest, APopsTypeEffectIsNamedForRushModeWhileItLasts) {
    struct Step {
        bool rush;
        const char* kind;
    };
    // Yellow is first popped outside rush mode and Purple inside it, so a name kept from one mode
    // and reused in the other shows up either way.
    const Step steps[] = {{false, "Yellow"}, {true, "Yellow"},  {true, "Purple"}, {true, "Yellow"},
                          {true, "Red"},     {false, "Purple"}, {true, "Purple"}};
    std::vector<std::string> want;
    for (const auto& st : steps) {
        GemBoxState::inRushMode = st.rush;
        auto g = gem(2, 6, st.kind);
        GemBoxModel::explodeOneTile(g);
        frame();
        want.push_back(std::string("type:") + (st.rush ? "RushMode" : "") + st.kind);
    }
    GemBoxState::inRushMode = false;
    std::vector<std::string> got;
    for (const auto& e : services->effects)
        if (e.rfind("type:", 0) == 0) got.push_back(e);
    EXPECT_EQ(got, want);
}

TEST_F(EffectsTest, PowerUpImpactAndShakeThatEndsWhereItBegan) {
    holdBand();
    auto cross = gem(3, 3, "Super");
    // Starts away from 0, so a shake that ended at 0 instead of where it began would be caught.
    box->container()->setX(12);
    box->onTriggerExplode.dispatch(cross, nullptr);
    frame();
    EXPECT_NE(std::find(services->effects.begin(), services->effects.end(), "PowerUpImpactPurple"),
              services->effects.end());
    EXPECT_EQ(GemBoxModel::shakeTime(), 300 - 0);  // set by the power-up's damage effect
    int shaking = 0;
    // Each frame takes 17 ms off the 300: 17 frames leave 11, and the 18th ends the shake. The
    // limit of 100 stops an endless shake from hanging the test.
    while (GemBoxModel::shakeTime() > 0 && shaking < 100) {
        frame(17);
        ++shaking;
    }
    EXPECT_EQ(shaking, 18);
    EXPECT_EQ(box->container()->x(), 12);
}

TEST_F(EffectsTest, ADrillThatStartsDuringAShakeLeavesTheBoardWhereItWas) {
    for (int c = 0; c < 8; ++c) {
        dirt(c, 9, "dirt_iron");
        dirt(c, 10, "dirt_iron");
    }
    dirt(3, 8, "dirt");  // the band's second row holds only this
    auto cross = gem(3, 7, "Super");
    box->container()->setX(12);
    int drills = 0;
    box->onDrilldownStart.add([&] { ++drills; });
    box->onTriggerExplode.dispatch(cross, nullptr);  // takes the dirt under it: two clear rows
    frame();
    frame();
    ASSERT_EQ(drills, 1);
    ASSERT_GT(GemBoxModel::shakeTime(), 0);  // the drill began while the board shook
    int n = 0;
    // Waits for both the drill and the shake, since x is compared at rest.
    while ((GemBoxState::inDrilldown || GemBoxModel::shakeTime() > 0) && n < 600) {
        frame();
        ++n;
    }
    EXPECT_FALSE(GemBoxState::inDrilldown);
    EXPECT_EQ(box->container()->x(), 12);
}

}  // namespace
}  // namespace qrxtest
