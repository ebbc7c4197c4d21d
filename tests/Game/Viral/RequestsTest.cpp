// Social requests against the game server double on loopback and a page
// simulated per test: categories, the send-key address, the shared counter,
// the order of seen and the failures that cancel.
#include "Engine/Managers/ErrorManager.h"
#include "Engine/Managers/StatsManager.h"
#include "Game/Viral/ViralFixture.h"

namespace {

using qrx::GiftRequest;
using qrx::ItemRequest;
using qrx::NeighborRequest;
using qrx::RequestBase;
using viraltest::Json;

struct RequestsTest : viraltest::ViralFixture {
    void SetUp() override { start(); }
    // Compares whole messages, not parts of them, against all the errors the shared ErrorManager
    // holds.
    bool reported(const std::string& text) {
        for (const auto& e : engine::ErrorManager::getInstance().errors())
            if (e.message == text) return true;
        return false;
    }
};

TEST_F(RequestsTest, CategoriesFollowTheRequestType) {
    struct Case {
        std::shared_ptr<RequestBase> request;
        std::string id, category, subcategory, family, genus;
    };
    // A gift normally has category "gift" and its item as subcategory, with the source as family,
    // or "gift" when no source is given. The source "friend_dirt" is the exception: it moves into
    // the category, the family becomes "gift" and the third argument is dropped. A neighbor
    // request has no item, so its source takes the subcategory.
    const std::vector<Case> cases = {
        {std::make_shared<GiftRequest>("energy_3", "friend_dirt", "ignored"), "66004", "friend_dirt", "energy_3",
         "gift", ""},
        {std::make_shared<GiftRequest>("coin_10"), "66004", "gift", "coin_10", "gift", ""},
        {std::make_shared<GiftRequest>("coin_10", "leaderboard", "row"), "66004", "gift", "coin_10", "leaderboard",
         "row"},
        {std::make_shared<NeighborRequest>("splash"), "66005", "invite", "splash", "", ""},
        {std::make_shared<ItemRequest>("energy_3", "end", "g"), "66006", "ask_for_item", "energy_3", "end", "g"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category + "/" + c.subcategory);
        EXPECT_EQ(c.request->id(), c.id);
        EXPECT_EQ(c.request->_channel, "request");
        EXPECT_EQ(c.request->_category, c.category);
        EXPECT_EQ(c.request->_subcategory, c.subcategory);
        EXPECT_EQ(c.request->_family, c.family);
        EXPECT_EQ(c.request->_genus, c.genus);
    }
}

TEST_F(RequestsTest, SendKeyAddressEscapesEveryNameAndValue) {
    // Hostile texts in the signed set (qyTag) and in the categories.
    auto gift = std::make_shared<GiftRequest>("coin&x=1#y", "a+b c");
    const std::string url = gift->sendKeyUrl();
    const std::string base = server.snCallbackUrl() + "sendkey.json?&qyUid=1001&";
    ASSERT_EQ(url.substr(0, base.size()), base);
    // The tag "a&b=c+d#e f" must arrive as one value. Its plus sign becomes %2B and its space %20,
    // since a bare plus in a query is commonly read back as a space.
    EXPECT_NE(url.find("&qyTag=a%26b%3Dc%2Bd%23e%20f&"), std::string::npos) << url;
    // Empty fields are still written with their names, so genus and creative end the address
    // without values.
    const std::string tail =
        "&channel=request&category=gift&subcategory=coin%26x%3D1%23y&family=a%2Bb%20c&genus=&creative=";
    EXPECT_EQ(url.substr(url.size() - tail.size()), tail);

    // The second half sends the request for real and reads the query as the server decoded it,
    // which shows that escaping and decoding give back the same texts.
    gift->sendRequest({"2001"});
    ASSERT_TRUE(waitFor([&] { return requestsShown.size() == 1; }));
    const auto q = server.routes().sendKeyQueries().at(0);
    EXPECT_EQ(q.at("qyTag"), "a&b=c+d#e f");
    EXPECT_EQ(q.at("subcategory"), "coin&x=1#y");
    EXPECT_EQ(q.at("family"), "a+b c");
    EXPECT_EQ(q.count("x"), 0u);  // no field smuggled in
    EXPECT_EQ(server.routes().refusedCalls(), 0);
}

TEST_F(RequestsTest, TheSignatureNeverReachesALogLine) {
    const std::string url = std::make_shared<NeighborRequest>()->sendKeyUrl();
    const std::string masked = engine::GlobalEngine::maskSecrets("GET " + url);
    // The two searches belong together: the signature must be gone while the uid stays readable,
    // so masking the whole query would not pass.
    EXPECT_EQ(masked.find("5f3c9a7e21d04b88"), std::string::npos) << masked;
    EXPECT_NE(masked.find("qyUid=1001"), std::string::npos);
}

TEST_F(RequestsTest, ASendKeyAddressOnlyGoesToAnHttpsOrLoopbackHost) {
    engine::GlobalEngine::removeFlashVar("sn_callback_url");
    Json vars = engine::GlobalEngine::getFlashVars();
    // Plain http to a host that is not loopback makes sendKeyUrl() return an empty string, and the
    // request then takes the same path as any failed key.
    vars["sn_callback_url"] = "http://games.example.com/sn/";
    engine::GlobalEngine::parseFlashVars(vars);
    auto invite = std::make_shared<NeighborRequest>("tab");
    EXPECT_EQ(invite->sendKeyUrl(), "");
    std::vector<std::string> seen;
    record(*invite, seen);
    invite->sendRequest({"2001"});
    // The failure is not reported from inside sendRequest(): REQUEST_CANCELLED comes only when the
    // scheduler drains its deferred work. A caller therefore sees REQUEST_SENDING first, even when
    // there is no address to call.
    EXPECT_EQ(seen, std::vector<std::string>{"REQUEST_SENDING"});
    platform::Scheduler::current().drainLater();
    EXPECT_EQ(seen, (std::vector<std::string>{"REQUEST_SENDING", "REQUEST_CANCELLED"}));
    EXPECT_TRUE(reported("Failed to get send key for event ID: 66005"));
    EXPECT_TRUE(server.routes().sendKeyQueries().empty());
}

TEST_F(RequestsTest, ThePageGetsTitleBodyAndTheCompletedData) {
    auto gift = std::make_shared<GiftRequest>("coin_10", "tab");
    gift->sendRequest({"2001", "2002"});
    ASSERT_TRUE(waitFor([&] { return requestsShown.size() == 1; }));
    // The arguments follow PageSocialNetwork::sendRequest: 0 is the uids, 1 the event ID, 2 the
    // title, 3 the body and 4 the data. The page hands the data back with its answer, so the key,
    // the counter and the handler have to be in it.
    const Json& a = requestsShown[0];
    EXPECT_EQ(a[0], Json::array({"2001", "2002"}));
    EXPECT_EQ(a[1], "66004");
    EXPECT_FALSE(a[2].get<std::string>().empty());
    const Json& data = a[4];
    EXPECT_EQ(data["senderName"], "Pat Digger");
    EXPECT_EQ(data["senderGender"], "fem");
    EXPECT_EQ(data["itemName"], "coin_10");
    EXPECT_EQ(data["sendkey"], server.routes().issuedKeys().at(0));
    EXPECT_EQ(data["counter"], 1);
    EXPECT_EQ(data["handler"], "MFS_MANAGER");
}

TEST_F(RequestsTest, CountersFollowTheOrderTheKeysArriveIn) {
    // Only the first key call is held back, so the second request overtakes it.
    server.routes().inject("sendkey", qrxtest::WebRoutes::Fault::Delay, 1, 400);
    auto first = std::make_shared<NeighborRequest>("tab");
    auto second = std::make_shared<NeighborRequest>("tab");
    first->sendRequest({"2001"});
    // The second request may start only once the first call has reached the server; otherwise the
    // delay could fall on the wrong one.
    ASSERT_TRUE(waitFor([&] { return server.routes().sendKeyQueries().size() == 1; }));
    second->sendRequest({"2002"});
    ASSERT_TRUE(waitFor([&] { return requestsShown.size() == 2; }));
    // The counter is given out when a key arrives, not when sendRequest() is called. The second
    // request's key comes first and takes 1, and the delayed first request gets 2.
    EXPECT_EQ(second->reqData()["counter"], 1);
    EXPECT_EQ(first->reqData()["counter"], 2);
}

TEST_F(RequestsTest, EveryFailureCancelsAfterSendingAndFreesTheFriends) {
    using Fault = qrxtest::WebRoutes::Fault;
    struct Case {
        const char* name;
        Fault fault;
        bool refused = false;
        bool pageThrows = false;
    };
    // The first four cases spoil the server's answer and "refused" points at an address that takes
    // no connection. In "page throws" the key arrives and the call to the page fails, which is the
    // last step that can cancel.
    const std::vector<Case> cases = {{"not json", Fault::NotJson},     {"falsy", Fault::Falsy},
                                     {"status 500", Fault::Status500}, {"closed", Fault::Closed},
                                     {"refused", Fault::None, true},   {"page throws", Fault::None, false, true}};
    auto& mfs = *qrx::Global::mfsManager;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json vars = engine::GlobalEngine::getFlashVars();
        // Set again for every case, or the refused address would still be in force when "page
        // throws" runs and the page would never be reached.
        vars["sn_callback_url"] = c.refused ? qrxtest::WebRoutes::refusedUrl("/sn/") : server.snCallbackUrl();
        engine::GlobalEngine::parseFlashVars(vars);
        if (c.fault != Fault::None) server.routes().inject("sendkey", c.fault);
        // Replaces the fixture's handler and passes everything on to onPage except the one call
        // that has to throw.
        engine::GlobalEngine::externalCallArgsHandler = [&](const std::string& name, const Json& args) -> Json {
            if (c.pageThrows && name == "requestSend") throw std::runtime_error("page gone");
            return onPage(name, args);
        };
        auto gift = std::make_shared<GiftRequest>("coin_10", "tab");
        std::vector<std::string> seen;
        record(*gift, seen);
        mfs.sendRequest(gift, {"2003", "2004"}, std::string(qrx::MFSManager::TIME_LIMIT_FLAG_PREFIX_0));
        // REQUEST_SENDING and the stamps are there as soon as sendRequest() returns, before any
        // network answer. The cancel has to undo them.
        EXPECT_EQ(seen.at(0), "REQUEST_SENDING");
        EXPECT_GT(flag("mfs_0_2003"), 0);
        ASSERT_TRUE(waitFor([&] { return seen.size() == 2; }));
        EXPECT_EQ(seen[1], "REQUEST_CANCELLED");
        // Both flags back at 0 also let the next case use the same two friends.
        EXPECT_EQ(flag("mfs_0_2003"), 0);
        EXPECT_EQ(flag("mfs_0_2004"), 0);
        EXPECT_TRUE(mfs.pendingRequests().empty());
    }
}

}  // namespace
