/*
 * Runs the media loader against a local HTTP server that replies, fails or hangs, and checks how
 * many loads run at a time, what the cache saves and how failures are reported. The loader is one
 * shared instance, so the fixture collects its answers and error reports in two lists and puts the
 * shared timeout back afterwards. Tests start loads, then pump the network until the expected
 * number of answers is in. The last test finishes group tasks by hand, without a network.
 */
#include <gtest/gtest.h>

#include "norvo2/loaders/MediaLoader.h"
#include "norvo2/loaders/UILoader.h"
#include "norvo2/loaders/tasks/LoaderTaskManager.h"
#include "platform/art/ArtPackage.h"
#include "support/LoopbackServer.h"
#include "support/NetworkWait.h"
#include "support/ProcessReset.h"
#include "support/TestWiring.h"

using norvo2::MediaLoader;
using norvo2::ResultItem;

namespace {

std::string packageBody(const std::string& importUrl = "") {
    platform::ArtPackage p;
    p.frameWidth = 100;
    p.frameHeight = 100;
    if (!importUrl.empty()) p.imports.push_back({importUrl, {{1, "Rim"}}});
    auto b = p.write(false);
    // Built from iterators, so zero bytes inside the package stay in the body instead of ending
    // it.
    return std::string(b.begin(), b.end());
}

class MediaLoaderTest : public ::testing::Test, protected qrxtest::ProcessReset {
protected:
    MediaLoaderTest() {
        MediaLoader::getInstance().setLoadError([this](const ResultItem& r) { errors.push_back(r.url); });
    }
    // TIMEOUT_MS is static, so a test's short value would otherwise carry over into the tests that
    // run after it.
    ~MediaLoaderTest() override { MediaLoader::TIMEOUT_MS = 30000; }
    MediaLoader& media() { return MediaLoader::getInstance(); }
    MediaLoader::Answer record() {
        return [this](const ResultItem& r) { answers.push_back(r); };
    }
    qrxtest::LoopbackServer server;
    std::vector<ResultItem> answers;
    std::vector<std::string> errors;
};

TEST_F(MediaLoaderTest, SixInFlightAndAHungDownloadTimesOutIntoOneEmptyAnswer) {
    MediaLoader::TIMEOUT_MS = 300;
    server.hang("GET", "/hang.qxa");
    server.reply("GET", "/ok.qxa", 200, packageBody());
    for (int i = 0; i < 6; ++i) media().load(server.url("/hang.qxa?n=" + std::to_string(i)), record(), false);
    // The six hung downloads fill the places, so this one waits. It can start only after a timeout
    // has freed a place, which is why its answer is expected last and with content.
    media().load(server.url("/ok.qxa"), record(), false);
    EXPECT_EQ(media().running(), 6u);
    EXPECT_EQ(media().waiting(), 1u);
    ASSERT_TRUE(qrxtest::pumpNetworkUntil([&] { return answers.size() == 7; }, 2000));
    int empty = 0;
    for (const auto& a : answers) empty += a.content ? 0 : 1;
    EXPECT_EQ(empty, 6);
    EXPECT_EQ(errors.size(), 6u);  // once per failure, after its answer
    EXPECT_TRUE(answers.back().content);
    EXPECT_EQ(media().running(), 0u);
}

TEST_F(MediaLoaderTest, ACachedPackageComesALaterTurnWithoutARequest) {
    server.reply("GET", "/a.qxa", 200, packageBody());
    media().load(server.url("/a.qxa"), record(), true);
    ASSERT_TRUE(qrxtest::pumpNetworkUntil([&] { return answers.size() == 1; }));
    media().load(server.url("/a.qxa"), record(), true);
    EXPECT_EQ(answers.size(), 1u);  // not in the same turn
    ASSERT_TRUE(qrxtest::pumpNetworkUntil([&] { return answers.size() == 2; }));
    EXPECT_TRUE(answers[1].content);
    EXPECT_EQ(server.requestCount(), 1u);
    media().load(server.url("/a.qxa"), record(), false);  // no caching: always a download
    ASSERT_TRUE(qrxtest::pumpNetworkUntil([&] { return answers.size() == 3; }));
    EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(MediaLoaderTest, OverlappingDialogLoadsAreEachRewrittenFromFreshBytes) {
    // An empty string refuses the import. The converter knows only the bare name, not the path it
    // returns, so a second rewrite of the same package would ask for
    // assets/shared/ShareButton.qxa, get an empty string and fail. The overlapping loads and the
    // cached one all depend on their bytes being rewritten just once.
    norvo2::UILoader::sharedAssetUrlConverter().install(qrxtest::wiringKey(), [](const std::string& n) {
        return n == "ShareButton.qxa" ? std::string("assets/shared/ShareButton.qxa") : std::string();
    });
    server.reply("GET", "/d.qxa", 200, packageBody("ShareButton.qxa"));
    server.reply("GET", "/bad.qxa", 200, packageBody("Unknown.qxa"));
    norvo2::UILoader::load(server.url("/d.qxa"), record());
    norvo2::UILoader::load(server.url("/d.qxa"), record());
    norvo2::UILoader::load(server.url("/bad.qxa"), record());
    ASSERT_TRUE(qrxtest::pumpNetworkUntil([&] { return answers.size() == 3; }));
    norvo2::UILoader::load(server.url("/d.qxa"), record());  // from the cache, already rewritten
    ASSERT_TRUE(qrxtest::pumpNetworkUntil([&] { return answers.size() == 4; }));
    for (const auto& a : answers) {
        // Answers are matched by originalUrl, so the check does not depend on the order in which
        // overlapping loads finish.
        if (a.originalUrl == server.url("/bad.qxa")) {
            EXPECT_FALSE(a.content);  // an import of an unknown package is refused
            continue;
        }
        ASSERT_TRUE(a.content) << a.error;
        ASSERT_EQ(a.content->imports.size(), 1u);
        EXPECT_EQ(a.content->imports[0].url, "assets/shared/ShareButton.qxa");
    }
}

TEST_F(MediaLoaderTest, CacheHitsTakePlacesAndAFailureStartsTheNextBeforeItsAnswer) {
    struct Row {
        int hits, downloads;
        size_t running, waiting;
    };
    // Cached loads hold a place until they are answered in a later turn: 6 hits and 1 download are
    // 7 loads, so 6 run and 1 waits; 2 and 2 stay below the limit, so all 4 run.
    const Row rows[] = {
        {6, 1, 6, 1}, {3, 4, 6, 1}, {7, 0, 6, 1}, {0, 7, 6, 1}, {2, 2, 4, 0},
    };
    server.reply("GET", "/a.qxa", 200, packageBody());
    server.hang("GET", "/hang.qxa");
    media().load(server.url("/a.qxa"), record(), true);
    ASSERT_TRUE(qrxtest::pumpNetworkUntil([&] { return answers.size() == 1; }));
    // Short enough for seven hung downloads to end in two rounds, about 400 ms, well within the
    // 3000 ms allowed for a row.
    MediaLoader::TIMEOUT_MS = 200;
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.hits << " hits, " << row.downloads << " downloads");
        answers.clear();
        for (int i = 0; i < row.hits; ++i) media().load(server.url("/a.qxa"), record(), true);
        for (int i = 0; i < row.downloads; ++i) media().load(server.url("/hang.qxa"), record(), false);
        EXPECT_EQ(media().running(), row.running);
        EXPECT_EQ(media().waiting(), row.waiting);
        const size_t all = static_cast<size_t>(row.hits + row.downloads);
        ASSERT_TRUE(qrxtest::pumpNetworkUntil([&] { return answers.size() == all; }, 3000));
        EXPECT_EQ(media().running(), 0u);
    }

    // Six failing downloads and one more: the seventh is on its way when the
    // first failure is answered.
    server.reply("GET", "/missing.qxa", 404, "");
    answers.clear();
    std::vector<size_t> waitingAtAnswer;
    for (int i = 0; i < 7; ++i)
        media().load(
            server.url("/missing.qxa"),
            [&](const ResultItem& r) {
                // Sampled inside the callback: a later look could not tell whether the seventh
                // load started before the first answer or after it.
                waitingAtAnswer.push_back(media().waiting());
                answers.push_back(r);
            },
            false);
    ASSERT_TRUE(qrxtest::pumpNetworkUntil([&] { return answers.size() == 7; }, 3000));
    EXPECT_EQ(waitingAtAnswer.front(), 0u);
    for (const auto& a : answers) EXPECT_FALSE(a.content);
}

TEST(LoaderTaskManager, CallsBackOnceEveryTaskHasFinished) {
    // A task that fetches nothing: load() hands the group's callback to the base class and notes
    // the start, and the test finishes the task by calling onLoaded itself.
    struct Task : norvo2::BaseLoaderTask {
        using BaseLoaderTask::BaseLoaderTask;
        void load(GroupCallback g) override {
            BaseLoaderTask::load(std::move(g));
            started = true;
        }
        bool started = false;
    };
    norvo2::LoaderTaskManager group;
    int results = 0, done = 0;
    auto a = std::make_shared<Task>("a", [&](const ResultItem&) { ++results; });
    // Without a callback of its own, b still counts towards the group: done changes only after its
    // result, while results stays at 1.
    auto b = std::make_shared<Task>("b", nullptr);
    group.addTask(a);
    group.addTask(b);
    group.load([&] { ++done; });
    EXPECT_TRUE(a->started && b->started);
    a->onLoaded(ResultItem{});
    EXPECT_EQ(done, 0);
    b->onLoaded(ResultItem{});
    EXPECT_EQ(results, 1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(group.pending(), 0u);
}

}  // namespace
