/*
 * Turns game events into progress on numbered achievement slots and keeps the collected points.
 * The constructor numbers the slots in the order the model lists its achievements, so the numbers
 * used in the hooks depend on the order of the configuration. A hook typically tests gateOpen(),
 * then a threshold or an earlier slot with finished(), and writes through set(), inc() or add(),
 * which skip absent and finished slots. startRound() clears the round counters, the round hooks
 * read them, and endRound() zeroes certain slots whose condition was not met. syncData() loads the
 * model, repeats the checks that read stored player state and publishes the points last.
 */
#include "Game/Achievement/manager/AchievementManager.h"

#include <cmath>
#include <limits>

#include "Engine/LocalDB/DbInfoScore.h"
#include "Engine/LocalDB/LocalDataManager.h"
#include "Game/Achievement/AchievementController.h"
#include "Game/Classes/Player.h"
#include "Game/Events/LeaderBoardEvent.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/Managers/DialogSource.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "Game/Managers/PlayerManager.h"
#include "Game/Managers/WeeklyTournament/TrophyManager.h"
#include "config/Defines.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "platform/core/ErrorSink.h"

namespace qrx {

// checkGemMatchOrder() compares these names exactly, case included, and takes the length of the
// sequence from this array.
const std::array<const char*, 5>& AchievementManager::colourOrder() {
    static const std::array<const char*, 5> order = {"Orange", "Yellow", "Darkblue", "Green", "Purple"};
    return order;
}

// Numbers run on across groups: groups of 3 and 4 achievements fill slots 0 to 2 and 3 to 6. Each
// slot keeps the addresses of the model's own strings, so the model must not move or rebuild those
// lists while this manager lives.
AchievementManager::AchievementManager() : m_model(AchievementController::getInstance().model()) {
    int k = 0;
    for (const auto& gid : m_model->gids()) {
        for (const auto& uid : m_model->group(gid).uids()) {
            // Leaves the inner loop only; later groups then stop at their first entry, as k no
            // longer changes.
            if (k >= SLOT_COUNT) break;
            m_slots[static_cast<size_t>(k++)] = {&gid, &uid};
        }
    }
    if (k > 0 && k < SLOTS_USED)
        // Reported here, once: the hooks whose slots are missing then do
        // nothing. (No configuration at all is the reader's to report.)
        platform::ErrorSink::report("AchievementManager", "the achievement configuration lists " + std::to_string(k) +
                                                              " achievements; the checks need " +
                                                              std::to_string(SLOTS_USED));
    auto& hub = PlayerManager::getInstance();
    m_conns += (hub.addEventListener(PlayerEvent::ACHIEVEMENT_DATA_CHANGED, [this](platform::Event&) {
        // The old points are withdrawn and the model emptied before loading, so nothing of the
        // earlier data is mixed into the new. syncData() publishes the new total at its end.
        setAchievementValue(0);
        m_model->reset();
        syncData();
    }));
    m_conns +=
        (hub.addEventListener(PlayerEvent::ACHIEVEMENT_COIN_CHANGED, [this](platform::Event&) { checkCoinOwn(); }));
    m_conns += (hub.addEventListener(PlayerEvent::ACHIEVEMENT_EMERALD_CHANGED,
                                     [this](platform::Event&) { checkEmeraldOwn(); }));
    m_conns +=
        (hub.addEventListener(PlayerEvent::ACHIEVEMENT_CASH_CHANGED, [this](platform::Event&) { checkCashOwn(); }));
    m_conns += (TrophyManager::getInstance().addEventListener(LeaderBoardEvent::TROPHY_UPDATED,
                                                              [this](platform::Event&) { onTrophyUpdated(); }));
}

AchievementManager::~AchievementManager() = default;

std::optional<std::pair<std::string, std::string>> AchievementManager::slot(int k) const {
    if (!has(k)) return std::nullopt;
    const auto& s = m_slots[static_cast<size_t>(k)];
    return std::pair{*s.gid, *s.uid};
}

// An absent slot counts as unfinished, so hooks that wait for it stay closed.
bool AchievementManager::finished(int k) const {
    if (!has(k)) return false;
    const auto& s = m_slots[static_cast<size_t>(k)];
    return m_model->hasFinished(*s.gid, *s.uid);
}
// Replaces the progress with n. A finished slot is left alone, which is why endRound() can write 0
// without undoing an achievement already reached.
void AchievementManager::set(int k, uint32_t n) {
    if (!has(k) || finished(k)) return;
    const auto& s = m_slots[static_cast<size_t>(k)];
    m_model->update(*s.gid, *s.uid, n);
}
void AchievementManager::inc(int k) { add(k, 1); }
// Adds to the stored progress, where set() replaces it, under the same guard.
void AchievementManager::add(int k, uint32_t n) {
    if (!has(k) || finished(k)) return;
    const auto& s = m_slots[static_cast<size_t>(k)];
    m_model->accumulate(*s.gid, *s.uid, n);
}

uint32_t AchievementManager::toProgress(double v) {
    // Written as a negation so that NaN also gives 0, along with zero and negative values.
    if (!(v > 0)) return 0;
    // Converting a double too large for uint32_t is undefined, so it is clamped first: 5e9 becomes
    // 4294967295, while 12.9 is cut to 12.
    if (v >= static_cast<double>(std::numeric_limits<uint32_t>::max())) return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(v);
}

// Closed for a new user and until the tutorial section has reached SECTION_OVER; hooks called
// before then record nothing.
bool AchievementManager::gateOpen() const {
    if (GameModelManager::userIsNew()) return false;
    return DialogSource::get().tutorialSection() == SECTION_OVER;
}

double AchievementManager::weekBest() const {
    const double s = LeaderBoardManager::getInstance().myScore();
    // NaN has to become 0 here: callers test with "best < limit", which is false for NaN, so it
    // would pass every score threshold.
    return std::isnan(s) ? 0 : s;
}

// ---- points and synchronisation ------------------------------------------------------

void AchievementManager::setAchievementValue(uint32_t v) {
    // The local total and the leaderboard's copy change together, so go through here and do not
    // write m_value alone.
    m_value = v;
    LeaderBoardManager::getInstance().setMyAchievementPoint(v);
}

void AchievementManager::addAchievementValue(uint32_t n) {
    if (n > 0) setAchievementValue(m_value + n);
}

void AchievementManager::syncData() {
    m_syncing = true;
    try {
        m_model->syncData();
        // The checks come after the model's sync because they ask finished(), which needs the
        // loaded state.
        checkTutorialFinish();
        checkLevel();
        // Also reaches the emerald and cash checks, which it calls in turn.
        checkCoinOwn();
        onTrophyUpdated();
        if (Defines::getPlatform() == Defines::PLATFORM_ANDROID) checkAdRemove();
        setAchievementValue(m_model->getCollectedValue());
    } catch (...) {
        // The flag is dropped on the failing path too, or the manager would look as if it were
        // syncing for good.
        m_syncing = false;
        throw;
    }
    m_syncing = false;
}

void AchievementManager::onTrophyUpdated() {
    if (!canCheckWeeklyTournament) return;
    auto& ldm = engine::LocalDataManager::getInstance();
    const std::string qid = ldm.curUserQid();
    // Without a signed-in user there is no score row to read.
    if (qid.empty() || qid == engine::LocalDataManager::LOCAL_DEVICE) return;
    auto row = ldm.getScore(qid);
    if (!row) return;
    // -1 means that no count is known yet, and negative columns are skipped: 2, -1, 3 gives 5, and
    // 0, -1, -1 gives 0. Three negatives leave -1, so existing progress is not overwritten with 0.
    int total = -1;
    for (int32_t n : {row->trophy_1st, row->trophy_2nd, row->trophy_3rd})
        if (n >= 0) total = (total < 0 ? 0 : total) + n;
    if (total >= 0) checkWeeklyTournament(static_cast<uint32_t>(total));
}

// ---- rounds ------------------------------------------------------------------------

void AchievementManager::startRound() {
    if (!gateOpen()) return;
    // The colour sequence is cleared with the counters, so it cannot be carried from one round
    // into the next.
    mMatchGem.clear();
    mVorsherTimes = mSuperKalithTimes = mShuffleUseTimes = mDrillFT = 0;
}

void AchievementManager::endRound() {
    if (!gateOpen()) return;
    if (mVorsherTimes < 5) set(17, 0);
    // mDrillFT is filled by checkDrillRound(), which must therefore run before this. If it did not
    // run this round the value is still 0, and slot 34 starts over.
    if (mDrillFT < 160) set(34, 0);
    if (weekBest() < 1500000) set(35, 0);
    const auto& chosen = GemBoxModel::choicePowerUps;
    // Fewer than three chosen power-ups, or no choice at all, breaks the run counted by
    // checkAllPowerupRound().
    if (!chosen || chosen->size() < 3) set(47, 0);
    checkGamePlay();
    // Saved last, so that the resets above and the game just counted are included.
    if (Global::player) Global::player->saveAchievementData();
}

// ---- hooks ---------------------------------------------------------------------------

void AchievementManager::checkLevel() {
    if (!gateOpen() || !Global::player) return;
    const uint32_t level = toProgress(Global::player->level());
    for (int k : {0, 1, 2}) set(k, level);
}

void AchievementManager::checkScore() {
    if (!gateOpen()) return;
    // The limits rise, so the first one missed ends the check: a best of 1200000 sets slots 3 and
    // 4 and stops before 5.
    const double best = weekBest();
    if (best < 400000) return;
    set(3, 1);
    if (best < 1000000) return;
    set(4, 1);
    if (best < 2000000) return;
    set(5, 1);
}

void AchievementManager::checkDrill(int ft) {
    if (!gateOpen()) return;
    // The only step for short drills: 15 counts for slot 36 alone, 50 for nothing, and 210 for
    // slots 6 and 7.
    if (ft < 20) inc(36);
    if (ft < 100) return;
    inc(6);
    if (ft < 200) return;
    inc(7);
    if (ft < 280) return;
    inc(8);
}

void AchievementManager::checkFriendInvite(uint32_t n) {
    if (!gateOpen()) return;
    for (int k : {9, 10, 11}) add(k, n);
}

// Uses set() with 1, so repeating a depth adds nothing: 130 marks slots 12 and 13, however often
// it is reached.
void AchievementManager::checkDrillNoPU(int ft) {
    if (!gateOpen() || ft < 80) return;
    set(12, 1);
    if (ft < 120) return;
    set(13, 1);
    if (ft < 160) return;
    set(14, 1);
}

void AchievementManager::checkVorsher() {
    if (!gateOpen()) return;
    // Counted for this round, beside the lasting progress in slots 15 and 16; the round hooks read
    // this number.
    ++mVorsherTimes;
    inc(15);
    inc(16);
}

void AchievementManager::checkVorsherRound() {
    if (!gateOpen() || mVorsherTimes < 10 || !finished(16)) return;
    inc(17);
}

void AchievementManager::checkSuperKalith() {
    if (!gateOpen()) return;
    ++mSuperKalithTimes;
    inc(18);
    inc(19);
}

// endRound() does not zero slot 20, so the rounds that count here need not follow one another.
void AchievementManager::checkSuperKalithRound() {
    if (!gateOpen() || mSuperKalithTimes < 3 || !finished(19)) return;
    inc(20);
}

void AchievementManager::checkShuffleSelect() {
    if (!gateOpen()) return;
    inc(21);
}

void AchievementManager::accumulateShuffleRoundUse() { ++mShuffleUseTimes; }

// Slots 21, 22 and 23 open one after another: the selections must be finished before the use in a
// round counts, and that before checkShuffleDrill().
void AchievementManager::checkShuffleRoundUse() {
    if (!gateOpen() || mShuffleUseTimes < 12 || !finished(21)) return;
    set(22, 1);
}

void AchievementManager::checkShuffleDrill(int ft) {
    if (!gateOpen() || ft < 240 || !finished(22)) return;
    set(23, 1);
}

void AchievementManager::checkGiftSend() {
    if (!gateOpen()) return;
    inc(24);
    // Slot 25 is filled by checkGiftReceive(), which itself waits for slot 24. So gifts sent count
    // for 24 first, then gifts received for 25, and only then gifts sent for 26.
    if (!finished(25)) return;
    inc(26);
}

void AchievementManager::checkGiftReceive(uint32_t n) {
    if (!gateOpen() || !finished(24)) return;
    add(25, n);
}

void AchievementManager::checkWeeklyTournament(uint32_t t) {
    if (!gateOpen()) return;
    // t is a total and not an increase, so it replaces the progress.
    for (int k : {27, 28, 29}) set(k, t);
}

void AchievementManager::checkDirtDestroy() {
    if (!gateOpen()) return;
    for (int k : {30, 31, 32}) inc(k);
}

void AchievementManager::checkGamePlay() {
    if (!gateOpen()) return;
    inc(33);
}

void AchievementManager::checkDrillRound(int ft) {
    if (!gateOpen()) return;
    // Stored before the tests so that endRound() also sees a round that fell short: 150 is kept,
    // adds nothing here and makes endRound() zero slot 34.
    mDrillFT = ft;
    if (ft < 160 || !finished(33)) return;
    inc(34);
}

void AchievementManager::checkScoreRound() {
    // Compares the week's best score, not the score of the round just played.
    if (!gateOpen() || weekBest() < 1500000 || !finished(34)) return;
    inc(35);
}

void AchievementManager::checkScoreQuit(double score) {
    // The negated comparison also turns away NaN.
    if (!gateOpen() || !(score >= 1000000) || !finished(36)) return;
    set(37, 1);
}

void AchievementManager::checkScoreWithoutVorsher() {
    // Relies on mVorsherTimes still holding this round's count, so it has to run before the next
    // startRound().
    if (!gateOpen() || weekBest() < 1000000 || mVorsherTimes > 0 || !finished(37)) return;
    set(38, 1);
}

void AchievementManager::checkGemMatch(uint32_t n) {
    if (!gateOpen() || n == 0) return;
    for (int k : {39, 40, 41}) add(k, n);
}

void AchievementManager::checkFIDUse() {
    if (!gateOpen()) return;
    inc(42);
    // Slot 43 is filled by checkFIDUseRound() once 42 is finished, so uses go to 42 from the start
    // and to 44 only after both.
    if (!finished(43)) return;
    inc(44);
}

void AchievementManager::checkFIDUseRound(uint32_t n) {
    if (!gateOpen() || n < 3 || !finished(42)) return;
    inc(43);
}

void AchievementManager::checkSoundSwitch() {
    if (!gateOpen()) return;
    inc(45);
}

void AchievementManager::checkGemMatchOrder(const std::string& colourType) {
    if (!gateOpen() || !finished(45) || !has(46) || finished(46)) return;
    mMatchGem.push_back(colourType);
    const size_t at = mMatchGem.size() - 1;
    // The size is tested first to keep the index in range. A wrong colour is dropped along with
    // the sequence: Orange, Orange, Yellow leaves nothing, and the next match has to be Orange.
    if (at >= colourOrder().size() || colourType != colourOrder()[at]) {
        mMatchGem.clear();
        return;
    }
    if (mMatchGem.size() == colourOrder().size()) set(46, 1);
}

void AchievementManager::checkAllPowerupRound() {
    if (!gateOpen() || !finished(46)) return;
    inc(47);
}

void AchievementManager::checkCoinDig(double n) {
    if (!gateOpen()) return;
    // Cut to a whole number on each call, so a fraction is not saved up: 0.9 adds 0.
    const uint32_t v = toProgress(n);
    for (int k : {48, 49, 50}) add(k, v);
}

void AchievementManager::checkCoinOwn() {
    if (!gateOpen() || !Global::player) return;
    set(51, toProgress(Global::player->gold()));
    // Called even when slot 51 was finished long ago, so one call here can pass through emeralds
    // to cash. Each step stops unless the slot before it is finished.
    checkEmeraldOwn();
}

void AchievementManager::checkEmeraldOwn() {
    if (!gateOpen() || !Global::player || !finished(51)) return;
    set(52, toProgress(Global::player->collections.getCollectableCount(GameConfig::GAME_ITEM_TREASURE1_NAME)));
    checkCashOwn();
}

void AchievementManager::checkCashOwn() {
    if (!gateOpen() || !Global::player || !finished(52)) return;
    set(53, toProgress(Global::player->cash()));
}

void AchievementManager::checkTutorialFinish() {
    if (!gateOpen()) return;
    set(TUTORIAL_FINISH_SLOT, 1);
}

void AchievementManager::checkEnergyExhaust() {
    // Ends early once slot 55 is finished, so the follow-up below is tried from here only when the
    // slot is first written.
    if (!gateOpen() || !finished(54) || !has(55) || finished(55)) return;
    set(55, 1);
    if (Defines::getPlatform() == Defines::PLATFORM_IOS)
        checkExtraAward();
    else
        checkAdRemove();
}

void AchievementManager::checkExtraAward() {
    // Only the paid edition on iOS, which this build is not.
    constexpr bool paidEdition = false;
    if (!paidEdition || Defines::getPlatform() != Defines::PLATFORM_IOS || !finished(55)) return;
    set(56, 1);
}

void AchievementManager::checkAdRemove() {
    if (Defines::getPlatform() != Defines::PLATFORM_ANDROID || !Global::player) return;
    // There is no gate test here; slot 55 must be finished instead, and checkEnergyExhaust()
    // writes it only behind the gate. syncData() calls this too, so the option is noticed when it
    // is set after slot 55 was finished.
    if (!Global::player->getOption("mobile_has_android_paid") || !finished(55)) return;
    set(56, 1);
}

}  // namespace qrx
