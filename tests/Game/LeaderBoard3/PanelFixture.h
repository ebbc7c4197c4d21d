#pragma once
// The browser side-panel leaderboard over its shipped art on a headless
// 760x600 stage: a logged-in player with a real saved profile, friends known
// to the social network, the configuration's characters, the browser table
// that names the panel, and the stage stepped frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Engine/Classes/SocialNetwork.h"
#include "Engine/Classes/SocialNetworkUser.h"
#include "Engine/GlobalEngine.h"
#include "Game/Classes/DAPI.h"
#include "Game/Display/DialogArtSetup.h"
#include "Game/Display/HomeClasses.h"
#include "Game/Display/LeaderBoard3/LB3Flip.h"
#include "Game/Display/LeaderBoard3/LBHeadIconMgr.h"
#include "Game/Display/LeaderBoard3/LeaderBoard3.h"
#include "Game/Display/LeaderBoard3/LeaderBoard3BoardBase.h"
#include "Game/Display/LeaderBoard3/LeaderBoard3Items.h"
#include "Game/Init/LocalizationInit.h"
#include "Game/Player/PlayerFixture.h"
#include "config/ClassRegistry.h"
#include "config/GameConfig.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/ArtPackage.h"
#include "platform/art/SymbolRegistry.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/TextField.h"
#include "shell/GameClassFactory_Web.h"
#include "support/FileText.h"
#include "support/StageDriver.h"

namespace lb3test {

using qrx::LB3FriendData;
using qrx::LeaderBoard3;

/// The social network as the panel reads it: the player and the friends.
struct Network : engine::SocialNetwork {
    std::shared_ptr<engine::SocialNetworkUser> me;
    std::map<std::string, std::shared_ptr<engine::SocialNetworkUser>> friends;
    std::optional<std::string> getLoggedInUserId() const override {
        return me ? std::optional<std::string>(me->uid()) : std::nullopt;
    }
    std::shared_ptr<engine::SocialNetworkUser> getLoggedInUser() const override { return me; }
    std::shared_ptr<engine::SocialNetworkUser> getFriendById(const std::string& id) const override {
        auto it = friends.find(id);
        return it == friends.end() ? nullptr : it->second;
    }
    std::vector<std::string> getAppFriendsIds() const override {
        std::vector<std::string> out;
        for (const auto& [id, u] : friends)
            if (!notPlaying.count(id)) out.push_back(id);
        return out;
    }
    std::vector<engine::SocialNetworkUser> getFriendUsers() const override {
        std::vector<engine::SocialNetworkUser> out;
        for (const auto& [id, u] : friends) out.push_back(*u);
        return out;
    }
    /// Friends who do not play yet (the invitation's candidates).
    std::set<std::string> notPlaying;
};

inline std::shared_ptr<engine::SocialNetworkUser> user(double n, const std::string& name) {
    auto u = std::make_shared<engine::SocialNetworkUser>(n);
    u->name = name;
    u->picture = "https://pictures.test/" + u->uid() + ".png";
    return u;
}

struct PanelFixture : playertest::PlayerFixture {
    static constexpr const char* ME = "1000";
    explicit PanelFixture(int friends = 40) : driver(760, 600) {
        startUp();
        // The server clock is known, as after the first reply.
        engine::GlobalEngine::setInternalServerTime(
            std::floor(static_cast<double>(platform::Scheduler::current().clock().epochMs()) / 1000.0));
        engine::GlobalEngine::updateTimers();
        qrx::GameConfig().loadConfigWithText(R"(<Config>
  <BasicConfig name="NPC">
    <Property id="npc_1" name="Dana" xp="120" score="18500" icon="a.png" gender="female"/>
    <Property id="npc_2" name="Rolf" xp="340" score="32000" icon="b.png" gender="male"/>
  </BasicConfig>
</Config>)");
        qrx::LocalizationInit loc("en_US.xml", QRX_ASSETS_DIR);
        loc.execute();
        for (int i = 0; i < 10 && !engine::GlobalEngine::localizer; ++i) advance(16);
        qrx::DialogArtSetup::registerClasses();
        qrx::DialogArtSetup::installFonts("en_US");
        qrx::HomeClasses::install(qrx::ClassRegistry::instance());
        LeaderBoard3::registerArtClasses(platform::SymbolRegistry::getInstance());
        loadArt();
        qrx::GameClassFactory::resetInstance();
        qrx::GameClassFactory::setInstance<qrx::GameClassFactory_Web>();
        network = std::make_shared<Network>();
        network->me = user(1000, "Me");
        for (int i = 0; i < friends; ++i) network->friends[friendId(i)] = user(2000 + i, "Friend " + std::to_string(i));
        engine::GlobalEngine::socialNetwork = network;
        // Pictures answer when the test says so.
        auto& icons = qrx::LBHeadIconMgr::getInstance();
        icons.userLoader = [this](const std::string& uid, const std::string& url, auto done) {
            asked.push_back(uid + " " + url);
            pending.emplace_back(uid, std::move(done));
        };
        icons.packageLoader = icons.userLoader;
    }
    ~PanelFixture() override { engine::GlobalEngine::socialNetwork.reset(); }

    static void loadArt() {
        auto p = platform::ArtPackage::fromDescription(
            qrxtest::readFile(std::string(QRX_ASSETS_DIR) + "/rad_kalith_dialog/src/LeaderBoard3.json"));
        ASSERT_TRUE(p.ok()) << p.error().message;
        platform::ArtLibrary::getInstance().load(LeaderBoard3::ART_URL, p->write(true));
    }
    static std::string friendId(int i) { return std::to_string(2000 + i); }
    /// A power-up to unlock at 5000 gems: the kalith tab gains a goal row.
    static void withGoal() {
        qrx::GameConfig().loadConfigWithText(R"(<Config>
  <BasicConfig name="PowerUps">
    <Property name="FireBall" gem="10" hp="3" costType="gold" value="500" unlockType="kalithGem" unlockNumber="5000"/>
  </BasicConfig>
  <BasicConfig name="LevelAwardItems"><Property level="2"><Item name="coin" num="100"/></Property></BasicConfig>
</Config>)");
        qrx::GameConfig::HIGHEST_LEVEL = 5;
    }

    /// The panel as the home page makes it, on the stage.
    LeaderBoard3& open() {
        panel = LeaderBoard3::sharedInstance();
        EXPECT_TRUE(panel);
        driver.stage().addChild(panel);
        return *panel;
    }
    /// A weekly list in rank order: (id, value); "npc_*" ids are characters.
    static std::vector<qrx::DAPI::Entry> weekly(const std::vector<std::pair<std::string, double>>& rows) {
        std::vector<qrx::DAPI::Entry> out;
        for (size_t i = 0; i < rows.size(); ++i)
            out.push_back({rows[i].first, rows[i].second, static_cast<int>(i), rows[i].first.rfind("npc_", 0) == 0});
        return out;
    }
    /// `n` rows of friends with the player at rank `myRank` (1-based).
    static std::vector<qrx::DAPI::Entry> weeklyWithMeAt(int n, int myRank) {
        std::vector<std::pair<std::string, double>> rows;
        for (int i = 0, f = 0; i < n; ++i)
            rows.emplace_back(i + 1 == myRank ? std::string(ME) : friendId(f++), 10000 - 100 * i);
        return weekly(rows);
    }
    /// The ids on the visible weekly (or kalith) slots; "" for hidden ones.
    std::vector<std::string> visibleNames(bool kalith = false) {
        std::vector<std::string> out;
        for (int s = 0; s < 6; ++s) {
            platform::DisplayObject* row = kalith ? static_cast<platform::DisplayObject*>(panel->boardKalith()->row(s))
                                                  : panel->boardScore()->row(s);
            std::string name;
            if (row->visible()) {
                if (kalith) {
                    auto* b = panel->boardKalith()->row(s);
                    name = b->isGoalShown() ? "Goal" : b->fname->text();
                } else {
                    name = panel->boardScore()->row(s)->friendName->text();
                }
            }
            out.push_back(name);
        }
        return out;
    }
    /// Answers every picture asked for so far with a 40 x 40 picture of `argb`.
    void answerPictures(uint32_t argb = 0xFF3366CC) {
        auto waiting = std::move(pending);
        pending.clear();
        for (auto& [id, done] : waiting)
            done(std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(40, 40, true, argb)), id);
    }
    /// Clicks the centre of a part on the stage.
    void clickOn(const platform::DisplayObject& o) {
        const auto b = o.getBounds(&driver.stage());
        driver.click(b.x + b.width / 2, b.y + b.height / 2);
    }

    qrxtest::StageDriver driver;
    std::shared_ptr<Network> network;
    std::shared_ptr<LeaderBoard3> panel;
    std::vector<std::string> asked;
    std::vector<
        std::pair<std::string, std::function<void(std::shared_ptr<platform::DisplayObject>, const std::string&)>>>
        pending;
};

}  // namespace lb3test
