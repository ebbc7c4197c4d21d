#include "Engine/Managers/LoadingManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "AssetTestSupport.h"
#include "Engine/Classes/Loader.h"
#include "Engine/Classes/QSCILoader.h"
#include "Engine/Classes/URLResourceLoader.h"
#include "Engine/Events/LoaderEvent.h"
#include "platform/core/ProgrammingError.h"
#include "platform/display/Bitmap.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"

using engine::BinaryLoader;
using engine::Loader;
using engine::LoaderEvent;
using engine::LoadingManager;
using engine::ResourceLoader;
using engine::URLResourceLoader;
using platform::Event;

namespace {

class LoadingManagerTest : public ::testing::Test, public assettest::AssetFixture {
protected:
    LoadingManager& q() { return LoadingManager::getInstance(); }
    /// Records the queue's milestones and the callbacks in one order.
    void recordQueue() {
        for (const char* t : {LoaderEvent::LOADED, LoaderEvent::LOAD_QUEUE_EMPTY, LoaderEvent::ALL_HIGH_PRIORITY_LOADED,
                              LoaderEvent::ALL_HIGH_AND_NORMAL_PRIORITY_LOADED})
            q().addEventListener(t, [this](Event& e) { log.push_back(e.type()); });
    }
    std::vector<std::string> urlsInFlight() {
        std::vector<std::string> out;
        for (auto& [raw, r] : q().getOutstandingRequests()) out.push_back(r->getURL());
        return out;
    }
    qrxtest::LoopbackServer server;
    std::vector<std::string> log;
};

TEST_F(LoadingManagerTest, ImageLoadsWithBookkeepingBeforeTheCallback) {
    server.reply("GET", "/a.png", 200, png(3, 2), "image/png");
    recordQueue();
    int faults = 0;
    std::shared_ptr<platform::DisplayObject> content;
    auto loader = q().load(
        server.url("/a.png"),
        [&](Event& e) {
            log.push_back("callback");
            auto* info = dynamic_cast<engine::LoaderInfo*>(e.target());
            ASSERT_NE(info, nullptr);
            content = info->content();
        },
        LoadingManager::PRIORITY_NORMAL, [&](Event&) { ++faults; });
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(q().loadingCount(), 1);
    ASSERT_TRUE(pumpUntil([&] { return content != nullptr; }));
    EXPECT_EQ(log,
              (std::vector<std::string>{"high_and_normal_priority_loaded", "loaded", "loadqueueempty", "callback"}));
    auto bmp = std::dynamic_pointer_cast<platform::Bitmap>(content);
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(bmp->bitmapData()->width(), 3);
    EXPECT_EQ(loader->content(), content);
    EXPECT_EQ(faults, 0);
    EXPECT_EQ(q().getObjectsLoaded(), 1);
    EXPECT_GT(q().getBytesLoaded(), 0);
    EXPECT_TRUE(q().isQueueEmpty());
    EXPECT_TRUE(errors().empty());
}

struct FailureCase {
    const char* name;
    int status;
    int code;
    size_t attempts;
};

TEST_F(LoadingManagerTest, HttpErrorsFailAtOnceWithStatus) {
    for (FailureCase c : {FailureCase{"/missing", 404, 4, 1}, FailureCase{"/broken", 500, 4, 1}}) {
        SCOPED_TRACE(c.name);
        server.reply("GET", c.name, c.status, "no");
        const size_t before = server.requestCount();
        const size_t errorsBefore = errors().size();
        int faults = 0, done = 0;
        q().load(
            server.url(c.name), [&](Event&) { ++done; }, 0, [&](Event&) { ++faults; });
        ASSERT_TRUE(pumpUntil([&] { return faults > 0; }));
        pumpFor(5);
        EXPECT_EQ(faults, 1);
        EXPECT_EQ(done, 0);
        EXPECT_EQ(server.requestCount() - before, c.attempts);
        ASSERT_EQ(errors().size(), errorsBefore + 1);
        EXPECT_EQ(errors().back().type, c.code);
        EXPECT_EQ(errors().back().message, server.url(c.name));
        EXPECT_EQ(errors().back().fields["status"], c.status);
    }
    EXPECT_EQ(q().getObjectsFailed(), 2);
    EXPECT_EQ(q().loadingCount(), 0);
}

TEST_F(LoadingManagerTest, SilentHostTimesOutThreeTimesThenReportsCode2) {
    server.hang("GET", "/silent");
    int faults = 0;
    std::string faultType;
    q().load(server.url("/silent"), {}, 0, [&](Event& e) {
        ++faults;
        faultType = e.type();
    });
    for (int attempt = 1; attempt <= 3; ++attempt) {
        ASSERT_TRUE(pumpUntil([&] { return server.requestCount() == size_t(attempt); })) << attempt;
        EXPECT_EQ(faults, 0);
        advanceAndDrain(ResourceLoader::TIMEOUT_LENGTH);
    }
    EXPECT_EQ(faults, 1);
    EXPECT_EQ(faultType, "timer");
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].type, ResourceLoader::ERROR_LOAD_TIMED_OUT);
    EXPECT_EQ(q().loadingCount(), 0);
    EXPECT_EQ(q().getObjectsFailed(), 1);
}

TEST_F(LoadingManagerTest, BodyCutHalfWayIsRetriedThenReportedAsIoError) {
    server.drop("GET", "/cut", "half a body", 1000);
    int faults = 0;
    q().load(server.url("/cut"), {}, 0, [&](Event&) { ++faults; });
    ASSERT_TRUE(pumpUntil([&] { return faults > 0; }, 1500));
    EXPECT_EQ(server.requestCount(), 3u);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].type, ResourceLoader::ERROR_LOAD_IO_ERROR);
}

TEST_F(LoadingManagerTest, TransferThatStallsAfterOpeningGivesItsSlotBack) {
    // One chunk, then silence far longer than any test runs.
    server.slow("GET", "/stall", {"first bytes", "never"}, 600000);
    int faults = 0;
    q().load(server.url("/stall"), {}, 0, [&](Event&) { ++faults; });
    for (int attempt = 1; attempt <= 3; ++attempt) {
        ASSERT_TRUE(pumpUntil([&] { return server.requestCount() == size_t(attempt); })) << attempt;
        pumpFor(10);  // the first chunk arrives: the transfer has opened
        EXPECT_EQ(q().loadingCount(), 1);
        advanceAndDrain(ResourceLoader::TIMEOUT_LENGTH);
    }
    EXPECT_EQ(faults, 1);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].type, ResourceLoader::ERROR_LOAD_TIMED_OUT);
    EXPECT_EQ(q().loadingCount(), 0);
    pumpFor(2);
    EXPECT_EQ(platform::NetworkPump::getInstance().activeCount(), 0u);  // the stalled transfers were cancelled
}

TEST_F(LoadingManagerTest, SecurityErrorsAreRetriedThenReportedAsCode3) {
    int faults = 0;
    q().load("gopher://127.0.0.1/x", {}, 0, [&](Event&) { ++faults; });
    ASSERT_TRUE(pumpUntil([&] { return faults > 0; }));
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].type, ResourceLoader::ERROR_LOAD_SECURITY_ERROR);
}

TEST_F(LoadingManagerTest, SlowAnswersNeverRunMoreThanSixPerDomain) {
    std::atomic<int> running{0}, peak{0};
    server.on("GET", "/slow/.*", [&](const httplib::Request&, httplib::Response& res) {
        int now = ++running;
        int p = peak.load();
        while (now > p && !peak.compare_exchange_weak(p, now)) {
        }
        server.sleepFor(150);
        --running;
        res.set_content(png(), "image/png");
    });
    int done = 0;
    const qrxtest::StopsFirst stops(server);  // its handlers count on the locals above
    for (int i = 0; i < 9; ++i) q().load(server.url("/slow/" + std::to_string(i)), [&](Event&) { ++done; });
    EXPECT_EQ(q().loadingCount(), 6);
    EXPECT_EQ(q().waitingCount(), 3u);
    ASSERT_TRUE(pumpUntil([&] { return done == 9; }, 2000));
    EXPECT_EQ(peak.load(), 6);
    EXPECT_EQ(q().getObjectsLoaded(), 9);
}

TEST_F(LoadingManagerTest, LimitsPerDomainAndOverall) {
    qrxtest::LoopbackServer b, c;
    for (auto* s : {&server, &b, &c}) s->hang("GET", "/h");
    for (int i = 0; i < 7; ++i) q().load(server.url("/h"));
    EXPECT_EQ(q().loadingCount(), 6);
    for (int i = 0; i < 7; ++i) q().load(b.url("/h"));
    EXPECT_EQ(q().loadingCount(), 12);
    for (int i = 0; i < 7; ++i) q().load(c.url("/h"));
    EXPECT_EQ(q().loadingCount(), 14);
    EXPECT_EQ(q().waitingCount(), 7u);
    EXPECT_EQ(q().inFlight(ResourceLoader::domainOf(c.url("/h"))), 2);
    q().clearAll();
}

// Relative paths, whatever their folder, are one domain: the per-domain limit
// holds for all of them together.
TEST_F(LoadingManagerTest, RelativePathsShareTheEmptyDomain) {
    EXPECT_EQ(ResourceLoader::domainOf("assets/x.png"), "");
    EXPECT_EQ(ResourceLoader::domainOf("other/dir/y.png"), "");
    for (int i = 0; i < 4; ++i) q().load("assets/x" + std::to_string(i) + ".png");
    for (int i = 0; i < 3; ++i) q().load("other/dir/y" + std::to_string(i) + ".png");
    EXPECT_EQ(q().inFlight(""), 6);
    EXPECT_EQ(q().loadingCount(), 6);
    EXPECT_EQ(q().waitingCount(), 1u);
    q().clearAll();
}

TEST_F(LoadingManagerTest, StartOrderFollowsPriorities) {
    LoadingManager::maxLoadsPerDomain = 1;
    struct Restore {
        ~Restore() { LoadingManager::maxLoadsPerDomain = 6; }
    } restore;
    const std::string image = png();
    server.slow("GET", "/first", {image.substr(0, 10), image.substr(10)}, 100);
    for (const char* p : {"/h1", "/h2", "/n1", "/n2", "/n3", "/l1", "/l2"})
        server.reply("GET", p, 200, png(), "image/png");
    int done = 0;
    auto cb = [&](Event&) { ++done; };
    q().load(server.url("/first"), cb);
    q().load(server.url("/l1"), cb, LoadingManager::PRIORITY_LOW);
    q().load(server.url("/n1"), cb, 0);
    q().load(server.url("/h1"), cb, LoadingManager::PRIORITY_HIGH);
    q().load(server.url("/n2"), cb, 3);  // an unknown priority is normal
    q().load(server.url("/h2"), cb, LoadingManager::PRIORITY_HIGH);
    q().load(server.url("/l2"), cb, LoadingManager::PRIORITY_LOW);
    q().load(server.url("/n3"), cb);
    ASSERT_TRUE(pumpUntil([&] { return done == 8; }, 2000));
    std::vector<std::string> order;
    for (auto& r : server.requests()) order.push_back(r.path);
    EXPECT_EQ(order, (std::vector<std::string>{"/first", "/h2", "/h1", "/n1", "/n2", "/n3", "/l1", "/l2"}));
}

TEST_F(LoadingManagerTest, LowPriorityWaitsWhileAnythingIsInFlight) {
    server.hang("GET", "/h");
    q().load(server.url("/h"), {}, LoadingManager::PRIORITY_LOW);
    EXPECT_EQ(q().loadingCount(), 1);  // nothing in flight: starts at once
    q().load(server.url("/h"), {}, LoadingManager::PRIORITY_LOW);
    EXPECT_EQ(q().loadingCount(), 1);  // slots free, but it waits for a completion
    EXPECT_EQ(q().waitingCount(), 1u);
    q().load(server.url("/h"));  // a normal request pumps, and the low one goes with it
    EXPECT_EQ(q().loadingCount(), 3);
    q().clearAll();
}

TEST_F(LoadingManagerTest, QsciUrlsGetTheImageRequestEvenWhenBinaryIsAsked) {
    server.hang("GET", "/img.png");
    LoadingManager::Options o;
    o.resourceLoaderClass = ResourceLoader::classOf<URLResourceLoader>();
    auto binary = q().loadFromUrl(server.url("/img.png"), o);
    EXPECT_NE(std::dynamic_pointer_cast<BinaryLoader>(binary), nullptr);
    auto qsci = q().loadFromUrl(server.url("/img.png?v=a.qsci"), o);
    EXPECT_NE(std::dynamic_pointer_cast<Loader>(qsci), nullptr);
    bool isQsci = false;
    for (auto& [raw, r] : q().getOutstandingRequests()) isQsci |= dynamic_cast<engine::QSCILoader*>(r.get()) != nullptr;
    EXPECT_TRUE(isQsci);
    q().clearAll();
}

TEST_F(LoadingManagerTest, ClearAllStopsEverythingSilently) {
    server.slow("GET", "/s", {"a", "b"}, 50);
    int calls = 0;
    auto cb = [&](Event&) { ++calls; };
    for (int i = 0; i < 8; ++i) q().load(server.url("/s"), cb, 0, cb);
    q().clearAll();
    EXPECT_EQ(q().loadingCount(), 0);
    EXPECT_EQ(q().getObjectsStarted(), 0);
    EXPECT_EQ(q().waitingCount(), 0u);
    pumpFor(40);
    advanceAndDrain(60000);
    EXPECT_EQ(calls, 0);
}

TEST_F(LoadingManagerTest, CancelWithdrawsOnlyWaitingRequests) {
    server.hang("GET", "/h");
    std::vector<std::shared_ptr<Loader>> loaders;
    for (int i = 0; i < 7; ++i) loaders.push_back(q().load(server.url("/h")));
    q().cancelLoad(loaders[0].get());  // started: unaffected
    EXPECT_EQ(q().loadingCount(), 6);
    EXPECT_EQ(q().waitingCount(), 1u);
    q().cancelLoad(loaders[6].get());
    EXPECT_EQ(q().waitingCount(), 0u);
    EXPECT_EQ(q().getObjectsStarted(), 7);
    q().clearAll();
}

TEST_F(LoadingManagerTest, EmptyUrlThrowsButGenerationGivesNull) {
    EXPECT_THROW(q().load(""), platform::ProgrammingError);
    EXPECT_EQ(q().loadGeneration(""), nullptr);
    EXPECT_EQ(q().getObjectsStarted(), 0);
}

TEST_F(LoadingManagerTest, LocalPackagePathsLoadRelativeToTheBase) {
    qrxtest::TempDir dir;
    dir.write("Android/assets/pic.png", png(4, 4));
    platform::NetworkPump::getInstance().setBaseDirectory(dir.path());
    std::shared_ptr<platform::DisplayObject> content;
    q().load("Android/assets/pic.png",
             [&](Event& e) { content = static_cast<engine::LoaderInfo*>(e.target())->content(); });
    ASSERT_TRUE(pumpUntil([&] { return content != nullptr; }));
    EXPECT_TRUE(errors().empty());
}

TEST_F(LoadingManagerTest, BinaryRequestHandsOverBytesAndStatistics) {
    const std::string body("\x01\x02\x00\x03", 4);
    server.reply("GET", "/blob", 200, body, "application/octet-stream");
    LoadingManager::Options o;
    o.resourceLoaderClass = ResourceLoader::classOf<URLResourceLoader>();
    std::string got;
    ResourceLoader::Stats stats;
    o.completeCallback = [&](Event& e, const ResourceLoader::Stats& s) {
        got = static_cast<BinaryLoader*>(e.target())->data();
        stats = s;
    };
    q().loadFromUrl(server.url("/blob"), o);
    ASSERT_TRUE(pumpUntil([&] { return !got.empty(); }));
    EXPECT_EQ(got, body);
    EXPECT_EQ(stats.retryCount, 0);
    EXPECT_EQ(stats.bytesTotal, 4u);
    EXPECT_EQ(stats.url, server.url("/blob"));
}

TEST_F(LoadingManagerTest, NewLoadFromACallbackReentersTheQueue) {
    server.reply("GET", "/a", 200, png(), "image/png");
    server.reply("GET", "/b", 200, png(), "image/png");
    int done = 0;
    q().load(server.url("/a"), [&](Event&) {
        ++done;
        q().load(server.url("/b"), [&](Event&) { ++done; });
    });
    ASSERT_TRUE(pumpUntil([&] { return done == 2; }));
    EXPECT_EQ(q().getObjectsLoaded(), 2);
    EXPECT_TRUE(q().isQueueEmpty());
}

}  // namespace
