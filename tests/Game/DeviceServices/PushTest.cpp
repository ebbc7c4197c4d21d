/*
 * Drives push registration and push handling through PushNotificationManager, with a simulated
 * phone or a scripted native side giving the answers. A test sets the user key and device type,
 * installs the answering side, calls init() and runs frames until the token or the timeout
 * arrives. It then reads the device record back from the player's options. Opened pushes take
 * another path: they end in the tracking hooks, which the fixture collects as strings, and in the
 * global launch mode. The manager is a singleton that initialises once, so a test that needs a
 * second registration resets it first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Device/Capabilities.h"
#include "Game/Classes/Player.h"
#include "Game/Managers/BaseMobileRequest.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/PushNotificationManager.h"
#include "Game/Managers/QIDManager.h"
#include "Game/Player/PlayerFixture.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "platform/native/ExtensionRegistry.h"
#include "platform/native/RemoteNotifier.h"
#include "platform/native/ScriptedNativeSide.h"
#include "support/MobileServiceDouble.h"
#include "support/NetworkWait.h"
#include "support/TestWiring.h"
#include "vek/PushExtension.h"
#include "vek/SimulatedDeviceSide.h"

using nlohmann::json;
using qrx::Defines;
using qrx::PushNotificationManager;

namespace {

// Registration and received pushes on the game's real player (its options
// are what travels to the back end), with the simulated phone answering.
struct PushTest : playertest::PlayerFixture {
    // The hooks are replaced by recorders that join their arguments with slashes, so a click with
    // category "gift_received" and sub "5" is kept as "app_pn/gift_received/5".
    PushTest() {
        startUp();
        // With this flag off, neither init() nor onTokenReceived() has any effect, so the tests
        // here need it on unless they check just that.
        Defines::IsRunOnDevice = true;
        Defines::deviceType = "Tarvo QP-480";
        auto& t = qrx::TrackHooks::get();
        t.visit.install(qrxtest::wiringKey(),
                        [this](const std::string& c, const std::string& a, bool) { visits.push_back(c + "/" + a); });
        t.messageClick.install(qrxtest::wiringKey(),
                               [this](const std::string& c, const std::string& cat, const std::string& sub) {
                                   clicks.push_back(c + "/" + cat + "/" + sub);
                               });
    }
    // An opened push leaves the global launch mode at PN_LAUNCH, which would leak into the next
    // test if it were not put back here.
    ~PushTest() override {
        qrx::Global::launchMode = qrx::Global::DIRECT_LAUNCH;
        Defines::resetAll();
    }
    // Call this before init(), which needs the extension to be installed. The settings shape the
    // answers: {"pushToken", ""} yields an empty token, and "launchPush" is a push that opened the
    // app. The returned object logs the native calls.
    std::shared_ptr<vek::SimulatedDeviceSide> phone(json settings = json::object()) {
        auto s = std::make_shared<vek::SimulatedDeviceSide>(std::move(settings));
        platform::ExtensionRegistry::getInstance().install(vek::PushExtension::EXTENSION_ID, s);
        return s;
    }
    // The trip through text gives a plain json value, whose objects compare equal whatever order
    // their keys were written in. It is null while no record is stored.
    json devices() { return json::parse(player().getObjectOption(Defines::DEVICES_KEY).dump()); }
    PushNotificationManager& pn() { return PushNotificationManager::getInstance(); }
    std::vector<std::string> visits, clicks;
};

}  // namespace

TEST_F(PushTest, TheTokenIsStoredUnderTheUserKeyInThePlayersOptions) {
    // The key has to exist before the token arrives, because the record is filed under it.
    qrx::QIDManager::setStringIntoKeyChain("userkey", "uk-1");
    engine::Capabilities c;
    c.language = "de";
    engine::Capabilities::setCurrent(c);
    Defines::DeviceLanguage = "de_DE";
    auto s = phone();
    pn().init();
    pn().init();  // once per run
    frame(100);
    // Two calls in all, one "init" and one "register", show that the second init() above reached
    // nothing native.
    ASSERT_EQ(s->calls().size(), 2u);
    EXPECT_EQ(s->calls()[0].function, "init");
    EXPECT_EQ(s->calls()[1].function, "register");
    EXPECT_EQ(s->calls()[1].args.at(0), Defines::gcm_sender_id);

    EXPECT_EQ(devices(), (json{{"uk-1",
                                {{"type", "Android"},
                                 {"bd", Defines::bundleID},
                                 {"notification", true},
                                 {"token", "sim-push-token-0001"}}}}));
    // The two settings differ on purpose: "de" can only come from the capabilities and "de_DE"
    // only from Defines::DeviceLanguage.
    EXPECT_EQ(player().getStringOption(Defines::LANGUAGE_KEY), "de");
    EXPECT_EQ(player().getStringOption(Defines::LOCALE_KEY), "de_DE");
    EXPECT_EQ(player().getStringOption(Defines::PREFERRED_LOCALE_KEY), "de_DE");
    EXPECT_TRUE(player().saveModelNow);  // put back after the save
}

TEST_F(PushTest, ATokenBeforeTheUserKeyWaitsForTheLoginsCompletion) {
    phone();
    pn().init();
    frame(100);
    // The token counts as answered even though no record could be written yet, since there is no
    // user key to file it under.
    ASSERT_TRUE(pn().tokenAnswered());
    EXPECT_TRUE(devices().is_null());

    // The social login completes: the record is written under the new key.
    qrx::QIDManager::setStringIntoKeyChain("userkey", "uk-1");
    auto& fb = qrx::FacebookManager::getInstance();
    // An empty handler keeps login() from doing anything by itself; loginSucceeded() then plays
    // the answer.
    fb.loginHandler = [](qrx::FacebookManager&) {};
    fb.login();
    fb.loginSucceeded("10000001", "Sim");
    ASSERT_TRUE(devices().contains("uk-1"));
    EXPECT_EQ(devices()["uk-1"]["token"], "sim-push-token-0001");

    // Another key on the same player data gets a record of its own.
    qrx::QIDManager::setStringIntoKeyChain("userkey", "uk-2");
    // Calling the token entry point directly skips a second registration. The record for "uk-2" is
    // added beside the one for "uk-1", which keeps its own token.
    pn().onTokenReceived("tok-2");
    EXPECT_EQ(devices()["uk-1"]["token"], "sim-push-token-0001");
    EXPECT_EQ(devices()["uk-2"]["token"], "tok-2");
}

TEST_F(PushTest, AFailedOrSilentRegistrationStoresTheRecordAsOff) {
    qrx::QIDManager::setStringIntoKeyChain("userkey", "uk-1");
    {
        // An empty token is an answer too: the record is written at once, with "notification"
        // false.
        phone({{"pushToken", ""}});
        pn().init();
        frame(100);
        EXPECT_EQ(devices()["uk-1"]["notification"], false);
        EXPECT_EQ(devices()["uk-1"]["token"], "");
    }
    // A push extension that never answers: the wait ends as a failure.
    PushNotificationManager::resetInstance();
    // Without clearing the option, the "off" record from the first half would satisfy the last
    // checks even if the timeout stored nothing.
    player().setObjectOption(Defines::DEVICES_KEY, nullptr);
    auto side = std::make_shared<platform::ScriptedNativeSide>();
    side->silent("init");
    side->silent("register");
    platform::ExtensionRegistry::getInstance().install(vek::PushExtension::EXTENSION_ID, side);
    pn().init();
    // The two steps straddle the limit: 100 ms before it the registration is still open, and 200
    // ms later, 100 ms past it, it has ended as a failure.
    frame(PushNotificationManager::REGISTRATION_TIMEOUT_MS - 100);
    EXPECT_FALSE(pn().tokenAnswered());
    frame(200);
    EXPECT_TRUE(pn().tokenAnswered());
    EXPECT_EQ(devices()["uk-1"]["notification"], false);
    // A token that comes late still counts.
    pn().onTokenReceived("late");
    EXPECT_EQ(devices()["uk-1"]["notification"], true);
}

TEST_F(PushTest, NothingRegistersOffTheDeviceOrWithoutTheExtension) {
    qrx::QIDManager::setStringIntoKeyChain("userkey", "uk-1");
    Defines::IsRunOnDevice = false;
    auto s = phone();
    pn().init();
    // The extension is installed here, so the device flag alone must stop both the registration
    // and a token handed in directly.
    pn().onTokenReceived("t");
    frame(100);
    EXPECT_TRUE(s->calls().empty());
    EXPECT_TRUE(devices().is_null());

    PushNotificationManager::resetInstance();
    Defines::IsRunOnDevice = true;
    platform::ExtensionRegistry::getInstance().uninstall(vek::PushExtension::EXTENSION_ID);
    pn().init();
    // Waiting twice the limit shows that no timeout was started: an expired one would have set
    // tokenAnswered() and stored an "off" record.
    frame(PushNotificationManager::REGISTRATION_TIMEOUT_MS * 2);
    EXPECT_FALSE(pn().tokenAnswered());
    EXPECT_TRUE(devices().is_null());
}

// On iOS the runtime's remote notifier, not the push extension, brings the
// token and the pushes; a refused subscription stores the record as off, and
// a device without notification styles is never asked.
TEST_F(PushTest, OnIosTheRemoteNotifierBringsTheTokenAndThePushes) {
    qrx::QIDManager::setStringIntoKeyChain("userkey", "uk-1");
    // The device type has to be set before init(), which picks the way to register by it.
    Defines::deviceType = "iPhone";
    auto s = phone({{"launchPush", {{"t", "4"}}}});
    // The same simulated phone serves as push extension and as notifier. Its empty call log below
    // therefore proves that the token did not come through the extension.
    platform::RemoteNotifier::installService(s);
    pn().init();
    frame(100);
    EXPECT_TRUE(s->calls().empty());
    EXPECT_EQ(devices(), (json{{"uk-1",
                                {{"type", "iPhone"},
                                 {"bd", Defines::bundleID},
                                 {"notification", true},
                                 {"token", "sim-push-token-0001"}}}}));
    EXPECT_EQ(clicks, std::vector<std::string>{"app_pn/friend_joined/4"});
    vek::SimulatedDeviceSide::deliverPush({{"t", "6"}});
    frame(1);
    EXPECT_EQ(clicks.back(), "app_pn/energy_requested/6");

    struct Case {
        json settings;
        json record;  // null: nothing stored, even after the registration's wait
    };
    const std::vector<Case> cases = {
        {{{"pushToken", ""}}, {{"type", "iPhone"}, {"bd", Defines::bundleID}, {"notification", false}, {"token", ""}}},
        {{{"remoteStyles", json::array()}}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings.dump());
        PushNotificationManager::resetInstance();
        // Each case starts with no record, so a null afterwards means that this registration
        // stored nothing.
        player().setObjectOption(Defines::DEVICES_KEY, nullptr);
        platform::RemoteNotifier::installService(std::make_shared<vek::SimulatedDeviceSide>(c.settings));
        pn().init();
        frame(PushNotificationManager::REGISTRATION_TIMEOUT_MS * 2);
        EXPECT_EQ(devices().is_null() ? json() : devices()["uk-1"], c.record);
    }
}

TEST_F(PushTest, AnOpenedPushMarksTheLaunchAndIsCounted) {
    struct Case {
        json payload;
        std::string click;  // "" when nothing is counted
    };
    // "t" may be text or a number. The kinds 3 and 8 have click names of their own, 9 and 1 are
    // counted under "Server", and a payload without "t" is not counted.
    const std::vector<Case> cases = {
        {{{"t", "3"}}, "app_pn/score_surpassed/3"},
        {{{"t", 8}}, "app_pn/achievement_surpassed/8"},
        {{{"t", "9"}}, "app_pn/Server/9"},
        {{{"t", "1"}}, "app_pn/Server/1"},
        {{{"msg", "hi"}}, ""},
    };
    phone({{"launchPush", {{"t", "5"}, {"msg", "gift"}}}});
    pn().init();
    frame(100);
    ASSERT_EQ(clicks, std::vector<std::string>{"app_pn/gift_received/5"});
    EXPECT_EQ(visits, std::vector<std::string>{"push_notif/5"});
    EXPECT_EQ(qrx::Global::launchMode, qrx::Global::PN_LAUNCH);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload.dump());
        // Clicks pile up and PN_LAUNCH stays set, so both go back to their start before a case;
        // otherwise the uncounted payload would seem to have had an effect.
        clicks.clear();
        qrx::Global::launchMode = qrx::Global::DIRECT_LAUNCH;
        vek::SimulatedDeviceSide::deliverPush(c.payload);
        frame(1);
        EXPECT_EQ(clicks, c.click.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.click});
        EXPECT_EQ(qrx::Global::launchMode, c.click.empty() ? qrx::Global::DIRECT_LAUNCH : qrx::Global::PN_LAUNCH);
    }
    // A payload that is not JSON changes nothing.
    clicks.clear();
    // deliverPush() takes a json value and cannot carry broken text, so the malformed payload goes
    // straight to the extension's open contexts.
    for (const auto& link : platform::ExtensionRegistry::getInstance().openContexts(vek::PushExtension::EXTENSION_ID))
        link.dispatchStatus(vek::PushExtension::COMING_FROM_NOTIFICATION, "{t:3", 0);
    frame(1);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(PushTest, NoRequestGoesOutWithoutSenderOrReceivers) {
    qrxtest::MobileServiceDouble svc(qrx::BaseMobileRequest::appConstant());
    Defines::appUrl = svc.url();
    auto& fb = qrx::FacebookManager::getInstance();
    // Of the three calls, the first has no sender id and the second no receivers. Only the third
    // is complete, so it must be the one request the service sees.
    pn().sendNotification(PushNotificationManager::Type_GiftSent, {"10000002"});  // no sender yet
    fb.qid = "10000001";
    pn().sendNotification(PushNotificationManager::Type_GiftSent, {});
    pn().sendNotification(PushNotificationManager::Type_GiftSent, {"10000002"});
    ASSERT_TRUE(qrxtest::pumpNetworkUntil([&] { return !svc.seen().empty(); }, 1000));
    // The condition never holds, so this keeps pumping for the full 20 ms and gives an unwanted
    // extra request time to show up before the count.
    qrxtest::pumpNetworkUntil([] { return false; }, 20);
    ASSERT_EQ(svc.seen().size(), 1u);
    EXPECT_EQ(svc.seen()[0].form.at("pntype"), "5");
}
