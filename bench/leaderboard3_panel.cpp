// The browser side-panel leaderboard with 500 friends: both tabs rebuilt and
// sorted (goal: well inside a 16.7 ms frame), one frame of the countdown
// (its texts change once a second), and what a user's pictures cost.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "Engine/Classes/SocialNetwork.h"
#include "Engine/Classes/SocialNetworkUser.h"
#include "Engine/GlobalEngine.h"
#include "Game/Display/DialogArtSetup.h"
#include "Game/Display/HomeClasses.h"
#include "Game/Display/LeaderBoard3/LBHeadIconMgr.h"
#include "Game/Display/LeaderBoard3/LeaderBoard3.h"
#include "Game/Init/LocalizationInit.h"
#include "config/ClassRegistry.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/ArtPackage.h"
#include "platform/art/SymbolRegistry.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/io/File.h"
#include "shell/GameClassFactory_Web.h"
#include "support/FileText.h"
#include "support/ProcessReset.h"
#include "support/StageDriver.h"
#include "support/TempDir.h"
#include "support/alloc/AllocCounter.h"

namespace {

// The second tab gets one entry per friend and the first gets one more, for the local user.
constexpr int FRIENDS = 500;

// The local user is held apart from the map, so a lookup by the user's own id gives null, as does
// an unknown id. The id getter dereferences me, so me has to be set before the network is handed
// out.
struct Network : engine::SocialNetwork {
    std::shared_ptr<engine::SocialNetworkUser> me;
    std::map<std::string, std::shared_ptr<engine::SocialNetworkUser>> friends;
    std::optional<std::string> getLoggedInUserId() const override { return me->uid(); }
    std::shared_ptr<engine::SocialNetworkUser> getLoggedInUser() const override { return me; }
    std::shared_ptr<engine::SocialNetworkUser> getFriendById(const std::string& id) const override {
        auto it = friends.find(id);
        return it == friends.end() ? nullptr : it->second;
    }
};

// The base is built before every member and destroyed after them all. Members go in reverse order,
// so the panel pointer is let go before the stage driver, and the directory last.
struct Panel : qrxtest::ProcessReset {
    Panel() : driver(760, 600) {
        platform::File::setStorageRoot(dir.path());
        engine::GlobalEngine::resetAll();
        qrx::LocalizationInit loc("en_US.xml", QRX_ASSETS_DIR);
        loc.execute();
        // Waits at most ten steps of 16, 160 in all, and stops as soon as the localizer exists. If
        // it never comes, the setup goes on without it.
        for (int i = 0; i < 10 && !engine::GlobalEngine::localizer; ++i) advance(16);
        qrx::DialogArtSetup::registerClasses();
        qrx::DialogArtSetup::installFonts("en_US");
        qrx::HomeClasses::install(qrx::ClassRegistry::instance());
        qrx::LeaderBoard3::registerArtClasses(platform::SymbolRegistry::getInstance());
        auto p = platform::ArtPackage::fromDescription(
            qrxtest::readFile(std::string(QRX_ASSETS_DIR) + "/rad_kalith_dialog/src/LeaderBoard3.json"));
        // The JSON description is turned into package bytes in memory and loaded under the panel's
        // own address. This and the class registration above come before the panel is first asked
        // for.
        if (p.ok()) platform::ArtLibrary::getInstance().load(qrx::LeaderBoard3::ART_URL, p->write(true));
        qrx::GameClassFactory::resetInstance();
        qrx::GameClassFactory::setInstance<qrx::GameClassFactory_Web>();
        auto net = std::make_shared<Network>();
        net->me = std::make_shared<engine::SocialNetworkUser>(1000);
        net->me->name = "Me";
        for (int i = 0; i < FRIENDS; ++i) {
            auto u = std::make_shared<engine::SocialNetworkUser>(2000 + i);
            u->name = "Friend " + std::to_string(i);
            net->friends[u->uid()] = u;
            // Scores fall by 37 a friend, from 500000 for Friend 0 to 481537 for Friend 499, so
            // these entries arrive already in descending order.
            weekly.push_back({u->uid(), static_cast<double>(500000 - 37 * i), i, false});
            // The multiplier shares no factor with 100000, so all 500 values differ and come in
            // scattered order: friend 12 gets 95028, friend 13 wraps round to 2947.
            kalith.push_back({{"qid", u->uid()}, {"value", (i * 7919) % 100000}});
        }
        // The local user goes in at index 250 with a score below every friend's, so the list is
        // out of order at just this one place. Its third number, 250, is also that of Friend 250.
        weekly.insert(weekly.begin() + FRIENDS / 2, qrx::DAPI::Entry{"1000", 250000, FRIENDS / 2, false});
        engine::GlobalEngine::socialNetwork = net;
        // Pictures never arrive here: the rebuild's own cost.
        qrx::LBHeadIconMgr::getInstance().userLoader = [](const std::string&, const std::string&, auto) {};
        panel = qrx::LeaderBoard3::sharedInstance();
        driver.stage().addChild(panel);
    }
    // The body runs while the members still exist, so the global network and the storage root are
    // cleared before the directory object goes.
    ~Panel() {
        engine::GlobalEngine::socialNetwork.reset();
        platform::File::setStorageRoot({});
    }
    qrxtest::TempDir dir;
    qrxtest::StageDriver driver;
    std::shared_ptr<qrx::LeaderBoard3> panel;
    std::vector<qrx::DAPI::Entry> weekly;
    nlohmann::json kalith = nlohmann::json::array();
};

void BM_LeaderBoard3_rebuildBothTabs500(benchmark::State& state) {
    Panel s;
    for (auto _ : state) {
        s.panel->setFriendScoreArray(s.weekly);
        s.panel->setFriendKalithArray(s.kalith);
    }
    // Read once after the loop, outside the timing: the rows of both tabs after the last rebuild,
    // to set against the 501 and 500 entries handed in.
    state.counters["rows"] = static_cast<double>(s.panel->scoreRows().size() + s.panel->kalithRows().size());
}
BENCHMARK(BM_LeaderBoard3_rebuildBothTabs500)->Unit(benchmark::kMillisecond);

void BM_LeaderBoard3_countdownFrame(benchmark::State& state) {
    Panel s;
    s.panel->show();
    for (auto _ : state) {
        s.driver.stage().frame();  // the panel's countdown is its one frame listener
        s.driver.stage().frame();
    }
    // An iteration runs two frames, so 1000 iterations count as 2000 items. The item rate is per
    // frame, while the printed time per iteration covers a pair.
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_LeaderBoard3_countdownFrame)->Unit(benchmark::kMicrosecond);

void BM_LeaderBoard3_headIconMemoryPerUser(benchmark::State& state) {
    Panel s;
    auto& icons = qrx::LBHeadIconMgr::getInstance();
    int64_t allocs = 0;
    int n = 0;
    for (auto _ : state) {
        // A new id each pass makes every picture that of another user, and the same ids are built
        // again below to look the pictures up.
        const std::string id = "u" + std::to_string(n++);
        auto picture =
            std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(50, 50, true, 0xFF808080));
        // Read after the source picture is built, so only the allocations made inside the
        // manager's call are added up.
        const int64_t before = qrxCountedAllocations();
        icons.onEmbeddedArtLoadComplete(picture, id);
        allocs += qrxCountedAllocations() - before;
    }
    // Holds buffer addresses, so bitmaps that share one buffer count once. If a user's three
    // pictures share theirs the result is 1 set per user, if none do it is 3.
    std::set<platform::BitmapData*> pixels;
    for (int i = 0; i < n; ++i)
        for (const auto& b : {icons.getBmp1("u" + std::to_string(i)), icons.getBmp3("u" + std::to_string(i)),
                              icons.getBmp5("u" + std::to_string(i))})
            pixels.insert(std::static_pointer_cast<platform::Bitmap>(b)->bitmapData().get());
    state.counters["pixel_sets_per_user"] = static_cast<double>(pixels.size()) / n;
    // One 50 by 50 buffer at 4 bytes a pixel is 10000 bytes, so two sets per user would show as
    // 20000.
    state.counters["pixel_bytes_per_user"] = 50.0 * 50 * 4 * static_cast<double>(pixels.size()) / n;
    // Worked out from the type's size for five bitmap objects, not measured; what those objects
    // point to is not in it.
    state.counters["object_bytes_per_user"] = 5.0 * sizeof(platform::Bitmap);
    state.counters["allocations_per_user"] = static_cast<double>(allocs) / n;
}
// The fixed count makes n 500 at the end, so the per-user figures are divided by the same number
// in each run.
BENCHMARK(BM_LeaderBoard3_headIconMemoryPerUser)->Iterations(500);

}  // namespace
