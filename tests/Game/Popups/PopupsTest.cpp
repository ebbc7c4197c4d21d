// The popups after a round on their shipped art: Share or OK by whether the
// player is new, the share manager's requests and stories, the avatar slots,
// the rank medal, and where the gift and remove-ads popups lead.
#include <gtest/gtest.h>

#include "Game/Display/Dialogs/Popup/PopupExceedFriend_iOS_iPhone.h"
#include "Game/Display/Dialogs/Popup/PopupNewHighScore_iOS_iPhone.h"
#include "Game/Display/Dialogs/Popup/PopupNewRank_iOS_iPhone.h"
#include "Game/Display/Dialogs/Popup/PopupRemoveAd_iOS_iPhone.h"
#include "Game/Display/Dialogs/Popup/PopupThankFriends_iOS_iPhone.h"
#include "Game/Display/Dialogs/Popup/PopupUserItem_iOS_iPhone.h"
#include "Game/Display/Dialogs/SendGift/SendGiftToFriend_iOS_iPhone.h"
#include "Game/Display/McHome_Android.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/FriendDrill.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/RemoveAdManager.h"
#include "Game/Managers/SocialShareManager.h"
#include "Game/Popups/PopupsFixture.h"
#include "norvo2/rad/buttons/QButton.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"
#include "support/ProcessReset.h"
#include "support/TestWiring.h"

namespace {

using Json = nlohmann::ordered_json;

/// The share manager as a social layer would be: it records and, when told
/// to, answers success by closing the popup.
struct RecordingShares : qrx::SocialShareManager {
    // One text per call, in call order: "request", the number of ids and the title, or "feed", the
    // image and the data.
    std::vector<std::string> calls;
    // Keeps only the number of ids, and closes the popup within the call, so a test sees the
    // result of a successful request right after the click.
    void sendRequest(norvo2::QBaseDialog& d, const std::vector<std::string>& ids, const std::string& title,
                     const std::string&) override {
        calls.push_back("request " + std::to_string(ids.size()) + " " + title);
        d.close();
    }
    // Name and caption are checked here rather than recorded. A brace in the caption would mean
    // that a placeholder was left unfilled.
    void publishFeed(norvo2::QBaseDialog& d, const std::string& name, const std::string& caption, const std::string&,
                     const Json& data, const std::string& image) override {
        calls.push_back("feed " + image + " " + data.dump());
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(caption.find('{'), std::string::npos) << caption;
        d.close();
    }
};

// The recorder is owned by install; shares only points into it and is valid as long as the fixture
// lives.
struct PopupsTest : popuptest::PopupsFixture {
    RecordingShares* shares = nullptr;
    std::unique_ptr<qrxtest::ScopedInstall<qrx::SocialShareManager>> install;
    PopupsTest() {
        auto s = std::make_unique<RecordingShares>();
        // The raw pointer has to be taken before the move below, which leaves s empty.
        shares = s.get();
        install = std::make_unique<qrxtest::ScopedInstall<qrx::SocialShareManager>>(std::move(s));
    }
    /// Shows `p`, lets it arrive, presses `button`, lets it leave.
    void press(qrx::PopupDialog& p, norvo2::QButton& button) {
        // The two waits of 600 give the popup time to slide in before the click and to slide out
        // after it, so a caller can check the parent and the page state at once.
        p.show();
        run(600);
        button.click();
        run(600);
    }
};

// Each popup is shown four times on the same instance: shared and closed as a returning player,
// then the same two as a new one.
TEST_F(PopupsTest, ShareOrOkOnTheSharePopupsByWhetherThePlayerIsNew) {
    auto high = make<qrx::PopupNewHighScore_iOS_iPhone>("PopupNewHighScore_iOS_iPhone");
    auto passed = make<qrx::PopupExceedFriend_iOS_iPhone>("PopupExceedFriend_iOS_iPhone");
    auto rank = make<qrx::PopupNewRank_iOS_iPhone>("PopupNewRank_iOS_iPhone");
    ASSERT_TRUE(high && passed && rank);
    high->setData(qrx::PopupNewHighScore_iOS_iPhone::Data{12345});
    passed->setData(qrx::PopupExceedFriend_iOS_iPhone::Data{{"ann"}});
    rank->setData(qrx::PopupNewRank_iOS_iPhone::Data{2});
    // The rows hold the popups by their common base, so the three run through the same steps. The
    // expected image of the last row follows from the rank set above: rank 2 gives week_02.png.
    struct Case {
        qrx::PopupShareDialog* popup;
        const char* counter;
        const char* image;
    } cases[] = {{high.get(), "new_high_score_popup", "new_high_score.png"},
                 {passed.get(), "pass_friend_popup", "congratulations.png"},
                 {rank.get(), "new_rank_popup", "week_02.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter);
        ASSERT_NE(c.popup->shareButton, nullptr);
        ASSERT_NE(c.popup->close_Btn, nullptr);
        ASSERT_NE(c.popup->tipTxt, nullptr);
        EXPECT_FALSE(c.popup->tipTxt->text().empty());
        EXPECT_NE(c.popup->titleTxt->text(), "title");
        const std::string counter = c.counter;
        // A returning player: Share posts the popup's story, which closes it.
        qrx::Player::blob()->setIsNew(false);
        // Cleared before show, because showing the popup already counts a view.
        counts.clear();
        shares->calls.clear();
        c.popup->show();
        // The caption is chosen when the popup is shown, not when it is made: this instance reads
        // Share here and OK further down, after only the player's state has changed.
        EXPECT_EQ(c.popup->shareButton->text(), localizer->t("Dialogs", "LUD_Button_Text_Share"));
        run(600);
        c.popup->shareButton->click();
        run(600);
        // Comparing the whole list also proves that one click posts exactly once.
        EXPECT_EQ(shares->calls, std::vector<std::string>{std::string("feed ") + c.image + " {\"feed\":1}"});
        EXPECT_EQ(c.popup->parent(), nullptr) << "the post closed it";
        press(*c.popup, *c.popup->close_Btn);
        // Two showings give four entries: view and send from the share, then view and decline from
        // the close button. The close that follows a post adds no decline of its own.
        EXPECT_EQ(counts, (std::vector<std::string>{counter + "/view", counter + "/send", counter + "/view",
                                                    counter + "/decline"}));
        // A new player: OK only closes, and nothing is counted.
        qrx::Player::blob()->setIsNew(true);
        counts.clear();
        shares->calls.clear();
        c.popup->show();
        EXPECT_EQ(c.popup->shareButton->text(), localizer->t("Dialogs", "LUD_Button_Text_OK"));
        run(600);
        c.popup->shareButton->click();
        run(600);
        EXPECT_TRUE(shares->calls.empty());
        EXPECT_EQ(c.popup->parent(), nullptr);
        // The close button of a new player is checked as well; after both showings the counts must
        // still be empty.
        press(*c.popup, *c.popup->close_Btn);
        EXPECT_TRUE(counts.empty());
    }
}

TEST_F(PopupsTest, TextsNameTheFriendsAndTheMedalFollowsTheRank) {
    auto& fb = qrx::FacebookManager::getInstance();
    // Neither zed nor kim gets a name here, so a text that names zed has to fall back to "Player".
    fb.namesByQid = {{"ann", "Ann"}, {"bob", "Bob"}};
    auto passed = make<qrx::PopupExceedFriend_iOS_iPhone>("PopupExceedFriend_iOS_iPhone");
    ASSERT_NE(passed, nullptr);
    passed->setData(qrx::PopupExceedFriend_iOS_iPhone::Data{{"zed"}});
    EXPECT_NE(passed->tipTxt->text().find("Player"), std::string::npos) << "a friend without a stored name";
    EXPECT_FALSE(passed->tipTxt->embedFonts()) << "names in any script: the device's face";

    auto thanks = make<qrx::PopupThankFriends_iOS_iPhone>("PopupThankFriends_iOS_iPhone");
    ASSERT_NE(thanks, nullptr);
    ASSERT_TRUE(thanks->firstItem && thanks->secondItem && thanks->thirdItem);
    // A single id picks the text for one person, and the slots without an id are hidden.
    thanks->setData(qrx::PopupThankFriends_iOS_iPhone::Data{{"ann"}, {}});
    EXPECT_EQ(thanks->tipTxt->text(),
              localizer->t("Dialogs", "ThankFriends_OnePeople", {{"user", QLocalization::QLoc::tn("Ann")}}));
    EXPECT_TRUE(thanks->firstItem->visible());
    EXPECT_FALSE(thanks->secondItem->visible());
    // Four ids meet three slots. The text names the first and counts the rest, 4 - 1 = 3, while
    // the third slot takes the third id, zed, and kim gets no slot.
    thanks->setData(qrx::PopupThankFriends_iOS_iPhone::Data{{"bob", "ann", "zed", "kim"}, {}});
    EXPECT_NE(thanks->tipTxt->text().find("Bob"), std::string::npos);
    EXPECT_NE(thanks->tipTxt->text().find('3'), std::string::npos) << "three others: " << thanks->tipTxt->text();
    EXPECT_TRUE(thanks->thirdItem->visible());
    EXPECT_EQ(thanks->thirdItem->userId(), "zed");
    thanks->show();
    run(600);
    thanks->shareButton->click();
    // The request goes to all four friends, including the one without a slot. No wait is needed,
    // since the recorder is called within the click.
    EXPECT_EQ(shares->calls, std::vector<std::string>{"request 4 " + localizer->t("Requests", "FreeGiftTitle")});

    auto rank = make<qrx::PopupNewRank_iOS_iPhone>("PopupNewRank_iOS_iPhone");
    ASSERT_TRUE(rank && rank->rankItem);
    // The art may already hold children, so they are counted first. The medal is added after them,
    // which makes this count its index.
    const int backing = rank->rankItem->numChildren();
    rank->setData(qrx::PopupNewRank_iOS_iPhone::Data{1});
    ASSERT_EQ(rank->rankItem->numChildren(), backing + 1);
    auto medal = rank->rankItem->getChildAt(backing);
    // Setting the same rank again must not build a new medal; the next line compares the object
    // itself, not its look.
    rank->setData(qrx::PopupNewRank_iOS_iPhone::Data{1});
    EXPECT_EQ(rank->rankItem->getChildAt(backing), medal) << "the same rank keeps its medal";
    rank->setData(qrx::PopupNewRank_iOS_iPhone::Data{3});
    // Still one child more than the art has: the old medal is taken out when the new one goes in,
    // so medals do not pile up.
    ASSERT_EQ(rank->rankItem->numChildren(), backing + 1);
    EXPECT_NE(rank->rankItem->getChildAt(backing), medal);
    EXPECT_NE(rank->tipTxt->text().find('3'), std::string::npos);
}

// The slot asks the photo cache every 500 ms, 10 times at most; the same id
// again starts nothing new.
TEST_F(PopupsTest, TheAvatarSlotPollsThePhotoCacheAndIgnoresTheSameId) {
    auto thanks = make<qrx::PopupThankFriends_iOS_iPhone>("PopupThankFriends_iOS_iPhone");
    ASSERT_NE(thanks, nullptr);
    auto slot = thanks->firstItem;
    ASSERT_TRUE(slot && slot->userImage);
    // The source below counts in this local by reference, which is why it has to be removed before
    // the test ends.
    int asked = 0;
    qrx::FriendDrill_iOS_iPhone::photoByQid().install(
        qrxtest::wiringKey(), [&](const std::string& id) -> std::shared_ptr<platform::BitmapData> {
            ++asked;
            // A null answer means no photo yet, and the slot asks again. For ann the photo is
            // there from the third ask on; for other ids it never comes.
            if (id == "ann" && asked >= 3) return std::make_shared<platform::BitmapData>(120, 120, true, 0xFF336699);
            return nullptr;
        });
    slot->setUser("nobody");
    // 6000 ms would leave room for twelve asks at 500 ms, so a count of ten shows the limit and
    // not the end of the time.
    frame(6000);
    EXPECT_EQ(asked, 10) << "it gives up after ten tries";
    EXPECT_EQ(slot->userImage->getChildByName("picture"), nullptr);
    // Without this the count would already be past 3, and ann's photo would come with the first
    // ask.
    asked = 0;
    slot->setUser("ann");
    frame(2000);
    auto picture = slot->userImage->getChildByName("picture");
    ASSERT_NE(picture, nullptr);
    // 2000 ms has room for a fourth ask; the count stays at three because the polling stops once
    // the photo is there.
    EXPECT_EQ(asked, 3);
    // The 120 wide photo is scaled to half its width.
    EXPECT_DOUBLE_EQ(picture->width(), 60);
    slot->setUser("ann");
    frame(2000);
    EXPECT_EQ(asked, 3) << "the same id reloads nothing";
    EXPECT_EQ(slot->userImage->getChildByName("picture"), picture);
    // An empty id takes the picture out at once; no time has to pass.
    slot->setUser(std::nullopt);
    EXPECT_EQ(slot->userImage->getChildByName("picture"), nullptr);
    qrx::FriendDrill_iOS_iPhone::photoByQid().install(qrxtest::wiringKey(), nullptr);
}

// The gift popup from the queue leaves the home page's state alone; shown
// directly (the tutorial) it leads to the leaderboard. The remove-ads popup
// always ends there, bought or declined.
TEST_F(PopupsTest, WhereTheGiftAndRemoveAdsPopupsLead) {
    auto ui = std::make_shared<qrx::UI>();
    // The popups reach the home page through this global, so it has to be set before one of them
    // closes, and it is cleared at the end of the test.
    qrx::Global::ui = ui;
    auto home = std::make_shared<qrx::McHome_Android>();
    ui->setHomePage(home);
    auto gift = make<qrx::SendGiftToFriend_iOS_iPhone>("SendGiftToFriend_iOS_iPhone");
    ASSERT_TRUE(gift && gift->shareButton && gift->close_Btn);
    EXPECT_EQ(gift->shareButton->text(), localizer->t("Dialogs", "UI_Dialog_FTUE_Invite_Btn"));
    for (bool queued : {true, false}) {
        SCOPED_TRACE(queued ? "queued" : "direct");
        // Starts away from the leaderboard state, so that a popup that leads there can be told
        // from one that leaves the page alone.
        home->setUIState(qrx::McHome_iOS_iPhone::UI_STATE_SCOREDIALOG);
        gift->setData(qrx::SendGiftToFriend_iOS_iPhone::Data{queued});
        press(*gift, *gift->close_Btn);
        EXPECT_EQ(home->uiState(),
                  queued ? qrx::McHome_iOS_iPhone::UI_STATE_SCOREDIALOG : qrx::McHome_iOS_iPhone::UI_STATE_LEADERBOARD);
    }

    auto offer = make<qrx::PopupRemoveAd_iOS_iPhone>("PopupRemoveAd_iOS_iPhone");
    ASSERT_TRUE(offer && offer->buyButton && offer->close_Btn && offer->costTxt);
    EXPECT_EQ(offer->close_Btn->text(), localizer->t("Dialogs", "UI_Dialog_Later"));
    // The price on the button is the same 10 that the bought case takes from the cash below.
    EXPECT_EQ(offer->buyButton->text(), "10");
    EXPECT_NE(offer->costTxt->text().find("10"), std::string::npos);
    // The price of 10 splits the rows: 50 covers it, 3 does not. The last field is the expected
    // result, not an input.
    struct Case {
        const char* name;
        double cash;
        bool buy;
        bool removed;
    } cases[] = {{"declined", 50, false, false}, {"short of cash", 3, true, false}, {"bought", 50, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        record().setKeyValue("cash", c.cash);
        // Clears the paid option and sets the cash anew, so no row depends on the one before it.
        player().setOption(qrx::RemoveAdManager::PAID_OPTION, false);
        home->setUIState(qrx::McHome_iOS_iPhone::UI_STATE_SCOREDIALOG);
        int reset = 0;
        // The callback refers to a local of this round, so each round hands the popup a new one
        // before showing it.
        offer->setData(qrx::PopupRemoveAd_iOS_iPhone::Data{[&] { ++reset; }});
        counts.clear();
        press(*offer, c.buy ? *offer->buyButton : *offer->close_Btn);
        // Declined and bought both close the popup with the one press, and the callback runs once.
        // Short of cash, the press on buy leaves it open, so it takes a second click on close to
        // reach the leaderboard.
        if (!c.buy || c.removed) {
            EXPECT_EQ(reset, 1);
            EXPECT_EQ(home->uiState(), qrx::McHome_iOS_iPhone::UI_STATE_LEADERBOARD);
        } else {
            EXPECT_NE(offer->parent(), nullptr) << "short of cash it stays for the purchase";
            offer->close_Btn->click();
            run(600);
            EXPECT_EQ(home->uiState(), qrx::McHome_iOS_iPhone::UI_STATE_LEADERBOARD);
        }
        EXPECT_EQ(qrx::RemoveAdManager::removed(), c.removed);
        // Bought leaves 50 - 10 = 40; the other two rows keep their 50 and 3.
        EXPECT_DOUBLE_EQ(player().cash(), c.removed ? c.cash - 10 : c.cash);
        // Only the first entry is compared, since what follows the view depends on the row.
        EXPECT_EQ(counts.front(), "remove_ad/popup/view");
    }
    qrx::Global::ui = nullptr;
}

}  // namespace

// Each closed full-screen ad leads to the leaderboard until the tenth, which
// shows the remove-ads popup; its close starts the count again; once the
// removal is bought no close counts.
TEST_F(PopupsTest, TheTenthClosedAdOffersTheRemovalAndItsCloseStartsTheCountAgain) {
    auto ui = std::make_shared<qrx::UI>();
    qrx::Global::ui = ui;
    auto home = std::make_shared<qrx::McHome_Android>();
    ui->setHomePage(home);
    auto& removal = qrx::RemoveAdManager::getInstance();
    // Fetched by name from the UI manager, not made anew: the later checks need the very instance
    // that the remove-ads manager shows.
    auto offer = std::dynamic_pointer_cast<qrx::PopupRemoveAd_iOS_iPhone>(
        qrx::UIManager::getInstance().getSingleDialog("PopupRemoveAd_iOS_iPhone"));
    ASSERT_TRUE(offer && offer->close_Btn);
    // The second round proves the restart: it again takes nine closes without the popup before the
    // tenth shows it.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (int i = 1; i <= 9; ++i) {
            // Put back before each close, so that each of the nine has to lead to the leaderboard
            // by itself.
            home->setUIState(qrx::McHome_iOS_iPhone::UI_STATE_SCOREDIALOG);
            removal.onFullScreenAdClosed();
            EXPECT_EQ(home->uiState(), qrx::McHome_iOS_iPhone::UI_STATE_LEADERBOARD) << i;
            EXPECT_EQ(offer->parent(), nullptr) << i;
        }
        removal.onFullScreenAdClosed();
        run(600);
        ASSERT_NE(offer->parent(), nullptr) << "the tenth";
        // The count stays at ten while the popup is open and drops to 0 only when it is closed.
        EXPECT_EQ(removal.adTimes(), 10);
        offer->close_Btn->click();
        run(600);
        EXPECT_EQ(removal.adTimes(), 0);
        EXPECT_EQ(home->uiState(), qrx::McHome_iOS_iPhone::UI_STATE_LEADERBOARD);
    }
    // The running count and the stored record differ at this point: adTimes gives 0, while the
    // record still holds the 10 of the last counted close.
    EXPECT_EQ(qrx::RemoveAdManager::readRecord().times, 10) << "the reset is written with the next close";
    player().setOption(qrx::RemoveAdManager::PAID_OPTION, true);
    removal.onFullScreenAdClosed();
    // Without the paid option this close would have made the count 1.
    EXPECT_EQ(removal.adTimes(), 0);
    qrx::Global::ui = nullptr;
}
