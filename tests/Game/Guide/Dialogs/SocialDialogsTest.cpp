// The tutorial's invite, log-in prompt and closing share, pressed on a phone
// stage with the shipped art and English texts.
#include "Game/Guide/Dialogs/GuideDialogsFixture.h"

#include "Engine/GlobalEngine.h"
#include "Game/Achievement/AchievementController.h"
#include "Game/Classes/Player.h"
#include "Game/Display/qButtonExtension/FBQButton.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/qButtonExtension/QCommonToggleButton.h"
#include "Game/Guide/Dialogs/FtueInvite.h"
#include "Game/Guide/Dialogs/FtueLoginFaceBookDialog.h"
#include "Game/Guide/Dialogs/FtueShare.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/Viral/MFSManager.h"
#include "Game/Managers/Viral/RequestBase.h"
#include "config/Defines.h"
#include "norvo2/rad/lists/GridSkipList.h"
#include "platform/display/TextField.h"
#include "support/DialogPhone.h"
#include "support/TestWiring.h"

using guidedialogs::GuideDialogsFixture;
using qrx::MFSManager;

namespace {

struct SocialDialogsTest : GuideDialogsFixture {
    SocialDialogsTest() {
        auto& fb = qrx::FacebookManager::getInstance();
        for (int i = 1; i <= 20; ++i) {
            const std::string id = "f" + std::to_string(i);
            fb.nonPlayingFriendQids.push_back(id);
            fb.namesByQid[id] = "Friend " + std::to_string(i);
        }
        // The social layer's answer to a send: set per test.
        qrx::RequestBase::transport().install(
            qrxtest::wiringKey(), [this](qrx::RequestBase& r, const std::vector<std::string>& ids) {
                sentTo.push_back(ids);
                pending = std::static_pointer_cast<qrx::RequestBase>(r.shared_from_this());
            });
    }
    /// The in-tutorial invite, shown at once.
    std::shared_ptr<qrx::FtueInvite> openInvite() {
        auto d = dialog<qrx::FtueInvite>("FtueInvite");
        d->setData(qrx::FtueInvite::Data{true, std::nullopt});
        d->show();
        return d;
    }
    static std::vector<std::string> listed(qrx::FtueInvite& d) {
        std::vector<std::string> out;
        for (auto& e : d.list->m_items) out.push_back(std::any_cast<std::string>(e->data));
        return out;
    }
    static std::vector<std::shared_ptr<qrx::FTUEMFSFriendItemContainer>> rows(qrx::FtueInvite& d) {
        std::vector<std::shared_ptr<qrx::FTUEMFSFriendItemContainer>> out;
        for (auto& o : d.list->displayedItems())
            out.push_back(std::dynamic_pointer_cast<qrx::FTUEMFSFriendItemContainer>(o));
        return out;
    }
    double flagOf(const std::string& id) {
        auto f = player().getFlag(std::string(MFSManager::TIME_LIMIT_FLAG_PREFIX_0) + id);
        return f.is_number() ? f.get<double>() : -1;
    }
    std::vector<std::vector<std::string>> sentTo;
    std::shared_ptr<qrx::RequestBase> pending;
};

std::vector<std::string> ids(int from, int to) {
    std::vector<std::string> v;
    for (int i = from; i <= to; ++i) v.push_back("f" + std::to_string(i));
    return v;
}

}  // namespace

// Twenty friends who do not play: the invite offers the first twelve in order, all ticked;
// one asked under 6 h ago is skipped for the next. Unticking all disables Invite, ticking
// one enables it again.
TEST_F(SocialDialogsTest, InviteOffersTwelveEligibleFriendsAllTicked) {
    const double now = engine::GlobalEngine::serverTime();
    player().setFlag("mfs_0_f3", now - 5 * 3600 * 1000.0);  // 5 h ago: not yet
    player().setFlag("mfs_0_f5", now - 7 * 3600 * 1000.0);  // 7 h ago: again
    auto d = openInvite();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->titleTxt->text(), localizer->t("Dialogs", "UI_Dialog_FTUE_Invite_Title"));
    EXPECT_EQ(d->inviteBtn->text(), localizer->t("Dialogs", "UI_Dialog_FTUE_Invite_Btn"));
    EXPECT_DOUBLE_EQ(d->x(), qrx::FtueInvite::DEST_X) << "the in-tutorial form is placed at once";
    EXPECT_DOUBLE_EQ(d->y(), qrx::FtueInvite::DEST_Y);
    std::vector<std::string> want = {"f1", "f2", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12", "f13"};
    EXPECT_EQ(listed(*d), want);
    EXPECT_EQ(d->selection().size(), 12u);
    auto shown = rows(*d);
    ASSERT_EQ(shown.size(), 12u);
    EXPECT_EQ(shown[0]->txt->text(), "Friend 1");
    for (auto& r : shown) EXPECT_TRUE(r->checkBox->isToggled());
    EXPECT_TRUE(d->inviteBtn->enabled());
    for (auto& r : shown) tapOn(*r->checkBox);
    EXPECT_TRUE(d->selection().empty());
    EXPECT_FALSE(d->inviteBtn->enabled());
    tapOn(*d->inviteBtn);
    EXPECT_TRUE(sentTo.empty()) << "no request without friends";
    tapOn(*shown[3]->checkBox);
    EXPECT_EQ(d->selection(), (std::set<std::string>{"f5"}));
    EXPECT_TRUE(d->inviteBtn->enabled());
    EXPECT_EQ(countOf(statRows(), "ui/dialog/mfs_12_invite/ftue/show"), 1);
}

// Invite sends one neighbour request to the ticked friends and keeps them for 6 h: a
// cancelled send frees them at once and lets the player press again; a sent one closes the
// invite, and the next invite offers only the friends not asked.
TEST_F(SocialDialogsTest, InviteKeepsItsFriendsUnderTheCooldownAndACancelFreesThem) {
    auto d = openInvite();
    int* closes = closesOf(*d);
    tapOn(*d->inviteBtn);
    ASSERT_EQ(sentTo.size(), 1u);
    EXPECT_EQ(sentTo[0].size(), 12u);
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(pending->id(), "66005");
    EXPECT_EQ(pending->_subcategory, "ftue_invite");
    EXPECT_EQ(pending->titleKey, "NeighborRequestTitle");
    const double now = engine::GlobalEngine::serverTime();
    for (const auto& id : sentTo[0]) EXPECT_DOUBLE_EQ(flagOf(id), now) << id;
    EXPECT_FALSE(d->inviteBtn->enabled()) << "sending";
    EXPECT_EQ(player().getFlag(MFSManager::DESIRE_FLAG), MFSManager::ROLL_STRONG);
    tapOn(*d->inviteBtn);
    EXPECT_EQ(sentTo.size(), 1u) << "one request at a time";

    pending->cancelled();
    for (const auto& id : sentTo[0]) EXPECT_DOUBLE_EQ(flagOf(id), 0) << id;
    EXPECT_TRUE(d->inviteBtn->enabled());
    EXPECT_EQ(*closes, 0);
    {
        auto again = openInvite();
        EXPECT_EQ(listed(*again), ids(1, 12)) << "the same friends again after the cancel";
        again->close();
        run(700);
    }

    tapOn(*d->inviteBtn);
    ASSERT_EQ(sentTo.size(), 2u);
    pending->sent(sentTo[1]);
    EXPECT_EQ(*closes, 1);
    run(700);
    EXPECT_EQ(d->parent(), nullptr);
    auto next = openInvite();
    EXPECT_EQ(listed(*next), ids(13, 20)) << "the twelve asked wait 6 h";
    // Six hours on (the flags moved back), they may be asked again.
    for (const auto& id : sentTo[1]) player().setFlag("mfs_0_" + id, flagOf(id) - 6 * 3600 * 1000.0);
    auto later = openInvite();
    EXPECT_EQ(listed(*later), ids(1, 12));
}

// Closing with the close button leans the player to the weak roll; after a sent invite the
// roll stays strong.
TEST_F(SocialDialogsTest, InviteCloseButtonSetsTheWeakRollUnlessInvited) {
    for (bool invited : {false, true}) {
        SCOPED_TRACE(invited ? "after a sent invite" : "without inviting");
        player().setFlag(MFSManager::DESIRE_FLAG, nullptr);
        auto d = openInvite();
        int* closes = closesOf(*d);
        if (invited) {
            tapOn(*d->inviteBtn);
            pending->sent(sentTo.back());
        } else {
            tapOn(*d->closeBtn);
        }
        EXPECT_EQ(*closes, 1);
        EXPECT_EQ(player().getFlag(MFSManager::DESIRE_FLAG), invited ? MFSManager::ROLL_STRONG : MFSManager::ROLL_WEAK);
        run(700);
    }
    const auto stats = statRows();
    EXPECT_EQ(countOf(stats, "ui/dialog/mfs_12_invite/ftue/close"), 1);
    EXPECT_EQ(countOf(stats, "ftue/close/levelup_invite"), 2);
    EXPECT_EQ(countOf(stats, "ftue/click_on_button/levelup_invite"), 1);
}

// The log-in prompt slides in from the right and takes input once it is there; both
// buttons close it, and only the login button logs in and skips the achievement view.
TEST_F(SocialDialogsTest, LoginPromptClosesOnBothButtonsAndOnlyLoginLogsIn) {
    qrxtest::DialogPhone phone;  // on the device: the login button acts
    auto d = dialog<qrx::FtueLoginFaceBookDialog>("FtueLoginFaceBookDialog");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->titleTxt->text(), localizer->t("Dialogs", "UI_Dialog_FTUE_Login_Title"));
    EXPECT_EQ(d->introTxt->text(), localizer->t("Dialogs", "UI_Dialog_FTUE_Login_Desc"));
    EXPECT_EQ(d->fb_btn->text(), localizer->t("Dialogs", "LoginFB"));
    EXPECT_EQ(d->close_Btn->text(), localizer->t("Dialogs", "UI_Dialog_Close"));
    int* closes = closesOf(*d);
    for (bool login : {false, true}) {
        SCOPED_TRACE(login ? "login" : "close");
        auto& fb = qrx::FacebookManager::getInstance();
        qrx::AchievementController::getInstance().skipDisplay = false;
        d->show();  // the shared instance, shown again
        run(100);
        EXPECT_FALSE(d->mouseChildren()) << "no input while it comes in";
        run(500);
        EXPECT_TRUE(d->mouseChildren());
        const auto rest = qrx::FtueLoginFaceBookDialog::restingPoint(d->width());
        EXPECT_NEAR(d->x(), rest.x, 0.5);
        EXPECT_NEAR(d->y(), 50 * qrx::Defines::Offset_Ratio, 0.5);
        tapOn(login ? static_cast<platform::DisplayObject&>(*d->fb_btn) : *d->close_Btn);
        EXPECT_EQ(*closes, login ? 2 : 1);
        EXPECT_EQ(fb.LoginState,
                  login ? qrx::FacebookManager::LoginState_Loging : qrx::FacebookManager::LoginState_Logout);
        EXPECT_EQ(qrx::AchievementController::getInstance().skipDisplay, login);
        run(700);
        EXPECT_EQ(d->parent(), nullptr);
    }
}

// Share closes the offer first and then posts; logged out the post starts the login and
// nothing goes out. Its close counts once.
TEST_F(SocialDialogsTest, ShareClosesFirstAndLoggedOutStartsTheLogin) {
    qrxtest::DialogPhone phone;  // on the device: a login starts
    auto d = dialog<qrx::FtueShare>("FtueShare");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->titleTxt->text(), localizer->t("Dialogs", "UI_Dialog_FTUE_Share_Title"));
    EXPECT_EQ(d->descTxt->text(), localizer->t("Dialogs", "UI_Dialog_FTUE_Share_Desc"));
    int* closes = closesOf(*d);
    d->show();
    run(600);
    EXPECT_DOUBLE_EQ(d->x(), qrx::FtueShare::DEST_X);
    EXPECT_DOUBLE_EQ(d->y(), qrx::FtueShare::DEST_Y);
    tapOn(*d->shareBtn);
    tapOn(*d->shareBtn);
    EXPECT_EQ(*closes, 1);
    EXPECT_EQ(qrx::FacebookManager::getInstance().LoginState, qrx::FacebookManager::LoginState_Loging);
    auto stats = statRows();
    EXPECT_EQ(countOf(stats, "ftue/close/end_share"), 1);
    EXPECT_EQ(countOf(stats, "ftue/click_on_button/end_share"), 1);
    run(700);
    EXPECT_EQ(d->parent(), nullptr);
}
