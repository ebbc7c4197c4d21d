/*
 * Checks the social-channel facet AirVek::msc() and the bottom bar's button that uses it. The
 * facet tests run on a scripted native side: they compare the outgoing function names and
 * arguments, feed in answers of various types, and try the stub switch. The button tests run on a
 * simulated phone, where a mouse down and up on the button must lead to a certain series of
 * overlay calls, depending on device type, stored id and network. In both fixtures the native side
 * has to be installed before AirVek::initialize() runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Engine/GlobalEngine.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/HUDBelowDialog.h"
#include "Game/Managers/QIDManager.h"
#include "Game/Player/PlayerFixture.h"
#include "QLocalization/ILocalizer.h"
#include "config/Defines.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/display/MouseEvent.h"
#include "platform/native/ExtensionRegistry.h"
#include "platform/native/ScriptedNativeSide.h"
#include "support/ProcessReset.h"
#include "vek/AirVek.h"
#include "vek/MscManagerImplementation.h"
#include "vek/SimulatedDeviceSide.h"
#include "vek/VekOperations.h"

using nlohmann::json;
using OJ = nlohmann::ordered_json;
using qrx::Defines;
using vek::AirVek;

namespace {

// The facet on a scripted native side: what goes out, and how answers read.
struct MscFacetTest : ::testing::Test, qrxtest::ProcessReset {
    // The "initialize" call gets its handler before AirVek::initialize() makes it; the handler
    // answers with a null value.
    MscFacetTest() {
        platform::ExtensionRegistry::getInstance().install(AirVek::EXTENSION_ID, side);
        side->on("qmsc_MscManager_initialize",
                 [](const platform::NativeLink&, const platform::ScriptedNativeSide::Args&) { return OJ(); });
        AirVek::initialize();
    }
    /// The native calls after the facet's "initialize", as (function, args).
    std::vector<std::pair<std::string, OJ>> sent() const {
        std::vector<std::pair<std::string, OJ>> out;
        for (const auto& c : side->calls())
            if (c.function != "qmsc_MscManager_initialize") out.emplace_back(c.function, OJ(c.args));
        return out;
    }
    // Created by its initialiser, so it already exists when the constructor body installs it.
    std::shared_ptr<platform::ScriptedNativeSide> side = std::make_shared<platform::ScriptedNativeSide>();
};

// The bottom bar's social-channel button on the simulated phone.
struct SocialChannelButtonTest : playertest::PlayerFixture {
    // AirVek is deliberately not initialised here. That is left to phone(), so a test can press
    // the button before there is a native side to answer. The button is assigned before
    // initDisplay(), and press() later sends its events to that same object.
    SocialChannelButtonTest() {
        startUp();
        Defines::IsRunOnDevice = true;
        Defines::deviceType = "Tarvo QP-480";
        bar = norvo2::QBaseDialog::create<qrx::HUDBelowDialog>();
        bar->dogBtn = std::make_shared<qrx::QCommonButton>();
        bar->initDisplay();
    }
    ~SocialChannelButtonTest() override { Defines::resetAll(); }
    // One simulated device stands behind all three extensions, so its log and its open dialogs
    // cover the overlay, the native alert and the network state together. AirVek::initialize()
    // comes last because it needs its extension in place.
    std::shared_ptr<vek::SimulatedDeviceSide> phone(nlohmann::json settings = nlohmann::json::object()) {
        auto s = std::make_shared<vek::SimulatedDeviceSide>(std::move(settings));
        auto& reg = platform::ExtensionRegistry::getInstance();
        for (const char* id : {AirVek::EXTENSION_ID, vek::NATIVE_DIALOG_EXTENSION_ID, vek::NETWORK_INFO_EXTENSION_ID})
            reg.install(id, s);
        AirVek::initialize();
        return s;
    }
    // A press is a pair of events, down and then up, both sent to the button itself.
    void press() {
        platform::MouseEvent down(platform::MouseEvent::MOUSE_DOWN);
        bar->dogBtn->dispatchEvent(down);
        platform::MouseEvent up(platform::MouseEvent::MOUSE_UP);
        bar->dogBtn->dispatchEvent(up);
    }
    // Keeps the overlay's calls and drops those of the other extensions. The prefix
    // "qmsc_MscManager_" is 16 characters long, so cutting there and adding the arguments turns
    // "qmsc_MscManager_launchPKN1" with 3 into "launchPKN1[3]".
    static std::vector<std::string> overlayCalls(const vek::SimulatedDeviceSide& s) {
        std::vector<std::string> out;
        for (const auto& c : s.calls())
            if (c.function.rfind("qmsc_MscManager_", 0) == 0) out.push_back(c.function.substr(16) + OJ(c.args).dump());
        return out;
    }
    std::shared_ptr<qrx::HUDBelowDialog> bar;
};

}  // namespace

TEST_F(MscFacetTest, EachOperationGoesOutUnderItsNativeNameInWireOrder) {
    auto& m = AirVek::msc();
    // These functions are scripted to be recorded without giving an answer, as the test looks only
    // at what goes out.
    for (const char* f :
         {"qmsc_MscManager_setupWithFBGame1", "qmsc_MscManager_setupWithFBGame2", "qmsc_MscManager_setupWithFBGame3",
          "qmsc_MscManager_setupWithFBGame4", "qmsc_MscManager_setupWithIdentifiedGame1",
          "qmsc_MscManager_setupWithIdentifiedGame2", "qmsc_MscManager_setupWithGameId2", "qmsc_MscManager_launchPKN1",
          "qmsc_MscManager_launchPKN2", "qmsc_MscManager_preloadPage2", "qmsc_MscManager_launchGame",
          "qmsc_MscManager_launchMSC", "qmsc_MscManager_setUrlDictionary", "qmsc_MscManager_gameName_set",
          "qmsc_MscManager_setRefreshInterval"})
        side->silent(f);
    m.setupWithFBGame1("g", "u", "tok", "exp", "q", "mq");
    m.setupWithFBGame2("g", "u", "tok", "exp", "q", "mq", "tg");
    m.setupWithFBGame3("g", "u", "tok", "exp");
    m.setupWithFBGame4("g", "u", "tok", "exp", "tg");
    m.setupWithIdentifiedGame1("g", "q", "mq");
    m.setupWithIdentifiedGame2("g", "q", "mq", "tg");
    m.setupWithGameId2("g", "tg");
    // The number of arguments picks the native name: one goes out as launchPKN1, two as
    // launchPKN2.
    m.launchPKN(3);
    m.launchPKN(3, true);
    m.preloadPage(5, true);
    // The array does not show up on the wire; the expected call below carries "backup" alone.
    m.launchGame(json::array({"a", "b"}), "backup");
    // This goes out under the native name launchMSC, and the two page flags are combined into the
    // single number 3.
    m.launchAndroidMSC("g", "t", "page", "api", "q", AirVek::PAGE_VIEW_FRIENDS | AirVek::PAGE_VIEW_GAMES);
    m.setUrlDictionary({{"friends", "https://x"}});
    m.setGameName("Quarrix");
    m.setRefreshInterval(90);
    const std::vector<std::pair<std::string, OJ>> want = {
        {"qmsc_MscManager_setupWithFBGame1", OJ::parse(R"(["g","u","tok","exp","q","mq"])")},
        {"qmsc_MscManager_setupWithFBGame2", OJ::parse(R"(["g","u","tok","exp","q","mq","tg"])")},
        {"qmsc_MscManager_setupWithFBGame3", OJ::parse(R"(["g","u","tok","exp"])")},
        {"qmsc_MscManager_setupWithFBGame4", OJ::parse(R"(["g","u","tok","exp","tg"])")},
        {"qmsc_MscManager_setupWithIdentifiedGame1", OJ::parse(R"(["g","q","mq"])")},
        {"qmsc_MscManager_setupWithIdentifiedGame2", OJ::parse(R"(["g","q","mq","tg"])")},
        {"qmsc_MscManager_setupWithGameId2", OJ::parse(R"(["g","tg"])")},
        {"qmsc_MscManager_launchPKN1", OJ::parse("[3]")},
        {"qmsc_MscManager_launchPKN2", OJ::parse("[3,true]")},
        {"qmsc_MscManager_preloadPage2", OJ::parse("[5,true]")},
        {"qmsc_MscManager_launchGame", OJ::parse(R"(["backup"])")},
        {"qmsc_MscManager_launchMSC", OJ::parse(R"(["g","t","page","api","q",3])")},
        // The one object argument goes as the object, not as its text.
        {"qmsc_MscManager_setUrlDictionary", OJ::parse(R"([{"friends":"https://x"}])")},
        {"qmsc_MscManager_gameName_set", OJ::parse(R"(["Quarrix"])")},
        {"qmsc_MscManager_setRefreshInterval", OJ::parse("[90]")},
    };
    // Comparing the whole list also catches a missing, an extra or a reordered call, not just a
    // wrong argument.
    EXPECT_EQ(sent(), want);
}

TEST_F(MscFacetTest, AnswersOfAnotherTypeReadAsEmptyZeroOrFalse) {
    auto& m = AirVek::msc();
    // One answer is given to three getters of different types, and the other fields hold what each
    // getter must make of it.
    struct Case {
        OJ answer;
        int32_t counter;
        std::string region;
        bool preloaded;
    };
    // Nothing is converted between types: "5" is text and reads as counter 0, and 7 is a number
    // and does not make preloaded() true. NaN and infinity are numbers with no integer value, so
    // the counter reads 0.
    const std::vector<Case> cases = {
        {7, 7, "", false},
        {"5", 0, "5", false},
        {true, 0, "", true},
        {std::numeric_limits<double>::quiet_NaN(), 0, "", false},
        {std::numeric_limits<double>::infinity(), 0, "", false},
        {nullptr, 0, "", false},
    };
    for (const auto& c : cases) {
        // JSON text has no form for NaN or infinity, so these two cases show up as "null" in the
        // trace, just like the real null.
        SCOPED_TRACE(c.answer.dump());
        for (const char* f :
             {"qmsc_MscManager_counter_get", "qmsc_MscManager_region_get", "qmsc_MscManager_preloaded_get"})
            side->returns(f, c.answer);
        EXPECT_EQ(m.counter(), c.counter);
        EXPECT_EQ(m.region(), c.region);
        EXPECT_EQ(m.preloaded(), c.preloaded);
    }
    // softRefreshPKN() is looser than preloaded(): the number 2 counts as true here, and an empty
    // string as false.
    side->returns("qmsc_MscManager_softRefreshPKN", 2);
    EXPECT_TRUE(m.softRefreshPKN(3));
    side->returns("qmsc_MscManager_softRefreshPKN", "");
    EXPECT_FALSE(m.softRefreshPKN(3));
    side->returns("qmsc_MscManager_hardcodedUrlDictionary", OJ{{"a", 1}});
    EXPECT_EQ(m.hardcodedUrlDictionary("k"), (json{{"a", 1}}));
}

TEST_F(MscFacetTest, TheStubSwitchSilencesItAndTheUnfinishedOperationsThrow) {
    auto& m = AirVek::msc();
    // With the stubs off, these three operations throw instead of calling the native side.
    EXPECT_THROW(m.passCustomDataToMSC("k", json::object()), vek::NotImplemented);
    EXPECT_THROW(m.pknCount(json::object()), vek::NotImplemented);
    EXPECT_THROW(m.setCustomData(json::object()), vek::NotImplemented);
    // From here on the getters return fixed defaults, such as -1 for a page and "" for text, and
    // the three operations that threw above return quietly.
    AirVek::useStubs = true;
    EXPECT_EQ(m.pageForString("friends"), -1);
    EXPECT_EQ(m.refreshInterval(), 0u);
    EXPECT_EQ(m.accessToken(), "");
    EXPECT_TRUE(m.hardcodedUrlDictionary("k").is_null());
    m.launchXPromoStandalone();
    EXPECT_EQ(m.passCustomDataToMSC("k", json::object()), "");
    EXPECT_NO_THROW(m.setCustomData(json::object()));
    EXPECT_NO_THROW(m.pknCount(json::object()));
    // Reading the custom data throws even with the stubs on. A try block is used because the
    // message is checked as well; the ADD_FAILURE line is reached only if nothing was thrown.
    try {
        m.customData();
        ADD_FAILURE() << "reading the custom data must throw";
    } catch (const vek::NotImplemented& e) {
        EXPECT_STREQ(e.what(), "NOT IMPLEMENTED");
    }
    // Covers both halves of the test: neither the throwing calls nor the stubbed ones,
    // launchXPromoStandalone() included, reached the native side.
    EXPECT_TRUE(sent().empty());
}

TEST_F(SocialChannelButtonTest, ThePressOpensTheFriendsOverlayOrTheCrossPromotionPage) {
    struct Case {
        std::string deviceType, qid;
        std::vector<std::string> calls;
    };
    const std::string app = Defines::qAppLiveId;
    const std::string page = qrx::HUDBelowDialog::mscFriendsPageUrl, api = qrx::HUDBelowDialog::mscApiUrl;
    // Without an id, both device types open the cross-promotion page. With one, the Tarvo device
    // makes a single launchMSC call that carries everything, while the iPhone needs three set-up
    // calls before launchPKNFriends.
    const std::vector<Case> cases = {
        // The stored id stays on the device files: the cases without one come first.
        {"Tarvo QP-480", "", {"initialize[]", "launchXPromoStandalone[]"}},
        {"iPhone", "", {"initialize[]", "launchXPromoStandalone[]"}},
        {"Tarvo QP-480",
         "10000001",
         {"initialize[]", "launchMSC" + OJ::array({app, app, page, api, "10000001", 3}).dump()}},
        {"iPhone",
         "10000001",
         {"initialize[]", "setupWithGameId1" + OJ::array({app}).dump(), "addChannelToMSC[3]",
          "setupWithIdentifiedGame1" + OJ::array({app, "10000001", "10000001"}).dump(), "launchPKNFriends[]"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deviceType + "/" + c.qid);
        // Each expected list begins with "initialize[]", so each case needs a process state in
        // which the facet has not been initialised. The Defines are set after the reset and
        // startUp(), and phone() comes last. The bar itself is the one made in the constructor.
        platform::ProcessState::resetAll();
        clock = platform::Scheduler::installVirtual();
        startUp();
        Defines::IsRunOnDevice = true;
        Defines::deviceType = c.deviceType;
        if (!c.qid.empty()) qrx::QIDManager::setQID(c.qid);
        auto s = phone();
        press();
        EXPECT_EQ(overlayCalls(*s), c.calls);
    }
}

TEST_F(SocialChannelButtonTest, OffTheDeviceThePressDoesNothing) {
    // The fixture has already set IsRunOnDevice; what is absent is the initialised facet, as
    // phone() has not run yet. The press must cope with that without throwing.
    EXPECT_FALSE(AirVek::initialized());
    EXPECT_NO_THROW(press());
    // The same bar works once the phone is there, so the earlier press has left nothing behind
    // that blocks later ones.
    auto s = phone();
    press();
    press();
    EXPECT_EQ(overlayCalls(*s).size(), 3u);  // initialize once, then one launch per press
}

// Without a network the press shows the no-network alert and leaves the overlay untouched.
TEST_F(SocialChannelButtonTest, WithoutANetworkOnlyTheAlertShows) {
    auto s = phone({{"reachable", false}});
    press();
    EXPECT_TRUE(overlayCalls(*s).empty());
    EXPECT_EQ(s->openDialogs().size(), 1u) << "the no-network alert";
}
