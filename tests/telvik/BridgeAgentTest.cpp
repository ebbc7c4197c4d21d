// The remote test bridge against a loopback test server that speaks its
// protocol: ping, command replies, results, polls.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/events/Event.h"
#include "platform/events/EventDispatcher.h"
#include "support/LoopbackServer.h"
#include "support/NetworkWait.h"
#include "support/ProcessReset.h"
#include "telvik/BridgeAgent.h"

using telvik::BridgeAgent;

namespace {

struct BridgeAgentTest : ::testing::Test, qrxtest::ProcessReset {
    BridgeAgentTest() {
        srv.reply("GET", "/WebBridge/Ping.ashx", 200, "bridge-42");
        srv.on("GET", "/WebBridge/GetCommand.ashx", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(m);
            if (redirectsOffHttp > 0) {
                --redirectsOffHttp;
                res.status = 302;
                res.set_header("Location", "ftp://127.0.0.1/WebBridge/GetCommand.ashx");
                return;
            }
            res.set_content(commands.empty() ? "id=0&type=Poll&data=" : commands.front(), "text/plain");
            if (!commands.empty()) commands.erase(commands.begin());
        });
        srv.reply("POST", "/WebBridge/SetResult.ashx", 200, "ok");
    }
    void queue(std::vector<std::string> c) {
        std::lock_guard<std::mutex> lock(m);
        commands = std::move(c);
    }
    /// The requests to `page` received so far.
    std::vector<qrxtest::LoopbackServer::Received> to(const std::string& page) const {
        std::vector<qrxtest::LoopbackServer::Received> out;
        for (const auto& r : srv.requests())
            if (r.path == "/WebBridge/" + page) out.push_back(r);
        return out;
    }
    /// Pumps the network and steps the poll timer until `n` requests of `page` have arrived.
    bool until(const std::string& page, size_t n) {
        for (int i = 0; i < 40; ++i) {
            if (qrxtest::pumpNetworkUntil([&] { return to(page).size() >= n; }, 50)) return true;
            advance(BridgeAgent::POLL_DELAY_MS);
        }
        return false;
    }
    std::mutex m;
    std::vector<std::string> commands;
    int redirectsOffHttp = 0;  ///< command requests still to answer with a refused redirect
    qrxtest::LoopbackServer srv;
    platform::EventDispatcher root;
};

}  // namespace

TEST_F(BridgeAgentTest, CommandsAreAnsweredWithTheirResultsAndPollsFollow) {
    queue({"commandID=7&type=GetLoadTime&data=x",
           "commandID=8&type=GetFpsSingle&data=", "a=9&b=Poll&c=", "commandID=10&type=GetLoadTime&data=a=b"});
    BridgeAgent agent(&root, srv.url("/"));
    agent.start();
    ASSERT_TRUE(until("SetResult.ashx", 3));
    auto results = to("SetResult.ashx");
    EXPECT_EQ(results[0].query, "commandID=7&completed=true");
    EXPECT_EQ(results[0].body, "0");  // before the game is interactive
    EXPECT_EQ(results[1].query, "commandID=8&completed=true");
    EXPECT_EQ(results[1].body, "0");                             // no frame timed yet
    EXPECT_EQ(results[2].query, "commandID=10&completed=true");  // "Poll" got no result
    // The counter counts the ping and every command request.
    auto pings = to("Ping.ashx");
    ASSERT_EQ(pings.size(), 1u);
    EXPECT_EQ(pings[0].query, "d=0");
    auto gets = to("GetCommand.ashx");
    ASSERT_GE(gets.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(gets[i].query, "d=" + std::to_string(i + 1));
}

TEST_F(BridgeAgentTest, AFrameRateSeriesEndsWithAComma) {
    queue({"commandID=1&type=GetFpsBegin&data=100", "commandID=2&type=GetFpsEnd&data="});
    BridgeAgent agent(&root, srv.url("/"));
    agent.start();
    // Frames of 20 ms.
    for (int i = 0; i < 3; ++i) {
        advance(20);
        platform::Event f(platform::Event::ENTER_FRAME);
        root.dispatchEvent(f);
    }
    ASSERT_TRUE(until("SetResult.ashx", 1));
    EXPECT_EQ(to("SetResult.ashx")[0].body, "Command::Success");
    for (int i = 0; i < 10; ++i) {
        advance(20);
        platform::Event f(platform::Event::ENTER_FRAME);
        root.dispatchEvent(f);
    }
    ASSERT_TRUE(until("SetResult.ashx", 2));
    const std::string series = to("SetResult.ashx")[1].body;
    ASSERT_FALSE(series.empty());
    EXPECT_EQ(series.back(), ',');
}

TEST_F(BridgeAgentTest, AFailedPingStopsTheBridgeForGood) {
    BridgeAgent agent(&root, "http://127.0.0.1:1/");
    std::vector<std::string> lines;
    auto c = agent.addEventListener(BridgeAgent::EVENT_BRIDGE_LOG, [&](platform::Event& e) {
        lines.push_back(static_cast<telvik::BridgeLogEvent&>(e).message);
    });
    agent.start();
    ASSERT_TRUE(qrxtest::pumpNetworkUntil([&] { return !agent.running(); }));
    advance(5 * BridgeAgent::POLL_DELAY_MS);
    qrxtest::pumpNetworkUntil([] { return false; }, 5);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "::GetCommand"), 0);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "::HandlePingError"), lines.end());
}

// A command request the loader refuses (its redirect leaves http) ends like
// a failed one: the bridge polls again instead of waiting for ever.
TEST_F(BridgeAgentTest, ARefusedRedirectIsFollowedByTheNextPoll) {
    {
        std::lock_guard<std::mutex> lock(m);
        redirectsOffHttp = 1;
    }
    queue({"commandID=7&type=GetLoadTime&data=x"});
    BridgeAgent agent(&root, srv.url("/"));
    agent.start();
    ASSERT_TRUE(until("SetResult.ashx", 1));
    EXPECT_GE(to("GetCommand.ashx").size(), 2u);
    EXPECT_TRUE(agent.running());
}
