// The round's stop books the week's board: a better rank tells the friends
// the player passed, found after the player's own entry of the current page
// (which need not start at the top), at most ten of them. A round left from
// the pause panel books nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/Init/SceneClasses.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "Game/Managers/QIDManager.h"
#include "Game/Player/PlayerFixture.h"
#include "config/ClassRegistry.h"
#include "config/GameClassFactory.h"
#include "platform/core/HookReset.h"
#include "shell/GameClassFactory_Android.h"
#include "support/TestWiring.h"

namespace {

using qrx::GemBoxModel;

/// A board whose page is given and whose rank follows the stored score.
struct PagedBoard : qrx::LeaderBoardManager {
    std::vector<std::string> page;
    std::vector<double> friendScores;
    double stored = -1;
    double myScore() const override { return stored; }
    void setMyScore(double s) override { stored = std::max(stored, s); }
    int getMyRankByScore() const override {
        int higher = 0;
        for (double f : friendScores) higher += f > stored;
        return 1 + higher;
    }
    std::vector<std::string> getFriendQidsOrderByScore() const override { return page; }
    std::string myQid() const override { return "me"; }
};

struct PassFriendPush : playertest::PlayerFixture {
    PassFriendPush() {
        startUp();
        qrx::Player::blob()->setIsNew(false);
        qrx::GameClassFactory::setInstance<qrx::GameClassFactory_Android>();
        qrx::registerSceneClasses(qrx::ClassRegistry::instance());
        auto owned = std::make_unique<PagedBoard>();
        board = owned.get();
        qrx::LeaderBoardManager::setInstance(std::move(owned));
        qrx::TrackHooks::get().messageToQIDList.install(
            qrxtest::wiringKey(), [this](const std::vector<std::string>& ids, const std::string& ch,
                                         const std::string& cat, const std::string& sub) {
                pushed.push_back(ids);
                EXPECT_EQ(ch + "/" + cat + "/" + sub, "app_pn/score_surpassed/3");
            });
        hud = qrx::GameClassFactory::getInstance().createInstanceByName<qrx::UI>("UI");
    }
    ~PassFriendPush() override { platform::unhook(qrx::TrackHooks::get().messageToQIDList); }
    qrx::UI_iOS_iPhone& phone() { return dynamic_cast<qrx::UI_iOS_iPhone&>(*hud); }
    void playRound(int score) {
        hud->onGameStateChange("started");
        GemBoxModel::setScore(score);
        hud->onGameStateChange("over");
        frame(1100);
        hud->onGameStateChange("stop");
    }
    PagedBoard* board = nullptr;
    std::shared_ptr<qrx::UI> hud;
    std::vector<std::vector<std::string>> pushed;
};

TEST_F(PassFriendPush, BetterRankTellsAtMostTenFriendsAfterThePlayerOnThePage) {
    board->stored = 100;
    board->friendScores = {5000, 4000, 300, 200, 150};  // rank 6 before the round
    // A second page: the player stands at index 2, not at its rank.
    board->page = {"x1", "x2", "me", "f1", "", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12"};
    playRound(1000);
    EXPECT_TRUE(phone().newHighScore());
    EXPECT_EQ(phone().newPosition(), 3);
    EXPECT_TRUE(phone().leaderBoardPositionImproved());
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0], (std::vector<std::string>{"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10"}));
}

TEST_F(PassFriendPush, NoBetterRankNoPushAndAQuitRoundBooksNothing) {
    board->stored = 2000;
    board->friendScores = {5000};
    board->page = {"f0", "me", "f1"};
    playRound(1500);
    EXPECT_FALSE(phone().newHighScore());
    EXPECT_FALSE(phone().leaderBoardPositionImproved());
    EXPECT_TRUE(pushed.empty());

    // Left from the pause panel: the zeroed round never reaches the board.
    hud->onGameStateChange("started");
    GemBoxModel::setScore(9000);
    phone().goBack();
    GemBoxModel::quitGameManual = true;
    frame(1100);
    hud->onGameStateChange("stop");
    GemBoxModel::quitGameManual = false;
    EXPECT_DOUBLE_EQ(board->stored, 2000);
    EXPECT_TRUE(pushed.empty());
}

TEST_F(PassFriendPush, PassedFriendsPickTable) {
    struct Case {
        std::vector<std::string> page;
        std::vector<std::string> want;
    };
    const std::vector<Case> cases = {
        {{"me", "a", "b"}, {"a", "b"}},
        {{"a", "me"}, {}},
        {{"a", "b"}, {}},  // the player is not on this page
        {{"a", "me", "", "b"}, {"b"}},
    };
    for (const auto& c : cases) EXPECT_EQ(qrx::passedFriends(c.page, "me"), c.want);
}

}  // namespace
