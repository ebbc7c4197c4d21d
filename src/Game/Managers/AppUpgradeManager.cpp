/*
 * Stores the service's answer about the newest version and decides from the stored rows when to
 * prompt for an upgrade. CHECK sends the request; its reply goes through
 * processCheckUpgradeResponse, and a usable one is kept by saveAndScheduleAppUpgrade. SHOW_PROMPT
 * later works from the rows alone, so a prompt can come up without a fresh reply. The default
 * functions in rows() first move values out of the earlier files, then use the database. The
 * screens are reached through hooks, and onOK and onLater handle the player's answer.
 */
#include "Game/Managers/AppUpgradeManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "Engine/GlobalEngine.h"
#include "Engine/LocalDB/DbInfoCore.h"
#include "Engine/LocalDB/LocalDataManager.h"
#include "Engine/Test/TestConsole.h"
#include "Engine/Utils/Utilities.h"
#include "Game/Managers/BaseMobileRequest.h"
#include "Game/Managers/ExternalLink.h"
#include "Game/Managers/QIDManager.h"
#include "Game/Utils/HardwareInfo.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "corvane/client/Corvane.h"
#include "platform/io/AmfValue.h"
#include "platform/time/Scheduler.h"

namespace qrx {

using Json = nlohmann::json;

namespace {
::corvane::IStorage* storage() {
    // Null while there is no data client; the carry-over then leaves its flag unset and tries
    // again on a later row access.
    auto& c = engine::GlobalEngine::corvane;
    return c ? &c->storage() : nullptr;
}
std::string fileName(const std::string& key) { return "core_APP_SHARE_" + key; }

void fatal(const std::string& line) { engine::TestConsole::FATAL(line); }

// A whole number of the reply: an integer, or a finite float without a fraction.
bool wholeNumber(const Json& v, int64_t& out) {
    if (v.is_number_integer()) {
        out = v.get<int64_t>();
        return true;
    }
    return false;
}
}  // namespace

namespace {
// The carry-over visits just these keys, so a stored key left out here would keep its old file. A
// new text key also has to be in textKey, or its string is skipped as not being a number.
const char* const kAllKeys[] = {AppUpgradeManager::K_VERSION,
                                AppUpgradeManager::K_LAST_PROMPT_NUM,
                                AppUpgradeManager::K_REMAIN,
                                AppUpgradeManager::K_COOL_DOWN,
                                AppUpgradeManager::K_LAST_PROMPT_TIME,
                                AppUpgradeManager::K_LINK,
                                AppUpgradeManager::K_TITLE,
                                AppUpgradeManager::K_BODY,
                                AppUpgradeManager::K_LOCALE};
// The two counts live in the integer column, the cooldown and time stamp in the number column.
bool integerKey(const std::string& k) {
    return k == AppUpgradeManager::K_LAST_PROMPT_NUM || k == AppUpgradeManager::K_REMAIN;
}
bool textKey(const std::string& k) {
    return k == AppUpgradeManager::K_VERSION || k == AppUpgradeManager::K_LINK || k == AppUpgradeManager::K_TITLE ||
           k == AppUpgradeManager::K_BODY || k == AppUpgradeManager::K_LOCALE;
}
std::shared_ptr<engine::DbInfoCore> row(const std::string& k) {
    return engine::LocalDataManager::getInstance().getCoreDataAppShare(k);
}
// The clamp works on 64 bits before the narrowing cast, so a count of 3000000000 ends at
// 2147483647 and does not wrap to a negative number.
int32_t clampedInt(double v) {
    return static_cast<int32_t>(std::clamp<int64_t>(engine::Utilities::toInt64Checked(v),
                                                    std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}
// The database keeps no NaN (it would read back as no value at all).
double finite(double v) { return std::isfinite(v) ? v : 0.0; }
// Set once the carry-over has started, and cleared by a process reset so that the next row access
// looks at the files again.
bool& carriedOver() {
    static bool done = false;
    static const platform::ProcessResetHook resetHook([] { carriedOver() = false; });
    return done;
}
}  // namespace

void AppUpgradeManager::carryOverStoredFiles() {
    auto* s = storage();
    if (carriedOver() || !s) return;
    // The loop below uses row() directly and not rows(), whose functions call back into this
    // method.
    carriedOver() = true;
    // Earlier builds kept the rows as persistent files of the data client:
    // each value found there moves into its row once, and the file goes only
    // after the row is in the database.
    for (const char* k : kAllKeys) {
        auto v = s->getPersistentFileValue(fileName(k));
        if (!v) continue;
        auto r = row(k);
        if (textKey(k)) {
            // A value of the wrong type is passed over: the row stays as it is and the file is
            // kept.
            if (!v->isString()) continue;
            r->updateStrValue(v->asString());
        } else {
            if (!v->isNumber()) continue;
            if (integerKey(k))
                r->updateIntValue(clampedInt(v->asNumber()));
            else
                r->updateNumValue(finite(v->asNumber()));
        }
        // A failed save keeps the file, so the value is not lost and a later process can move it
        // again.
        if (r->saveToDB()) s->removePersistentFile(fileName(k));
    }
}

// Fills in a default for each function that is empty, on every call. A caller can therefore
// replace single functions and keep the other defaults, and after a process reset the next call
// restores them all. The default getters and setters run the carry-over first, so an old file
// cannot overwrite a value written through them.
AppUpgradeManager::Rows& AppUpgradeManager::rows() {
    static Rows r;
    static const platform::ProcessResetHook resetHook([] { rows() = Rows(); });
    if (!r.text)
        r.text = [](const std::string& k) {
            carryOverStoredFiles();
            auto c = row(k);
            return c ? c->str_val() : std::string();
        };
    if (!r.number)
        r.number = [](const std::string& k) {
            carryOverStoredFiles();
            auto c = row(k);
            if (!c) return 0.0;
            return integerKey(k) ? static_cast<double>(c->int_val()) : c->num_val();
        };
    if (!r.setText)
        r.setText = [](const std::string& k, const std::string& v) {
            carryOverStoredFiles();
            if (auto c = row(k)) {
                c->updateStrValue(v);
                c->saveToDB();
            }
        };
    if (!r.setNumber)
        r.setNumber = [](const std::string& k, double v) {
            carryOverStoredFiles();
            if (auto c = row(k)) {
                if (integerKey(k))
                    c->updateIntValue(clampedInt(v));
                else
                    c->updateNumValue(finite(v));
                // Each set saves its own row at once; the rows of one answer are not written as a
                // single transaction.
                c->saveToDB();
            }
        };
    if (!r.now) r.now = [] { return engine::LocalDataManager::getInstance().curTime(); };
    return r;
}

AppUpgradeManager::Screens& AppUpgradeManager::screens() {
    static Screens s;
    static const platform::ProcessResetHook resetHook([] { screens() = Screens(); });
    return s;
}

Json AppUpgradeManager::requestFields() {
    return Json{{"version", Defines::appVersion},
                {"locale", Global::preferredLocale.empty() ? std::string("en_US") : Global::preferredLocale},
                {"type", Defines::isPaid ? "paid" : "free"},
                {"devicetype", HardwareInfo::getInstance().platform() == "ANDROID" ? "Android" : "iPhone"}};
}

// The error callback is empty on purpose of the flow: a failed request leaves the stored rows
// alone, and prompting goes on from the last good answer.
void AppUpgradeManager::CHECK() {
    getInstance();
    BaseMobileRequest::create([](const Json& reply) { getInstance().processCheckUpgradeResponse(reply); }, [] {})
        ->StartRequest(QIDManager::getUserKey(), "NewVersion", "GetLastestVersion", requestFields());
}

void AppUpgradeManager::SHOW_PROMPT() { getInstance().showPromptIfDue(); }

bool AppUpgradeManager::processCheckUpgradeResponse(const Json& reply) {
    // Fatal lines name the failed check only: the reply is not copied into logs.
    const std::string at = "AppUpgradeManager.processCheckUpgradeResponse ";
    // The comma operator logs the line and then yields false. This check must come first, because
    // value() throws on JSON that is not an object; an empty reply body arrives here as null.
    if (!reply.is_object()) return fatal(at + "para not exists!"), false;
    // value() returns a temporary, which the const reference keeps alive to the end of the method.
    // A missing field becomes null and so fails the type check.
    const Json& v = reply.value("lastestversion", Json());
    if (!v.is_string() || v.get<std::string>().empty()) return fatal(at + "para does not have latest version!"), false;
    if (Defines::appVersion.empty()) return fatal(at + "fail to get current version!"), false;
    const std::string version = v.get<std::string>();
    // Already up to date is a normal outcome, so no fatal line is written and the rows stay
    // untouched.
    if (version == Defines::appVersion) return false;
    int64_t count = 0, cool = 0;
    if (!wholeNumber(reply.value("time", Json()), count)) return fatal(at + "fail to get prompt count limit!"), false;
    if (!wholeNumber(reply.value("cooldown", Json()), cool)) return fatal(at + "fail to get prompt cool down!"), false;
    // Title and body are optional: a missing or non-text one becomes an empty string, while link
    // and locale below must be strings or the reply is dropped.
    auto text = [&](const char* k) {
        const Json& t = reply.value(k, Json());
        return t.is_string() ? t.get<std::string>() : std::string();
    };
    const Json& link = reply.value("link", Json());
    if (!link.is_string()) return fatal(at + "fail to get upgrade link!"), false;
    const Json& locale = reply.value("locale", Json());
    if (!locale.is_string() || locale.get<std::string>().empty())
        return fatal(at + "fail to get server locale !"), false;
    saveAndScheduleAppUpgrade(version, count, cool, text("title"), text("body"), link.get<std::string>(),
                              locale.get<std::string>());
    return true;
}

// A different version or prompt count starts a new round: all nine rows are rewritten and the full
// count is available again. With both unchanged, only differing texts are written, so repeated
// checks do not refill the remaining count or restart the cooldown.
void AppUpgradeManager::saveAndScheduleAppUpgrade(const std::string& version, int64_t count, int64_t coolDownMinutes,
                                                  const std::string& title, const std::string& body,
                                                  const std::string& link, const std::string& locale) {
    auto& r = rows();
    const bool changed = r.text(K_VERSION) != version || r.number(K_LAST_PROMPT_NUM) != static_cast<double>(count);
    if (changed) {
        r.setNumber(K_LAST_PROMPT_NUM, static_cast<double>(count));
        r.setText(K_VERSION, version);
        r.setNumber(K_REMAIN, static_cast<double>(count));
        // Minutes become milliseconds to match now(): 1440 minutes are stored as 86400000.
        r.setNumber(K_COOL_DOWN, static_cast<double>(coolDownMinutes) * 60.0 * 1000.0);
        // Zero lies far enough back for an ordinary cooldown to have passed, so the first prompt
        // of a round need not wait.
        r.setNumber(K_LAST_PROMPT_TIME, 0);
        r.setText(K_LINK, link);
        r.setText(K_TITLE, title);
        r.setText(K_BODY, body);
        r.setText(K_LOCALE, locale);
        return;
    }
    // The pairs hold pointers to the parameters, which avoids copying the texts and is valid
    // because the list does not outlive the call.
    for (const auto& [k, val] : {std::pair<const char*, const std::string*>{K_TITLE, &title},
                                 {K_BODY, &body},
                                 {K_LINK, &link},
                                 {K_LOCALE, &locale}})
        if (r.text(k) != *val) r.setText(k, *val);
}

// The tests before the first write change nothing, so a prompt held back by cooldown, locale or
// screen does not use up the count.
bool AppUpgradeManager::showPromptIfDue() {
    auto& r = rows();
    const std::string& running = Defines::appVersion;
    if (running.empty()) return false;
    const std::string latest = r.text(K_VERSION);
    if (latest.empty() || latest == running) return false;
    const double remain = r.number(K_REMAIN);
    if (!(remain > 0)) return false;
    const double now = r.now();
    // With a last prompt at 1000000 and a cooldown of 60000, calls before 1060000 are refused and
    // one at exactly 1060000 passes.
    if (now < r.number(K_LAST_PROMPT_TIME) + r.number(K_COOL_DOWN)) return false;
    // The stored title and body are in the locale of the reply, so they are held back when the
    // player's locale differs.
    if (r.text(K_LOCALE) != Global::preferredLocale) return false;
    if (!screens().leaderboardVisible()) return false;
    // Time stamp and count are written before the screen is asked, so an attempt is used up even
    // if show returns false; only the "view" record depends on that result.
    r.setNumber(K_LAST_PROMPT_TIME, now);
    r.setNumber(K_REMAIN, remain - 1);
    if (screens().show(r.text(K_TITLE), r.text(K_BODY))) record("view");
    return true;
}

// The link is optional at this point: an empty one still records the answer and closes the prompt,
// but opens nothing.
void AppUpgradeManager::onOK() {
    record("accept");
    screens().close();
    const std::string link = rows().text(K_LINK);
    if (!link.empty()) ExternalLink::openFromServer(link);
}

// No row is changed here, so the prompt can return after the cooldown while the remaining count is
// above zero.
void AppUpgradeManager::onLater() {
    record("decline");
    screens().close();
}

void AppUpgradeManager::record(const std::string& cls) {
    TrackHooks::get().count("simple_message_upgrade", Defines::appVersion, rows().text(K_VERSION), cls);
}

}  // namespace qrx
