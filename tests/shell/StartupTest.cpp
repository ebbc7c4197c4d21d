// The phone build's start-up as the executable runs it: which action runs
// when, the progress the root reports, the second phase and the stand-ins.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "BootFixture.h"
#include "Engine/Classes/SocialNetwork.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Init/StartupActionTable.h"
#include "QLocalization/QLoc.h"
#include "platform/events/Event.h"
#include "shell/WireGame.h"

using qrxtest::BootTest;

namespace {
std::vector<std::string> ids(const engine::InitializationManager& m) {
    std::vector<std::string> out;
    for (const auto& a : m.actions()) out.push_back(a->getActionId());
    return out;
}
size_t indexOf(const std::vector<std::string>& v, const std::string& id) {
    return static_cast<size_t>(std::find(v.begin(), v.end(), id) - v.begin());
}
}  // namespace

TEST_F(BootTest, PhoneStartupRunsTheActionsInOrderAfterTheFirstContext) {
    start();
    // On the stage, before the GPU layer's first context: only the engine's two.
    EXPECT_EQ(ids(mgr()), (std::vector<std::string>{"CorvaneInit", "ModelInit"}));
    std::vector<std::pair<double, double>> progress;
    int rootCompletes = 0, schedulerCompletes = 0;
    platform::ScopedConnection p = root().addEventListener(platform::ProgressEvent::PROGRESS, [&](platform::Event& e) {
        auto& pe = static_cast<platform::ProgressEvent&>(e);
        progress.emplace_back(pe.bytesLoaded, pe.bytesTotal);
    });
    platform::ScopedConnection c =
        root().addEventListener(platform::Event::COMPLETE, [&](platform::Event&) { ++rootCompletes; });
    platform::ScopedConnection s =
        mgr().addEventListener(platform::Event::COMPLETE, [&](platform::Event&) { ++schedulerCompletes; });

    chain->frame();  // the first context: the game registers and runs its actions
    EXPECT_EQ(ids(mgr()), (std::vector<std::string>{
                              "CorvaneInit", "ModelInit", "ContentInit", "LocalizationInit", "SocialNetworkInit",
                              "FriendsInit", "GlobalsInit", "ExperimentsInit", "GameConfigInit", "EmbeddedArtInit",
                              "UIDialogsInit", "DelayedAssetsInit", "RendererInit", "CorvaneInit"}));
    // The storage-callback action's dependency on "ModelInit" was refused
    // (a cycle through "CorvaneInit"), and it ran in the first pass anyway.
    EXPECT_TRUE(mgr().actions().back()->getDependencies().empty());
    const auto first = mgr().completedActions();
    EXPECT_EQ(std::count(first.begin(), first.end(), "CorvaneInit"), 2);
    for (const char* id :
         {"ContentInit", "SocialNetworkInit", "FriendsInit", "GlobalsInit", "ExperimentsInit", "RendererInit"})
        EXPECT_LT(indexOf(first, id), first.size()) << id << " should complete inside the first pass";
    for (const char* id : {"LocalizationInit", "GameConfigInit", "ModelInit", "DelayedAssetsInit", "EmbeddedArtInit"})
        EXPECT_EQ(indexOf(first, id), first.size()) << id << " should wait";

    ASSERT_TRUE(chain->runUntil([] { return qrx::Global::initComplete; }, 600)) << running();
    // The first phase's fourteen (the second may have begun behind them).
    ASSERT_GE(mgr().completedActions().size(), 14u);
    const std::vector<std::string> done(mgr().completedActions().begin(), mgr().completedActions().begin() + 14);
    EXPECT_GT(indexOf(done, "ModelInit"), indexOf(done, "LocalizationInit"));
    EXPECT_GT(indexOf(done, "ModelInit"), indexOf(done, "GameConfigInit"));
    EXPECT_GT(indexOf(done, "DelayedAssetsInit"), indexOf(done, "ModelInit"));
    EXPECT_GT(indexOf(done, "UIDialogsInit"), indexOf(done, "ModelInit"));
    EXPECT_GT(indexOf(done, "EmbeddedArtInit"), indexOf(done, "DelayedAssetsInit"));
    EXPECT_TRUE(mgr().failedActions().empty()) << ::testing::PrintToString(mgr().failedActions());
    EXPECT_TRUE(root().initialized());
    EXPECT_EQ(rootCompletes, 1);

    // One progress event per completed action (the second phase, which the
    // scene starts from the same completion, may add some) and one from the
    // completion handler, counting from 0 of 48.
    ASSERT_GE(progress.size(), 15u);
    for (size_t i = 0; i < progress.size(); ++i) {
        EXPECT_EQ(progress[i].first, static_cast<double>(i));
        EXPECT_EQ(progress[i].second, 48.0);
    }

    // The phone scene registered the second phase; its completion is a second
    // scheduler completion (one per execute) and releases the first round.
    const auto all = ids(mgr());
    EXPECT_EQ(std::vector<std::string>(all.begin() + 14, all.end()),
              (std::vector<std::string>{"DelayedAssetsInit_delay", "EmbeddedArtInit_delay", "UIDialogsInit_delay"}));
    untilBoard();
    EXPECT_EQ(schedulerCompletes, 2);
    EXPECT_EQ(rootCompletes, 1);
    EXPECT_TRUE(qrx::EmbeddedArt::isRegistered("EFFECT_TEXTURE_NOHA1_ASSETS"));
    EXPECT_TRUE(qrx::StartupActionTable::standInsRun().empty());
    // The phone's launch set skips the social network: a plain layer.
    ASSERT_TRUE(engine::GlobalEngine::socialNetwork);
    EXPECT_FALSE(std::dynamic_pointer_cast<engine::OrvexSocialNetwork>(engine::GlobalEngine::socialNetwork));
    // The globals action made the statistics tracking manager.
    EXPECT_TRUE(qrx::Global::statsTrackingManager);
}

TEST_F(BootTest, ALaterSubsystemReplacesAStandInByItsId) {
    bool ran = false;
    class Real : public engine::InitializationAction {
    public:
        explicit Real(bool& r) : engine::InitializationAction("GlobalsInit"), m_ran(r) {}
        void execute() override {
            m_ran = true;
            complete();
        }

    private:
        bool& m_ran;
    };
    qrx::StartupActionTable::set("GlobalsInit", [&] { return std::make_shared<Real>(ran); });
    EXPECT_TRUE(qrx::StartupActionTable::row("GlobalsInit")->standInFor.empty());
    boot();
    EXPECT_TRUE(ran);
    const auto& stand = qrx::StartupActionTable::standInsRun();
    EXPECT_EQ(std::count(stand.begin(), stand.end(), "GlobalsInit"), 0);
}

namespace {
/// The backticked names listed under one "## " heading of docs/standins.md.
std::vector<std::string> documentedStandIns(const std::string& heading) {
    std::ifstream in(std::string(QRX_SOURCE_DIR) + "/docs/standins.md");
    std::vector<std::string> out;
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) inside = line == "## " + heading;
        if (!inside || line.rfind("- `", 0) != 0) continue;
        const auto end = line.find('`', 3);
        if (end != std::string::npos) out.push_back(line.substr(3, end - 3));
    }
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

// What the running game still stands in for is what the documentation lists:
// the start-up actions and the hooks that wireGame leaves on their stand-in.
TEST_F(BootTest, TheStandInsItRunsWithAreTheDocumentedOnes) {
    boot();
    untilBoard();
    auto actions = qrx::StartupActionTable::standInsRun();
    std::sort(actions.begin(), actions.end());
    EXPECT_EQ(actions, documentedStandIns("Start-up actions"));
    const auto hooks = qrx::wiringStandIns();
    EXPECT_FALSE(hooks.empty());
    EXPECT_EQ(hooks, documentedStandIns("Hooks"));
    for (const char* wired : {"Quarrix_mobile.playerStats", "Quarrix_mobile.updateEnergyTimer",
                              "Quarrix_mobile.stopEnergyTimer", "Quarrix_mobile.playerOption"})
        EXPECT_EQ(std::count(hooks.begin(), hooks.end(), wired), 0) << wired;
}

// The device language picks one of the thirteen locales; texts come from it.
TEST_F(BootTest, DeviceLocaleChoosesTheLocaleFile) {
    start(480, 800, "de_DE");
    ASSERT_TRUE(chain->runUntil([] { return qrx::Global::initComplete; }, 600));
    EXPECT_EQ(qrx::Global::preferredLocale, "de_DE");
    ASSERT_TRUE(qrx::Global::localizer);
    EXPECT_EQ(QLocalization::QLoc::t("Dialogs", "CancelButton"), "Abbrechen");
    QLocalization::LocMap values{{"num", QLocalization::LocValue(5)}};
    EXPECT_EQ(QLocalization::QLoc::t("Main", "GAME_BOARD_TIMEBONUS", &values), "+5 Sek.");
}

// A locale file that cannot be read: start-up goes on without a localiser,
// texts fall back to their keys, and the failure is reported once.
TEST_F(BootTest, UnreadableLocaleLeavesKeysAndIsReportedOnce) {
    namespace fs = std::filesystem;
    qrxtest::TempDir pkg;
    const fs::path real = qrxtest::packageDir();
    fs::create_directories(pkg.path() / "assets");
    fs::create_directory_symlink(real / "Android", pkg.path() / "Android");
    fs::create_directory_symlink(real / "assets/configs", pkg.path() / "assets/configs");
    chain = std::make_unique<qrxtest::GameChain>(480, 800, "ja_JP", 0, pkg.path().string());
    ASSERT_TRUE(*chain) << chain->error;
    ASSERT_TRUE(chain->runUntil([] { return qrx::Global::initComplete; }, 600)) << running();
    EXPECT_EQ(QLocalization::QLoc::t("Dialogs", "CancelButton"), "CancelButton");
    ASSERT_TRUE(qrx::Global::localizer);  // one that answers keys: callers hold on to it
    EXPECT_EQ(qrx::Global::localizer->t("Dialogs", "QuitGame_Title"), "QuitGame_Title");
    EXPECT_EQ(mgr().failedActions(), (std::vector<std::string>{"LocalizationInit"}));
    EXPECT_EQ(errorsMentioning("ja_JP.xml"), 1);
}

// A first launch writes its files (the install record, the user blob, the
// coins, the encrypted store) without one sync before the board is drawn;
// the frame after it they are on the disk, synced.
TEST_F(BootTest, StartupWritesWaitForTheFirstBoardFrameThenLandTogether) {
    namespace fs = std::filesystem;
    const uint64_t syncs = platform::File::syncCount();
    start();
    const fs::path user = storage.path() / "app-storage" / "data" / "user.corvane";
    // The round begins on its dirt alone: the board is drawn when its gems are in.
    ASSERT_TRUE(chain->runUntil([] { return qrx::Global::gameBoard && qrx::Global::gameBoard->gemBox(); }, 900));
    ASSERT_TRUE(chain->runUntil([&] { return chain->app->boardShown(); }, 900));
    EXPECT_TRUE(chain->app->holdingWrites());
    EXPECT_EQ(platform::File::syncCount(), syncs);
    EXPECT_FALSE(fs::exists(user));
    const auto held = platform::File::applicationStorageDirectory().resolvePath("data/user.corvane")->read();
    ASSERT_TRUE(held.ok());  // the game reads what it wrote
    chain->frame();
    chain->frame();
    EXPECT_FALSE(chain->app->holdingWrites());
    EXPECT_GT(platform::File::syncCount(), syncs);
    ASSERT_TRUE(fs::exists(user));
    EXPECT_EQ(qrxtest::TempDir::read(user), std::string(held->begin(), held->end()));
}
