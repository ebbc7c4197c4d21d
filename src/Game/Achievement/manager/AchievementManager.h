#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Game/Achievement/Model/AchievementModel.h"
#include "platform/core/Connection.h"
#include "platform/core/Singleton.h"

namespace qrx {

/// The achievement rules: every achievement of the configuration has a
/// fixed slot (3 x group + tier), the check hooks move slots under the gate
/// and chain rules, round counters settle at a round's end, and the point
/// total goes to the leaderboard. Works on the controller's model.
class AchievementManager : public platform::Singleton<AchievementManager> {
public:
    static constexpr int SLOT_COUNT = 60;
    /// Slots the hooks address (0 to 56).
    static constexpr int SLOTS_USED = 57;
    static constexpr int SECTION_OVER = 999;
    /// The slot of finishing the tutorial.
    static constexpr int TUTORIAL_FINISH_SLOT = 54;

    AchievementManager();
    ~AchievementManager();

    const std::shared_ptr<AchievementModel>& achievementModel() const { return m_model; }
    uint32_t achievementValue() const { return m_value; }
    /// Stores the total and hands it to the leaderboard.
    void setAchievementValue(uint32_t v);
    void addAchievementValue(uint32_t n);
    bool isSyncing() const { return m_syncing; }
    void syncData();
    bool canCheckWeeklyTournament = true;

    /// (gid, uid) of a slot, or none.
    std::optional<std::pair<std::string, std::string>> slot(int k) const;
    /// Whether checks may run: an established player past the tutorial.
    bool gateOpen() const;

    void startRound();
    void endRound();

    // -- check hooks -------------------------------------------------------------
    void checkLevel();
    void checkScore();
    void checkScoreRound();
    void checkScoreWithoutVorsher();
    void checkDrill(int ft);
    void checkDrillRound(int ft);
    void checkDrillNoPU(int ft);
    void checkShuffleDrill(int ft);
    void checkAllPowerupRound();
    void checkVorsher();
    void checkVorsherRound();
    void checkSuperKalith();
    void checkSuperKalithRound();
    void checkShuffleSelect();
    void accumulateShuffleRoundUse();
    void checkShuffleRoundUse();
    void checkFriendInvite(uint32_t n);
    void checkGiftSend();
    void checkGiftReceive(uint32_t n);
    void checkWeeklyTournament(uint32_t t);
    void checkDirtDestroy();
    void checkGamePlay();
    void checkScoreQuit(double score);
    void checkGemMatch(uint32_t n);
    void checkGemMatchOrder(const std::string& colourType);
    void checkFIDUse();
    void checkFIDUseRound(uint32_t n);
    void checkSoundSwitch();
    void checkCoinDig(double n);
    void checkCoinOwn();
    void checkEmeraldOwn();
    void checkCashOwn();
    void checkTutorialFinish();
    void checkEnergyExhaust();
    void checkAdRemove();
    void checkExtraAward();

    // -- round counters (read by tests and the round-end hooks) -----------------------
    int vorsherTimes() const { return mVorsherTimes; }
    int superKalithTimes() const { return mSuperKalithTimes; }
    int shuffleUseTimes() const { return mShuffleUseTimes; }
    int drillFT() const { return mDrillFT; }
    const std::vector<std::string>& matchGems() const { return mMatchGem; }

    /// The expected order of the colour sequence.
    static const std::array<const char*, 5>& colourOrder();

private:
    struct Slot {
        const std::string* gid = nullptr;
        const std::string* uid = nullptr;
    };
    bool has(int k) const { return k >= 0 && k < SLOT_COUNT && m_slots[static_cast<size_t>(k)].gid; }
    bool finished(int k) const;
    void set(int k, uint32_t n);
    void inc(int k);
    void add(int k, uint32_t n);
    double weekBest() const;
    void onTrophyUpdated();
    static uint32_t toProgress(double v);

    std::shared_ptr<AchievementModel> m_model;
    std::array<Slot, SLOT_COUNT> m_slots{};
    uint32_t m_value = 0;
    bool m_syncing = false;
    int mVorsherTimes = 0, mSuperKalithTimes = 0, mShuffleUseTimes = 0, mDrillFT = 0;
    std::vector<std::string> mMatchGem;
    platform::ConnectionBag m_conns;
};

}  // namespace qrx
