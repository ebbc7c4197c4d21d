#include "platform/net/NetConnection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/net/NetworkPump.h"
#include "platform/time/Scheduler.h"
#include "support/LoopbackServer.h"
#include "support/ProcessReset.h"

namespace {

using platform::ErrorEvent;
using platform::Event;
using platform::NetConnection;
using platform::NetStatusEvent;
using platform::NetworkPump;

struct NetConnectionTest : ::testing::Test, qrxtest::ProcessReset {
    template <class F>
    bool pumpUntil(F cond, int maxPolls = 400) {
        for (int i = 0; i < maxPolls; ++i) {
            if (cond()) return true;
            NetworkPump::getInstance().poll(10);
            platform::Scheduler::current().drainLater();
        }
        return cond();
    }
};

// The gateway carries the session: an address outside the service rule is
// refused at the call, answered with a security error on a later turn, and
// nothing reaches the server, though each of these forms would be sent there.
TEST_F(NetConnectionTest, ACallToAGatewayOutsideTheServiceRuleSendsNothing) {
    qrxtest::RawLoopbackServer server("HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    const std::string port = std::to_string(server.port());
    const std::vector<std::string> refused = {
        "http:/127.0.0.1:" + port + "/gateway.php",
        "http://127.1:" + port + "/gateway.php",
        "http://u@127.0.0.1:" + port + "/gateway.php",
    };
    for (const auto& url : refused) {
        SCOPED_TRACE(url);
        NetConnection c;
        c.connect(url);
        std::vector<std::string> events;
        for (const char* type : {ErrorEvent::SECURITY_ERROR, ErrorEvent::IO_ERROR, NetStatusEvent::NET_STATUS})
            c.addEventListener(type, [&events](Event& e) { events.push_back(e.type()); });
        bool answered = false;
        c.call("Service.method", {[&](const platform::AmfValue&) { answered = true; }, {}}, {});
        EXPECT_TRUE(events.empty()) << "answered on a later turn";
        EXPECT_EQ(c.pending(), 0u);
        ASSERT_TRUE(pumpUntil([&] { return !events.empty(); }));
        EXPECT_EQ(events, std::vector<std::string>{ErrorEvent::SECURITY_ERROR});
        EXPECT_FALSE(answered);
    }
    // The same server takes a call to an address within the rule.
    NetConnection c;
    c.connect(server.url("/gateway.php"));
    bool badVersion = false;
    c.addEventListener(NetStatusEvent::NET_STATUS, [&](Event&) { badVersion = true; });
    c.call("Service.method", {}, {});
    ASSERT_TRUE(pumpUntil([&] { return badVersion; }));
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_NE(server.requests()[0].find("POST /gateway.php"), std::string::npos);
}

}  // namespace
