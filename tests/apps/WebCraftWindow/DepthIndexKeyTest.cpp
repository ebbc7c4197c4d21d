// The browser edition in a window reaches the depth index through the page's
// developer key Shift+F6, pressed on the keyboard: the page's friends are
// indexed two depths apart, the computer player at the bottom, and the page's
// console gets the index and the next friend down from depth 0.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "Engine/Classes/SocialNetwork.h"
#include "Engine/GlobalEngine.h"
#include "Game/Managers/SimulatedHostPage.h"
#include "Game/Managers/Viral/SocialLeaderboardManager.h"
#include "config/Global.h"
#include "support/ProcessReset.h"
#include "support/WebChain.h"
#include "support/WindowShot.h"

namespace {

using Json = nlohmann::ordered_json;
using qrxtest::WebChain;

/// The depth index's report among the page's console calls; null when none came.
Json depthReport(const qrx::SimulatedHostPage& page) {
    for (const auto& c : page.calls())
        if (c.name == "console.log" && c.args.is_array() && !c.args.empty() && c.args[0].is_array() &&
            !c.args[0].empty() && c.args[0][0] == "WebDebug.testSocialLeaderboard")
            return c.args[0];
    return nullptr;
}

class DepthIndexKey : public ::testing::Test, protected qrxtest::ProcessReset {
protected:
    void SetUp() override {
        if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
        if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no display";
    }
};

TEST_F(DepthIndexKey, ShiftF6IndexesThePagesFriendsByDepth) {
    WebChain chain(Json{{"launchParameters", {{"skipFtue", true}}}}, true);
    ASSERT_TRUE(chain.app) << chain.error;
    auto window = qrxtest::hiddenWindow(chain.stage);
    ASSERT_TRUE(window->ok()) << window->error();
    ASSERT_TRUE(chain.runUntil([] { return WebChain::homeShown(); }, 1500));
    WebChain::seedDraws();
    chain.settleLanding();
    const auto& sn = engine::GlobalEngine::socialNetwork;
    ASSERT_TRUE(sn);
    const auto friends = sn->getFriendUsers();
    ASSERT_GE(friends.size(), 2u);

    // F6 alone is another key's ("updateQyParams"): the index waits for Shift.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F6;
    SDL_PushEvent(&key);
    window->pollInput();
    for (int i = 0; i < 10; ++i) chain.frame();
    EXPECT_TRUE(depthReport(chain.page()).is_null());
    EXPECT_FALSE(qrx::Global::slbManager);

    key.key.keysym.mod = KMOD_LSHIFT;
    SDL_PushEvent(&key);
    window->pollInput();
    for (int i = 0; i < 10; ++i) chain.frame();
    const Json report = depthReport(chain.page());
    ASSERT_TRUE(report.is_array() && report.size() == 4) << report.dump();
    ASSERT_TRUE(qrx::Global::slbManager);
    const Json& index = report[1];
    EXPECT_EQ(index.value("2", ""), friends[0].uid());
    EXPECT_EQ(index.value("4", ""), friends[1].uid());
    EXPECT_EQ(index.value("30", ""), qrx::SocialLeaderboardManager::SLB_NPC_ID);
    EXPECT_EQ(report[2], "0");
    EXPECT_EQ(report[3], (Json{{"depth", 2}, {"uid", friends[0].uid()}})) << "the next friend down from depth 0";
    EXPECT_EQ(qrx::Global::slbManager->getUserIDByDepthX("2").value_or(""), friends[0].uid());
}

}  // namespace
