#include "Game/Models/UserBlobMerge.h"
#include "Game/Test/TestCodes.h"

#include <cmath>

#include "Engine/GlobalEngine.h"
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

Json& objectAt(Json& parent, const char* key) {
    Json& v = parent[key];
    if (!v.is_object()) v = Json::object();
    return v;
}

// The server's key values live in "keyGameData", mirrored at the top level.
void setServerKey(Json& sp, const std::string& key, double v) {
    objectAt(sp, "keyGameData")[key] = v;
    sp[key] = v;
}
double serverKey(const Json& sp, const std::string& key) {
    const Json& k = sp["keyGameData"];
    if (k.is_object() && k.contains(key) && k[key].is_number()) return k[key].get<double>();
    return std::nan("");
}

int treasureOf(const Json& items) {
    if (!items.is_object() || !items.contains("collectables") || !items["collectables"].is_object()) return 0;
    const Json& c = items["collectables"];
    return c.contains("treasure1") ? ModelValue::toInt(c["treasure1"]) : 0;
}

// Dirty marking off on the root and player records while the merge rewrites them.
struct QuietWrites {
    UserData& blob;
    explicit QuietWrites(UserData& b) : blob(b) {
        blob.shouldMarkDirty(false);
        blob.player->shouldMarkDirty(false);
    }
    ~QuietWrites() {
        blob.shouldMarkDirty(true);
        blob.player->shouldMarkDirty(true);
    }
};

void setLocalTreasure(PlayerData& p, int t) {
    Json items = p.usableGameItems.is_object() ? p.usableGameItems : Json::object();
    objectAt(items, "collectables")["treasure1"] = t;
    p.set("usableGameItems", items);
}

platform::Bytes textOf(const Json& j) { return platform::toBytes(j.dump()); }

void mergeOptions(PlayerData& p, Json& sp) {
    Json& so = objectAt(sp, "options");
    Json lo = p.options.is_object() ? p.options : Json::object();
    std::vector<std::string> keys;
    for (auto it = lo.begin(); it != lo.end(); ++it) keys.push_back(it.key());
    for (auto it = so.begin(); it != so.end(); ++it)
        if (!lo.contains(it.key())) keys.push_back(it.key());
    for (const auto& k : keys) {
        if (k.rfind("mobile", 0) != 0) continue;
        const Json l = lo.contains(k) ? lo[k] : Json();
        const Json s = so.contains(k) ? so[k] : Json();
        Json merged;
        if (auto fn = Global::findMergeFunction(k))
            merged = fn(l, s);
        else
            // Without a rule the local value wins; a key only the server
            // holds keeps the server's value rather than vanishing.
            merged = lo.contains(k) ? l : s;
        lo[k] = merged;
        so[k] = merged;
    }
    p.set("options", lo);
}

void mergeAchievements(PlayerData& p, Json& sp) {
    Json& sa = objectAt(sp, "achievementData");
    Json la = p.achievementData.is_object() ? p.achievementData : Json::object();
    std::vector<std::string> keys;
    for (auto it = la.begin(); it != la.end(); ++it) keys.push_back(it.key());
    for (auto it = sa.begin(); it != sa.end(); ++it)
        if (!la.contains(it.key())) keys.push_back(it.key());
    for (const auto& k : keys) {
        Json l = la.contains(k) && la[k].is_object() ? la[k] : Json();
        Json s = sa.contains(k) && sa[k].is_object() ? sa[k] : Json();
        if (l.is_null()) l = s.is_null() ? Json::object() : s;
        if (s.is_null()) s = l;
        Json out = Json::object();
        const bool lp = l.contains("progress"), spr = s.contains("progress");
        out["progress"] = lp && spr ? std::max(ModelValue::toReal(l["progress"]), ModelValue::toReal(s["progress"]))
                          : lp      ? ModelValue::toReal(l["progress"])
                          : spr     ? ModelValue::toReal(s["progress"])
                                    : 0.0;
        const bool lc = l.contains("collected"), sc = s.contains("collected");
        out["collected"] = lc && sc ? ModelValue::toFlag(l["collected"]) || ModelValue::toFlag(s["collected"])
                           : lc     ? ModelValue::toFlag(l["collected"])
                           : sc     ? ModelValue::toFlag(s["collected"])
                                    : false;
        la[k] = out;
        sa[k] = out;
    }
    p.set("achievementData", la);
}
}  // namespace

void UserBlobMerge::foldBackups(corvane::IStorage& files) {
    for (const char* n : COUNTERS) {
        const std::string bak = std::string("bak.") + n;
        const int32_t b = files.getFileInt(bak);
        if (b != 0) files.setFileInt(n, files.getFileInt(n) + b);
        files.removeFile(bak);
    }
}

void UserBlobMerge::backUpCounters(corvane::IStorage& files) {
    for (const char* n : COUNTERS) files.moveFile(n, std::string("bak.") + n);
}

void UserBlobMerge::compare_blob(bool signedIn, const std::string& type, platform::Bytes& local,
                                 platform::Bytes& server, corvane::IStorage* files) {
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
    // A copy that is not an object holding a player object cannot be merged.
    Json srv;
    bool decoded = false;
    if (!server.empty()) {
        auto parsed = platform::Json::parse(platform::toString(server));
        if (parsed) {
            srv = std::move(parsed.value());
            decoded = srv.is_null() || (srv.is_object() && srv.contains("player") && srv["player"].is_object());
        }
    }
    if (!decoded) {
        server.clear();
        PlayerManager::send(PlayerEvent::SYNC_RETURN);
        if (signedIn) return;
        srv = Json();
    }
    if (srv.is_null()) {
        local = textOf(blob->serialize());
        Json copy = Json::parse(platform::toString(local));
        if (signedIn) {
            objectAt(copy["player"], "flags")["firstsyn"] = false;
            // The local copy already holds the counted changes: settle them
            // like any merge so a good upload clears them.
            if (files) {
                foldBackups(*files);
                backUpCounters(*files);
            }
        }
        server = textOf(copy);
        PlayerManager::send(PlayerEvent::SYNC_RETURN);
        return;
    }

    Json& sp = srv["player"];
    PlayerData& p = *blob->player;
    if (!sp.contains("keyGameData") || sp["keyGameData"].is_null()) {
        Json k = Json::object();
        for (const char* key : {"maxScore", "gold", "cash", "cash_paid_left", "gold_paid_left", "xp", "level"})
            if (sp.contains(key)) k[key] = sp[key];
        sp["keyGameData"] = k;
    }
    Json& sflags = objectAt(sp, "flags");
    bool hud = false;

    const bool admin = sflags.contains("admin_modified") && sflags["admin_modified"] != Json(false);
    if (admin) {
        sflags.erase("admin_modified");
        if (signedIn && files)
            for (const char* n : COUNTERS) {
                files->removeFile(n);
                files->removeFile(std::string("bak.") + n);
            }
        QuietWrites quiet(*blob);
        blob->setIsNew(ModelValue::toFlag(srv.value("is_new", Json(false))));
        p.set("keyGameData", sp["keyGameData"]);
        for (const char* key : {"energyMax", "flags", "gameLevels", "lastDepth", "usableGameItems", "options"})
            p.set(key, sp.contains(key) ? sp[key] : Json());
        const int level = Player::getLevelByXP(ModelValue::toInt(Json(p.xp())));
        p.setKeyValue("level", level);
        setServerKey(sp, "level", level);
        hud = true;
    } else if (signedIn) {
        if (files) foldBackups(*files);
        const bool first = !sflags.contains("firstsyn");
        const bool serverNew = ModelValue::toFlag(srv.value("is_new", Json(false)));
        const bool isNew = blob->is_new && serverNew;
        srv["is_new"] = isNew;
        const double serverBest = serverKey(sp, "maxScore");
        const double localBest = p.maxScore();
        if (first) {
            TestCodes::LOG_MAX_SCORE(serverBest, localBest, "First Time Before Sync");
            sflags["firstsyn"] = false;
            Json& items = objectAt(sp, "usableGameItems");
            const int t = std::max(treasureOf(items), treasureOf(p.usableGameItems));
            objectAt(items, "collectables")["treasure1"] = t;
            QuietWrites quiet(*blob);
            blob->setIsNew(isNew);
            for (const char* key : {"gold", "cash", "cash_paid_left", "gold_paid_left", "xp"}) {
                const Json& raw = sp["keyGameData"].contains(key) ? sp["keyGameData"][key] : Json();
                const double sv = raw.is_null() && sp["keyGameData"].contains(key) ? 0 : serverKey(sp, key);
                const double lv = p.getKeyValue(key);
                if (std::isnan(sv) || lv > sv)
                    setServerKey(sp, key, lv);
                else
                    p.setKeyValue(key, sv);
            }
            const int level = Player::getLevelByXP(ModelValue::toInt(Json(p.xp())));
            p.setKeyValue("level", level);
            setLocalTreasure(p, t);
            setServerKey(sp, "level", level);
            hud = true;
        } else {
            if (localBest > serverBest)
                TestCodes::LOG_MAX_SCORE(serverBest, localBest, "Ordinary Local->Server Before Sync");
            TestCodes::LOG_MAX_SCORE(serverBest, localBest, "Ordinary Server->Local Before Sync");
            auto counter = [&](const char* n) { return files ? files->getFileInt(n) : 0; };
            const std::pair<const char*, const char*> sums[] = {
                {"gold", "gold"}, {"cash", "cash"}, {"cash_paid_left", "cashPaid"}, {"gold_paid_left", "goldPaid"}};
            for (const auto& [key, file] : sums) {
                double v = serverKey(sp, key);
                v = (std::isnan(v) ? 0 : v) + counter(file);
                setServerKey(sp, key, v < 0 ? 0 : v);
            }
            const double sx = serverKey(sp, "xp");
            const double lx = p.xp();
            const double mergedXp = !std::isnan(sx) && sx > lx ? sx : lx;
            setServerKey(sp, "xp", mergedXp);
            setServerKey(sp, "level", Player::getLevelByXP(ModelValue::toInt(Json(mergedXp))));
            Json& items = objectAt(sp, "usableGameItems");
            const int t = std::max(0, counter("emerald") + treasureOf(items));
            objectAt(items, "collectables")["treasure1"] = t;
            hud = p.gold() != serverKey(sp, "gold") || p.cash() != serverKey(sp, "cash") ||
                  p.xp() != serverKey(sp, "xp") || treasureOf(p.usableGameItems) != t;
            QuietWrites quiet(*blob);
            blob->setIsNew(isNew);
            for (const char* key : {"gold", "cash", "cash_paid_left", "gold_paid_left", "xp"})
                p.setKeyValue(key, serverKey(sp, key));
            const int level = Player::getLevelByXP(ModelValue::toInt(Json(p.xp())));
            p.setKeyValue("level", level);
            setLocalTreasure(p, t);
            setServerKey(sp, "level", level);
        }
        {
            QuietWrites quiet(*blob);
            mergeOptions(p, sp);
            mergeAchievements(p, sp);
        }
        if (files) backUpCounters(*files);
    } else {
        QuietWrites quiet(*blob);
        sp["keyGameData"] = p.keyGameData;
        for (const char* key : PlayerData::KEY_GAME_DATA_LIST) sp[key] = Json(p.getKeyValue(key));
        sp["usableGameItems"] = p.usableGameItems;
        srv["is_new"] = blob->is_new;
        sp["options"] = p.options;
        sp["achievementData"] = p.achievementData;
    }

    local = textOf(blob->serialize());
    if (!sp.contains("energyMax") || sp["energyMax"].is_null()) {
        setServerKey(sp, "energy", GameConfig::STARTING_ENERGY);
        sp["energyMax"] = GameConfig::STARTING_ENERGY_MAX;
    }
    objectAt(sp, "flags")["mobile_version"] =
        std::string(Defines::isPaid ? "paid" : "free") + "_" + Defines::deviceType + "_" + Defines::appVersion;
    server = textOf(srv);
    const double level = p.level();
    if (std::isfinite(level)) GameConfig::setCurrentDirtGenerateRulesForLevel(static_cast<int>(level));
    if (hud) PlayerManager::send(PlayerEvent::HUD_DATA_CHANGED);
    PlayerManager::send(PlayerEvent::SYNC_SUCCESS);
}

}  // namespace qrx
