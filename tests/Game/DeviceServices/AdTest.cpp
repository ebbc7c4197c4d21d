#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/Display/Dialogs/Score/ScoreDialog_iOS_iPhone.h"
#include "Game/Managers/AdManager.h"
#include "Game/Managers/AdScreen.h"
#include "Game/Managers/NativeDialogManager.h"
#include "Game/Sounds/SoundManager.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "platform/display/Stage.h"
#include "platform/native/ExtensionRegistry.h"
#include "platform/native/ScriptedNativeSide.h"
#include "support/ProcessReset.h"
#include "support/StagePress.h"
#include "support/TestWiring.h"
#include "vek/AirVek.h"
#include "vek/SimulatedDeviceSide.h"
#include "vek/VekOperations.h"

using nlohmann::json;
using qrx::AdManager;
using qrx::Defines;

namespace {

struct AdTest : ::testing::Test, qrxtest::ProcessReset {
    // Defines are global, so they are reset first and then set to a device that may show ads. The
    // device type is not an iPhone, so a test follows the Android path unless it changes the type.
    AdTest() {
        Defines::resetAll();
        Defines::IsRunOnDevice = true;
        Defines::deviceType = "Tarvo QP-480";
        qrx::ScoreDialog_iOS_iPhone::installHooks(qrxtest::wiringKey());
    }
    // Puts the global settings back, so that a test that set isPaid or another device type does
    // not change the next one.
    ~AdTest() override { Defines::resetAll(); }
    /// The simulated phone behind the kit.
    std::shared_ptr<vek::SimulatedDeviceSide> phone(json settings = json::object()) {
        auto s = std::make_shared<vek::SimulatedDeviceSide>(std::move(settings));
        // The side is installed before the kit is initialized, so that the kit starts with this
        // one. The returned pointer lets the test read the recorded calls.
        platform::ExtensionRegistry::getInstance().install(vek::AirVek::EXTENSION_ID, s);
        vek::AirVek::initialize();
        return s;
    }
    /// A scripted native side (iOS statuses, silence).
    std::shared_ptr<platform::ScriptedNativeSide> scripted() {
        auto s = std::make_shared<platform::ScriptedNativeSide>();
        // The six ad functions are accepted and recorded but never answer. The test plays the
        // answers itself with status(), which is how it can produce a failure, a late reply or
        // none at all.
        for (const char* f : {"burstly_initialize", "burstly_startWithApplicationIds", "burstly_fetchFullScreenAd",
                              "burstly_showFullScreenAdView", "burstly_showAdView", "burstly_hideAdView"})
            s->silent(f);
        platform::ExtensionRegistry::getInstance().install(vek::AirVek::EXTENSION_ID, s);
        vek::AirVek::initialize();
        return s;
    }
    void status(const char* code, const std::string& value) {
        // Sends the status to every open context of the kit, as small JSON: status(code, "READY")
        // delivers {"status":"READY"}.
        for (const auto& l : platform::ExtensionRegistry::getInstance().openContexts(vek::AirVek::EXTENSION_ID))
            l.dispatchStatus(code, json{{"status", value}}.dump(), 0);
        // One millisecond gives work queued by the status its turn before the caller checks
        // anything. It also counts toward the time-outs under test.
        advance(1);
    }
    static size_t count(const vek::SimulatedDeviceSide& s, const std::string& fn) {
        size_t n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& c : s.calls()) n += c.function == fn;
        return n;
    }
    AdManager& ads() { return AdManager::getInstance(); }
    // Called before the ads are used, so that no event is missed. Types are appended in the order
    // they arrive, which lets the tests compare whole sequences.
    void listen() {
        for (const char* e : {AdManager::FullScreenAdCachedEvent, AdManager::FullScreenAdPresentEvent,
                              AdManager::FullScreenAdCloseEvent})
            conns += ads().addEventListener(e, [this](platform::Event& ev) { events.push_back(ev.type()); });
    }
    std::vector<std::string> events;
    // Declared after events and therefore destroyed before it, so the connections go before the
    // vector their handlers write to.
    platform::ConnectionBag conns;
};

}  // namespace

// The ids are settings: the network starts with whatever the build set.
TEST_F(AdTest, TheNetworkStartsWithTheIdsTheBuildSet) {
    // idsFor hands out the stored ids for writing. They are changed before init because init is
    // what passes them on to the network.
    AdManager::idsFor(Defines::PLATFORM_ANDROID) = {"pub-of-this-build", "zone-banner", "zone-full"};
    auto s = phone();
    ads().init("320x50", 0, 430);
    ASSERT_EQ(count(*s, "burstly_startWithApplicationIds"), 1u);
    // On Android nothing is fetched after the start, so the last recorded call is the start
    // itself. Its arguments are the publisher, the banner zone and the full-screen zone, in that
    // order.
    const auto& start = s->calls().back().args;
    ASSERT_EQ(start.size(), 3u);
    EXPECT_EQ(start.at(0), "pub-of-this-build");
    EXPECT_EQ(start.at(1), "zone-banner");
    EXPECT_EQ(start.at(2), "zone-full");
}

TEST_F(AdTest, OnAndroidAFullScreenAdShowsAtOnceAndClosesWithTheSoundBack) {
    // The simulated ad stays up for 1000 ms and then dismisses itself.
    auto s = phone({{"adShowMs", 1000}});
    listen();
    ads().init("320x50", 0, 430);
    ASSERT_EQ(count(*s, "burstly_startWithApplicationIds"), 1u);
    const auto ids = AdManager::idsFor(Defines::PLATFORM_ANDROID);
    const auto& start = s->calls().back().args;
    EXPECT_EQ(start.at(0), ids.publisherId);
    EXPECT_EQ(start.at(0).get<std::string>().size(), 22u);
    EXPECT_EQ(start.at(1).get<std::string>().size(), 19u);
    EXPECT_EQ(start.at(2), ids.interstitialZoneId);
    EXPECT_EQ(count(*s, "burstly_fetchFullScreenAd"), 0u);  // Android never caches
    EXPECT_TRUE(ads().fullScreenAdAvailable());

    ASSERT_TRUE(ads().showFullScreenAd());
    // The sound goes off with the request, before the ad has reported that it is on screen.
    EXPECT_TRUE(qrx::SoundManager::isMuted());
    EXPECT_FALSE(ads().showFullScreenAd());  // one at a time
    EXPECT_FALSE(ads().fullScreenAdAvailable());
    // After 100 ms the ad has appeared; a further 1000 ms takes the total to 1100, past its
    // display time, and it closes.
    advance(100);
    EXPECT_EQ(events, std::vector<std::string>{AdManager::FullScreenAdPresentEvent});
    advance(1000);
    EXPECT_EQ(events.back(), AdManager::FullScreenAdCloseEvent);
    EXPECT_FALSE(ads().showingFullScreenAd);
    EXPECT_FALSE(qrx::SoundManager::isMuted());
    // The refused second request never reached the phone.
    EXPECT_EQ(count(*s, "burstly_showFullScreenAdView"), 1u);

    // A dismissal nobody asked for is ignored.
    events.clear();
    status(AdManager::DISPLAY_EVENT, "DISMISSED");
    EXPECT_TRUE(events.empty());
}

TEST_F(AdTest, AnAdThatNeverComesOrNeverClosesEndsByTimeOut) {
    // The phone has no ad to give. On Android the request is still accepted, because availability
    // is not known beforehand, so only the time-out can end it.
    phone({{"adsReady", false}});
    listen();
    ads().init("320x50", 0, 430);
    ASSERT_TRUE(ads().showFullScreenAd());
    // Ten milliseconds before the limit the ad still counts as showing; the next step of 20 goes
    // ten past it. The listener gets a close without a present, so code waiting for the close goes
    // on in this case too.
    advance(AdManager::SHOW_TIMEOUT_MS - 10);
    EXPECT_TRUE(ads().showingFullScreenAd);
    advance(20);
    EXPECT_FALSE(ads().showingFullScreenAd);
    EXPECT_EQ(events, std::vector<std::string>{AdManager::FullScreenAdCloseEvent});
    EXPECT_FALSE(qrx::SoundManager::isMuted());

    // On screen but never dismissed: bounded as well; a late dismissal changes nothing.
    events.clear();
    ASSERT_TRUE(ads().showFullScreenAd());
    status(AdManager::DISPLAY_EVENT, "READY");
    // Once READY has come the show limit no longer applies and the longer dismiss limit takes
    // over. This check needs DISMISS_TIMEOUT_MS to be more than twice SHOW_TIMEOUT_MS.
    advance(AdManager::SHOW_TIMEOUT_MS * 2);
    EXPECT_TRUE(ads().showingFullScreenAd);
    advance(AdManager::DISMISS_TIMEOUT_MS);
    EXPECT_FALSE(ads().showingFullScreenAd);
    status(AdManager::DISPLAY_EVENT, "DISMISSED");
    EXPECT_EQ(events,
              (std::vector<std::string>{AdManager::FullScreenAdPresentEvent, AdManager::FullScreenAdCloseEvent}));
}

TEST_F(AdTest, OnIosAdsAreCachedFirstAndAFailureOrSilenceFetchesAgainAMinuteLater) {
    // Set before init, which on iOS fetches the first ad right away.
    Defines::deviceType = "iPhone";
    auto s = scripted();
    listen();
    ads().init("320x50", 0, 430);
    ASSERT_EQ(s->callsOf("burstly_fetchFullScreenAd").size(), 1u);
    EXPECT_TRUE(ads().fetching);
    EXPECT_FALSE(ads().showFullScreenAd());  // nothing cached yet

    status(AdManager::CACHE_EVENT, "FAILURE");
    EXPECT_FALSE(ads().canShowFullScreenAd);
    // With the millisecond spent in status(), this stops 9 ms short of the new fetch; the
    // following 20 ms go 11 past it.
    advance(AdManager::REFETCH_DELAY_MS - 10);
    EXPECT_EQ(s->callsOf("burstly_fetchFullScreenAd").size(), 1u);
    advance(20);
    ASSERT_EQ(s->callsOf("burstly_fetchFullScreenAd").size(), 2u);

    // No answer at all: the wait ends as a failure, and the fetch repeats.
    advance(AdManager::FETCH_TIMEOUT_MS + AdManager::REFETCH_DELAY_MS);
    ASSERT_EQ(s->callsOf("burstly_fetchFullScreenAd").size(), 3u);

    status(AdManager::CACHE_EVENT, "Ready");  // anything but "FAILURE" is a cached ad
    EXPECT_TRUE(ads().canShowFullScreenAd);
    EXPECT_EQ(events, std::vector<std::string>{AdManager::FullScreenAdCachedEvent});
    ASSERT_TRUE(ads().showFullScreenAd());
    // Small letters do not match READY, so no present event follows and the count stays at one.
    // The ad still counts as showing, and DISMISSED then closes it.
    status(AdManager::DISPLAY_EVENT, "ready");  // statuses match exactly
    EXPECT_EQ(events.size(), 1u);
    status(AdManager::DISPLAY_EVENT, "DISMISSED");
    EXPECT_EQ(events.back(), AdManager::FullScreenAdCloseEvent);
    EXPECT_EQ(s->callsOf("burstly_fetchFullScreenAd").size(), 4u);  // the next one is cached
    EXPECT_TRUE(ads().showFullScreenAd(true));                      // forced without a cached ad
}

TEST_F(AdTest, TheBannerFollowsItsStateAndAdsOffDoNothing) {
    auto s = phone();
    auto& a = ads();
    // Three requests to show and two to hide end as one native call each: the one before init is
    // dropped, and so is a repeat of the state the banner is already in.
    a.showBannerAd();  // before init: nothing
    a.init("320x50", 0, 430);
    a.showBannerAd();
    a.showBannerAd();
    a.hideBannerAd();
    a.hideBannerAd();
    EXPECT_EQ(count(*s, "burstly_showAdView"), 1u);
    EXPECT_EQ(count(*s, "burstly_hideAdView"), 1u);

    struct Case {
        bool onDevice, paid;
    };
    // Ads are off when the game is not on a device, and also when it is paid for. A new manager is
    // made for each case, so that init decides afresh from the changed settings.
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        AdManager::resetInstance();
        Defines::IsRunOnDevice = c.onDevice;
        Defines::isPaid = c.paid;
        // The same phone stays installed, so an unchanged number of calls proves that the manager
        // asked it for nothing.
        const size_t before = s->calls().size();
        ads().init("320x50", 0, 430);
        ads().showBannerAd();
        EXPECT_FALSE(ads().showFullScreenAd());
        EXPECT_EQ(s->calls().size(), before);
    }
}

TEST_F(AdTest, TheScoreDialogShowsNoAdWithoutANetwork) {
    for (const bool reachable : {true, false}) {
        // Both managers keep their state between rounds, so both are reset; otherwise the second
        // round could answer from the first one's network state.
        AdManager::resetInstance();
        qrx::NetworkInfoManager::resetInstance();
        auto s = phone({{"reachable", reachable}});
        // The same simulated phone also answers for the network extension, so its reachable
        // setting decides the result. Everything else is equal in both rounds.
        platform::ExtensionRegistry::getInstance().install(vek::NETWORK_INFO_EXTENSION_ID, s);
        ads().init("320x50", 0, 430);
        EXPECT_EQ(qrx::ScoreDialog_iOS_iPhone::hooks().adReady(), reachable) << "reachable " << reachable;
    }
}

TEST_F(AdTest, TheScoreDialogsAdPathWaitsForTheCloseOrGoesOnAtOnce) {
    phone({{"adShowMs", 500}});
    auto& h = qrx::ScoreDialog_iOS_iPhone::hooks();
    int closed = 0;
    EXPECT_FALSE(h.adReady());  // not started yet
    // The callback means "go on", not "an ad was seen". It runs at once if no ad can be shown, so
    // the dialog does not get stuck.
    h.showAd([&] { ++closed; });
    EXPECT_EQ(closed, 1);  // nothing shown: no wait

    ads().init("320x50", 0, 430);
    ASSERT_TRUE(h.adReady());
    h.showAd([&] { ++closed; });
    advance(100);
    EXPECT_EQ(closed, 1);
    // 600 ms have passed in all, beyond the 500 the ad lasts, so the callback has now run for this
    // ad.
    advance(500);
    EXPECT_EQ(closed, 2);
    advance(5000);
    EXPECT_EQ(closed, 2);  // once
}

// In the window the phone draws the ads: the banner while shown, the
// full-screen ad until a click closes it (before its time is up).
TEST_F(AdTest, ThePhoneDrawsTheBannerAndAFullScreenAdThatAClickCloses) {
    auto stage = std::make_shared<platform::Stage>(480, 800);
    // A plain pointer to a local stage. It is set before the screen is installed and cleared at
    // the end of the test, before the stage is destroyed.
    qrx::Global::stage = stage.get();
    qrx::AdScreen::installScreen(qrxtest::wiringKey());
    // A minute of display time is far more than the test spends before the click, so only the
    // click can be what closes the ad.
    auto s = phone({{"adShowMs", 60000}});
    listen();
    ads().init("320x50", 0, 430);
    ads().showBannerAd();
    ASSERT_NE(stage->getChildByName(qrx::AdScreen::BANNER_NAME), nullptr);
    ads().hideBannerAd();
    EXPECT_EQ(stage->getChildByName(qrx::AdScreen::BANNER_NAME), nullptr);
    ASSERT_TRUE(ads().showFullScreenAd());
    advance(100);
    auto ad = stage->getChildByName(qrx::AdScreen::FULL_SCREEN_NAME);
    ASSERT_NE(ad, nullptr);
    // The middle of the 480 by 800 stage, which the full-screen ad covers.
    qrxtest::pressAt(*stage, 240, 400);
    advance(1);
    EXPECT_EQ(events.back(), AdManager::FullScreenAdCloseEvent);
    EXPECT_EQ(stage->getChildByName(qrx::AdScreen::FULL_SCREEN_NAME), nullptr);
    EXPECT_FALSE(ads().showingFullScreenAd);
    // Its time running out later closes nothing more.
    events.clear();
    // Passes the moment at which the ad would have ended by itself. The click has already closed
    // it, so no second close event may come.
    advance(60000);
    EXPECT_TRUE(events.empty());
    qrx::Global::stage = nullptr;
}
