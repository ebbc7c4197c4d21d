// The popups' shares through the social session on the simulated phone, and
// the login promo's seven days.
#include "Engine/Config.h"
#include "Game/Classes/Player.h"
#include "Game/Managers/FBConnectionIncentiveManager.h"
#include "Game/Managers/NativeServices.h"
#include "Game/Managers/SocialShareManager.h"
#include "Game/Managers/TrackManager.h"
#include "TournamentFixture.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/native/ExtensionRegistry.h"
#include "vek/AirVek.h"
#include "vek/SimulatedDeviceSide.h"

namespace {

using namespace tourneytest;
using qrx::SocialShareManager;

// Tests the popups' shares on the simulated phone and the timing of the login promo. A bare dialog
// with only a name is passed to the share manager, which sends a request or publishes a story. The
// phone's outcome comes back later, closes that dialog and is counted under its name, so the tests
// record close events and counter calls and move the clock while they wait. The promo tests need
// no phone: they depend on the clock, two player options and the login state.
struct Popup : norvo2::QBaseDialog {
    explicit Popup(std::string name) { m_dialogName = std::move(name); }
};

struct ShareTest : TournamentFixture {
    ShareTest() {
        qrx::Defines::IsRunOnDevice = true;
        platform::ExtensionRegistry::getInstance().install(vek::AirVek::EXTENSION_ID, device);
        EXPECT_TRUE(qrx::NativeServices::startKit());
        qrx::TrackManager::getInstance().init("24");
        // Records the request in place of sending it; the callback is never called.
        qrx::TrackManager::sendKeyRequest() = [this](const std::string& channel, const std::string& category,
                                                     std::function<void(const std::string&)>) {
            feedCounts.push_back(channel + "/" + category);
        };
        engine::Config::MSC_BASE_URL = social.url("/msc/");
    }
    // The flag is global and would otherwise stay set for the tests that follow.
    ~ShareTest() override { qrx::Defines::IsRunOnDevice = false; }
    std::shared_ptr<Popup> popup(const std::string& name) {
        auto p = std::make_shared<Popup>(name);
        // The name is captured by value because the listener can run after the caller's string is
        // gone. The connection is kept in conns for the listener to stay attached.
        conns +=
            p->addEventListener(platform::Event::CLOSE, [this, name](platform::Event&) { closed.push_back(name); });
        return p;
    }
    /// The phone answers on its own clock: time moves while waiting.
    bool onDevice(const std::function<bool()>& f) {
        // At most 200 rounds of 10 ms, two seconds on the game's clock, each with a short real
        // wait for the service. The condition is asked once more at the end, so a change in the
        // last round still counts.
        for (int i = 0; i < 200 && !f(); ++i) {
            advance(10);
            until([] { return false; }, 2);
        }
        return f();
    }
    size_t deviceCalls(const std::string& fn) {
        size_t n = 0;
        // Matches part of the function name and adds 1 for each hit, over all calls since the
        // device was made.
        for (const auto& c : device->calls()) n += c.function.find(fn) != std::string::npos;
        return n;
    }
    std::shared_ptr<vek::SimulatedDeviceSide> device = std::make_shared<vek::SimulatedDeviceSide>();
    std::vector<std::string> closed, feedCounts;
};

TEST_F(ShareTest, EachOutcomeClosesThePopupThatAskedAndCountsByItsName) {
    logOn();
    auto& shares = SocialShareManager::getInstance();
    const std::vector<std::string> two = {friends[0], friends[1]};
    struct Case {
        const char* popup;
        bool request, fails;
        std::vector<std::string> feedCounted;
        size_t thanked;
    };
    // Only a thank-you request that succeeds sends the extra message to the friends. Stories are
    // counted on the feed channel under a name made from the popup's; requests add nothing there.
    const Case cases[] = {
        {"ThankFriends", true, false, {}, 1},
        {"ThankFriends", true, true, {}, 0},
        {"ExceedFriend", true, false, {}, 0},
        {"LevelUp", false, false, {"feed/level_up"}, 0},
        {"NewHighScore", false, false, {"feed/new_high_score"}, 0},
        {"NewRank", false, false, {"feed/new_rank"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.popup) + (c.request ? " request" : " story") + (c.fails ? " failing" : ""));
        closed.clear();
        feedCounts.clear();
        // The device keeps its calls across the cases, so the message is counted as a difference.
        const size_t thankedBefore = deviceCalls("messageToQIDList");
        // Written for each case, since the error set for the failing one would otherwise stay for
        // those after it.
        device->mutableSettings()["requestErrorCode"] = c.fails ? 1 : 0;
        auto p = popup(c.popup);
        if (c.request)
            shares.sendRequest(*p, two, "title", "body");
        else
            shares.publishFeed(*p, "name", "caption", "desc", {{"feed", 1}}, "");
        ASSERT_TRUE(onDevice([&] { return !closed.empty(); }));
        // Leaves room for a second close event, which the exact comparison below would catch.
        until([] { return false; }, 20);
        EXPECT_EQ(closed, std::vector<std::string>{c.popup});
        EXPECT_EQ(feedCounts, c.feedCounted);
        EXPECT_EQ(deviceCalls("messageToQIDList") - thankedBefore, c.thanked);
        // Neither slot may stay taken, even after a failure, or the next share would find it busy.
        EXPECT_FALSE(shares.requestPending());
        EXPECT_FALSE(shares.feedPending());
    }
}

TEST_F(ShareTest, ACallTheSessionTurnsDownHoldsNothingAndAnotherPostsOutcomeLeavesItsPopupOpen) {
    // Logged out: the story is turned down (the login starts), the popup stays open.
    auto& shares = SocialShareManager::getInstance();
    // Stays alive and listened to for the whole test, so a close that reaches it by mistake is
    // recorded.
    auto early = popup("NewHighScore");
    shares.publishFeed(*early, "name", "caption", "desc", {{"feed", 1}}, "");
    EXPECT_FALSE(shares.feedPending());
    EXPECT_TRUE(closed.empty());
    // Logged on, another part of the game posts a story of its own: its
    // outcome is not the early popup's.
    logOn();
    // Goes past the share manager, so no popup belongs to this story.
    FacebookManager::getInstance().publishFeed("weekly", "caption", "desc", Json{{"feed", 1}}, "");
    ASSERT_TRUE(until([&] { return device->feedPosts().size() == 1; }, 500));
    // The condition is never true, so this runs the full two seconds of game time and lets the
    // outcome arrive before the checks.
    onDevice([] { return false; });
    EXPECT_FALSE(FacebookManager::getInstance().invitingFriends());
    EXPECT_TRUE(closed.empty());
    EXPECT_TRUE(feedCounts.empty());
}

struct PromoTest : TournamentFixture {
    qrx::FBConnectionIncentiveManager& promo() { return qrx::FBConnectionIncentiveManager::instance(); }
};

TEST_F(PromoTest, ThePromoIsDueSevenDaysAfterTheLastOneForAPlayerWhoNeverLoggedIn) {
    EXPECT_TRUE(promo().checkoutPopUpPromoDialog());  // never shown
    promo().setPromoTime();
    // The time is stored as milliseconds in decimal text.
    EXPECT_EQ(player().getStringOption(qrx::Defines::LAST_LOGINFB_TIME), std::to_string(clock->epochMs()));
    // One millisecond short of the interval is still too early; the one added next makes it
    // exactly seven days, which is already due.
    advance(qrx::FBConnectionIncentiveManager::PROMO_INTERVAL_MS - 1);
    EXPECT_FALSE(promo().checkoutPopUpPromoDialog());
    advance(1);
    EXPECT_TRUE(promo().checkoutPopUpPromoDialog());
    // The recorded value is compared exactly: "TRUE" does not count as a login, so the promo
    // remains due.
    for (const char* notLoggedIn : {"false", "TRUE"}) {
        player().setStringOption(qrx::Defines::HAS_LOGINED_FB, notLoggedIn);
        EXPECT_TRUE(promo().checkoutPopUpPromoDialog()) << notLoggedIn;
    }
    // A current login is enough to hold the promo back, although the stored option still reads
    // "TRUE".
    logOn();  // logged in now, never recorded
    EXPECT_FALSE(promo().checkoutPopUpPromoDialog());
    // Logged out again, so that the last check rests on the recorded login alone.
    FacebookManager::getInstance().setLoginState(FacebookManager::LoginState_Logout, qrx::FacebookEvent::Logout);
    promo().recordLoginFacebook();
    EXPECT_TRUE(qrx::Global::recordHasLogin);  // the next merge keeps "true"
    EXPECT_FALSE(promo().checkoutPopUpPromoDialog());
}

}  // namespace
