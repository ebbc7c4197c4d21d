// The phone leaderboard's friend list: pages of 20 friends turned by a flick
// past either end, presses handed to the row under them (releases only for
// taps), the list's size per screen class, and the log-in prompt and the
// message-centre button following the login.
#include <gtest/gtest.h>

#include <numeric>

#include "BoardFixture.h"
#include "Game/Display/LeaderBoard/ILeaderBoardRow.h"
#include "Game/Display/LeaderBoard/LeaderBoardAnonymousAddOn.h"
#include "Game/Display/LeaderBoard/LeaderBoardInbox.h"
#include "Game/Display/LeaderBoard/LeaderBoardMsgCenter.h"
#include "Game/Display/LeaderBoard/LeaderBoardPlainRow.h"
#include "QLocalization/QLoc.h"
#include "platform/display/TextField.h"
#include "tavlist/util/RendererClasses.h"

namespace {

using boardtest::BoardBase;
using boardtest::BoardFixture;

std::vector<int> ranksFrom(int first) {
    std::vector<int> v(20);
    std::iota(v.begin(), v.end(), first);
    return v;
}

TEST_F(BoardFixture, FlicksPastEitherEndTurnThePagesOfTwentyFriends) {
    ASSERT_EQ(ranks(), ranksFrom(1));
    EXPECT_EQ(list().rendererAmount(), 20);
    const auto w = window();
    const double x = w.x + 100;
    // Pushed up to the page's end, then flicked on past it.
    flick(x, w.bottom() - 10, -150, 10);
    EXPECT_EQ(ranks(), ranksFrom(21));
    driver.step(30);
    EXPECT_EQ(list().listHolder()->y(), 0) << "the new page starts at its top";
    flick(x, w.bottom() - 10, -150, 10);
    EXPECT_EQ(ranks(), ranksFrom(41));
    driver.step(30);
    flick(x, w.bottom() - 10, -150, 10);
    EXPECT_EQ(ranks(), ranksFrom(41)) << "the last page stays";
    driver.step(30);
    EXPECT_LT(list().listHolder()->y(), -900) << "left at the page's bottom";
    // Back to the top by a slow drag (no throw, no page), then flicked past it.
    dragAndHold(x, w.y + 10, 60, 20);
    driver.step(40);
    EXPECT_EQ(list().listHolder()->y(), 0);
    EXPECT_EQ(ranks(), ranksFrom(41));
    flick(x, w.y + 10, 30, 3);
    EXPECT_EQ(ranks(), ranksFrom(21));
    // The page's own rows, drawn by the plain row: the player's rank among them.
    driver.step(2);
    auto* row = dynamic_cast<qrx::LeaderBoardPlainRow*>(&list().getRendererAt(0));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->rankLabel()->text().value_or(""), "21");
    EXPECT_EQ(row->nameLabel()->text().value_or(""), "Friend 20");
    EXPECT_EQ(row->scoreLabel()->text().value_or(""), "8,000") << "grouped as the locale writes numbers";
}

TEST_F(BoardFixture, ADragWithoutAThrowPagesNowhereAndSpringsBack) {
    const auto w = window();
    dragAndHold(w.x + 100, w.y + 10, 20, 3);
    EXPECT_EQ(list().listHolder()->y(), 60);
    driver.step(40);
    EXPECT_EQ(list().listHolder()->y(), 0);
    EXPECT_EQ(ranks(), ranksFrom(1));
}

// A page of 5 rows (about 330 px in a 260 px window) springs back from its
// bottom margin and pages down on a flick, like a long page.
TEST(ShortPage, BetweenOneAndTwoWindowsTallSpringsBackAndPages) {
    BoardBase b(24, 100);  // 25 rows: a full page and a page of 5
    auto& list = b.list();
    const auto w = b.window();
    b.flick(w.x + 100, w.bottom() - 10, -150, 10);
    ASSERT_EQ(b.ranks(), ranksFrom(6)) << "the last page is the last 20";
    b.driver.step(60);
    const double bottomRest = -(list.listHolder()->contentHeight() - w.height);
    EXPECT_NEAR(list.listHolder()->y(), 0, 1);
    // Pushed into the bottom margin without a throw, it comes back.
    b.dragAndHold(w.x + 100, w.bottom() - 10, -60, 20);
    b.driver.step(60);
    EXPECT_NEAR(list.listHolder()->y(), bottomRest, 1);
}

/// A row with one button over its left 100 x 30 units, recording what reaches it.
struct ButtonRow : qrx::LeaderBoardPlainRow {
    static inline std::vector<std::string> log;
    void handleMouseDown(double x, double y) override {
        log.push_back("down " + std::to_string(int(x)) + "," + std::to_string(int(y)) + at());
    }
    void handleMouseUp(double x, double y) override {
        log.push_back("up " + std::to_string(int(x)) + "," + std::to_string(int(y)) + at());
        if (x < 100 && y < 30) log.push_back("send " + at());
    }
    std::string at() const { return " row " + (m_data ? m_data->fieldText("rank").value_or("?") : "?"); }
};

struct ForwardTest : BoardFixture {
    ForwardTest() {
        ButtonRow::log.clear();
        tavlist::RendererClasses::registerClass("test.ButtonRow",
                                                [] { return tavlist::TavlistComponent::create<ButtonRow>(); });
        list().setItemRenderer("test.ButtonRow");
        driver.step(1);
    }
};

TEST_F(ForwardTest, PressAndTapReachTheRowUnderThemInItsOwnPixels) {
    const auto w = window();
    dragAndHold(w.x + 150, w.y + 200, -20, 5);  // scrolled down by 100
    driver.step(2);
    ASSERT_EQ(list().listHolder()->y(), -100);
    ButtonRow::log.clear();
    // 10 below the window's top: content y 110, inside row 2 (66 .. 130.5), 44 into it.
    driver.move(w.x + 20, w.y + 10);
    driver.press(w.x + 20, w.y + 10);
    driver.release(w.x + 20, w.y + 10);
    EXPECT_EQ(ButtonRow::log, (std::vector<std::string>{"down 20,44 row 2", "up 20,44 row 2"}));
}

TEST_F(ForwardTest, ADragThatStartsAndEndsOnAButtonSendsNothing) {
    const auto w = window();
    // Pressed on row 1's button; the row moves with the finger, so the release
    // lands on the same button.
    driver.move(w.x + 20, w.y + 10);
    driver.press(w.x + 20, w.y + 10);
    for (int i = 0; i < 4; ++i) {
        driver.step(1);
        driver.move(w.x + 20, w.y + 10 + 10 * (i + 1));
    }
    driver.release(w.x + 20, w.y + 50);
    EXPECT_EQ(ButtonRow::log, (std::vector<std::string>{"down 20,10 row 1"}));
    driver.step(40);
    // A slow press that stays put is no tap either.
    ButtonRow::log.clear();
    driver.press(w.x + 20, w.y + 10);
    advance(600);
    driver.release(w.x + 20, w.y + 10);
    EXPECT_EQ(ButtonRow::log, (std::vector<std::string>{"down 20,10 row 1"}));
}

TEST_F(ForwardTest, APressInTheSeparatorGoesNowhere) {
    const auto w = window();
    driver.move(w.x + 20, w.y + 65);  // the gap between rows 1 and 2 (64.5 .. 66)
    driver.press(w.x + 20, w.y + 65);
    driver.release(w.x + 20, w.y + 65);
    EXPECT_TRUE(ButtonRow::log.empty());
}

TEST(ListSize, TallScreensGetAListOneAndEighteenHundredthsAsHigh) {
    qrxtest::ProcessReset reset;
    qrx::Defines::Offset_Ratio = 1.5;
    qrx::Defines::is_IPhone5 = false;
    auto normal = tavlist::TavlistComponent::create<qrx::LeaderBoardScrollList>();
    qrx::Defines::is_IPhone5 = true;
    auto tall = tavlist::TavlistComponent::create<qrx::LeaderBoardScrollList>();
    EXPECT_DOUBLE_EQ(normal->width(), 420);
    EXPECT_DOUBLE_EQ(normal->height(), 264);
    EXPECT_DOUBLE_EQ(tall->width(), 420);
    EXPECT_DOUBLE_EQ(tall->height(), 264 * 1.18);
    EXPECT_EQ(tall->scrollBounds(), platform::Rectangle(0, 0, 416, 264 * 1.18 - 4));
}

TEST_F(BoardFixture, RowsCannotBeDraggedSideways) {
    const auto w = window();
    dragAndHold(w.x + 200, w.y + 100, 8, 5);
    EXPECT_EQ(list().listHolder()->x(), 0);
    dragAndHold(w.x + 200, w.y + 100, -8, 5);
    EXPECT_EQ(list().listHolder()->x(), 0);
    EXPECT_DOUBLE_EQ(list().getRendererAt(0).rowWidth(), w.width) << "rows span the window";
}

/// The inbox the message-centre button opens, with a waiting count.
struct CountingInbox : qrx::LeaderBoardInbox {
    int waiting = 3;
    int shown = 0;
    int count() const override { return waiting; }
    void show() override { ++shown; }
};

TEST(LoginParts, AddOnAndMessageCentreFollowTheLoginState) {
    BoardBase b(5, 100, false);
    auto addOn = b.board->anonymousAddOn();
    auto msg = b.board->msgCenter();
    ASSERT_TRUE(addOn && msg);
    EXPECT_TRUE(addOn->visible());
    EXPECT_FALSE(msg->visible());
    EXPECT_EQ(addOn->txt->text(), QLocalization::QLoc::t("Dialogs", "loginFBTipOnHomeScreen"));
    EXPECT_EQ(addOn->btn_txt->text(), QLocalization::QLoc::t("Dialogs", "LoginFB"));
    auto inbox = std::make_shared<CountingInbox>();
    qrx::LeaderBoardInbox::install(inbox);
    b.logIn();
    EXPECT_FALSE(addOn->visible());
    EXPECT_TRUE(msg->visible());
    EXPECT_TRUE(msg->count_bg->visible());
    EXPECT_EQ(msg->count->text(), "3");
    b.logOut();
    EXPECT_TRUE(addOn->visible());
    EXPECT_FALSE(msg->visible());
}

TEST(LoginParts, AddOnStartsALoginOnlyForAPressThatBeganOnIt) {
    BoardBase b(5, 100, false);
    auto& fb = qrx::FacebookManager::getInstance();
    fb.loginHandler = [](qrx::FacebookManager&) {};  // a login that stays under way
    const auto addOn = b.board->anonymousAddOn()->getBounds(&b.driver.stage());
    const auto w = b.window();
    // A drag of the list ending over the prompt.
    b.driver.move(w.x + 20, w.y + 10);
    b.driver.press(w.x + 20, w.y + 10);
    b.driver.step(1);
    b.driver.move(addOn.x + 60, addOn.y + 60);
    b.driver.release(addOn.x + 60, addOn.y + 60);
    EXPECT_EQ(fb.LoginState, qrx::FacebookManager::LoginState_Logout);
    b.driver.click(addOn.x + 200, addOn.y + 110);
    EXPECT_EQ(fb.LoginState, qrx::FacebookManager::LoginState_Loging);
    b.driver.click(addOn.x + 200, addOn.y + 110);
    EXPECT_EQ(fb.LoginState, qrx::FacebookManager::LoginState_Loging) << "no second login";
}

TEST(LoginParts, MessageCentreOpensTheInboxOnlyForAPressThatBeganOnIt) {
    BoardBase b(5, 100, true);
    auto inbox = std::make_shared<CountingInbox>();
    qrx::LeaderBoardInbox::install(inbox);
    auto msg = b.board->msgCenter();
    ASSERT_TRUE(msg->visible());
    const auto m = msg->getBounds(&b.driver.stage());
    const double mx = m.x + 20, my = m.y + 30;
    b.driver.move(mx - 150, my + 60);
    b.driver.press(mx - 150, my + 60);
    b.driver.move(mx, my);
    b.driver.release(mx, my);
    EXPECT_EQ(inbox->shown, 0) << "the press began elsewhere";
    b.driver.move(mx, my);
    b.driver.press(mx, my);
    EXPECT_TRUE(msg->pressedLook());
    b.driver.release(mx, my);
    EXPECT_FALSE(msg->pressedLook());
    EXPECT_EQ(inbox->shown, 1);
    b.logOut();
    b.driver.click(mx, my);
    EXPECT_EQ(inbox->shown, 1) << "logged out, nothing opens";
}

// Every name the board asks of its art and its texts is shipped.
TEST(ShippedNames, TheBoardsArtAndTextsAreThere) {
    BoardBase b(0, 0, false);
    auto& lib = platform::ArtLibrary::getInstance();
    auto msg = lib.createAs<qrx::LeaderBoardMsgCenter>("LeaderBoardMsgCenter");
    auto addOn = lib.createAs<qrx::LeaderBoardAnonymousAddOn>("LeaderBoardAnonymousAddOn");
    ASSERT_TRUE(msg && addOn) << "built from art through their classes";
    for (const char* locale : {"en_US", "da_DK", "de_DE", "es_ES", "fr_FR", "it_IT", "ja_JP", "ko_KR", "nb_NO", "pt_BR",
                               "sv_SE", "tr_TR", "zh_TW"}) {
        const auto text = qrxtest::readFile(std::string(QRX_ASSETS_DIR) + "/" + locale + ".xml");
        for (const char* key : {"loginFBTipOnHomeScreen", "LoginFB"})
            EXPECT_NE(text.find(std::string("key=\"") + key + "\""), std::string::npos) << locale << " " << key;
    }
}

}  // namespace
