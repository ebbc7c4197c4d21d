// The level-up popup on its shipped art after a real round end: it shows the
// awards every level passed has already given and grants nothing itself;
// the round end queues it only when the level rose and popups may be asked for.
#include "Game/Classes/RoundRewards.h"
#include "Game/Display/Dialogs/LevelUp/LevelUpDialog_iOS_iPhone.h"
#include "Game/Display/ScreenClasses.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/Init/SceneClasses.h"
#include "Game/Managers/NativeServices.h"
#include "Game/Managers/PopupManager_iOS_iPhone.h"
#include "Game/Managers/TrackManager.h"
#include "Game/Score/ScoreFixture.h"
#include "config/ClassRegistry.h"
#include "config/Defines.h"
#include "config/GameClassFactory.h"
#include "norvo2/rad/buttons/QButton.h"
#include "norvo2/rad/lists/GridSkipList.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/native/ExtensionRegistry.h"
#include "shell/GameClassFactory_Android.h"
#include "support/TestWiring.h"
#include "vek/AirVek.h"
#include "vek/SimulatedDeviceSide.h"

namespace {

using qrx::LevelUpDialog_iOS_iPhone;

// Tests the level-up popup and the HUD's round end against the player's real record, on simulated
// time. One path pays a round through RoundRewards and then fills or shows the popup, whose
// numbers come from what that round left behind. The other sends game states to the HUD, or runs a
// level check, and reads the queues and marks that result. The HUD lives in Global::ui, so these
// tests call phoneHud first.
struct LevelUpTest : scoretest::ScreenFixture {
    LevelUpTest() : ScreenFixture({"ShareButton", "PopupDialog"}) {}
    qrx::RoundGrant roundOf(int xp) {
        qrx::RoundResult r;
        r.kaliths = xp;
        return qrx::RoundRewards::grant(r);
    }
    /// The phone HUD controller, made as the board scene makes it, as the game's.
    qrx::UI_iOS_iPhone& phoneHud() {
        // The factory instance and the class registrations must be in place before "UI" is created
        // by name, since that name is turned into a concrete class through them.
        qrx::GameClassFactory::setInstance<qrx::GameClassFactory_Android>();
        qrx::registerSceneClasses(qrx::ClassRegistry::instance());
        qrx::registerDialogClasses(qrx::ClassRegistry::instance());
        qrx::Global::ui = qrx::GameClassFactory::getInstance().createInstanceByName<qrx::UI>("UI");
        return dynamic_cast<qrx::UI_iOS_iPhone&>(*qrx::Global::ui);
    }
    // This body runs before the ScreenFixture destructor, so the global lets go of the HUD while
    // the fixture's parts still exist.
    ~LevelUpTest() override { qrx::Global::ui = nullptr; }
};

TEST_F(LevelUpTest, ItShowsTheAwardsOfEveryLevelPassedAndGrantsNothing) {
    auto popup = make<LevelUpDialog_iOS_iPhone>("LevelUpDialog_iOS_iPhone");
    ASSERT_NE(popup, nullptr);
    for (auto* p : {&popup->titleContainer, &popup->tipContainer, &popup->listHCenter}) EXPECT_NE(*p, nullptr);
    // levelTxt, tipTxt, rewardList and close_Btn are dereferenced below, so a missing one must end
    // the test here; the containers above are only looked for.
    ASSERT_NE(popup->levelTxt, nullptr);
    ASSERT_NE(popup->tipTxt, nullptr);
    ASSERT_NE(popup->rewardList, nullptr);
    ASSERT_NE(popup->shareButton, nullptr);
    ASSERT_NE(popup->close_Btn, nullptr);
    EXPECT_EQ(popup->close_Btn->text(), localizer->t("Dialogs", "UI_Dialog_Close"));

    roundOf(260);  // level 1 to 3: the awards of levels 2 and 3
    // Read after the round has paid, so a difference later on can only come from the popup.
    const double gold = player().gold(), energy = player().energy();
    popup->setData({});
    EXPECT_DOUBLE_EQ(player().gold(), gold) << "the popup granted again";
    EXPECT_DOUBLE_EQ(player().energy(), energy);
    EXPECT_EQ(popup->levelTxt->text(), "3");
    EXPECT_EQ(popup->tipTxt->text(), localizer->t("Dialogs", "UI_Dialog_LevelUp_Desc", {{"level", 3}}));
    // The line above compares two results of the same lookup and would pass with the level left
    // unfilled; this one proves that the 3 is in the text.
    EXPECT_NE(popup->tipTxt->text().find('3'), std::string::npos);
    const auto& shown = popup->shownAwards();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].name, "coin");
    // Level 2 gives 140 and level 3 gives 160, merged under one name: 300, which the list cell
    // must show as X300.
    EXPECT_EQ(shown[0].num, 140 + 160);
    EXPECT_EQ(shown[1].name, "energy");
    EXPECT_EQ(shown[2].name, "time_10");
    ASSERT_EQ(popup->rewardList->m_items.size(), 3u);
    popup->rewardList->m_items[0]->generateItem();
    auto item = std::dynamic_pointer_cast<platform::MovieClip>(popup->rewardList->m_items[0]->item);
    ASSERT_NE(item, nullptr);
    auto num = std::dynamic_pointer_cast<platform::TextField>(item->getChildByName("numTxt"));
    ASSERT_NE(num, nullptr);
    EXPECT_EQ(num->text(), "X300");
}

TEST_F(LevelUpTest, ShareOrOkByWhetherThePlayerIsNew) {
    auto popup = make<LevelUpDialog_iOS_iPhone>("LevelUpDialog_iOS_iPhone");
    ASSERT_NE(popup, nullptr);
    // 120 experience passes the 100 that level 2 needs but stays below level 3, hence the 2 looked
    // for in the caption.
    roundOf(120);
    popup->setData({});
    popups().showDialog(popup);
    EXPECT_EQ(popup->shareButton->text(), localizer->t("Dialogs", "LUD_Button_Text_Share"));
    int posts = 0;
    LevelUpDialog_iOS_iPhone::hooks().publishFeed.install(
        qrxtest::wiringKey(), [&](LevelUpDialog_iOS_iPhone& d, const std::string& name, const std::string& caption,
                                  const std::string&, const std::string& image) {
            ++posts;
            EXPECT_FALSE(name.empty());
            EXPECT_NE(caption.find('2'), std::string::npos) << caption;
            EXPECT_NE(image.find("LEVEL_UP.png"), std::string::npos);
            d.close();
        });
    run(600);
    popup->shareButton->click();
    EXPECT_EQ(posts, 1);
    EXPECT_FALSE(popups().hasActiveDialog()) << "the post closed the popup";
    // The popup stops being the active dialog at once but keeps its display parent until the
    // slide-out ends, so the two checks need time between them.
    run(600);
    EXPECT_EQ(popup->parent(), nullptr) << "off the display after its slide-out";

    qrx::Player::blob()->setIsNew(true);
    // The same popup is shown again without a new setData, so the label has to be chosen when it
    // is shown: Share before, OK now.
    popups().showDialog(popup);
    EXPECT_EQ(popup->shareButton->text(), localizer->t("Dialogs", "LUD_Button_Text_OK"));
    run(600);
    popup->shareButton->click();
    EXPECT_EQ(posts, 1) << "a new player's OK posts nothing";
    EXPECT_FALSE(popups().hasActiveDialog());
}

// The round end queues the level-up popup (and the invite from level 4) only
// when the level rose; in quiet mode nothing is queued and no flag is set.
TEST_F(LevelUpTest, TheRoundEndQueuesTheLevelUpWhenTheLevelRose) {
    auto& phone = phoneHud();
    auto hud = qrx::Global::ui;
    auto& popups = qrx::PopupManager::getInstance();
    ASSERT_NE(dynamic_cast<qrx::PopupManager_iOS_iPhone*>(&popups), nullptr);
    struct Case {
        const char* name;
        int xp;
        bool quietLeft;
        size_t queued;
    } cases[] = {{"no level-up", 10, false, 0},
                 {"one level", 100, false, 1},
                 {"to level 4: the invite too", 500, false, 2},
                 {"left quiet by another owner", 1000, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to level 1 for the next row, but the paid marks stay. Level 2 is paid in the second
        // row and passed again in the third, which still queues: the rise in level counts, not the
        // awards.
        record().setXp(0);
        record().setKeyValue("level", 1);
        if (c.quietLeft) popups.pushState(qrx::PopupManager::QUIET);
        hud->onGameStateChange("started");
        qrx::GemBoxModel::kalithGemNumber = c.xp;
        hud->onGameStateChange("over");
        frame(1100);
        hud->onGameStateChange("stop");
        // The queue may be null when nothing was put in it, which counts as 0.
        auto q = popups.queue(qrx::PopupManager_iOS_iPhone::LANDING_SCREEN_BACK_SECOND);
        EXPECT_EQ(q ? q->size() : 0u, c.queued);
        EXPECT_EQ(phone.havePopupQueueSecond(), c.queued > 0);
        // The first queue is the week's board's (a first round is the week's best).
        auto first = popups.queue(qrx::PopupManager::LANDING_SCREEN_BACK);
        EXPECT_EQ(phone.havePopupQueue(), first && !first->empty());
        if (c.queued > 0) {
            EXPECT_EQ(q->front().type, qrx::PopupManager::LEVEL_UP);
        }
        if (c.quietLeft) popups.popState();
    }
}

// Every level check sets or clears the HUD's level-up mark, which the
// score dialog and the round's popups read; the tutorial's experience step
// checks outside a round. A level-up also tells telemetry the level reached.
TEST_F(LevelUpTest, EveryLevelCheckSetsOrClearsTheMarkAndALevelUpTellsTheLevel) {
    qrx::Defines::IsRunOnDevice = true;
    auto device = std::make_shared<vek::SimulatedDeviceSide>();
    // The simulated device is installed under the extension's id before startKit runs, and
    // tracking is started only once the kit is up.
    platform::ExtensionRegistry::getInstance().install(vek::AirVek::EXTENSION_ID, device);
    ASSERT_TRUE(qrx::NativeServices::startKit());
    qrx::TrackManager::getInstance().init("24");
    auto& hud = phoneHud();
    // Reads the device's whole call record afresh, so the list grows from row to row: 3 after the
    // first, still 3 after the next two, then 3 and 4.
    auto levels = [&] {
        std::vector<std::string> out;
        for (const auto& c : device->calls())
            if (c.function == "track_milestoneWithOptionalArgs") {
                auto args = nlohmann::json::parse(c.args.at(0).dump());
                // The argument may be a JSON text inside a JSON string; that case is parsed a
                // second time before the fields are read.
                if (args.is_string()) args = nlohmann::json::parse(args.get<std::string>());
                if (args["milestone"] == "level") out.push_back(args["value"].get<std::string>());
            }
        return out;
    };
    // The rows build on each other and must keep their order: the second expects the mark the
    // first one set, and told lists the levels reported so far.
    struct Case {
        const char* name;
        int levelBefore;
        double xp;
        bool levelUp, marked;
        std::vector<std::string> told;
    } cases[] = {
        {"to level 3", 1, 300, true, true, {"3"}},
        {"no experience: the mark stays", 3, 0, false, true, {"3"}},
        {"the level it is at: cleared", 3, 300, false, false, {"3"}},
        {"over two levels at once: one mark, the highest", 1, 500, true, true, {"3", "4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The level to compare against is set by hand: 500 experience with 1 here is a rise to 4,
        // while 300 with 3 is none.
        qrx::Global::preciousLevel = c.levelBefore;
        record().setKeyValue("xp", c.xp);
        EXPECT_EQ(player().checkLevelUp(), c.levelUp);
        EXPECT_EQ(hud.needLevelUp(), c.marked);
        EXPECT_EQ(levels(), c.told);
    }
    qrx::Defines::IsRunOnDevice = false;
}

}  // namespace
