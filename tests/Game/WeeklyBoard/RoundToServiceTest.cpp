// The round's road to the score service: the stop of a finished round
// stores the week's best, submits it and asks for the friends' values.
#include "BoardFixture.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/Init/SceneClasses.h"
#include "config/ClassRegistry.h"
#include "config/GameClassFactory.h"
#include "shell/GameClassFactory_Android.h"

namespace {

using namespace weeklytest;
using qrx::GemBoxModel;

struct RoundToServiceTest : BoardFixture {
    RoundToServiceTest() {
        qrx::Player::blob()->setIsNew(false);
        qrx::GameClassFactory::setInstance<qrx::GameClassFactory_Android>();
        qrx::registerSceneClasses(qrx::ClassRegistry::instance());
        hud = qrx::GameClassFactory::getInstance().createInstanceByName<qrx::UI>("UI");
    }
    void playRound(int score) {
        hud->onGameStateChange("started");
        GemBoxModel::setScore(score);
        hud->onGameStateChange("over");
        frame(1100);
        hud->onGameStateChange("stop");
    }
    std::shared_ptr<qrx::UI> hud;
};

TEST_F(RoundToServiceTest, TheRoundsBestReachesTheService) {
    service.score.setValue(week(), "f1", 2500);
    logOn("me", {"f1"});
    ASSERT_TRUE(served("get", 2));
    playRound(1800);
    ASSERT_TRUE(served("set", 1));
    EXPECT_EQ(service.score.value(week(), "me"), Json(1800));
    for (const auto& s : service.score.sets()) EXPECT_TRUE(s["ok"].get<bool>()) << s.dump();
    // A lower round later in the week leaves the week's best where it was.
    const int sets = service.score.count("set");
    playRound(900);
    ASSERT_TRUE(served("set", sets + 1));
    EXPECT_EQ(service.score.value(week(), "me"), Json(1800));
    EXPECT_EQ(LeaderBoardManager::getInstance().getFriendQidsOrderByScore(), (std::vector<std::string>{"f1", "me"}));
    EXPECT_GE(service.score.count("getv2"), 5) << "the round end asks for the friends' scores";
}

}  // namespace
