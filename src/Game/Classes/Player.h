#pragma once
#include <cmath>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Classes/SocialNetworkUser.h"
#include "Game/Classes/Collections.h"
#include "Game/Models/QuestsBlobData.h"
#include "platform/core/Connection.h"
#include "platform/signals/Signal.h"

namespace platform {
class Timer;
}

namespace qrx {

class PlayerData;
class UserData;

/// One currency change as telemetry sees it: the balance and paid part are
/// those before the change.
struct EconomyUpdate {
    std::string currency;  ///< "coins", "cash", "energy" or a collectable name
    double amount = 0;
    double balance = 0;
    double paid = 0;
    std::string source;
    std::string goods;
};

/// The facade over the logged-in player's record (`Global::player`). It holds
/// no profile value: every accessor reads the record of the "user" blob at
/// the time of the call (NaN while none is loaded). Most writes end in a
/// zero-delay save request; see triggerSave.
class Player {
public:
    using Json = nlohmann::ordered_json;
    Player();
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    static constexpr const char* PAID_SOURCE = "qbill|pay";
    /// The record keys, counters and events of coins or cash.
    struct Currency;

    /// The logged-in record, or null.
    static UserData* blob();
    static PlayerData* record();

    // ---- Saving.
    /// Schedules one ModelManager::saveBlobsNow after this turn (dropped while saveModelNow is false).
    void triggerSave();
    bool saveModelNow = true;

    // ---- Coins and cash (counter files "gold", "goldPaid", "cash", "cashPaid").
    double gold() const;
    void setGold(double v);
    double goldPaidLeft() const;
    void setGoldPaidLeft(double v);
    double cash() const;
    void setCash(double v);
    double cashPaidLeft() const;
    void setCashPaidLeft(double v);
    bool canAffordGoldCost(int cost, bool flag = true) const;
    bool canAffordCashCost(int cost) const;
    int canAffordCollection(int cost, const std::string& name) const;
    void addGold(double amount, const std::string& source = "earn|unknown");
    /// Spends are reported to telemetry as paid, mixed or free before the
    /// balances change: `goods` is the goods name ("name|count" for more than
    /// one), `source` the taxonomy after the kingdom, "phylum|class|family|genus".
    void spendGold(double amount, const std::string& goods = "", const std::string& source = "unknown");
    void addCash(double amount, const std::string& source = "earn|unknown");
    void spendCash(double amount, const std::string& goods = "", const std::string& source = "unknown");
    void spendCollection(int amount, const std::string& name, const std::string& source = "unknown");
    /// Grants `amount` of one kind: "coin", "cash" (a "qbill|pay" source
    /// raises the paid part), "energy" (over the maximum unless `capEnergy`),
    /// "treasure1" or "treasure2", and sends the hub event that announces the
    /// change (held while a HeldGrants lives). False, and nothing granted,
    /// for another kind or an amount below 1.
    bool grant(const std::string& kind, int amount, const std::string& source, bool capEnergy = false);
    /// While one lives, grants hold their hub events; they are sent in the
    /// order held when the last one ends, unless take() handed them on.
    class HeldGrants {
    public:
        HeldGrants();
        ~HeldGrants();
        HeldGrants(const HeldGrants&) = delete;
        HeldGrants& operator=(const HeldGrants&) = delete;
        /// The events held so far, no longer sent by this hold.
        std::vector<const char*> take();

    private:
        friend class Player;
        HeldGrants* m_outer = nullptr;
        std::vector<const char*> m_events;
    };
    /// Grants game items by name (name -> count) in one save.
    void giveRewards(const Json& rewards, const std::string& source = "earn|unknown");
    bool isPayer() const;
    void setIsPayer(bool v);
    bool isMobilePayer() const;
    void setIsMobilePayer(bool v);
    int getAndIncPaidSpendCounter();
    /// Adds a whole `delta` to a pending counter of the logged-in blob (kept
    /// in the blob itself, so it is saved with the change it counts).
    static void addToCounter(const std::string& name, double delta);

    // ---- Energy.
    double energy() const;
    double energyMax() const;
    bool canAffordEnergyCost(int cost) const;
    void loseEnergy(int amount, const std::string& source = "unknown");
    void addEnergy(int amount, const std::string& source = "earn|unknown", bool cap = false);
    void update();
    void initializeEnergyTimer();
    void updateEnergyTimer();
    void stopEnergyTimer();
    void onEnergyTimerExpired();
    /// Seconds left until the next refill.
    double energyCountdown() const { return m_countdown; }
    bool energyTimerRunning() const { return m_timer != nullptr; }

    // ---- Experience, level and round records.
    double xp() const;
    void setXp(double v);
    double level() const;
    static int getLevelByXP(int xp);
    int getCurrentXPLevel() const;
    bool checkLevelUp();
    int getCurrentLevelXP() const;
    int getPreviousLevelXP() const;
    int getNextLevelXP() const;
    /// The week's best score: the board's stored best of the running week,
    /// 0 when none (or an earlier week's).
    double maxScore() const;
    /// A better score than maxScore() becomes the board's weekly best and,
    /// with a record, the record's "maxScore" with a new check text. No save.
    void setMaxScore(double v);
    /// Whether the record's "maxScoreValidation" reads back (check digit
    /// verified) to its "maxScore". False without a record or check text.
    bool maxScoreCheckHolds() const;
    /// After a booked round: the weekly best, the deepest depth and the time
    /// of play (seconds); one save.
    void updateLeaderboardInfo(double score, double depth);
    /// Brings the board up to the record's best of this week (when it is
    /// ahead and its check text holds); with `resend`, submits it too, at most
    /// three times per process.
    void updateAndSyncScore(bool resend);
    /// The weekly reset: the record's and the board's best become 0 (with a
    /// host page, the page's table too; the page's reset submits the 0).
    void resetLeaderboard();
    double maxDepth() const;
    void setMaxDepth(double depth);
    double lastDepth() const;
    void setLastDepth(double depth);
    void logRecentPlaySession(int score, int depth, int duration);
    int averageDepth() const;
    void setAverageDepth(int v);
    int roundPlayed() const;
    void increaseRoundPlayedByOne();

    // ---- Options, flags, seen flags.
    bool getOption(const std::string& key) const;
    bool getNotificationOption(const std::string& key) const;
    std::string getStringOption(const std::string& key) const;
    Json getObjectOption(const std::string& key) const;
    void setOption(const std::string& key, bool v) { setOptionValue(key, Json(v)); }
    void setNotificationOption(const std::string& key, bool v) { setOptionValue(key, Json(v)); }
    void setStringOption(const std::string& key, const std::string& v) { setOptionValue(key, Json(v)); }
    void setObjectOption(const std::string& key, const Json& v) { setOptionValue(key, v); }
    bool musicDisabled() const { return getOption("musicDisabled"); }
    void setMusicDisabled(bool v) { setOption("musicDisabled", v); }
    bool sfxDisabled() const { return getOption("sfxDisabled"); }
    void setSfxDisabled(bool v) { setOption("sfxDisabled", v); }
    /// The stored flag; null when absent.
    Json getFlag(const std::string& name) const;
    void setFlag(const std::string& name, const Json& value);
    bool getSeenFlag(const std::string& name) const;
    void setSeenFlag(const std::string& name, bool v);

    // ---- Usable items, friends in the dirt, gifts, quests, achievements, session spends.
    Json usableGameItems() const;
    void setUsableGameItems(const Json& items);
    Json friendsInDirt() const;
    void useFriendInDirt(const std::vector<std::string>* ids);
    void addFriendInDirt(const std::string& id);
    int numOfGiftAcceptedByFriend() const;
    void setNumOfGiftAcceptedByFriend(int v);
    int oldNumOfGiftAcceptedByFriend() const;
    void setOldNumOfGiftAcceptedByFriend(int v);
    double weeklyPrizeAquiredTime() const;
    void setWeeklyPrizeAquiredTime(double v);
    std::shared_ptr<QuestsBlobData> getQuests();
    void addQuest(const Json& quest);
    void setQuestComplete(const Json& quest);
    void setQuests(std::shared_ptr<QuestsBlobData> quests);
    unsigned getAchievementProgress(const std::string& key);
    void setAchievementProgress(const std::string& key, unsigned progress);
    bool getAchievementStatus(const std::string& key, const std::string& field);
    void setAchievementStatus(const std::string& key, const std::string& field, bool v);
    void saveAchievementData();
    void addSesstionSpentItem(const std::string& name, int count);
    void clearLastSessionSpentItems();
    Json getLastSessionSpentItems() const;
    void recoverLastSesstionSpentItems();

    // ---- Score lists of the browser edition's service (nothing on the phone sets them).
    struct LeaderBoardEntry {
        std::string qid;
        double value = 0;
    };
    std::optional<std::vector<LeaderBoardEntry>> leaderBoardListByScore, leaderBoardListByDepth;
    /// The entry at a 1-based position of the score list, highest first; none past its end.
    std::optional<LeaderBoardEntry> getUserByPosition(int position) const;
    int getScoreByQid(const std::string& qid) const;
    int getCountScoreGT(int score) const;
    int getPositionAtLeaderBoard(const std::string& qid) const;

    // ---- In-memory lists (never saved).
    /// Replace the list with a copy; null leaves it as it is.
    void setFriends(const std::vector<engine::SocialNetworkUser>* users);
    std::vector<engine::SocialNetworkUser> friendList() const { return m_friends; }
    /// The first friend with that id, or null (valid until the list is replaced).
    const engine::SocialNetworkUser* findFriendById(const std::string& uid) const;
    void setFriendsInAppIds(const std::vector<std::string>* ids);
    std::vector<std::string> friendInAppIdList() const { return m_friendInAppIds; }
    std::map<std::string, bool> chosenSuperPowerUps;
    void resetChosenSuperPowerUps() { chosenSuperPowerUps.clear(); }
    void addChosenSuperPowerUps(const std::string& item) { chosenSuperPowerUps[item] = true; }

    Collections collections;
    /// Every currency, energy and treasure change with its source.
    platform::Signal<const EconomyUpdate&> economyUpdate;

private:
    platform::ScopedConnection m_statsConn;

private:
    void addCurrency(const Currency& c, double amount, const std::string& source);
    void spendCurrency(const Currency& c, double amount, const std::string& goods, const std::string& source);
    void setOptionValue(const std::string& key, const Json& v);
    Json storeOf(const char* name) const;
    void setCountdown(double c);
    /// Adds the energy of `intervals` missed refills; true when it added some.
    bool catchUp(double intervals);
    void ensureTimer();
    void onTick();
    void reportEnergy(double amount, const std::string& source);
    void setFlagInt(const char* name, int v) { setFlag(name, Json(v < 0 ? 0 : v)); }

    double m_countdown = 0;
    double m_prevCountdown = 0;
    std::shared_ptr<platform::Timer> m_timer;
    platform::ScopedConnection m_tickConn;
    platform::ScopedConnection m_expiredConn;
    bool m_expiredHooked = false;
    std::shared_ptr<QuestsBlobData> m_quests;
    std::vector<std::string> m_friendInAppIds;
    std::vector<engine::SocialNetworkUser> m_friends;
};

}  // namespace qrx
