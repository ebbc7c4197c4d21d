// The simulated host page: its dialogs in a window answer a press, headless
// they answer by the settings; the answers reach the game as the page's
// callbacks, on the frame after.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/GlobalEngine.h"
#include "Engine/HostPage.h"
#include "Game/Display/UnattendedRun.h"
#include "Game/Managers/SimulatedHostPage.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/runtime/PageBridge.h"
#include "support/ProcessReset.h"

namespace {

using Json = nlohmann::ordered_json;

// Runs the simulated host page through the same bridge the game uses and checks what comes back.
// page() installs a page built from the default settings plus a test's overrides and hooks the
// callbacks, which append to heard in the order they arrive. A test then calls a page function,
// presses a dialog button if the page draws one, and calls deliverPending(), because answers wait
// in the bridge until then. Checking heard before that call shows that nothing ran inside the
// page's own call.
class SimulatedHostPageTest : public ::testing::Test, protected qrxtest::ProcessReset {
protected:
    void page(const Json& over) {
        Json s = qrx::SimulatedHostPage::defaultSettings();
        // An override replaces a whole top-level setting; nested objects are not merged, so a test
        // must give the complete value of a key it changes.
        for (auto& [k, v] : over.items()) s[k] = v;
        m_page = std::make_shared<qrx::SimulatedHostPage>(s, &stage);
        platform::PageBridge::install(m_page);
        for (const char* cb : {"onRequestSendComplete", "logShowFeedDialog", "logCloseFeedDialog", "goodsGranted",
                               "permissionDialogClosed"})
            engine::HostPage::addCallback(cb, [this, cb](const Json& args) { heard.push_back({cb, args}); });
    }
    // The request data goes last, and the answer is expected to return it as its third argument.
    // The ASSERT leaves only this helper, so the calling test goes on after a failure.
    void send(const std::vector<std::string>& ids) {
        Json list = Json::array();
        for (const auto& id : ids) list.push_back(id);
        ASSERT_TRUE(engine::GlobalEngine::callExternal(
            "requestSend", Json::array({list, "66004", "A gift", "For you", Json{{"sendkey", "k1"}, {"counter", 1}}})));
    }
    /// Presses a button of the page's dialog where a player would.
    void press(const std::string& button) {
        // Looked up afresh for each press, since one test opens several dialogs in turn under this
        // same name.
        auto view = std::dynamic_pointer_cast<platform::Sprite>(stage.getChildByName("hostPageDialog"));
        ASSERT_TRUE(view) << "no dialog drawn";
        auto b = view->getChildByName(button);
        ASSERT_TRUE(b) << button;
        qrx::UnattendedRun::tap(stage, *b);
    }
    // One callback as the game received it: the name it was registered under and its argument
    // array.
    struct Heard {
        std::string name;
        Json args;
    };
    // Must stay declared before the reference below, which is bound by dereferencing it; members
    // are initialised in declaration order.
    std::shared_ptr<platform::Stage> stagePtr = std::make_shared<platform::Stage>(760, 600);
    platform::Stage& stage = *stagePtr;
    std::shared_ptr<qrx::SimulatedHostPage> m_page;
    std::vector<Heard> heard;
};

TEST_F(SimulatedHostPageTest, HeadlessRequestsAnswerBySettingsWithTheRecipientsOrNothing) {
    struct Case {
        const char* answer;
        size_t callbacks;
        size_t recipients;
    };
    for (const Case c : {Case{"accept", 1, 3}, Case{"cancel", 1, 0}, Case{"never", 0, 0}}) {
        SCOPED_TRACE(c.answer);
        // page() installs a page and registers the callbacks again for each case, so the process
        // state is reset first. heard belongs to the fixture and is cleared by hand.
        platform::ProcessState::resetAll();
        heard.clear();
        page(Json{{"requestAnswer", c.answer}});
        send({"20001", "20002", "20003"});
        EXPECT_TRUE(heard.empty()) << "not inside the page's call";
        platform::PageBridge::deliverPending();
        ASSERT_EQ(heard.size(), c.callbacks);
        // With "never" nothing arrives, so the checks below would index an empty vector.
        if (!c.callbacks) continue;
        EXPECT_EQ(heard[0].name, "onRequestSendComplete");
        // The first argument is an object keyed by recipient id, so its size is the number of
        // recipients: 3 when accepted, 0 when cancelled.
        EXPECT_EQ(heard[0].args[0].size(), c.recipients);
        EXPECT_EQ(heard[0].args[2]["sendkey"], "k1") << "the request data comes back";
    }
}

TEST_F(SimulatedHostPageTest, AWindowsRequestDialogWaitsForAPress) {
    page(Json{{"dialogs", "window"}});
    send({"20001", "20002"});
    // Delivering before the press shows that no answer is queued yet, not merely that one is still
    // waiting.
    platform::PageBridge::deliverPending();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(m_page->openDialog(), "request");
    press("pageButton0");
    platform::PageBridge::deliverPending();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].args[0], (Json{{"20001", "sent"}, {"20002", "sent"}}));
    // The answered dialog has left the stage, so the next request can draw its own under the same
    // name.
    EXPECT_EQ(stage.getChildByName("hostPageDialog"), nullptr);
    // Cancel: the same callback without recipients.
    send({"20003"});
    press("pageButton1");
    platform::PageBridge::deliverPending();
    ASSERT_EQ(heard.size(), 2u);
    // heard still holds the accepted request at index 0, so the cancelled one is read at index 1.
    // Its recipients are an empty object, not null.
    EXPECT_EQ(heard[1].args[0], Json::object());
}

// Nothing is delivered until all three functions have been called, so the one delivery also proves
// that the queue keeps the order of the calls.
TEST_F(SimulatedHostPageTest, FeedPaymentAndPermissionDialogsCallBackInOrder) {
    page(Json{{"dialogs", "window"}});
    ASSERT_TRUE(engine::GlobalEngine::callExternal("determinePermission", Json::array({Json{{"title", "Deeper"}}})));
    press("pageButton1");
    ASSERT_TRUE(engine::GlobalEngine::callExternal("callPaymentFrame", Json::array({"buy-page&show_tab=1"})));
    press("pageButton2");  // the third pack
    ASSERT_TRUE(engine::GlobalEngine::callExternal("showStreamPermissions", Json::array()));
    platform::PageBridge::deliverPending();
    // The feed dialog accounts for two callbacks, shown and closed; the payment and the permission
    // call add one each.
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0].name, "logShowFeedDialog");
    EXPECT_EQ(heard[1].name, "logCloseFeedDialog");
    EXPECT_EQ(heard[1].args, Json::array({"closed"}));
    EXPECT_EQ(heard[2].name, "goodsGranted");
    EXPECT_EQ(heard[2].args[0]["id"], "cash_120");
    EXPECT_EQ(heard[3].name, "permissionDialogClosed");
    // No button is pressed for this one: it answers true even with dialogs set to "window".
    EXPECT_EQ(heard[3].args, Json::array({true}));
}

// The feed dialog shows the post the game server composed: its name and caption.
TEST_F(SimulatedHostPageTest, TheFeedDialogShowsThePostsNameAndCaption) {
    page(Json{{"dialogs", "window"}});
    const Json post = {{"viralType", "get_high_score"},
                       {"feed", {{"name", "A new best!"}, {"caption", "Ada dug 14,450"}, {"auto_publish", false}}}};
    ASSERT_TRUE(engine::GlobalEngine::callExternal("determinePermission", Json::array({post})));
    auto view = std::dynamic_pointer_cast<platform::Sprite>(stage.getChildByName("hostPageDialog"));
    ASSERT_TRUE(view);
    std::vector<std::string> texts;
    // Only direct children of the dialog are scanned, so the name and caption must be text fields
    // placed straight on it.
    for (int i = 0; i < view->numChildren(); ++i)
        if (auto t = std::dynamic_pointer_cast<platform::TextField>(view->getChildAt(i))) texts.push_back(t->text());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "A new best!"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Ada dug 14,450"), texts.end());
}

// The page's table keeps the player's best of each week: a lower score
// leaves it, a forced one replaces it, and the week after starts apart;
// the first ask of a later week is the page's weekly reset.
TEST_F(SimulatedHostPageTest, TheScoreTableKeepsThePlayersBestPerWeek) {
    page(Json::object());
    std::vector<Heard> answers;
    for (const char* cb : {"leaderboardQueryComplete", "leaderboardSetComplete", "leaderboardReset"})
        engine::HostPage::addCallback(cb, [&answers, cb](const Json& args) { answers.push_back({cb, args}); });
    // The fourth argument forces the value in even when it is lower than the one kept. The answer
    // stays queued until something delivers it.
    auto set = [](const char* metric, double v, bool force = false) {
        ASSERT_TRUE(engine::GlobalEngine::callExternal("setLeaderboard", Json::array({metric, v, "check", force})));
    };
    // Returns the value in the player's row (qid 20000), or -1 without a row, which keeps "no
    // score" apart from a score of 0. It reads the last answer because the answer of an earlier
    // set may be delivered in the same turn, ahead of the query's.
    auto mine = [&](const char* metric) {
        answers.clear();
        EXPECT_TRUE(engine::GlobalEngine::callExternal("queryLeaderboard", Json::array({metric})));
        platform::PageBridge::deliverPending();
        const auto& done = answers.back();
        EXPECT_EQ(done.name, "leaderboardQueryComplete");
        for (const auto& row : done.args[1])
            if (row["qid"] == "20000") return row["value"].get<double>();
        return -1.0;
    };
    // The numbers in the score metrics used here lie 604800 apart, the seconds in one week, so
    // they name three weeks in a row.
    EXPECT_EQ(mine("score_1798416000"), -1) << "last week's board, which the weekly prize may ask for first";
    EXPECT_EQ(mine("score_1799020800"), -1) << "not on the board before a score";
    EXPECT_EQ(answers.size(), 1u) << "a first look at this week after last week's turns nothing over";
    set("score_1799020800", 14450);
    set("score_1799020800", 8600);
    platform::PageBridge::deliverPending();
    // The last answer belongs to the set of 8600, yet it carries 14450, the best that was kept.
    EXPECT_EQ(answers.back().args, Json::array({"score_1799020800", 14450})) << "the set answers what is kept";
    EXPECT_EQ(mine("score_1799020800"), 14450);
    answers.clear();
    set("score_1799020800", 0, true);
    EXPECT_EQ(mine("score_1799020800"), 0);
    set("score_1799020800", 9000);
    EXPECT_EQ(mine("kalith_001"), -1) << "another metric's board stays apart";

    answers.clear();
    EXPECT_TRUE(engine::GlobalEngine::callExternal("queryLeaderboard", Json::array({"score_1799625600"})));
    platform::PageBridge::deliverPending();
    // The reset comes first and the query's own answer second, so the game hears of the new week
    // before it gets the new board.
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].name, "leaderboardReset");
    EXPECT_EQ(mine("score_1799625600"), -1) << "a new week's board";
    EXPECT_EQ(mine("score_1799020800"), 9000) << "last week's stays for its prize";
    // mine() clears the answers before it asks, so this counts the last query alone.
    EXPECT_EQ(answers.size(), 1u) << "asking about last week resets nothing";
}

// An exception in a page function comes back as a failed result with a message instead of passing
// through the caller. Only the functions listed under "throws" fail; getUserInfo still answers.
TEST_F(SimulatedHostPageTest, ThrowingFunctionsThrowThroughTheBridge) {
    page(Json{{"throws", Json::array({"getFriendData"})}});
    const auto r = engine::GlobalEngine::callExternal("getFriendData");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().message, "page function getFriendData failed");
    EXPECT_TRUE(engine::GlobalEngine::callExternal("getUserInfo"));
}

}  // namespace
