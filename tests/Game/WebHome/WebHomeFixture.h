/*
 * Puts the browser home page on a test stage. The constructor works in a fixed order: friends,
 * then the embeds factory, then the art packages, then the UI manager and the UI that depend on
 * them. A test then sets scores with weekly() or fixes the random numbers, calls openHome(), and
 * moves the clock on with run(). Much of this state sits in process-wide globals, so the
 * destructor clears the random source, UI, UI manager and factory before the next test builds its
 * own.
 */
#pragma once
// The browser home on the browser friends' stage: the shipped browser
// packages of the home, the selection and the friend selectors, numbered
// friends who all play, and the home page on the HUD controller.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "Game/Classes/DAPI.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Display/Dialogs/hud/HUD.h"
#include "Game/Display/McHome_Web.h"
#include "Game/Display/UIManager.h"
#include "config/MathUtil.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/ArtPackage.h"
#include "platform/time/Scheduler.h"
#include "shell/GameEmbedsFactory.h"
#include "support/BrowserFriendsStage.h"
#include "support/FileText.h"
#include "support/PlayerConfig.h"
#include "support/TestWiring.h"

namespace webhometest {

/// The selectors' items, weekly prizes of 2 x 50 coins, 1 x 1500 cash and an
/// item without an amount, two friend-in-dirt characters and one board character.
inline const std::string CONFIG = qrxtest::playerConfig(R"(<BasicConfig name="GameSettings">
  <Property key="StartingGold" value="1000"/>
  <Property key="StartingCash" value="15"/>
  <Property key="StartingEnergy" value="25"/>
  <Property key="StartingEnergyMax" value="25"/>
</BasicConfig>
<BasicConfig name="GameItems">
  <Property name="coin" type="coin" num="1"/>
  <Property name="cash" type="cash" num="1" icon_80="images/items/cash_80.png"/>
  <Property name="energy" type="energy" num="1" icon_80="images/items/energy_80.png"/>
  <Property name="coin_50" type="coin" num="50" icon="images/items/coin_50.png"/>
  <Property name="cash_1500" type="cash" num="1500"/>
  <Property name="lucky_charm" type="coin"/>
  <Property name="friend_in_dirt" type="friend_in_dirt" num="1" textAskMFSTitle="AskMFSTitle_friend_in_dirt" textAskMFSDesc="AskMFSDesc_friend_in_dirt"/>
</BasicConfig>
<BasicConfig name="WeeklyPrizes">
  <Property rank="1"><Item name="coin_50" num="2"/><Item name="cash" num="9"/></Property>
  <Property rank="2"><Item name="cash_1500" num="1"/></Property>
  <Property rank="3"><Item name="lucky_charm" num="3"/></Property>
</BasicConfig>
<BasicConfig name="SendGiftPrizes">
  <Property name="default"><Item name="coin" num="200" acceptNeeded="1" mcName="incentiveIconCoin"/></Property>
</BasicConfig>
<BasicConfig name="NPC">
  <Property id="npc_1" name="Digger Dana" xp="120" score="18500" icon="images/npc/npc_1.png" gender="female"/>
</BasicConfig>
<BasicConfig name="NPC_SOCIAL_FID">
  <Property id="npc_fid_1" name="Digger Dana" icon="images/npc/npc_1.png" gender="female" seenFlag="seen_npc_fid_1"/>
  <Property id="npc_fid_2" name="Rocky Rolf" icon="images/npc/npc_2.png" gender="male" seenFlag="seen_npc_fid_2"/>
</BasicConfig>
)");

/// The friends play the game; the player is "100".
class AppFriends : public qrxtest::NumberedFriends {
public:
    // The id for the player's own row in a weekly() list; getLoggedInUserId() answers with it too.
    static constexpr const char* ME = "100";
    std::optional<std::string> getLoggedInUserId() const override { return std::string(ME); }
    // Built from `users` at the time of the call, so a friend added through `net` after
    // construction is in the next answer. The order is that of `users`, and nobody is filtered
    // out.
    std::vector<std::string> getAppFriendsIds() const override {
        std::vector<std::string> out;
        for (const auto& u : users) out.push_back(u.uid());
        return out;
    }
};

// Reads the package's JSON description from the source assets: "play" gives
// <QRX_ASSETS_DIR>/rad_kalith_dialog/web/play.json. The text still has to pass through load()
// before the art library knows it.
inline std::string webArt(const std::string& package) {
    return qrxtest::readFile(std::string(QRX_ASSETS_DIR "/rad_kalith_dialog/web/") + package + ".json");
}

// The count has a default, so TEST_F can use this fixture as it is; a derived fixture passes its
// own number to start with friends in place.
struct WebHomeFixture : ::testing::Test, qrxtest::BrowserFriendsStage {
    // Each name serves twice: as the JSON file that webArt() reads and as the .qxa path that
    // load() registers. A page or dialog whose art is not listed here needs its package added.
    static constexpr const char* PACKAGES[] = {"play",
                                               "SettingsMenu",
                                               "SocialFriendsInDirtBar",
                                               "AspirationDialog",
                                               "TryToPassFriend",
                                               "TryToWinWeeklyPrize",
                                               "TryToLevelUp",
                                               "TryToCollectSuperKalith",
                                               "PowerUpSelectionDialog",
                                               "powerUpTip"};

    // The base class is built before `net`, so `friends` is already set when it is cast. The
    // unchecked cast holds because the object handed to the base is the AppFriends made here.
    explicit WebHomeFixture(int numFriends = 0)
        : BrowserFriendsStage(CONFIG, {"ShareButton", "MFS", "MFS_Wall", "sendGiftInGame"},
                              std::make_shared<AppFriends>()),
          net(std::static_pointer_cast<AppFriends>(friends)) {
        // Numbering starts at 1: a count of 3 adds "Friend 1", "Friend 2" and "Friend 3", and 0
        // adds nobody.
        for (int i = 1; i <= numFriends; ++i) net->add("Friend " + std::to_string(i), i);
        // Comes before the getInstance() call below, which takes its embeds from the factory
        // chosen here.
        qrx::GameEmbedsFactory::setInstance<qrx::GameEmbedsFactory_800x480>();
        qrx::GameEmbedsFactory::installBundleMaker(qrxtest::wiringKey());
        qrx::EmbeddedArt::assetsClass().push_back(qrx::GameEmbedsFactory::getInstance().assetEmbeds());
        for (const char* pkg : PACKAGES) load(pkg, webArt(pkg));
        load("HUD", webArt("HUD"));  // the browser resource bar
        qrx::Global::uiManager = std::make_shared<qrx::UIManager>();
        // The packages are in: the registry builds each class from them.
        qrx::Global::uiManager->RAD_DIALOG_CLASSES_MAP.clear();
        // Held by the fixture and by the global at once, so resetting the global in the destructor
        // does not yet destroy the UI; the member lets go of it afterwards.
        ui = std::make_shared<qrx::UI>();
        qrx::Global::ui = ui;
        // Index 1 places the UI just above the stage's bottom child, which therefore has to exist
        // already.
        driver.stage().addChildAt(ui, 1);
        // With a round costing 5 (set below), 25 energy is enough for five rounds.
        record().setEnergy(25);
        qrx::GameConfig::ENERGY_SPENT_FOR_SINGLE_ROUND = 5;
    }
    // The body runs before the members and the stage base are destroyed, so the globals are
    // already empty when `page` and `ui` release their objects.
    ~WebHomeFixture() override {
        qrx::MathUtil::setRuntimeRandomSource(nullptr);
        qrx::Global::ui.reset();
        qrx::Global::uiManager.reset();
        qrx::GameEmbedsFactory::resetInstance();
    }

    /// Frames until `ms` of the clock have passed.
    void run(int64_t ms) {
        // The end is taken from the platform clock, not from a number of frames, so the loop
        // relies on the steps moving that clock. The last step may overshoot the end a little, and
        // 0 ms runs no frame at all.
        const int64_t end = platform::getTimer() + ms;
        while (platform::getTimer() < end) {
            frame(0);
            driver.step();
        }
    }
    // Returns void because ASSERT_TRUE needs that. A bad description fails the test and leaves
    // this function, but the constructor carries on with the next package.
    void load(const std::string& pkg, const std::string& description) {
        auto p = platform::ArtPackage::fromDescription(description);
        ASSERT_TRUE(p.ok()) << pkg << ": " << p.error().message;
        // The parsed description is written out as package bytes and loaded from those, so the
        // library takes it in package form under a path such as
        // "assets/rad_kalith_dialog/web/play.qxa".
        platform::ArtLibrary::getInstance().load("assets/rad_kalith_dialog/web/" + pkg + ".qxa", p->write(true));
    }
    /// The home page as the HUD controller makes it, shown.
    qrx::McHome_Web& openHome(bool refresh = true) {
        // The page is handed to the UI before it is shown, and then gets a second of clock time to
        // settle. The returned reference lives on through `page`; a second call replaces that
        // page, so don't keep an old reference across calls.
        page = std::make_shared<qrx::McHome_Web>();
        ui->setHomePage(page);
        page->show(refresh);
        run(1000);
        return *page;
    }
    // T appears only in the return type, so the caller has to spell it out next to the class name.
    template <class T>
    std::shared_ptr<T> shared(const char* cls) {
        return qrx::UIManager::getInstance().getSingleDialogAs<T>(cls);
    }
    /// This week's board: the player and the friends at these scores.
    static void weekly(const std::vector<std::pair<std::string, double>>& scores) {
        // Starts as an explicit array, so an empty score list arrives as [] and not as null. The
        // list goes straight to the query's completion handler, with no request made here, and the
        // rows keep the caller's order.
        nlohmann::json list = nlohmann::json::array();
        for (const auto& [qid, v] : scores) list.push_back({{"qid", qid}, {"value", v}});
        qrx::DAPI::onLeaderboardQueryComplete(qrx::DAPI::getLeaderboardScoreMetric(), list);
    }
    /// The runtime's random numbers answer these values in turn.
    static void randoms(std::vector<double> values) {
        // The position sits behind a shared pointer so that copies of the callable go on from the
        // same place. The values wrap round: {0.1, 0.9} answers 0.1, 0.9, 0.1 and so on. The list
        // must not be empty, as the index is taken modulo its size.
        auto i = std::make_shared<size_t>(0);
        qrx::MathUtil::setRuntimeRandomSource([values, i] { return values[(*i)++ % values.size()]; });
    }

    // The same object as the base's `friends`, typed so that tests can reach AppFriends directly.
    std::shared_ptr<AppFriends> net;
    std::shared_ptr<qrx::UI> ui;
    // Null until openHome() has run.
    std::shared_ptr<qrx::McHome_Web> page;
};

}  // namespace webhometest
