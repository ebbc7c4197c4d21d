/*
 * Turns two player options into queued device notifications and reports to tracking when they are
 * scheduled and clicked. The fixed table kSpecs drives the work: scheduleNotifications clears what
 * is pending, then builds and queues a record for each enabled entry. The short id inside a record
 * comes back when the user opens the notice, which is how opened knows what to count. Player
 * access goes through hooks, so installPlayer must have run before options, energy and saving
 * reach the real player.
 */
#include "Game/Managers/LocalNotificationManager.h"
#include "platform/codec/Json.h"

#include <cmath>

#include "Engine/GlobalEngine.h"
#include "Engine/Utils/Utilities.h"
#include "Game/Classes/Player.h"
#include "Game/Managers/QIDManager.h"
#include "QLocalization/ILocalizer.h"
#include "config/Defines.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "platform/events/Event.h"
#include "platform/native/ExtensionContext.h"
#include "platform/time/Scheduler.h"
#include "vek/AirVek.h"

namespace qrx {

using Json = nlohmann::json;

namespace {
// One kind of notice: its short id, the number handed to the device, the delay in seconds, the
// localisation key of its text, its sound and its tracking class. The energy entry has a delay of
// 0 because buildNotification works its time out from the player's energy.
struct Spec {
    const char* id;
    int notifId;
    int64_t after;
    const char* ticker;
    const char* sound;
    const char* cls;
};
const Spec kSpecs[] = {
    {"energy", 999, 0, "LN_Energy", "assets/sounds/ln_energy.mp3", ""},
    {"1d", 998, 86400, "LN_Reminder_1d", "assets/sounds/ln_kalithreminder.mp3", "24_hrs"},
    {"2d", 997, 172800, "LN_Reminder_2d", "assets/sounds/ln_kalithreminder.mp3", "48_hrs"},
    {"7d", 996, 604800, "LN_Reminder_7d", "assets/sounds/ln_kalithreminder.mp3", "7_days"},
    {"30d", 995, 2592000, "LN_Reminder_30d", "assets/sounds/ln_kalithreminder.mp3", "30_days"},
};
// Gives null for an id outside the table, so callers must test the result; ids also arrive from
// opened notifications.
const Spec* specOf(const std::string& id) {
    for (const auto& s : kSpecs)
        if (id == s.id) return &s;
    return nullptr;
}
// Energy is counted as "energy_full" with no class, while "2d" gives "inactivity_reminder" with
// "48_hrs". An id outside the table is still counted, as a reminder with an empty class.
void count(const std::string& shortId, const char* phylum) {
    const Spec* s = specOf(shortId);
    TrackHooks::get().count("local_notif", shortId == "energy" ? "energy_full" : "inactivity_reminder", phylum,
                            s && shortId != "energy" ? s->cls : "");
}
}  // namespace

LocalNotificationManager::PlayerHooks& LocalNotificationManager::player() {
    static PlayerHooks h;
    static const platform::ProcessResetHook resetHook([] { player() = PlayerHooks(); });
    return h;
}

void LocalNotificationManager::installPlayer(const platform::WiringKey& key) {
    auto& h = player();
    h.energy.install(key, [] { return Global::player ? Global::player->energy() : std::nan(""); });
    h.energyMax.install(key, [] { return Global::player ? Global::player->energyMax() : std::nan(""); });
    h.option.install(
        key, [](const std::string& k) { return Global::player ? Global::player->getNotificationOption(k) : true; });
    h.setOption.install(key, [](const std::string& k, bool v) {
        if (Global::player) Global::player->setNotificationOption(k, v);
    });
    // Raises saveModelNow just around triggerSave and then puts the former value back, so a caller
    // that had already set the flag finds it unchanged.
    h.saveNow.install(key, [] {
        if (!Global::player) return;
        auto& p = *Global::player;
        const bool keep = p.saveModelNow;
        p.saveModelNow = true;
        p.triggerSave();
        p.saveModelNow = keep;
    });
    // The value passes through JSON text because the hook and Player each name their own JSON
    // type; the setter below does the same in the other direction.
    h.objectOption.install(key, [](const std::string& k) {
        return Global::player ? Json::parse(Global::player->getObjectOption(k).dump()) : Json();
    });
    h.setObjectOption.install(key, [](const std::string& k, const Json& v) {
        if (Global::player) Global::player->setObjectOption(k, Player::Json::parse(v.dump()));
    });
    h.setStringOption.install(key, [](const std::string& k, const std::string& v) {
        if (Global::player) Global::player->setStringOption(k, v);
    });
}

LocalNotificationManager::LocalNotificationManager() { init(); }

bool LocalNotificationManager::isAvailable() { return Defines::IsRunOnDevice; }

int64_t LocalNotificationManager::nowSeconds() {
    return engine::Utilities::toInt64Checked(static_cast<double>(platform::Scheduler::current().clock().epochMs()) /
                                             1000.0);
}

// Reads the two options first and registers for opened notices second, so the switches are right
// even when AirVek has not been initialised. Off a device both switches keep their default of
// true.
void LocalNotificationManager::init() {
    if (!isAvailable()) return;
    enableEnergy = player().option(Defines::FULL_ENERGY_KEY);
    enableKalithReminder = player().option(Defines::KALITH_REMINDER_KEY);
    if (!vek::AirVek::initialized()) return;
    // The short id arrives by two routes: on iOS in a status event whose level is JSON text with a
    // "userinfo" object, elsewhere in a callback argument with a "data" object.
    if (Defines::getPlatform() == Defines::PLATFORM_IOS) {
        if (auto ext = vek::AirVek::ext())
            m_statusConn = ext->addEventListener(platform::StatusEvent::STATUS, [this](platform::Event& e) {
                auto* s = e.as<platform::StatusEvent>();
                if (!s || s->level.empty()) return;
                Json j = platform::Json::parseOrDiscarded<Json>(s->level);
                // Each shape is tested before it is read, so a status event with other content is
                // ignored and the string read cannot throw.
                if (j.is_object() && j.contains("userinfo") && j["userinfo"].is_object() &&
                    j["userinfo"].contains(LNIDKey) && j["userinfo"][LNIDKey].is_string())
                    opened(j["userinfo"][LNIDKey].get<std::string>());
            });
    } else {
        vek::AirVek::localNotifications().call("registerLocalNotificationCallback", Json::object(),
                                               [this](const Json& a) {
                                                   if (a.is_object() && a.contains("data") && a["data"].is_object() &&
                                                       a["data"].contains(LNIDKey) && a["data"][LNIDKey].is_string())
                                                       opened(a["data"][LNIDKey].get<std::string>());
                                               });
    }
}

void LocalNotificationManager::opened(const std::string& shortId) {
    Global::launchMode = Global::LN_LAUNCH;
    TrackHooks::get().visit("notif", shortId, true);
    count(shortId, "click");
}

// Returns null for an unknown id, without a localizer, or when no energy notice is due; queue
// relies on that null to skip the entry.
Json LocalNotificationManager::buildNotification(const std::string& shortId, int64_t now) const {
    const Spec* s = specOf(shortId);
    auto loc = engine::GlobalEngine::localizer;
    if (!s || !loc) return nullptr;
    // A reminder is due a fixed time after now: with now = 1000, "1d" gives 1000 + 86400 = 87400.
    int64_t at = now + s->after;
    if (shortId == "energy") {
        const double e = player().energy(), cap = player().energyMax();
        // Unknown energy (NaN) never passes the test, so no notice.
        if (!(e < cap)) return nullptr;
        // The wait covers the missing energy plus one more unit, and the notice comes a minute
        // after that. With energy 3 of 5 it is (5 - 3 + 1) = 3 regeneration periods plus 60
        // seconds. A negative wait yields no notice.
        const int64_t wait = engine::Utilities::toInt64Checked((cap - e + 1) * GameConfig::ENERGY_REG_SECONDS, -1);
        if (wait < 0) return nullptr;
        at = now + wait + 60;
    }
    const std::string ticker = loc->t("Main", s->ticker);
    // The id stored under LNIDKey in "userinfo" is what the iOS listener in init looks for, so the
    // key and its nesting must change in both places together.
    return Json{{"time", at},
                {"contentText", ticker},
                {"hasAction", true},
                {"alertAction", loc->t("Main", "LN_Alert_Action")},
                {"alertLaunchImage", nullptr},
                {"soundName", s->sound},
                {"badgeNumber", 1},
                {"userinfo", {{LNIDKey, s->id}}},
                {"titleText", loc->t("Main", "GameName")},
                {"tickerText", ticker},
                {"res_id", 0},
                {"notifId", s->notifId}};
}

// The schedule is counted after the null test, so an entry that was not queued is not reported as
// scheduled.
void LocalNotificationManager::queue(const std::string& shortId, int64_t now) {
    Json msg = buildNotification(shortId, now);
    if (msg.is_null()) return;
    vek::AirVek::localNotifications().call("queueLocalNotification", {{"msg", msg}});
    count(shortId, "schedule");
}

void LocalNotificationManager::scheduleNotifications() {
    if (!isAvailable() || !Global::initComplete || !vek::AirVek::initialized()) return;
    // Cancelling first keeps repeated calls from piling up duplicates. It also comes before the
    // localizer test, so without a localizer the old notices are cancelled and no new ones are
    // queued.
    cancelAllSchedule();
    if (!engine::GlobalEngine::localizer) return;
    // One time is shared by the whole batch, which keeps the reminders exactly spaced: "2d" falls
    // 86400 seconds after "1d".
    const int64_t now = nowSeconds();
    if (enableEnergy) queue("energy", now);
    if (enableKalithReminder)
        for (const char* id : {"1d", "2d", "7d", "30d"}) queue(id, now);
}

void LocalNotificationManager::cancelAllSchedule() {
    if (!isAvailable() || !vek::AirVek::initialized()) return;
    auto& f = vek::AirVek::localNotifications();
    f.call("cancelScheduledNotifications");
    // Each record asks for a badge of 1, so the badge is cleared along with the schedule.
    f.call("setApplicationBadgeNumberToZero");
}

// Stores and saves the new choice at once but leaves queued notices alone; the switch takes effect
// at the next scheduleNotifications.
void LocalNotificationManager::toggleEnergy() {
    enableEnergy = !enableEnergy;
    player().setOption(Defines::FULL_ENERGY_KEY, enableEnergy);
    player().saveNow();
}

void LocalNotificationManager::toggleKalithReminder() {
    enableKalithReminder = !enableKalithReminder;
    player().setOption(Defines::KALITH_REMINDER_KEY, enableKalithReminder);
    player().saveNow();
}

}  // namespace qrx
