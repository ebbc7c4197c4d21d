#include "Game/GemBox/component/TimeUp_iOS_iPhone.h"
#include "RoundFixture.h"
#include "config/ClassRegistry.h"
#include "shell/GameClassFactory_Web.h"

namespace qrxtest {
namespace {

using namespace qrx;

/// The browser round: the base board and its time-up, whose offers are not
/// drawn but follow the first kind shown.
class WebTimeUpTest : public RoundTest {
protected:
    void SetUp() override {
        GameClassFactory::resetInstance();
        GameClassFactory::setInstance<GameClassFactory_Web>();
        GameConfig::TIME_START_LENGTH = 3;
    }
    /// The board with the browser table's time-up (the base one).
    void makeWebBoard() {
        makeBoard();
        ASSERT_FALSE(dynamic_cast<TimeUp_iOS_iPhone*>(box->getCompByType<TimeUp>()));
        ASSERT_TRUE(box->getCompByType<TimeUp>());
    }
    void toZero() {
        while (clock().timeLeft() > 0) frame(100);
        frame();
    }
    static ExtraTimeFriend rival(double score) {
        ExtraTimeFriend f;
        f.qid = "npc_2";
        f.score = score;
        f.isNPC = true;
        return f;
    }
};

// A bought offer adds exactly its seconds; the next time-up offers the same
// kind only, and none once that kind no longer fits, though a challenger does.
TEST_F(WebTimeUpTest, TheFirstKindIsKeptAndBoughtSecondsAreExact) {
    makeWebBoard();
    GemBoxModel::depthOfSuperKaliths = {GemBoxModel::drillDepth + 5};
    round->challenger = rival(1000);
    GemBoxModel::setScore(900);
    toZero();
    ASSERT_EQ(offers->shown.size(), 1u);
    EXPECT_EQ(offers->shown[0].dialogName, ExtraTimeOffer::COLLECT_SUPER_KALITH);
    EXPECT_EQ(offers->shown[0].className, ExtraTimeOffer::COLLECT_SUPER_KALITH);
    EXPECT_EQ(offers->shown[0].superKalithDepth, GemBoxModel::drillDepth + 5);
    EXPECT_TRUE(GemBoxModel::timeLocked());
    EXPECT_FALSE(GemBoxModel::clickable());
    EXPECT_EQ(board->count("SFX_TIME_UP"), 1u);
    const int seconds = offers->shown[0].seconds;
    ASSERT_GT(seconds, 0);
    offers->answer(seconds);
    EXPECT_EQ(clock().timeLeft(), seconds);
    EXPECT_FALSE(GemBoxModel::timeLocked());
    EXPECT_TRUE(GemBoxModel::clickable());

    GemBoxModel::depthOfSuperKaliths.clear();
    toZero();
    EXPECT_EQ(offers->shown.size(), 1u);
    until([] { return GemBoxState::inGameOver; });
    EXPECT_EQ(round->count("over"), 1u);
}

// The pass-friend offer needs a challenger within 0.8 of its score: 1,000
// against 200 qualifies, against 199 it does not.
TEST_F(WebTimeUpTest, AChallengerMustBeWithinFourFifthsOfItsScore) {
    for (double score : {200.0, 199.0}) {
        SCOPED_TRACE(score);
        offers->shown.clear();
        makeWebBoard();
        GemBoxModel::depthOfSuperKaliths.clear();
        round->challenger = rival(1000);
        GemBoxModel::setScore(score);
        toZero();
        if (score == 200) {
            ASSERT_EQ(offers->shown.size(), 1u);
            EXPECT_EQ(offers->shown[0].dialogName, ExtraTimeOffer::PASS_FRIEND);
            EXPECT_EQ(offers->shown[0].friendRecord.qid, "npc_2");
            EXPECT_TRUE(offers->shown[0].friendRecord.isNPC);
            offers->answer(0);
        } else {
            EXPECT_TRUE(offers->shown.empty());
        }
        until([] { return GemBoxState::inGameOver; });
        EXPECT_TRUE(GemBoxState::inGameOver);
        offers->pending = nullptr;
        box->dispose();
        GemBoxState::inGameOver = false;
        GemBoxState::inHurrah = false;
        GemBoxModel::setTimeLocked(false);
    }
}

}  // namespace
}  // namespace qrxtest
