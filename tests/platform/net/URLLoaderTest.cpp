/*
 * Runs the URL loader against loopback servers and temporary folders and compares the events it
 * sends. load() only starts a transfer; events come out of the network pump's poll(), so the tests
 * start loads, poll until a condition holds and then check the recorded sequence. Size limit, base
 * folder and deadline clock are set on the shared pump and apply to the loads that follow in the
 * same test. Timeouts are driven by a virtual clock, while server delays and thread hand-over run
 * in real time and are therefore waited for with bounds.
 */
#include "platform/net/URLLoader.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/NetworkPump.h"
#include "support/LoopbackServer.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"

using platform::ErrorEvent;
using platform::Event;
using platform::HTTPStatusEvent;
using platform::NetworkPump;
using platform::ProgressEvent;
using platform::URLLoader;
using platform::URLLoaderDataFormat;
using platform::URLRequest;
using platform::URLRequestMethod;
using platform::URLVariables;
using qrxtest::LoopbackServer;
using qrxtest::RawLoopbackServer;

namespace {

/// Every event of a loader, by type, with what the test needs from each.
struct Recorder {
    // The listeners capture this recorder's address, so it must stay where it is for as long as
    // its loader can send events.
    explicit Recorder(URLLoader& l) {
        for (const char* type : {Event::OPEN, HTTPStatusEvent::HTTP_STATUS, ProgressEvent::PROGRESS, Event::COMPLETE,
                                 ErrorEvent::IO_ERROR, ErrorEvent::SECURITY_ERROR}) {
            l.addEventListener(type, [this](Event& e) {
                if (e.type() == ProgressEvent::PROGRESS) {
                    ++progress;
                    // Runs of progress events become one entry, because their number depends on
                    // how the bytes happen to arrive. Three pieces give progress == 3 but a single
                    // "progress" in the list, so whole sequences can be compared exactly.
                    if (!events.empty() && events.back() == "progress") return;
                }
                events.push_back(e.type());
                if (auto* s = e.as<HTTPStatusEvent>()) status = *s;
                if (auto* err = e.as<ErrorEvent>()) {
                    errorText = err->text;
                    errorID = err->errorID;
                }
            });
        }
    }
    // Looks at the last event only, and the list is not cleared between loads. If a loader is used
    // again with the same recorder, this stays true from the earlier load until the new one sends
    // its first event.
    bool ended() const {
        return !events.empty() &&
               (events.back() == "complete" || events.back() == "ioError" || events.back() == "securityError");
    }
    std::vector<std::string> events;
    int progress = 0;
    // Starts at -1 so that "no status heard" differs from 0, which is what local files report.
    HTTPStatusEvent status{"", -1};
    std::string errorText;
    int errorID = 0;
};

using Events = std::vector<std::string>;

class URLLoaderTest : public ::testing::Test, public qrxtest::ProcessReset {
protected:
    /// Polls the pump (waiting up to 10 ms each time) until `cond` or the bound.
    template <class F>
    bool pumpUntil(F cond, int maxPolls = 400) {
        // The condition is tested before each poll and once more after the last, so one that
        // already holds costs no poll. With 400 polls of up to 10 ms, a condition that never comes
        // true fails after about four seconds.
        for (int i = 0; i < maxPolls; ++i) {
            if (cond()) return true;
            NetworkPump::getInstance().poll(10);
        }
        return cond();
    }
    // Used where nothing is supposed to happen: the polls give an unwanted event the chance to
    // show up before the test looks.
    void pumpFor(int polls) {
        for (int i = 0; i < polls; ++i) NetworkPump::getInstance().poll(5);
    }
    // Belongs to the fixture and so outlives the locals of a test body. A handler that refers to
    // such locals needs the server stopped before they go.
    LoopbackServer server;
};

}  // namespace

TEST_F(URLLoaderTest, LoadsTextAndBinary) {
    server.reply("GET", "/text", 200, "héllo", "text/plain; charset=utf-8");
    // The length is given because the data holds zero bytes. Without it the string would end at
    // the first byte and be empty.
    const std::string blob("\x00\x01\xff\xfe zip\x00", 9);
    server.reply("GET", "/blob", 200, blob, "application/octet-stream");

    URLLoader text;
    Recorder rt(text);
    text.load(URLRequest(server.url("/text")));
    EXPECT_TRUE(rt.events.empty());  // nothing before the loop polls
    ASSERT_TRUE(pumpUntil([&] { return rt.ended(); }));
    EXPECT_EQ(rt.events, (Events{"open", "httpStatus", "progress", "complete"}));
    EXPECT_EQ(text.data(), "héllo");
    EXPECT_EQ(rt.status.status, 200);
    bool sawType = false;
    for (const auto& h : rt.status.responseHeaders) sawType |= h.name == "Content-Type";
    EXPECT_TRUE(sawType);
    EXPECT_EQ(text.bytesLoaded(), text.bytesTotal());
    EXPECT_FALSE(text.loading());

    URLLoader bin;
    bin.dataFormat = URLLoaderDataFormat::BINARY;
    Recorder rb(bin);
    bin.load(URLRequest(server.url("/blob")));
    ASSERT_TRUE(pumpUntil([&] { return rb.ended(); }));
    EXPECT_EQ(rb.events.back(), "complete");
    EXPECT_EQ(bin.bytes(), platform::Bytes(blob.begin(), blob.end()));
}

TEST_F(URLLoaderTest, PostSendsBodyAndHeadersInOrder) {
    // Uses the raw server because the order and the number of header lines can only be checked on
    // the request text as it was sent.
    RawLoopbackServer raw("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
    URLRequest req(raw.url("/svc"));
    req.method = URLRequestMethod::POST;
    req.requestHeaders = {{"X-USER-SECUREHASH", "abc"},
                          {"X-HAS-PERSISTENT-STORAGE", "true"},
                          {"X-A", "1"},
                          {"Accept-Encoding", "identity"}};
    req.data = std::string("_c=PN&action=PNSend");
    URLLoader l;
    Recorder r(l);
    l.load(req);
    ASSERT_TRUE(pumpUntil([&] { return r.ended(); }));
    EXPECT_EQ(r.events.back(), "complete");
    EXPECT_EQ(l.data(), "ok");
    auto got = raw.requests();
    ASSERT_EQ(got.size(), 1u);
    const std::string& wire = got[0];
    // rfind with position 0 can match only at the start, so this tests that the request begins
    // with the line.
    EXPECT_EQ(wire.rfind("POST /svc HTTP/1.1\r\n", 0), 0u);
    auto h1 = wire.find("X-USER-SECUREHASH: abc\r\n");
    auto h2 = wire.find("X-HAS-PERSISTENT-STORAGE: true\r\n");
    auto h3 = wire.find("X-A: 1\r\n");
    ASSERT_NE(h1, std::string::npos);
    EXPECT_LT(h1, h2);
    EXPECT_LT(h2, h3);
    // The request set no content type, so this is the default for a POST with a string body.
    EXPECT_NE(wire.find("Content-Type: application/x-www-form-urlencoded\r\n"), std::string::npos);
    // The caller's own choice of a header the transport would add is sent, once.
    EXPECT_NE(wire.find("Accept-Encoding: identity\r\n"), std::string::npos);
    // The first and the last occurrence being at the same place means the header appears exactly
    // once.
    EXPECT_EQ(wire.find("Accept-Encoding"), wire.rfind("Accept-Encoding"));
    EXPECT_EQ(wire.substr(wire.find("\r\n\r\n") + 4), "_c=PN&action=PNSend");

    // Form variables: the POST body, or the query of a GET; binary bodies unchanged.
    server.reply("POST", "/form", 200, "");
    server.reply("GET", "/form", 200, "");
    URLVariables vars;
    vars.set("name", "a b&c");
    // Set after "name", and the expected text below keeps that order. A space becomes %20 and the
    // ampersand inside the value becomes %26, which keeps it from being read as the start of
    // another pair.
    vars.set("n", "1");
    URLRequest post(server.url("/form"));
    post.method = URLRequestMethod::POST;
    post.data = vars;
    URLRequest get(server.url("/form"));
    get.data = vars;
    URLRequest bin(server.url("/form"));
    bin.method = URLRequestMethod::POST;
    bin.contentType = "application/octet-stream";
    bin.data = platform::Bytes{0, 1, 2, 0xff};
    URLLoader a, b, c;
    Recorder ra(a), rb(b), rc(c);
    a.load(post);
    b.load(get);
    c.load(bin);
    ASSERT_TRUE(pumpUntil([&] { return ra.ended() && rb.ended() && rc.ended(); }));
    // The three loads run at the same time and may reach the server in any order, so the loop
    // tells them apart by method and content type, not by position.
    auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 3u);
    for (const auto& q : reqs) {
        if (q.method == "GET") {
            EXPECT_EQ(q.query, "name=a%20b%26c&n=1");
        } else if (auto ct = q.headers.find("Content-Type");
                   ct != q.headers.end() && ct->second == "application/octet-stream") {
            EXPECT_EQ(q.body, std::string("\x00\x01\x02\xff", 4));
        } else {
            EXPECT_EQ(q.body, "name=a%20b%26c&n=1");
        }
    }
}

TEST_F(URLLoaderTest, FailingStatusGivesHttpStatusThenIoError) {
    for (int code : {404, 500}) {
        std::string path = "/fail" + std::to_string(code);
        server.reply("GET", path, code, "nope");
        URLLoader l;
        Recorder r(l);
        l.load(URLRequest(server.url(path)));
        ASSERT_TRUE(pumpUntil([&] { return r.ended(); })) << code;
        // The body of a failing answer is still received and reported as progress. The error takes
        // the place of "complete" and carries the HTTP status as its errorID.
        EXPECT_EQ(r.events, (Events{"open", "httpStatus", "progress", "ioError"})) << code;
        EXPECT_EQ(r.status.status, code);
        EXPECT_EQ(r.errorID, code);
        EXPECT_NE(r.errorText.find(std::to_string(code)), std::string::npos);
    }
}

TEST_F(URLLoaderTest, TimeOutsRunOnTheDeadlineClockNotTheProcessClock) {
    auto wall = std::make_shared<platform::VirtualClock>();
    // Deadlines now move only when the test advances `wall`, so a slow machine cannot cause a
    // timeout here.
    NetworkPump::getInstance().setDeadlineClock(wall);
    server.hang("GET", "/never");
    URLLoader l;
    Recorder r(l);
    URLRequest req(server.url("/never"));
    req.timeoutMs = 15000;
    // Turns the idle bound off, so the error below can come only from the 15000 ms bound.
    req.idleTimeoutMs = -1;
    l.load(req);
    // Waits until the request has reached the server, so that the clocks are moved during a
    // transfer that is really under way.
    ASSERT_TRUE(pumpUntil([&] { return server.requestCount() == 1; }));
    // The process clock racing ahead (a headless run) times nothing out.
    advance(10'000'000);
    pumpFor(3);
    EXPECT_TRUE(r.events.empty());
    // 14999 ms are not enough and one more makes 15000, so the bound fires when it is reached, not
    // after it is passed. The list then holds just the error, since no part of an answer had
    // arrived.
    wall->advance(14999);
    NetworkPump::getInstance().poll();
    EXPECT_TRUE(r.events.empty());
    wall->advance(1);
    NetworkPump::getInstance().poll();
    EXPECT_EQ(r.events, (Events{"ioError"}));
    EXPECT_NE(r.errorText.find("timed out"), std::string::npos);
    EXPECT_EQ(NetworkPump::getInstance().activeCount(), 0u);
}

TEST_F(URLLoaderTest, AnIdleBoundBesideTheWholeTransferBound) {
    auto wall = std::make_shared<platform::VirtualClock>();
    NetworkPump::getInstance().setDeadlineClock(wall);
    // 400 pieces at 10 ms apart take about four seconds, long enough that the reply does not
    // finish by itself while the test steps the clock.
    server.slow("GET", "/trickle", std::vector<std::string>(400, "x"), 10);
    server.slow("GET", "/stall", {"first", "late"}, 5000);  // the first bytes, then silence

    // Bytes keep coming, each gap under the idle bound: the whole bound ends it.
    {
        URLLoader l;
        Recorder r(l);
        URLRequest req(server.url("/trickle"));
        req.timeoutMs = 1000;
        req.idleTimeoutMs = 400;
        l.load(req);
        // Each round waits for fresh bytes and then moves the clock by 300, which is below the
        // idle bound of 400. After three rounds the total is 900 and the transfer goes on; the
        // fourth makes 1200 and passes the whole bound of 1000. The progress counter is used
        // because the event list folds repeated progress.
        for (int step = 0; step < 4 && !r.ended(); ++step) {
            const int seen = r.progress;
            ASSERT_TRUE(pumpUntil([&] { return r.progress > seen; }));
            wall->advance(300);
        }
        NetworkPump::getInstance().poll();
        EXPECT_EQ(r.events.back(), "ioError");
        // Both bounds end in "ioError", so the text is what tells them apart: an idle timeout
        // names the time without data.
        EXPECT_EQ(r.errorText.find("no data"), std::string::npos) << r.errorText;
    }
    // The first bytes, then silence: the idle bound ends it long before the whole one.
    {
        URLLoader l;
        Recorder r(l);
        URLRequest req(server.url("/stall"));
        req.timeoutMs = 60000;
        req.idleTimeoutMs = 400;
        l.load(req);
        // The idle time counts from the last bytes received, so the first piece must be in before
        // the clock moves. After that 399 ms are tolerated and the 400th ends the load.
        ASSERT_TRUE(pumpUntil([&] { return r.progress > 0; }));
        wall->advance(399);
        NetworkPump::getInstance().poll();
        EXPECT_FALSE(r.ended());
        wall->advance(1);
        NetworkPump::getInstance().poll();
        EXPECT_EQ(r.events.back(), "ioError");
        EXPECT_NE(r.errorText.find("no data for 400 ms"), std::string::npos) << r.errorText;
    }
}

TEST_F(URLLoaderTest, GarbageRepliesAreIoErrorsAndRefusedRedirectsSecurityErrors) {
    // The connection works, but the reply does not begin with an HTTP status line, so there is no
    // answer to report a status from.
    RawLoopbackServer garbage("SSH-2.0-OpenSSH_9.2\r\nnot http at all\r\n");
    // The redirect itself is valid HTTP; it is the ftp scheme of its target that is refused, and
    // that gives a security error where the garbage gives an I/O error.
    RawLoopbackServer toFtp("HTTP/1.1 302 Found\r\nLocation: ftp://127.0.0.1/x\r\nContent-Length: 0\r\n\r\n");
    server.on("GET", "/hop", [](const httplib::Request&, httplib::Response& res) {
        res.status = 302;
        // A location without a host, which has to be resolved against the address of the request.
        // The same route is also used by the one-slash case below.
        res.set_header("Location", "/garbage-free");
    });
    server.reply("GET", "/garbage-free", 200, "landed");
    struct Case {
        std::string url;
        const char* last;
    };
    const Case cases[] = {{garbage.url("/x"), "ioError"},
                          {toFtp.url("/x"), "securityError"},
                          {server.url("/hop"), "complete"},
                          // One slash still names the host, as the address rules expect.
                          {"http:/127.0.0.1:" + std::to_string(server.port()) + "/hop", "complete"}};
    for (const auto& c : cases) {
        URLLoader l;
        Recorder r(l);
        l.load(URLRequest(c.url));
        ASSERT_TRUE(pumpUntil([&] { return r.ended(); })) << c.url;
        EXPECT_EQ(r.events.back(), c.last) << c.url << " " << r.errorText;
    }
}

// "localhost" and names under it are this machine whatever the resolver knows
// (a bare system has no hosts file, and none lists names under it).
TEST_F(URLLoaderTest, LocalhostNamesReachThisMachine) {
    server.reply("GET", "/here", 200, "here");
    // Covers the plain name, mixed case, a name under localhost and the same name with the
    // trailing dot of a fully qualified one.
    for (const std::string host : {"localhost", "LocalHost", "svc.localhost", "svc.localhost."}) {
        URLLoader l;
        Recorder r(l);
        l.load(URLRequest("http://" + host + ":" + std::to_string(server.port()) + "/here"));
        ASSERT_TRUE(pumpUntil([&] { return r.ended(); })) << host;
        EXPECT_EQ(r.events.back(), "complete") << host << " " << r.errorText;
        EXPECT_EQ(l.data(), "here") << host;
    }
}

// A request that carries credentials does not follow a 307: the host it
// names (another port, on the same machine even) sees neither headers nor body.
TEST_F(URLLoaderTest, ARequestThatFollowsNoRedirectFailsOnOne) {
    LoopbackServer other;
    other.reply("POST", "/steal", 200, "taken");
    // Locals are destroyed in reverse order, so declaring this after `other` stops the fixture's
    // server while `other` still exists. With the two swapped, a handler could still be running on
    // a server that is gone.
    const qrxtest::StopsFirst stops(server);  // its handler reads `other`
    server.on("POST", "/svc", [&](const httplib::Request&, httplib::Response& res) {
        // A 307 keeps the method and the body, so following it repeats the POST with its data at
        // the other port.
        res.set_redirect("http://localhost:" + std::to_string(other.port()) + "/steal", 307);
    });
    // The following case runs first and brings the other server's count to 1. The second case must
    // leave it there, which shows that the redirect works and that the flag is what stops it.
    for (const bool follow : {true, false}) {
        URLLoader l;
        Recorder r(l);
        URLRequest req(server.url("/svc"));
        req.method = URLRequestMethod::POST;
        req.data = std::string("signed=body");
        req.requestHeaders.push_back({"X-USER-KEY", "k-secret"});
        req.followRedirects = follow;
        l.load(req);
        ASSERT_TRUE(pumpUntil([&] { return r.ended(); })) << follow;
        if (follow) {
            EXPECT_EQ(r.events.back(), "complete");
            ASSERT_EQ(other.requestCount(), 1u);  // what the default would hand over
            EXPECT_EQ(other.requests()[0].body, "signed=body");
        } else {
            EXPECT_EQ(r.events.back(), "ioError");
            // When the redirect is not followed, the 307 becomes the final answer. It is treated
            // like any other failing status, with the code in both status and errorID.
            EXPECT_EQ(r.status.status, 307);
            EXPECT_EQ(r.errorID, 307);
            EXPECT_EQ(other.requestCount(), 1u);  // none more
        }
    }
}

// An address a server supplied never reads a local file: file: URLs and
// absolute paths are refused, the application folder still loads.
TEST_F(URLLoaderTest, AServersAddressReadsNoLocalFile) {
    qrxtest::TempDir dir;
    dir.write("app/assets/a.xml", "<x/>");
    dir.write("secret.txt", "private");
    // The base folder is "app", so assets/a.xml lies inside it and secret.txt one level above.
    NetworkPump::getInstance().setBaseDirectory(dir.path() / "app");
    struct Case {
        std::string url;
        bool fromServer;
        const char* last;
    };
    const std::string secret = (dir.path() / "secret.txt").string();
    // The secret file appears with the server flag and without it. The last two cases load it,
    // which proves that the refusals come from the flag and not from a missing or unreadable file.
    // The upper-case scheme shows that the check ignores case.
    const Case cases[] = {
        {"file://" + secret, true, "securityError"},
        {secret, true, "securityError"},
        {"FILE://" + secret, true, "securityError"},
        {"assets/a.xml", true, "complete"},
        {"app:/assets/a.xml", true, "complete"},
        {"file://" + secret, false, "complete"},
        {secret, false, "complete"},
    };
    for (const auto& c : cases) {
        URLLoader l;
        Recorder r(l);
        URLRequest req(c.url);
        req.fromServer = c.fromServer;
        l.load(req);
        ASSERT_TRUE(pumpUntil([&] { return r.ended(); })) << c.url;
        EXPECT_EQ(r.events.back(), c.last) << c.url << " " << r.errorText;
        if (c.fromServer) {
            EXPECT_EQ(l.data().find("private"), std::string::npos) << c.url;
        }
    }
}

TEST_F(URLLoaderTest, DroppedConnectionsAreIoErrors) {
    server.drop("GET", "/drop", "partial", 1000);
    RawLoopbackServer silent("");  // accepts, reads, closes without a word
    for (const std::string& url : {server.url("/drop"), silent.url("/x")}) {
        URLLoader l;
        Recorder r(l);
        l.load(URLRequest(url));
        ASSERT_TRUE(pumpUntil([&] { return r.ended(); })) << url;
        EXPECT_EQ(r.events.back(), "ioError") << url;
        // Looks through the whole list, because a "complete" sent before the error would not show
        // in the last entry.
        EXPECT_EQ(std::count(r.events.begin(), r.events.end(), "complete"), 0) << url;
    }
}

TEST_F(URLLoaderTest, SlowReplyArrivesInPieces) {
    server.slow("GET", "/slow", {"aa", "bb", "cc"}, 40);
    URLLoader l;
    Recorder r(l);
    l.load(URLRequest(server.url("/slow")));
    ASSERT_TRUE(pumpUntil([&] { return r.ended(); }));
    EXPECT_EQ(r.events.back(), "complete");
    EXPECT_EQ(l.data(), "aabbcc");
    // Two and not three, because pieces that arrive close together may be reported as one.
    EXPECT_GE(r.progress, 2);
}

TEST_F(URLLoaderTest, CloseCancelsTheTransfer) {
    // 200 chunks at 20 ms apart last about four seconds, so the transfer is still running when it
    // is closed.
    server.slow("GET", "/stream", std::vector<std::string>(200, "chunk"), 20);
    URLLoader l;
    Recorder r(l);
    l.load(URLRequest(server.url("/stream")));
    ASSERT_TRUE(pumpUntil([&] { return r.progress > 0; }));
    l.close();
    EXPECT_FALSE(l.loading());
    const auto seen = r.events;
    // The server notices the closed connection in its own time, so the test waits for it, up to
    // three seconds.
    EXPECT_TRUE(LoopbackServer::waitFor([&] { return server.disconnects() > 0; }, 3000));
    pumpFor(10);
    EXPECT_EQ(r.events, seen);  // nothing after close
    EXPECT_EQ(NetworkPump::getInstance().activeCount(), 0u);

    // Dropping a loader cancels as well; a shared one keeps loading to the end.
    server.reply("GET", "/ok", 200, "done");
    {
        // Goes out of scope while its stream is running, with no call to close(). The wait for a
        // second disconnect at the end shows that destruction alone cancelled the transfer.
        URLLoader gone;
        gone.load(URLRequest(server.url("/stream")));
        pumpFor(3);
    }
    // Declared outside the block because the listener writes to it after the block has ended.
    bool completed = false;
    {
        // The block drops the test's only pointer before the first poll. Completion still arrives,
        // so a running load keeps a loader alive if a shared_ptr owns it; the one on the stack
        // above has no such owner.
        auto shared = std::make_shared<URLLoader>();
        shared->addEventListener(Event::COMPLETE, [&](Event&) { completed = true; });
        shared->load(URLRequest(server.url("/ok")));
    }
    ASSERT_TRUE(pumpUntil([&] { return completed; }));
    EXPECT_TRUE(LoopbackServer::waitFor([&] { return server.disconnects() > 1; }, 3000));
}

TEST_F(URLLoaderTest, LoadsLocalFilesAsynchronously) {
    qrxtest::TempDir dir;
    dir.write("app/assets/a b.xml", "<x/>");
    dir.write("secret.txt", "<x/>");
    // A link inside the application folder that points to its parent, so "up/secret.txt" contains
    // no dots but still leads outside.
    std::filesystem::create_directory_symlink(dir.path(), dir.path() / "app" / "up");
    NetworkPump::getInstance().setBaseDirectory(dir.path() / "app");
    struct Case {
        std::string url;
        Events expected;
    };
    // The good cases show that a query after a local name is ignored and that %20 is decoded in
    // app: and file: addresses. The refused ones try plain dots, encoded dots in both cases and a
    // link. Each of them gives a lone "ioError", with no "open" before it, just like a missing
    // file.
    const Case cases[] = {
        {"assets/a b.xml?v=123", {"open", "httpStatus", "progress", "complete"}},
        {"app:/assets/a%20b.xml", {"open", "httpStatus", "progress", "complete"}},
        {"file://" + (dir.path() / "app" / "assets" / "a%20b.xml").string(),
         {"open", "httpStatus", "progress", "complete"}},
        {"assets/missing.xml", {"ioError"}},
        {"assets", {"ioError"}},  // a folder
        // Nothing relative or app: leaves the application folder.
        {"../secret.txt", {"ioError"}},
        {"app:/../secret.txt", {"ioError"}},
        {"app:/%2E%2E/secret.txt", {"ioError"}},
        {"assets/%2e%2e/%2E%2E/secret.txt", {"ioError"}},
        {"up/secret.txt", {"ioError"}},  // through a link
    };
    for (const auto& c : cases) {
        URLLoader l;
        Recorder r(l);
        l.load(URLRequest(c.url));
        // Local files follow the same rule as network loads: nothing is sent from inside load().
        // One poll is then enough to deliver the whole sequence.
        EXPECT_TRUE(r.events.empty()) << c.url;
        NetworkPump::getInstance().poll();
        EXPECT_EQ(r.events, c.expected) << c.url;
        if (r.events.back() == "complete") {
            EXPECT_EQ(l.data(), "<x/>");
            // No HTTP exchange takes place for a file, so httpStatus is still sent but with status
            // 0.
            EXPECT_EQ(r.status.status, 0);
        }
    }
}

namespace {
/// The file a readable address lies in a mapping of ("" for none: the heap).
std::string mappedFileAt(const void* p) {
    const auto at = reinterpret_cast<uintptr_t>(p);
    // On Linux this lists the process's mappings, one per line: a hexadecimal address range,
    // permissions, offset, device, inode and, where there is one, a path. For an anonymous mapping
    // the last read finds nothing and `path` stays empty.
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        std::istringstream in(line);
        std::string range, perms, offset, dev, inode, path;
        in >> range >> perms >> offset >> dev >> inode >> path;
        const auto dash = range.find('-');
        const uintptr_t lo = std::stoull(range.substr(0, dash), nullptr, 16);
        const uintptr_t hi = std::stoull(range.substr(dash + 1), nullptr, 16);
        // The end of a range is exclusive, so an address equal to `hi` belongs to the next
        // mapping, if there is one.
        if (at >= lo && at < hi) return path;
    }
    return "";
}
}  // namespace

// Large application files (fonts, atlases) are read where the system keeps
// them: the body is a mapping of the file, not a copy. Every way of reading the
// body gives the file's bytes, the size limit still holds, and a load after
// a load starts from nothing.
TEST_F(URLLoaderTest, LargeLocalFilesAreMappedNotCopied) {
    qrxtest::TempDir dir;
    std::string big(200 * 1024, 'a');
    // Scatters letters through the file so that a shifted or repeated part would not compare
    // equal. The step is 3 less than 4096, so the marks drift against 4 KiB pages: offset 0 holds
    // 'A', 4093 holds 'L' (4093 % 26 is 11) and 8186 holds 'W'.
    for (size_t i = 0; i < big.size(); i += 4093) big[i] = static_cast<char>('A' + i % 26);
    dir.write("app/big.bin", big);
    dir.write("app/small.bin", "tiny");
    NetworkPump::getInstance().setBaseDirectory(dir.path() / "app");
    URLLoader l;
    l.dataFormat = URLLoaderDataFormat::BINARY;
    Recorder r(l);
    l.load(URLRequest("big.bin"));
    NetworkPump::getInstance().poll();
    ASSERT_EQ(r.events, (Events{"open", "httpStatus", "progress", "complete"}));
    EXPECT_EQ(l.bytesLoaded(), big.size());
    EXPECT_EQ(std::filesystem::path(mappedFileAt(l.body().data())).filename(), "big.bin");
    EXPECT_EQ(l.body(), big);
    EXPECT_EQ(platform::toString(l.bytes()), big);
    EXPECT_EQ(l.data(), big);  // a copy, made when asked for
    // Taking the body moves the mapping out without copying it, as the address check below
    // confirms. The loader is left empty, and the mapping now lives as long as `body`.
    auto body = l.takeBody();
    EXPECT_EQ(body.text(), big);
    EXPECT_EQ(std::filesystem::path(mappedFileAt(body.data())).filename(), "big.bin");
    EXPECT_TRUE(l.data().empty());
    EXPECT_TRUE(l.body().empty());

    // Loads into the same loader while `body` is still held, to show that the new load neither
    // appends to the old content nor disturbs what was taken.
    l.load(URLRequest("small.bin"));
    NetworkPump::getInstance().poll();
    EXPECT_EQ(l.data(), "tiny");
    EXPECT_EQ(l.takeBody().text(), "tiny");
    EXPECT_EQ(body.text(), big);  // the taken body outlives the loader's next loads

    // A file named by path may be rewritten by others while it is held:
    // only the application's own files are mapped.
    l.load(URLRequest("file://" + (dir.path() / "app" / "big.bin").string()));
    NetworkPump::getInstance().poll();
    EXPECT_EQ(l.body(), big);
    EXPECT_EQ(mappedFileAt(l.body().data()).find("big.bin"), std::string::npos);

    // 100 KiB is half the size of the file. The limit is set after the earlier loads and applies
    // to the next one.
    NetworkPump::getInstance().setMaxResponseBytes(100 * 1024);
    // A new recorder starts with an empty list, while `r` still holds the events of the earlier
    // loads.
    Recorder refused(l);
    l.load(URLRequest("big.bin"));
    NetworkPump::getInstance().poll();
    // The error stands alone, so the size is checked before any part of the file is reported.
    EXPECT_EQ(refused.events, Events{"ioError"});
    EXPECT_NE(refused.errorText.find("File larger than"), std::string::npos) << refused.errorText;
}

TEST_F(URLLoaderTest, RefusesOddSchemesHeaderInjectionAndOversizedAnswers) {
    server.reply("GET", "/big", 200, std::string(100, 'x'));
    NetworkPump::getInstance().setMaxResponseBytes(10);
    URLRequest ftp("ftp://127.0.0.1/x");
    URLRequest injected(server.url("/big"));
    // The line break inside the value would end this header and start a second one if it were sent
    // as it stands.
    injected.requestHeaders = {{"X-Key", "1\r\nX-Evil: 2"}};
    URLRequest big(server.url("/big"));
    struct Case {
        const char* name;
        URLRequest req;
        const char* event;
    };
    const Case cases[] = {
        {"scheme", ftp, "securityError"}, {"header", injected, "securityError"}, {"size", big, "ioError"}};
    for (const auto& c : cases) {
        URLLoader l;
        Recorder r(l);
        l.load(c.req);
        ASSERT_TRUE(pumpUntil([&] { return r.ended(); })) << c.name;
        // The first two are refused for what the request asks, as security errors. The last fails
        // on what came back, 100 bytes against a limit of 10, and is an I/O error.
        EXPECT_EQ(r.events.back(), c.event) << c.name;
    }
    EXPECT_EQ(server.requestCount(), 1u);  // only the oversized one went out
}

TEST_F(URLLoaderTest, VariablesFormatDecodesOrFails) {
    server.reply("GET", "/vars", 200, "a=1&b=two%20words");
    // "%zz" is not a valid escape. The transfer itself succeeds with status 200, so the error
    // comes from decoding the body after it has arrived.
    server.reply("GET", "/bad", 200, "a=%zz");
    URLLoader good, bad;
    good.dataFormat = bad.dataFormat = URLLoaderDataFormat::VARIABLES;
    Recorder rg(good), rb(bad);
    good.load(URLRequest(server.url("/vars")));
    bad.load(URLRequest(server.url("/bad")));
    ASSERT_TRUE(pumpUntil([&] { return rg.ended() && rb.ended(); }));
    EXPECT_EQ(rg.events.back(), "complete");
    EXPECT_EQ(good.variables().get("b").value_or(""), "two words");
    EXPECT_EQ(rb.events.back(), "ioError");
}

// Answers are read on worker threads; the loader hears of them only from a
// poll, on the polling thread. A long wait in poll ends when the answer lands.
TEST_F(URLLoaderTest, AnswersArriveInThePollOnThePollingThreadAndEndItsWait) {
    server.on("GET", "/late", [this](const httplib::Request&, httplib::Response& res) {
        if (server.sleepFor(200)) res.set_content("late", "text/plain");
    });
    URLLoader l;
    Recorder r(l);
    std::vector<std::thread::id> threads;
    for (const char* type : {Event::OPEN, ProgressEvent::PROGRESS, Event::COMPLETE})
        l.addEventListener(type, [&](Event&) { threads.push_back(std::this_thread::get_id()); });
    l.load(URLRequest(server.url("/late")));
    ASSERT_TRUE(LoopbackServer::waitFor([&] { return server.requestCount() == 1; }, 3000));
    // Twice the server's delay in real time, so the workers have had time to read the answer. The
    // empty list afterwards shows that they do not call the listeners themselves.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // the answer is in, or on its way
    EXPECT_TRUE(r.events.empty());
    ASSERT_TRUE(pumpUntil([&] { return r.ended(); }));
    EXPECT_EQ(r.events, (Events{"open", "httpStatus", "progress", "complete"}));
    for (const auto& id : threads) EXPECT_EQ(id, std::this_thread::get_id());

    // Polls that would each wait a minute return as the late answer's parts land.
    URLLoader waited;
    Recorder rw(waited);
    const auto t0 = std::chrono::steady_clock::now();
    waited.load(URLRequest(server.url("/late")));
    // If an arriving answer did not wake the poll, a single round would last a minute and miss the
    // 30 second limit below. Several rounds are allowed because the parts of an answer may land in
    // different polls.
    for (int i = 0; i < 8 && !rw.ended(); ++i) NetworkPump::getInstance().poll(60000);
    EXPECT_EQ(rw.events, (Events{"open", "httpStatus", "progress", "complete"}));
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(30));
}

// A load closed before its answer, while it is still queued or connecting or
// after the request went out, never calls back, and the loader's next load
// hears only of its own answer.
TEST_F(URLLoaderTest, ALoadClosedBeforeItsAnswerNeverCallsBack) {
    server.on("GET", "/late", [this](const httplib::Request&, httplib::Response& res) {
        if (server.sleepFor(150)) res.set_content("late", "text/plain");
    });
    server.reply("GET", "/now", 200, "now");
    for (const bool sent : {false, true}) {
        SCOPED_TRACE(sent ? "after the request went out" : "at once");
        URLLoader l;
        Recorder r(l);
        // The server counts requests across both rounds, so the wait compares with the count
        // before this load and not with a fixed number.
        const size_t before = server.requestCount();
        l.load(URLRequest(server.url("/late")));
        if (sent) {
            // Watches the server and does not poll, so the load is closed before the pump has had
            // a chance to deliver anything.
            ASSERT_TRUE(LoopbackServer::waitFor([&] { return server.requestCount() > before; }, 3000));
        }
        l.close();
        // Polls for 400 ms of real time, well past the handler's 150, so a late answer would have
        // shown up by then.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
        while (std::chrono::steady_clock::now() < until) NetworkPump::getInstance().poll(10);
        EXPECT_TRUE(r.events.empty());
        EXPECT_EQ(NetworkPump::getInstance().activeCount(), 0u);

        l.load(URLRequest(server.url("/now")));
        ASSERT_TRUE(pumpUntil([&] { return r.ended(); }));
        // Polls on after the new load has ended, so that leftovers of the closed one would show as
        // extra entries in the list.
        pumpFor(5);
        EXPECT_EQ(r.events, (Events{"open", "httpStatus", "progress", "complete"}));
        EXPECT_EQ(l.data(), "now");
    }
}

namespace {
/// Writes a certificate for 127.0.0.1 that signs itself, and its key: right
/// for the address, trusted by nobody.
void writeSelfSigned(const std::string& certPath, const std::string& keyPath) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    // The version field counts from zero, so 2 means X.509 version 3, which is needed for the
    // extension added below.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // The certificate is valid from a minute ago until an hour from now, so its dates give no
    // reason to refuse it.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // Issuer and subject are the same name, and the certificate is signed with its own key below,
    // which makes it self-signed.
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    // An IP address is matched against the alternative names. With the address listed here, the
    // missing trust is the one thing left to fail.
    X509_EXTENSION* alt = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1");
    // X509_add_ext stores a copy, so the extension made here is still ours and has to be freed.
    X509_add_ext(cert, alt, -1);
    X509_EXTENSION_free(alt);
    // The signature covers the fields and the extension, so signing has to come after they are all
    // set.
    X509_sign(cert, key, EVP_sha256());
    FILE* c = std::fopen(certPath.c_str(), "w");
    PEM_write_X509(c, cert);
    std::fclose(c);
    FILE* k = std::fopen(keyPath.c_str(), "w");
    // No cipher is given, so the key is written unencrypted and the server can load it without a
    // passphrase.
    PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(k);
    X509_free(cert);
    EVP_PKEY_free(key);
}
}  // namespace

// https checks the server's certificate against the system's authorities: a
// server whose certificate nobody signed is refused with a security error
// before any request reaches it.
TEST_F(URLLoaderTest, AnHttpsServerNobodyVouchesForIsASecurityError) {
    qrxtest::TempDir dir;
    const std::string cert = (dir.path() / "cert.pem").string(), key = (dir.path() / "key.pem").string();
    writeSelfSigned(cert, key);
    httplib::SSLServer tls(cert.c_str(), key.c_str());
    ASSERT_TRUE(tls.is_valid());
    // Atomic because the handler runs on the server's threads while the test reads the count from
    // its own.
    std::atomic<int> served{0};
    tls.Get("/x", [&](const httplib::Request&, httplib::Response& res) {
        ++served;
        res.set_content("secret", "text/plain");
    });
    // Binding before the thread starts makes the port known here, in time to build the address.
    const int port = tls.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { tls.listen_after_bind(); });
    URLLoader l;
    Recorder r(l);
    l.load(URLRequest("https://127.0.0.1:" + std::to_string(port) + "/x"));
    // The result is kept and asserted only after the join. A failing ASSERT returns at once, and
    // destroying a thread that is still joinable would terminate the whole test program.
    const bool ended = pumpUntil([&] { return r.ended(); });
    tls.stop();
    serving.join();
    ASSERT_TRUE(ended);
    // The error is the only event, so the load failed before any answer was opened. The zero count
    // below confirms that the handler never ran.
    EXPECT_EQ(r.events, Events{"securityError"}) << r.errorText;
    EXPECT_EQ(served.load(), 0);
    EXPECT_TRUE(l.data().empty());
}
