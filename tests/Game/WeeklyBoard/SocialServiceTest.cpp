// Headless, against our social service: the round's best reaches the
// service, the seeded friends fill the board, and a gift accepted in the
// inbox arrives in the data service as a reward of what it holds.
#include "Engine/Config.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/Init/SceneClasses.h"
#include "Game/Managers/InboxManager.h"
#include "MscFixture.h"
#include "config/ClassRegistry.h"
#include "config/GameClassFactory.h"
#include "platform/display/StageWebView.h"
#include "shell/GameClassFactory_Android.h"
#include "support/SocialTestService.h"

namespace {

using namespace weeklytest;
using qrx::GemBoxModel;

// Game and service run in one process. The ids, user key and token are copied from the service's
// seeded state, so both sides speak of the same player without fixed values in the test.
struct SocialServiceTest : BoardFixture {
    SocialServiceTest()
        : social([] {
              qrxtest::SocialTestService::Options o;
              // The client's own constant is handed to the service, so both sides work with the
              // same value.
              o.appConstant = qrx::BaseMobileRequest::appConstant();
              // Monday 07:00 UTC, two days before `WED_0700`.
              o.now = WED_0700 - 2 * 86400;
              return o;
          }()) {
        qrx::Defines::appUrl = social.appUrl();
        engine::Config::MSC_BASE_URL = social.url("/msc/");
        social.withState([this](qrxtest::SocialState& s) {
            me = s.me.qid;
            userKey = s.userKey;
            token = s.authToken;
            for (const auto& f : s.friends)
                if (f.plays) friends.push_back(f.qid);
            // `withState` hands on whatever the callable returns, which the tests below use to
            // read values. Here the result is ignored.
            return 0;
        });
        side->on("misocial_getUserSession", [this](const platform::NativeLink&, const auto&) {
            return nlohmann::ordered_json(Json{{"authToken", token}, {"authTokenExpiry", "4102444800"}}.dump());
        });
        side->on("misocial_isFacebookSessionValid",
                 [](const platform::NativeLink&, const auto&) { return nlohmann::ordered_json(true); });
        // The scripted side has to be in place before `AirVek` is initialised on the next line.
        platform::ExtensionRegistry::getInstance().install(vek::AirVek::EXTENSION_ID, side);
        vek::AirVek::initialize();
        qrx::Player::blob()->setIsNew(false);
        qrx::GameClassFactory::setInstance<qrx::GameClassFactory_Android>();
        qrx::registerSceneClasses(qrx::ClassRegistry::instance());
        hud = qrx::GameClassFactory::getInstance().createInstanceByName<qrx::UI>("UI");
    }
    ~SocialServiceTest() override { social.server().stop(); }
    /// The player logs on with the service's user key (the phone's anonymous id).
    void logOnAsSeeded() {
        logOn(me, friends);
        qrx::QIDManager::setStringIntoKeyChain("userkey", userKey);
    }
    size_t scoreCalls() {
        size_t n = 0;
        // The comparison adds 1 for a score call and 0 for any other.
        for (const auto& c : social.calls()) n += c.controller == "Score";
        return n;
    }
    bool until(const std::function<bool()>& f) { return qrxtest::pumpNetworkUntil(f) && settle(); }
    qrxtest::SocialTestService social;
    std::string me, userKey, token;
    std::vector<std::string> friends;
    std::shared_ptr<platform::ScriptedNativeSide> side = std::make_shared<platform::ScriptedNativeSide>();
    std::shared_ptr<qrx::UI> hud;
};

TEST_F(SocialServiceTest, TheRoundsBestReachesTheService) {
    qrx::QIDManager::setStringIntoKeyChain("userkey", userKey);
    logOnAsSeeded();
    // Waits for the score queries that follow the login, since the board is read right after.
    ASSERT_TRUE(until([&] { return scoreCalls() >= 5; }));
    // The seeded friends of this week are on the board, ranked.
    EXPECT_EQ(board().getFriendQidsOrderByScore().size(), 20u);
    EXPECT_GT(board().getScoreByQid(friends[0]), 0);
    hud->onGameStateChange("started");
    // High enough to beat the seeded friends, so the player must come first at the end.
    GemBoxModel::setScore(98765);
    hud->onGameStateChange("over");
    frame(1100);
    // The finished round is submitted at the stop, so the states have to come in the order
    // started, over, stop.
    hud->onGameStateChange("stop");
    const auto metric = social.weekMetric();
    // The wait asks with `count` because reading through `[]` would itself create an entry of 0
    // for the player. Only once the entry exists is its value read below.
    ASSERT_TRUE(until(
        [&] { return social.withState([&](qrxtest::SocialState& s) { return s.values[metric].count(me) > 0; }); }));
    EXPECT_EQ(social.withState([&](qrxtest::SocialState& s) { return s.values[metric][me]; }), 98765);
    EXPECT_EQ(board().getMyRankByScore(), 1);
}

// Follows a gift from the page to the player's data: the login loads the inbox with three waiting,
// opening the first link accepts one, and the service writes the reward.
TEST_F(SocialServiceTest, AnAcceptedGiftBecomesARewardOfItsContent) {
    logOnAsSeeded();
    auto& inbox = qrx::InboxManager::getInstance();  // started by the login
    ASSERT_TRUE(until([&] { return inbox.count == 3; }));
    auto view = inbox.webView();
    ASSERT_FALSE(view->links().empty());
    view->navigate(view->links()[0].href);
    // The new count comes from the page that answers the accept, so the service has dealt with the
    // gift by the time the deltas are read.
    ASSERT_TRUE(until([&] { return inbox.count == 2; }));
    const auto deltas = social.dataService()->deltas(me);
    // Exactly one entry, so the gift is credited once.
    ASSERT_EQ(deltas.size(), 1u);
    // The reward keeps item and amount apart, energy and 3, where the gift calls use a single name
    // such as energy_3. Should `bytes` be missing, the empty default does not parse and the test
    // fails.
    EXPECT_EQ(Json::parse(deltas[0].value("bytes", "")),
              (Json{{"dataClassName", "Game.Models::RewardDeltaBlob"}, {"itemName", "energy"}, {"itemCount", 3}}))
        << deltas[0].dump();
}

}  // namespace
