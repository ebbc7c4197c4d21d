/*
 * Exercises the corvane client against the fixture's service and against loopback servers with
 * canned replies. A token goes into the Auth holder, an operation is built from it and run, and
 * the reply reaches a callback while the test pumps the scheduler; result variables therefore
 * start as null and the wait ends when they are filled. Other tests need no server and check token
 * parsing, refresh timing, URL escaping, binary diffs and local storage. Sinks, the host page and
 * the trace switch are process-wide, so the tests that install them take them out again.
 */
#include <zlib.h>

#include "CorvaneFixture.h"
#include "corvane/client/LocalStore.h"
#include "corvane/client/QCDiff.h"
#include "corvane/client/Trace.h"
#include "platform/codec/Base64.h"
#include "platform/core/HookReset.h"
#include "platform/io/ByteArray.h"
#include "platform/runtime/PageBridge.h"
#include "support/LoopbackServer.h"
#include "support/TestWiring.h"

using cvtest::Json;
using qrxtest::CorvaneTestService;

namespace {

struct ClientTest : cvtest::CorvaneFixture {};

// Undoes the compression of a request body: uncompress works on the buffer in place, so the text
// read afterwards is the plain one.
std::string inflateAll(const std::string& in) {
    platform::ByteArray b(platform::toBytes(in));
    b.uncompress();
    return b.toString();
}

TEST_F(ClientTest, RequestHeadersInOrderAndCompressedBody) {
    // The raw server keeps the request as the text that arrived, which is needed to check the
    // order of the headers.
    qrxtest::RawLoopbackServer raw("HTTP/1.1 200 OK\r\nContent-Length: 11\r\nConnection: close\r\n\r\n{\"error\":0}");
    corvane::Corvane c;
    // The value r55 that is expected in Q-GameRevision below comes from flashRevision.
    c.init("0.0.0", Json{{"GameRevision", ""}, {"flashRevision", "r55"}, {"sessionId", "s-9"}});
    c.auth().setAuthorization(svc.issueToken("u1"));
    auto op = corvane::UserOperation::create("user.blob.set", c.auth(), raw.url("/services/user.blob.set.php/user"));
    Json reply;
    // Headers passed to run follow the client's own, and the last argument is the body before
    // compression.
    op->run([&](const Json& r) { reply = r; }, nullptr, {{"If-Match", "7"}}, platform::toBytes("BODY"));
    ASSERT_TRUE(pumpUntil([&] { return !reply.is_null(); }));
    ASSERT_EQ(raw.requests().size(), 1u);
    const std::string req = raw.requests()[0];
    // find gives npos, the largest size, for a header that is missing, so a comparison below fails
    // when the header on its left is absent.
    const auto at = [&](const char* h) { return req.find(h); };
    ASSERT_NE(at("Q-Authorization: "), std::string::npos);
    EXPECT_LT(at("Q-Authorization: "), at("X-Operation: user.blob.set"));
    EXPECT_LT(at("X-Operation: "), at("Q-GameRevision: r55"));
    EXPECT_LT(at("Q-GameRevision: "), at("Q-SessionId: s-9"));
    EXPECT_LT(at("Q-SessionId: "), at("Q-Compression: gzcompress"));
    EXPECT_LT(at("Q-Compression: "), at("If-Match: 7"));
    // The body starts four characters after the beginning of the blank line that ends the headers.
    EXPECT_EQ(inflateAll(req.substr(req.find("\r\n\r\n") + 4)), "BODY");
}

// The token is judged at send time by the service rule: an address the transport
// would still send over plain http (one slash) or to a host off the
// loopback list gets the token never, and the caller an error later.
TEST_F(ClientTest, TheTokenGoesOnlyWhereTheServiceRuleAllows) {
    qrxtest::RawLoopbackServer raw("HTTP/1.1 200 OK\r\nContent-Length: 11\r\nConnection: close\r\n\r\n{\"error\":0}");
    giveToken("u1");
    std::string oneSlash = raw.url("/services/user.blob.set.php/user");
    // Shortens the two slashes after the scheme to one; the port and path still point at the
    // running server, so a request that did go out would be seen.
    oneSlash.replace(oneSlash.find("//"), 2, "/");
    std::string otherHost = raw.url("/services/user.blob.set.php/user");
    // The 9 is the length of the address text being replaced.
    otherHost.replace(otherHost.find("127.0.0.1"), 9, "127.0.0.2");
    for (const std::string& url : {oneSlash, otherHost}) {
        SCOPED_TRACE(url);
        Json failed;
        bool answered = false;
        corvane::UserOperation::create("user.blob.set", client->auth(), url)
            ->run([&](const Json&) { answered = true; }, [&](const Json& r) { failed = r; });
        EXPECT_TRUE(failed.is_null()) << "answered later, never from within run";
        ASSERT_TRUE(pumpUntil([&] { return !failed.is_null(); }));
        EXPECT_FALSE(answered);
        EXPECT_EQ(failed["error"], corvane::ErrorCodes::UNKNOWN);
        EXPECT_NE(failed["errorMessage"].get<std::string>().find("refused"), std::string::npos);
    }
    // Allows time for a request that was sent by mistake to arrive before the list is checked.
    pumpFor(50);
    EXPECT_TRUE(raw.requests().empty());
}

TEST_F(ClientTest, UncompressedFillerRepliesAndTheClock) {
    qrxtest::LoopbackServer srv;
    // Three kinds of bad reply are set up: success with text that is not JSON, failure with a JSON
    // body, and failure with plain text. They end as BAD_FORMAT, the body's own error and UNKNOWN.
    srv.reply("POST", "/plain", 200, "oops");
    srv.reply("POST", "/fail", 500, R"({"error":500,"errorMessage":"down"})", "application/json");
    srv.reply("POST", "/failtext", 500, "nope");
    srv.on("POST", "/time", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"error":0,"time":2000000000})", "application/json");
    });
    giveToken("u1");
    auto& a = client->auth();
    Json plain, fail, failText, timed;
    // The last argument turns compression off; the other operations keep the default.
    auto p = corvane::UserOperation::create("x", a, srv.url("/plain"), false);
    // No body is passed here, so the client sends its filler instead.
    p->run([&](const Json& r) { plain = r; });
    corvane::UserOperation::create("x", a, srv.url("/fail"))->run(nullptr, [&](const Json& r) { fail = r; });
    corvane::UserOperation::create("x", a, srv.url("/failtext"))->run(nullptr, [&](const Json& r) { failText = r; });
    corvane::UserOperation::create("x", a, srv.url("/time"))->run([&](const Json& r) { timed = r; });
    ASSERT_TRUE(
        pumpUntil([&] { return !plain.is_null() && !fail.is_null() && !failText.is_null() && !timed.is_null(); }));
    EXPECT_EQ(plain["error"], corvane::ErrorCodes::BAD_FORMAT);
    EXPECT_EQ(plain["errorMessage"], "Unable to parse JSON: `oops`");
    EXPECT_EQ(fail["error"], 500);
    EXPECT_EQ(failText["error"], corvane::ErrorCodes::UNKNOWN);
    EXPECT_EQ(failText["errorMessage"], "IOError: `nope`");
    // The clock follows the reply's time (plus half the round trip, 0 on the virtual clock).
    EXPECT_NEAR(client->time().time(), 2000000000.0 * 1000, 1);
    // The service clock keeps running from the last reply along with the virtual clock, so 300 ms
    // later it reads 300 ms more.
    advance(300);
    EXPECT_NEAR(client->time().time(), 2000000000.0 * 1000 + 300, 1);
    // The 22-byte filler goes out unchanged without compression.
    for (const auto& r : srv.requests())
        if (r.path == "/plain") {
            EXPECT_EQ(r.body.size(), 22u);
            EXPECT_EQ(r.headers.count("Q-Compression"), 0u);
        }
    // A request without callbacks reads no reply and leaves the clock alone.
    const double before = client->time().time();
    corvane::UserOperation::create("x", a, srv.url("/time"))->run();
    pumpFor(20);
    EXPECT_NEAR(client->time().time(), before, 1);
}

TEST_F(ClientTest, RequestsCannotBeBuiltWithoutAReadableToken) {
    // The token is needed when the operation is built, so the error comes from create and not from
    // run.
    EXPECT_THROW(corvane::UserOperation::create("x", client->auth(), "u"), corvane::CorvaneError);
    client->auth().setAuthorization("u1.2000000000.!!!|sig");  // flags not Base64
    EXPECT_THROW(corvane::UserOperation::create("x", client->auth(), "u"), corvane::CorvaneError);
}

TEST_F(ClientTest, TokenParts) {
    auto& a = client->auth();
    // The length is given because the bytes include zeros; without it the string would end at the
    // first one.
    const std::string flags = platform::Base64::encode(std::string("\x00\x00\x01\x07", 4));
    struct Case {
        std::string piece, qid;
    };
    // The user id is found whether it stands alone, after a prefix or between two other parts.
    for (const Case& c : {Case{"12345", "12345"}, Case{"net:12345", "12345"}, Case{"a:12345:b", "12345"}}) {
        a.setAuthorization(c.piece + ".1800000000." + flags + "|the-sig|more");
        EXPECT_EQ(a.Qid(), c.qid);
    }
    EXPECT_EQ(a.Signature(), "the-sig");
    // The token carries seconds and the holder answers in milliseconds.
    EXPECT_EQ(a.Expires(), 1800000000.0 * 1000);
    const auto f = a.Flags();
    // The last byte, 7, is 1 + 2 + 4: these three fields keep the value of their bit instead of
    // turning into 1.
    EXPECT_EQ(f.premium, 1);
    EXPECT_EQ(f.suspect, 2);
    EXPECT_EQ(f.impersonated, 4);
    EXPECT_EQ(f.fuzz, 1);
    EXPECT_EQ(f.age, 0);
    // A token without a bar has no signature but still gives its user id.
    a.setAuthorization("7.1800000000." + flags);
    EXPECT_EQ(a.Signature(), "");
    EXPECT_EQ(a.Qid(), "7");
}

/// A host page whose token function answers `answer`, or throws when it is
/// the text "throw".
struct TokenPage : platform::PageBridge::Page {
    explicit TokenPage(Json a) : answer(std::move(a)) {}
    Json call(const std::string& name, const Json&) override {
        // Recorded before the possible throw, so that the test can see the call in the failing
        // case too.
        calls.push_back(name);
        if (answer == "throw") throw platform::PageBridge::PageError("no such function");
        return answer;
    }
    Json answer;
    std::vector<std::string> calls;
};

// The browser's page hands the token over when the holder starts; without a
// page (the phones), or without token text from it, the holder stays empty.
TEST_F(ClientTest, TheHostPageHandsOverTheTokenAtStart) {
    std::vector<std::string> secrets;
    // The sink writes into the local list by reference, so it has to be replaced before this test
    // returns.
    corvane::Auth::secretSink().install(qrxtest::wiringKey(), [&](const std::string& t) { secrets.push_back(t); });
    const std::string token = svc.issueToken("u1");
    corvane::Auth none(*client);
    // No page is installed yet, so this is the case of a client outside a browser: init reports
    // false and throws nothing.
    EXPECT_FALSE(none.init());
    EXPECT_FALSE(none.Authorization());
    struct Case {
        Json answer;
        bool installed;
    };
    // Of the five answers just the real token is accepted. An exception, null, blank text and a
    // number all leave the holder empty, without an error for the caller.
    for (const Case& c :
         {Case{token, true}, Case{"throw", false}, Case{nullptr, false}, Case{"", false}, Case{42, false}}) {
        auto page = std::make_shared<TokenPage>(c.answer);
        platform::PageBridge::install(page);
        // A new holder for each case, so a token from an earlier one cannot make the checks pass.
        corvane::Auth a(*client);
        EXPECT_EQ(a.init(), c.installed) << c.answer;
        EXPECT_EQ(page->calls, std::vector<std::string>{"Q.auth.getAuthToken"});
        EXPECT_EQ(a.Authorization().has_value(), c.installed) << c.answer;
        if (c.installed) {
            EXPECT_EQ(*a.Authorization(), token);
            EXPECT_TRUE(a.refreshArmed());
            // Building an operation shows that the token can be read, not merely that some text
            // was stored.
            EXPECT_NO_THROW(corvane::UserOperation::create("x", a, "u"));
        }
    }
    platform::PageBridge::uninstall();
    corvane::Auth::secretSink().install(qrxtest::wiringKey(), nullptr);
    // A single entry means that the sink was told about the accepted token and about none of the
    // other answers.
    EXPECT_EQ(secrets, std::vector<std::string>{token}) << "the installed token is kept out of logs";
}

TEST_F(ClientTest, RefreshDelays) {
    const double now = 1.8e12;
    struct Case {
        double aheadMs;
        int32_t delay;
    };
    // Times under 2 seconds, past ones included, are raised to 2 seconds. Ten and fifteen minutes
    // are used as they are, 30 minutes and an hour lose ten minutes, and longer times stop at 50
    // minutes. Thirty days are 2592000000 ms, more than the 2147483647 that the delay type can
    // hold, and end at the minimum.
    const Case cases[] = {{1000, 2000},
                          {-5000, 2000},
                          {600000, 600000},
                          {900000, 900000},
                          {1800000, 1200000},
                          {3600000, 3000000},
                          {3 * 3600000.0, 3000000},
                          {30.0 * 86400000, 2000}};  // beyond 24.8 days the 32-bit delay turns negative
    for (const auto& c : cases) EXPECT_EQ(corvane::Auth::refreshDelayFor(now + c.aheadMs, now), c.delay) << c.aheadMs;
    // Installing arms the one-shot timer with the delay from the service clock.
    client->timekeeper().update(1.0e12);
    // The clock was just set to 1000000000 seconds, so this expiry lies 600 seconds ahead, which
    // gives the 600000 ms below.
    client->auth().setAuthorization("u.1000000600.AAAAAA==|s");
    EXPECT_EQ(client->auth().refreshDelayMs(), 600000);
    EXPECT_TRUE(client->auth().refreshArmed());
    // One millisecond past the delay the timer has fired, and it does not arm itself again.
    advance(600001);
    EXPECT_FALSE(client->auth().refreshArmed());
    // An unreadable expiry counts as 1970.
    client->auth().setAuthorization("u.soon.AAAAAA==|s");
    EXPECT_EQ(client->auth().refreshDelayMs(), 2000);
}

TEST_F(ClientTest, ClockSkew) {
    const double wall = corvane::Time::wallNowMs();
    client->timekeeper().update(wall - 5900);
    // The skew is in whole seconds, positive when the service is behind, and is cut towards zero
    // on both sides: -5.9 gives -5, where a floor would give -6.
    EXPECT_EQ(client->time().skew(), 5);
    client->timekeeper().update(wall + 5900);
    EXPECT_EQ(client->time().skew(), -5);
}

TEST_F(ClientTest, RelativeUrls) {
    corvane::Corvane c;
    c.init("0.0.0", Json{{"cv_services_url", ""}});
    auto& s = c.blobStorage();
    // The comma in the list of names is escaped, while the slash in the last example below is
    // kept, so a path of several parts passes through.
    EXPECT_EQ(s.relativeUrl("user.blob.get.php", "user,friends"), "services/user.blob.get.php/user%2Cfriends");
    // Without a second argument the slash at the end still appears.
    EXPECT_EQ(s.relativeUrl("user.blob.queryDeltas.php"), "services/user.blob.queryDeltas.php/");
    EXPECT_EQ(s.relativeUrl("friend.blob.get.php", "12345/user"), "services/friend.blob.get.php/12345/user");
    // Follows the rules of the ECMAScript escape function: é is one character and becomes %E9, not
    // its two UTF-8 bytes, characters above 255 take the %u form, and @*_+-./ stay as they are.
    EXPECT_EQ(corvane::CorvaneService::escape("a:b é€@*_+-./"), "a%3Ab%20%E9%u20AC@*_+-./");
}

TEST_F(ClientTest, RootVersionAndFacets) {
    corvane::Corvane c;
    // A version that is not accepted leaves the flashvars unset, and the same object can still be
    // initialised afterwards.
    EXPECT_FALSE(c.init("0.0.1", Json{{"x", 1}}));
    EXPECT_TRUE(c.flashvars().is_null());
    EXPECT_EQ(c.assets(), nullptr);
    EXPECT_EQ(c.dataServices(), nullptr);
    EXPECT_EQ(c.events(), nullptr);
    EXPECT_EQ(c.experiments(), nullptr);
    EXPECT_EQ(c.payments(), nullptr);
    EXPECT_TRUE(c.init("0.0.0", Json{{"x", 1}}));
    EXPECT_EQ(c.flashvars()["x"], 1);
    // The admin facet is the same object seen through another interface; the cast turns the
    // address into that interface's type so that the two can be compared.
    EXPECT_EQ(&c.admin(), static_cast<corvane::IAdmin*>(&c));
    EXPECT_EQ(&c.admin().auth(), &c.auth());
}

TEST_F(ClientTest, BatchRunnerAnswersOnceWithEveryReply) {
    qrxtest::LoopbackServer srv;
    srv.reply("POST", "/ok", 200, R"({"error":0})", "application/json");
    srv.reply("POST", "/bad", 500, "x");
    giveToken("u1");
    auto runner = std::make_shared<corvane::BatchRunner>();
    std::vector<std::string> order;
    for (const char* id : {"a", "b", "c"}) {
        // The operation b is pointed at the failing address to show that one failure does not stop
        // the batch.
        auto op = std::make_shared<corvane::BatchOperation>(id, "x", client->auth(),
                                                            srv.url(std::string(id) == "b" ? "/bad" : "/ok"));
        // The id is captured by value because the loop variable changes before the callbacks run.
        op->run([&order, id](const Json&) { order.push_back(std::string("own ") + id); },
                [&order, id](const Json&) { order.push_back(std::string("own err ") + id); });
        EXPECT_TRUE(runner->add(op));
    }
    // An id that is already in the batch is refused, since the replies are stored by id.
    EXPECT_FALSE(runner->add(std::make_shared<corvane::BatchOperation>("a", "x", client->auth(), srv.url("/ok"))));
    // Leaves time for a request that run might have sent by mistake.
    pumpFor(5);
    EXPECT_EQ(srv.requestCount(), 0u);  // run() on a batch operation sends nothing
    int calls = 0;
    std::map<std::string, Json> all;
    runner->runAll([&](const std::map<std::string, Json>& r) {
        ++calls;
        all = r;
        order.push_back("aggregate");
    });
    // Once runAll has started the batch is closed, even for a new id.
    EXPECT_FALSE(runner->add(std::make_shared<corvane::BatchOperation>("d", "x", client->auth(), srv.url("/ok"))));
    ASSERT_TRUE(pumpUntil([&] { return calls == 1; }));
    // Pumps on after the first answer, so that a second call of the batch callback would be
    // noticed.
    pumpFor(5);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(all.size(), 3u);
    // The failed operation has an entry of its own in the result, with the error in place of a
    // reply.
    EXPECT_EQ(all["b"]["error"], corvane::ErrorCodes::UNKNOWN);
    // Each operation's own callback follows the batch's for it, so the last
    // one's comes right after the aggregate.
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[2], "aggregate");
    // An empty batch answers at once with nothing.
    auto empty = std::make_shared<corvane::BatchRunner>();
    bool answered = false;
    empty->runAll([&](const std::map<std::string, Json>& r) { answered = r.empty(); });
    // The answer is queued on the scheduler; draining it is enough, as no request is involved.
    platform::Scheduler::current().drainLater();
    EXPECT_TRUE(answered);
}

TEST_F(ClientTest, MetaUpdateQueueAndGraph) {
    giveToken("u1");
    auto& meta = client->metaService();
    std::vector<std::string> answered;
    // The first update goes out straight away. The next two arrive while it is under way and wait,
    // then share one follow-up request, yet all three callbacks are answered.
    meta.userUpdateMeta(Json{{"a", 1}}, [&](const Json& st, const Json&) { answered.push_back("1:" + st.dump()); });
    meta.userUpdateMeta(Json{{"b", 2}}, [&](const Json&, const Json&) { answered.push_back("2"); });
    meta.userUpdateMeta(Json{{"b", 2}}, [&](const Json&, const Json&) { answered.push_back("3"); });
    EXPECT_TRUE(meta.updating());
    EXPECT_TRUE(meta.pending());
    ASSERT_TRUE(pumpUntil([&] { return answered.size() == 3 && !meta.updating(); }));
    EXPECT_EQ(answered[0].substr(0, 2), "1:");
    // The first request went without If-Match; the follow-up carried the new token.
    std::vector<std::string> ifMatch;
    for (const auto& r : svc.requests())
        if (r.path == "/mqs/meta.user.update")
            ifMatch.push_back(r.headers.count("If-Match") ? r.headers.find("If-Match")->second : "-");
    EXPECT_EQ(ifMatch, (std::vector<std::string>{"-", "1"}));
    // The follow-up sent the 1 from the first reply, and its own reply moved the stored token on
    // to 2.
    EXPECT_EQ(meta.cas(), "2");
    for (const auto& r : svc.requests()) EXPECT_EQ(r.headers.count("Q-Compression"), 0u) << r.path;

    bool added = false;
    client->graph().userAddToGraph("app-friend", {"f1", "f2"}, [&](const Json& st, const Json&) {
        EXPECT_EQ(st["error"], 0);
        added = true;
    });
    ASSERT_TRUE(pumpUntil([&] { return added; }));
    // Compared as a set, so the order in which the friends were stored does not matter.
    EXPECT_EQ(svc.graph("u1"), (std::set<std::string>{"f1", "f2"}));
    Json data;
    // Reads the two friends back through the query service to show that the add can be seen there.
    client->query().userGraphQuery("app-friend", "select *", [&](const Json&, const Json& r) { data = r; });
    ASSERT_TRUE(pumpUntil([&] { return !data.is_null(); }));
    EXPECT_EQ(data["data"].size(), 2u);
}

TEST_F(ClientTest, MetaTransportFailureReportsUnknown) {
    corvane::Corvane c;
    // The address is meant to have no server behind it, so the connection itself fails and no
    // reply exists to be read.
    c.init("0.0.0", Json{{"mqs_url", "http://127.0.0.1:1/mqs/"}});
    c.auth().setAuthorization(svc.issueToken("u1"));
    Json status;
    c.graph().userRemoveFromGraph("app-friend", {"x"}, [&](const Json& st, const Json&) { status = st; });
    ASSERT_TRUE(pumpUntil([&] { return !status.is_null(); }));
    // A failed connection reaches the caller as an ordinary status object through the same
    // callback as a reply.
    EXPECT_EQ(status, Json::parse(R"({"error":1,"message":"Unknown Error"})"));
}

TEST_F(ClientTest, LoggingBatches) {
    giveToken("u1");
    auto& log = client->logger();
    // INFO lies below the level that is kept, and SILENT is never recorded; neither may reach the
    // buffer.
    log.log(corvane::LogLevels::INFO, "dropped");
    log.log(corvane::LogLevels::SILENT, "dropped too");
    EXPECT_TRUE(log.buffer().empty());
    log.log(corvane::LogLevels::WARN, "w");
    log.log(corvane::LogLevels::ERROR, "e");
    EXPECT_EQ(log.buffer().size(), 2u);
    // After LIFE the buffer is sent without further calls and is empty at once, while the entries
    // reach the service a little later.
    advance(corvane::Logging::LIFE);
    EXPECT_TRUE(log.buffer().empty());
    ASSERT_TRUE(pumpUntil([&] { return svc.logEntries().size() == 2; }));
    // An entry is sent as the number of its level, a colon and the text.
    EXPECT_EQ(svc.logEntries()[0], "30 : w");
    EXPECT_EQ(svc.logEntries()[1], "40 : e");
    for (int i = 0; i < 30; ++i) log.log(corvane::LogLevels::WARN, "n");
    EXPECT_EQ(log.buffer().size(), 30u);
    // Thirty entries still wait; the next one goes out together with them, which brings the
    // service's total to 2 + 31 = 33.
    log.log(corvane::LogLevels::WARN, "31st");
    EXPECT_TRUE(log.buffer().empty());
    // The full batch is on its way; let it arrive before the flush's batch,
    // which would otherwise race it over a second connection.
    ASSERT_TRUE(pumpUntil([&] { return svc.logEntries().size() == 33; }));
    log.log(corvane::LogLevels::WARN, "before");
    // FLUSH sends the waiting entries at once and is itself an entry, so the total rises by two to
    // 35.
    log.log(corvane::LogLevels::FLUSH, "now");
    EXPECT_TRUE(log.buffer().empty());
    ASSERT_TRUE(pumpUntil([&] { return svc.logEntries().size() == 35; }));
    EXPECT_EQ(svc.logEntries().back(), "60 : now");
}

TEST_F(ClientTest, BlobDiff) {
    auto b = [](const char* s) { return platform::toBytes(s); };
    // The texts share "ab" at the front and "ef" at the back, so just the two letters between them
    // have to be carried in the diff.
    const auto d = corvane::QCDiff::diff(b("abcdef"), b("abXYef"));
    EXPECT_EQ(d.size(), 71u);
    EXPECT_EQ(std::string(d.begin(), d.begin() + 3), "QCD");
    // The fields are stored low byte first, so for values this small it is enough to look at the
    // first byte.
    EXPECT_EQ(d[16 + 24], 26);  // deltasize
    EXPECT_EQ(d[16 + 28], 4);   // numops
    // The pairs cover empty inputs, equal texts, growth and cuts at the end. In abba to aba the
    // common start "ab" and the common end "ba" make four characters, more than the three of the
    // new text, so the two must not be allowed to overlap.
    const std::pair<const char*, const char*> cases[] = {
        {"abcdef", "abXYef"}, {"abba", "aba"},   {"", "new"},       {"", ""},
        {"same", "same"},     {"abc", "abcdef"}, {"abcdef", "abc"}, {"xyz", "q"}};
    for (const auto& [o, n] : cases) {
        platform::Bytes out;
        // Applying the diff to the old text has to give back the new one, whatever operations were
        // chosen.
        ASSERT_TRUE(corvane::QCDiff::apply(b(o), corvane::QCDiff::diff(b(o), b(n)), out)) << o << "->" << n;
        EXPECT_EQ(platform::toString(out), n);
    }
    std::vector<std::string> trace;
    // An installed sink alone produces no lines; the switch has to be on as well.
    corvane::Trace::sink().install(qrxtest::wiringKey(), [&](const std::string& l) { trace.push_back(l); });
    corvane::QCDiff::diff(b("abcdef"), b("abXYef"));
    EXPECT_TRUE(trace.empty()) << "not switched on";
    corvane::Trace::switchOn(true);
    corvane::QCDiff::diff(b("abcdef"), b("abXYef"));
    corvane::Trace::switchOn(false);
    // The sink writes into the local list, so it is removed before that list goes away.
    platform::unhook(corvane::Trace::sink());
    ASSERT_EQ(trace.size(), 14u);
    EXPECT_EQ(trace[4], "prefix = 2, suffix = 2");
    EXPECT_EQ(trace[5], "COPY (0, 2)");
    // COPY takes a position in the old text and a length, ADD a length and the new characters: 0
    // to 1 give "ab", then "XY" is added, and 4 to 5 give "ef".
    EXPECT_EQ(trace[6], "ADD (2, XY)");
    EXPECT_EQ(trace[7], "COPY (4, 2)");
    EXPECT_EQ(trace[12], "Number of ops = 4");
    // Two empty texts still need one operation, so a diff has one more than its copies and adds:
    // equal texts have 1 + 1 and the example above 3 + 1.
    EXPECT_EQ(corvane::QCDiff::diff(b(""), b(""))[16 + 28], 1);
    EXPECT_EQ(corvane::QCDiff::diff(b("same"), b("same"))[16 + 28], 2);
}

TEST_F(ClientTest, LocalFiles) {
    auto& f = storage().files();
    // A name that was never stored reads as 0, so a missing number and a stored 0 look alike to
    // getFileInt.
    EXPECT_EQ(f.getFileInt("gold"), 0);
    EXPECT_TRUE(f.setFileInt("gold", -5));
    EXPECT_EQ(f.getFileInt("gold"), -5);
    f.setFileValue("text", cvtest::AmfValue::string("  12abc"));
    // Stored text is turned into a number: leading blanks are skipped and reading stops at the
    // first letter.
    EXPECT_EQ(f.getFileInt("text"), 12);
    f.setFileValue("bytes", cvtest::AmfValue::byteArray(platform::toBytes("12")));
    // Bytes are not treated as text, even when they spell a number.
    EXPECT_EQ(f.getFileInt("bytes"), 0);
    // The value is 2 to the power of 32 plus 1 and wraps round to 1 in 32 bits.
    EXPECT_EQ(corvane::LocalFiles::parseInt("4294967297"), 1);
    // Moving replaces what the target held before; a move whose source is missing reports false
    // and leaves the target as it was.
    EXPECT_TRUE(f.moveFile("gold", "text"));
    EXPECT_EQ(f.getFileInt("text"), -5);
    EXPECT_FALSE(f.moveFile("gone", "text"));
    EXPECT_EQ(f.getFileInt("text"), -5);
    f.setPersistentFileValue("language", cvtest::AmfValue::string("de"));
    // clearData removes the ordinary values and leaves the persistent ones.
    f.clearData();
    EXPECT_FALSE(f.getFileValue("text"));
    EXPECT_EQ(f.getPersistentFileValue("language")->asString(), "de");
    // A name cannot reach outside its folder.
    EXPECT_TRUE(f.setFileValue("../../escape", cvtest::AmfValue::boolean(true)));
    // The unusual name still works as a name: setting and getting turn it into the same file.
    EXPECT_TRUE(f.getFileValue("../../escape")->asBoolean());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "escape.corvane"));
    // Before set_devicetype the documents folder; the phone model takes private storage.
    corvane::LocalFiles fresh;
    fresh.setFileValue("qid", cvtest::AmfValue::string("d"));
    EXPECT_FALSE(fresh.isAndroidDevice());
    // This type keeps the documents folder, so the value stored before is still found.
    fresh.set_devicetype("iPhone OS");
    EXPECT_TRUE(fresh.getFileValue("qid"));
    // From here on another folder is in use, so the value in the first one can no longer be seen.
    fresh.set_devicetype("Tarvo QP-480");
    EXPECT_FALSE(fresh.getFileValue("qid"));
}

TEST_F(ClientTest, KeyValueStores) {
    // Both stores go through the same steps by way of the interface, so callers can swap one for
    // the other.
    for (int persistent = 0; persistent < 2; ++persistent) {
        std::unique_ptr<corvane::ILocalStorage> s;
        if (persistent)
            s = std::make_unique<corvane::SharedObjectLocalStore>("corvane-test");
        else
            s = std::make_unique<corvane::InMemoryLocalStore>("x");
        EXPECT_FALSE(s->get("never"));
        auto obj = cvtest::AmfValue::object();
        obj.set("n", cvtest::AmfValue::integer(1));
        s->set("k", obj);
        // Changes the object after it was stored: the store has to hold a copy of its own, so 1 is
        // still read back.
        obj.set("n", cvtest::AmfValue::integer(2));
        EXPECT_EQ(s->get("k")->find("n")->asInteger(), 1);
        // Storing null counts as having no value, so get answers the same as for a key that was
        // never set.
        s->set("null", cvtest::AmfValue::null());
        EXPECT_FALSE(s->get("null"));
        // Removing a key that does not exist must do nothing.
        s->unset("missing");
        s->sync();
    }
    // The persistent one is read back from the device by a new store of that
    // name after sync; clear removes it from the device at once.
    {
        // The block ends the life of this store before the next one opens, so what that one reads
        // comes from the device.
        corvane::SharedObjectLocalStore again("corvane-test");
        EXPECT_EQ(again.get("k")->find("n")->asInteger(), 1);
        again.clear();
    }
    corvane::SharedObjectLocalStore cleared("corvane-test");
    EXPECT_FALSE(cleared.get("k"));
}

}  // namespace
