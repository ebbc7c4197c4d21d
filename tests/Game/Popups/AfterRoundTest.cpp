// The popups after a round as a real round end asks for them: what the
// HUD controller queues from the week's board and the level, in which order
// the scheduler then shows them on their art, and the thank-you popup that
// holds the round's grant until it closes, or does not hold it when it
// cannot be had.
#include <gtest/gtest.h>

#include "Game/Display/Dialogs/Popup/PopupExceedFriend_iOS_iPhone.h"
#include "Game/Display/Dialogs/Popup/PopupNewHighScore_iOS_iPhone.h"
#include "Game/Display/Dialogs/Popup/PopupNewRank_iOS_iPhone.h"
#include "Game/Display/Dialogs/Popup/PopupThankFriends_iOS_iPhone.h"
#include "Game/Display/HomeParts.h"
#include "Game/Display/ScreenClasses.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/Init/SceneClasses.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "Game/Managers/PopupManager_iOS_iPhone.h"
#include "Game/Popups/PopupsFixture.h"
#include "config/ClassRegistry.h"
#include "config/GameClassFactory.h"
#include "platform/display/TextField.h"
#include "shell/GameClassFactory_Android.h"
#include "support/ProcessReset.h"

namespace {

/// A week's board with friends: the player's rank before and after the
/// round's score is booked, and the page of ids in board order.
struct FriendsBoard : qrx::LeaderBoardManager {
    double best = -1;
    int before = 1, after = 1;
    std::vector<std::string> page;
    bool booked = false;
    double myScore() const override { return best; }
    void setMyScore(double s) override { booked = true, best = std::max(best, s); }
    int getMyRankByScore() const override { return booked ? after : before; }
    std::vector<std::string> getFriendQidsOrderByScore() const override { return page; }
    std::string myQid() const override { return "me"; }
};

struct AfterRoundTest : popuptest::PopupsFixture {
    AfterRoundTest() {
        qrx::GameClassFactory::setInstance<qrx::GameClassFactory_Android>();
        qrx::registerSceneClasses(qrx::ClassRegistry::instance());
        qrx::registerDialogClasses(qrx::ClassRegistry::instance());
        hud = qrx::GameClassFactory::getInstance().createInstanceByName<qrx::UI>("UI");
        qrx::Global::ui = hud;  // as the board scene makes it: the player's level check marks it
    }
    ~AfterRoundTest() override { qrx::Global::ui = nullptr; }
    /// One booked round: started, over with `score` and `xp`, its stop.
    void playRound(int score, int xp, const std::vector<std::string>& friends = {}) {
        hud->onGameStateChange("started");
        qrx::GemBoxModel::setScore(score);
        qrx::GemBoxModel::kalithGemNumber = xp;
        qrx::GemBoxModel::friendUidsToThank = friends;
        hud->onGameStateChange("over");
    }
    void stop() { hud->onGameStateChange("stop"); }
    static std::vector<std::string> types(const char* queue) {
        std::vector<std::string> out;
        if (auto q = qrx::PopupManager::getInstance().queue(queue))
            for (const auto& r : *q) out.push_back(r.type + (r.para.empty() ? "" : " " + r.para.dump()));
        return out;
    }
    std::shared_ptr<qrx::UI> hud;
};

TEST_F(AfterRoundTest, TheRoundEndQueuesByTheBoardAndTheLevelAndTheSchedulerShowsThemInOrder) {
    using Q = std::vector<std::string>;
    struct Case {
        const char* name;
        double best;
        int before, after;
        Q page;
        int xp;
        Q first, second, shown;
    } cases[] = {
        {"below the week's best", 90000, 1, 1, {}, 10, {}, {}, {}},
        {"the first best of the week", -1, 1, 1, {"me"}, 10, {"NEW_HIGH_SCORE 5000"}, {}, {"NewHighScore"}},
        {"past a friend to first place",
         4000,
         2,
         1,
         {"me", "ann", "bob"},
         10,
         {"NEW_HIGH_SCORE 5000", "EXCEED_FRIEND [\"ann\"]", "SPECIAL_POSITION 1"},
         {},
         {"NewHighScore", "ExceedFriend", "NewRank"}},
        {"past a friend, off the podium",
         4000,
         6,
         5,
         {"a", "b", "c", "d", "me", "eve"},
         10,
         {"NEW_HIGH_SCORE 5000", "EXCEED_FRIEND [\"eve\"]"},
         {},
         {"NewHighScore", "ExceedFriend"}},
        {"to third place with nobody below",
         4000,
         4,
         3,
         {"a", "b", "me"},
         10,
         {"NEW_HIGH_SCORE 5000", "SPECIAL_POSITION 3"},
         {},
         {"NewHighScore", "NewRank"}},
        {"a level and past level 4", 90000, 1, 1, {}, 500, {}, {"LEVEL_UP", "INVITE_FRIENDS true"}, {}},
        {"a best at level 4: the rating prompt last",
         -1,
         1,
         1,
         {},
         500,
         {"NEW_HIGH_SCORE 5000"},
         {"LEVEL_UP", "INVITE_FRIENDS true", "RATE_PROMPT"},
         {"NewHighScore"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto board = std::make_unique<FriendsBoard>();
        board->best = c.best, board->before = c.before, board->after = c.after, board->page = c.page;
        qrxtest::ScopedInstall<qrx::LeaderBoardManager> install(std::move(board));
        record().setXp(0);
        record().setKeyValue("level", 1);
        playRound(5000, c.xp);
        frame(1100);
        stop();
        EXPECT_EQ(types(qrx::PopupManager::LANDING_SCREEN_BACK), c.first);
        EXPECT_EQ(types(qrx::PopupManager_iOS_iPhone::LANDING_SCREEN_BACK_SECOND), c.second);
        auto& phone = dynamic_cast<qrx::UI_iOS_iPhone&>(*hud);
        EXPECT_EQ(phone.havePopupQueue(), !c.first.empty());
        EXPECT_EQ(phone.havePopupQueueSecond(), !c.second.empty());

        // The scheduler shows the first queue one popup at a time, in its order.
        qrx::PopupManager::getInstance().show(qrx::PopupManager::LANDING_SCREEN_BACK);
        Q shown;
        for (int i = 0; i < 5 && popups().hasActiveDialog(); ++i) {
            auto active = std::dynamic_pointer_cast<qrx::PopupDialog>(popups().getActiveDialog());
            ASSERT_NE(active, nullptr);
            shown.push_back(active->dialogName());
            if (auto rank = std::dynamic_pointer_cast<qrx::PopupNewRank_iOS_iPhone>(active)) {
                EXPECT_EQ(rank->titleTxt->text(),
                          localizer->t("Dialogs", "UI_Dialog_GoodPosition_Title", {{"rank", rank->rank()}}));
            }
            if (auto score = std::dynamic_pointer_cast<qrx::PopupNewHighScore_iOS_iPhone>(active)) {
                EXPECT_EQ(score->scoreTxt->text(), "5,000");
            }
            run(600);
            active->close_Btn->click();
            run(600);
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_FALSE(popups().hasActiveDialog());
        qrx::PopupManager::getInstance().clearAll();
    }
}

// The grant of a round with friends dug up waits for the thank-you popup's
// close; without the popup it comes as for any round, once either way.
TEST_F(AfterRoundTest, TheThankYouPopupHoldsTheGrantAndItsAbsenceDoesNot) {
    auto popup = make<qrx::PopupThankFriends_iOS_iPhone>("PopupThankFriends_iOS_iPhone");
    ASSERT_NE(popup, nullptr);
    for (bool available : {false, true}) {
        SCOPED_TRACE(available ? "the popup is there" : "no popup to be had");
        qrx::HomeParts::get().dialog = [&](const std::string& name) -> std::shared_ptr<norvo2::QBaseDialog> {
            return available && name == "PopupThankFriends_iOS_iPhone" ? popup : nullptr;
        };
        const double gold = player().gold();
        playRound(100, 5, {"ann", "bob"});
        frame(1100);
        if (available) {
            EXPECT_DOUBLE_EQ(player().gold(), gold) << "granted under the popup";
            ASSERT_EQ(popup->parent(), layer.get());
            EXPECT_EQ(popup->friends(), (std::vector<std::string>{"ann", "bob"}));
            run(600);
            popup->close_Btn->click();
            popup->close();  // a second close moves nothing on
            frame(1100);
        }
        EXPECT_GT(player().gold(), gold) << "the round was not granted";
        const double after = player().gold();
        frame(3000);
        EXPECT_DOUBLE_EQ(player().gold(), after) << "granted twice";
        stop();
        qrx::PopupManager::getInstance().clearAll();
    }
}

}  // namespace
