#include "Engine/Classes/SocialNetwork.h"
#include "Engine/Managers/PopupQueueManager.h"
#include "Game/Classes/DAPI.h"
#include "Game/Classes/SceneRoundServices_Web.h"
#include "Game/Display/Dialogs/BuyTime/Web/BuyTimeWeb.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/Managers/PlayerManager.h"
#include "WebStoreFixture.h"
#include "norvo2/rad/buttons/QButton.h"
#include "platform/display/TextField.h"

using qrx::BuyTimeOffers_Web;
using qrx::BuyTimeToCollectSuperKalith;
using qrx::BuyTimeToPassFriend;
using qrx::ExtraTimeOffer;

namespace {

class Offers : public webstoretest::WebStoreTest {
protected:
    /// Shows `offer` as the time-up component does; the dialog on top after.
    template <class T>
    std::shared_ptr<T> show(ExtraTimeOffer offer) {
        BuyTimeOffers_Web().oldShowDialog(offer, [this](int s) { answers.push_back(s); });
        EXPECT_TRUE(BuyTimeOffers_Web().isDialogDisplayed(offer.dialogName)) << offer.dialogName;
        return onLayer<T>();
    }
    static ExtraTimeOffer superGem(int depth, int current, int seconds, int price, int ordinal) {
        ExtraTimeOffer o;
        o.dialogName = o.className = ExtraTimeOffer::COLLECT_SUPER_KALITH;
        o.superKalithDepth = depth;
        o.currentDepth = current;
        o.seconds = seconds;
        o.price = price;
        o.ordinal = ordinal;
        return o;
    }
    static std::string text(const std::shared_ptr<platform::TextField>& t) { return t ? t->text() : "<none>"; }
    std::vector<std::string> extraTimeCounts() const { return counts("ui", "dialog", "extra_time"); }

    std::vector<int> answers;
};

}  // namespace

// The super-gem offer shows both depths in the HUD's unit (7 rows give a 60 ft
// target), the seconds and the price; two quick presses of Buy spend once,
// and the seconds reach the time-up component once the slide is over.
TEST_F(Offers, TheSuperGemOfferSpendsOnceForTwoPressesAndAnswersAfterTheSlide) {
    record().setCash(12);
    auto d = show<BuyTimeToCollectSuperKalith>(superGem(7, 12, 10, 5, 2));
    ASSERT_TRUE(d);
    EXPECT_EQ(text(d->kalithDepth), "60 ft");
    EXPECT_EQ(text(d->myDepth), "80 ft");
    EXPECT_NE(text(d->descTxt).find("10"), std::string::npos) << text(d->descTxt);
    EXPECT_NE(text(d->descTxt2).find("12"), std::string::npos) << text(d->descTxt2);
    ASSERT_TRUE(d->okBtn);
    EXPECT_EQ(d->okBtn->text(), "5");
    run(0.6);
    EXPECT_DOUBLE_EQ(d->x(), BuyTimeToCollectSuperKalith::SHOW_X);
    EXPECT_DOUBLE_EQ(d->y(), BuyTimeToCollectSuperKalith::SHOW_Y);

    tapOn(*d->okBtn);
    tapOn(*d->okBtn);
    EXPECT_EQ(player().cash(), 7);
    EXPECT_TRUE(answers.empty()) << "answered before the slide";
    run(0.6);
    EXPECT_EQ(answers, std::vector<int>{10});
    EXPECT_EQ(d->parent(), nullptr);
    EXPECT_FALSE(BuyTimeOffers_Web().isDialogDisplayed(ExtraTimeOffer::COLLECT_SUPER_KALITH));
    EXPECT_EQ(extraTimeCounts(), (std::vector<std::string>{"show|super_kalith|", "pay||"}));
}

// Short of cash, Buy counts and asks the page for its payment frame on the
// cash tab, spends nothing and leaves the offer open; once the cash is
// there, Buy spends. Closing without buying answers 0.
TEST_F(Offers, AShortBuyOpensThePaymentFrameAndTheCloseAnswersNothingBought) {
    record().setCash(2);
    auto d = show<BuyTimeToCollectSuperKalith>(superGem(8, 12, 10, 5, 1));
    ASSERT_TRUE(d);
    EXPECT_EQ(text(d->kalithDepth), "60 ft");
    run(0.6);
    tapOn(*d->okBtn);
    EXPECT_EQ(player().cash(), 2);
    EXPECT_EQ(callsOf("callPaymentFrame"), std::vector<std::string>{R"(callPaymentFrame ["buy-page&show_tab=1"])"});
    run(0.6);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(d->parent(), layer.get());

    ASSERT_TRUE(d->closeBtn);
    tapOn(*d->closeBtn);
    tapOn(*d->okBtn);  // during the slide out: ignored
    run(0.6);
    EXPECT_EQ(answers, std::vector<int>{0});
    EXPECT_EQ(player().cash(), 2);
    EXPECT_EQ(callsOf("callPaymentFrame").size(), 1u);
    EXPECT_EQ(extraTimeCounts(), (std::vector<std::string>{"show|super_kalith|", "pay||", "close||"}));
}

// A computer player from the configuration fills the pass-friend offer; a
// logged-out player sees neither a score nor the bonus line, and the
// balance follows cash changes while the offer is open.
TEST_F(Offers, ThePassFriendOfferNamesTheComputerPlayerAndFollowsTheCash) {
    record().setCash(3);
    qrx::GemBoxModel::setScore(200);
    ExtraTimeOffer o;
    o.dialogName = o.className = ExtraTimeOffer::PASS_FRIEND;
    o.friendRecord.qid = "npc_2";
    o.friendRecord.score = 32000;
    o.friendRecord.isNPC = true;
    o.seconds = 15;
    o.price = 4;
    o.ordinal = 1;
    auto d = show<BuyTimeToPassFriend>(o);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->friendQid(), "npc_2");
    EXPECT_NE(text(d->descTxt).find("Rocky Rolf"), std::string::npos) << text(d->descTxt);
    EXPECT_NE(text(d->descTxt).find("15"), std::string::npos) << text(d->descTxt);
    EXPECT_EQ(text(d->friendNameTxt), "Rocky Rolf");
    EXPECT_EQ(text(d->friendScoreTxt), "32,000");
    EXPECT_EQ(text(d->myScoreTxt), "");
    EXPECT_EQ(text(d->myBonusTxt), "");
    EXPECT_NE(text(d->descTxt2).find("3"), std::string::npos);
    record().setCash(40);
    qrx::PlayerManager::send(qrx::PlayerEvent::CASH_CHANGED);
    EXPECT_NE(text(d->descTxt2).find("40"), std::string::npos) << text(d->descTxt2);
    run(0.6);
    tapOn(*d->okBtn);
    run(0.6);
    EXPECT_EQ(answers, std::vector<int>{15});
    EXPECT_EQ(player().cash(), 36);
}

// The browser's challenger is the page table's nearest entry above the
// round's score, kept only within 0.8 of its score: 1,000 against 200 is,
// against 199 it is not.
TEST_F(Offers, TheChallengerComesFromThePagesScoreTable) {
    engine::GlobalEngine::socialNetwork = std::make_shared<engine::OrvexSocialNetwork_Mobile>();
    qrx::DAPI::setLeaderboardScoreByQid("0", 150);
    qrx::DAPI::setLeaderboardScoreByQid("npc_2", 1000);
    qrx::DAPI::setLeaderboardScoreByQid("npc_1", 5000);
    qrx::SceneRoundServices_Web services;
    auto at200 = services.getChallengingPlayerAtScoreLeaderboard(200);
    ASSERT_TRUE(at200);
    EXPECT_EQ(at200->qid, "npc_2");
    EXPECT_EQ(at200->score, 1000);
    EXPECT_FALSE(services.getChallengingPlayerAtScoreLeaderboard(199));
    engine::GlobalEngine::socialNetwork = nullptr;
    EXPECT_FALSE(services.getChallengingPlayerAtScoreLeaderboard(200));
}
