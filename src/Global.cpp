/*
 * Defines the game's shared static state, picks the URL an asset loads from, and reconciles the
 * device and server copies of the saved options. In a merge, mergeOptions walks the keys of both
 * sides, asks findMergeFunction for a rule by name, and writes the one result back to both
 * objects. The rules lean on two small converters that accept loosely typed JSON, since a value
 * may be missing, a string, a number or a boolean. One rule also reads and clears recordHasLogin,
 * so merging can change global state. The initial values at the top are repeated in resetAll, and
 * the two lists must stay in step.
 */
#include "Global.h"

#include <cmath>
#include <map>
#include <set>

#include "Engine/Managers/AssetUrlManager.h"
#include "Game/Utils/UrlTransform.h"
#include "platform/core/Singleton.h"
#include "platform/core/Text.h"

namespace qrx {

using Json = Global::Json;

Game* Global::game = nullptr;
platform::Stage* Global::stage = nullptr;
std::shared_ptr<Player> Global::player;
std::string Global::loggedInUserId;
GameBoard* Global::gameBoard = nullptr;
std::shared_ptr<UI> Global::ui;
std::shared_ptr<Guide> Global::guide;
// Starts as an empty object, while serverData starts as JSON null; resetAll keeps that difference.
Json Global::guideData = Json::object();
std::shared_ptr<QLocalization::ILocalizer> Global::localizer;
std::shared_ptr<UIManager> Global::uiManager;
std::shared_ptr<StatsTrackingManager> Global::statsTrackingManager;
std::shared_ptr<ViralManager> Global::viralManager;
std::shared_ptr<MFSManager> Global::mfsManager;
std::shared_ptr<UrlTransform> Global::urlTransform;
std::shared_ptr<UserData> Global::userData_localDebug;
Json Global::serverData;
bool Global::testMode = false;
bool Global::localDebug = false;
bool Global::IS_QLIVE = false;
std::string Global::assetPrefix;
std::string Global::particlePrefix;
std::string Global::preferredLocale = "en_US";
bool Global::forceUncached = false;
std::string Global::versionPrefix;
uint32_t Global::perfTrackingRate = 0;
std::string Global::gameMode;
bool Global::staticBoardFlag = false;
bool Global::firstPlay = true;
bool Global::startIdle = true;
std::string Global::unlockPowerUp;
bool Global::pauseEnable = true;
bool Global::initComplete = false;
bool Global::oosTriggered = false;
bool Global::isQSCOpened = false;
bool Global::useAtfTexture = false;
bool Global::isDrillRuning = false;
int Global::preciousLevel = 1;
// One-shot flag: mobile_hasloginedFB_Function clears it when it reports the login.
bool Global::recordHasLogin = false;
double Global::stageClickedTime = 0;
int Global::POPUP_Y_POSITION = 50;
int Global::POPUP_Y_POSITION_IPHONE5 = 90;
double Global::startSessionTime = 0;
std::string Global::startSessionTimeFormat;
double Global::endSessionTime = 0;
std::string Global::endSessionTimeFormat;
int Global::sessionRound = 0;
int Global::launchMode = Global::DIRECT_LAUNCH;

namespace {
// Defined below the statics, so it is constructed after them and destroyed before them. The fields
// that resetAll touches therefore exist for this object's whole lifetime.
const platform::ProcessResetHook s_resetHook([] { Global::resetAll(); });

// Null, zero and the empty string are false. Any other string is true, even "0", and so are arrays
// and objects, even empty ones.
bool truthOf(const Json& v) {
    if (v.is_null()) return false;
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0.0;
    if (v.is_string()) return !v.get<std::string>().empty();
    return true;
}

double numberOf(const Json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) {
        // NaN is turned into 0 here because it would make the std::max comparison in the time
        // merge depend on argument order.
        const double d = platform::toNumber(v.get<std::string>());
        return std::isnan(d) ? 0.0 : d;
    }
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    return 0;
}
}  // namespace

// The prefix is joined to the path with no separator, so assetPrefix has to bring its own trailing
// slash if one is needed. Without an asset index the path itself is used. Whichever branch ran,
// the transform comes last, and it is skipped while urlTransform is null.
std::string Global::getURL(const std::string& path) {
    std::string url;
    if (localDebug || testMode) {
        url = assetPrefix + path;
    } else if (auto* index = engine::AssetUrlManager::instance()) {
        url = index->lookUpUrl(path, "Global.getURL");
    } else {
        url = path;
    }
    return urlTransform ? urlTransform->transFormUrl(url) : url;
}

void Global::showAddGoldAndCashDialog(int /*kind*/) {
    // The phone build has no host page.
}

// The result is a string, not a boolean: a remote true becomes "true", a missing remote becomes
// "false", and a remote 1 becomes "1" through dump. The local value plays no part.
Json Global::mobile_hasloginedFB_Function(const Json& /*local*/, const Json& remote) {
    // A recorded login wins over the remote value once. The next merge goes by the remote value
    // again.
    if (recordHasLogin) {
        recordHasLogin = false;
        return "true";
    }
    if (remote.is_null()) return "false";
    if (remote.is_string()) return remote;
    if (remote.is_boolean()) return remote.get<bool>() ? "true" : "false";
    return remote.dump();
}

// Keeps the later of the two times. A missing side counts as 0, so local "1500" with a null remote
// gives 1500.
Json Global::mobile_lastLoginedFB_Time_Function(const Json& local, const Json& remote) {
    const double a = numberOf(local), b = numberOf(remote);
    const double m = std::max(a, b);
    // Whole values are stored as integers so that they serialize as 1500 rather than 1500.0. The
    // limit lies below 2^53, where a double still holds every integer exactly, and keeps the cast
    // within int64_t range.
    if (m == std::floor(m) && std::fabs(m) < 9.0e15) return static_cast<int64_t>(m);
    return m;
}

// Always yields a real boolean, whatever types came in: null and 1 give true, null and null give
// false. Once either side is true, merging cannot turn the option off.
Json Global::syncMobileBoolValue(const Json& local, const Json& remote) { return truthOf(local) || truthOf(remote); }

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
    // Built on the first call. A new merge function needs an entry here as well, or mergeOptions
    // falls back to the device value for its key.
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
    // Option keys come without the suffix: "mobile_isPayer" finds "mobile_isPayer_Function".
    auto it = table.find(key + "_Function");
    return it == table.end() ? nullptr : it->second;
}

void Global::mergeOptions(Json& device, Json& server) {
    // Anything but an object, null included, is replaced by an empty object, so the key lookups
    // and writes below are valid on both sides.
    if (!device.is_object()) device = Json::object();
    if (!server.is_object()) server = Json::object();
    // The keys are copied out first because the loop below inserts into both objects, which would
    // invalidate iterators over them. Device keys come first, then those found only on the server,
    // each once.
    std::vector<std::string> keys;
    std::set<std::string> seen;
    for (auto& [k, v] : device.items())
        if (seen.insert(k).second) keys.push_back(k);
    for (auto& [k, v] : server.items())
        if (seen.insert(k).second) keys.push_back(k);
    for (const auto& k : keys) {
        // A key shorter than six characters simply compares unequal and is skipped.
        if (k.compare(0, 6, "mobile") != 0) continue;
        // The contains check matters: operator[] on a missing key would insert it. A missing side
        // reaches the merge function as null.
        const Json d = device.contains(k) ? device[k] : Json();
        const Json s = server.contains(k) ? server[k] : Json();
        Json merged;
        if (auto fn = findMergeFunction(k))
            merged = fn(d, s);
        else
            merged = d;
        // Both sides get the same value, so a key that was on one side only now exists on both.
        device[k] = merged;
        server[k] = merged;
    }
}

// Raw pointers are only cleared, not deleted, while shared pointers give up their reference. A
// field added to the class needs a line here too, with the same value as its definition above.
void Global::resetAll() {
    game = nullptr;
    stage = nullptr;
    player = nullptr;
    loggedInUserId.clear();
    gameBoard = nullptr;
    ui = nullptr;
    guide = nullptr;
    guideData = Json::object();
    localizer = nullptr;
    uiManager = nullptr;
    statsTrackingManager = nullptr;
    viralManager = nullptr;
    mfsManager = nullptr;
    urlTransform = nullptr;
    userData_localDebug = nullptr;
    serverData = Json();
    testMode = localDebug = IS_QLIVE = false;
    assetPrefix.clear();
    particlePrefix.clear();
    preferredLocale = "en_US";
    forceUncached = false;
    versionPrefix.clear();
    perfTrackingRate = 0;
    gameMode.clear();
    staticBoardFlag = false;
    firstPlay = true;
    startIdle = true;
    unlockPowerUp.clear();
    pauseEnable = true;
    initComplete = oosTriggered = isQSCOpened = useAtfTexture = isDrillRuning = false;
    preciousLevel = 1;
    recordHasLogin = false;
    stageClickedTime = 0;
    POPUP_Y_POSITION = 50;
    POPUP_Y_POSITION_IPHONE5 = 90;
    startSessionTime = endSessionTime = 0;
    startSessionTimeFormat.clear();
    endSessionTimeFormat.clear();
    sessionRound = 0;
    launchMode = DIRECT_LAUNCH;
}

}  // namespace qrx
