// The leaderboard cover's per-friend cooldowns: stored state x operation x
// elapsed time on the player's real flags, and the page's answers routed
// through the real page callback with real send keys from the game server.
#include <optional>

#include "Engine/Managers/StatsManager.h"
#include "Game/Managers/Viral/CoolDownManager.h"
#include "ViralFixture.h"

namespace {

using qrx::CoolDownManager;
using CD = qrx::LeaderBoardCoverViralCD;
using viraltest::Json;

// Clock steps and time stamps in these tests are in milliseconds; H is 3,600,000 of them.
constexpr double H = 3600 * 1000;
constexpr double MIN = 60 * 1000;

struct CoverCooldownTest : viraltest::ViralFixture {
    CoverCooldownTest() { start(); }
    // Counts matching rows over everything recorded so far, so a caller must take the difference
    // between two readings to see what one case added.
    int sendcoins() {
        int n = 0;
        for (const auto& r : engine::StatsManager::getInstance().rows())
            n += r.kingdom == "leaderboard" && r.phylum == "score" && r.classis == "sendcoin";
        return n;
    }
    // Reads the player's flag itself and not the cooldown object, so a test can see where memory
    // and storage differ. The result is null when nothing was stored.
    Json stored(const std::string& id) { return player().getFlag(CD::getFlag(id)); }
};

struct Step {
    const char* op;  // "send", "collect", "success", "cancel", "check"
    double after;    // ms of server time passed before it
};
// One row of the table: the state found in storage, the operations run on it, and what is expected
// afterwards. The expected status in memory and in the flag are separate fields because some
// transitions change memory without writing the flag.
struct Case {
    const char* name;
    std::optional<int> storedStatus;  // none: no flag yet
    double storedAge;                 // ms between the stored time stamp and the start
    std::vector<Step> steps;
    int lastResult;
    int status;
    std::optional<int> flagStatus;  // none: nothing stored
    int sendcoins;
};

// Runs each row on a friend of its own and checks the last result, the status in memory, the
// stored flag, the statistics and whether the button is usable. The time limits are strict: at
// exactly 18 h the cover still cools and at exactly 5 min a send still waits, while one
// millisecond more makes either ready.
TEST_F(CoverCooldownTest, StoredStateOperationAndElapsedTimeGiveTheNextState) {
    const int OK = CD::SUCCESS, REFUSED = CD::STATUS_ERROR;
    const double CD18 = 18 * H;
    // A row reads in field order. In the lapsing bonus row the stored stamp is 18 h old at the
    // start and the check comes 1 ms later, so the age is 64,800,001 ms against a limit of
    // 64,800,000 and the cover is ready. In the cooling row the check comes at once, the age
    // equals the limit, and the status stays.
    const std::vector<Case> cases = {
        {"a first sight is ready to send", {}, 0, {{"check", 0}}, OK, CD::VIRAL_READY, {}, 0},
        {"send starts sending and is stored", {}, 0, {{"send", 0}}, OK, CD::VIRAL_SENDING, CD::VIRAL_SENDING, 0},
        {"send then success gives the bonus",
         {},
         0,
         {{"send", 0}, {"success", 10}},
         OK,
         CD::BONUS_READY,
         CD::BONUS_READY,
         0},
        {"collect before any send is refused", {}, 0, {{"collect", 0}}, REFUSED, CD::VIRAL_READY, {}, 0},
        {"a cancel while sending is ready again",
         {},
         0,
         {{"send", 0}, {"cancel", 10}},
         OK,
         CD::VIRAL_READY,
         CD::VIRAL_READY,
         0},
        {"a cancel after the success changes nothing",
         {},
         0,
         {{"send", 0}, {"success", 0}, {"cancel", 0}},
         REFUSED,
         CD::BONUS_READY,
         CD::BONUS_READY,
         0},
        {"collect an hour after the send cools down",
         CD::BONUS_READY,
         1 * H,
         {{"collect", 0}},
         OK,
         CD::COVER_IN_CD,
         CD::COVER_IN_CD,
         0},
        {"collect after the cooldown is ready again",
         CD::BONUS_READY,
         CD18 + 1,
         {{"collect", 0}},
         OK,
         CD::VIRAL_READY,
         CD::VIRAL_READY,
         0},
        {"exactly 18 h after the send still cools",
         CD::COVER_IN_CD,
         CD18,
         {{"check", 0}},
         OK,
         CD::COVER_IN_CD,
         CD::COVER_IN_CD,
         0},
        {"one ms past 18 h is ready",
         CD::COVER_IN_CD,
         CD18 + 1,
         {{"check", 0}},
         OK,
         CD::VIRAL_READY,
         CD::VIRAL_READY,
         0},
        {"an uncollected bonus lapses after 18 h",
         CD::BONUS_READY,
         CD18,
         {{"check", 1}},
         OK,
         CD::VIRAL_READY,
         CD::VIRAL_READY,
         0},
        {"a send unanswered for exactly 5 min still sends",
         {},
         0,
         {{"send", 0}, {"check", 5 * MIN}},
         OK,
         CD::VIRAL_SENDING,
         CD::VIRAL_SENDING,
         0},
        {"a send unanswered past 5 min is ready",
         {},
         0,
         {{"send", 0}, {"check", 5 * MIN + 1}},
         OK,
         CD::VIRAL_READY,
         CD::VIRAL_READY,
         0},
        {"a stored send has no lock and is ready at the first check",
         CD::VIRAL_SENDING,
         1,
         {{"check", 0}},
         OK,
         CD::VIRAL_READY,
         CD::VIRAL_READY,
         0},
        {"stored 5: success counts sendcoin and stays",
         CD::VIRAL_SUCCESS,
         1 * H,
         {{"success", 0}},
         OK,
         CD::VIRAL_SUCCESS,
         CD::VIRAL_SUCCESS,
         1},
        {"stored 5: the next check gives the bonus in memory",
         CD::VIRAL_SUCCESS,
         1 * H,
         {{"success", 0}, {"check", 0}},
         OK,
         CD::BONUS_READY,
         CD::VIRAL_SUCCESS,
         1},
        {"stored 6 is ready at the first check",
         CD::VIRAL_CANCELED,
         1 * H,
         {{"check", 0}},
         OK,
         CD::VIRAL_READY,
         CD::VIRAL_CANCELED,
         0},
        {"stored 7 is ready at the first check",
         CD::VIRAL_TIMEOUT,
         1 * H,
         {{"check", 0}},
         OK,
         CD::VIRAL_READY,
         CD::VIRAL_TIMEOUT,
         0},
        {"stored 8 stays",
         CD::VIRAL_TIMEOUT_SUCCESS,
         1 * H,
         {{"check", 0}, {"send", 0}},
         REFUSED,
         CD::VIRAL_TIMEOUT_SUCCESS,
         CD::VIRAL_TIMEOUT_SUCCESS,
         0},
        {"stored 9 counts as a success",
         CD::VIRAL_REJECTED,
         1 * H,
         {{"check", 0}},
         OK,
         CD::BONUS_READY,
         CD::VIRAL_REJECTED,
         0},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The day between cases is longer than both the 18 h cooldown and the 5 min wait. The
        // start time is read after this step, so the stored age counts from the case's own start.
        stepClock(static_cast<int64_t>(24 * H));
        const std::string id = "friend" + std::to_string(n++);
        const double start = engine::GlobalEngine::serverTime();
        // The flag has to be in place before the pool is asked for the object, because a new
        // object takes its state from it.
        if (c.storedStatus)
            player().setFlag(CD::getFlag(id), Json{{"status", *c.storedStatus}, {"time_stamp", start - c.storedAge}});
        const int coinsBefore = sendcoins();
        auto* cd = CoolDownManager::getInstance().pool_lbvc.getOrGenCDObj(id);
        ASSERT_NE(cd, nullptr);
        // Each step overwrites this, so the table judges the last one alone: in the row for stored
        // 8, the refused send and not the check before it.
        int result = -1;
        double sentAt = 0;
        for (const auto& s : c.steps) {
            stepClock(static_cast<int64_t>(s.after));
            const std::string op = s.op;
            if (op == "send") result = cd->btnClickSend();
            if (op == "collect") result = cd->btnClickCollect();
            if (op == "success") {
                // Noted only when the friend is still sending, since that is the transition that
                // sets a new stamp. With a send at 0 and a success at 10, the expected stamp is
                // start + 10, the moment of the success and not of the click. A success on stored
                // 5 leaves this at 0 and skips the comparison below.
                if (cd->status() == CD::VIRAL_SENDING) sentAt = engine::GlobalEngine::serverTime();
                result = cd->callbackViralSuccess();
            }
            if (op == "cancel") result = cd->callbackViralCancel();
            // checkTimeout's outcome shows in the status, so a check is entered as a success to
            // fit the result column.
            if (op == "check") {
                cd->checkTimeout();
                result = CD::SUCCESS;
            }
        }
        EXPECT_EQ(result, c.lastResult);
        EXPECT_EQ(cd->status(), c.status);
        // The stored status may lag behind memory: after a success and a check on stored 5, the
        // object has the bonus while the flag still says VIRAL_SUCCESS. The time stamps must agree
        // even then.
        const Json f = stored(id);
        if (c.flagStatus) {
            ASSERT_TRUE(f.is_object());
            EXPECT_EQ(f["status"].get<int>(), *c.flagStatus);
            EXPECT_EQ(f["time_stamp"].get<double>(), cd->time_stamp());
        } else {
            EXPECT_TRUE(f.is_null()) << f.dump();
        }
        if (sentAt > 0) {
            EXPECT_EQ(cd->time_stamp(), sentAt);  // the success stamps the send time
        }
        // Stored 5 adds one sendcoin row when its success arrives; the ordinary path from sending
        // to bonus adds none.
        EXPECT_EQ(sendcoins() - coinsBefore, c.sendcoins);
        // A friend still sending counts as usable too. Among the final states in the table,
        // COVER_IN_CD, VIRAL_SUCCESS and VIRAL_TIMEOUT_SUCCESS are those that block the button.
        EXPECT_EQ(cd->canSendOrCollect(),
                  c.status == CD::VIRAL_READY || c.status == CD::BONUS_READY || c.status == CD::VIRAL_SENDING);
    }
    // The record survives the program: a new object of the same id reads it.
    const Json kept = stored("friend6");
    // friend6 is the seventh row, left cooling. Many days have passed on the clock since, yet the
    // new object still reports the stored status, so building one does not apply the elapsed time;
    // that takes a check.
    EXPECT_EQ(CD("friend6").status(), kept["status"].get<int>());
    // An empty id gets no object from the pool, while the flag name falls back to a fixed key.
    EXPECT_EQ(CoolDownManager::getInstance().pool_lbvc.getOrGenCDObj(""), nullptr);
    EXPECT_EQ(CD::getFlag(""), "CD_LB_COVER_VIRAL_NOBODY");
}

TEST_F(CoverCooldownTest, WithoutAPlayerThereIsNoCoverAndNothingIsStored) {
    // Holds on to the player while the global is empty, so it can be put back.
    auto keep = qrx::Global::player;
    qrx::Global::player.reset();
    CD cd("2001");
    EXPECT_EQ(cd.status(), CD::NO_COVER);
    EXPECT_EQ(cd.btnClickSend(), CD::STATUS_ERROR);
    // Must come before the next check, which reads the flag through the player.
    qrx::Global::player = keep;
    EXPECT_TRUE(stored("2001").is_null());
}

// Two sends await the page; the page cancels the first. The cancel reaches
// the friend it was for (by the request's send key and counter), not the
// friend of the last send.
TEST_F(CoverCooldownTest, APageCancelReachesTheFriendItWasFor) {
    auto& pool = CoolDownManager::getInstance().pool_lbvc;
    std::vector<std::shared_ptr<qrx::GiftRequest>> sent;
    for (const std::string id : {"2001", "2002"}) {
        // The friend has to be in the sending state first, since a later cancel or success is
        // judged against it.
        ASSERT_EQ(pool.getOrGenCDObj(id)->btnClickSend(), CD::SUCCESS);
        auto r = std::make_shared<qrx::GiftRequest>("coin_50", qrx::GiftRequest::FROM_LEADERBOARD, "");
        r->m_handler = qrx::RequestBase::COOL_DOWN_MANAGER;
        pool.markRequestSend(id, r);
        pool.markRequestSend(id, r);  // once on the list
        r->sendRequest({id});
        sent.push_back(r);
        // Waiting for each request to be shown before sending the next fixes their order: index 0
        // belongs to 2001 and index 1 to 2002.
        ASSERT_TRUE(waitFor([&] { return requestsShown.size() == sent.size(); }));
    }
    EXPECT_EQ(pool.waitingIds(), (std::vector<std::string>{"2001", "2002"}));
    // An answer without friends is a cancel. It frees 2001 and takes it off the waiting list,
    // while 2002 goes on sending.
    answerRequest(0, {});
    EXPECT_EQ(pool.getOrGenCDObj("2001")->status(), CD::VIRAL_READY);
    EXPECT_EQ(pool.getOrGenCDObj("2002")->status(), CD::VIRAL_SENDING);
    EXPECT_EQ(pool.waitingIds(), std::vector<std::string>{"2002"});
    // The same answer again matches nothing.
    answerRequest(0, {});
    EXPECT_EQ(pool.getOrGenCDObj("2002")->status(), CD::VIRAL_SENDING);
    // A success names its friends: the second one gets its bonus.
    answerRequest(1, {"2002"});
    EXPECT_EQ(pool.getOrGenCDObj("2002")->status(), CD::BONUS_READY);
    EXPECT_TRUE(pool.waitingIds().empty());
    // Keys not waiting change nobody.
    answerRequest(1, {"2003"});
    // The pool makes 2003 on this first request for it, and it starts out ready: the answer that
    // named it left no bonus behind.
    EXPECT_EQ(pool.getOrGenCDObj("2003")->status(), CD::VIRAL_READY);
    // Nothing reached the selector manager's own requests.
    EXPECT_TRUE(qrx::Global::mfsManager->pendingRequests().empty());
}

}  // namespace
