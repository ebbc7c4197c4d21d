/*
 * Takes the round from an empty clock to game over. Time-up leads to checkGameOver, which waits
 * for a settled board and then either offers extra time or starts the closing. An accepted offer
 * puts time back on the clock; a declined one lets time-up come round again with no offers left.
 * The closing sets off the remaining power-ups one step at a time, looks at the board again after
 * each round, and ends in doGameOver when none remain.
 */
#include "Game/GemBox/component/TimeUp.h"

#include <algorithm>

#include "Game/GemBox/BoardServices.h"
#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/GemBox/TilePool.h"
#include "Game/GemBox/TileType.h"
#include "Game/GemBox/component/Countdown.h"
#include "Game/GemBox/component/RoundServices.h"
#include "Game/GemBox/component/Schedule.h"
#include "Game/GemBox/tile/Dirt.h"
#include "Game/GemBox/tile/Gem.h"
#include "config/GameConfig.h"

namespace qrx {

namespace {
/// Still ready in its own cell: a power-up already set off is not.
bool stillWaiting(const std::shared_ptr<Gem>& g) {
    return g && GemBoxModel::isInPlay(g.get()) && !g->exploding && g->health() > 0;
}
}  // namespace

void TimeUp::doActive() {
    // Token for the offer callbacks. Deactivation drops it and each activation makes a new one, so
    // a dialog answered too late finds it expired and does nothing.
    m_alive = std::make_shared<int>(0);
    powerupsToExplode.clear();
    shufflesToDispose.clear();
    _itemsLeftToBuyExtraTime = GameConfig::EXTRA_TIME_ITEMS;
    _timesOfBuyExtraTime = 1;
    _lastDialogNameOfBuyExtraTime.clear();
    if (GemBox* box = gemBox()) m_timeUpConn = box->onTimeUp.add([this] { checkGameOver(); });
}

void TimeUp::doDeactive() {
    m_timeUpConn.disconnect();
    m_readyConn.disconnect();
    m_closingReadyConn.disconnect();
    m_alive.reset();
}

void TimeUp::checkGameOver() {
    Countdown* clock = countdown();
    // Time may have been added while the check waited for the board, and then the round goes on.
    if (clock && clock->timeLeft() > 0) return;
    // Dropping the old wait first keeps at most one connection, however often time-up and ready
    // call this method.
    m_readyConn.disconnect();
    if (GemBoxState::inBusy() || GemBoxModel::ifNeedDrilldown()) {
        m_readyConn = GemBoxState::onReady().add([this] { checkGameOver(); });
        return;
    }
    if (!GameConfig::GAME_OVER_ON_TIME_UP) return;
    bool shown = false;
    auto& items = _itemsLeftToBuyExtraTime;
    if (!items.empty()) {
        const std::string name = items.front();
        // The item leaves the list before its offer is tried, so it is not offered twice. An item
        // with no seconds, or offers being switched off, empties the whole list.
        items.erase(items.begin());
        pugi::xml_node item = GameConfig::getGameItemInfoByName(name);
        const int seconds = item ? item.attribute("num").as_int(0) : 0;
        const int price = item ? item.attribute("cash").as_int(0) : 0;
        if (GameConfig::ENABLE_EXTRA_TIME && seconds > 0)
            shown = showExtraTimeOffer(seconds, price);
        else
            items.clear();
    }
    if (shown) {
        onOfferShown();
        return;
    }
    items.clear();
    hurrah();
}

int TimeUp::getNearestSuperKalithDepth() {
    int result = 0;
    const int rows = GemBoxModel::ROWS;
    for (int r = rows - GemBoxModel::DIRT_ROWS; r <= rows - 1; ++r) {
        auto it = GemBoxModel::dirts().find(r);
        if (it == GemBoxModel::dirts().end()) continue;
        for (auto& d : it->second)
            if (d && d->superKalith()) result = GemBoxModel::drillDepth - (rows - 1 - r);
    }
    auto& recorded = GemBoxModel::depthOfSuperKaliths;
    // The bottom row lies at drillDepth and each row above it is one less: with 10 rows and a
    // depth of 20, row 8 is at 19. Rows run downward, so the deepest visible find wins. With none
    // in view, the sorted record gives the nearest depth below the board, or 0 if there is none.
    if (result <= 0 && !recorded.empty()) {
        std::sort(recorded.begin(), recorded.end());
        result = 0;
        for (int d : recorded)
            if (d > GemBoxModel::drillDepth) {
                result = d;
                break;
            }
    }
    return result > 0 ? result : 0;
}

ExtraTimeOffer TimeUp::makeOffer(const std::string& name, int seconds, int price) const {
    ExtraTimeOffer o;
    o.dialogName = name;
    if (name == ExtraTimeOffer::PASS_LAST)
        o.className = "BuyTimeToPassLast_iOS_iPhone";
    else
        o.className = name;
    o.roundScore = GemBoxModel::score();
    o.currentDepth = GemBoxModel::drillDepth;
    o.seconds = seconds;
    o.price = price;
    o.ordinal = _timesOfBuyExtraTime;
    return o;
}

bool TimeUp::showOffer(ExtraTimeOffer offer) {
    std::weak_ptr<int> alive = m_alive;
    try {
        ExtraTimeOffers::get().oldShowDialog(offer, [this, alive](int seconds) {
            if (alive.expired()) return;
            onOfferClosed(seconds);
        });
    } catch (const std::exception&) {
        // An offer that fails to show counts as not shown.
    }
    return ExtraTimeOffers::get().isDialogDisplayed(offer.dialogName);
}

bool TimeUp::showExtraTimeOffer(int seconds, int price) {
    const double score = GemBoxModel::score();
    const int depth = getNearestSuperKalithDepth();
    std::optional<ExtraTimeFriend> rival = RoundServices::get().getChallengingPlayerAtScoreLeaderboard(score);
    // A rival stays if the player has at least about a fifth of the rival's score. Against 1000, a
    // score of 250 leaves a gap of 0.75 and passes, while 150 leaves 0.85 and does not.
    if (rival && !(rival->score > 0 && (rival->score - score) / rival->score <= 0.8)) rival.reset();
    // The first kind offered is kept for the round, so later offers do not switch kind; if that
    // kind has nothing to show, there is no offer.
    std::string kind = _lastDialogNameOfBuyExtraTime;
    if (kind.empty()) kind = depth >= 1 ? ExtraTimeOffer::COLLECT_SUPER_KALITH : ExtraTimeOffer::PASS_FRIEND;
    ExtraTimeOffer offer = makeOffer(kind, seconds, price);
    if (kind == ExtraTimeOffer::COLLECT_SUPER_KALITH) {
        if (depth < 1) return false;
        offer.superKalithDepth = depth;
    } else {
        if (!rival) return false;
        offer.friendRecord = *rival;
    }
    if (_lastDialogNameOfBuyExtraTime.empty()) _lastDialogNameOfBuyExtraTime = kind;
    // The offer took its ordinal before this step, so the first one is number 1.
    ++_timesOfBuyExtraTime;
    return showOffer(offer);
}

// Stops the clock and taps while the dialog is open. onOfferClosed frees the clock in either case,
// but taps only when time was gained.
void TimeUp::onOfferShown() {
    GemBoxModel::setTimeLocked(true);
    GemBoxModel::setClickable(false);
    RoundServices::get().stopAnyLoopingSounds();
    BoardServices::get().playSound("SFX_TIME_UP");
    GemBoxModel::timesUp = false;
}

void TimeUp::onOfferClosed(int seconds) {
    if (seconds > 0) {
        // Time must be added before the clock is unlocked below, or it would still stand at zero
        // and send time-up again.
        if (Countdown* clock = countdown()) clock->awardTime(seconds, false);
        GemBoxModel::setClickable(true);
    } else {
        _itemsLeftToBuyExtraTime.clear();
        RoundServices::get().stopAnyLoopingSounds();
    }
    // After a decline the clock, unlocked at zero, sends time-up again and
    // the check then starts the closing.
    GemBoxModel::setTimeLocked(false);
}

void TimeUp::hurrah() {
    // Further time-up signals during the closing stop here, so it is not started twice.
    if (GemBoxState::inHurrah || GemBoxState::inGameOver) return;
    GemBoxState::inHurrah = true;
    if (GemBoxModel::timesUp) {
        RoundServices::get().stopAnyLoopingSounds();
        RoundServices::get().showTimeUpAnimation();
        GemBoxModel::timesUp = false;
    }
    if (Schedule* s = schedule())
        s->add(HURRAH_DELAY, [this] { explodeAllPowerups(); });
    else
        explodeAllPowerups();
}

void TimeUp::explodeAllPowerups() {
    // Blasts and refills must settle before the power-ups are collected, as the board may change
    // meanwhile.
    if (GemBoxState::inBusy() || GemBoxModel::ifNeedDrilldown()) {
        m_closingReadyConn = GemBoxState::onReady().addOnce([this] { explodeAllPowerups(); });
        return;
    }
    powerupsToExplode.clear();
    shufflesToDispose.clear();
    for (auto& g : GemBoxModel::powerUpsInBox()) {
        if (g->type() == TileType::SHUFFLE)
            shufflesToDispose.push_back(g);
        else
            powerupsToExplode.push_back(g);
    }
    if (powerupsToExplode.empty() && shufflesToDispose.empty()) {
        doGameOver();
        return;
    }
    if (Schedule* s = schedule()) s->add(POWERUP_STEP, [this] { nextPowerupExplode(); });
}

// Handles one power-up per step and schedules the next. If A's blast also sets off B, the next
// step drops both from the front and goes on to C. An empty queue goes back to explodeAllPowerups,
// which picks up any that appeared meanwhile.
void TimeUp::nextPowerupExplode() {
    // Scramble bombs leave without going off; their cells refill.
    for (auto& bomb : shufflesToDispose)
        if (GemBoxModel::isInPlay(bomb.get())) TilePool::recycle(bomb);
    shufflesToDispose.clear();
    // A power-up the last trigger already set off is dropped, not sent again:
    // the trigger is delivered at the end of its frame, after the test of the
    // step that sent it.
    while (!powerupsToExplode.empty() && !stillWaiting(powerupsToExplode.front()))
        powerupsToExplode.erase(powerupsToExplode.begin());
    if (powerupsToExplode.empty()) {
        explodeAllPowerups();
        return;
    }
    auto first = powerupsToExplode.front();
    if (GemBox* box = gemBox()) box->onTriggerExplode.dispatch(first, nullptr);
    // If the trigger has not taken effect yet, the gem stays in front and the next step tests it
    // again.
    if (first->health() <= 0 || first->exploding) powerupsToExplode.erase(powerupsToExplode.begin());
    if (Schedule* s = schedule()) s->add(POWERUP_STEP, [this] { nextPowerupExplode(); });
}

void TimeUp::doGameOver() {
    GemBoxState::inHurrah = false;
    GemBoxState::inGameOver = true;
    RoundServices::get().stopAnyLoopingSounds();
    // This hook runs with inGameOver already set, but before the play scene is told.
    beforeGameOver();
    RoundServices::get().setGameStateOver();
}

}  // namespace qrx
