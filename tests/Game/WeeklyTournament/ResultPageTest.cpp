// Last week's result page against the social service: the reply reduced to
// the stored record, the query's throttle and the prompt's key transitions.
#include "Game/Managers/TrackManager.h"
#include "Game/Managers/WeeklyTournament/ResultPageManager.h"
#include "TournamentFixture.h"
#include "support/TestWiring.h"

namespace {

using namespace tourneytest;
using qrx::ResultPageManager;
using M = qrx::ResultPageManager;

// Runs the result page manager with recorders in place of its screens, so no dialog is needed.
// CHECK asks the service for last week's scores and reduces the reply to a record in the stored
// keys; SHOW_PROMPT hands that record to the show hook and takes the board down. Two keys carry
// the state: the buffered metric names the week whose record is stored, the processed metric the
// week that is finished. A week is offered only while it is buffered and not processed.
struct ResultPageTest : TournamentFixture {
    ResultPageTest() {
        auto& s = ResultPageManager::screens();
        s.leaderboardVisible.install(qrxtest::wiringKey(), [this] { return boardUp; });
        s.showLeaderboard.install(qrxtest::wiringKey(), [this](bool on) { boardUp = on; });
        // Keeps the text exactly as handed over, so that it can be compared with the stored one.
        s.show.install(qrxtest::wiringKey(), [this](const std::string& record) {
            shown.push_back(record);
            return true;
        });
        // Only the first two arguments are kept, joined as "win_tournament_popup/view"; the last
        // two are ignored.
        qrx::TrackHooks::get().count.install(qrxtest::wiringKey(),
                                             [this](const std::string& c, const std::string& k, const std::string&,
                                                    const std::string&) { counts.push_back(c + "/" + k); });
    }
    std::string buffered() { return coreText(M::KEY_LATEST_BUFFERED_METRIC); }
    std::string processed() { return coreText(M::KEY_LAST_PROCESSED_METRIC); }
    // Needs a stored text to parse, so the cases that store nothing leave the loop before calling
    // it.
    Json record() { return Json::parse(coreText(M::KEY_LATEST_BUFFERED_DATA)); }
    /// A fresh run's first check, answered.
    bool checked() {
        // A new instance has no earlier query to wait for, so the check asks at once. The wait
        // ends on either key, since a week that is not offered may set only the processed one.
        // Both must be cleared beforehand, or an older value ends the wait too early.
        ResultPageManager::resetInstance();
        ResultPageManager::CHECK();
        return until([&] { return processed() == week(1) || buffered() == week(1); });
    }
    bool boardUp = true;
    std::vector<std::string> shown, counts;
};

TEST_F(ResultPageTest, TheReplyBecomesTheRecordAndWeeksWithoutThePlayerOrFewEntriesAreNeverShown) {
    logOn();
    const auto& f = friends;
    struct Case {
        const char* name;
        std::map<std::string, int64_t> values;
        bool offered;
        Json record;  // null: nothing stored
    };
    // The limit lies between the third and fourth stored case: three entries are recorded but not
    // offered, four are offered.
    const std::vector<Case> cases = {
        {"empty", {}, false, nullptr},
        {"six friends without the player",
         {{f[0], 60}, {f[1], 50}, {f[2], 40}, {f[3], 30}, {f[4], 20}, {f[5], 10}},
         false,
         nullptr},
        {"three, the player second",
         {{me, 300}, {f[0], 400}, {f[1], 200}},
         false,
         {{"my_rank", 2}, {"my_score", 300}, {"num", 3}}},
        {"four, the player tied with the best",
         {{f[0], 400}, {me, 400}, {f[1], 300}, {f[2], 200}},
         true,
         {{"my_rank", 1}, {"my_score", 400}, {"num", 4}}},
        {"six, the player fifth",
         {{f[0], 600}, {f[1], 500}, {f[2], 450}, {f[3], 400}, {me, 300}, {f[4], 100}},
         true,
         {{"my_rank", 5}, {"my_score", 300}, {"num", 6}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case uses week(1), so keys left by the case before would look like an answer.
        ResultPageManager::getInstance().clear();
        setWeek(1, c.values);
        ASSERT_TRUE(checked());
        // A week that is not to be shown is marked processed as soon as the reply is in; an
        // offered one stays open until the player deals with it.
        EXPECT_EQ(processed() == week(1), !c.offered);
        if (c.record.is_null()) {
            EXPECT_EQ(buffered(), "");  // no rank, no medal without the player's entry
            continue;
        }
        EXPECT_EQ(buffered(), week(1));
        const Json r = record();
        // Only the fields named in the case are compared; metric and top list are checked
        // separately below.
        for (const auto& [k, v] : c.record.items()) EXPECT_EQ(r[k], v) << k;
        EXPECT_EQ(r["metric"], week(1));
        ASSERT_EQ(r["top_3"].size(), std::min<size_t>(3, c.values.size()));
        // Equal scores are allowed, as the tie case has 400 in both of the first two rows.
        EXPECT_GE(r["top_3"][0]["score"].get<int64_t>(), r["top_3"][1]["score"].get<int64_t>());
    }
    // The tie: the player's entry leads among equals.
    ResultPageManager::getInstance().clear();
    setWeek(1, {{f[0], 400}, {me, 400}, {f[1], 300}, {f[2], 200}});
    ASSERT_TRUE(checked());
    EXPECT_EQ(record()["top_3"][0]["qid"], me);
}

TEST_F(ResultPageTest, ChecksEveryFiveMinutesQueryAtMostOncePerFiftyMinutes) {
    logOn();
    setWeek(1, {{me, 300}, {friends[0], 400}, {friends[1], 200}, {friends[2], 100}});
    // Enough faults for each query to fail until they are cleared further down.
    social.inject("Score.get", qrxtest::SocialTestService::Fault::Http5xx, 100);
    ResultPageManager::CHECK();  // made now: the first check queries at once
    ASSERT_TRUE(until([&] { return scoreCalls("get", week(1)) == 1; }));
    for (int minute = 5; minute <= 50; minute += 5) {
        advance(5 * 60 * 1000);
        // A short real wait, so that a query wrongly sent at this step reaches the service and is
        // counted.
        until([] { return false; }, 5);
    }
    // Ten checks have run, the last at exactly 50 minutes, and none has asked again. The next
    // check at 55 minutes is the first one past the limit.
    EXPECT_EQ(scoreCalls("get", week(1)), 1u);
    advance(5 * 60 * 1000);  // 55 minutes
    // The failed query used up the interval just as an answered one would: there is no earlier
    // retry.
    ASSERT_TRUE(until([&] { return scoreCalls("get", week(1)) == 2; }));
    EXPECT_EQ(buffered(), "");
    // The service answers again: the next allowed query stores the week.
    social.clearFaults();
    advance(55 * 60 * 1000);
    ASSERT_TRUE(until([&] { return buffered() == week(1); }));
}

TEST_F(ResultPageTest, APageBufferedInAnEarlierRunShowsOnceWithItsStoredRanksCounters) {
    logOn();
    // An earlier run stored a second place; this run has processed no reply.
    setCoreText(M::KEY_LATEST_BUFFERED_METRIC, week(1));
    // The top list is empty on purpose: the prompt and its counters need only the stored rank.
    const std::string stored =
        Json{{"metric", week(1)}, {"my_rank", 2}, {"my_score", 300}, {"num", 5}, {"top_3", Json::array()}}.dump();
    setCoreText(M::KEY_LATEST_BUFFERED_DATA, stored);
    ResultPageManager::CHECK();
    // Gives a query time to go out, so that the count of zero below means something.
    until([] { return false; }, 20);
    EXPECT_EQ(scoreCalls("get", week(1)), 0u);  // buffered: nothing to ask
    boardUp = false;
    ResultPageManager::SHOW_PROMPT();  // the board is away: nothing
    EXPECT_TRUE(shown.empty());
    boardUp = true;
    ResultPageManager::SHOW_PROMPT();
    ASSERT_EQ(shown, std::vector<std::string>{stored});
    EXPECT_FALSE(boardUp);  // the page covers the board
    EXPECT_EQ(counts, std::vector<std::string>{"win_tournament_popup/view"});
    // Calls the handler directly, in place of a press on the dialog's button.
    ResultPageManager::getInstance().onFlashDialogLater();
    EXPECT_TRUE(boardUp);
    EXPECT_EQ(processed(), week(1));
    EXPECT_EQ(counts.back(), "win_tournament_popup/decline");
    // The board is up, so it is the processed key that stops a second showing.
    ResultPageManager::SHOW_PROMPT();
    EXPECT_EQ(shown.size(), 1u);
    // A logout empties the keys of the user then current.
    FacebookManager::getInstance().dispatchEvent(platform::Event(qrx::FacebookEvent::Logout));
    EXPECT_EQ(processed(), "");
    EXPECT_EQ(buffered(), "");
}

}  // namespace
