// The leaderboard's rows (gift buttons by cooldown, presses, photos), the
// screen (merged rebuilds, pages, the flip, the list kept where it was),
// the base board's Play and the call to action, pressed on the stage.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "Engine/LocalDB/LocalDataManager.h"
#include "Engine/Test/TestConsole.h"
#include "Game/Display/LeaderBoard/CallToAction.h"
#include "Game/Display/LeaderBoard/LeaderBoardAnonymousAddOn.h"
#include "Game/Display/LeaderBoard/LeaderBoardBoardButtons.h"
#include "Game/Display/LeaderBoard/LeaderBoardCoverGiveAnimation.h"
#include "Game/Display/LeaderBoard/LeaderBoardMobileBaseBoard.h"
#include "Game/Display/LeaderBoard/LeaderBoardMobileBaseBoardWrapper.h"
#include "Game/Display/LeaderBoard/LeaderBoardMobileTile.h"
#include "Game/Display/LeaderBoard/LeaderBoardMobileTileWrapper.h"
#include "Game/Display/LeaderBoard/LeaderBoardMsgCenter.h"
#include "Game/Display/LeaderBoard/LeaderBoardRowButtons.h"
#include "Game/Display/LeaderBoard/LeaderBoardScrollListRender.h"
#include "Game/Display/UIManager_Android.h"
#include "Game/Events/LeaderBoardEvent.h"
#include "Game/Managers/CallToActionManager.h"
#include "Game/Managers/CoolDownManagerMobile.h"
#include "Game/Managers/WeeklyTournament/TrophyManager.h"
#include "QLocalization/QLoc.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/TextField.h"
#include "platform/io/File.h"
#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"
#include "support/FileText.h"

namespace {

using boardtest::BoardBase;
using boardtest::BoardFixture;
using CD = qrx::CoolDownManagerMobile;

void coolDown(const std::string& qid, const char* channel) {
    CD::ACT(qid, CD::LOCK, channel);
    CD::ACT(qid, CD::START_CD_FROM_LOCK, channel);
}

qrx::LeaderBoardScrollListRender& row(BoardBase& b, int i) {
    return dynamic_cast<qrx::LeaderBoardScrollListRender&>(b.list().getRendererAt(static_cast<uint32_t>(i)));
}

/// A stage point inside row `i`'s part `part` (its displayed box), offset by (dx, dy).
platform::Point at(BoardBase& b, int i, const platform::DisplayObject& part, double dx = 6, double dy = 6) {
    const auto box = part.getBounds(&b.driver.stage());
    (void)i;
    return {box.x + dx, box.y + dy};
}

void tap(BoardBase& b, const platform::Point& p) {
    b.driver.move(p.x, p.y);
    b.driver.press(p.x, p.y);
    b.driver.release(p.x, p.y);
}

// ---- rows

struct Visibility {
    bool me, scoreMode;
    int score;
    const char* myst;  // "" free, "LOCK" locked, "CD" in cooldown
    const char* bonus;
    bool send, give, get;
};

TEST(Rows, GiftButtonsFollowTheTwoCooldowns) {
    BoardBase b(1, 100);
    const Visibility cases[] = {
        {true, true, 0, "", "", false, false, false},        // the player's own row
        {false, true, 500, "", "", true, false, false},      // a friend with a score: Send only
        {false, true, 0, "", "", true, true, true},          // no score, both free: all three
        {false, true, 0, "CD", "", false, false, true},      // gift sent: only collect
        {false, true, 0, "", "CD", true, true, false},       // bonus taken: Send and give
        {false, true, 0, "LOCK", "LOCK", true, true, true},  // a lock counts as available
        {false, false, 0, "", "", true, false, false},       // the points page: no cover buttons
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string qid = "v" + std::to_string(n++);
        auto channel = [&](const char* s, const char* ch) {
            if (std::string(s) == "CD") coolDown(qid, ch);
            if (std::string(s) == "LOCK") CD::ACT(qid, CD::LOCK, ch);
        };
        channel(c.myst, CD::MYST);
        channel(c.bonus, CD::MYST_BONUS);
        auto w = std::make_shared<qrx::LeaderBoardMobileTileWrapper>();
        w->changeContent(1, "A", c.score, 0, qid, c.me, c.scoreMode, 0, 0, 0);
        EXPECT_EQ(w->btnSend()->visible(), c.send) << n;
        EXPECT_EQ(w->btnCoverGive()->visible(), c.give) << n;
        EXPECT_EQ(w->btnCoverGet()->visible(), c.get) << n;
    }
}

/// Two friends, the second without a score: row 0 the first friend, row 1 the player, row 2 the zero.
struct GiftRows : BoardBase {
    GiftRows() : BoardBase(2, 100) {
        engine::LocalDataManager::getInstance().saveScoreByQid(0, friendQid(1));
        qrx::LeaderBoardManager::getInstance().refreshScore();
        settle();
    }
};

TEST(Rows, CoverGiveLiesOverSendAndAReleaseActsOnlyAfterAPressOnTheButton) {
    GiftRows b;
    auto& zero = row(b, 2);
    ASSERT_EQ(zero.tile()->qid(), BoardBase::friendQid(1));
    ASSERT_TRUE(zero.tile()->btnCoverGive()->visible() && zero.tile()->btnSend()->visible());
    // Where Send lies under the cover buttons, nothing answers.
    tap(b, at(b, 2, *zero.tile()->btnSend(), 40, 20));
    EXPECT_EQ(CD::GET_STATUS(BoardBase::friendQid(1), CD::MYST), CD::FREE);
    // A press just beside Send and a release on it send nothing.
    auto& top = row(b, 0);
    const auto send = top.tile()->btnSend()->getBounds(&b.driver.stage());
    b.driver.move(send.x - 4, send.y + 10);
    b.driver.press(send.x - 4, send.y + 10);
    b.driver.release(send.x + 4, send.y + 10);
    EXPECT_EQ(CD::GET_STATUS(BoardBase::friendQid(0), CD::MYST), CD::FREE);
    // Pressed and released on Send: the mystery gift goes (the friend is locked meanwhile).
    tap(b, {send.x + 10, send.y + 10});
    EXPECT_EQ(CD::GET_STATUS(BoardBase::friendQid(0), CD::MYST), CD::LOCKED);
    // The cover give: the coins wait on that row until the answer.
    tap(b, at(b, 2, *zero.tile()->btnCoverGive(), 30, 20));
    EXPECT_EQ(CD::GET_STATUS(BoardBase::friendQid(1), CD::MYST), CD::LOCKED);
    auto coins = qrx::LeaderBoardCoverGiveAnimation::getSharedInstance();
    EXPECT_EQ(coins->parent(), zero.tile().get());
    coins->play();
    b.driver.step(60);
    EXPECT_EQ(coins->parent(), nullptr) << "played out, off the row";
}

TEST(Rows, PhotoAttemptsStopAfterTenAndAMinusOneShowsZero) {
    BoardBase b(1, 100);
    auto neverP = std::make_shared<qrx::LeaderBoardMobileTileWrapper>();
    auto thirdP = std::make_shared<qrx::LeaderBoardMobileTileWrapper>();
    auto& never = *neverP;
    auto& third = *thirdP;
    never.changeContent(2, "N", 5, 0, "no_photo", false, true, 0, 0, 0);
    third.changeContent(3, "T", 5, 0, "late_photo", false, true, 0, 0, 0);
    b.driver.step(90);  // 1.5 s: the third attempt is still to come
    engine::LocalDataManager::getInstance().savePhoto(
        "late_photo", std::make_shared<platform::BitmapData>(20, 20, false, 0xFF2050F0));
    b.advance(12000);
    EXPECT_EQ(never.retryCount(), qrx::LeaderBoardMobileTileWrapper::MAX_RETRY_TIMES);
    EXPECT_FALSE(never.photoDrawn());
    EXPECT_EQ(third.retryCount(), 3);
    EXPECT_TRUE(third.photoDrawn());
    const double r = qrx::Defines::Offset_Ratio;
    EXPECT_EQ(third.canvasData()->getPixel32(static_cast<int>(50 * r), static_cast<int>(20 * r)), 0xFF2050F0u);

    // A friend without a score this week (-1) reads 0: the cover buttons show.
    auto render = tavlist::TavlistComponent::create<qrx::LeaderBoardScrollListRender>();
    auto rec = std::make_shared<qrx::LeaderBoardRowRecord>();
    rec->rank = 4;
    rec->qid = "friend_x";
    rec->score = -1;
    rec->trophy_1st = -1;
    render->setData(rec);
    render->draw();
    EXPECT_EQ(qrx::LeaderBoardMobileTile::getSharedInstance()->score->text(), "0");
    EXPECT_EQ(qrx::LeaderBoardMobileTile::getSharedInstance()->trophy_1st_num->text(), "0");
    EXPECT_TRUE(render->tile()->btnCoverGive()->visible());
}

// ---- screen

TEST_F(BoardFixture, TenRefreshesWithinASecondGiveOneRebuild) {
    settle();
    const int before = board->rebuilds();
    for (int i = 0; i < 10; ++i) board->refresh();
    settle();
    EXPECT_EQ(board->rebuilds(), before + 1);
    settle();
    EXPECT_EQ(board->rebuilds(), before + 1) << "nothing more without a request";
}

TEST_F(BoardFixture, PageDownWaitsForAPendingRebuildPageUpDoesNot) {
    const auto w = window();
    const double x = w.x + 100;
    auto flickHeldBack = [&](double y, double dy, int moves) {
        driver.move(x, y);
        driver.press(x, y);
        for (int i = 0; i < moves; ++i) {
            driver.step(1);
            y += dy;
            driver.move(x, y);
        }
        board->refresh();  // a rebuild now pending at the release
        driver.release(x, y);
    };
    flick(x, w.bottom() - 10, -150, 10);
    settle();
    ASSERT_EQ(qrx::LeaderBoardManager::getInstance().scorePageStartPos(), 20);
    flickHeldBack(w.bottom() - 10, -150, 10);
    EXPECT_EQ(qrx::LeaderBoardManager::getInstance().scorePageStartPos(), 20) << "page-down ignored";
    settle();
    driver.step(30);
    dragAndHold(x, w.y + 10, 60, 20);
    driver.step(40);
    flickHeldBack(w.y + 10, 30, 3);
    EXPECT_EQ(qrx::LeaderBoardManager::getInstance().scorePageStartPos(), 0) << "page-up moves";
}

TEST_F(BoardFixture, ARebuildKeepsTheListWhereItWasAndWaitsForTheFinger) {
    settle();
    const auto w = window();
    dragAndHold(w.x + 150, w.y + 200, -20, 5);  // scrolled down by 100
    driver.step(2);
    ASSERT_EQ(list().listHolder()->y(), -100);
    // A trophy update (or any refresh) on the same page leaves the rows where they were.
    qrx::LeaderBoardEvent trophies(qrx::LeaderBoardEvent::TROPHY_UPDATED);
    qrx::TrophyManager::getInstance().dispatchEvent(trophies);
    ASSERT_TRUE(board->isRefreshing());
    settle();
    EXPECT_FALSE(board->isRefreshing());
    EXPECT_EQ(list().listHolder()->y(), -100);
    // Under a finger nothing is rebuilt; the release lets the next tick run it.
    const int before = board->rebuilds();
    driver.move(w.x + 150, w.y + 100);
    driver.press(w.x + 150, w.y + 100);
    driver.step(2);
    driver.move(w.x + 150, w.y + 110);
    board->refresh();
    settle();
    EXPECT_EQ(board->rebuilds(), before);
    driver.step(8);
    driver.release(w.x + 150, w.y + 110);
    driver.step(40);
    settle();
    EXPECT_EQ(board->rebuilds(), before + 1);
    EXPECT_EQ(list().listHolder()->y(), -90) << "where the finger left it";
    // A page move starts the new page at its top.
    flick(w.x + 100, w.bottom() - 10, -150, 10);
    settle();
    EXPECT_EQ(list().listHolder()->y(), 0);
}

platform::Point centreOf(BoardBase& b, const platform::DisplayObject& o) {
    const auto box = o.getBounds(&b.driver.stage());
    return {box.x + box.width / 2, box.y + box.height / 2};
}

TEST_F(BoardFixture, AFlipShowsTheOtherPageAndIgnoresASecondFlip) {
    settle();
    auto base = board->baseBoard();
    ASSERT_TRUE(base->btnScorePage() && base->btnScorePage()->visible());
    const auto p = centreOf(*this, *base->btnScorePage());
    tap(*this, p);
    ASSERT_TRUE(board->flipping());
    EXPECT_EQ(board->currentPage(), qrx::LeaderBoardDialogMobile::ACHIEVEMENT);
    EXPECT_FALSE(board->inner()->visible()) << "nothing takes input during the flip";
    // A background pixel of the picture: the score page's before the midpoint ...
    const double r = qrx::Defines::Offset_Ratio;
    auto pixel = [&] {
        return board->flipSnapshot()->bitmapData()->getPixel(static_cast<int>(8 * r), static_cast<int>(200 * r));
    };
    const uint32_t before = pixel();
    driver.step(20);
    tap(*this, p);  // a second flip, pressed during the first
    driver.step(20);
    EXPECT_EQ(pixel(), before);
    driver.step(30);  // past the midpoint: taken again, the achievement page
    EXPECT_NE(pixel(), before);
    const uint32_t after = pixel();
    driver.step(20);
    EXPECT_EQ(pixel(), after) << "taken once";
    driver.step(60);
    EXPECT_FALSE(board->flipping());
    EXPECT_TRUE(board->inner()->visible());
    EXPECT_EQ(board->currentPage(), qrx::LeaderBoardDialogMobile::ACHIEVEMENT);
    EXPECT_FALSE(board->callToAction()->visible());
    EXPECT_FALSE(board->msgCenter()->visible());
    EXPECT_TRUE(base->btnAchievementList()->visible());
    ASSERT_TRUE(list().dataProvider() && !list().dataProvider()->empty());
    EXPECT_FALSE(list().dataProvider()->front()->fieldText("score")) << "points rows";
    EXPECT_TRUE(list().dataProvider()->front()->fieldText("achievement_point"));
    // Back again: the strip and the message centre return.
    tap(*this, centreOf(*this, *base->btnAchievementPage()));
    driver.step(140);
    EXPECT_EQ(board->currentPage(), qrx::LeaderBoardDialogMobile::SCORE);
    EXPECT_TRUE(board->callToAction()->visible());
    EXPECT_TRUE(board->msgCenter()->visible());
}

/// The base board's art drawn afresh, to compare the wrapper's picture with.
std::vector<uint32_t> pixelsOf(const platform::BitmapData& d) {
    return {d.data(), d.data() + static_cast<size_t>(d.width()) * static_cast<size_t>(d.height())};
}

std::vector<uint32_t> freshDrawingOfTheArt(const platform::BitmapData& like) {
    platform::BitmapData fresh(like.width(), like.height(), true, 0);
    fresh.draw(*qrx::LeaderBoardMobileBaseBoard::getSharedInstance());
    return pixelsOf(fresh);
}

TEST_F(BoardFixture, TheBasePictureIsDrawnAgainOnlyWhenItsArtChanges) {
    settle();
    const auto& picture = *board->baseBoard()->imageData();
    // A rebuild on the same page, the same day: the picture as it was, and as a fresh drawing.
    uint64_t drawn = picture.revision();
    const int before = board->rebuilds();
    board->refresh();
    settle();
    ASSERT_EQ(board->rebuilds(), before + 1);
    EXPECT_EQ(picture.revision(), drawn);
    EXPECT_EQ(pixelsOf(picture), freshDrawingOfTheArt(picture));
    // A page change draws it again.
    tap(*this, centreOf(*this, *board->baseBoard()->btnScorePage()));
    driver.step(140);
    ASSERT_EQ(board->currentPage(), qrx::LeaderBoardDialogMobile::ACHIEVEMENT);
    EXPECT_NE(picture.revision(), drawn);
    EXPECT_EQ(pixelsOf(picture), freshDrawingOfTheArt(picture));
    tap(*this, centreOf(*this, *board->baseBoard()->btnAchievementPage()));
    driver.step(140);
    ASSERT_EQ(board->currentPage(), qrx::LeaderBoardDialogMobile::SCORE);
    // A day later the week's title has a day less: drawn again.
    const std::string title = qrx::LeaderBoardMobileBaseBoard::getSharedInstance()->title->text();
    drawn = picture.revision();
    dynamic_cast<platform::VirtualClock&>(platform::Scheduler::current().clock()).advance(86400000);
    board->refreshWeeklyTournament();
    ASSERT_NE(qrx::LeaderBoardMobileBaseBoard::getSharedInstance()->title->text(), title);
    EXPECT_NE(picture.revision(), drawn);
    EXPECT_EQ(pixelsOf(picture), freshDrawingOfTheArt(picture));
    // Another picture of the one art turned it to the other page: this one's page is drawn, not taken as shown.
    auto other = std::make_shared<qrx::LeaderBoardMobileBaseBoardWrapper>();
    other->initWithFlashRes(qrx::LeaderBoardMobileBaseBoard::getSharedInstance());
    other->redraw(qrx::LeaderBoardDialogMobile::ACHIEVEMENT);
    drawn = picture.revision();
    board->baseBoard()->redraw(qrx::LeaderBoardDialogMobile::ACHIEVEMENT);
    EXPECT_NE(picture.revision(), drawn);
    EXPECT_EQ(pixelsOf(picture), freshDrawingOfTheArt(picture));
}

TEST(Screen, PlayExistsWhenTheBoardsArtFails) {
    BoardBase b(1, 100);
    for (const auto& art : {std::shared_ptr<qrx::LeaderBoardMobileBaseBoard>(),
                            std::make_shared<qrx::LeaderBoardMobileBaseBoard>()}) {  // none, and one of no size
        auto w = std::make_shared<qrx::LeaderBoardMobileBaseBoardWrapper>();
        b.driver.stage().addChild(w);
        w->initWithFlashRes(art);
        EXPECT_FALSE(w->ready());
        ASSERT_TRUE(w->btnPlay());
        EXPECT_EQ(w->btnPlay()->parent(), w.get());
        EXPECT_EQ(w->btnPlay()->text(), QLocalization::QLoc::t("Dialogs", "UI_Dialog_Home_Play"));
        // It takes the press.
        const auto p = centreOf(b, *w->btnPlay());
        b.driver.move(p.x, p.y);
        b.driver.press(p.x, p.y);
        EXPECT_TRUE(w->btnPlay()->pressed());
        b.driver.release(p.x, p.y);
        EXPECT_FALSE(w->btnPlay()->pressed());
        b.driver.stage().removeChild(w.get());
    }
}

TEST(Screen, TallScreensScaleEveryOffsetOnceAndTheFlipCoversTheScreen) {
    BoardBase b(36, 100, false, 720, 1280);
    ASSERT_TRUE(qrx::Defines::is_IPhone5);
    b.driver.stage().removeChild(b.board.get());
    auto& layout = qrx::LeaderBoardMobileLayout::values();
    layout.CTA_Y = 60 * 2.25;  // as the Android registry sets them
    layout.LIST_Y = 97 * 2.25;
    layout.LIST_Y_OFFSET = 13 * 2.25;
    layout.BTN_PLAY_Y = 277.5 * 2.25;
    layout.BTN_PLAY_Y_OFFSET = 50 * 2.25;
    layout.DIALOG_WIDTH = 320 * 2.25;
    auto made = norvo2::QBaseDialog::create<qrx::LeaderBoardDialogMobile>();
    b.driver.stage().addChild(made);
    b.driver.step(2);
    auto& board = *made;
    EXPECT_DOUBLE_EQ(board.callToAction()->x(), 41.5 * 2.25);
    EXPECT_DOUBLE_EQ(board.callToAction()->y(), (60 + 7.5) * 2.25);
    EXPECT_DOUBLE_EQ(board.anonymousAddOn()->y(), (156.5 + 13) * 2.25);
    auto base = board.baseBoard();
    EXPECT_DOUBLE_EQ(base->btnPlay()->y(), (277.5 + 50) * 2.25);
    EXPECT_DOUBLE_EQ(base->btnFlip()->y(), base->btnScorePage()->y()) << "the flip button moves with the page buttons";
    tap(b, centreOf(b, *base->btnScorePage()));
    ASSERT_TRUE(board.flipping());
    const auto& shot = board.flipSnapshot()->bitmapData();
    EXPECT_GE(shot->height(), 1280);
    EXPECT_GE(shot->width(), 720);
    b.driver.step(60);
    // The picture at its midpoint sits in the middle of the screen.
    const auto box = board.flipSnapshot()->getBounds(&b.driver.stage());
    EXPECT_NEAR(box.x + box.width / 2, 360, 2);
}

// ---- call to action

TEST(CallToAction, NextLevelNeedsHalfOfAPositiveSpan) {
    using M = qrx::CallToActionManager;
    auto goal = [](int kalith, int left) { return nlohmann::ordered_json{{"kalith", kalith}, {"kalithLeft", left}}; };
    struct Case {
        int kalith, left, levelXP;
        std::optional<int> want;
    } cases[] = {
        {1000, 250, 500, 250},           // exactly half way left
        {1000, 251, 500, std::nullopt},  // more than half
        {1000, 0, 1000, std::nullopt},   // the top level: no span
        {900, 10, 1000, std::nullopt},   // a goal below the level
    };
    for (const auto& c : cases) EXPECT_EQ(M::nextLevelKaliths(goal(c.kalith, c.left), c.levelXP), c.want) << c.left;
    EXPECT_EQ(M::nextLevelKaliths(std::nullopt, 0), std::nullopt);
    EXPECT_EQ(M::nextLevelKaliths(nlohmann::ordered_json{{"kalith", 5}}, 0), std::nullopt);
    EXPECT_EQ(M::passFriendMargin(150, 100), std::nullopt) << "exactly 1.5 times";
    EXPECT_EQ(M::passFriendMargin(149, 100), 49);
    EXPECT_EQ(M::passFriendMargin(100, 100), std::nullopt);
    EXPECT_EQ(M::passFriendMargin(1, -1), std::nullopt) << "no score this week";
    EXPECT_EQ(M::wholeDays((2 * 24 + 23) * 3600.0 * 1000), 2);
}

TEST(CallToAction, TheChoiceFollowsTheWeeksRanking) {
    using M = qrx::CallToActionManager;
    struct Case {
        int friends, myScore;
        const char* want;
    } cases[] = {
        {59, 4100, M::PASS_YOUR_FRIEND},   // 4200 just above
        {3, 20000, M::WEEKLY_TOURNAMENT},  // first, the third has a score
        {1, 20000, M::PASS_YOUR_SELF},     // first of two
        {2, 5000, M::WEEKLY_TOURNAMENT},   // 9900 above is too far; the player is third with a score
        {2, 0, M::PASS_YOUR_SELF},         // third without a score
    };
    for (const auto& c : cases) {
        BoardBase b(c.friends, c.myScore);
        auto& m = M::getInstance();
        m.caculateCurrentCTA();
        EXPECT_EQ(m.m_saved_cta_type, c.want) << c.friends << " " << c.myScore;
        if (std::string(c.want) == M::PASS_YOUR_FRIEND) {
            EXPECT_EQ(m.m_saved_qid_to_pass, BoardBase::friendQid(58));
            EXPECT_EQ(m.m_saved_score_need_to_pass_friend, 100);
        }
        EXPECT_TRUE(b.board->callToAction()->ready()) << "the strip draws it";
    }
}

}  // namespace

namespace {

TEST(CallToAction, TheStripDrawsAFriendsPhotoOnlyOverTheDisplayThatAskedForIt) {
    using M = qrx::CallToActionManager;
    BoardBase b(1, 100);
    auto strip = b.board->callToAction();
    ASSERT_TRUE(strip->ready());
    auto& local = engine::LocalDataManager::getInstance();
    strip->setInfo(M::PASS_YOUR_FRIEND, "Pass Friend 1", "late");
    b.driver.step(40);  // two attempts missed
    local.savePhoto("late", std::make_shared<platform::BitmapData>(20, 20, false, 0xFF2050F0));
    b.driver.step(40);
    EXPECT_TRUE(strip->photoDrawn());
    EXPECT_EQ(strip->photoAttempts(), 3);
    EXPECT_EQ(strip->canvasData()->getPixel32(20, 20), 0xFF2050F0u);
    // Another kind while a friend's attempts are pending: that photo never lands on it.
    strip->setInfo(M::PASS_YOUR_FRIEND, "Pass Friend 2", "other");
    b.driver.step(10);
    strip->setInfo(M::WEEKLY_TOURNAMENT, "Top 3", "");
    local.savePhoto("other", std::make_shared<platform::BitmapData>(20, 20, false, 0xFFE02020));
    b.driver.step(60);
    EXPECT_FALSE(strip->photoDrawn());
    EXPECT_NE(strip->canvasData()->getPixel32(20, 20), 0xFFE02020u);
}

TEST(CallToAction, TheSameDisplayAgainKeepsThePictureAndAnotherDrawsIt) {
    using M = qrx::CallToActionManager;
    BoardBase b(1, 100);
    auto strip = b.board->callToAction();
    ASSERT_TRUE(strip->ready());
    const auto& picture = *strip->canvasData();
    strip->setInfo(M::WEEKLY_TOURNAMENT, "Top 3", "");
    const std::vector<uint32_t> drawn = pixelsOf(picture);
    uint64_t revision = picture.revision();
    strip->setInfo(M::WEEKLY_TOURNAMENT, "Top 3", "");
    EXPECT_EQ(picture.revision(), revision);
    // Another text or kind is drawn.
    strip->setInfo(M::WEEKLY_TOURNAMENT, "Top 2", "");
    EXPECT_NE(picture.revision(), revision);
    EXPECT_NE(pixelsOf(picture), drawn);
    revision = picture.revision();
    strip->setInfo(M::PASS_YOUR_SELF, "Top 2", "");
    EXPECT_NE(picture.revision(), revision);
    // A friend whose photo is still to come: asked again, its attempts start again.
    strip->setInfo(M::PASS_YOUR_FRIEND, "Pass Friend 1", "late");
    b.driver.step(40);
    ASSERT_EQ(strip->photoAttempts(), 2);
    strip->setInfo(M::PASS_YOUR_FRIEND, "Pass Friend 1", "late");
    EXPECT_EQ(strip->photoAttempts(), 1);
}

}  // namespace
