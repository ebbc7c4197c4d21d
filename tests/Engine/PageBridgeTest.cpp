// The runtime's page bridge under the engine's page calls: answers, the
// page's exceptions, and callbacks the page posts, delivered by the engine
// root's frame and never inside the page's own call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/BaseGame.h"
#include "Engine/GlobalEngine.h"
#include "Engine/HostPage.h"
#include "platform/display/Stage.h"
#include "platform/runtime/PageBridge.h"
#include "support/ProcessReset.h"

namespace {

using Json = nlohmann::ordered_json;
using platform::PageBridge;

/// A page whose functions answer from a table; "fail" throws; "echo" posts
/// its arguments back to the game's "heard" callback.
class TablePage : public PageBridge::Page {
public:
    Json call(const std::string& name, const Json& args) override {
        calls.push_back(name);
        if (name == "fail") throw PageBridge::PageError("page says no");
        if (name == "echo") {
            PageBridge::post("heard", args);
            return nullptr;
        }
        return Json{{"name", name}, {"args", args}};
    }
    std::vector<std::string> calls;
};

class PageBridgeTest : public ::testing::Test, protected qrxtest::ProcessReset {};

TEST_F(PageBridgeTest, WithoutAPageCallsFailAsUnsupportedAndTheBridgeIsAbsent) {
    EXPECT_FALSE(engine::HostPage::available());
    const auto r = engine::GlobalEngine::callExternal("getUserInfo");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().message, "No external calls supported.");
    engine::HostPage::addCallback("x", [](const Json&) { FAIL() << "registered without a page"; });
    EXPECT_FALSE(PageBridge::hasCallback("x"));
}

TEST_F(PageBridgeTest, CallsAnswerAtOnceAndThePagesExceptionBecomesTheFailure) {
    auto page = std::make_shared<TablePage>();
    PageBridge::install(page);
    EXPECT_TRUE(engine::HostPage::available());
    const auto ok = engine::GlobalEngine::callExternal("getFriendData");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok.value()["name"], "getFriendData");
    EXPECT_EQ(ok.value()["args"], Json::array());
    const auto withArgs = engine::GlobalEngine::callExternal("recordLoadTime", Json::array({"loadapp"}));
    EXPECT_EQ(withArgs.value()["args"], Json::array({"loadapp"}));
    const auto bad = engine::GlobalEngine::callExternal("fail");
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error().message, "page says no");
}

TEST_F(PageBridgeTest, PostedCallbacksWaitForTheFrameAndThoseTheyPostForTheNext) {
    auto page = std::make_shared<TablePage>();
    PageBridge::install(page);
    std::vector<std::string> heard;
    engine::HostPage::addCallback("heard", [&](const Json& args) {
        heard.push_back(args.dump());
        // A callback calling the page again: its answer comes a frame later.
        if (heard.size() == 1) (void)engine::GlobalEngine::callExternal("echo", Json::array({"again"}));
    });
    (void)engine::GlobalEngine::callExternal("echo", Json::array({"first"}));
    EXPECT_TRUE(heard.empty()) << "not inside the page's call";
    platform::Stage stage(100, 100);
    auto root = std::make_shared<engine::BaseGame>();
    stage.addChild(root);
    platform::Event frame(platform::Event::ENTER_FRAME);
    stage.dispatchEvent(frame);
    EXPECT_EQ(heard, std::vector<std::string>{R"(["first"])"});
    stage.dispatchEvent(frame);
    EXPECT_EQ(heard, (std::vector<std::string>{R"(["first"])", R"(["again"])"}));
    // Posted names nobody registered are dropped, not kept.
    PageBridge::post("nobody");
    stage.dispatchEvent(frame);
    EXPECT_EQ(PageBridge::pendingCount(), 0u);
    stage.removeChild(root.get());
}

}  // namespace
