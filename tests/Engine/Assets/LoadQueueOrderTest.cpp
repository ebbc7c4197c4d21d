#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../Assets/AssetTestSupport.h"
#include "Engine/Managers/LoadingManager.h"

using engine::LoadingManager;
using engine::ResourceLoader;

namespace {

std::vector<std::string> g_started;

/// A request that only records its start; the test ends it.
class RecordedRequest : public ResourceLoader {
public:
    void startLoad() override { g_started.push_back(getURL()); }

protected:
    friend class ResourceLoader;
    using ResourceLoader::ResourceLoader;
};

class LoadQueueOrderTest : public ::testing::Test, public assettest::AssetFixture {
protected:
    void SetUp() override { g_started.clear(); }
    LoadingManager& q() { return LoadingManager::getInstance(); }
    void add(const std::string& url, int priority) {
        engine::LoadOptions o;
        o.priority = priority;
        o.resourceLoaderClass = ResourceLoader::classOf<RecordedRequest>();
        q().loadFromUrl(url, std::move(o));
    }
    /// Ends the oldest request in flight; the queue starts the next.
    void finishOne(const std::string& url) {
        for (auto& [raw, r] : q().getOutstandingRequests())
            if (r->getURL() == url) {
                platform::Event done(platform::Event::COMPLETE);
                r->dispatchEvent(done);
                return;
            }
        FAIL() << url << " is not in flight";
    }
};

// Many requests of mixed priority behind a full domain start in the order
// high newest first, normal oldest first, low oldest first, one per slot
// that frees, while another domain keeps its own limit.
TEST_F(LoadQueueOrderTest, LongMixedWaitingListStartsInPriorityOrder) {
    const int n = 300;
    for (int i = 0; i < LoadingManager::maxLoadsPerDomain; ++i) add("http://a.test/busy" + std::to_string(i), 0);
    std::vector<std::string> high, normal, low;
    for (int i = 0; i < n; ++i) {
        // 0 normal, 1 high, 2 low, 3 counts as normal.
        const int p = i % 4;
        const std::string url = "http://a.test/r" + std::to_string(i);
        add(url, p);
        (p == 1 ? high : p == 2 ? low : normal).push_back(url);
    }
    for (int i = 0; i < 4; ++i) add("http://b.test/other" + std::to_string(i), 2);
    EXPECT_EQ(q().waitingCount(), size_t(n) + 4);  // a low request does not pump while others fly
    std::vector<std::string> expected(high.rbegin(), high.rend());
    expected.insert(expected.end(), normal.begin(), normal.end());
    expected.insert(expected.end(), low.begin(), low.end());

    // Finish the oldest request of domain a each time; b fills in as slots free.
    std::vector<std::string> inFlightA;
    for (int i = 0; i < LoadingManager::maxLoadsPerDomain; ++i)
        inFlightA.push_back("http://a.test/busy" + std::to_string(i));
    g_started.clear();
    std::vector<std::string> startedA;
    while (!inFlightA.empty()) {
        const std::string next = inFlightA.front();
        inFlightA.erase(inFlightA.begin());
        const size_t before = g_started.size();
        finishOne(next);
        for (size_t k = before; k < g_started.size(); ++k)
            if (g_started[k].rfind("http://a.test/", 0) == 0) {
                startedA.push_back(g_started[k]);
                inFlightA.push_back(g_started[k]);
            }
        EXPECT_LE(q().inFlight("a.test"), LoadingManager::maxLoadsPerDomain);
        EXPECT_LE(q().loadingCount(), LoadingManager::maxLoads);
    }
    EXPECT_EQ(startedA, expected);
    EXPECT_EQ(q().inFlight("b.test"), 4);
    EXPECT_EQ(q().waitingCount(), 0u);
}

TEST_F(LoadQueueOrderTest, CancelWithdrawsFromAnyBlockAndKeepsTheRest) {
    for (int i = 0; i < LoadingManager::maxLoadsPerDomain; ++i) add("http://a.test/busy" + std::to_string(i), 0);
    engine::LoadOptions o;
    o.resourceLoaderClass = ResourceLoader::classOf<RecordedRequest>();
    o.priority = LoadingManager::PRIORITY_HIGH;
    auto high = q().loadFromUrl("http://a.test/high", o);
    o.priority = LoadingManager::PRIORITY_NORMAL;
    auto normal = q().loadFromUrl("http://a.test/normal", o);
    add("http://a.test/kept", LoadingManager::PRIORITY_NORMAL);
    q().cancelLoad(high.get());
    q().cancelLoad(normal.get());
    q().cancelLoad(normal.get());  // already withdrawn: nothing happens
    EXPECT_EQ(q().waitingCount(), 1u);
    g_started.clear();
    finishOne("http://a.test/busy0");
    EXPECT_EQ(g_started, std::vector<std::string>{"http://a.test/kept"});
}

}  // namespace
