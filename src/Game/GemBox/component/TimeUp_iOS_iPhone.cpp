/*
 * Draws one extra-time offer at random from the kinds that fit the round, holds the board while it
 * is up, and then either resumes play or starts the closing. showExtraTimeOffer() gathers the
 * facts and hands the offer to showOffer(). onOfferShown() and onOfferClosed() are the matching
 * ends: they switch the same GemBoxModel flags and the pause button off and on again.
 */
#include "Game/GemBox/component/TimeUp_iOS_iPhone.h"

#include "Game/GemBox/BoardRandom.h"
#include "Game/GemBox/BoardServices.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/component/Countdown.h"
#include "Game/GemBox/component/RoundServices.h"

namespace qrx {

// Needs a logged-on player and a friend with a higher score within reach: against a friend's 1000,
// a round score of 800 qualifies (0.8) and 799 does not.
std::optional<ExtraTimeFriend> TimeUp_iOS_iPhone::friendRecord(double roundScore) {
    auto& sv = RoundServices::get();
    auto qid = sv.getFriendQidForNearestHigherScore(static_cast<int>(roundScore));
    if (!qid || !sv.isLoggedOn()) return std::nullopt;
    ExtraTimeFriend f;
    f.qid = *qid;
    f.name = sv.getNameByQid(*qid);
    f.score = sv.getScoreByQid(*qid);
    // A friend without a score (-1) or with none to speak of is no target.
    if (f.score <= 0 || roundScore / f.score < 0.8) return std::nullopt;
    return f;
}

bool TimeUp_iOS_iPhone::showExtraTimeOffer(int seconds, int price) {
    const std::string kinds[3] = {ExtraTimeOffer::PASS_LAST, ExtraTimeOffer::COLLECT_SUPER_KALITH,
                                  ExtraTimeOffer::PASS_FRIEND};
    for (auto& k : kinds) _canPopupDictionary[k] = OfferKind{k, false};
    const double score = GemBoxModel::score();
    const double best = RoundServices::get().myScore();
    const int depth = getNearestSuperKalithDepth();
    const auto rival = friendRecord(score);
    // A tie with the player's own best still counts as not yet passed.
    _canPopupDictionary[kinds[0]].value = score <= best;
    _canPopupDictionary[kinds[1]].value = depth >= 1;
    _canPopupDictionary[kinds[2]].value = rival.has_value();
    std::vector<std::string> eligible;
    for (auto& k : kinds)
        if (_canPopupDictionary[k].value) eligible.push_back(k);
    if (eligible.empty()) return false;
    const int n = static_cast<int>(eligible.size());
    int k = BoardRandom::RandRangeInt(0, n);
    // An index outside 0 to n-1 falls back to the first eligible kind, so the lookup below stays
    // in bounds.
    if (k < 0 || k >= n) k = 0;
    const std::string& kind = eligible[static_cast<size_t>(k)];
    ExtraTimeOffer offer = makeOffer(kind, seconds, price);
    offer.weeklyBest = best;
    offer.superKalithDepth = depth;
    if (rival) offer.friendRecord = *rival;
    // Counts offers made, not bought; a call with no eligible kind has returned before this.
    ++_timesOfBuyExtraTime;
    return showOffer(offer);
}

void TimeUp_iOS_iPhone::disableGame() {
    GemBoxModel::setTimeLocked(true);
    GemBoxModel::setClickable(false);
    GemBoxModel::timesUp = false;
    RoundServices::get().setPauseButtonUsable(false);
    GemBoxModel::pauseGame = true;
}

void TimeUp_iOS_iPhone::enableGame() {
    GemBoxModel::setTimeLocked(false);
    GemBoxModel::setClickable(true);
    GemBoxModel::timesUp = true;
    RoundServices::get().setPauseButtonUsable(true);
    GemBoxModel::pauseGame = false;
}

void TimeUp_iOS_iPhone::onOfferShown() {
    disableGame();
    RoundServices::get().stopAnyLoopingSounds();
    BoardServices::get().playSound("SFX_TIME_UP");
}

void TimeUp_iOS_iPhone::onOfferClosed(int seconds) {
    if (seconds > 0) {
        // A purchase of 10 seconds awards 11 here.
        if (Countdown* clock = countdown()) clock->awardTime(seconds + 1, false);
        enableGame();
        return;
    }
    _itemsLeftToBuyExtraTime.clear();
    RoundServices::get().stopAnyLoopingSounds();
    enableGame();
    // Has to follow enableGame(), which sets timesUp to true; hurrah() then starts with it false.
    GemBoxModel::timesUp = false;
    hurrah();
}

void TimeUp_iOS_iPhone::beforeGameOver() { RoundServices::get().disableImpulseButton(); }

}  // namespace qrx
