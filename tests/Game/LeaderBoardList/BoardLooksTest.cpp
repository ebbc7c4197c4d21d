// What the leaderboard draws: a row's gift buttons after gestures that are
// no tap, the cover give's coins when no send goes out, a score's digit
// groups, and the achievement page's prompt above the list.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "Engine/LocalDB/LocalDataManager.h"
#include "Game/Display/LeaderBoard/LeaderBoardBoardButtons.h"
#include "Game/Display/LeaderBoard/LeaderBoardCoverGiveAnimation.h"
#include "Game/Display/LeaderBoard/LeaderBoardMobileBaseBoard.h"
#include "Game/Display/LeaderBoard/LeaderBoardMobileBaseBoardWrapper.h"
#include "Game/Display/LeaderBoard/LeaderBoardMobileTile.h"
#include "Game/Display/LeaderBoard/LeaderBoardMobileTileWrapper.h"
#include "Game/Display/LeaderBoard/LeaderBoardRowButtons.h"
#include "Game/Display/LeaderBoard/LeaderBoardScrollListRender.h"
#include "Game/Managers/CoolDownManagerMobile.h"
#include "config/Global.h"
#include "platform/display/TextField.h"

namespace {

using boardtest::BoardBase;
using boardtest::BoardFixture;
using CD = qrx::CoolDownManagerMobile;

qrx::LeaderBoardScrollListRender& row(BoardBase& b, int i) {
    return dynamic_cast<qrx::LeaderBoardScrollListRender&>(b.list().getRendererAt(static_cast<uint32_t>(i)));
}

bool pressedLook(const qrx::LeaderBoardRowButton& b) { return b.down->visible() && !b.up->visible(); }

platform::Point inside(BoardBase& b, const platform::DisplayObject& part, double dx = 10, double dy = 10) {
    const auto box = part.getBounds(&b.driver.stage());
    return {box.x + dx, box.y + dy};
}

}  // namespace

TEST(RowPressLook, ADragFromAButtonLeavesItReleasedOnThisPageAndTheNext) {
    BoardBase b(45, 100);
    auto& first = row(b, 0);
    auto* send = first.tile()->btnSend().get();
    ASSERT_TRUE(send && send->visible());
    const auto p = inside(b, *send);
    b.driver.move(p.x, p.y);
    b.driver.press(p.x, p.y);
    EXPECT_TRUE(pressedLook(*send)) << "pressed while the finger is on it";
    for (int i = 0; i < 4; ++i) {
        b.driver.step(1);
        b.driver.move(p.x, p.y + 12 * (i + 1));
    }
    b.driver.release(p.x, p.y + 48);
    EXPECT_FALSE(pressedLook(*send));
    // A flick from a button that turns the page: the rows show new friends, none pressed.
    b.settle();
    const auto w = b.window();
    const auto q = inside(b, *row(b, 3).tile()->btnSend());
    ASSERT_LT(q.y, w.bottom());
    b.flick(q.x, q.y, -150, 10);
    b.settle();
    ASSERT_EQ(b.ranks().front(), 21);
    for (int i = 0; i < b.list().rendererAmount(); ++i) {
        auto& r = row(b, i);
        if (auto s = r.tile()->btnSend()) {
            EXPECT_FALSE(pressedLook(*s)) << "row " << i;
        }
    }
}

TEST(RowPressLook, ASecondGiveThatSendsNothingLeavesNoCoinsOnTheRow) {
    BoardBase b(2, 100);
    engine::LocalDataManager::getInstance().saveScoreByQid(0, BoardBase::friendQid(1));
    qrx::LeaderBoardManager::getInstance().refreshScore();
    b.settle();
    auto& zero = row(b, 2);
    ASSERT_EQ(zero.tile()->qid(), BoardBase::friendQid(1));
    auto coins = qrx::LeaderBoardCoverGiveAnimation::getSharedInstance();
    auto tap = [&](const platform::Point& p) {
        b.driver.move(p.x, p.y);
        b.driver.press(p.x, p.y);
        b.driver.release(p.x, p.y);
    };
    tap(inside(b, *zero.tile()->btnCoverGive(), 30, 20));
    ASSERT_EQ(CD::GET_STATUS(BoardBase::friendQid(1), CD::MYST), CD::LOCKED);
    EXPECT_EQ(coins->parent(), zero.tile().get()) << "waiting for the answer";
    // The first send is still unanswered: a second give sends nothing, so no coins wait.
    ASSERT_TRUE(zero.tile()->btnCoverGive()->visible());
    tap(inside(b, *zero.tile()->btnCoverGive(), 30, 20));
    EXPECT_EQ(coins->parent(), nullptr);
    EXPECT_FALSE(pressedLook(*zero.tile()->btnCoverGive()));
}

// Scores on the rows group their digits with commas in every locale, as the
// leaderboard has always written them (a German reader sees 1,234,567 too).
TEST(RowFigures, ScoresGroupTheirDigitsWithCommasInEveryLocale) {
    BoardBase b(1, 100);
    for (const char* locale : {"en_US", "de_DE", "fr_FR", "ja_JP", "ko_KR", "zh_TW"}) {
        qrx::Global::preferredLocale = locale;
        auto w = std::make_shared<qrx::LeaderBoardMobileTileWrapper>();
        w->changeContent(1, "A", 1234567, 0, "friend0", false, true, 0, 0, 0);
        EXPECT_EQ(qrx::LeaderBoardMobileTile::getSharedInstance()->score->text(), "1,234,567") << locale;
    }
    qrx::Global::preferredLocale = "en_US";
}

// The achievement page's prompt fits its box, which ends above the list.
TEST_F(BoardFixture, TheAchievementPromptEndsAboveTheFirstRow) {
    settle();
    auto base = board->baseBoard();
    const auto box = base->btnScorePage()->getBounds(&driver.stage());
    const double x = box.x + box.width / 2, y = box.y + box.height / 2;
    driver.move(x, y);
    driver.press(x, y);
    driver.release(x, y);
    driver.step(140);
    ASSERT_EQ(board->currentPage(), qrx::LeaderBoardDialogMobile::ACHIEVEMENT);
    auto prompt = qrx::LeaderBoardMobileBaseBoard::getSharedInstance()->achievement_prompt;
    ASSERT_TRUE(prompt && prompt->visible());
    EXPECT_LE(prompt->textHeight() + 4, prompt->height()) << "the prompt's last line is cut";
    const auto p = prompt->getBounds(&driver.stage());
    EXPECT_LE(p.y + p.height, list().localToGlobal({0, 0}).y) << "row 1 lies over the prompt";
}
