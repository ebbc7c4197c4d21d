/*
 * Drives player identity end to end: a login through the native kit, the ids it leaves in
 * encrypted device storage, and the telemetry and server requests that follow. The fixture points
 * storage at a temporary folder and the client at a local service double, then records tracking
 * calls as strings. A test installs a native side, starts the kit, triggers a login and moves
 * virtual time forward so the answer can arrive. Network "24" is the anonymous login and "1" the
 * social one, and a stored user id decides which is taken. The native side has to be in the
 * extension registry before the kit starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/GlobalEngine.h"
#include "Engine/Init/CorvaneInit.h"
#include "Game/Managers/BaseMobileRequest.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/NativeServices.h"
#include "Game/Managers/QIDManager.h"
#include "config/Defines.h"
#include "corvane/client/Corvane.h"
#include "platform/io/ByteArray.h"
#include "platform/io/EncryptedLocalStore.h"
#include "platform/io/File.h"
#include "platform/native/ExtensionRegistry.h"
#include "platform/native/ScriptedNativeSide.h"
#include "support/DevDevice.h"
#include "support/MobileServiceDouble.h"
#include "support/NetworkWait.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"
#include "support/TestWiring.h"
#include "vek/AirVek.h"
#include "vek/SimulatedDeviceSide.h"

using engine::GlobalEngine;
using nlohmann::json;
using qrx::AnonymousManager;
using qrx::Defines;
using qrx::QIDManager;

namespace {

// Identity on real device files (the data client's folder and the encrypted
// store), with the simulated phone or a scripted one answering the kit.
struct IdentityTest : ::testing::Test, qrxtest::ProcessReset {
    // Members are built before this body runs, which relies on it for the folder's path and the
    // service's URL.
    IdentityTest() : svc(qrx::BaseMobileRequest::appConstant()) {
        platform::File::setStorageRoot(dir.path());
        GlobalEngine::resetAll();
        Defines::resetAll();
        // Set after the resets above, which would otherwise wipe it.
        Defines::IsRunOnDevice = true;
        // The service address has to be in place before the client initialises on the next line.
        GlobalEngine::parseFlashVars(json{{"corvane", "1"}, {"app_url", svc.url()}});
        engine::CorvaneInit().execute();
        // Each hook appends one line to the same list, so a test that compares the whole list
        // checks order and count as well as content: an extra or repeated event fails it.
        auto& t = qrx::TrackHooks::get();
        t.init.install(qrxtest::wiringKey(), [this](const std::string& n) { telemetry.push_back("init " + n); });
        t.visit.install(qrxtest::wiringKey(),
                        [this](const std::string& c, const std::string&, bool) { telemetry.push_back("visit " + c); });
        t.install.install(qrxtest::wiringKey(), [this](const std::string&) { telemetry.push_back("install"); });
        t.messageToQIDList.install(
            qrxtest::wiringKey(), [this](const std::vector<std::string>& q, const std::string& ch,
                                         const std::string& cat, const std::string& sub) {
                telemetry.push_back("message " + std::to_string(q.size()) + " " + ch + " " + cat + " " + sub);
            });
    }
    ~IdentityTest() override {
        GlobalEngine::resetAll();
        Defines::resetAll();
        // Runs while dir still exists, so the process-wide storage root does not outlive the
        // folder it names.
        platform::File::setStorageRoot({});
    }
    // Installs the simulated phone, then starts the kit, in that order because the kit opens
    // whatever the registry holds. The settings decide its answers: {"aqid", "20000042"} makes the
    // anonymous login return that id. The returned pointer lets a test read the recorded calls.
    std::shared_ptr<vek::SimulatedDeviceSide> phone(json settings = json::object()) {
        auto s = std::make_shared<vek::SimulatedDeviceSide>(std::move(settings));
        platform::ExtensionRegistry::getInstance().install(vek::AirVek::EXTENSION_ID, s);
        EXPECT_TRUE(qrx::NativeServices::startKit());
        return s;
    }
    // One second of virtual time, enough for the simulated phone's answers to be delivered; no
    // real waiting is involved.
    void settle() { advance(1000); }
    // Counts login calls by network. Argument 0 of such a call is the callback key, argument 1 the
    // network and argument 3 the options as JSON text.
    size_t connects(const vek::SimulatedDeviceSide& s, const std::string& net) {
        size_t n = 0;
        for (const auto& c : s.calls())
            if (c.function == "misocial_connectToSN" && c.args.at(1) == net) ++n;
        return n;
    }

    qrxtest::TempDir dir;
    qrxtest::MobileServiceDouble svc;
    std::vector<std::string> telemetry;
};

}  // namespace

TEST_F(IdentityTest, FirstStartTakesTheAnonymousRoadAndRecordsTheInstallOnce) {
    auto s = phone({{"aqid", "20000042"}});
    ASSERT_EQ(s->calls().at(0).function, "misocial_initializeWithQliveAppId");
    EXPECT_EQ(s->calls().at(0).args.at(0), Defines::qAppLiveId);
    qrx::NativeServices::identify();
    settle();
    EXPECT_EQ(connects(*s, "24"), 1u);
    EXPECT_EQ(connects(*s, "1"), 0u);
    // The anonymous login passes no options, which reach the native side as the text "null" and
    // not as a missing argument.
    EXPECT_EQ(s->calls().back().args.at(3), "null");
    EXPECT_EQ(QIDManager::getUserKey().value_or(""), "20000042");
    EXPECT_EQ(QIDManager::getAQID().value_or(""), "20000042");
    EXPECT_EQ(telemetry, (std::vector<std::string>{"init 24", "visit DIRECT", "install"}));
    // The key is not in any plain file of the device.
    for (auto& f : std::filesystem::recursive_directory_iterator(dir.path())) {
        // The recursive walk also yields directories, which have no text to search.
        if (f.is_regular_file()) {
            EXPECT_EQ(qrxtest::TempDir::read(f.path()).find("20000042"), std::string::npos);
        }
    }

    // Cleared so that the next comparison sees only what the second login reports.
    telemetry.clear();
    AnonymousManager::getInstance().init();
    settle();
    EXPECT_EQ(telemetry, (std::vector<std::string>{"init 24", "visit DIRECT"}));  // no second install
}

TEST_F(IdentityTest, AStoredUserIdTakesTheSocialRoad) {
    auto s = phone({{"qid", "10000077"}});
    // Stored before identify(), which picks the road by looking for a saved id.
    QIDManager::setQID("10000077");
    qrx::NativeServices::identify();
    settle();
    EXPECT_EQ(connects(*s, "1"), 1u);
    EXPECT_EQ(connects(*s, "24"), 0u);
    // Compared as parsed JSON, so spacing in the options text does not matter.
    EXPECT_EQ(json::parse(s->calls().back().args.at(3).get<std::string>()), (json{{"vekFB_UrlSchemeSuffix", "free"}}));
    EXPECT_EQ(QIDManager::getInstance().knownQID(), "10000077");
    EXPECT_EQ(telemetry, (std::vector<std::string>{"init 1", "visit DIRECT"}));
}

TEST_F(IdentityTest, AFailedLoginKeepsTheUserAndTheNextGoodLoginAnnouncesNothingNew) {
    auto s = phone({{"qid", "10000077"}});
    // First login on the device: the id is announced once the friends arrive.
    std::string got = "-";
    // The initial "-" tells a callback that never ran apart from one that ran with "".
    QIDManager::getInstance().getQIDFunc([&](const std::string& id) { got = id; });
    settle();
    EXPECT_EQ(got, "10000077");
    auto& fb = qrx::FacebookManager::getInstance();
    // The friends' data is filled in by hand and its completion event dispatched below, standing
    // in for a real friends query; that event is what releases the announcement.
    fb.qid = "10000077";
    fb.friendQids = {"10000002", "10000003"};
    // No anonymous login has run in this test, so the session is bound under "0" and not under a
    // user key.
    svc.bindSession("0", "10000077");
    platform::Event done(qrx::FacebookManager::IN_APP_FRIENDS_DATA_COMPLETED);
    fb.dispatchEvent(done);
    // The request goes over a real local connection, so this waits for the network instead of
    // advancing the virtual clock.
    ASSERT_TRUE(qrxtest::pumpNetworkUntil([&] { return svc.seen().size() == 1; }, 1000));
    EXPECT_EQ(svc.pushes().size(), 1u);

    // A failed login: the stored id stays, the waiting caller hears "".
    auto failing = std::make_shared<vek::SimulatedDeviceSide>(json{{"loginErrorCode", 190}});
    platform::ExtensionRegistry::getInstance().install(vek::AirVek::EXTENSION_ID, failing);
    // From here the test imitates an app restart: process state is dropped and the fixture's
    // set-up repeated by hand. The storage root returns to the same folder, so the id saved by the
    // first login is still found.
    platform::ProcessState::resetAll();
    clock = platform::Scheduler::installVirtual();
    platform::File::setStorageRoot(dir.path());
    Defines::IsRunOnDevice = true;
    GlobalEngine::parseFlashVars(json{{"corvane", "1"}, {"app_url", svc.url()}});
    engine::CorvaneInit().execute();
    platform::ExtensionRegistry::getInstance().install(vek::AirVek::EXTENSION_ID, failing);
    ASSERT_TRUE(qrx::NativeServices::startKit());
    got = "-";
    QIDManager::getInstance().getQIDFunc([&](const std::string& id) { got = id; });
    settle();
    EXPECT_EQ(got, "");
    EXPECT_EQ(QIDManager::getQID(), "10000077");
    EXPECT_FALSE(QIDManager::getInstance().waitingForFriends());

    // Logout, then the same player logs in again: no second announcement.
    QIDManager::removeQID();
    EXPECT_EQ(QIDManager::getQID(), "");
    // Removing the id does not erase the memory that it was announced, so storing it again leaves
    // nothing waiting for friends.
    QIDManager::setQID("10000077");
    EXPECT_FALSE(QIDManager::getInstance().waitingForFriends());
}

TEST_F(IdentityTest, AnswerShapesAndPendingCallbacks) {
    auto side = std::make_shared<platform::ScriptedNativeSide>();
    side->returns("misocial_initializeWithQliveAppId", nullptr);
    platform::ExtensionRegistry::getInstance().install(vek::AirVek::EXTENSION_ID, side);
    ASSERT_TRUE(qrx::NativeServices::startKit());
    std::vector<std::string> keys;
    // Only notes the callback key and returns null, so every login stays pending until the test
    // answers it by key.
    side->on("misocial_connectToSN", [&](const platform::NativeLink&, const platform::ScriptedNativeSide::Args& a) {
        keys.push_back(a.at(0).get<std::string>());
        return nlohmann::ordered_json();
    });
    // Sends a status event to each open context of the extension, then advances by zero so that
    // work already due runs without bringing any time-out closer.
    auto answer = [&](const std::string& key, const std::string& level) {
        for (auto& l : platform::ExtensionRegistry::getInstance().openContexts(vek::AirVek::EXTENSION_ID))
            l.dispatchStatus(key, level);
        advance(0);
    };
    std::vector<std::string> heard;
    auto& q = QIDManager::getInstance();
    q.getQIDFunc([&](const std::string& id) { heard.push_back("first " + id); });
    q.getQIDFunc([&](const std::string& id) { heard.push_back("second " + id); });
    // Two requests made while none is answered are not merged: each makes its own native call with
    // its own key.
    ASSERT_EQ(keys.size(), 2u);
    // This answer uses up the first key although it calls nobody, which is why the valid one after
    // it finds no callback.
    answer(keys[0], R"({"errorCode":0,"data":{}})");             // no qid: nothing at all
    answer(keys[0], R"({"errorCode":0,"data":{"qid":"5"}})");    // already answered: dropped
    answer(keys[1], R"({"errorCode":0,"data":{"qid":"5"}} x)");  // not JSON: dropped
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(QIDManager::getQID(), "");
    // The malformed text did not use up the second key, so a proper answer still reaches its
    // caller, and only now is an id stored.
    answer(keys[1], R"({"errorCode":0,"data":{"qid":"10000005"}})");
    EXPECT_EQ(heard, (std::vector<std::string>{"second 10000005"}));
    EXPECT_EQ(QIDManager::getQID(), "10000005");

    // Silence: the anonymous login gives up after the time-out with "".
    std::string aqid = "-";
    AnonymousManager::getInstance().getAQIDFunc([&](const std::string& id) { aqid = id; });
    // Advances by exactly the default time-out with no answer sent, so the callback can only have
    // come from the expiry.
    advance(vek::CallBackTable::DEFAULT_TIMEOUT_MS);
    EXPECT_EQ(aqid, "");
    // The social id stored above does not count as a user key.
    EXPECT_FALSE(QIDManager::getUserKey().has_value());
}

TEST_F(IdentityTest, DesktopModeOpensNothingAndUsesTheDeveloperId) {
    ::setenv("QRX_DEVICE", "desktop", 1);
    EXPECT_FALSE(vek::SimulatedDeviceSide::installForGame());
    EXPECT_FALSE(qrx::NativeServices::startKit());
    ::unsetenv("QRX_DEVICE");
    EXPECT_FALSE(vek::AirVek::initialized());
    std::string got;
    QIDManager::getInstance().getQIDFunc([&](const std::string& id) { got = id; });
    // Read with no time advanced in between, so in this mode the callback runs inside the call
    // itself. The developer id is handed out but not stored, as the empty id below shows.
    EXPECT_EQ(got, QIDManager::developerId());
    qrx::NativeServices::identify();  // nothing to talk to, nothing happens
    EXPECT_EQ(QIDManager::getQID(), "");
}

// The anonymous id is the user key: the remote developer log learns only that
// one is kept, and no log line carries it.
TEST_F(IdentityTest, TheUserKeyNeverReachesTheRemoteDeveloperLog) {
    qrxtest::LoopbackServer logs;
    // Registered before the phone starts, so that log lines written during both logins are
    // covered.
    qrxtest::listDeveloperDevice(logs);
    auto s = phone({{"aqid", "20000042"}, {"qid", "10000077"}});
    qrx::NativeServices::identify();
    settle();
    ASSERT_EQ(QIDManager::getAQID().value_or(""), "20000042");
    QIDManager::setQID("10000077");
    QIDManager::getInstance().init();
    settle();
    // Waits for the social login's completion line, which shows that the log has caught up with
    // the later of the two logins.
    ASSERT_TRUE(qrxtest::pumpNetworkUntil(
        [&] {
            for (const auto& r : logs.requests())
                if (qrxtest::remoteLogText(r).find("onConnectComplete qid=") != std::string::npos) return true;
            return false;
        },
        1000));
    // Guards against an empty pass: the search for the key would also succeed if nothing had been
    // logged, so one line must say that an id is set.
    bool said = false;
    for (const auto& r : logs.requests()) {
        const std::string text = qrxtest::remoteLogText(r);
        EXPECT_EQ(text.find("20000042"), std::string::npos) << text;
        said |= text.find("saved qid=set") != std::string::npos;
    }
    EXPECT_TRUE(said);
    // The login also registered the id as a secret, so masking replaces it in any text, here "key
    // 20000042".
    EXPECT_EQ(GlobalEngine::maskSecrets("key 20000042"), "key [secret]");
}

// The phone opening the game through a link (a login's return) reaches the
// social facet through the runtime's app-invoke event: the URL goes on to the
// native side.
TEST_F(IdentityTest, OpeningTheGameThroughALinkHandsTheUrlToTheSocialFacet) {
    auto s = phone();
    s->openThroughLink("fb301://authorize#access_token=x");
    settle();
    std::vector<std::string> handled;
    for (const auto& c : s->calls())
        if (c.function == "misocial_handleURL") handled.push_back(c.args.at(0).get<std::string>());
    // Comparing the whole list checks that the URL arrives unchanged and exactly once.
    EXPECT_EQ(handled, std::vector<std::string>{"fb301://authorize#access_token=x"});
}

// A damaged encrypted store no longer locks the player out: it is kept aside,
// and the next anonymous login's id and user key go into a fresh store,
// instead of every later start signing its requests with "0".
TEST_F(IdentityTest, ADamagedStoreGivesWayToAFreshOneForTheNextLogin) {
    // A real item is written first so that a valid store file exists to be damaged.
    platform::ByteArray old;
    old.writeUTF("10000007");
    ASSERT_TRUE(platform::EncryptedLocalStore::setItem(Defines::bundleID + ".userkey", old).ok());
    const auto store = platform::File::applicationStorageDirectory().resolvePath("#EncryptedLocalStore/items.bin");
    std::string sealed = *store->readText();
    // Flips a single bit in the middle and keeps the length, so the damage shows only in the
    // content.
    sealed[sealed.size() / 2] ^= 0x01;
    ASSERT_TRUE(store->write(sealed).ok());

    auto s = phone({{"aqid", "20000042"}});
    qrx::NativeServices::identify();
    settle();
    EXPECT_EQ(connects(*s, "24"), 1u);
    EXPECT_EQ(QIDManager::getUserKey().value_or(""), "20000042");
    EXPECT_EQ(QIDManager::getAQID().value_or(""), "20000042");
    const auto kept =
        platform::File::applicationStorageDirectory().resolvePath("#EncryptedLocalStore/items.bin.damaged");
    ASSERT_TRUE(kept && kept->exists());
    // The file set aside has to match the damaged bytes exactly, which shows it was moved or
    // copied and not rewritten.
    EXPECT_EQ(*kept->readText(), sealed);
}
