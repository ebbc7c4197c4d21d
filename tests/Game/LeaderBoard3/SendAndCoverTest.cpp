// What a friend's row offers on the side panel, pressed on the stage: the
// send-energy and mystery-gift buttons in each request mode, the cover
// prompt of a friend without a score (send, then collect), and the foot's
// invite-or-gift bar.

#include "Engine/Managers/StatsManager.h"
#include "Game/Display/Dialogs/MFS/MFSDialog.h"
#include "Game/Display/Dialogs/Score/ScoreDialog.h"
#include "Game/Display/Dialogs/SendGift/SendGiftDialog.h"
#include "Game/Display/LeaderBoard3/InviteGiftBar.h"
#include "Game/Display/LeaderBoard3/LB3SendButtons.h"
#include "Game/Display/LeaderBoard3/LB3ViralCover.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/PopupManager.h"
#include "Game/Managers/Viral/CoolDownManager.h"
#include "Game/Managers/Viral/MFSManager.h"
#include "Game/Managers/Viral/RequestBase.h"
#include "PanelFixture.h"
#include "norvo2/rad/buttons/QButton.h"
#include "platform/core/HookReset.h"
#include "support/TestWiring.h"

namespace {

using namespace lb3test;
using CD = qrx::LeaderBoardCoverViralCD;

/// The dialogs asked for, with their arguments.
struct RecordingPopups : qrx::PopupManager {
    // One request for a dialog: the class name it was asked for and its argument bundle. The bool
    // of the call is not kept, so tests can check which dialog was wanted and with what, but
    // nothing about that switch.
    struct Shown {
        std::string cls;
        norvo2::DialogData data;
    };
    // In call order, so the back is the latest request. Nothing here empties the list, which is
    // why tests compare its size before and after a press.
    std::vector<Shown> shown;
    // Records without passing the call to the base class, so no dialog goes up over the panel to
    // take the clicks that follow.
    void oldShowDialog(const std::string& cls, bool, const norvo2::DialogData& data) override {
        shown.push_back({cls, data});
    }
};

// Swaps the two ways out of a button press for recorders: a dialog request ends in
// `popups->shown`, a request to friends in `sent`. Every test below therefore checks a press by
// which of the two grew and by what the last entry holds.
struct RowsFixture : PanelFixture {
    RowsFixture() {
        // The factory owns the recorder through the shared pointer it returns; `popups` is only a
        // borrowed view of it and is set when the factory runs.
        qrx::PopupManager::setInstance([this] {
            auto p = std::make_shared<RecordingPopups>();
            popups = p.get();
            return p;
        });
        // Asks for the instance once so that the factory has run and `popups` is filled before a
        // test reads it.
        qrx::PopupManager::getInstance();
        qrx::Global::ui = std::make_shared<qrx::UI>();
        // Stands in for the network: the hook notes the request and its receivers and answers
        // nothing. An answer has to be played by the test itself, as the cover test does with
        // onRequestSendComplete.
        qrx::RequestBase::transport().install(qrxtest::wiringKey(),
                                              [this](qrx::RequestBase& r, const std::vector<std::string>& ids) {
                                                  sent.push_back({&r, ids});
                                              });
        qrx::MFSManager::getInstance().initFriendsData();
        qrx::GameConfig::LEADER_BOARD_VIRAL_COVER_MODE = 2;
        // The gifts the buttons send, as the shipped configuration names them.
        qrx::GameConfig().loadConfigWithText(R"(<Config><BasicConfig name="GameItems">
  <Property name="coin_50" type="coin" num="50"/>
  <Property name="energy_3" type="energy" num="3"/>
  <Property name="mystery_gift" type="mystery_gift" num="1"/>
</BasicConfig></Config>)");
    }
    // The transport hook holds this fixture's `this`. It must go before the fixture does, or a
    // later request would write into a destroyed `sent`.
    ~RowsFixture() override {
        platform::unhook(qrx::RequestBase::transport());
        qrx::Global::ui = nullptr;
    }
    /// The friend selector's request type, item, source, selected and preferred ids.
    struct Selector {
        std::string cls, type, item, source;
        std::vector<std::string> selected, preferred;
    };
    // Reads the latest dialog request as a friend selector. It uses EXPECT with early returns
    // because gtest's ASSERT macros cannot be used in a function that returns a value; on a
    // failure the caller gets an empty Selector and its own checks fail too.
    Selector lastSelector() {
        EXPECT_FALSE(popups->shown.empty());
        if (popups->shown.empty()) return {};
        const auto& s = popups->shown.back();
        // The arguments are looked up under MFSDialog even when the dialog asked for is
        // MFSWithPrizeDialog, so one reader serves both classes.
        const auto* d = s.data.get<qrx::MFSDialog::Data>(typeid(qrx::MFSDialog));
        EXPECT_TRUE(d);
        if (!d) return {};
        return {s.cls, d->type, d->item, d->source, d->defaultIds, d->preferredIds};
    }
    // Lists the leaderboard statistics whose phylum or classis is the given name, each joined with
    // slashes. "collectcoin" finds ui/leaderboard/score/collectcoin/10 by its classis, while
    // "roll" finds ui/leaderboard/roll/invite_all/click by its phylum. Rows pile up during a test,
    // so compare counts or take the last one.
    std::vector<std::string> counted(const std::string& phylumOrClass) {
        std::vector<std::string> out;
        for (const auto& r : engine::StatsManager::getInstance().rows())
            if (r.kingdom == "leaderboard" && (r.phylum == phylumOrClass || r.classis == phylumOrClass))
                out.push_back(r.counter + "/" + r.kingdom + "/" + r.phylum + "/" + r.classis + "/" + r.family);
        return out;
    }
    // Null when nothing was sent or when the last request is of another type, so tests assert on
    // it before they read the gift's name.
    qrx::GiftRequest* lastGift() { return sent.empty() ? nullptr : dynamic_cast<qrx::GiftRequest*>(sent.back().first); }

    RecordingPopups* popups = nullptr;
    // Each request with the ids it went to. The request pointers are borrowed: an entry does not
    // keep its request alive, so look at it soon after the press.
    std::vector<std::pair<qrx::RequestBase*, std::vector<std::string>>> sent;
};

// ---- send buttons -----------------------------------------------------------

struct SendButtonsTest : RowsFixture {};

// Presses both buttons of one friend in each mode and expects exactly one outcome: a request sent,
// or a selector opened. Each mode gets a friend of its own, because a direct send starts that
// friend's cooldown and hides the button.
TEST_F(SendButtonsTest, EachRequestModeSendsOrOpensTheSelectorForThatFriend) {
    struct Mode {
        int mode;
        bool direct, highlighted;
    };
    // Mode 1 sends at once. Modes 0 and 5 open the selector with the friend already selected, and
    // mode 2 opens it with the friend only among the preferred ids and nobody selected.
    const std::vector<Mode> modes = {{0, false, false}, {1, true, false}, {2, false, true}, {5, false, false}};
    auto& p = open();
    p.setFriendScoreArray(weekly({{friendId(0), 900},
                                  {friendId(1), 800},
                                  {ME, 700},
                                  {friendId(2), 600},
                                  {friendId(3), 500},
                                  {friendId(4), 400}}));
    int slot = 0;
    for (const auto& m : modes) {
        SCOPED_TRACE("mode " + std::to_string(m.mode));
        qrx::GameConfig::LEADER_BOARD_REQUEST_MODE = m.mode;
        for (bool energy : {true, false}) {
            SCOPED_TRACE(energy ? "energy" : "mystery gift");
            const std::string id = p.scoreRows()[static_cast<size_t>(slot)].qid;
            ASSERT_NE(id, ME);
            // The cast gives both branches of the conditional one pointer type, since the two
            // columns hand out different button classes.
            qrx::QCommonButton* b = energy ? static_cast<qrx::QCommonButton*>(p.energyColumn()->button(slot))
                                           : p.mystColumn()->button(slot);
            ASSERT_TRUE(b->visible());
            // Both recorders keep growing through the eight presses of this test, so the checks
            // below are on the difference made by this one press.
            const size_t popupsBefore = popups->shown.size(), sentBefore = sent.size();
            const auto clicks = counted(energy ? "gift1" : "gift2").size();
            clickOn(*b);
            EXPECT_EQ(counted(energy ? "gift1" : "gift2").size(), clicks + 1);
            const std::string item = energy ? "energy_3" : "mystery_gift";
            // The cooldown flag is kept per gift kind and friend: mfs_0_ plus the id for energy,
            // mfs_1_ plus the id for the mystery gift. That is why sending energy leaves the same
            // friend's gift button pressable in the next pass.
            const std::string flag = std::string(energy ? "mfs_0_" : "mfs_1_") + id;
            if (m.direct) {
                ASSERT_EQ(sent.size(), sentBefore + 1);
                ASSERT_NE(lastGift(), nullptr);
                EXPECT_EQ(lastGift()->giftName(), item);
                EXPECT_EQ(sent.back().second, std::vector<std::string>{id});
                EXPECT_EQ(popups->shown.size(), popupsBefore);
                EXPECT_TRUE(player().getFlag(flag).is_number());  // the friend cools down
                EXPECT_FALSE(b->visible());                       // and the button rests
            } else {
                EXPECT_EQ(sent.size(), sentBefore);
                ASSERT_EQ(popups->shown.size(), popupsBefore + 1);
                const auto s = lastSelector();
                EXPECT_EQ(s.type, "66004");
                EXPECT_EQ(s.item, item);
                EXPECT_EQ(s.source, "leadboard");
                EXPECT_EQ(s.selected, m.highlighted ? std::vector<std::string>{} : std::vector<std::string>{id});
                EXPECT_EQ(s.preferred, m.highlighted ? std::vector<std::string>{id} : std::vector<std::string>{});
                // Opening the selector is not a send yet, so no cooldown may start: the flag must
                // still be unset.
                EXPECT_TRUE(player().getFlag(flag).is_null());
            }
        }
        // The four modes use slots 0, 1, 3 and 4. The player's 700 points rank third, so slot 2
        // has no friend to press and is jumped over.
        slot = slot == 1 ? 3 : slot + 1;  // slot 2 is the player's
    }
}

// Runs in mode 1, where a press would send straight away, so an empty `sent` really shows that the
// press was held back.
TEST_F(SendButtonsTest, WithTheScoreDialogUpAPressNeitherCountsNorSends) {
    qrx::GameConfig::LEADER_BOARD_REQUEST_MODE = 1;
    auto& p = open();
    p.setFriendScoreArray(weekly({{friendId(0), 900}, {ME, 700}}));
    auto score = std::make_shared<qrx::ScoreDialog>();
    score->show();
    ASSERT_TRUE(qrx::ScoreDialog::blocking());
    clickOn(*p.energyColumn()->button(0));
    clickOn(*p.mystColumn()->button(0));
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(counted("gift1").empty());
    EXPECT_TRUE(counted("gift2").empty());
    score->hideWithoutMove();
    // The same press now goes through, which proves that the silence before came from the open
    // dialog and not from a button that was dead anyway.
    clickOn(*p.energyColumn()->button(0));
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(SendButtonsTest, ThePlayersComputersAndGoalRowsNeverOfferThem) {
    auto& p = open();
    // Sorted by score this gives the computer in slot 0, the player in slot 1, the friend in slot
    // 2 and nothing in slots 3 to 5, so only slot 2 may show buttons.
    p.setFriendScoreArray(weekly({{"npc_2", 32000}, {ME, 700}, {friendId(0), 600}}));
    std::vector<bool> energy, myst;
    for (int s = 0; s < 6; ++s) {
        energy.push_back(p.energyColumn()->button(s)->visible());
        myst.push_back(p.mystColumn()->button(s)->visible());
    }
    EXPECT_EQ(energy, (std::vector<bool>{false, false, true, false, false, false}));
    EXPECT_EQ(myst, energy);
    // A friend who had a mystery gift lately offers only energy.
    player().setFlag("mfs_1_" + friendId(0), engine::GlobalEngine::serverTime());
    // The flag was written behind the panel's back, so the gift status is refreshed first and the
    // rows are redrawn from it afterwards.
    p.refreshSendGiftStatus();
    p.refreshDisplay();
    EXPECT_TRUE(p.energyColumn()->button(2)->visible());
    EXPECT_FALSE(p.mystColumn()->button(2)->visible());
    // The kalith tab: the player and the goal row offer nothing either.
    withGoal();
    player().setXp(1000);
    p.setFriendKalithArray(nlohmann::json::array({{{"qid", friendId(1)}, {"value", 50}}}));
    clickOn(*p.boardBase()->tabKalith);
    // Gives the tab change 120 frames, two seconds at the 60 frames a second used here, before the
    // mode is read.
    driver.step(120);
    ASSERT_EQ(p.mode(), LeaderBoard3::TOTAL_KALITH_COLLECT);
    ASSERT_TRUE(p.energyColumn()->visible());
    const auto& rows = p.kalithRows();
    // The one friend passed in, the player and the goal row.
    ASSERT_EQ(rows.size(), 3u);
    // With no rows skipped, row index and slot number are the same, and the loop below relies on
    // that when it compares rows[s] with button(s).
    ASSERT_EQ(p.skippedKalith(), 0);
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const LB3FriendData& d) { return d.isGoal; }));
    for (int s = 0; s < 6; ++s) {
        // The check s < 3 has to come first: there are three rows for six slots, and the later
        // terms would otherwise index past the end of `rows`.
        const bool friendRow = s < 3 && !rows[static_cast<size_t>(s)].isMe && !rows[static_cast<size_t>(s)].isGoal;
        EXPECT_EQ(p.energyColumn()->button(s)->visible(), friendRow) << s;
        EXPECT_EQ(p.mystColumn()->button(s)->visible(), friendRow) << s;
    }
}

// ---- cover prompt -----------------------------------------------------------

struct CoverTest : RowsFixture {
    // The cover belongs to the slot, not to a friend. Once the page rolls, the same cover shows
    // somebody else, so look the friend up again with slotOf before using it.
    qrx::LB3ViralCover& coverOf(int slot) {
        auto* c = dynamic_cast<qrx::LB3ViralCover*>(panel->boardScore()->row(slot)->viral_cover.get());
        EXPECT_NE(c, nullptr);
        return *c;
    }
    /// The slot whose row shows the friend.
    int slotOf(const std::string& qid) {
        // Only visible rows count as showing a friend; the result is -1 when none of the six does.
        for (int s = 0; s < 6; ++s)
            if (panel->boardScore()->row(s)->visible() && coverOf(s).qid() == qid) return s;
        return -1;
    }
    /// Which buttons show: "send+collect", "collect" or "".
    static std::string buttons(const qrx::LB3ViralCover& c) {
        std::string s;
        if (c.btn_send->visible()) s += "send";
        if (c.btn_collect->visible()) s += s.empty() ? "collect" : "+collect";
        return s;
    }
};

// Walks one friend through the whole cycle: VIRAL_READY offers both buttons, a send leads to
// BONUS_READY with collect alone, collecting leads to COVER_IN_CD with no buttons, and the end of
// the cooldown leads back to VIRAL_READY.
TEST_F(CoverTest, SendThenCollectGrantsTheBonusAndTheCoverRestsUntilTheCooldownEnds) {
    auto& p = open();
    // The player takes slot 0 and the two friends without a score take slots 1 and 2. The second
    // friend is needed later, as the one the page rolls on to.
    p.setFriendScoreArray(weekly({{ME, 900}, {friendId(0), 0}, {friendId(1), 0}}));
    auto& cover = coverOf(1);
    ASSERT_TRUE(cover.visible());
    EXPECT_FALSE(panel->boardScore()->row(0)->viral_cover->visible());  // the player's own row
    EXPECT_EQ(cover.qid(), friendId(0));
    EXPECT_EQ(buttons(cover), "send+collect");
    const double gold = player().gold();
    // Collect first does nothing.
    clickOn(*cover.btn_collect);
    EXPECT_EQ(player().gold(), gold);
    EXPECT_EQ(buttons(cover), "send+collect");
    // Send: 50 coins to that friend, answered through the cover cooldowns.
    clickOn(*cover.btn_send);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_NE(lastGift(), nullptr);
    EXPECT_EQ(lastGift()->giftName(), "coin_50");
    // The handler name travels with the request and comes back in the answer, as in the cancel
    // played below, so that the answer reaches the cover cooldowns.
    EXPECT_EQ(lastGift()->m_handler, "COOL_DOWN_MANAGER");
    EXPECT_EQ(sent.back().second, std::vector<std::string>{friendId(0)});
    EXPECT_TRUE(cover.sendingCoin->visible());
    EXPECT_EQ(buttons(cover), "collect");
    // The cover's flag is an object with a status field, unlike the mfs_ flags, which hold a plain
    // time.
    EXPECT_EQ(player().getFlag(CD::getFlag(friendId(0)))["status"], CD::BONUS_READY);
    // The page's cancel comes later and brings no send back.
    qrx::MFSManager::onRequestSendComplete(nlohmann::ordered_json::array(
        {nlohmann::ordered_json::object(), "cancelled", {{"handler", "COOL_DOWN_MANAGER"}}}));
    EXPECT_EQ(buttons(cover), "collect");
    // The coin effect ends hidden.
    driver.step(40);
    EXPECT_FALSE(cover.sendingCoin->visible());
    // Collect, with no flying layer on the home page: the bonus is granted all the same.
    clickOn(*cover.btn_collect);
    EXPECT_EQ(player().gold(), gold + qrx::LB3ViralCover::BONUS);
    EXPECT_EQ(buttons(cover), "");
    EXPECT_EQ(counted("collectcoin"), std::vector<std::string>{"ui/leaderboard/score/collectcoin/10"});
    clickOn(*cover.btn_collect);  // hidden: no second bonus
    EXPECT_EQ(player().gold(), gold + qrx::LB3ViralCover::BONUS);
    // A moment later the page rolls on: the next friend whose prompt is ready takes this row.
    frame(150);
    // The page now starts one row further down: the player's row leaves the top, the friend just
    // served moves from slot 1 to slot 0, and the second friend moves from slot 2 to slot 1.
    EXPECT_EQ(p.skippedScore(), 1);
    EXPECT_EQ(slotOf(friendId(1)), 1);
    EXPECT_EQ(buttons(coverOf(1)), "send+collect");
    const int mine = slotOf(friendId(0));
    ASSERT_EQ(mine, 0);
    EXPECT_EQ(buttons(coverOf(mine)), "");
    // The panel's minute check brings the prompt back once 18 h have passed since the send.
    frame(18 * 3600 * 1000 - 60000);
    EXPECT_EQ(buttons(coverOf(mine)), "");
    EXPECT_EQ(player().getFlag(CD::getFlag(friendId(0)))["status"], CD::COVER_IN_CD);
    // Carries the clock just past the 18 hours: 60 s for the missing minute and one second to
    // spare.
    frame(60000 + 1000);
    frame(60000);  // the minute check reads the clock of the frame before
    EXPECT_EQ(buttons(coverOf(mine)), "send+collect");
    EXPECT_EQ(player().getFlag(CD::getFlag(friendId(0)))["status"], CD::VIRAL_READY);
}

// Uses a cover taken straight from the art library and never given a friend, so any send, bonus or
// cooldown entry would have to come from an empty id.
TEST_F(CoverTest, APressOnACoverWithoutAFriendDoesNothing) {
    auto cover = platform::ArtLibrary::getInstance().createAs<qrx::LB3ViralCover>("LB3ViralCover");
    ASSERT_TRUE(cover);
    // Put on the stage so that the clicks below can land on its buttons.
    driver.stage().addChild(cover);
    cover->updateStatus();  // no friend: the shown state stays
    EXPECT_EQ(cover->status(), CD::NO_COVER);
    cover->setStatus(CD::BONUS_READY);
    EXPECT_EQ(CoverTest::buttons(*cover), "");  // writing the state does not redraw
    cover->setStatus(CD::VIRAL_READY);
    // Needed before the presses: it draws the state just written and makes both buttons visible.
    // Without it the clicks would meet hidden buttons and prove nothing.
    cover->updateDisplay();
    ASSERT_EQ(CoverTest::buttons(*cover), "send+collect");
    const double gold = player().gold();
    clickOn(*cover->btn_send);
    clickOn(*cover->btn_collect);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(player().gold(), gold);
    // No id may be left waiting for an answer either, not even an empty one.
    EXPECT_TRUE(qrx::CoolDownManager::getInstance().pool_lbvc.waitingIds().empty());
}

// ---- invite and gift bar ----------------------------------------------------

struct BarTest : RowsFixture {
    qrx::LeaderBoard3BoardBase& base() { return *panel->boardBase(); }
    // Gives an empty string when no bar is up, which lets the case without candidates be compared
    // like the others.
    std::string barState() {
        auto* b = base().currentBar();
        return b ? b->getState() : "";
    }
    /// The friends' lists: the first `invite` do not play yet; `gift` may get a gift.
    void lists(int invite, bool gifts) {
        // Starts from an empty set, so the call with 0 invites also takes back those of an earlier
        // call.
        network->notPlaying.clear();
        for (int i = 0; i < invite; ++i) network->notPlaying.insert(friendId(i));
        // The flag holds the time of the last gift. 0 lies long enough ago for the friend to be
        // offered again, while the current server time puts the friend in cooldown.
        for (int i = 0; i < 40; ++i) {
            const std::string f = "mfs_0_" + friendId(i);
            if (gifts)
                player().setFlag(f, 0);
            else
                player().setFlag(f, engine::GlobalEngine::serverTime());
        }
        // Must come last: the manager's friend lists are built from the data written above, and
        // the bars choose their candidates from those lists.
        qrx::MFSManager::getInstance().initFriendsData();
    }
};

// Checks the order of the states, the way the two bars alternate, the timer that drives the
// rotation, and the end state of the change from one bar to the other.
TEST_F(BarTest, TheFootRotatesThroughTheStatesThatHaveCandidates) {
    struct Case {
        const char* name;
        int invite;
        bool gifts;
        std::vector<std::string> states;  // from no bar, five rotations
    };
    // The full cycle is invite, gift, inviteOne, giftOne. A state without candidates is passed
    // over, so with gifts alone it shrinks to gift and giftOne, and with neither no bar comes up.
    const std::vector<Case> cases = {
        {"both", 3, true, {"invite", "gift", "inviteOne", "giftOne", "invite"}},
        {"gifts only", 0, true, {"gift", "giftOne", "gift", "giftOne", "gift"}},
        {"none", 0, false, {"", "", "", "", ""}},
    };
    auto& p = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the bars between cases. Rotation goes on from the state that is up, so without
        // this a case would begin wherever the one before it stopped.
        lists(0, false);
        base().changeInviteGiftBarStatus();  // no candidates: no bar
        ASSERT_EQ(base().currentBar(), nullptr);
        EXPECT_FALSE(base().inviteGiftBar_1->visible());
        EXPECT_FALSE(base().inviteGiftBar_2->visible());
        lists(c.invite, c.gifts);
        std::vector<std::string> got;
        std::vector<qrx::InviteGiftBar*> bars;
        for (int i = 0; i < 5; ++i) {
            base().changeInviteGiftBarStatus();
            got.push_back(barState());
            bars.push_back(base().currentBar());
        }
        EXPECT_EQ(got, c.states);
        // Without candidates the stored bars are all null, so the checks on them are left out.
        if (!c.states[0].empty()) {
            // Bar 1 first, then they take turns; the one coming in is drawn on top.
            EXPECT_EQ(bars[0], base().inviteGiftBar_1.get());
            EXPECT_EQ(bars[1], base().inviteGiftBar_2.get());
            EXPECT_EQ(bars[2], base().inviteGiftBar_1.get());
            EXPECT_GT(base().getChildIndex(bars[4]), base().getChildIndex(bars[3]));
            // The stored pointers show the bars as they are after the fifth rotation, not as they
            // were when stored. In the first case bar 1 is back at "invite" and bar 2 holds
            // "giftOne", so bars[3] is taken; with gifts alone bar 1 holds "gift" and the choice
            // is the same.
            auto* one = bars[0]->getState() == "inviteOne" || bars[0]->getState() == "giftOne" ? bars[0] : bars[3];
            ASSERT_TRUE(one->chosen().has_value());
            EXPECT_TRUE(one->mcIconHolder->visible());
        }
    }
    // A rotation while the panel counts down: every 5 s.
    lists(3, true);
    base().changeInviteGiftBarStatus();
    p.show();
    const std::string before = barState();
    // 290 frames fall just short of the interval and the 10 below complete it: 300 frames at 60 a
    // second are 5 s. The test thus pins the moment from both sides.
    driver.step(290);  // 4.83 s
    EXPECT_EQ(barState(), before);
    driver.step(10);
    EXPECT_NE(barState(), before);
    // The outgoing bar ends transparent and the incoming one in place, opaque.
    driver.step(45);
    auto* in = base().currentBar();
    auto* out = in == base().inviteGiftBar_1.get() ? base().inviteGiftBar_2.get() : base().inviteGiftBar_1.get();
    EXPECT_DOUBLE_EQ(in->alpha(), 1);
    EXPECT_DOUBLE_EQ(in->scaleX(), 1);
    EXPECT_DOUBLE_EQ(out->alpha(), 0);
    EXPECT_DOUBLE_EQ(out->scaleX(), 0.5);
    // When the lists run dry the bars hide at once.
    lists(0, false);
    // No frames are stepped after this call, so the bars have to be hidden by the call itself and
    // not by a fade.
    base().changeInviteGiftBarStatus();
    EXPECT_FALSE(base().inviteGiftBar_1->visible());
    EXPECT_FALSE(base().inviteGiftBar_2->visible());
}

// Sets the state of bar 1 by hand instead of rotating to it, so that each state can be paired with
// either setting of the incentive switch.
TEST_F(BarTest, AClickOnTheBarOpensTheSelectorOfItsState) {
    auto& p = open();
    (void)p;
    lists(3, true);
    auto& bar = *base().inviteGiftBar_1;
    // What a click should ask for. `oneFriend` says whether the bar has picked a single friend,
    // and `action` is the classis of the statistic the click leaves.
    struct Case {
        const char* state;
        bool incentive;
        std::string cls, type, item;
        bool oneFriend;
        const char* action;
    };
    const std::vector<Case> cases = {
        {"invite", true, "MFSDialog", "66005", "", false, "invite_all"},
        {"inviteOne", true, "MFSDialog", "66005", "", true, "invite_one"},
        {"gift", true, "MFSWithPrizeDialog", "66004", "mystery_gift", false, "gift_all"},
        {"giftOne", true, "MFSWithPrizeDialog", "66004", "mystery_gift", true, "gift_one"},
        {"gift", false, "SendGiftDialog", "", "", false, "gift_all"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.state) + (c.incentive ? "" : " without incentive gifts"));
        qrx::GameConfig::ENABLE_INCENTIVE_GIFT = c.incentive;
        // A prefix test: rfind from position 0 can only match at the start, so it holds for
        // "invite" and "inviteOne" but not for the gift states.
        const bool invite = std::string(c.state).rfind("invite", 0) == 0;
        // List 0 supplies the friends to invite and list 1 those who may get a gift.
        bar.setState(c.state, qrx::MFSManager::getInstance().getMFSUserList(invite ? 0 : 1));
        bar.setVisible(true);
        // Keeps the second bar out of the way so that the click can only meet the one under test.
        base().inviteGiftBar_2->setVisible(false);
        const size_t before = popups->shown.size();
        clickOn(*bar.txt);
        ASSERT_EQ(popups->shown.size(), before + 1);
        EXPECT_EQ(popups->shown.back().cls, c.cls);
        EXPECT_EQ(counted("roll").back(), "ui/leaderboard/roll/" + std::string(c.action) + "/click");
        if (c.cls == "SendGiftDialog") {
            // This dialog has a data type of its own, so it is read here and the selector checks
            // below are skipped.
            const auto* d = popups->shown.back().data.get<qrx::SendGiftDialog::Data>(typeid(qrx::SendGiftDialog));
            ASSERT_TRUE(d);
            EXPECT_EQ(d->source, "leadboard_bottom_bar");
            continue;
        }
        const auto s = lastSelector();
        EXPECT_EQ(s.type, c.type);
        EXPECT_EQ(s.item, c.item);
        EXPECT_EQ(s.source, "leadboard_bottom_bar");
        // Asserted before the next line, which reads the chosen friend's uid and may do so only
        // when there is one.
        ASSERT_EQ(bar.chosen().has_value(), c.oneFriend);
        EXPECT_EQ(s.selected, c.oneFriend ? std::vector<std::string>{bar.chosen()->uid} : std::vector<std::string>{});
    }
    // One friend's gift with incentive gifts off: an item of the free-gift list, or nothing when it is empty.
    qrx::GameConfig::ENABLE_INCENTIVE_GIFT = false;
    bar.setState("giftOne", qrx::MFSManager::getInstance().getMFSUserList(1));
    clickOn(*bar.txt);
    EXPECT_EQ(lastSelector().type, "66004");
    EXPECT_EQ(lastSelector().selected, std::vector<std::string>{bar.chosen()->uid});
    // Emptied only after the first press, so the second press differs in nothing but the list.
    qrx::GameConfig::FREE_GIFT_ITEMS.clear();
    const size_t before = popups->shown.size();
    clickOn(*bar.txt);
    EXPECT_EQ(popups->shown.size(), before);
}

// Two picks follow each other before any picture arrives, then both pictures come in order. Only
// the one for the current pick may be added.
TEST_F(BarTest, APictureForAnEarlierPickIsNotAdded) {
    open();
    lists(3, true);
    // Holds the callbacks back, so the test decides when and in which order the pictures arrive.
    std::vector<std::pair<std::string, qrx::InviteGiftBar::PictureCallback>> answers;
    auto& bar = *base().inviteGiftBar_1;
    // Pictures answer when the test says so.
    qrx::InviteGiftBar::pictureLoader() = [&](const std::string& uid, qrx::InviteGiftBar::PictureCallback cb,
                                              const std::string&) { answers.emplace_back(uid, std::move(cb)); };
    bar.setState("inviteOne", {{"2001", "A", "", "", ""}});
    bar.setState("inviteOne", {{"2002", "B", "", "", ""}});
    // Each setState asked for its own picture, and the first request stays open after the second
    // pick.
    ASSERT_EQ(answers.size(), 2u);
    const auto pic = [] {
        return std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(40, 40, true, 0xFF00FF00));
    };
    // The uid comes back with the picture and is what tells the bar that this one is late: 2001
    // was replaced by 2002, so the holder stays empty.
    answers[0].second(pic(), "2001");
    EXPECT_EQ(bar.mcIconHolder->numChildren(), 0);
    answers[1].second(pic(), "2002");
    ASSERT_EQ(bar.mcIconHolder->numChildren(), 1);
    // The picture is 40 wide and ends up 50 wide, so the bar scales it to its frame instead of
    // showing it at its own size.
    EXPECT_DOUBLE_EQ(bar.mcIconHolder->getChildAt(0)->width(), 50);
}

}  // namespace
