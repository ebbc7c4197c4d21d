/*
 * Checks that a call into a native extension returns its value at once, while status events,
 * tokens and notifications reach listeners only when the loop runs. The fixture installs one
 * scripted native side under a fixed id; the tests script its functions by name, open contexts
 * against it and then move time with advance(), which delivers whatever has become due. Contexts
 * made through open() record into one shared list, so counts there add up across contexts. The
 * remote notifier is tested the same way, with a device object that keeps the links it was given.
 */
#include "platform/native/ExtensionContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/native/ExtensionRegistry.h"
#include "platform/native/RemoteNotifier.h"
#include "platform/native/ScriptedNativeSide.h"
#include "support/ProcessReset.h"

using nlohmann::ordered_json;
using platform::Event;
using platform::ExtensionCallError;
using platform::ExtensionContext;
using platform::ExtensionRegistry;
using platform::ScriptedNativeSide;
using platform::StatusEvent;

namespace {

constexpr const char* kKit = "com.tarvo.nativeExtensions";

// The registry is reached through a singleton, so the constructor installs a fresh native side
// under the kit id for each test. Scripts set through `side` therefore apply to the contexts that
// test opens.
class ExtensionContextTest : public ::testing::Test, public qrxtest::ProcessReset {
protected:
    ExtensionContextTest() : side(std::make_shared<ScriptedNativeSide>()) {
        ExtensionRegistry::getInstance().install(kKit, side);
    }
    /// Opens a context and records its status events as "code|level".
    std::shared_ptr<ExtensionContext> open() {
        auto ctx = ExtensionContext::createExtensionContext(kKit, "");
        // The listener writes through the fixture, so several contexts feed the same list. An
        // entry does not say which context it came from.
        ctx->addEventListener(StatusEvent::STATUS, [this](Event& e) {
            auto* s = e.as<StatusEvent>();
            statuses.push_back(s->code + "|" + s->level);
        });
        return ctx;
    }
    std::shared_ptr<ScriptedNativeSide> side;
    std::vector<std::string> statuses;
};

}  // namespace

TEST_F(ExtensionContextTest, OpensOnlyInstalledExtensions) {
    // An id that is not installed gives a null pointer and no exception. open() uses its result
    // unchecked because the constructor has installed kKit.
    EXPECT_EQ(ExtensionContext::createExtensionContext("com.example.absent", ""), nullptr);
    auto ctx = ExtensionContext::createExtensionContext(kKit, "");
    ASSERT_NE(ctx, nullptr);
    EXPECT_EQ(ctx->extensionId(), kKit);
}

TEST_F(ExtensionContextTest, CallsPassArgumentsAndReturnValuesSynchronously) {
    side->returns("misocial_isFacebookSessionValid", true);
    side->returns("misocial_getUserSession", nullptr);
    auto ctx = open();
    EXPECT_EQ(ctx->call("misocial_isFacebookSessionValid"), ordered_json(true));
    EXPECT_TRUE(ctx->call("misocial_getUserSession").is_null());
    ctx->call("misocial_isFacebookSessionValid", "key1", 7, false, nullptr, ordered_json::parse("{\"b\":1,\"a\":2}"));
    auto calls = side->callsOf("misocial_isFacebookSessionValid");
    ASSERT_EQ(calls.size(), 2u);
    // calls[0] is the earlier call without arguments, so the call with five arguments is calls[1].
    // The object keeps "b" before "a" because ordered_json preserves insertion order, where the
    // plain json type would sort the keys.
    EXPECT_EQ(ordered_json(calls[1]).dump(), R"(["key1",7,false,null,{"b":1,"a":2}])");
}

TEST_F(ExtensionContextTest, AnswersArriveLaterAsStatusEventsNeverInsideTheCall) {
    // The key passed as the call's first argument comes back as the status code, and the scripted
    // JSON comes back as the level. This is how a caller matches an answer to its request.
    side->answers("misocial_connectToSN", 0, R"({"errorCode":0,"data":{"uid":"42"}})");
    side->answers("misocial_getFriends", 0, R"({"errorCode":0})", 500);
    auto ctx = open();
    ctx->call("misocial_connectToSN", "connectToSN1");
    ctx->call("misocial_getFriends", "getFriends2");
    EXPECT_TRUE(statuses.empty());  // not on the caller's stack
    // Advancing by zero moves no time but runs what is already due. The second answer has a delay
    // of 500, so it is still missing at 499 and arrives with the last millisecond.
    advance(0);
    EXPECT_EQ(statuses, (std::vector<std::string>{R"(connectToSN1|{"errorCode":0,"data":{"uid":"42"}})"}));
    advance(499);
    EXPECT_EQ(statuses.size(), 1u);
    advance(1);
    EXPECT_EQ(statuses.back(), R"(getFriends2|{"errorCode":0})");
}

TEST_F(ExtensionContextTest, FailingUnknownSilentAndDisposed) {
    side->fails("burstly_showAdView", "no ad network");
    side->silent("track_count");
    auto ctx = open();
    // A scripted failure and a name with no script both throw in the call itself. A silent
    // function is known to the native side, so it returns null instead.
    EXPECT_THROW(ctx->call("burstly_showAdView"), ExtensionCallError);
    EXPECT_THROW(ctx->call("misc_unknown"), ExtensionCallError);
    EXPECT_TRUE(ctx->call("track_count", "a").is_null());
    advance(10000);
    EXPECT_TRUE(statuses.empty());  // a silent function never answers

    // An answer still in flight when the context is disposed is dropped.
    side->answers("misocial_connectToSN", 0, "{}", 100);
    ctx->call("misocial_connectToSN", "k1");
    // The answer is due at 100 and the context is disposed at 0, so advancing by 200 passes the
    // due time with nobody left to hear it.
    ctx->dispose();
    advance(200);
    EXPECT_TRUE(statuses.empty());
    // The same function returned null above, so this throw comes from the disposal and not from
    // the script.
    EXPECT_THROW(ctx->call("track_count"), ExtensionCallError);
}

TEST_F(ExtensionContextTest, NoticesReachEveryOpenContextOfTheExtension) {
    auto a = open();
    auto b = open();
    auto gone = open();
    gone->dispose();
    // A disposed context leaves the list at once, although `gone` still holds the object: three
    // were opened and two links remain.
    auto links = ExtensionRegistry::getInstance().openContexts(kKit);
    ASSERT_EQ(links.size(), 2u);
    for (const auto& l : links) l.dispatchStatus("VEK_BURSTLY_FS_CACHE_EVENT", R"({"status":1})");
    advance(0);
    EXPECT_EQ(statuses.size(), 2u);

    // A context that goes away before its event is due does not get it.
    links[0].dispatchStatus("late", "{}", 50);
    // links[0] belongs to the first context opened. A link does not keep its context alive, so
    // dropping the test's pointer ends the context before the 50 ms have passed.
    a.reset();
    advance(50);
    EXPECT_EQ(statuses.size(), 2u);
}

namespace {
// A device that answers every subscription with its token at once.
struct TokenDevice : platform::RemoteNotificationService {
    std::vector<std::string> supportedStyles() const override { return {"alert"}; }
    void subscribed(const platform::RemoteNotifierLink& n, const std::vector<std::string>&) override {
        // The token is sent while subscribe() is still running, which lets the test show that
        // listeners hear it only on a later turn of the loop.
        n.dispatchToken("tok");
        // Each subscription adds a link, so links[0] is from the first subscribe() and links[1]
        // from the one after unsubscribe().
        links.push_back(n);
    }
    std::vector<platform::RemoteNotifierLink> links;
};
}  // namespace

// The remote notifier's events come from the loop, and only while the
// notifier is subscribed and alive; without a device nothing subscribes.
TEST_F(ExtensionContextTest, RemoteNotifierEventsReachOnlyALiveSubscribedNotifier) {
    using platform::RemoteNotificationEvent;
    using platform::RemoteNotifier;
    auto lone = RemoteNotifier::create();
    lone->subscribe({"alert"});
    EXPECT_TRUE(RemoteNotifier::supportedNotificationStyles().empty());
    EXPECT_FALSE(lone->subscribed());

    auto device = std::make_shared<TokenDevice>();
    // Installing a device does not make up for the earlier subscribe() of `lone`: the subscriber
    // list below holds one entry, which is `n`.
    RemoteNotifier::installService(device);
    std::vector<std::string> heard;
    auto n = RemoteNotifier::create();
    n->addEventListener(RemoteNotificationEvent::TOKEN,
                        [&](Event& e) { heard.push_back(e.as<RemoteNotificationEvent>()->tokenId); });
    n->addEventListener(RemoteNotificationEvent::NOTIFICATION,
                        [&](Event& e) { heard.push_back(e.as<RemoteNotificationEvent>()->data.dump()); });
    n->subscribe({"alert"});
    EXPECT_TRUE(heard.empty());
    advance(0);
    EXPECT_EQ(heard, std::vector<std::string>{"tok"});
    ASSERT_EQ(RemoteNotifier::subscribers().size(), 1u);
    RemoteNotifier::subscribers()[0].dispatchNotification({{"et", 5}});
    advance(0);
    EXPECT_EQ(heard.back(), R"({"et":5})");

    // The notification is sent while `n` is subscribed and would be due on the next turn. It is
    // dropped because `n` has unsubscribed by then, so the subscription has to hold at delivery
    // too.
    device->links[0].dispatchNotification({{"et", 6}});
    n->unsubscribe();
    advance(0);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_TRUE(RemoteNotifier::subscribers().empty());
    n->subscribe({"alert"});
    // The second subscribe() has also queued another token. Both events are pending when `n` is
    // released, and the count staying at 2 shows that neither was delivered.
    device->links[1].dispatchNotification({{"et", 7}});
    n.reset();
    advance(0);  // gone: nothing is delivered to it
    EXPECT_EQ(heard.size(), 2u);
}
