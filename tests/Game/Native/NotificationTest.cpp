/*
 * Checks which local notifications are queued when the app goes to the background, what they
 * contain, and how a launch from one of them is counted. The player's energy and options and the
 * tracking calls are replaced through installed hooks, so no real player is needed. A test usually
 * opens the kit on a simulated device with phone(), sets the energy, calls the manager and reads
 * the device's queue or call list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/GlobalEngine.h"
#include "Game/Init/LocalizationInit.h"
#include "Game/Managers/LocalNotificationManager.h"
#include "Game/Managers/NativeServices.h"
#include "Game/Managers/QIDManager.h"
#include "QLocalization/ILocalizer.h"
#include "config/Defines.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "platform/native/ExtensionRegistry.h"
#include "support/ProcessReset.h"
#include "support/TestWiring.h"
#include "vek/AirVek.h"
#include "vek/SimulatedDeviceSide.h"

using nlohmann::json;
using qrx::LocalNotificationManager;

namespace {

struct NotificationTest : ::testing::Test, qrxtest::ProcessReset {
    NotificationTest() {
        qrx::Defines::resetAll();
        qrx::Defines::IsRunOnDevice = true;
        qrx::Defines::deviceType = "Samsung SM-G900";
        // Scheduling does nothing until this flag is set, so the fixture sets it and the test for
        // an unfinished start-up clears it again.
        qrx::Global::initComplete = true;
        qrx::Global::launchMode = qrx::Global::DIRECT_LAUNCH;
        qrx::LocalizationInit loc("en_US.xml", QRX_ASSETS_DIR);
        loc.execute();
        for (int i = 0; i < 10 && !engine::GlobalEngine::localizer; ++i) advance(16);
        // Tracking calls are joined with slashes into one string each, so a test can compare a
        // whole call at once. An empty last argument leaves a trailing slash.
        auto& t = qrx::TrackHooks::get();
        t.count.install(qrxtest::wiringKey(),
                        [this](const std::string& c, const std::string& k, const std::string& p,
                               const std::string& cl) { counts.push_back(c + "/" + k + "/" + p + "/" + cl); });
        t.visit.install(qrxtest::wiringKey(),
                        [this](const std::string& c, const std::string& a, bool) { visits.push_back(c + "/" + a); });
    }
    ~NotificationTest() override {
        qrx::Global::initComplete = false;
        qrx::Global::launchMode = qrx::Global::DIRECT_LAUNCH;
        qrx::Global::localizer = nullptr;
        engine::GlobalEngine::localizer = nullptr;
        qrx::Defines::resetAll();
    }
    // Installs the device side before starting the kit, because the kit looks for its extension
    // when it starts. The settings can carry a launch notification, and the returned pointer lets
    // a test read what reached the device.
    std::shared_ptr<vek::SimulatedDeviceSide> phone(json settings = json::object()) {
        auto s = std::make_shared<vek::SimulatedDeviceSide>(std::move(settings));
        platform::ExtensionRegistry::getInstance().install(vek::AirVek::EXTENSION_ID, s);
        EXPECT_TRUE(qrx::NativeServices::startKit());
        return s;
    }
    // The hooks capture the numbers by value, so they stay valid after this call returns, and
    // calling it again replaces them.
    void energy(double e, double cap) {
        auto& p = LocalNotificationManager::player();
        p.energy.install(qrxtest::wiringKey(), [e] { return e; });
        p.energyMax.install(qrxtest::wiringKey(), [cap] { return cap; });
    }
    std::vector<std::string> counts, visits;
};

}  // namespace

TEST_F(NotificationTest, DeactivationQueuesTheEnergyNoticeAndTheReminders) {
    struct Case {
        double energy, cap;
        int64_t energyAfter;  // -1: no energy notice
    };
    // The delay is (cap - energy + 1) * 420 + 60 seconds: 2 of 5 gives 4 * 420 + 60 = 1740, and 0
    // of 5 gives 6 * 420 + 60 = 2580. Full energy needs no notice, and an energy that is not a
    // number must not produce one either.
    const std::vector<Case> cases = {{2, 5, 1740}, {0, 5, 2580}, {5, 5, -1}, {std::nan(""), 5, -1}};
    auto s = phone();
    ASSERT_EQ(qrx::GameConfig::ENERGY_REG_SECONDS, 420);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.energy);
        energy(c.energy, c.cap);
        const int64_t now = LocalNotificationManager::nowSeconds();
        ASSERT_GT(now, 1700000000);  // Unix seconds, not process time
        LocalNotificationManager::getInstance().scheduleNotifications();
        const auto& q = s->queuedNotifications();
        std::vector<std::string> ids;
        for (const auto& n : q) ids.push_back(n["userinfo"]["LNIDKey"]);
        std::vector<std::string> want = {"1d", "2d", "7d", "30d"};
        // The energy notice is expected ahead of the reminders, even in the second case, where the
        // queue was already filled by the first.
        if (c.energyAfter >= 0) want.insert(want.begin(), "energy");
        EXPECT_EQ(ids, want);
        if (c.energyAfter >= 0) {
            EXPECT_EQ(q[0]["time"], now + c.energyAfter);
            EXPECT_EQ(q[0]["notifId"], 999);
        }
        // The last reminder is due after 30 days, 30 * 86400 = 2592000 seconds. Its id is 995 and
        // the energy notice has 999, so the two can't replace each other.
        EXPECT_EQ(q.back()["time"], now + 2592000);
        EXPECT_EQ(q.back()["notifId"], 995);
    }
    // Two deactivations in a row never leave two copies.
    LocalNotificationManager::getInstance().scheduleNotifications();
    // The last case left the energy as not a number, so a single set is the four reminders; a
    // second copy would make eight.
    EXPECT_EQ(s->queuedNotifications().size(), 4u);
}

TEST_F(NotificationTest, MessagesCarryTheShippedTextsAndTheFullRecord) {
    phone();
    energy(1, 25);
    auto& m = LocalNotificationManager::getInstance();
    for (const char* id : {"energy", "1d", "2d", "7d", "30d"}) {
        SCOPED_TRACE(id);
        json n = m.buildNotification(id, 1000);
        ASSERT_TRUE(n.is_object());
        for (const char* f : {"tickerText", "titleText", "alertAction"}) {
            const std::string text = n[f];
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(text.find("LN_"), std::string::npos) << text;  // a real text, not the key
        }
        // The same sentence serves as ticker and content, so a change to one has to be made to
        // both.
        EXPECT_EQ(n["contentText"], n["tickerText"]);
        EXPECT_TRUE(n["alertLaunchImage"].is_null());
        EXPECT_EQ(n["res_id"], 0);
        EXPECT_EQ(n["badgeNumber"], 1);
        EXPECT_EQ(n["hasAction"], true);
    }
}

// Scheduling cancels what is queued and resets the badge before it looks at the options. That is
// why a pass with both options off still empties the queue left by the pass before.
TEST_F(NotificationTest, OptionsOffOnlyCancelAndTogglesSave) {
    auto s = phone();
    energy(1, 5);
    int saves = 0;
    std::vector<std::string> written;
    auto& p = LocalNotificationManager::player();
    p.saveNow.install(qrxtest::wiringKey(), [&] { ++saves; });
    p.setOption.install(qrxtest::wiringKey(),
                        [&](const std::string& k, bool v) { written.push_back(k + (v ? "=1" : "=0")); });
    auto& m = LocalNotificationManager::getInstance();
    m.scheduleNotifications();
    m.toggleEnergy();
    m.toggleKalithReminder();
    EXPECT_EQ(saves, 2);
    // Both options start on, so one toggle each writes a 0, and each toggle asks for a save of its
    // own.
    EXPECT_EQ(written, (std::vector<std::string>{"mobile_ln_FULL_ENERGY_KEY=0", "mobile_ln_KALITH_REMINDER_KEY=0"}));
    m.scheduleNotifications();
    EXPECT_TRUE(s->queuedNotifications().empty());
    size_t cancels = 0, badges = 0;
    for (const auto& c : s->calls()) {
        // The comparison yields 0 or 1, so the sum counts matching calls. Two scheduling passes
        // give two of each.
        cancels += c.function == "localnotifications_cancelScheduledNotifications";
        badges += c.function == "localnotifications_setApplicationBadgeNumberToZero";
    }
    EXPECT_EQ(cancels, 2u);
    EXPECT_EQ(badges, 2u);
}

TEST_F(NotificationTest, BeforeStartUpCompletesNothingIsQueued) {
    auto s = phone();
    qrx::Global::initComplete = false;
    LocalNotificationManager::getInstance().scheduleNotifications();
    EXPECT_TRUE(s->queuedNotifications().empty());
    EXPECT_TRUE(counts.empty());
}

TEST_F(NotificationTest, ALaunchFromANotificationIsCountedByItsShortId) {
    struct Case {
        const char* id;
        const char* counted;
    };
    // The reminder's id 30d is counted as 30_days, while the energy notice has its own kind and no
    // short id. An unknown id falls back to the reminder kind with the short id left empty.
    for (const Case& c :
         {Case{"30d", "local_notif/inactivity_reminder/click/30_days"},
          Case{"energy", "local_notif/energy_full/click/"}, Case{"other", "local_notif/inactivity_reminder/click/"}}) {
        SCOPED_TRACE(c.id);
        // Each case needs a fresh manager, since the launch is handled once. The reset also drops
        // the clock, the flags and the hooks that the fixture set up, so they are put back below.
        platform::ProcessState::resetAll();
        clock = platform::Scheduler::installVirtual();
        qrx::Defines::IsRunOnDevice = true;
        qrx::Global::launchMode = qrx::Global::DIRECT_LAUNCH;
        counts.clear();
        visits.clear();
        auto& t = qrx::TrackHooks::get();
        t.count.install(qrxtest::wiringKey(),
                        [this](const std::string& n, const std::string& k, const std::string& p,
                               const std::string& cl) { counts.push_back(n + "/" + k + "/" + p + "/" + cl); });
        t.visit.install(qrxtest::wiringKey(),
                        [this](const std::string& ch, const std::string& a, bool) { visits.push_back(ch + "/" + a); });
        phone({{"launchNotification", {{"LNIDKey", c.id}}}});
        // Asking for the instance is enough to create the manager, which picks up the launch
        // notification; the time advanced next lets it be handled.
        LocalNotificationManager::getInstance();
        advance(100);
        EXPECT_EQ(qrx::Global::launchMode, qrx::Global::LN_LAUNCH);
        EXPECT_EQ(visits, (std::vector<std::string>{std::string("notif/") + c.id}));
        EXPECT_EQ(counts, (std::vector<std::string>{c.counted}));
    }
}

TEST_F(NotificationTest, OffTheDeviceNothingReachesTheKit) {
    qrx::Defines::IsRunOnDevice = false;
    EXPECT_FALSE(LocalNotificationManager::isAvailable());
    LocalNotificationManager::getInstance().scheduleNotifications();
    LocalNotificationManager::getInstance().cancelAllSchedule();
    EXPECT_FALSE(vek::AirVek::initialized());
    // The option still flips in memory without a device, so the setting works even where nothing
    // can be scheduled.
    LocalNotificationManager::getInstance().toggleEnergy();
    EXPECT_FALSE(LocalNotificationManager::getInstance().enableEnergy);
}
