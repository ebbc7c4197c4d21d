// The phone shell and the Android root after start-up: activation and
// deactivation, the hardware keys and the quit dialog, save retries and the
// out-of-sync stop.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include "BootFixture.h"

#include "Engine/GlobalEngine.h"
#include "Engine/Model/ModelEvent.h"
#include "Engine/Model/ModelManager.h"
#include "Game/Classes/Player.h"
#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/NativeDialog.h"
#include "Game/Managers/NativeDialogManager.h"
#include "QLocalization/QLoc.h"
#include "config/Defines.h"
#include "corvane/client/Corvane.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/io/ByteArray.h"
#include "platform/io/SharedObject.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenEngine.h"
#include "shell/Game.h"
#include "support/TestWiring.h"

using qrx::GemBoxModel;
using qrx::Global;
using qrx::NativeDialog;
using qrxtest::BootTest;

namespace {
void activate(platform::Stage& s, bool on) {
    platform::Event e(on ? platform::Event::ACTIVATE : platform::Event::DEACTIVATE);
    s.dispatchEvent(e);
}
/// Sends a key down; true when a listener after the root's still got it.
bool key(platform::Stage& s, uint32_t code) {
    bool reached = false;
    platform::ScopedConnection late = s.addEventListener(
        platform::KeyboardEvent::KEY_DOWN, [&](platform::Event&) { reached = true; }, false, -100);
    platform::KeyboardEvent e(platform::KeyboardEvent::KEY_DOWN, true, true, 0, code);
    s.dispatchEvent(e);
    return reached;
}
}  // namespace

// The statistics read the real player: its coins and its options, as set
// on the running game; activation and deactivation drive its energy timer.
TEST_F(BootTest, SessionStatisticsReadThePlayerByTheTimeSinceTheLastStart) {
    boot();
    auto& st = *chain->stage;
    ASSERT_TRUE(Global::player);
    auto& player = *Global::player;
    ASSERT_TRUE(player.energyTimerRunning()) << "start-up completion refreshes the player";
    player.setGold(700);
    player.setOption(qrx::Defines::FULL_ENERGY_KEY, true);
    const double hour = 3600;
    struct Case {
        double hoursSinceStart;
        size_t balanceRows, settingsRows;
    } cases[] = {{0, 7, 5} /* first activation: no previous start */, {3, 0, 0}, {5, 7, 0}, {25, 7, 5}};
    bool first = true;
    for (const auto& c : cases) {
        if (!first) Global::startSessionTime -= c.hoursSinceStart * hour;  // the last start, that long ago
        first = false;
        const size_t before = trackCounts("start_session").size();
        activate(st, true);
        const auto all = trackCounts("start_session");
        size_t balance = 0, settings = 0, login = 0;
        for (size_t i = before; i < all.size(); ++i) {
            const auto& row = all[i];
            balance += row["key1"] != "settings" && row["key1"] != "fb_login";
            settings += row["key1"] == "settings";
            login += row["key1"] == "fb_login";
            if (row["key1"] == "coins") {
                EXPECT_EQ(row["value"], 700) << c.hoursSinceStart << " h";
            }
            if (row["key1"] == "energy") {
                EXPECT_EQ(row["value"], static_cast<int64_t>(player.energy()));
            }
            if (row["key1"] == "settings") {
                EXPECT_EQ(row["key3"], row["key2"] == "notif_energy_enable" ? "on" : "off") << row["key2"];
            }
            if (row["key1"] == "fb_login") {
                EXPECT_EQ(row["key2"], "anonymous");
            }
        }
        EXPECT_EQ(balance, c.balanceRows) << c.hoursSinceStart << " h";
        EXPECT_EQ(settings, c.settingsRows) << c.hoursSinceStart << " h";
        EXPECT_EQ(login, c.settingsRows ? 1u : 0u) << c.hoursSinceStart << " h";
        activate(st, false);
        EXPECT_FALSE(player.energyTimerRunning()) << "deactivation stops the energy timer";
    }
    EXPECT_EQ(trackCounts("session_end").size(), 4u);
    EXPECT_EQ(trackCounts("session_end").back()["key1"], std::to_string(static_cast<int>(player.level())));
    // A deactivation within the second after an activation cancels the re-sync.
    activate(st, true);
    chain->frame(500);
    activate(st, false);
    chain->frame(1000);
    EXPECT_FALSE(player.energyTimerRunning());
    // A second after activation the player's energy timer is re-synchronised.
    activate(st, true);
    chain->frame(900);
    EXPECT_FALSE(player.energyTimerRunning());
    chain->frame(200);
    EXPECT_TRUE(player.energyTimerRunning());
    activate(st, false);
    activate(st, false);  // a repeated event of the same kind is ignored
    EXPECT_EQ(trackCounts("session_end").size(), 6u);
}

// The daily group ends with the in-app friends, counted only while logged
// on with the social layer's friend list fetched for that login.
TEST_F(BootTest, AppFriendsAreCountedWhenLoggedOnWithTheFriendsLoaded) {
    boot();
    auto& st = *chain->stage;
    auto& social = qrx::FacebookManager::getInstance();
    auto counted = [&]() -> std::optional<int64_t> {
        Global::startSessionTime -= 25 * 3600.0;  // the last start a day ago
        const size_t before = trackCounts("start_session").size();
        activate(st, true);
        activate(st, false);
        const auto all = trackCounts("start_session");
        std::optional<int64_t> n;
        for (size_t i = before; i < all.size(); ++i)
            if (all[i]["key1"] == "app_friends") {
                EXPECT_FALSE(n) << "counted twice";
                n = all[i]["value"].get<int64_t>();
            }
        return n;
    };
    auto fetched = [&](std::vector<std::string> ids) {
        // Off a device the activation's session check logs out again: log on
        // before each fetch, as a real fetch follows a login.
        social.LoginState = qrx::FacebookManager::LoginState_Logon;
        social.friendQids = std::move(ids);
        social.InAppFriendsState = qrx::FacebookManager::FriendsState_Got;
        platform::Event done(qrx::FacebookManager::IN_APP_FRIENDS_DATA_COMPLETED);
        social.dispatchEvent(done);
    };
    EXPECT_EQ(counted(), std::nullopt) << "logged out";
    social.LoginState = qrx::FacebookManager::LoginState_Logon;
    EXPECT_EQ(counted(), std::nullopt) << "logged on, the friends not fetched yet";
    fetched({"q-1", "q-2", "q-3"});
    EXPECT_EQ(counted(), 3);
    fetched({});
    EXPECT_EQ(counted(), 0) << "a fetched empty list is a count";
    social.logout();
    social.LoginState = qrx::FacebookManager::LoginState_Logon;  // the next login, friends not fetched again
    EXPECT_EQ(counted(), std::nullopt);
}

// The board scene's statistics rows reach the statistics reporter.
TEST_F(BootTest, TheScenesCountsReachTheStatistics) {
    boot();
    untilBoard();
    size_t created = 0;
    for (const auto& r : rows("loadingSteps")) created += r.kingdom == "GameBoardCreated";
    EXPECT_EQ(created, 1u);
}

TEST_F(BootTest, LanguageReportSaysWhetherTheLocaleChanged) {
    boot();
    auto lang = nativeCalls("track_languageForLocaleIdentifier");
    ASSERT_EQ(lang.size(), 1u);
    EXPECT_EQ(lang[0][0], "en");
    EXPECT_EQ(lang[0][1]["isChanged"], false);  // the first report
    auto stored = platform::File::applicationStorageDirectory().resolvePath("language").value().read();
    ASSERT_TRUE(stored);
    platform::ByteArray b(stored.value());
    EXPECT_EQ(b.readUTF(), "en_US");

    // The next start, after the device language changed.
    chain.reset();
    platform::ProcessState::resetAll();
    platform::Scheduler::installVirtual();
    platform::File::setStorageRoot(storage.path());
    start(480, 800, "ko_KR");
    ASSERT_TRUE(chain->runUntil([] { return Global::initComplete; }, 600));
    lang = nativeCalls("track_languageForLocaleIdentifier");
    ASSERT_EQ(lang.size(), 1u);
    EXPECT_EQ(lang[0][0], "ko");
    EXPECT_EQ(lang[0][1]["isChanged"], true);
}

TEST_F(BootTest, BackKeyPausesARunningRoundAndCancelResumesIt) {
    qrxtest::ReturningPlayer returning;  // a paid round: the back key pauses it
    start();
    // Before start-up completes the key keeps its platform default.
    EXPECT_TRUE(key(*chain->stage, platform::Keyboard::BACK));
    EXPECT_FALSE(NativeDialog::current());
    ASSERT_TRUE(chain->runUntil([] { return Global::initComplete; }, 600));
    untilBoard();
    ASSERT_TRUE(chain->runUntil([] { return GemBoxModel::timeLeft < 59; }, 600));

    // Menu and search: taken, nothing shown.
    EXPECT_FALSE(key(*chain->stage, platform::Keyboard::MENU));
    EXPECT_FALSE(key(*chain->stage, platform::Keyboard::SEARCH));
    EXPECT_FALSE(NativeDialog::current());

    // In a round: the round stops, clock included, and the quit dialog asks.
    EXPECT_FALSE(key(*chain->stage, platform::Keyboard::BACK));
    ASSERT_TRUE(NativeDialog::current());
    EXPECT_EQ(NativeDialog::current()->title, "Quit Game");
    EXPECT_EQ(NativeDialog::current()->okLabel, "OK");
    EXPECT_EQ(NativeDialog::current()->cancelLabel, "Cancel");
    EXPECT_TRUE(root().pausedByNativeDialog());
    EXPECT_FALSE(root().gpuLayer()->isStarted());
    const int left = GemBoxModel::timeLeft;
    for (int i = 0; i < 300; ++i) chain->frame();
    EXPECT_EQ(GemBoxModel::timeLeft, left) << "the round clock ran behind the quit dialog";

    NativeDialog::answer(false);
    EXPECT_FALSE(root().pausedByNativeDialog());
    EXPECT_FALSE(GemBoxModel::pauseGame);
    EXPECT_TRUE(root().gpuLayer()->isStarted());
    for (int i = 0; i < 180; ++i) chain->frame();
    EXPECT_LT(GemBoxModel::timeLeft, left);

    // Already paused (the pause dialog): the dialog asks, cancel resumes nothing.
    GemBoxModel::pauseGame = true;
    key(*chain->stage, platform::Keyboard::BACK);
    ASSERT_TRUE(NativeDialog::current());
    EXPECT_FALSE(root().pausedByNativeDialog());
    NativeDialog::answer(false);
    EXPECT_TRUE(GemBoxModel::pauseGame);
    GemBoxModel::pauseGame = false;

    // Outside a round: the dialog without a pause; quitting ends the application.
    Global::gameBoard->setGameState(qrx::GameBoard::GAME_OVER);
    key(*chain->stage, platform::Keyboard::BACK);
    ASSERT_TRUE(NativeDialog::current());
    EXPECT_FALSE(root().pausedByNativeDialog());
    EXPECT_TRUE(root().gpuLayer()->isStarted());
    bool exiting = false, ended = false;
    platform::ScopedConnection ex =
        chain->stage->addEventListener(platform::Event::EXITING, [&](platform::Event&) { exiting = true; });
    qrx::Game::wiring().exitApplication.install(qrxtest::wiringKey(), [&] { ended = true; });
    NativeDialog::answer(true);
    EXPECT_TRUE(exiting);
    EXPECT_TRUE(ended);
    qrx::Game::wiring().exitApplication.install(qrxtest::wiringKey(), nullptr);
}

TEST_F(BootTest, BackKeyTwiceShowsOneQuitDialogAndOneCancelResumesTheRound) {
    qrxtest::ReturningPlayer returning;  // a paid round: the back key pauses it
    start();
    ASSERT_TRUE(chain->runUntil([] { return Global::initComplete; }, 600));
    untilBoard();
    ASSERT_TRUE(chain->runUntil([] { return GemBoxModel::timeLeft < 59; }, 600));
    auto& dialogs = qrx::NativeDialogManager::getInstance();
    const size_t before = dialogs.pending();

    EXPECT_FALSE(key(*chain->stage, platform::Keyboard::BACK));
    chain->frame();
    EXPECT_FALSE(key(*chain->stage, platform::Keyboard::BACK));  // still taken from the platform
    chain->frame();
    EXPECT_EQ(dialogs.pending(), before + 1);
    ASSERT_TRUE(NativeDialog::current());
    EXPECT_TRUE(root().pausedByNativeDialog());

    NativeDialog::answer(false);
    EXPECT_FALSE(NativeDialog::current()) << "a second quit dialog is left on screen";
    EXPECT_EQ(dialogs.pending(), before);
    EXPECT_FALSE(root().pausedByNativeDialog());
    EXPECT_FALSE(GemBoxModel::pauseGame);
    EXPECT_TRUE(root().gpuLayer()->isStarted());
    const int left = GemBoxModel::timeLeft;
    for (int i = 0; i < 180; ++i) chain->frame();
    EXPECT_LT(GemBoxModel::timeLeft, left);

    // Once it is answered, the back key asks again.
    key(*chain->stage, platform::Keyboard::BACK);
    EXPECT_EQ(dialogs.pending(), before + 1);
    NativeDialog::answer(false);
}

namespace {
void saveResult(bool ok, int code) {
    engine::ModelSaveEvent e(engine::ModelSaveEvent::MODEL_SAVE, ok, "", code);
    engine::ModelManager::getInstance().dispatchEvent(e);
}
}  // namespace

TEST_F(BootTest, SaveRetriesOnePendingAtATimeThenOutOfSync) {
    boot();
    auto& game = root();
    // The retries that asked the model manager to save (the player's own
    // saves go through the same manager).
    auto saves = [&] { return game.saveRetriesFired(); };

    // Code 1: a retry every 5 s, never out of sync; results meanwhile add none.
    for (int round = 1; round <= 3; ++round) {
        saveResult(false, 1);
        saveResult(false, 1);
        chain->frame(4990);
        EXPECT_EQ(saves(), round - 1);
        chain->frame(20);
        EXPECT_EQ(saves(), round);
    }
    EXPECT_EQ(game.consecutiveFailedSaves(), 0);

    // Other codes: 2 s twice; a success between starts the count again.
    saveResult(false, 7);
    chain->frame(2010);
    EXPECT_EQ(saves(), 4);
    saveResult(true, 0);
    EXPECT_EQ(game.consecutiveFailedSaves(), 0);
    saveResult(false, 7);
    saveResult(false, 7);
    EXPECT_EQ(game.consecutiveFailedSaves(), 2);
    EXPECT_TRUE(game.saveRetryPending());  // one retry for both
    EXPECT_FALSE(Global::oosTriggered);

    // The third in a row (before the retry could succeed): out of sync, no retry.
    std::string restart;
    qrx::Game::wiring().restartApplication.install(qrxtest::wiringKey(), [&] { restart = "asked"; });
    saveResult(false, 7);
    EXPECT_TRUE(Global::oosTriggered);
    EXPECT_FALSE(game.saveRetryPending());
    chain->frame(5000);
    EXPECT_EQ(saves(), 4);
    EXPECT_EQ(rows("errors").back().phylum, "OOS");
    // The marker for the next start.
    EXPECT_EQ(platform::SharedObject::getLocal(qrx::Game::OOS_SYMBOL)->data.value("isOOS", false), true);
    // The notice the phone can show, with a restart.
    ASSERT_TRUE(NativeDialog::current());
    EXPECT_EQ(NativeDialog::current()->title, "Game data out of sync");
    EXPECT_EQ(NativeDialog::current()->okLabel, "Restart");
    NativeDialog::answer(true);
    EXPECT_EQ(restart, "asked");
    qrx::Game::wiring().restartApplication.install(qrxtest::wiringKey(), nullptr);
    saveResult(false, 7);  // later failures neither retry nor stop again
    EXPECT_FALSE(game.saveRetryPending());
}

TEST_F(BootTest, ADiskThatRefusesTheSaveIsRetriedNotOutOfSync) {
    boot();
    namespace fs = std::filesystem;
    fs::path data;
    for (const auto& e : fs::recursive_directory_iterator(storage.path()))
        if (e.is_directory() && e.path().filename() == "data") data = e.path();
    ASSERT_FALSE(data.empty());
    // A file where the blob folder was: every write of the blob fails.
    const fs::path aside = data.string() + ".aside";
    fs::rename(data, aside);
    { std::ofstream(data) << "x"; }
    auto& game = root();
    ASSERT_TRUE(Global::player);
    Global::player->addGold(77);
    for (int i = 0; i < 40; ++i) chain->frame(1000);
    EXPECT_FALSE(Global::oosTriggered);
    EXPECT_FALSE(NativeDialog::current());
    EXPECT_EQ(errorsMentioning("could not be written on this device"), 1);
    const int retried = game.saveRetriesFired();
    EXPECT_GE(retried, 3);
    EXPECT_LE(retried, 5);  // 2, 4, 8, 16 s apart
    // The disk takes writes again: the next retry stores the change.
    fs::remove(data);
    fs::rename(aside, data);
    for (int i = 0; i < 70 && game.saveRetriesFired() == retried; ++i) chain->frame(1000);
    chain->frame(100);
    // Play went on from memory, and what it holds now is on the device.
    const double coins = Global::player->gold();
    auto v = engine::GlobalEngine::corvane->storage().getFileValue("user");
    ASSERT_TRUE(v && v->isByteArray());
    auto stored = nlohmann::json::parse(platform::toString(v->asBytes()));
    EXPECT_EQ(stored["player"]["keyGameData"]["gold"], coins);
    EXPECT_FALSE(Global::oosTriggered);
}

TEST_F(BootTest, OutOfSyncFreezesTheRunningRound) {
    boot();
    untilBoard();
    ASSERT_TRUE(chain->runUntil([] { return GemBoxModel::clickable(); }, 600));
    root().onGameOOS();
    EXPECT_FALSE(GemBoxModel::clickable());
    EXPECT_TRUE(GemBoxModel::timeLocked());
    // "game", "error", "oos": the round counter's own shape.
    ASSERT_EQ(rows("game").size(), 1u);
    EXPECT_EQ(rows("game")[0].kingdom, "error");
    EXPECT_EQ(rows("game")[0].phylum, "oos");
    EXPECT_TRUE(rows("dialog").empty());
    const int left = GemBoxModel::timeLeft;
    for (int i = 0; i < 200; ++i) chain->frame();
    EXPECT_EQ(GemBoxModel::timeLeft, left);
    NativeDialog::answer(false);
    root().onGameOOS();  // once per run
    EXPECT_FALSE(NativeDialog::current());
}

TEST_F(BootTest, FirstServerReplyCorrectsTheDeviceClockOfTheLaunchSet) {
    // The launch set carries the device clock, here ten minutes ahead of the server's.
    boot();
    const double device = std::round(static_cast<double>(clock->epochMs()) / 1000.0);
    ASSERT_NEAR(engine::GlobalEngine::getTimer() / 1000.0, device, 2.0);
    // The first reply of the server (a transaction's "serverTime") is behind
    // it and still wins; a later stale reply does not step the clock back.
    const double server = device - 600;
    engine::GlobalEngine::setInternalServerTime(server);
    EXPECT_NEAR(engine::GlobalEngine::getTimer() / 1000.0, server, 2.0);
    engine::GlobalEngine::setInternalServerTime(server - 100);
    EXPECT_NEAR(engine::GlobalEngine::getTimer() / 1000.0, server, 2.0);
}
