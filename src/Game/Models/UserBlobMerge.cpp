#include "Game/Models/UserBlobMerge.h"
#include "Game/Test/TestCodes.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "Engine/GlobalEngine.h"
#include "Engine/HostPage.h"
#include "Engine/Model/BaseModel.h"
#include "Engine/Model/ModelManager.h"
#include "Game/Classes/Player.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Managers/PlayerManager.h"
#include "Game/Models/UserData.h"
#include "config/Defines.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "corvane/client/Storage.h"
#include "platform/codec/Json.h"

namespace qrx {

namespace {
using Json = nlohmann::ordered_json;
using engine::ModelValue;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The merge works on plain copies and holds no reference into a tree while
// it adds keys to it: an insert may move every value of an ordered object.
Json objectOr(const Json& v) { return v.is_object() ? v : Json::object(); }

// A number, or a text that is wholly one ("800"); NaN otherwise.
double numberOf(const Json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s.empty()) return NaN;
        char* end = nullptr;
        const double d = std::strtod(s.c_str(), &end);
        if (end && *end == '\0' && std::isfinite(d)) return d;
    }
    return NaN;
}
double keyOf(const Json& player, const char* key) {
    const Json k = objectOr(player.value("keyGameData", Json()));
    return k.contains(key) ? numberOf(k[key]) : NaN;
}
// Key values live in "keyGameData", mirrored at the top level of the player.
void setKey(Json& player, const char* key, double v) {
    Json k = objectOr(player.value("keyGameData", Json()));
    k[key] = v;
    player["keyGameData"] = std::move(k);
    player[key] = v;
}
int treasureOf(const Json& player) {
    const Json items = objectOr(player.value("usableGameItems", Json()));
    const Json c = objectOr(items.value("collectables", Json()));
    return c.contains("treasure1") ? ModelValue::toInt(c["treasure1"]) : 0;
}
void setTreasure(Json& player, int t) {
    Json items = objectOr(player.value("usableGameItems", Json()));
    Json c = objectOr(items.value("collectables", Json()));
    c["treasure1"] = t;
    items["collectables"] = std::move(c);
    player["usableGameItems"] = std::move(items);
}
bool flagOf(const Json& root, const char* key) { return ModelValue::toFlag(root.value(key, Json(false))); }
int levelFor(const MergeRules& rules, double xp) {
    return rules.levelOf ? rules.levelOf(ModelValue::toInt(Json(xp))) : -1;
}

std::vector<std::string> keysOf(const Json& first, const Json& second) {
    std::vector<std::string> keys;
    for (auto it = first.begin(); it != first.end(); ++it) keys.push_back(it.key());
    for (auto it = second.begin(); it != second.end(); ++it)
        if (!first.contains(it.key())) keys.push_back(it.key());
    return keys;
}

void mergeOptions(Json& lp, Json& sp, const MergeRules& rules) {
    Json lo = objectOr(lp.value("options", Json()));
    Json so = objectOr(sp.value("options", Json()));
    for (const auto& k : keysOf(lo, so)) {
        if (k.rfind("mobile", 0) != 0) continue;
        const Json l = lo.contains(k) ? lo[k] : Json();
        const Json s = so.contains(k) ? so[k] : Json();
        std::optional<Json> merged = rules.mergeOption ? rules.mergeOption(k, l, s) : std::nullopt;
        // Without a rule the local value wins; a key only the server holds
        // keeps the server's value rather than vanishing.
        if (!merged) merged = lo.contains(k) ? l : s;
        lo[k] = *merged;
        so[k] = *merged;
    }
    lp["options"] = std::move(lo);
    sp["options"] = std::move(so);
}

void mergeAchievements(Json& lp, Json& sp) {
    Json la = objectOr(lp.value("achievementData", Json()));
    Json sa = objectOr(sp.value("achievementData", Json()));
    for (const auto& k : keysOf(la, sa)) {
        Json l = la.contains(k) && la[k].is_object() ? la[k] : Json();
        Json s = sa.contains(k) && sa[k].is_object() ? sa[k] : Json();
        if (l.is_null()) l = s.is_null() ? Json::object() : s;
        if (s.is_null()) s = l;
        Json out = Json::object();
        const bool lh = l.contains("progress"), sh = s.contains("progress");
        out["progress"] = lh && sh ? std::max(ModelValue::toReal(l["progress"]), ModelValue::toReal(s["progress"]))
                          : lh     ? ModelValue::toReal(l["progress"])
                          : sh     ? ModelValue::toReal(s["progress"])
                                   : 0.0;
        const bool lc = l.contains("collected"), sc = s.contains("collected");
        out["collected"] = lc && sc ? ModelValue::toFlag(l["collected"]) || ModelValue::toFlag(s["collected"])
                           : lc     ? ModelValue::toFlag(l["collected"])
                           : sc     ? ModelValue::toFlag(s["collected"])
                                    : false;
        la[k] = out;
        sa[k] = out;
    }
    lp["achievementData"] = std::move(la);
    sp["achievementData"] = std::move(sa);
}

std::vector<std::string> textList(const Json& v) {
    std::vector<std::string> out;
    if (v.is_array())
        for (const auto& e : v)
            if (e.is_string()) out.push_back(e.get<std::string>());
    return out;
}

// A stamp is "device.N", N counting up on each device: a copy that shows
// N has every earlier upload of that device too (each upload carries the
// parts of the earlier ones not seen landed), so one stamp a device is kept.
std::pair<std::string, int64_t> stampOf(const std::string& rev) {
    const auto dot = rev.rfind('.');
    if (dot == std::string::npos || dot + 1 >= rev.size()) return {rev, -1};
    char* end = nullptr;
    errno = 0;
    const long long n = std::strtoll(rev.c_str() + dot + 1, &end, 10);
    if (errno != 0 || !end || *end != '\0' || n < 0) return {rev, -1};
    return {rev.substr(0, dot), n};
}
bool stampLanded(const std::string& rev, const std::vector<std::string>& serverRevisions) {
    if (rev.empty()) return false;
    const auto [device, n] = stampOf(rev);
    for (const auto& s : serverRevisions) {
        if (s == rev) return true;
        const auto [sd, sn] = stampOf(s);
        if (n >= 0 && sn >= n && sd == device) return true;
    }
    return false;
}
// The newest stamp of each device, in the order they were last added; the
// oldest devices go past the bound.
void keepNewestPerDevice(std::vector<std::string>& revs) {
    std::vector<std::string> kept;
    for (auto it = revs.rbegin(); it != revs.rend(); ++it) {
        const auto [device, n] = stampOf(*it);
        bool covered = false;
        for (auto& k : kept) {
            const auto [kd, kn] = stampOf(k);
            if (k == *it || (n >= 0 && kn >= 0 && kd == device)) {
                if (n > kn) k = *it;
                covered = true;
                break;
            }
        }
        if (!covered) kept.push_back(*it);
    }
    std::reverse(kept.begin(), kept.end());
    if (kept.size() > SaveLedger::DEVICES_KEPT) kept.erase(kept.begin(), kept.end() - SaveLedger::DEVICES_KEPT);
    revs = std::move(kept);
}

// The parts of earlier uploads that the service's copy does not show landed
// stay in flight: each goes with the next upload under its own stamp, so it
// counts once whether the earlier upload lands late or the next one lands.
void settleInFlight(SaveLedger& l, const std::vector<std::string>& serverRevisions) {
    auto landed = [&](const std::string& rev) { return stampLanded(rev, serverRevisions); };
    std::vector<SaveLedger::Part> parts = l.carried;
    CounterSet own = l.inFlight;
    for (const auto& p : l.carried)
        for (size_t i = 0; i < own.v.size(); ++i) own.v[i] -= p.counters.v[i];
    if (!own.empty()) parts.push_back({l.inFlightRevision, own});
    l.clearInFlight();
    for (auto& p : parts) {
        if (landed(p.revision)) continue;
        // A part without a stamp never left the device.
        if (p.revision.empty())
            l.pending.addAll(p.counters);
        else
            l.carried.push_back(std::move(p));
    }
}

// Every change not yet in the service's copy: pending and carried.
CounterSet unmerged(const SaveLedger& l) {
    CounterSet c = l.pending;
    for (const auto& p : l.carried) c.addAll(p.counters);
    return c;
}

// Moves the pending changes onto this upload, stamps them, and stamps the
// copy with every carried part too.
void stampUpload(SaveLedger& l, std::vector<std::string>& serverRevisions) {
    const CounterSet own = l.pending;
    l.pending = CounterSet{};
    l.inFlight = own;
    for (const auto& p : l.carried) {
        l.inFlight.addAll(p.counters);
        if (std::find(serverRevisions.begin(), serverRevisions.end(), p.revision) == serverRevisions.end())
            serverRevisions.push_back(p.revision);
    }
    if (!own.empty()) {
        l.inFlightRevision =
            (l.device.empty() ? std::string("device") : l.device) + "." + std::to_string(l.nextRevision++);
        serverRevisions.push_back(l.inFlightRevision);
    }
    keepNewestPerDevice(serverRevisions);
}

// Applied delta ids are kept on both sides; the device's own come last, as
// the newest, so trimming the list to its bound never drops a recent one.
void joinApplied(SaveLedger& l, Json& srv) {
    std::vector<std::string> joined;
    for (const auto& id : textList(srv.value(UserBlobMerge::APPLIED_KEY, Json())))
        if (!l.hasApplied(id) && std::find(joined.begin(), joined.end(), id) == joined.end()) joined.push_back(id);
    joined.insert(joined.end(), l.applied.begin(), l.applied.end());
    if (joined.size() > SaveLedger::APPLIED_KEPT) joined.erase(joined.begin(), joined.end() - SaveLedger::APPLIED_KEPT);
    l.applied = std::move(joined);
    srv[UserBlobMerge::APPLIED_KEY] = l.applied;
}

// The two copies as the merge cases see them: the live record and the
// service's copy, each with its player object taken out to work on.
struct Copies {
    Json lroot, srv;
    Json lp, sp;
    Json sflags;
    std::vector<std::string> revs;
    bool localNew = false;
    std::optional<bool> serverNew;
};

// An administrator's copy wins, counted changes included.
void adminCopyWins(Copies& c, MergeResult& r, bool signedIn, const MergeRules& rules) {
    c.sflags.erase("admin_modified");
    if (signedIn) {
        r.ledger.pending = CounterSet{};
        r.ledger.clearInFlight();
    }
    c.sp["flags"] = c.sflags;
    c.localNew = flagOf(c.srv, "is_new");
    c.lp["keyGameData"] = c.sp["keyGameData"];
    for (const char* key : {"energyMax", "flags", "gameLevels", "lastDepth", "usableGameItems", "options"})
        c.lp[key] = c.sp.contains(key) ? c.sp[key] : Json();
    const int level = levelFor(rules, keyOf(c.lp, "xp"));
    setKey(c.lp, "level", level);
    setKey(c.sp, "level", level);
    r.localKeys = {"keyGameData", "energyMax", "flags", "gameLevels", "lastDepth", "usableGameItems", "options"};
    r.hud = true;
}

// The first merge under this user id: the larger value of each side wins.
void firstSync(Copies& c, MergeResult& r, const MergeRules& rules) {
    r.notes.push_back({keyOf(c.sp, "maxScore"), keyOf(c.lp, "maxScore"), "First Time Before Sync"});
    c.sflags["firstsyn"] = false;
    c.sp["flags"] = c.sflags;
    const int t = std::max(treasureOf(c.sp), treasureOf(c.lp));
    setTreasure(c.sp, t);
    const Json skgd = c.sp["keyGameData"];
    for (const char* key : {"gold", "cash", "cash_paid_left", "gold_paid_left", "xp"}) {
        const double sv = skgd.contains(key) && skgd[key].is_null() ? 0 : keyOf(c.sp, key);
        const double lv = keyOf(c.lp, key);
        if (std::isnan(sv) || lv > sv)
            setKey(c.sp, key, lv);
        else
            setKey(c.lp, key, sv);
    }
    const int level = levelFor(rules, keyOf(c.lp, "xp"));
    setKey(c.lp, "level", level);
    setTreasure(c.lp, t);
    setKey(c.sp, "level", level);
    r.hud = true;
}

// A later merge: the service's values plus the changes not yet in them.
void laterSync(Copies& c, MergeResult& r, const MergeRules& rules) {
    const double serverBest = keyOf(c.sp, "maxScore"), localBest = keyOf(c.lp, "maxScore");
    if (localBest > serverBest) r.notes.push_back({serverBest, localBest, "Ordinary Local->Server Before Sync"});
    r.notes.push_back({serverBest, localBest, "Ordinary Server->Local Before Sync"});
    const std::pair<const char*, const char*> sums[] = {
        {"gold", "gold"}, {"cash", "cash"}, {"cash_paid_left", "cashPaid"}, {"gold_paid_left", "goldPaid"}};
    const CounterSet changes = unmerged(r.ledger);
    for (const auto& [key, name] : sums) {
        const double sv = keyOf(c.sp, key);
        // A balance the copy cannot tell: the device's, which already holds
        // its changes (0 plus the changes would wipe the rest).
        double v = std::isnan(sv) ? keyOf(c.lp, key) : sv + static_cast<double>(changes.get(name));
        if (std::isnan(v)) v = static_cast<double>(changes.get(name));
        setKey(c.sp, key, v < 0 ? 0 : v);
    }
    const double sx = keyOf(c.sp, "xp");
    const double lx = keyOf(c.lp, "xp");
    setKey(c.sp, "xp", !std::isnan(sx) && (std::isnan(lx) || sx > lx) ? sx : lx);
    setKey(c.sp, "level", levelFor(rules, keyOf(c.sp, "xp")));
    const int64_t t = std::max<int64_t>(0, changes.get("emerald") + treasureOf(c.sp));
    setTreasure(c.sp, static_cast<int>(t));
    for (const char* key : {"gold", "cash", "xp"})
        if (keyOf(c.lp, key) != keyOf(c.sp, key)) r.hud = true;
    if (treasureOf(c.lp) != t) r.hud = true;
    for (const char* key : {"gold", "cash", "cash_paid_left", "gold_paid_left", "xp"})
        setKey(c.lp, key, keyOf(c.sp, key));
    const int level = levelFor(rules, keyOf(c.lp, "xp"));
    setKey(c.lp, "level", level);
    setTreasure(c.lp, static_cast<int>(t));
    setKey(c.sp, "level", level);
}

void signedInSync(Copies& c, MergeResult& r, const MergeRules& rules) {
    r.localKeys = {"keyGameData", "usableGameItems", "options", "achievementData"};
    settleInFlight(r.ledger, c.revs);
    const bool isNew = c.localNew && flagOf(c.srv, "is_new");
    c.serverNew = isNew;
    c.localNew = isNew;
    if (!c.sflags.contains("firstsyn"))
        firstSync(c, r, rules);
    else
        laterSync(c, r, rules);
    mergeOptions(c.lp, c.sp, rules);
    mergeAchievements(c.lp, c.sp);
    stampUpload(r.ledger, c.revs);
}

// An anonymous player's copy takes the device's values.
void anonymousSync(Copies& c) {
    c.sp["keyGameData"] = c.lp.value("keyGameData", Json::object());
    for (const char* key : PlayerData::KEY_GAME_DATA_LIST) c.sp[key] = Json(keyOf(c.lp, key));
    c.sp["usableGameItems"] = c.lp.value("usableGameItems", Json());
    c.serverNew = c.localNew;
    c.sp["options"] = c.lp.value("options", Json());
    c.sp["achievementData"] = c.lp.value("achievementData", Json());
}

// No copy on the service: the live record becomes it.
void noServerCopy(bool signedIn, const Json& lroot, MergeResult& r) {
    Json copy = lroot;
    if (signedIn) {
        Json p = objectOr(copy.value("player", Json()));
        Json f = objectOr(p.value("flags", Json()));
        f["firstsyn"] = false;
        p["flags"] = std::move(f);
        copy["player"] = std::move(p);
        // The copy holds every counted change: settle them like any merge.
        std::vector<std::string> revs;
        settleInFlight(r.ledger, revs);
        stampUpload(r.ledger, revs);
        if (!revs.empty()) copy[UserBlobMerge::REVISIONS_KEY] = revs;
    }
    joinApplied(r.ledger, copy);
    r.local = lroot;
    r.server = std::move(copy);
    ++r.syncReturns;
}
}  // namespace

MergeResult UserBlobMerge::merge(bool signedIn, const Json& local, const std::string& serverText,
                                 const SaveLedger& counters, const MergeRules& rules) {
    MergeResult r;
    r.ledger = counters;
    Copies c;
    c.lroot = local.is_object() ? local : Json::object();
    c.lroot.erase("ledger");

    // A copy that is not an object holding a player object cannot be merged.
    bool decoded = false;
    if (!serverText.empty()) {
        if (auto parsed = platform::Json::parse(serverText)) {
            c.srv = std::move(parsed.value());
            decoded = c.srv.is_null() || (c.srv.is_object() && c.srv.contains("player") && c.srv["player"].is_object());
        }
    }
    if (!decoded) {
        ++r.syncReturns;
        if (signedIn) return r;
        c.srv = Json();
    }
    if (c.srv.is_null()) {
        noServerCopy(signedIn, c.lroot, r);
        return r;
    }

    c.sp = c.srv["player"];
    c.lp = objectOr(c.lroot.value("player", Json()));
    if (!c.sp.contains("keyGameData") || c.sp["keyGameData"].is_null()) {
        Json k = Json::object();
        for (const char* key : {"maxScore", "gold", "cash", "cash_paid_left", "gold_paid_left", "xp", "level"})
            if (c.sp.contains(key)) k[key] = c.sp[key];
        c.sp["keyGameData"] = std::move(k);
    }
    c.sflags = objectOr(c.sp.value("flags", Json()));
    c.revs = textList(c.srv.value(REVISIONS_KEY, Json()));
    c.localNew = flagOf(c.lroot, "is_new");

    if (c.sflags.contains("admin_modified") && c.sflags["admin_modified"] != Json(false))
        adminCopyWins(c, r, signedIn, rules);
    else if (signedIn)
        signedInSync(c, r, rules);
    else
        anonymousSync(c);

    if (!c.sp.contains("energyMax") || c.sp["energyMax"].is_null()) {
        setKey(c.sp, "energy", rules.startingEnergy);
        c.sp["energyMax"] = rules.startingEnergyMax;
    }
    Json f = objectOr(c.sp.value("flags", Json()));
    f["mobile_version"] = rules.versionText;
    c.sp["flags"] = std::move(f);

    c.lroot["is_new"] = c.localNew;
    c.lroot["player"] = std::move(c.lp);
    c.srv["player"] = std::move(c.sp);
    if (c.serverNew) c.srv["is_new"] = *c.serverNew;
    if (!c.revs.empty()) c.srv[REVISIONS_KEY] = c.revs;
    joinApplied(r.ledger, c.srv);
    r.local = std::move(c.lroot);
    r.server = std::move(c.srv);
    r.success = true;
    return r;
}

MergeRules UserBlobMerge::liveRules() {
    MergeRules rules;
    rules.levelOf = [](int xp) { return Player::getLevelByXP(xp); };
    rules.mergeOption = [](const std::string& key, const Json& l, const Json& s) -> std::optional<Json> {
        if (auto fn = Global::findMergeFunction(key)) return fn(l, s);
        return std::nullopt;
    };
    rules.versionText =
        std::string(Defines::isPaid ? "paid" : "free") + "_" + Defines::deviceType + "_" + Defines::appVersion;
    rules.startingEnergy = GameConfig::STARTING_ENERGY;
    rules.startingEnergyMax = GameConfig::STARTING_ENERGY_MAX;
    return rules;
}

void UserBlobMerge::apply(UserData& blob, const MergeResult& r) {
    SaveLedger::store(blob, r.ledger, true);
    if (!r.local || !blob.player) return;
    // Dirty marking off: the merged state reaches the device through the local bytes.
    blob.shouldMarkDirty(false);
    blob.player->shouldMarkDirty(false);
    PlayerData& p = *blob.player;
    const Json& lp = (*r.local)["player"];
    blob.setIsNew(flagOf(*r.local, "is_new"));
    for (const auto& key : r.localKeys) p.set(key, lp.contains(key) ? lp[key] : Json());
    blob.shouldMarkDirty(true);
    blob.player->shouldMarkDirty(true);
}

void UserBlobMerge::compare_blob(bool signedIn, const std::string& type, platform::Bytes& local,
                                 platform::Bytes& server) {
    if (type != engine::ModelManager::DEFAULT_MODEL_NAME) {
        PlayerManager::send(PlayerEvent::SYNC_RETURN);
        return;
    }
    auto blob = GameModelManager::loggedInUserBlob();
    if (!blob) {
        server.clear();
        PlayerManager::send(PlayerEvent::SYNC_RETURN);
        return;
    }
    const MergeResult r =
        merge(signedIn, blob->serialize(), platform::toString(server), SaveLedger::fromJson(blob->ledger), liveRules());
    apply(*blob, r);
    for (const auto& n : r.notes) TestCodes::LOG_MAX_SCORE(n.server, n.local, n.label);
    if (r.local) local = platform::toBytes(platform::Json::stringify(blob->serialize()));
    if (r.server)
        server = platform::toBytes(r.server->dump());
    else
        server.clear();
    for (int i = 0; i < r.syncReturns; ++i) PlayerManager::send(PlayerEvent::SYNC_RETURN);
    if (!r.success) return;
    const double level = blob->player ? blob->player->level() : NaN;
    if (std::isfinite(level)) GameConfig::setCurrentDirtGenerateRulesForLevel(static_cast<int>(level));
    // The merged record's best is this user's from now on: a best played
    // before the login shows on her row and reaches the service now, not at
    // the next start. A host page re-checks it against its own table.
    if (Global::player && !engine::HostPage::available()) Global::player->updateAndSyncScore(true);
    if (r.hud) PlayerManager::send(PlayerEvent::HUD_DATA_CHANGED);
    PlayerManager::send(PlayerEvent::SYNC_SUCCESS);
}

}  // namespace qrx
