// The browser's friend selector, its prize-bar form, the friend wall and the
// free-gift picker, pressed on a 760 x 600 stage with the shipped art.
#include "Game/Display/Dialogs/MFS/MFSDialogClasses.h"
#include "Game/MFS/MFSFixture.h"

#include "Engine/Managers/ErrorManager.h"
#include "Game/Display/Dialogs/MFS/MFSWallDialog.h"
#include "Game/Display/Dialogs/MFS/MFSWithPrizeDialog.h"
#include "Game/Display/Dialogs/SendGift/SendGiftDialog.h"
#include "Game/Display/McHome_Web.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/qButtonExtension/QCommonToggleButton.h"
#include "Game/Managers/PopupManager.h"
#include "Game/Managers/Viral/MFSManager.h"
#include "Game/Managers/Viral/MFSRequests.h"
#include "norvo2/rad/buttons/QSelectableButton.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "support/TestWiring.h"

using mfstest::Fixture;
using qrx::MFSDialog;

namespace {

constexpr double HOUR = 3600 * 1000.0;

struct SelectorTest : Fixture {
    SelectorTest() : Fixture(130) { qrx::GameConfig::ENABLE_INCENTIVE_GIFT = false; }
    ~SelectorTest() override { qrx::GameConfig::ENABLE_INCENTIVE_GIFT = true; }
    /// The shown row of a friend in a list (null when not on the shown page).
    static std::shared_ptr<qrx::MFSListItem> row(norvo2::GridSkipList& l, const std::string& uid) {
        for (auto& o : l.displayedItems())
            if (auto r = std::dynamic_pointer_cast<qrx::MFSListItem>(o); r && r->data().uid == uid) return r;
        return nullptr;
    }
    static int countOf(const std::string& row) {
        auto rows = statRows();
        return static_cast<int>(std::count(rows.begin(), rows.end(), row));
    }
};

}  // namespace

// 130 friends, ten asked an hour ago: they show nowhere. Select all takes the
// 120 others; three presses of Send make requests of 50, 50 and 20 to them in
// order, each stamping the cooldowns, Send coming back while friends remain.
// The third report of a sent request leaves both lists empty and closes it.
TEST_F(SelectorTest, LeavesCooledFriendsOutSendsFiftyARequestAndClosesWhenAllAreSent) {
    const double now = engine::GlobalEngine::serverTime();
    for (int i = 121; i <= 130; ++i) player().setFlag("mfs_0_" + std::to_string(i), now - HOUR);
    groups = {
        {"AllFriends", ids(1, 130)}, {"LikesGames", ids(1, 20)}, {"KalithFriends", ids(1, 130)}, {"Other", ids(1, 3)}};
    auto d = openSelector(qrx::MFSRequests::GIFT, "coin_50");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(asked, (std::vector<std::string>{"gift"}));
    EXPECT_EQ(d->candidateIds(), ids(1, 120));
    EXPECT_TRUE(d->btn_kalith_friend->visible()) << "three groups of four make three tabs";
    EXPECT_FALSE(d->btn_ok->enabled());
    EXPECT_EQ(d->sentCount(), 10);

    tapOn(*d->btn_kalith_friend);  // a gift from the third tab reports "like_game"
    tapOn(*d->selectAllBox);
    EXPECT_EQ(d->chosenOrder(), ids(1, 120));
    EXPECT_TRUE(d->candidateIds().empty());
    EXPECT_TRUE(d->selectAllBox->isToggled());
    EXPECT_FALSE(d->light->visible());

    const std::vector<std::pair<int, int>> batches = {{1, 50}, {51, 100}, {101, 120}};
    for (size_t b = 0; b < batches.size(); ++b) {
        ASSERT_TRUE(d->btn_ok->enabled()) << "press " << b;
        tapOn(*d->btn_ok);
        ASSERT_EQ(sentTo.size(), b + 1);
        EXPECT_EQ(sentTo[b], ids(batches[b].first, batches[b].second));
        EXPECT_EQ(d->numRequestsSending(), static_cast<int>(b + 1));
    }
    EXPECT_FALSE(d->btn_ok->enabled()) << "nobody left to send to";
    EXPECT_DOUBLE_EQ(flag("mfs_0_1"), engine::GlobalEngine::serverTime());
    EXPECT_DOUBLE_EQ(flag("mfs_0_120"), engine::GlobalEngine::serverTime());
    EXPECT_EQ(pending[0]->id(), "66004");
    EXPECT_EQ(pending[0]->_subcategory, "coin_50");
    EXPECT_EQ(pending[0]->_genus, "like_game");
    EXPECT_EQ(pending[0]->_family, "hud");

    int closes = 0;
    auto c = d->addEventListener(platform::Event::CLOSE, [&](platform::Event&) { ++closes; });
    pending[0]->sent(sentTo[0]);
    pending[1]->sent(sentTo[1]);
    EXPECT_EQ(closes, 0) << "a request is still pending";
    pending[2]->sent(sentTo[2]);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(countOf("ui/dialog/send_gift//closed_logic/hud"), 1);
    EXPECT_EQ(countOf("ui/dialog/send_gift//send/hud"), 3);
}

// The search narrows the candidates without regard to case; select all
// still takes the whole group on show; unticking it empties the chosen list.
TEST_F(SelectorTest, SearchNarrowsTheListButSelectAllTakesTheWholeGroup) {
    friends->users.clear();
    friends->byId.clear();
    for (const char* n : {"Anna", "Joanne", "Bob", "Hannah", "Carl"}) friends->add(n, friends->users.size() + 1.0);
    groups = {{"AllFriends", ids(1, 5)}};
    auto d = openSelector(qrx::MFSRequests::NEIGHBOR, "");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->cooldownPrefix(), "mfs_0_");
    EXPECT_TRUE(d->btn_all_friend->visible());
    EXPECT_FALSE(d->btn_likeGame_friend->visible()) << "one group, one tab";
    tapOn(*d->searchText);
    EXPECT_EQ(d->searchText->text(), "");
    type("ANN");
    EXPECT_EQ(d->candidateIds(), (std::vector<std::string>{"1", "2", "4"}));
    EXPECT_EQ(countOf("ui/dialog/invite_friend/search"), 3);
    tapOn(*d->selectAllBox);
    EXPECT_EQ(d->chosenIds(), ids(1, 5));
    EXPECT_TRUE(d->candidateIds().empty());
    tapOn(*d->selectAllBox);
    EXPECT_TRUE(d->chosenIds().empty());
    EXPECT_EQ(d->candidateIds(), ids(1, 5));
    EXPECT_EQ(countOf("ui/dialog/invite_friend/select_all/o"), 1);
}

// Preferred friends stand first; a tick moves a row to the chosen list and an
// untick back; a cancelled request gives its friends back, their cooldowns cleared.
TEST_F(SelectorTest, TicksMoveRowsAndACancelledRequestGivesTheFriendsBack) {
    groups = {{"AllFriends", ids(1, 8)}};
    auto d = openSelector(qrx::MFSRequests::NEIGHBOR, "", "idle", {}, {"3", "6"});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->candidateIds(), (std::vector<std::string>{"6", "3", "1", "2", "4", "5", "7", "8"}));
    auto six = row(*d->list, "6");
    ASSERT_NE(six, nullptr);
    EXPECT_EQ(six->txt->textColor(), 0x442309u);
    EXPECT_TRUE(six->highlight->visible());
    EXPECT_FALSE(row(*d->list, "1")->highlight->visible());

    tapOn(*row(*d->list, "1")->checkBox);
    EXPECT_EQ(d->chosenIds(), (std::vector<std::string>{"1"}));
    EXPECT_EQ(d->candidateIds(), (std::vector<std::string>{"3", "6", "2", "4", "5", "7", "8"}));
    EXPECT_TRUE(d->btn_ok->enabled());
    tapOn(*row(*d->resultlist, "1")->checkBox);
    EXPECT_TRUE(d->chosenIds().empty());
    EXPECT_EQ(d->candidateIds(), (std::vector<std::string>{"3", "6", "1", "2", "4", "5", "7", "8"}));

    tapOn(*row(*d->list, "2")->checkBox);
    tapOn(*d->btn_ok);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0]->id(), "66005");
    EXPECT_GT(flag("mfs_0_2"), 0);
    EXPECT_EQ(d->candidateIds().size(), 7u);
    pending[0]->cancelled();
    EXPECT_EQ(flag("mfs_0_2"), 0);
    EXPECT_EQ(d->candidateIds().size(), 8u) << "the friend is a candidate again";
    EXPECT_EQ(d->numRequestsSending(), 0);
    EXPECT_FALSE(d->btn_ok->enabled());
}

// A default id is chosen at opening even while cooled down; the mystery gift
// uses the long cooldown; an item request for the friend drill the picture of
// the dirt and the item's own texts.
TEST_F(SelectorTest, OpeningSetsTheKindFromTheRequest) {
    const double now = engine::GlobalEngine::serverTime();
    player().setFlag("mfs_1_4", now - HOUR);
    groups = {{"AllFriends", ids(1, 6)}};
    auto mystery = openSelector(qrx::MFSRequests::GIFT, "mystery_gift", "landing_first", {"4", "999"});
    ASSERT_NE(mystery, nullptr);
    EXPECT_EQ(mystery->cooldownPrefix(), "mfs_1_");
    EXPECT_EQ(mystery->counterKind(), "mystery_gift");
    EXPECT_EQ(mystery->imageContainer->currentFrame(), 3);
    EXPECT_EQ(mystery->chosenIds(), (std::vector<std::string>{"4"})) << "unknown ids are ignored";
    EXPECT_EQ(mystery->candidateIds(), (std::vector<std::string>{"1", "2", "3", "5", "6"}));
    EXPECT_EQ(mystery->titleTxt->text(), localizer->t("Dialogs", "UI_Dialog_MFS_sendGift_Title"));
    mystery->close();
    run(600);

    auto ask = openSelector(qrx::MFSRequests::GAMEITEM, "friend_in_dirt", "FID");
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->cooldownPrefix(), "mfs_1_");
    EXPECT_EQ(ask->counterKind(), "ask_for_gift");
    EXPECT_EQ(ask->imageContainer->currentFrame(), 2);
    EXPECT_EQ(ask->titleTxt->text(), localizer->t("Dialogs", "AskMFSTitle_friend_in_dirt"));
    tapOn(*row(*ask->list, "1")->checkBox);
    tapOn(*ask->btn_ok);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0]->id(), "66006");
    EXPECT_EQ(std::dynamic_pointer_cast<qrx::ItemRequest>(pending[0])->itemType(), "FriendInDirt");
    EXPECT_GT(flag("mfs_1_1"), 0);
}

// -- the prize bar ---------------------------------------------------------------

namespace {
struct PrizeTest : Fixture {
    PrizeTest() : Fixture(6) { groups = {{"AllFriends", ids(1, 6)}}; }
    std::shared_ptr<qrx::MFSWithPrizeDialog> openPrize() {
        qrx::UI ui;
        ui.showFriendDialog(qrx::MFSRequests::GIFT, std::string("coin_50"), "leadboard", {}, {}, false);
        return std::dynamic_pointer_cast<qrx::MFSWithPrizeDialog>(shown());
    }
    int frameOf(const std::shared_ptr<platform::MovieClip>& icon) { return icon->currentFrame(); }
};
}  // namespace

// Tiers at 1, 3 and 5, from 0 to 4 accepted: the two reached tiers are granted
// and the count stored the moment the bar starts, so closing mid-run loses
// nothing; the run lights the icons as it passes them, keeps Send off and
// ends with Send back. The next opening runs nothing.
TEST_F(PrizeTest, GrantsAndStoresTheReachedTiersBeforeTheRunLightsThem) {
    player().setNumOfGiftAcceptedByFriend(4);
    player().setOldNumOfGiftAcceptedByFriend(0);
    const double gold = player().gold(), energy = player().energy(), cash = player().cash();
    auto d = openPrize();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(player().oldNumOfGiftAcceptedByFriend(), 4);
    EXPECT_EQ(player().gold(), gold + 200);
    EXPECT_EQ(player().energy(), energy + 5);
    EXPECT_EQ(player().cash(), cash);
    EXPECT_TRUE(d->prizeAnimationPlaying());
    EXPECT_FALSE(d->closeBtn->visible());
    EXPECT_EQ(frameOf(d->incentiveIconCoin), 1) << "lit only when the bar reaches it";
    EXPECT_EQ(d->incentive_text->text(),
              localizer->t("Dialogs", "UI_Dialog_MFS_Incentive_ClaimRewards",
                           {{"prize", QLocalization::QLoc::tk("Dialogs", "PrizeObject", "", 2)}}));
    EXPECT_GE(d->runSeconds(), 1.0);
    EXPECT_LE(d->runSeconds(), 3.0);

    run(100);
    auto one = std::dynamic_pointer_cast<qrx::MFSListItem>(d->list->displayedItems().at(0));
    tapOn(*one->checkBox);
    EXPECT_FALSE(d->btn_ok->enabled()) << "no send while the bar runs";
    run(3100);
    EXPECT_FALSE(d->prizeAnimationPlaying());
    EXPECT_EQ(frameOf(d->incentiveIconCoin), 2);
    EXPECT_EQ(frameOf(d->incentiveIconEnergy), 2);
    EXPECT_EQ(frameOf(d->incentiveIconCash), 1);
    EXPECT_NEAR(d->barWidth(), d->endWidth(), 0.01);
    EXPECT_TRUE(d->closeBtn->visible());
    EXPECT_TRUE(d->btn_ok->enabled());
    d->close();
    run(600);

    auto again = openPrize();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->prizeAnimationPlaying());
    EXPECT_EQ(player().gold(), gold + 200);
}

TEST_F(PrizeTest, ACloseMidRunKeepsWhatTheRunShows) {
    player().setNumOfGiftAcceptedByFriend(2);
    player().setOldNumOfGiftAcceptedByFriend(0);
    const double gold = player().gold();
    auto d = openPrize();
    ASSERT_NE(d, nullptr);
    run(50);
    qrx::PopupManager::getInstance().closeAllPopups();
    run(4000);
    EXPECT_EQ(player().gold(), gold + 200);
    EXPECT_EQ(player().oldNumOfGiftAcceptedByFriend(), 2);
    EXPECT_EQ(frameOf(d->incentiveIconCoin), 2);
}

// Counts that do not grow run nothing and grant nothing; a falling count
// keeps the last shown count.
TEST_F(PrizeTest, ACountThatDidNotGrowShowsTheBarAtOnce) {
    struct Case {
        int old, current;
        const char* message;
        int coinFrame, energyFrame;
    };
    for (const Case& c : {Case{4, 4, "UI_Dialog_MFS_Incentive_NextReward", 2, 2},
                          Case{4, 2, "UI_Dialog_MFS_Incentive_NextReward", 2, 1},
                          Case{6, 6, "UI_Dialog_MFS_Incentive_ClaimAllRewards", 2, 2}}) {
        SCOPED_TRACE(std::to_string(c.old) + " -> " + std::to_string(c.current));
        player().setNumOfGiftAcceptedByFriend(c.current);
        player().setOldNumOfGiftAcceptedByFriend(c.old);
        const double gold = player().gold();
        auto d = openPrize();
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->prizeAnimationPlaying());
        EXPECT_NEAR(d->barWidth(), d->endWidth(), 0.01);
        EXPECT_EQ(player().gold(), gold);
        EXPECT_EQ(player().oldNumOfGiftAcceptedByFriend(), c.old);
        EXPECT_EQ(frameOf(d->incentiveIconCoin), c.coinFrame);
        EXPECT_EQ(frameOf(d->incentiveIconEnergy), c.energyFrame);
        const std::string key = c.message;
        if (key == "UI_Dialog_MFS_Incentive_NextReward" && c.current == 4) {
            EXPECT_EQ(
                d->incentive_text->text(),
                localizer->t("Dialogs", key,
                             {{"numOfAccept", 1}, {"friend", QLocalization::QLoc::tk("Dialogs", "Friend", "", 1)}}));
        }
        if (key == "UI_Dialog_MFS_Incentive_ClaimAllRewards") {
            EXPECT_EQ(d->incentive_text->text(), localizer->t("Dialogs", key));
        }
        d->close();
        run(600);
    }
}

// -- the wall ----------------------------------------------------------------------

namespace {
struct WallTest : Fixture {
    WallTest() : Fixture(60) {}
    std::vector<qrx::SocialNetworkUser> first(int n) {
        std::vector<qrx::SocialNetworkUser> out;
        for (int i = 0; i < n; ++i) out.push_back(qrx::SocialNetworkUser::from(friends->users[static_cast<size_t>(i)]));
        return out;
    }
    std::shared_ptr<qrx::MFSWallDialog> openWall(qrx::MFSWallDialog::Data data) {
        auto d = platform::ArtLibrary::getInstance().createAs<qrx::MFSWallDialog>("MFSWallDialog");
        EXPECT_NE(d, nullptr);
        if (!d) return d;
        d->setData(data);
        engine::PopupQueueManager::getInstance().showDialog(d, false);
        run(600);
        return d;
    }
    std::vector<std::shared_ptr<qrx::MFSWallFriendItemContainer>> cells(qrx::MFSWallDialog& d) {
        std::vector<std::shared_ptr<qrx::MFSWallFriendItemContainer>> out;
        for (auto* p : d.pages())
            if (p->visible())
                for (auto& o : p->displayedItems())
                    out.push_back(std::dynamic_pointer_cast<qrx::MFSWallFriendItemContainer>(o));
        return out;
    }
};
}  // namespace

// 23 friends: pages of 10, 10 and 3, the last two hidden, all ticked. Unticking
// all turns the button off, ticking one on; the press invites the ticked friend
// and the sent report closes the wall.
TEST_F(WallTest, TwentyThreeFriendsFillThreePagesAllTicked) {
    auto d = openWall({qrx::MFSWallDialog::TYPE_INVITE, "", first(23)});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->idsOnPage(0), ids(1, 10));
    EXPECT_EQ(d->idsOnPage(1), ids(11, 20));
    EXPECT_EQ(d->idsOnPage(2), ids(21, 23));
    EXPECT_FALSE(d->friendList3->visible());
    EXPECT_FALSE(d->friendList4->visible());
    EXPECT_EQ(d->selected().size(), 23u);
    EXPECT_TRUE(d->okBtn->enabled());
    EXPECT_EQ(d->mcKalith->currentFrame(), 2);
    auto all = cells(*d);
    ASSERT_EQ(all.size(), 23u);
    for (auto& c : all) tapOn(*c->box->checkBox);
    EXPECT_FALSE(d->okBtn->enabled());
    tapOn(*all[4]->box->checkBox);
    EXPECT_TRUE(d->okBtn->enabled());
    tapOn(*d->okBtn);
    ASSERT_EQ(sentTo.size(), 1u);
    EXPECT_EQ(sentTo[0], (std::vector<std::string>{"5"}));
    EXPECT_EQ(pending[0]->_subcategory, "mfs_wall");
    int closes = 0;
    auto c = d->addEventListener(platform::Event::CLOSE, [&](platform::Event&) { ++closes; });
    pending[0]->sent(sentTo[0]);
    EXPECT_EQ(closes, 1);
}

// At most 50 on five pages; the gift wall sends its gift to them; a cancel lets
// the player press again. Its description shows the reward word in green.
TEST_F(WallTest, TheGiftWallShowsFiftyAndSendsItsGift) {
    auto d = openWall({qrx::MFSWallDialog::TYPE_GIFT, "coin_10", first(60)});
    ASSERT_NE(d, nullptr);
    std::set<std::string> seen;
    for (int p = 0; p < 5; ++p) {
        EXPECT_EQ(d->idsOnPage(p).size(), 10u);
        for (auto& id : d->idsOnPage(p)) EXPECT_TRUE(seen.insert(id).second) << id << " on two pages";
    }
    EXPECT_EQ(d->selected().size(), 50u);
    const std::string desc = d->descTxt->text();
    const std::string word = localizer->t("Dialogs", "MFSWall_SendGift_DescReward");
    const auto at = desc.find(word);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(d->descTxt->getTextFormat(static_cast<int>(at), static_cast<int>(at + 1)).color.value_or(0),
              qrx::MFSWallDialog::REWARD_COLOR);
    tapOn(*d->okBtn);
    ASSERT_EQ(sentTo.size(), 1u);
    EXPECT_EQ(sentTo[0].size(), 50u);
    EXPECT_EQ(pending[0]->id(), "66004");
    EXPECT_EQ(std::dynamic_pointer_cast<qrx::GiftRequest>(pending[0])->giftType(), "infinite_gift");
    EXPECT_FALSE(d->okBtn->enabled());
    pending[0]->cancelled();
    EXPECT_TRUE(d->okBtn->enabled());
}

// Without a list the invitation wall takes the eligible friends of "LikesGames".
TEST_F(WallTest, WithoutAListTheInvitationWallAsksForPreselectedFriends) {
    player().setFlag("mfs_0_2", engine::GlobalEngine::serverTime() - HOUR);
    groups = {{"AllFriends", ids(1, 60)}, {"LikesGames", {"1", "2", "", "3", "999"}}};
    auto d = openWall({qrx::MFSWallDialog::TYPE_INVITE, "", std::nullopt});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(asked, (std::vector<std::string>{"preselected_invite"}));
    EXPECT_EQ(d->idsOnPage(0), (std::vector<std::string>{"1", "3"}));
}

// A name that never fits its field shrinks to 8 pt and stops; a short one keeps its size.
TEST_F(WallTest, ANameThatNeverFitsStopsAtEightPoints) {
    friends->users[0].name = std::string(200, 'W');
    auto d = openWall({qrx::MFSWallDialog::TYPE_INVITE, "", first(2)});
    ASSERT_NE(d, nullptr);
    auto all = cells(*d);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->name->txt->getTextFormat().size.value_or(0), 8);
    EXPECT_EQ(all[1]->name->txt->getTextFormat().size.value_or(0), 14);
}

// -- the free-gift picker --------------------------------------------------------------

// Six names, two of them unknown: the first four known fill the slots and the
// rest are reported; only the mystery gift shows the daily limit. Send closes
// the picker and opens the gift selector for that item, counted in that order.
TEST_F(SelectorTest, ThePickerShowsFourKnownGiftsAndSendOpensTheSelector) {
    qrx::GameConfig::ENABLE_INCENTIVE_GIFT = true;
    qrx::Global::ui = std::make_shared<qrx::UI>();
    groups = {{"AllFriends", ids(1, 5)}};
    auto d = platform::ArtLibrary::getInstance().createAs<qrx::SendGiftDialog>("SendGiftDialog");
    ASSERT_NE(d, nullptr);
    d->setData(
        qrx::SendGiftDialog::Data{{"energy_3", "coin_50", "nope", "treasure1", "mystery_gift", "coin_10"}, "tab"});
    engine::PopupQueueManager::getInstance().showDialog(d, false);
    run(600);
    EXPECT_TRUE(qrx::SendGiftDialog::isShown());
    std::vector<std::string> names;
    for (auto* s : d->slots()) names.push_back(s->itemName());
    EXPECT_EQ(names, (std::vector<std::string>{"energy_3", "coin_50", "treasure1", "mystery_gift"}));
    const auto& errors = engine::ErrorManager::getInstance().errors();
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().message.find("nope, coin_10"), std::string::npos) << errors.back().message;
    EXPECT_EQ(d->gift1->nameTxt->text(), "+ 3 " + localizer->t("Items", "energy_friendlyName"));
    for (auto* s : d->slots()) EXPECT_EQ(s->limitEmptyContainer->visible(), s->itemName() == "mystery_gift");

    tapOn(*d->gift4->sendBtn);
    run(600);
    auto selector = std::dynamic_pointer_cast<qrx::MFSWithPrizeDialog>(shown());
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->counterKind(), "mystery_gift");
    auto rows = statRows();
    auto closed = std::find(rows.begin(), rows.end(), "ui/dialog/freegiftannounce/closed_logic/tab");
    auto sent = std::find(rows.begin(), rows.end(), "ui/dialog/freegiftannounce/send_mystery/tab");
    ASSERT_NE(closed, rows.end());
    ASSERT_NE(sent, rows.end());
    EXPECT_LT(closed, sent);
    qrx::Global::ui.reset();
}

// On landing the popup scheduler opens a gift wall from its record, then the
// mystery-gift selector from "landing_first" behind it.
TEST_F(WallTest, ThePopupSchedulerOpensTheWallAndTheMysteryGiftSelector) {
    groups = {{"AllFriends", ids(1, 5)}};
    qrx::Global::ui = std::make_shared<qrx::UI>();
    auto& popups = qrx::PopupManager::getInstance();
    popups.schedulePopup(qrx::PopupManager::LANDING_SCREEN_FIRST, qrx::PopupManager::MFS_WALL, 0,
                         {{"type", qrx::MFSWallDialog::TYPE_GIFT},
                          {"giftName", "coin_10"},
                          {"friendList", {{{"uid", "2"}, {"name", "Friend 2"}}, "4"}}});
    popups.schedulePopup(qrx::PopupManager::LANDING_SCREEN_FIRST, qrx::PopupManager::MFS_MYSTERY_GIFT);
    popups.show(qrx::PopupManager::LANDING_SCREEN_FIRST);
    run(600);
    auto wall = std::dynamic_pointer_cast<qrx::MFSWallDialog>(shown());
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->idsOnPage(0), (std::vector<std::string>{"2", "4"}));
    tapOn(*wall->closeBtn);
    run(600);
    auto selector = std::dynamic_pointer_cast<qrx::MFSWithPrizeDialog>(shown());
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->counterKind(), "mystery_gift");
    auto rows = statRows();
    EXPECT_NE(std::find(rows.begin(), rows.end(), "ui/dialog/mfs_50_gift/refresh/close"), rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(), "ui/dialog/mystery_gift//show/landing_first"), rows.end());
    qrx::Global::ui.reset();
}

// The browser home page's Gifts opens the free-gift picker with the configured
// gifts; its Invite the invitation selector.
TEST_F(SelectorTest, TheHomePageOpensThePickerAndTheInvitationSelector) {
    qrx::installFriendDialogOpener(qrxtest::wiringKey());
    groups = {{"AllFriends", ids(1, 5)}};
    qrx::Global::ui = std::make_shared<qrx::UI>();
    auto home = std::make_shared<qrx::McHome_Web>();
    home->init();
    driver.stage().addChildAt(home, 1);
    home->show(false);
    tapOn(*home->getChildByName(qrx::McHome_Web::GIFTS));
    run(600);
    auto picker = std::dynamic_pointer_cast<qrx::SendGiftDialog>(shown());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->source(), "tab");
    EXPECT_EQ(picker->gift1->itemName(), qrx::GameConfig::FREE_GIFT_ITEMS.at(0));
    picker->close();
    run(600);
    tapOn(*home->getChildByName(qrx::McHome_Web::INVITE));
    run(600);
    auto selector = std::dynamic_pointer_cast<qrx::MFSDialog>(shown());
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->counterKind(), "invite_friend");
    qrx::Global::ui.reset();
}
