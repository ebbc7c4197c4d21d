// The browser edition's social layer against the simulated host page (the
// page bridge of the runtime) and a real game server on loopback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Classes/SocialNetworkWeb.h"
#include "Engine/Config.h"
#include "Engine/Events/SocialNetworkEvent.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/ErrorManager.h"
#include "Game/Managers/SimulatedHostPage.h"
#include "platform/display/Stage.h"
#include "platform/runtime/PageBridge.h"
#include "support/LoopbackServer.h"
#include "support/NetworkWait.h"
#include "support/ProcessReset.h"

namespace {

using engine::OrvexSocialNetwork_Web;
using engine::SocialNetworkEvent;
using Json = nlohmann::ordered_json;

// Checks how the social layer turns the page's data, or the game server's friend list, into a
// user, friend lists, events and error reports. A test installs a page with its overrides, makes
// the network object, attaches listen() where events matter, and then asks for the user or the
// friends. Failures are read in two places: reports() for the load errors and events for the
// completion events, which must fire even when loading fails. The derived fixture further down
// adds a loopback server and a wait for its answer.
class SocialLayerWebTest : public ::testing::Test, protected qrxtest::ProcessReset {
protected:
    /// A page over the seed with `over` merged in, installed on the bridge.
    void page(const Json& over = Json::object()) {
        Json s = qrx::SimulatedHostPage::defaultSettings();
        // Top-level settings are replaced whole, so a test that gives "friends" drops all the
        // default friends.
        for (auto& [k, v] : over.items()) s[k] = v;
        m_page = std::make_shared<qrx::SimulatedHostPage>(s, &stage);
        platform::PageBridge::install(m_page);
    }
    // Call this before getUser() or initFriendList(): page data is handled within those calls, and
    // an event fired earlier would be missed.
    void listen(OrvexSocialNetwork_Web& sn) {
        for (const char* t : {SocialNetworkEvent::GET_USER_COMPLETE, SocialNetworkEvent::GET_FRIENDS_COMPLETE,
                              SocialNetworkEvent::GET_APP_FRIENDS_COMPLETE})
            m_conns += sn.addEventListener(t, [this, t](platform::Event&) { events.push_back(t); });
    }
    // Keeps only the failed-to-load errors, in the order they were reported, so an exact
    // comparison also catches a duplicate report.
    static std::vector<std::string> reports() {
        std::vector<std::string> out;
        for (const auto& r : engine::ErrorManager::getInstance().errors())
            if (r.type == engine::ErrorManager::ERROR_FAILED_TO_LOAD) out.push_back(r.message);
        return out;
    }
    platform::Stage stage{760, 600};
    std::shared_ptr<qrx::SimulatedHostPage> m_page;
    // Event types in firing order. load() in the derived fixture waits on its size, so it has to
    // be empty when a new load starts.
    std::vector<std::string> events;
    platform::ConnectionBag m_conns;
};

// The id may be the number 0, the text "0", empty, missing, or the whole player null. Each gives
// no user and exactly one report.
TEST_F(SocialLayerWebTest, PageUserWithoutAnIdIsNoUserAndOneReport) {
    for (const Json& player :
         {Json{{"qid", 0}}, Json{{"qid", "0"}}, Json{{"qid", ""}}, Json(nullptr), Json{{"name", "no id"}}}) {
        SCOPED_TRACE(player.dump());
        // Without the reset the reports of earlier cases would still be in the list and the exact
        // comparison below would fail.
        platform::ProcessState::resetAll();
        events.clear();
        page(Json{{"player", player}});
        OrvexSocialNetwork_Web sn;
        listen(sn);
        sn.getUser();
        EXPECT_FALSE(sn.getLoggedInUserId());
        EXPECT_EQ(sn.getLoggedInUser(), nullptr);
        EXPECT_EQ(reports(), std::vector<std::string>{"Unable to load ORVEX user info from JS."});
        // The event comes on failure too, so code that waits for the user is not left hanging.
        EXPECT_EQ(events, std::vector<std::string>{"getUserComplete"});
    }
}

// For a page user the logged-in id and the user's uid are the same text; the decoupled user
// further down has a uid that differs from its id.
TEST_F(SocialLayerWebTest, PageUserConvertsIntoAUserKeyedByItsId) {
    page();
    OrvexSocialNetwork_Web sn;
    sn.getUser();
    ASSERT_EQ(sn.getLoggedInUserId(), std::optional<std::string>("20000"));
    const auto u = sn.getLoggedInUser();
    ASSERT_TRUE(u);
    EXPECT_EQ(u->uid(), "20000");
    EXPECT_EQ(u->firstName, "Ada");
    EXPECT_EQ(u->getLocGender(), "fem");
    EXPECT_TRUE(reports().empty());
}

// Both switches are needed. With only one of them on, the failed page call leaves no user and one
// report; with both on, the built-in user steps in and nothing is reported.
TEST_F(SocialLayerWebTest, ThrowingPageGivesTheBuiltInUserOnlyToAPhoneModeDeveloperRun) {
    struct Case {
        bool iosMode, developer, identity;
    };
    for (const Case c : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
        SCOPED_TRACE(std::to_string(c.iosMode) + std::to_string(c.developer));
        platform::ProcessState::resetAll();
        page(Json{{"throws", Json::array({"getUserInfo"})}});
        // A static, so it is assigned in every case, also where it is false; otherwise a value
        // from another case could carry over.
        engine::Config::IOS_MODE = c.iosMode;
        OrvexSocialNetwork_Web::setDeveloperMode(c.developer);
        OrvexSocialNetwork_Web sn;
        sn.getUser();
        EXPECT_EQ(sn.getLoggedInUser() != nullptr, c.identity);
        EXPECT_EQ(reports().size(), c.identity ? 0u : 1u);
    }
}

TEST_F(SocialLayerWebTest, DuplicateFriendsStayInTheListAndTheLaterOneIsFound) {
    // The ids "7" and 7 differ in type but lead to the same key. The list keeps all three entries,
    // while the lookup by id finds the one that came last, "second".
    page(Json{{"friends", Json::array({Json{{"qid", "7"}, {"name", "first"}}, Json{{"qid", 8}, {"name", "other"}},
                                       Json{{"qid", 7}, {"name", "second"}}})},
              {"appFriendIds", Json::array({"7"})}});
    OrvexSocialNetwork_Web sn;
    listen(sn);
    // True takes the friends from the page; false, as in load() below, asks the game server.
    sn.initFriendList(true);
    ASSERT_EQ(sn.getFriendUsers().size(), 3u);
    ASSERT_TRUE(sn.getFriendById("7"));
    EXPECT_EQ(sn.getFriendById("7")->name, "second");
    EXPECT_EQ(sn.getFriendById("9"), nullptr);
    EXPECT_EQ(sn.getAppFriendsIds(), std::vector<std::string>{"7"});
    EXPECT_EQ(events, (std::vector<std::string>{"getFriendsComplete", "getAppFriendsComplete"}));
    EXPECT_TRUE(reports().empty());
}

TEST_F(SocialLayerWebTest, PageFriendsThatAreNoListAreReportedAndTheEventsStillFire) {
    // A text and a number stand where lists are expected. Each is reported by its own message, so
    // a failure of the first does not hide the second.
    page(Json{{"friends", "nobody"}, {"appFriendIds", 5}});
    OrvexSocialNetwork_Web sn;
    listen(sn);
    sn.initFriendList(true);
    EXPECT_TRUE(sn.getFriendUsers().empty());
    EXPECT_EQ(sn.getFriendById("20001"), nullptr);
    EXPECT_EQ(reports(), (std::vector<std::string>{"Unable to load ORVEX friend data from JS.",
                                                   "Unable to load ORVEX appFriendIds from JS"}));
    EXPECT_EQ(events, (std::vector<std::string>{"getFriendsComplete", "getAppFriendsComplete"}));
}

// The id counts only when the developer switch is on and the id is acceptable: "42" passes, "abc"
// is refused even for a developer, and "42" is ignored without the switch.
TEST_F(SocialLayerWebTest, DecoupledIdOnlyUnderTheDeveloperSwitch) {
    struct Case {
        const char* id;
        bool developer;
        bool decoupled;
    };
    for (const Case c : {Case{"42", true, true}, Case{"abc", true, false}, Case{"42", false, false}}) {
        SCOPED_TRACE(std::string(c.id) + (c.developer ? " developer" : ""));
        platform::ProcessState::resetAll();
        // With no player on the page, a logged-in user can come only from the decoupled id.
        page(Json{{"player", nullptr}});
        OrvexSocialNetwork_Web::setDeveloperMode(c.developer);
        // Parsed before the network object is made and init() runs, so the id is in place when the
        // layer looks for it.
        engine::GlobalEngine::parseFlashVars(Json{{"decouple_from_facebook", "1"}, {"decoupled_facebook_id", c.id}});
        OrvexSocialNetwork_Web sn;
        sn.init();
        sn.getUser();
        sn.initFriendList(true);
        EXPECT_EQ(sn.offlineMode(), c.decoupled);
        if (c.decoupled) {
            EXPECT_EQ(sn.getLoggedInUserId(), std::optional<std::string>("42"));
            ASSERT_TRUE(sn.getLoggedInUser());
            // The uid carries the prefix "1:", while the logged-in id stays the bare "42".
            EXPECT_EQ(sn.getLoggedInUser()->uid(), "1:42");
            ASSERT_FALSE(sn.getFriendUsers().empty());
            EXPECT_EQ(sn.getFriendUsers().front().name, "Decoupled");
            EXPECT_TRUE(reports().empty());
        } else {
            EXPECT_FALSE(sn.getLoggedInUserId());
            // A single report: the friends still load from the page's default settings and add
            // none.
            EXPECT_EQ(reports(), std::vector<std::string>{"Unable to load ORVEX user info from JS."});
        }
    }
}

/// The game server's friend list: what the server does, and what the layer ends with.
class FriendsJsonTest : public SocialLayerWebTest {
protected:
    // The layer posts to friends.json under the callback URL, and the handler in the signed test
    // looks for qySig in the posted body.
    void SetUp() override {
        page();
        engine::GlobalEngine::parseFlashVars(
            Json{{"sn_callback_url", server.url("/cb/")}, {"qyAuthHash", "h"}, {"qySig", "s"}, {"qyUid", "20000"}});
    }
    /// Loads and waits for the second event (or the time-out on the game's clock).
    void load(OrvexSocialNetwork_Web& sn) {
        listen(sn);
        sn.initFriendList(false);
        // Ends as soon as both events are in; events left from an earlier load would end it at
        // once.
        qrxtest::pumpNetworkUntil([&] { return events.size() >= 2; }, 300);
        // A server that never answers is not waited out in real time: the game's clock is moved
        // forward by the layer's own time-out.
        if (events.size() < 2) advance(OrvexSocialNetwork_Web::FRIENDS_TIMEOUT_MS);
    }
    qrxtest::LoopbackServer server;
};

TEST_F(FriendsJsonTest, AnswerFillsTheListsSignedAndHandsThemToThePage) {
    server.on("POST", "/cb/friends.json", [](const httplib::Request& req, httplib::Response& res) {
        const auto body = nlohmann::json::parse(req.body, nullptr, false);
        // A body that did not parse is caught first, since a discarded value has no members to
        // look up. An unsigned request gets 403, so filled lists prove that the signature was
        // sent.
        if (body.is_discarded() || body["signedParams"]["qySig"] != "s") {
            res.status = 403;
            return;
        }
        res.set_content(R"({"appFriendIds":["5"],"allFriends":[{"qid":"5","name":"Five"},{"qid":6}]})",
                        "application/json");
    });
    OrvexSocialNetwork_Web sn;
    load(sn);
    // The friend with the numeric id 6 and no name still counts as an entry.
    ASSERT_EQ(sn.getFriendUsers().size(), 2u);
    EXPECT_EQ(sn.getFriendById("5")->name, "Five");
    EXPECT_EQ(sn.getAppFriendsIds(), std::vector<std::string>{"5"});
    EXPECT_EQ(m_page->callsOf("setFriends"), 1u);
    EXPECT_EQ(server.requests().at(0).headers.find("Content-Type")->second, "application/json");
    EXPECT_TRUE(reports().empty());
}

TEST_F(FriendsJsonTest, EveryFailureEndsInEmptyListsAndBothEventsInOrder) {
    struct Case {
        const char* name;
        std::function<void(qrxtest::LoopbackServer&)> serve;
        // New errors expected from the case. An answer that is not JSON adds none, yet it must end
        // in the same empty lists and events.
        size_t reports;
    };
    const std::vector<Case> cases = {
        {"not JSON", [](auto& s) { s.reply("POST", "/cb/friends.json", 200, "<html>oops"); }, 0},
        {"refused", [](auto& s) { s.stop(); }, 1},
        {"closed mid-answer", [](auto& s) { s.drop("POST", "/cb/friends.json", "{\"allFr", 400); }, 1},
        {"never answers", [](auto& s) { s.hang("POST", "/cb/friends.json"); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own server, because one of them stops it and the others change how it
        // answers.
        qrxtest::LoopbackServer own;
        auto* srv = &own;
        engine::GlobalEngine::parseFlashVars(Json{{"sn_callback_url", srv->url("/cb/")}, {"qySig", "s"}});
        c.serve(*srv);
        // The error list grows from case to case here, with no reset between them, so only the
        // difference is compared. It counts errors of every type, unlike reports().
        const size_t before = engine::ErrorManager::getInstance().errors().size();
        events.clear();
        OrvexSocialNetwork_Web sn;
        load(sn);
        EXPECT_TRUE(sn.getFriendUsers().empty());
        EXPECT_TRUE(sn.getAppFriendsIds().empty());
        EXPECT_EQ(events, (std::vector<std::string>{"getFriendsComplete", "getAppFriendsComplete"}));
        EXPECT_EQ(engine::ErrorManager::getInstance().errors().size() - before, c.reports);
        own.stop();
    }
}

// The text null is valid JSON but holds no lists. Unlike the answer that is not JSON above, it is
// reported, and the page is not handed any friends.
TEST_F(FriendsJsonTest, FalsyAnswerChangesNothing) {
    server.reply("POST", "/cb/friends.json", 200, "null", "application/json");
    OrvexSocialNetwork_Web sn;
    load(sn);
    EXPECT_TRUE(sn.getFriendUsers().empty());
    EXPECT_EQ(m_page->callsOf("setFriends"), 0u);
    EXPECT_EQ(reports(), std::vector<std::string>{"Unable to load ORVEX friend data."});
    EXPECT_EQ(events.size(), 2u);
}

}  // namespace
