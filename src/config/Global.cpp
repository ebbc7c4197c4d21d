/*
 * Turns asset paths into load addresses, asks the host page for its payment frame, and reconciles
 * the "mobile" options held by the device and the server. The merge walks the keys of both
 * objects, finds a rule by the key's name and writes one result to both sides. The rules depend on
 * their two arguments alone, except the login one, which also reads and clears a flag in the
 * shared static record.
 */
#include "config/Global.h"

#include <cmath>
#include <map>
#include <set>

#include "Engine/GlobalEngine.h"
#include "Engine/HostPage.h"
#include "Engine/Managers/AssetUrlManager.h"
#include "Engine/Model/BaseModel.h"
#include "Engine/Utils/LaunchFlag.h"
#include "config/UrlTransform.h"
#include "platform/core/Singleton.h"
#include "platform/core/Text.h"

namespace qrx {

using Json = Global::Json;

namespace {

/// The model's reading of a JSON value as a number, a non-number as 0.
double numberOf(const Json& v) {
    const double d = engine::ModelValue::toReal(v);
    // NaN must not reach std::max, whose result would then depend on the argument order.
    return std::isnan(d) ? 0.0 : d;
}
}  // namespace

std::string Global::getURL(const std::string& path) {
    std::string url;
    if (unhashedAssets()) {
        url = assetPrefix + path;
    } else if (auto* index = engine::AssetUrlManager::instance()) {
        // Without an index the path passes through unchanged; the transform below applies in all
        // three cases.
        url = index->lookUpUrl(path, "Global.getURL");
    } else {
        url = path;
    }
    return urlTransform ? urlTransform->transFormUrl(url) : url;
}

// The tab number sent is one above `kind`, so 0 sends show_tab=1.
void Global::showAddGoldAndCashDialog(int kind) {
    // The browser's payment frame on the asked tab (0: cash); nothing
    // happens without a page, as on the phone.
    if (!engine::HostPage::available()) return;
    (void)engine::GlobalEngine::callExternal(
        "callPaymentFrame", nlohmann::ordered_json::array({"buy-page&show_tab=" + std::to_string(kind + 1)}));
}

// The device value plays no part. A recorded login wins once, whatever the server holds, and is
// used up by the call; later merges rely on the server value. Booleans become the strings "true"
// and "false", and a number such as 1 becomes "1".
Json Global::mobile_hasloginedFB_Function(const Json& /*local*/, const Json& remote) {
    if (recordHasLogin) {
        recordHasLogin = false;
        return "true";
    }
    if (remote.is_null()) return "false";
    if (remote.is_string()) return remote;
    if (remote.is_boolean()) return remote.get<bool>() ? "true" : "false";
    return remote.dump();
}

Json Global::mobile_lastLoginedFB_Time_Function(const Json& local, const Json& remote) {
    const double a = numberOf(local), b = numberOf(remote);
    const double m = std::max(a, b);
    // Whole values are stored as integers: 1200 and 1500.0 merge to 1500. Below 9.0e15 a double
    // holds each whole number exactly and the cast fits; larger or infinite values stay doubles.
    if (m == std::floor(m) && std::fabs(m) < 9.0e15) return static_cast<int64_t>(m);
    return m;
}

// A flag true on either side stays true, so merging never clears one. The result is a JSON boolean
// whatever types came in.
Json Global::syncMobileBoolValue(const Json& local, const Json& remote) {
    return engine::LaunchFlag::countsAsTrue(local) || engine::LaunchFlag::countsAsTrue(remote);
}

Json Global::mobile_has_paid_pw_slot_Function(const Json& l, const Json& r) { return syncMobileBoolValue(l, r); }
Json Global::mobile_has_android_paid_Function(const Json& l, const Json& r) { return syncMobileBoolValue(l, r); }
Json Global::mobile_has_seen_freeDrill_tip_Function(const Json& l, const Json& r) { return syncMobileBoolValue(l, r); }
Json Global::mobile_has_got_free_drill_Function(const Json& l, const Json& r) { return syncMobileBoolValue(l, r); }
Json Global::mobile_seen_intro_lava_Function(const Json& l, const Json& r) { return syncMobileBoolValue(l, r); }
Json Global::mobile_seen_intro_iron_Function(const Json& l, const Json& r) { return syncMobileBoolValue(l, r); }
Json Global::mobile_seen_intro_friend_Function(const Json& l, const Json& r) { return syncMobileBoolValue(l, r); }
Json Global::mobile_isPayer_Function(const Json& l, const Json& r) { return syncMobileBoolValue(l, r); }
Json Global::mobile_fbHasRecordInstall_Function(const Json& l, const Json& r) { return syncMobileBoolValue(l, r); }

Global::MergeFunction Global::findMergeFunction(const std::string& key) {
    static const std::map<std::string, MergeFunction> table = {
        {"mobile_hasloginedFB_Function", &mobile_hasloginedFB_Function},
        {"mobile_lastLoginedFB_Time_Function", &mobile_lastLoginedFB_Time_Function},
        {"mobile_has_paid_pw_slot_Function", &mobile_has_paid_pw_slot_Function},
        {"mobile_has_android_paid_Function", &mobile_has_android_paid_Function},
        {"mobile_has_seen_freeDrill_tip_Function", &mobile_has_seen_freeDrill_tip_Function},
        {"mobile_has_got_free_drill_Function", &mobile_has_got_free_drill_Function},
        {"mobile_seen_intro_lava_Function", &mobile_seen_intro_lava_Function},
        {"mobile_seen_intro_iron_Function", &mobile_seen_intro_iron_Function},
        {"mobile_seen_intro_friend_Function", &mobile_seen_intro_friend_Function},
        {"mobile_isPayer_Function", &mobile_isPayer_Function},
        {"mobile_fbHasRecordInstall_Function", &mobile_fbHasRecordInstall_Function},
    };
    // "mobile_isPayer" finds "mobile_isPayer_Function"; a new rule takes effect only once it is in
    // the table.
    auto it = table.find(key + "_Function");
    return it == table.end() ? nullptr : it->second;
}

void Global::mergeOptions(Json& device, Json& server) {
    if (!device.is_object()) device = Json::object();
    if (!server.is_object()) server = Json::object();
    // Keys are gathered first because the writes below can insert into both objects, which would
    // invalidate a running iteration.
    std::vector<std::string> keys;
    std::set<std::string> seen;
    for (auto& [k, v] : device.items())
        if (seen.insert(k).second) keys.push_back(k);
    for (auto& [k, v] : server.items())
        if (seen.insert(k).second) keys.push_back(k);
    for (const auto& k : keys) {
        if (k.compare(0, 6, "mobile") != 0) continue;
        // The contains test keeps operator[] from inserting a null entry for a missing key.
        const Json d = device.contains(k) ? device[k] : Json();
        const Json s = server.contains(k) ? server[k] : Json();
        Json merged;
        if (auto fn = findMergeFunction(k))
            merged = fn(d, s);
        else
            merged = d;
        device[k] = merged;
        server[k] = merged;
    }
}

// Assigning into the existing record keeps Global's reference fields bound to it. Shared pointers
// drop their hold, while raw pointers are only nulled.
void Global::resetAll() { s_values = GlobalValues(); }

}  // namespace qrx
