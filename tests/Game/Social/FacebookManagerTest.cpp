// The social session: login through the kit, the friend fetch and its
// buffered list, forced logouts, invites, and what a logout keeps.
#include <filesystem>

#include "Engine/LocalDB/DbInfoCore.h"
#include "Game/Managers/QIDManager.h"
#include "SocialFixture.h"
#include "corvane/client/Corvane.h"

using qrx::FacebookManager;
using Json = nlohmann::json;

namespace {
using Fixture = qrxtest::SocialFixture;
// 24 x 60 x 60 x 1000: a day in milliseconds, the unit of nowMs() and of the stored times.
constexpr int64_t kDay = 86400000;

// Builds a list of strings from literals, so that recorded events can be compared as a whole:
// order, repeats and extra events all count.
std::vector<std::string> seq(std::initializer_list<const char*> l) { return {l.begin(), l.end()}; }
// After a login starts: 100 ms before the user id is asked, then the phone's
// answers 20 ms each (connect, profile).
constexpr int64_t kConnectAt = 120, kProfileAt = 140;
// Backdates a time in the current user's row and saves it, so the next login reads it from
// storage. It has to be called while the player whose time is meant is the current user, that is
// after a login and restart.
void storeUserTime(const char* key, double ms) {
    auto row = engine::LocalDataManager::getInstance().getCoreDataCurUser(key);
    row->updateNumValue(ms);
    row->saveToDB();
}
int64_t now() { return FacebookManager::nowMs(); }
}  // namespace

// The first half logs in and checks the session, the names and the stored user. The restart then
// drops what was in memory: the id and friends must come back from storage while the state is
// still logged out, so no fetch can have supplied them.
TEST_F(Fixture, LoginFromTheKitFetchesTheFriendsAndTheNextStartKnowsThemBeforeAnyFetch) {
    phone({{"qid", "10000077"}, {"friends", friends(3)}});
    record();
    loginAndSettle();
    EXPECT_EQ(events, seq({"LoginPre", "ConnectSuccess", "Logon", "InAppFriendsDataCompleted"}));
    EXPECT_EQ(fb().LoginState, FacebookManager::LoginState_Logon);
    EXPECT_EQ(fb().qid, "10000077");
    EXPECT_EQ(fb().myName, "Sim Player");
    EXPECT_EQ(fb().myUid(), "100001");
    EXPECT_EQ(fb().getFriendQids(), (std::vector<std::string>{"30000000", "30000001", "30000002"}));
    EXPECT_EQ(fb().getNameByQid("30000001"), "Friend 1");
    EXPECT_EQ(fb().getNameByQid("10000077"), "Sim Player");
    EXPECT_EQ(fb().getNameByQid("LOCAL_DEVICE"), "Anonymous");
    EXPECT_EQ(fb().getNameByQid(""), "Player");
    EXPECT_EQ(engine::LocalDataManager::getInstance().curUserQid(), "10000077");
    // An absent session becomes an empty Json value here, so the comparison fails instead of
    // throwing.
    EXPECT_EQ(fb().getSession().value_or(Json())["authToken"], "sim-auth-token");

    restart();
    EXPECT_EQ(fb().qid, "10000077");
    EXPECT_EQ(fb().getFriendQids().size(), 3u);
    EXPECT_EQ(fb().getNameByQid("30000002"), "Friend 2");
    EXPECT_EQ(fb().LoginState, FacebookManager::LoginState_Logout);
}

// The three calls meet the session idle, logging in and logged on, and just the first may start
// anything: one LoginPre and one profile request. The last part logs out, takes the network away
// and expects a dialog but no event.
TEST_F(Fixture, LoginGuards) {
    auto& p = phone();
    record();
    fb().login();
    fb().login();  // while logging in
    advance(2000);
    fb().login();  // while logged on
    advance(2000);
    EXPECT_EQ(std::count(events.begin(), events.end(), "LoginPre"), 1);
    EXPECT_EQ(calls("misocial_getUserInfo"), 1u);

    // No network: the tip, and the state stays.
    fb().logout();
    events.clear();
    p.mutableSettings()["reachable"] = false;
    fb().login();
    advance(100);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(fb().LoginState, FacebookManager::LoginState_Logout);
    EXPECT_FALSE(p.openDialogs().empty());
}

// The reply is delayed by 70 s. At 59 s the login is still waiting, at 61 s it has failed, and at
// 81 s the reply has come in and must be ignored. Without that, a player who was told of a failure
// would be logged on later and the stored user would change.
TEST_F(Fixture, AProfileReplyAfterTheTimeOutDoesNotLogOn) {
    phone({{"profileDelayMs", 70000}});
    record();
    fb().login();
    advance(59000);
    EXPECT_EQ(fb().LoginState, FacebookManager::LoginState_Loging);
    advance(2000);
    EXPECT_EQ(events.back(), "LoginFailed");
    advance(20000);  // the late reply arrives
    EXPECT_EQ(fb().LoginState, FacebookManager::LoginState_Logout);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Logon"), 0);
    EXPECT_EQ(engine::LocalDataManager::getInstance().curUserQid(), "LOCAL_DEVICE");
}

// Both cases end in LoginFailed, but just the error code shows the player a dialog; a reply
// without the player's entry fails quietly.
TEST_F(Fixture, ProfileFailures) {
    struct Case {
        Json settings;
        bool tip;
    };
    // An error code; a reply without an entry for the player.
    for (const Case& c : {Case{{{"profileErrorCode", 7}}, true}, Case{{{"profile", nullptr}}, false}}) {
        // Each case starts on a fresh device, so a dialog or saved user from the previous one
        // can't affect the check.
        freshDevice();
        auto& p = phone(c.settings);
        record();
        loginAndSettle();
        EXPECT_EQ(events.back(), "LoginFailed") << c.settings;
        EXPECT_EQ(p.openDialogs().empty(), !c.tip) << c.settings;
    }
}

// A page holds 49 friends and at most five are asked for, hence 245 out of 300. A page shorter
// than 49 ends the fetch, so 108 friends take three calls (49, 49, 10), while exactly 49 need a
// second, empty one.
TEST_F(Fixture, FriendPagesEndOnAShortOrEmptyPageOrTheCountAndTimeOutsEndWhatCame) {
    struct Case {
        const char* what;
        Json friends;
        Json extra;
        int64_t wait;
        size_t expect;
        size_t pages;
        bool done;
    };
    // Page numbers in the settings count from 0, so 1 is the second page. A time-out there keeps
    // the 49 friends that came and counts as done. An error on the same page throws them away and
    // ends as failed, as does a time-out on the first page. An empty first page is a valid result.
    const Case cases[] = {
        {"49, 49, 10", friends(108), Json::object(), 2000, 108, 3, true},
        {"49 then an empty page", friends(49), Json::object(), 2000, 49, 2, true},
        {"five full pages", friends(300), Json::object(), 2000, 245, 5, true},
        {"page 2 never comes", friends(98), {{"friendPageSilent", {1}}}, 61000, 49, 2, true},
        {"page 1 never comes", friends(98), {{"friendPageSilent", {0}}}, 61000, 0, 1, false},
        {"page 2 fails", friends(98), {{"friendPageErrors", {{"1", 5}}}}, 2000, 0, 2, false},
        {"no friend at all", Json::array(), Json::object(), 2000, 0, 1, true},
    };
    for (const Case& c : cases) {
        freshDevice();
        Json s{{"friends", c.friends}};
        // Lays the row's special settings over the friend list; an empty object changes nothing.
        s.merge_patch(c.extra);
        phone(s);
        record();
        fb().login();
        advance(c.wait);
        EXPECT_EQ(fb().getFriendQids().size(), c.expect) << c.what;
        EXPECT_EQ(calls("misocial_getPaginatedAppUsingFriendsOnSN"), c.pages) << c.what;
        EXPECT_EQ(std::count(events.begin(), events.end(), "InAppFriendsDataCompleted"), c.done ? 1 : 0) << c.what;
        EXPECT_EQ(fb().InAppFriendsState,
                  c.done ? FacebookManager::FriendsState_Got : FacebookManager::FriendsState_Failed)
            << c.what;
        // A failed fetch must leave nothing in storage either, or the next start would show part
        // of a list.
        if (!c.done) {
            EXPECT_TRUE(engine::LocalDataManager::getInstance().getSnInfoFriends().empty()) << c.what;
        }
    }
}

// The count is taken after a restart, so it shows what was stored and not what the login left in
// memory.
TEST_F(Fixture, EveryFetchedFriendIsStoredWhateverTheScreenClass) {
    qrx::Defines::Offset_Ratio = 1;
    phone({{"friends", friends(30)}});
    loginAndSettle();
    restart();
    EXPECT_EQ(fb().getFriendQids().size(), 30u);
}

TEST_F(Fixture, TheListIsFetchedAgainAtLoginOnlyOnceADayHasPassed) {
    phone({{"friends", friends(3)}});
    loginAndSettle();
    // The order matters: the first age must not fetch, so the stored list still has 3 friends when
    // the second begins. The phone now offers 5, so the size tells which list is in use.
    for (int64_t age : {kDay - 1, kDay}) {
        restart();
        phone({{"friends", friends(5)}});
        // The age is checked when the profile arrives, 140 ms after the login starts. Adding that
        // delay makes the elapsed time exactly age at that moment, so one millisecond decides
        // between the rows.
        storeUserTime(FacebookManager::LAST_UPDATE_TIME, static_cast<double>(now() + kProfileAt - age));
        record();
        loginAndSettle();
        const bool fetched = age >= kDay;
        EXPECT_EQ(calls("misocial_getPaginatedAppUsingFriendsOnSN"), fetched ? 1u : 0u) << age;
        // The completed event comes in both cases, so listeners needn't know whether the list was
        // stored or fetched.
        EXPECT_EQ(events, seq({"LoginPre", "ConnectSuccess", "Logon", "InAppFriendsDataCompleted"})) << age;
        EXPECT_EQ(fb().getFriendQids().size(), fetched ? 5u : 3u) << age;
    }
}

TEST_F(Fixture, AFailedLoginForcesALogoutOnlyAfterSevenDaysWithoutSuccess) {
    struct Case {
        int64_t since;
        bool forced;
        const char* days;
    };
    // Exactly seven days is still allowed, and one millisecond more forces the logout. The message
    // shows whole days, so that row still reads "7".
    for (const Case& c : {Case{7 * kDay, false, ""}, Case{7 * kDay + 1, true, "7"}, Case{10 * kDay, true, "10"}}) {
        freshDevice();
        phone({{"qid", "10000077"}, {"friends", friends(2)}});
        loginAndSettle();  // the last success
        restart();
        auto& p = phone({{"qid", "10000077"}, {"loginErrorCode", 190}});
        // The failure comes at the connect step, 120 ms after the start, so that delay is added to
        // make the elapsed time exactly c.since. The write follows the restart and replaces the
        // time left by the successful login.
        storeUserTime(FacebookManager::LAST_LOGIN_TIME, static_cast<double>(now() + kConnectAt - c.since));
        record();
        loginAndSettle();
        const bool forced = std::count(events.begin(), events.end(), "Logout") == 1;
        EXPECT_EQ(forced, c.forced) << c.since;
        EXPECT_EQ(engine::LocalDataManager::getInstance().curUserQid(), c.forced ? "LOCAL_DEVICE" : "10000077");
        if (c.forced) {
            ASSERT_FALSE(p.openDialogs().empty());
            EXPECT_EQ(
                p.openDialogs().back().message,
                std::string("You are forced logout, because not able to connect facebook over ") + c.days + " days");
            // A forced logout also drops the friends, so a name that was known before falls back
            // to "Player".
            EXPECT_TRUE(fb().getFriendQids().empty());
            EXPECT_EQ(fb().getNameByQid("30000001"), "Player");
        }
    }
}

TEST_F(Fixture, ALogoutForgetsTheIdButKeepsTheSavedData) {
    phone({{"qid", "10000077"}});
    loginAndSettle();
    ASSERT_EQ(qrx::QIDManager::getQID(), "10000077");
    // A blob the device holds (offline, its only copy).
    auto& storage = engine::GlobalEngine::corvane->storage();
    // The value is put straight into the device's storage, so finding it later shows that the
    // logout cleared the id without wiping what was saved.
    ASSERT_TRUE(storage.setFileValue("user_blob_probe", platform::AmfValue::string("progress")));
    record();
    fb().logout();
    EXPECT_EQ(events, seq({"Logout"}));
    EXPECT_EQ(qrx::QIDManager::getQID(), "");
    auto kept = storage.getFileValue("user_blob_probe");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->asString(), "progress");
    EXPECT_EQ(engine::LocalDataManager::getInstance().curUserQid(), "LOCAL_DEVICE");
}

// The first invite has to log in before it can go on, and the second is dropped while that one is
// pending, which leaves one dialog and one completed event. Of the 45 candidates 30 are offered,
// and the "1:" in front of their ids is removed.
TEST_F(Fixture, AnInviteAskedLoggedOutResumesAtLogonAndOffersTheFirstThirty) {
    Json others = Json::array();
    for (int i = 0; i < 45; ++i) others.push_back({{"snid", "1:" + std::to_string(700000 + i)}, {"name", "N"}});
    auto& p = phone({{"nonAppFriends", others}, {"requestChooses", 2}});
    record();
    fb().inviteFriends("Come play", "A game");
    fb().inviteFriends("Again", "ignored");  // one at a time
    advance(3000);
    EXPECT_EQ(std::count(events.begin(), events.end(), "InviteFriendsCompleted"), 1);
    ASSERT_EQ(p.requestDialogs().size(), 1u);
    EXPECT_EQ(p.requestDialogs()[0].size(), 30u);
    EXPECT_EQ(p.requestDialogs()[0][0], "700000");
    EXPECT_FALSE(fb().invitingFriends());

    // A second invite of the same login reuses the list.
    fb().inviteFriends("Come play", "A game");
    advance(1000);
    EXPECT_EQ(calls("misocial_getNonAppUsingFriendsOnSN"), 1u);
    EXPECT_EQ(std::count(events.begin(), events.end(), "InviteFriendsCompleted"), 2);
}

// The failed login must also end the waiting invite and clear invitingFriends(). As invites run
// one at a time, a flag left set would block the next one. The error is then switched off on the
// same phone, so the second invite runs in the same session.
TEST_F(Fixture, AnInviteWhoseLoginFailsFailsAndTheNextInviteRuns) {
    auto& p = phone({{"loginErrorCode", 190}});
    record();
    fb().inviteFriends("Come play", "A game");
    advance(3000);
    EXPECT_EQ(events.back(), "InviteFriendsFailed");
    EXPECT_FALSE(fb().invitingFriends());
    p.mutableSettings()["loginErrorCode"] = 0;
    fb().inviteFriends("Come play", "A game");
    advance(3000);
    EXPECT_EQ(events.back(), "InviteFriendsCompleted");
}
