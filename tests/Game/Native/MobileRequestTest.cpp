/*
 * Checks the signed requests the game sends to its mobile service, from the form body and headers
 * through to the callback that ends each one. Most tests point app_url at a service double or a
 * loopback server, send a request, then pump the network until a reply or an error has been
 * counted. The double signs with the same constant as the client, so its signature check covers
 * the bytes that really arrived. Other tests cover push notices tied to a session, redirects,
 * over-deep replies and the notice about built-in keys.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Config.h"
#include "Engine/GlobalEngine.h"
#include "Game/Classes/DAPI.h"
#include "Game/Managers/BaseMobileRequest.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/PushNotificationManager.h"
#include "Game/Managers/QIDManager.h"
#include "platform/codec/Md5.h"
#include "platform/io/EncryptedLocalStore.h"
#include "platform/io/File.h"
#include "platform/net/NetworkPump.h"
#include "platform/net/URLVariables.h"
#include "support/LoopbackServer.h"
#include "support/MobileServiceDouble.h"
#include "support/NetworkWait.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"

using engine::GlobalEngine;
using nlohmann::json;
using qrx::BaseMobileRequest;
using qrxtest::MobileServiceDouble;

namespace {

// The members are built in declaration order, so the temporary folder and the service double exist
// before the constructor body uses them, and both outlive the destructor body.
struct MobileRequestTest : ::testing::Test, qrxtest::ProcessReset {
    MobileRequestTest() : svc(BaseMobileRequest::appConstant()) {
        platform::File::setStorageRoot(dir.path());
        GlobalEngine::resetAll();
        useService(svc.url());
    }
    // The storage root is dropped here, while the folder still exists; the member dir is destroyed
    // only after this body has run.
    ~MobileRequestTest() override {
        GlobalEngine::resetAll();
        platform::File::setStorageRoot({});
    }
    // Replaces the service address for requests sent afterwards, which lets one test move from the
    // double to another server halfway through.
    void useService(const std::string& url) { GlobalEngine::parseFlashVars(json{{"app_url", url}}); }
    /// Sends one request and waits for its outcome.
    void send(const std::optional<std::string>& key, const std::string& c, const std::string& a,
              const json& params = nullptr) {
        // Both callbacks only record what happened. The outcome arrives later, while settled()
        // pumps the network, so a test that sends without pumping sees neither a reply nor an
        // error.
        auto r = BaseMobileRequest::create([this](const json& d) { replies.push_back(d); }, [this] { ++errors; });
        r->StartRequest(key, c, a, params);
    }
    // Here n is a running total of replies and errors together, not a count since the last call. A
    // test that sends three requests asks for 1, 2 and 3 in turn, or clears both counters between
    // sends.
    bool settled(size_t n) {
        return qrxtest::pumpNetworkUntil([&] { return replies.size() + errors >= n; }, 1000);
    }
    qrxtest::TempDir dir;
    MobileServiceDouble svc;
    std::vector<json> replies;
    int errors = 0;
};

}  // namespace

TEST_F(MobileRequestTest, SignsTheRawBodyWithKeyAndConstant) {
    send("k-77", "NewVersion", "GetLastestVersion", json{{"version", "v1.1.3"}, {"n", 3}, {"b", true}});
    ASSERT_TRUE(settled(1));
    ASSERT_EQ(errors, 0);
    auto seen = svc.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].signatureOk);
    EXPECT_EQ(seen[0].body.size() > 0, true);
    // Form values are text, so the number 3 arrives as "3" and true as "true". Four envelope
    // fields plus the three parameters make the seven pairs expected here.
    EXPECT_EQ(seen[0].form, (json{{"_c", "NewVersion"},
                                  {"_t", "json"},
                                  {"action", "GetLastestVersion"},
                                  {"authentication", "none"},
                                  {"b", "true"},
                                  {"n", "3"},
                                  {"version", "v1.1.3"}}));
    EXPECT_EQ(seen[0].userKey, "k-77");
    EXPECT_EQ(seen[0].device, "iPhone");
    EXPECT_EQ(svc.server().requests()[0].headers.find("X-HAS-PERSISTENT-STORAGE")->second, "true");
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0]["lastestversion"], "v1.1.3");
}

TEST_F(MobileRequestTest, EnvelopeFieldsKeysAndOverrides) {
    struct Case {
        std::optional<std::string> key;
        json params;
        std::string expectKey;
        std::string expectAction;
        // Counts the pairs in the body: the four envelope fields plus each parameter that doesn't
        // share a name with one of them.
        size_t fields;
    };
    // A missing key and an empty key both sign and travel as "0". A parameter named action
    // replaces the envelope's own, so the count stays at 4, while x is new and makes 5. The value
    // of x holds a space, & and =, which would split it into further pairs if it were not escaped.
    const std::vector<Case> cases = {
        {std::nullopt, nullptr, "0", "GetLastestVersion", 4},
        {std::string(), nullptr, "0", "GetLastestVersion", 4},
        {std::string("u1"), json{{"action", "Other"}}, "u1", "Other", 4},
        {std::string("u1"), json{{"x", "a b&c=d"}}, "u1", "GetLastestVersion", 5},
    };
    for (const auto& c : cases) {
        auto b = BaseMobileRequest::generateRequest(c.key, "NewVersion", "GetLastestVersion", c.params);
        platform::URLVariables form(b.body);
        EXPECT_EQ(form.pairs().size(), c.fields) << b.body;
        EXPECT_EQ(form.get("action").value_or(""), c.expectAction);
        ASSERT_EQ(b.headers.size(), 4u);
        EXPECT_EQ(b.headers[0].first, "X-USER-SECUREHASH");
        // The hash covers the encoded body, then the user key, then the constant, with nothing in
        // between. The key is the one put in the header, so a request without a key is hashed with
        // "0".
        EXPECT_EQ(b.headers[0].second, platform::Md5::hex(b.body + c.expectKey + BaseMobileRequest::appConstant()));
        EXPECT_EQ(b.headers[3], (std::pair<std::string, std::string>{"X-USER-KEY", c.expectKey}));
    }
    // Decoding the body must give back the exact value, which shows that the escaping loses
    // nothing.
    EXPECT_EQ(platform::URLVariables(BaseMobileRequest::generateRequest("u", "c", "a", json{{"x", "a b&c=d"}}).body)
                  .get("x")
                  .value_or(""),
              "a b&c=d");
}

TEST_F(MobileRequestTest, ReplyModes) {
    struct Case {
        MobileServiceDouble::Mode mode;
        bool success;
        bool nullReply;
    };
    // An empty body and a JSON null both count as success and hand the callback a null value, so
    // success callbacks must cope with null. A body that isn't JSON goes to the error callback
    // instead.
    const std::vector<Case> cases = {
        {MobileServiceDouble::Mode::Empty, true, true},
        {MobileServiceDouble::Mode::Null, true, true},
        {MobileServiceDouble::Mode::Html, false, false},
    };
    for (const auto& c : cases) {
        // Without clearing, the outcome of the previous case would satisfy settled(1) at once and
        // this case would be judged on old results.
        replies.clear();
        errors = 0;
        svc.setMode(c.mode);
        send("k", "NewVersion", "GetLastestVersion");
        ASSERT_TRUE(settled(1));
        EXPECT_EQ(replies.size(), c.success ? 1u : 0u);
        EXPECT_EQ(errors, c.success ? 0 : 1);
        if (c.success) {
            EXPECT_TRUE(replies[0].is_null());
        }
    }
}

TEST_F(MobileRequestTest, FailuresReachTheErrorCallback) {
    // A bad signature (another constant) is refused by the service.
    ::setenv("QRX_MOBILE_APP_KEY", "00000000-0000-0000-0000-000000000000", 1);
    // The key is read while the request is being signed, inside this call, so the variable can be
    // unset before the reply arrives. The double still holds the constant it was given in the
    // fixture's constructor, and the two signatures differ.
    send("k", "NewVersion", "GetLastestVersion");
    ::unsetenv("QRX_MOBILE_APP_KEY");
    ASSERT_TRUE(settled(1));
    EXPECT_EQ(errors, 1);
    // The double records a request even when it refuses it, so the failed signature can be
    // inspected here.
    EXPECT_FALSE(svc.seen().back().signatureOk);

    // Nothing listening.
    useService(MobileServiceDouble::refusedUrl());
    send("k", "NewVersion", "GetLastestVersion");
    ASSERT_TRUE(settled(2));
    EXPECT_EQ(errors, 2);

    // A plain-http address off the loopback is never contacted.
    useService("http://example.com/kalithmobile/");
    send("k", "NewVersion", "GetLastestVersion");
    ASSERT_TRUE(settled(3));
    EXPECT_EQ(errors, 3);
    EXPECT_TRUE(BaseMobileRequest::allowedTarget("https://m.example.com/k/"));
    // The host merely begins with the loopback address and is a different name, so a check on the
    // text's prefix would wrongly let it through.
    EXPECT_FALSE(BaseMobileRequest::allowedTarget("http://127.0.0.1.example.com/"));
    EXPECT_FALSE(BaseMobileRequest::allowedTarget("ftp://127.0.0.1/"));
    EXPECT_TRUE(replies.empty());
}

TEST_F(MobileRequestTest, AFailingSuccessCallbackEndsInTheErrorCallback) {
    // json::at throws when the key is absent, so this success callback leaves by an exception. The
    // request has to catch it and report a single error rather than let it escape into the network
    // pump.
    auto r = BaseMobileRequest::create([](const json& d) { (void)d.at("data").at("missing"); }, [this] { ++errors; });
    r->StartRequest("k", "NewVersion", "GetLastestVersion", nullptr);
    ASSERT_TRUE(qrxtest::pumpNetworkUntil([&] { return errors > 0; }, 1000));
    EXPECT_EQ(errors, 1);
}

TEST_F(MobileRequestTest, AHangingServiceEndsInTheErrorCallbackAfterTheTimeOut) {
    // The transfer's bound runs on the network's deadline clock: move it past the time-out.
    auto wall = std::make_shared<platform::VirtualClock>();
    // The clock is installed before the request is sent, so that the transfer's deadline is
    // measured on it from the start.
    platform::NetworkPump::getInstance().setDeadlineClock(wall);
    svc.setMode(MobileServiceDouble::Mode::Hang);
    send("k", "NewVersion", "GetLastestVersion");
    // Each turn moves both clocks by a tenth of the time-out, so the bound is passed after about
    // ten turns. The limit of 50 turns, five time-outs in all, stops the loop if no error comes.
    for (int i = 0; i < 50 && errors == 0; ++i) {
        advance(BaseMobileRequest::TIMEOUT_MS / 10);
        wall->advance(BaseMobileRequest::TIMEOUT_MS / 10);
        qrxtest::pumpNetworkUntil([&] { return errors > 0; }, 20);
    }
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(replies.empty());
}

TEST_F(MobileRequestTest, PushToFriendsIsBoundToTheSendersSession) {
    qrx::QIDManager::setStringIntoKeyChain("userkey", "uk-1");
    auto& fb = qrx::FacebookManager::getInstance();
    fb.qid = "10000001";
    fb.myName = "Sim";
    // Ties the stored user key to this player's id, so the double accepts a push only when the key
    // and senderqid belong together.
    svc.bindSession("uk-1", "10000001");
    qrx::PushNotificationManager::getInstance().sendNotification(qrx::PushNotificationManager::Type_NewFriendJoin,
                                                                 {"10000002", "10000003"});
    ASSERT_TRUE(qrxtest::pumpNetworkUntil([&] { return svc.seen().size() == 1; }, 1000));
    ASSERT_EQ(svc.pushes().size(), 1u);
    // The receiver list and the body travel as JSON text inside form fields, hence the quoted
    // strings, and the type goes out as the text "4".
    EXPECT_EQ(svc.pushes()[0], (json{{"senderqid", "10000001"},
                                     {"receiverqids", R"(["10000002","10000003"])"},
                                     {"pntype", "4"},
                                     {"body", R"({"playername":"Sim"})"}}));
    // Another player's id under this key is refused.
    fb.qid = "10000009";
    qrx::PushNotificationManager::getInstance().sendNotification(4, {"10000002"});
    // Waits on the number of requests seen, because a refused push is still seen but adds nothing
    // to pushes(), which must stay at 1.
    ASSERT_TRUE(qrxtest::pumpNetworkUntil([&] { return svc.seen().size() == 2; }, 1000));
    EXPECT_EQ(svc.pushes().size(), 1u);
}

// A service answer that redirects elsewhere is a failure, and the user key
// and the signed body never reach the host it names.
TEST_F(MobileRequestTest, ARedirectIsRefusedAndTheKeyStaysHome) {
    qrxtest::LoopbackServer thief;
    thief.reply("POST", "/steal", 200, R"({"ok":true})", "application/json");
    qrxtest::LoopbackServer redirector;
    // Status 307 tells a client to repeat the same method and body at the new address, so
    // following it would post the signed body again to the second server.
    redirector.on("POST", "/.*", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("http://localhost:" + std::to_string(thief.port()) + "/steal", 307);
    });
    useService(redirector.url("/"));
    send("k-secret-77", "NewVersion", "GetLastestVersion", json{{"version", "v1.1.3"}});
    ASSERT_TRUE(settled(1));
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(replies.empty());
    // One request here and none at the other server shows that the redirect was received and not
    // followed.
    EXPECT_EQ(redirector.requestCount(), 1u);
    EXPECT_EQ(thief.requestCount(), 0u);
}

// A reply nested 70,000 deep (the update check's, on every start) is refused
// by the depth-limited reader: the error callback, not a blown stack.
TEST_F(MobileRequestTest, ADeeplyNestedReplyIsAnErrorNotACrash) {
    qrxtest::LoopbackServer deep;
    // The brackets balance and the text is well-formed JSON, so its depth is the only reason left
    // for refusing it.
    deep.reply("POST", "/m/", 200, "{\"lastestversion\":" + std::string(70000, '[') + std::string(70000, ']') + "}",
               "application/json");
    useService(deep.url("/m/"));
    send("k", "NewVersion", "GetLastestVersion");
    ASSERT_TRUE(settled(1));
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(replies.empty());
}

// A built-in signing key is public: a run that signs with one outside a
// developer run is told so on stderr, once, and a developer run is not, nor
// a run that sets its own key.
TEST(BuiltInKeys, SigningWithABuiltInKeyOutsideADeveloperRunIsToldOnce) {
    // Describes one way of signing: the text expected on stderr, the setting that text must name,
    // a call that signs, and a call that supplies the run's own key.
    struct Signer {
        const char* told;
        const char* setting;
        std::function<void()> sign;
        std::function<void()> setOwnKey;
    };
    const Signer signers[] = {
        {"the built-in application key signs requests", "QRX_MOBILE_APP_KEY",
         [] { (void)BaseMobileRequest::generateRequest(std::nullopt, "c", "a", json::object()); },
         [] { ::setenv("QRX_MOBILE_APP_KEY", "own-app-key", 1); }},
        {"the built-in score check key signs requests", "QRX_SCORE_CHECK_KEY",
         [] { (void)qrx::DAPI::encryptDataBy3DES(4200); }, [] { engine::Config::SCORE_CHECK_KEY = "own-score-key"; }},
    };
    for (const Signer& s : signers) {
        SCOPED_TRACE(s.setting);
        // Built anew for each signer, so that a notice already given or a key set by the previous
        // turn doesn't carry over into this one.
        qrxtest::ProcessReset reset;
        ::unsetenv("QRX_MOBILE_APP_KEY");
        platform::EncryptedLocalStore::setDeveloperRun(true);
        testing::internal::CaptureStderr();
        // Signing in a developer run is silent and must not use up the notice, since the same
        // signer is expected to give it further down.
        s.sign();
        EXPECT_EQ(testing::internal::GetCapturedStderr().find("built-in"), std::string::npos);

        platform::EncryptedLocalStore::setDeveloperRun(false);
        testing::internal::CaptureStderr();
        s.sign();
        s.sign();
        const std::string err = testing::internal::GetCapturedStderr();
        const auto at = err.find(s.told);
        ASSERT_NE(at, std::string::npos) << err;
        // Searching again from just past the first match proves that two signings produced one
        // notice.
        EXPECT_EQ(err.find(s.told, at + 1), std::string::npos) << "once";
        EXPECT_NE(err.find(s.setting), std::string::npos);
    }
    for (const Signer& s : signers) {
        SCOPED_TRACE(s.setting);
        qrxtest::ProcessReset reset;
        platform::EncryptedLocalStore::setDeveloperRun(false);
        s.setOwnKey();
        testing::internal::CaptureStderr();
        s.sign();
        EXPECT_EQ(testing::internal::GetCapturedStderr().find("built-in"), std::string::npos);
    }
    ::unsetenv("QRX_MOBILE_APP_KEY");
}
