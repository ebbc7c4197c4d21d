/*
 * Supplies the functions and predicates that the tutorial script calls by name. Recorders connect
 * to signals of the current board and leave marks on the JSON blackboard Global::guideData;
 * predicates read those marks later, since the script asks at its own time and not when the event
 * happens. Several predicates clear the mark they accept, so the next wait needs a new event.
 * registerHandlers binds the names to the director, and it also registers pre-callbacks that
 * attach the recorders for matches and dirt explosions.
 */
#include "Game/Guide/GuideCallbackHelper.h"

#include <cctype>

#include "Engine/Managers/StatsManager.h"
#include "Game/Classes/DailyBonus.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/hud/HUD_iOS_iPhone.h"
#include "Game/Display/HomeParts.h"
#include "Game/Display/McHome.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/ui/HudBars.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/tile/Dirt.h"
#include "Game/Guide/FTUEUtil.h"
#include "Game/Managers/PlayerManager.h"
#include "Game/Managers/StatsTrackingManager.h"
#include "Game/Utils/DelayedAssetLoader.h"
#include "config/Global.h"
#include "platform/gpu/GpuLayer.h"

namespace qrx {

namespace {
using Elements = GuideCallbackHelper::Elements;
Global::Json& data() { return Global::guideData; }
using Json = Global::Json;
// Null when there is no UI or it is not the phone's, so callers test the result before using it.
UI_iOS_iPhone* hud() { return dynamic_cast<UI_iOS_iPhone*>(Global::ui.get()); }
GemBox* board() { return GemBoxModel::gemBox(); }

/// Applies an `afterClickable` / `beginClickable` attribute when it is given.
void applyClickable(const Elements* e, const char* name) {
    // A missing attribute leaves the board as it is. Any value other than exactly "true" makes it
    // unclickable, so "True" counts as false.
    const std::string v = GuideCallbackHelper::attr(e, name);
    if (!v.empty()) GemBoxModel::setClickable(v == "true");
}
}  // namespace

// Reads the first element only. A missing list, element or attribute gives an empty string, so a
// caller that must tell a missing attribute from an empty one has to look at the node itself, as
// trackCounter does.
std::string GuideCallbackHelper::attr(const Elements* e, const char* name) {
    if (!e || e->empty()) return {};
    return (*e)[0].attribute(name).as_string();
}

// Reads a leading whole number and ignores what follows it: " -12px" gives -12, "+7" gives 7, and
// "abc" or an empty string gives 0.
int GuideCallbackHelper::wholeNumber(const std::string& s) {
    size_t i = 0;
    bool neg = false;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
    long long v = 0;
    bool any = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && v < 1000000000) {
        v = v * 10 + (s[i++] - '0');
        any = true;
    }
    return any ? static_cast<int>(neg ? -v : v) : 0;
}

// -- recorders ----------------------------------------------------------------------

void GuideCallbackHelper::addGemMatchListner(const Elements* e) {
    // Applied before the early returns, so the script's setting takes effect even when there is no
    // board or the recorder is already attached.
    applyClickable(e, "beginClickable");
    GemBox* b = board();
    if (!b || m_match.on(b)) return;
    m_match.box = b;
    m_match.conn = b->onClickSuccess.add([](const auto& tile, const auto&) {
        // Each match overwrites the one before, so only the latest is pending. A match without a
        // tile is stored with an empty type, which can satisfy only a wait that names no gemType.
        data()["gemMatched"] = Json{{"tileType", tile ? tile->type() : std::string()}};
    });
}

bool GuideCallbackHelper::matchRecorderAttached() const { return m_match.on(board()); }

void GuideCallbackHelper::addDirtExplodedListner(const Elements* e) {
    applyClickable(e, "beginClickable");
    GemBox* b = board();
    // A second connection to the same board would append each explosion to the list twice.
    if (!b || m_dirt.on(b)) return;
    m_dirt.box = b;
    m_dirt.conn = b->onTileExploded.add([](const auto& tile, const auto&) {
        // The cast to Dirt below depends on this test.
        if (!tile || !tile->isDirt()) return;
        auto& list = data()["dirtExploded"];
        // Indexing creates the key as null when it is absent, so the list is made an array before
        // the first record is added.
        if (!list.is_array()) list = Json::array();
        list.push_back({{"tileType", tile->type()}, {"hiddenType", static_cast<const Dirt&>(*tile).hiddenType()}});
    });
}

void GuideCallbackHelper::addPowerUpSpawnListner() {
    GemBox* b = board();
    if (!b || m_spawn.on(b)) return;
    m_spawn.box = b;
    // A missing gem is written as null, which isPowerUpSpawn reads as nothing spawned.
    m_spawn.conn =
        b->onPowerupSpaw.add([](const auto& gem) { data()["PowerUpSpawn"] = gem ? Json(gem->type()) : Json(); });
}

void GuideCallbackHelper::addGridDrillDownListner() {
    GemBox* b = board();
    if (!b || m_drill.on(b)) return;
    m_drill.box = b;
    // The mark is set when the drill-down ends, which is what the wait asks.
    m_drill.conn = b->onDrilldownEnd.add([] { data()["GridDrillDownComplete"] = true; });
}

void GuideCallbackHelper::startRemoveHintOnDirt() {
    GemBox* b = board();
    if (!b || m_pruner.on(b)) return;
    m_pruner.box = b;
    // Runs on each successful click until stopRemoveHintOnDirt disconnects it, and relies on
    // m_guide, which registerHandlers sets.
    m_pruner.conn = b->onClickSuccess.add([this](const auto&, const auto&) {
        if (m_guide) m_guide->removeArrowMaskOnDirt();
    });
}

void GuideCallbackHelper::stopRemoveHintOnDirt() { m_pruner.conn.disconnect(); }

// -- predicates and functions ---------------------------------------------------------

bool GuideCallbackHelper::isGemMatched(const Elements* e) {
    // The blackboard keeps its keys in a vector: no reference into it
    // survives the count's first insertion.
    const auto pending = data().value("gemMatched", Json());
    // Nothing recorded yet and a record already consumed both fail this test, because consuming
    // sets the key to null.
    if (!pending.is_object()) return false;
    data()["gemMatchCount"] = data().value("gemMatchCount", 0) + 1;
    applyClickable(e, "afterClickable");
    const std::string want = attr(e, "gemType");
    // A match of another type keeps the recorder connected, so a later match can replace the
    // record and end the wait.
    if (!want.empty() && pending.value("tileType", std::string()) != want) return false;
    // Consuming the record and disconnecting means the next wait needs a fresh match, and the
    // recorder must be attached again by the pre-callback.
    data()["gemMatched"] = nullptr;
    m_match.conn.disconnect();
    return true;
}

bool GuideCallbackHelper::setSeenFlag(const Elements* e) {
    const std::string flag = attr(e, "flagName");
    // Without a flag name or a player nothing is stored. The answer is false in every case, so it
    // says nothing about whether the option was set.
    if (!e || flag.empty() || !Global::player) return false;
    Global::player->setOption(flag, attr(e, "value") == "true");
    return false;
}

bool GuideCallbackHelper::displaySpotlight(const Elements* e) {
    if (!m_guide) return true;
    auto* overlay = Global::gameGpuLayer ? Global::gameGpuLayer->nativeOverlay().get() : nullptr;
    std::vector<platform::Point> centers, sizes;
    // The first element describes one rectangle by its centre and size, with 0 for an attribute
    // that is missing. With no element both lists stay empty, and the director is still called.
    if (e && !e->empty()) {
        const auto& n = (*e)[0];
        centers.push_back({n.attribute("centerX").as_double(), n.attribute("centerY").as_double()});
        sizes.push_back({n.attribute("sizeWidth").as_double(), n.attribute("sizeHeight").as_double()});
    }
    m_guide->displaySpotLight(overlay, centers, sizes, GuideConstants::MASK_STYLE_RECTANGLE, GuideConstants::MASK_GAME,
                              0.7);
    return true;
}

bool GuideCallbackHelper::hasTypeOfTile(const Elements* e) {
    const std::string type = attr(e, "tileType");
    if (!e || type.empty()) return false;
    const std::string hidden = attr(e, "hiddenType");
    // Missing row limits are passed as 0. A missing hiddenType is passed as no value rather than
    // as an empty string, so the search can tell the two apart.
    return !FTUEUtil::getTilesByTileType(type, wholeNumber(attr(e, "minRow")), wholeNumber(attr(e, "maxRow")),
                                         hidden.empty() ? std::nullopt : std::optional<std::string>(hidden))
                .empty();
}

bool GuideCallbackHelper::trackCounter(const Elements* e) {
    // Having nothing to count still answers true, so a script step waiting on this call does not
    // stall. An absent value counts as 1, while "0" counts as 0.
    if (!e || e->empty() || !(*e)[0].attribute("counter")) return true;
    const std::string v = attr(e, "value");
    auto& stats = engine::StatsManager::getInstance();
    stats.count(attr(e, "counter"), attr(e, "kingdom"), attr(e, "phylum"), attr(e, "qclass"), attr(e, "family"),
                attr(e, "genus"), v.empty() ? 1 : wholeNumber(v));
    stats.sendStats(true);
    return true;
}

bool GuideCallbackHelper::trackMilestone(const Elements* e) {
    if (!e || e->empty() || !(*e)[0].attribute("milestone")) return true;
    const std::string name = attr(e, "milestone"), v = attr(e, "value");
    auto& stats = engine::StatsManager::getInstance();
    stats.milestone(name, v.empty() ? 1 : wholeNumber(v));
    stats.sendStats(true);
    // This one milestone also fires the completion pixels, so renaming it in the script would
    // silence them.
    if (name == "end_share") StatsTrackingManager::instance().fireTutorialCompletionPixels();
    return true;
}

// Most handlers are lambdas stored in the director, and many capture this helper, so it must
// outlive the director's callback maps. Guide declares the helper before those maps, and members
// are destroyed in reverse order, so the maps go first.
void GuideCallbackHelper::registerHandlers(Guide& g) {
    m_guide = &g;
    auto reg = [&g](const char* name, Guide::Callback fn) { g.registerCallback(name, std::move(fn)); };
    reg("isGemMatched", [this](const Elements* e) { return isGemMatched(e); });
    reg("isTimeReachedLimit", [](const Elements*) { return GemBoxModel::timeLeft <= 0; });
    reg("isGameStarted", [](const Elements*) { return data().value("isGameStarted", false); });
    reg("startGame", [](const Elements*) {
        if (auto* b = Global::gameBoard) {
            b->reset();
            if (Global::ui) Global::ui->resetTimeBar();
            b->startGame();
            // A round that is not "started" never runs its clock or ends.
            b->setGameState(GameBoard::GAME_STARTED);
        }
        return false;
    });
    // True only when no tile moves, none is being regenerated and the round is running, so a still
    // board before the start does not count as settled.
    reg("isAllTileFalled", [](const Elements*) {
        return !GemBoxModel::hasMovers() && !GemBoxModel::inRegenerating() && Global::gameBoard &&
               Global::gameBoard->GameState() == GameBoard::GAME_STARTED;
    });
    reg("isGoAnimComplete", [](const Elements*) {
        // The mark works once: the call that finds it true resets it, and later calls answer false
        // until it is set again.
        if (!data().value("GoAnimationComplete", false)) return false;
        data()["GoAnimationComplete"] = false;
        return true;
    });
    reg("isTimeUp", [](const Elements*) { return GemBoxModel::isTimeUp(); });
    // Judged from the board's state alone; the dialog itself is not asked.
    reg("isScoreDialogRaisedFinished",
        [](const Elements*) { return Global::gameBoard && Global::gameBoard->GameState() == GameBoard::GAME_STOPPED; });
    reg("isPlayBtnShown", [](const Elements*) {
        return Global::ui && Global::ui->homePage() && Global::ui->homePage()->isPlayButtonShown();
    });
    reg("isDrillDown", [](const Elements*) { return GemBoxModel::ifNeedDrilldown(); });
    reg("isDrillDownComplete", [this](const Elements*) {
        if (!data().value("GridDrillDownComplete", false)) return false;
        data()["GridDrillDownComplete"] = false;
        // After this the recorder has to be attached again before another drill-down can be
        // noticed.
        m_drill.conn.disconnect();
        return true;
    });
    reg("isDirtExploded", [](const Elements* e) {
        auto& list = data()["dirtExploded"];
        if (!list.is_array() || list.empty()) return false;
        applyClickable(e, "afterClickable");
        const std::string want = attr(e, "tileType");
        // A script that names no tile type accepts any recorded explosion.
        bool found = want.empty();
        // Either type may match: a record with tileType "a" and hiddenType "b" satisfies a wait
        // for "a" as well as one for "b".
        for (const auto& r : list)
            if (r.value("tileType", std::string()) == want || r.value("hiddenType", std::string()) == want)
                found = true;
        // The list is emptied whether or not the wanted type was found, so explosions already
        // examined do not count in a later call. The recorder stays connected and goes on filling
        // the list.
        list = Json::array();
        return found;
    });
    reg("isPowerUpSpawn", [this](const Elements*) {
        // Indexing yields null for a key never written, the same as after a spawn was consumed, so
        // both cases answer false.
        auto& spawned = data()["PowerUpSpawn"];
        if (spawned.is_null()) return false;
        spawned = nullptr;
        m_spawn.conn.disconnect();
        return true;
    });
    // Answers true whether or not the time was locked, so the script moves on in both cases.
    reg("lockTimeIfReachTimeLimit", [](const Elements*) {
        if (GemBoxModel::timeLeft <= 0) GemBoxModel::setTimeLocked(true, "FTUE");
        return true;
    });
    reg("dissapearScoreDialog", [](const Elements*) {
        if (auto* h = hud()) h->disappearScoreBoard();
        return true;
    });
    reg("startRemoveHintOnDirt", [this](const Elements*) {
        startRemoveHintOnDirt();
        return false;
    });
    reg("stopRemoveHintOnDirt", [this](const Elements*) {
        stopRemoveHintOnDirt();
        return false;
    });
    reg("hasTypeOfTile", [this](const Elements* e) { return hasTypeOfTile(e); });
    reg("setSeenFlag", [this](const Elements* e) { return setSeenFlag(e); });
    reg("addPowerUpSpawnListner", [this](const Elements*) {
        addPowerUpSpawnListner();
        return false;
    });
    reg("finishGame", [](const Elements*) {
        // Only a running round can be ended here; a board in another state is left alone, and the
        // answer is still true.
        if (auto* b = Global::gameBoard; b && b->GameState() == GameBoard::GAME_STARTED)
            b->setGameState(GameBoard::GAME_OVER);
        return true;
    });
    reg("clearGemMatchCount", [](const Elements*) {
        data()["gemMatchCount"] = 0;
        return false;
    });
    reg("isGemMatchedSomeTimes", [](const Elements* e) {
        const std::string v = attr(e, "value");
        // isGemMatched does the counting. With a value of "3", counts 0 to 2 answer false and 3
        // answers true, after which the count starts again from 0. A missing value never succeeds.
        if (v.empty() || data().value("gemMatchCount", 0) < wholeNumber(v)) return false;
        data()["gemMatchCount"] = 0;
        return true;
    });
    // A script that names the match recorder gets no tile: it records nothing.
    reg("setGemMatch", [](const Elements*) { return false; });
    reg("dispatchEvent", [](const Elements* e) {
        // Only "XP" has an effect. The level check runs before the HUD is told, so the HUD's
        // listeners run after any level change.
        if (attr(e, "eventType") == "XP" && Global::player) {
            Global::player->checkLevelUp();
            PlayerManager::send(PlayerEvent::HUD_DATA_CHANGED);
        }
        return true;
    });
    reg("removeEventListner", [this](const Elements* e) {
        if (attr(e, "eventType") == "DirtExploded") {
            // The list is cleared along with the connection, so a later isDirtExploded does not
            // find explosions recorded before the removal.
            data()["dirtExploded"] = Json::array();
            m_dirt.conn.disconnect();
        }
        return false;
    });
    reg("displayHUD", [](const Elements* e) {
        if (!e) return false;
        auto& find = HomeParts::get().hud;
        // The hook may be unset or may return no bar; either way the call ends without changing
        // anything.
        auto bar = find ? find() : nullptr;
        if (!bar) return false;
        // Everything is hidden first, so components left from an earlier call do not stay beside
        // the newly named ones.
        bar->hideAllComponent();
        std::vector<std::string> names;
        std::string list = attr(e, "components"), part;
        // The added comma pushes out the last name: "a,b" is read as "a,b,", giving "a" and "b".
        // Empty parts are dropped, but spaces are kept as part of a name.
        for (char c : list + ",") {
            if (c == ',') {
                if (!part.empty()) names.push_back(part);
                part.clear();
            } else {
                part += c;
            }
        }
        bar->showComponentByName(names);
        // A bar that already has a parent stays where it is, so repeated calls do not move it.
        if (!bar->parent() && Global::ui) Global::ui->addChild(bar);
        bar->show();
        return false;
    });
    reg("hideHUD", [](const Elements*) {
        auto& find = HomeParts::get().hud;
        if (auto bar = find ? find() : nullptr) bar->hide();
        return false;
    });
    reg("postLoading", [](const Elements*) {
        UIManager::getInstance().startPostLoading();
        DelayedAssetLoader::getInstance().startLoadingSpecialAssets(false);
        return false;
    });
    reg("showTimeBar", [](const Elements*) {
        if (auto* h = hud()) h->appearTimeBar();
        return false;
    });
    reg("highlightTimeBar", [](const Elements*) {
        if (auto* h = hud(); h && h->timeBar()) h->timeBar()->playHighlightAnimation(3, 0.3);
        return false;
    });
    reg("displaySpotlight", [this](const Elements* e) { return displaySpotlight(e); });
    reg("checkDailyBonus", [](const Elements*) {
        DailyBonus::updateDailyBonusData();
        return false;
    });
    reg("checkFreeGiftAnnounce", [](const Elements*) {
        FreeGiftAnnounce::displayAnnounce();
        return false;
    });
    reg("trackCounter", [this](const Elements* e) { return trackCounter(e); });
    reg("trackMilestone", [this](const Elements* e) { return trackMilestone(e); });

    // Registered under the predicate's own name, so the recorder for an event can be attached
    // before the predicate is first asked about it.
    g.registerPreCallback("isGemMatched", [this](const Elements* e) {
        addGemMatchListner(e);
        return false;
    });
    // isDirtExploded leaves its recorder connected, so this often runs with one in place; the
    // check in addDirtExplodedListner then skips the connection but still applies beginClickable.
    g.registerPreCallback("isDirtExploded", [this](const Elements* e) {
        addDirtExplodedListner(e);
        return false;
    });
}

}  // namespace qrx
