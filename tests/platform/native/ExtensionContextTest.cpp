#include "platform/native/ExtensionContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/native/ExtensionRegistry.h"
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

class ExtensionContextTest : public ::testing::Test, public qrxtest::ProcessReset {
protected:
    ExtensionContextTest() : side(std::make_shared<ScriptedNativeSide>()) {
        ExtensionRegistry::getInstance().install(kKit, side);
    }
    /// Opens a context and records its status events as "code|level".
    std::shared_ptr<ExtensionContext> open() {
        auto ctx = ExtensionContext::createExtensionContext(kKit, "");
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
    EXPECT_EQ(ordered_json(calls[1]).dump(), R"(["key1",7,false,null,{"b":1,"a":2}])");
}

TEST_F(ExtensionContextTest, AnswersArriveLaterAsStatusEventsNeverInsideTheCall) {
    side->answers("misocial_connectToSN", 0, R"({"errorCode":0,"data":{"uid":"42"}})");
    side->answers("misocial_getFriends", 0, R"({"errorCode":0})", 500);
    auto ctx = open();
    ctx->call("misocial_connectToSN", "connectToSN1");
    ctx->call("misocial_getFriends", "getFriends2");
    EXPECT_TRUE(statuses.empty());  // not on the caller's stack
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
    EXPECT_THROW(ctx->call("burstly_showAdView"), ExtensionCallError);
    EXPECT_THROW(ctx->call("misc_unknown"), ExtensionCallError);
    EXPECT_TRUE(ctx->call("track_count", "a").is_null());
    advance(10000);
    EXPECT_TRUE(statuses.empty());  // a silent function never answers

    // An answer still in flight when the context is disposed is dropped.
    side->answers("misocial_connectToSN", 0, "{}", 100);
    ctx->call("misocial_connectToSN", "k1");
    ctx->dispose();
    advance(200);
    EXPECT_TRUE(statuses.empty());
    EXPECT_THROW(ctx->call("track_count"), ExtensionCallError);
}

TEST_F(ExtensionContextTest, NoticesReachEveryOpenContextOfTheExtension) {
    auto a = open();
    auto b = open();
    auto gone = open();
    gone->dispose();
    auto links = ExtensionRegistry::getInstance().openContexts(kKit);
    ASSERT_EQ(links.size(), 2u);
    for (const auto& l : links) l.dispatchStatus("VEK_BURSTLY_FS_CACHE_EVENT", R"({"status":1})");
    advance(0);
    EXPECT_EQ(statuses.size(), 2u);

    // A context that goes away before its event is due does not get it.
    links[0].dispatchStatus("late", "{}", 50);
    a.reset();
    advance(50);
    EXPECT_EQ(statuses.size(), 2u);
}
