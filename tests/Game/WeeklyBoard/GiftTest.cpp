// Gifts through the message centre: the exact calls, what counts as sent,
// and what the leaderboard's cooldowns make of it.
#include "Engine/GlobalEngine.h"
#include "Game/Managers/CoolDownManagerMobile.h"
#include "Game/Virals/SendKeyRequest.h"
#include "MscFixture.h"

namespace {

using namespace weeklytest;
using Fault = qrxtest::MscRoutes::Fault;
using CD = qrx::CoolDownManagerMobile;

// Each test starts logged on as `me` with two friends and an empty call log. The first entry in
// `pages.received()` is therefore the gift's own call, and the counts given to `pagesServed` cover
// gift traffic alone.
struct GiftTest : MscFixture {
    GiftTest() {
        logOn("me", {"f1", "f2"}, false);
        // The login loads the inbox page; the gifts' calls come after it.
        EXPECT_TRUE(pagesServed(1));
        // This must come after the wait above: cleared earlier, the login's inbox load could still
        // arrive and shift each index the tests use.
        pages.clearReceived();
        auto& fb = FacebookManager::getInstance();
        // The ampersand is there on purpose. Unencoded, it would end the query value, and the
        // service would see the name cut off after "Ana ".
        fb.myName = "Ana & Bo";
        fb.mySex = "female";
        // The draw behind a "myst" gift is pinned so the item is predictable: 0.7 yields energy_3,
        // and the 0.5 set in the first test yields treasure1.
        qrx::MobileMisteryGiftRequest::random() = [] { return 0.7; };
    }
    /// One gift; its outcome.
    std::optional<bool> send(const std::string& gift, std::vector<std::string> to) {
        // Empty until the callback runs, so a gift that never reports is told apart from one that
        // reports false. Comparing the empty value with true or false fails the test either way.
        std::optional<bool> sent;
        auto r = std::make_shared<qrx::MobileMisteryGiftRequest>();
        r->send(gift, to, "leaderboard", "", [&](bool ok) { sent = ok; });
        qrxtest::pumpNetworkUntil([&] { return sent.has_value(); });
        return sent;
    }
};

// One gift takes two calls: the first fetches a send key, the second hands that key back together
// with the recipients and the item.
TEST_F(GiftTest, AGiftIsAKeyThenTheGiftCall) {
    ASSERT_EQ(send("myst", {"f1", "f2"}), true);
    const auto calls = pages.received();
    ASSERT_EQ(calls.size(), 2u);
    // The whole query is compared, so a parameter too many fails as surely as one missing.
    // `genus`, `creative` and `fbid` have to be present even though they are empty.
    const qrxtest::MscRoutes::Query key = {{"_page", "kalith_msc.json"},
                                           {"action", "getSendkey"},
                                           {"channel", "request"},
                                           {"category", "gift"},
                                           {"subcategory", "energy_3"},
                                           {"family", "leaderboard"},
                                           {"genus", ""},
                                           {"creative", ""},
                                           {"qid", "me"},
                                           {"authToken", TOKEN},
                                           {"authTokenExpiry", "4102444800"},
                                           {"fbid", ""}};
    EXPECT_EQ(calls[0], key);
    // Both friends travel in a single call, joined by a comma. The service then books one gift per
    // friend, which is why two calls lead to two entries in `gifts()` below.
    EXPECT_EQ(calls[1].at("recipientIds"), "f1,f2");
    EXPECT_EQ(calls[1].at("senderName"), "Ana & Bo") << "the name travels encoded, as one value";
    EXPECT_EQ(calls[1].at("sendkey"), "sk-1");
    EXPECT_EQ(calls[1].at("eventTypeId"), "66004");
    // Parsed before comparing, so spacing in the JSON text plays no part.
    EXPECT_EQ(Json::parse(calls[1].at("requestData")),
              (Json{{"itemName", "energy_3"},
                    {"itemImageUrl", "assets/images/items/mystery_gift_icon.png"},
                    {"giftType", "mystery_gift"}}));
    const auto gifts = pages.gifts();
    ASSERT_EQ(gifts.size(), 2u);
    EXPECT_EQ(gifts[1].to, "f2");
    // The other half of the draw, and coins stay coins.
    qrx::MobileMisteryGiftRequest::random() = [] { return 0.5; };
    // The list of gifts keeps growing: the first send left entries 0 and 1, so this one is entry 2
    // and the coins after it are entry 3.
    ASSERT_EQ(send("myst", {"f1"}), true);
    ASSERT_EQ(send("coin_10", {"f1"}), true);
    EXPECT_EQ(pages.gifts()[2].item, "treasure1");
    EXPECT_EQ(pages.gifts()[3].item, "coin_10");
}

// The first two cases let the key call through and break the gift call. The last two break the key
// call itself. The sender hears false in all four.
TEST_F(GiftTest, OnlyATakenGiftCountsAsSent) {
    struct Case {
        const char* name;
        const char* op;
        Fault fault;
    } cases[] = {
        {"gift reply without success", "sendRequest", Fault::NoSuccess},
        {"gift call fails", "sendRequest", Fault::Status500},
        {"send key is no JSON", "sendkey", Fault::NotJson},
        {"send key call fails", "sendkey", Fault::Status500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fault is tied to one operation and lifted after the send, so a case is not disturbed
        // by the one before it.
        pages.setFault(c.op, c.fault);
        EXPECT_EQ(send("coin_10", {"f1"}), false);
        pages.setFault(c.op, Fault::None);
    }
    // No usable base (plain http to another host): the token goes nowhere.
    engine::Config::MSC_BASE_URL = "http://msc.example/";
    // The faulty calls above are still in the log, so the check is that the count stays the same,
    // not that it is zero.
    const size_t before = pages.received().size();
    // The outcome is false and not empty: the callback still runs although no call goes out.
    EXPECT_EQ(send("coin_10", {"f1"}), false);
    EXPECT_EQ(pages.received().size(), before);
    // Logged out: nothing at all.
    FacebookManager::getInstance().LoginState = FacebookManager::LoginState_Logout;
    // The request is made directly here because `send` above waits for an outcome, while this case
    // only asks whether anything was started.
    auto r = std::make_shared<qrx::MobileMisteryGiftRequest>();
    r->send("coin_10", {"f1"}, "leaderboard", "");
    EXPECT_FALSE(r->sending());
}

// Follows the two friends through three sends. A gift the service refuses frees them, one it takes
// starts the cooldown, and a dialog that fails frees them without any call to the service.
TEST_F(GiftTest, LeaderboardCooldownFollowsTheGiftsOutcome) {
    // The device type decides how the dialog's reply is read. With an iPhone the friends are
    // listed directly under `to`; the Android form is covered by the next test.
    qrx::Defines::deviceType = "iPhone6,1";
    // The dialog answers with social uids, so these rows are what leads from u1 and u2 back to f1
    // and f2.
    local().receiveFacebookUserInfo("f1", "u1", "Cy");
    local().receiveFacebookUserInfo("f2", "u2", "Di");
    auto& board = LeaderBoardManager::getInstance();
    const Json reached = {{"errorCode", 0}, {"data", {{"to", {"u1", "u2"}}}}};

    board.sendMysteryGift({"f1", "f2"});  // off a device: locked, no dialog
    EXPECT_EQ(CD::GET_STATUS("f1", CD::MYST), CD::LOCKED);
    pages.setFault("sendRequest", Fault::NoSuccess);
    board.onSendMystConfirmed(reached);
    // Two calls, the key and the gift. `pagesServed` also settles the network, so the outcome has
    // been handled before the statuses are read.
    ASSERT_TRUE(pagesServed(2));
    EXPECT_EQ(CD::GET_STATUS("f1", CD::MYST), CD::FREE) << "a gift the service did not take unlocks";
    EXPECT_EQ(CD::GET_STATUS("f2", CD::MYST), CD::FREE);

    pages.setFault("sendRequest", Fault::None);
    board.sendMysteryGift({"f1"});
    board.onSendMystConfirmed({{"errorCode", 0}, {"data", {{"to", {"u1"}}}}});
    // The log is not cleared between sends: two calls from the refused gift and two from this one
    // make four.
    ASSERT_TRUE(pagesServed(4));
    EXPECT_EQ(CD::GET_STATUS("f1", CD::MYST), CD::IN_COOL_DOWN);
    // f1 is still cooling, and a lock leaves a cooling friend as it is.
    board.sendMysteryGift({"f1", "f2"});  // only f2 is free
    EXPECT_EQ(CD::GET_STATUS("f2", CD::MYST), CD::LOCKED);
    board.onSendMystConfirmed({{"errorCode", 4201}, {"data", {{"to", {"u2"}}}}});
    EXPECT_EQ(CD::GET_STATUS("f2", CD::MYST), CD::FREE) << "the dialog's failure unlocks";
    // Still four, since a dialog error never gets as far as asking for a send key.
    EXPECT_EQ(pages.received().size(), 4u);
}

// The dialog names friends in the network's form; the friend rows hold the
// bare social uid. The Android text is the simulated phone's own answer.
TEST_F(GiftTest, TheDialogsReplyFindsTheFriendsItReached) {
    local().receiveFacebookUserInfo("f1", "100125", "Cy");
    local().receiveFacebookUserInfo("f2", "100126", "Di");
    struct Case {
        const char* name;
        const char* device;
        Json data;
        std::vector<std::string> reached;
    } cases[] = {
        {"android, as the phone answers",
         "Nexus 5",
         {{"response", {{"data", R"(to=[{"snUid":"1:100125"},{"snUid":"1:100126"}];)"}}}},
         {"f1", "f2"}},
        {"android, bare uids", "Nexus 5", {{"response", {{"data", R"(to={"a":{"snUid":"100126"}};)"}}}}, {"f2"}},
        {"android, no '='", "Nexus 5", {{"response", {{"data", R"([{"snUid":"1:100125"}];)"}}}}, {"f1"}},
        {"android, unknown friend", "Nexus 5", {{"response", {{"data", R"(to=[{"snUid":"1:999"}];)"}}}}, {}},
        {"android, unreadable", "Nexus 5", {{"response", {{"data", "to=[{;"}}}}, {}},
        {"ios, network form", "iPhone6,1", {{"to", {"1:100126", "100125"}}}, {"f2", "f1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qrx::Defines::deviceType = c.device;
        // In the Android text the JSON sits between an optional `=` and the closing `;`, and a uid
        // may carry a network prefix: `1:100125` is looked up as 100125 and gives f1. Unknown
        // friends and unreadable text yield an empty list. The result keeps the reply's order, so
        // the iOS case expects f2 before f1.
        EXPECT_EQ(LeaderBoardManager::genQidListFromSendMystGiftCallback({{"errorCode", 0}, {"data", c.data}}),
                  c.reached);
    }
    // The whole send on the Android phone: the gift reaches the service and
    // the friend cools down.
    qrx::Defines::deviceType = "Nexus 5";
    auto& board = LeaderBoardManager::getInstance();
    board.sendMysteryGift({"f1"});
    ASSERT_EQ(CD::GET_STATUS("f1", CD::MYST), CD::LOCKED);
    board.onSendMystConfirmed(
        {{"errorCode", 0}, {"data", {{"response", {{"data", R"(to=[{"snUid":"1:100125"}];)"}}}}}});
    ASSERT_TRUE(pagesServed(2));
    ASSERT_EQ(pages.gifts().size(), 1u);
    EXPECT_EQ(pages.gifts()[0].to, "f1");
    EXPECT_EQ(CD::GET_STATUS("f1", CD::MYST), CD::IN_COOL_DOWN);
}

TEST_F(GiftTest, TheTokenNeverReachesALogLine) {
    qrx::SendKeyRequest probe;
    const std::string url = probe.sendKeyUrl();
    // Without this check the test would pass for an address that never held the token.
    ASSERT_NE(url.find(TOKEN), std::string::npos);
    // Every log sink masks what is registered as a secret.
    const std::string line = engine::GlobalEngine::maskSecrets("loading " + url);
    EXPECT_EQ(line.find(TOKEN), std::string::npos) << line;
    // The placeholder shows that the token was replaced, not that the text around it was lost.
    EXPECT_NE(line.find("[secret]"), std::string::npos);
}

}  // namespace
