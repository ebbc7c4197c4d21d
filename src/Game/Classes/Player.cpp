/*
 * Keeps the logged-in player's state by reading and writing fields of the record inside the user
 * blob, which is looked up again on each access and may be absent. A currency change passes
 * through the ledger counters, the economyUpdate signal and the record, in that order, and ends in
 * triggerSave, which queues a save unless saveModelNow is off. Energy refills from a one-second
 * timer plus a catch-up computed from the stored lastEnergyCheck, so both paths must agree on
 * where the running interval began. Scores are written with a check text, and a sync to a board
 * needs that text to match. Flags, options, quests and achievements are JSON objects in the same
 * record, mostly edited as copies and then set back.
 */
#include "Game/Classes/Player.h"
#include "Game/Managers/StatsTrackingManager.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "Engine/Classes/SocialNetwork.h"
#include "Engine/GlobalEngine.h"
#include "Engine/HostPage.h"
#include "Engine/Managers/DataServicesManager.h"
#include "Engine/Model/ModelManager.h"
#include "Engine/Utils/Utilities.h"
#include "Game/Classes/DAPI.h"
#include "Game/Classes/HudView.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "Game/Managers/PlayerManager.h"
#include "Game/Managers/SpendCurrencyManager.h"
#include "Game/Models/SaveLedger.h"
#include "Game/Models/UserData.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "corvane/client/Corvane.h"
#include "platform/core/Singleton.h"
#include "platform/core/Text.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Timer.h"

namespace qrx {

namespace {
using Json = nlohmann::ordered_json;
// What the balance getters return while there is no record. Comparisons with NaN are false, so the
// canAfford checks for gold, cash and energy then answer false without a null test of their own.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
// NaN passes through unchanged, because NaN < 0 is false. A field that may never have been set
// therefore has to go through orZero first, as the paid parts do.
double floorAt0(double v) { return v < 0 ? 0 : v; }
// A paid part never set counts as none bought.
double orZero(double v) { return std::isfinite(v) ? v : 0; }
// May return a reference to the argument itself, so the result must be copied before a temporary
// argument dies. storeOf does this by returning a Json by value in the same expression.
const Json& objectOr(const Json& v) {
    static const Json empty = Json::object();
    return v.is_object() ? v : empty;
}
}  // namespace

Player::Player() : collections(*this) {
    // Every currency, energy and treasure change becomes statistics rows.
    m_statsConn = economyUpdate.add([](const EconomyUpdate& u) { StatsTrackingManager::onEconomyUpdate(u); });
}

// The timer's tick handler captures this, so the timer has to be stopped and disconnected before
// the object goes.
Player::~Player() { stopEnergyTimer(); }

// A plain pointer that owns nothing; it is null while there is no logged-in blob.
UserData* Player::blob() { return GameModelManager::loggedInUserBlob().get(); }

// Null when either the blob or its player part is absent, so callers test it. They also ask again
// for each operation rather than keep the pointer in a member.
PlayerData* Player::record() {
    UserData* u = blob();
    return u ? u->player.get() : nullptr;
}

// saveModelNow is read at the moment of the call, not when the queued save runs. Switching it off
// around a batch of changes thus drops their requests, and the batch must ask once more after
// switching it on again.
void Player::triggerSave() {
    if (!saveModelNow) return;
    platform::callLater([] { engine::ModelManager::getInstance().saveBlobsNow(); });
}

// ---- Coins and cash.

double Player::gold() const { return record() ? record()->gold() : NaN; }
void Player::setGold(double v) {
    if (auto* r = record()) r->setKeyValue("gold", v);
    triggerSave();
}
double Player::goldPaidLeft() const { return record() ? record()->gold_paid_left() : NaN; }
void Player::setGoldPaidLeft(double v) {
    // The paid-part announcement went to the application object, where
    // nothing listens; the record change is what counts.
    if (auto* r = record()) r->setKeyValue("gold_paid_left", v);
    triggerSave();
}
double Player::cash() const { return record() ? record()->cash() : NaN; }
void Player::setCash(double v) {
    if (auto* r = record()) r->setKeyValue("cash", v);
    triggerSave();
}
double Player::cashPaidLeft() const { return record() ? record()->cash_paid_left() : NaN; }
void Player::setCashPaidLeft(double v) {
    if (auto* r = record()) r->setKeyValue("cash_paid_left", v);
    triggerSave();
}

// The second parameter is ignored. A balance equal to the cost is enough.
bool Player::canAffordGoldCost(int cost, bool) const { return gold() >= cost; }
bool Player::canAffordCashCost(int cost) const { return cash() >= cost; }
// Gives the difference, not a yes or no: holding 5 with a cost of 3 gives 2, and holding 1 gives
// -2. Zero means just enough, so test for >= 0 and do not use the result as a bool.
int Player::canAffordCollection(int cost, const std::string& name) const {
    return collections.getCollectableCount(name) - cost;
}

// Coins and cash follow one rule; only their keys differ.
struct Player::Currency {
    // Name of the currency in economyUpdate and in the call to SpendCurrencyManager; it can differ
    // from the record key, as "coins" does from "gold".
    const char* telemetry;
    const char* balance;
    // Record key of the part of the balance that came from paid sources. It is raised next to the
    // balance, not instead of it.
    const char* paid;
    // SaveLedger names for the signed changes: earning counts up and spending counts down. The
    // paid counter follows the paid part in the same way.
    const char* counter;
    const char* paidCounter;
    // Event sent after an addition; spending does not send it.
    const char* achievement;
};
namespace {
const Player::Currency COINS{"coins", "gold",     "gold_paid_left",
                             "gold",  "goldPaid", PlayerEvent::ACHIEVEMENT_COIN_CHANGED};
const Player::Currency CASH{"cash", "cash",     "cash_paid_left",
                            "cash", "cashPaid", PlayerEvent::ACHIEVEMENT_CASH_CHANGED};

// Whole amounts only reach the counters; a NaN or endless amount changes nothing.
bool usable(double amount) { return std::isfinite(amount) && std::fabs(amount) < 1e15; }
}  // namespace

// The cast to int64_t drops the fraction toward zero, so 2.7 counts as 2 and -2.7 as -2. The
// usable test must come first, since converting NaN or an out-of-range double to an integer is
// undefined.
void Player::addToCounter(const std::string& name, double delta) {
    if (!usable(delta)) return;
    SaveLedger::count(name, static_cast<int64_t>(delta));
}

// The counter and the signal are served even without a record; the signal then carries NaN for
// both balances.
void Player::addCurrency(const Currency& c, double amount, const std::string& source) {
    if (!usable(amount)) return;
    PlayerData* r = record();
    addToCounter(c.counter, amount);
    // Sent before the record changes, so listeners get the old balance beside the signed change.
    // With 100 coins and 20 added, they see 20 and 100, and the record then becomes 120. Moving
    // this below the update would alter the figures passed to the statistics.
    economyUpdate.dispatch({c.telemetry, amount, std::floor(r ? r->getKeyValue(c.balance) : NaN),
                            std::floor(r ? r->getKeyValue(c.paid) : NaN), source, ""});
    if (r) {
        r->setKeyValue(c.balance, floorAt0(r->getKeyValue(c.balance) + amount));
        // The prefix of the source text alone decides whether an addition also raises the paid
        // part. A never-set paid part starts from 0 here, since NaN plus the amount would stay
        // NaN.
        if (startsWith(source, PAID_SOURCE)) {
            addToCounter(c.paidCounter, amount);
            r->setKeyValue(c.paid, floorAt0(orZero(r->getKeyValue(c.paid)) + amount));
        }
    }
    PlayerManager::send(c.achievement);
    triggerSave();
}

// Does not check that the player can afford the amount; the balance simply stops at 0. Callers ask
// canAffordGoldCost or canAffordCashCost beforehand.
void Player::spendCurrency(const Currency& c, double amount, const std::string& goods, const std::string& source) {
    if (!usable(amount)) return;
    // Called before the balance is touched, so the manager still finds the old amounts when it
    // looks at the player.
    SpendCurrencyManager::onPlayerSpend(*this, c.telemetry, amount, goods, source);
    PlayerData* r = record();
    addToCounter(c.counter, -amount);
    economyUpdate.dispatch({c.telemetry, -amount, std::floor(r ? r->getKeyValue(c.balance) : NaN),
                            std::floor(r ? r->getKeyValue(c.paid) : NaN), source, goods});
    if (r) {
        r->setKeyValue(c.balance, floorAt0(r->getKeyValue(c.balance) - amount));
        // The paid part is spent first; one never set has nothing to lower.
        const double paid = orZero(r->getKeyValue(c.paid));
        // The paid counter falls by what was really taken from the paid part, not by the whole
        // price. With a balance of 100 of which 30 is paid, spending 50 leaves 50 and 0 and counts
        // -30; spending 20 leaves 80 and 10 and counts -20.
        if (paid > 0) {
            const double now = floorAt0(paid - amount);
            addToCounter(c.paidCounter, -(paid - now));
            r->setKeyValue(c.paid, now);
        }
    }
    triggerSave();
}

void Player::addGold(double amount, const std::string& source) { addCurrency(COINS, amount, source); }
void Player::spendGold(double amount, const std::string& goods, const std::string& source) {
    spendCurrency(COINS, amount, goods, source);
}
void Player::addCash(double amount, const std::string& source) { addCurrency(CASH, amount, source); }
void Player::spendCash(double amount, const std::string& goods, const std::string& source) {
    spendCurrency(CASH, amount, goods, source);
}

// Collections keep their own balance; here just the first treasure also lowers a ledger counter,
// under the name "emerald".
void Player::spendCollection(int amount, const std::string& name, const std::string& source) {
    collections.spendCollectable(name, amount, source);
    if (name == GameConfig::GAME_ITEM_TREASURE1_NAME) addToCounter("emerald", -amount);
    triggerSave();
}

namespace {
// Returns a reference to the pointer itself, so that the constructor and destructor of HeldGrants
// can replace it. Null means no hold is active and grant sends its events at once.
Player::HeldGrants*& currentHold() {
    static Player::HeldGrants* hold = nullptr;
    return hold;
}
void sendAll(std::vector<const char*>& events) {
    for (const char* e : events) PlayerManager::send(e);
    events.clear();
}
}  // namespace

// The previous hold is remembered before this one takes its place, which forms a stack. Holds must
// therefore end in the reverse order of their creation, as scoped objects do.
Player::HeldGrants::HeldGrants() : m_outer(currentHold()) { currentHold() = this; }

Player::HeldGrants::~HeldGrants() {
    // The outer hold has to be current again before events go out. If a listener grants something
    // while sendAll is walking the list, the event then goes straight out instead of being
    // appended to the vector under iteration.
    currentHold() = m_outer;
    // An inner hold hands its events to the outer one.
    if (m_outer)
        m_outer->m_events.insert(m_outer->m_events.end(), m_events.begin(), m_events.end());
    else
        sendAll(m_events);
}

// Leaves the list empty, so the destructor has nothing more to send for the events taken; the
// caller now has to send them.
std::vector<const char*> Player::HeldGrants::take() { return std::exchange(m_events, {}); }

// True means the kind was known and the amount positive, not that the balance rose: with capEnergy
// set, full energy stays as it is. A hold delays the one event chosen here, while those sent
// inside addCurrency, such as the achievement event, still go out at once.
bool Player::grant(const std::string& kind, int amount, const std::string& source, bool capEnergy) {
    if (amount <= 0) return false;
    const char* event = nullptr;
    if (kind == GameConfig::GAME_ITEM_COIN_NAME) {
        addGold(amount, source);
        event = PlayerEvent::GOLD_CHANGED;
    } else if (kind == GameConfig::GAME_ITEM_CASH_NAME) {
        addCash(amount, source);
        event = PlayerEvent::CASH_CHANGED;
    } else if (kind == GameConfig::GAME_ITEM_ENERGY_NAME) {
        addEnergy(amount, source, capEnergy);
        event = PlayerEvent::ENERGY_CHANGED;
    } else if (kind == GameConfig::GAME_ITEM_TREASURE1_NAME || kind == GameConfig::GAME_ITEM_TREASURE2_NAME) {
        collections.addCollection(kind, amount, source);
        event = PlayerEvent::TREASURE_CHANGE;
    } else {
        return false;
    }
    if (auto* hold = currentHold())
        hold->m_events.push_back(event);
    else
        PlayerManager::send(event);
    return true;
}

// Takes an object of item names and counts. While saveModelNow is off, the save request inside
// each grant returns early, so the whole bundle leads to a single request at the end.
void Player::giveRewards(const Json& rewards, const std::string& source) {
    if (!rewards.is_object()) return;
    saveModelNow = false;
    // The hub hears of the grants once they are saved.
    std::optional<HeldGrants> hold(std::in_place);
    for (auto it = rewards.begin(); it != rewards.end(); ++it) {
        pugi::xml_node item = GameConfig::getGameItemInfoByName(it.key());
        if (!item) continue;
        // The count is multiplied by the size of the item: a value of 3 for an item whose num is
        // 500 grants 1500. Names that the game configuration does not know were skipped above.
        const int amount = engine::ModelValue::toInt(it.value()) * item.attribute("num").as_int();
        // A game item's type names the kind; a treasure is the item itself.
        const std::string type = item.attribute("type").as_string();
        const std::string kind = type == GameConfig::GAME_ITEM_TYPE_TREASURE ? it.key() : type;
        grant(kind, amount, source);
    }
    saveModelNow = true;
    triggerSave();
    hold.reset();
}

bool Player::isPayer() const { return engine::ModelValue::toFlag(getFlag("is_payer")); }
void Player::setIsPayer(bool v) { setFlag("is_payer", v); }
bool Player::isMobilePayer() const { return getOption("mobile_isPayer"); }
void Player::setIsMobilePayer(bool v) { setOption("mobile_isPayer", v); }

// Returns the number before raising it. With no stored value the first call returns 1 and stores
// 2, and the next returns 2 and stores 3. A result of 0 means there was no record or no flags
// object, and nothing was counted.
int Player::getAndIncPaidSpendCounter() {
    auto* r = record();
    if (!r || !r->flags.is_object()) return 0;
    const Json& f = r->flags["paid_spend_counter"];
    const int n = f.is_null() ? 1 : engine::ModelValue::toInt(f);
    r->flags["paid_spend_counter"] = n + 1;
    return n;
}

// ---- Energy.

double Player::energy() const {
    PlayerData* r = record();
    return r ? r->energy() : NaN;
}
double Player::energyMax() const {
    PlayerData* r = record();
    return r ? r->energyMax : NaN;
}
bool Player::canAffordEnergyCost(int cost) const { return energy() >= cost; }

// Must be called before the energy is changed, because energy() is read here and goes out as the
// balance before the change.
void Player::reportEnergy(double amount, const std::string& source) {
    economyUpdate.dispatch({"energy", amount, energy(), 0, source, ""});
}

void Player::loseEnergy(int amount, const std::string& source) {
    reportEnergy(-amount, source);
    auto* r = record();
    if (!r) return;
    const double old = r->energy();
    r->setKeyValue("energy", floorAt0(old - amount));
    // An interval starts only when this loss takes the energy from full to below full. If it was
    // already below, the running countdown is kept; restarting it would make each spend push the
    // next refill back.
    if (old >= r->energyMax && r->energy() < r->energyMax) {
        setCountdown(GameConfig::ENERGY_REG_SECONDS);
        // The fresh interval starts now; saved with this spend.
        r->set("lastEnergyCheck", engine::GlobalEngine::serverTime() / 1000);
    }
    triggerSave();
}

void Player::addEnergy(int amount, const std::string& source, bool cap) {
    reportEnergy(amount, source);
    auto* r = record();
    if (!r) return;
    const double e = r->energy();
    // With the cap, energy rises at most to energyMax, and a value already above that is left
    // alone: at 4 of 5, adding 3 gives 5. Without the cap the same call gives 7.
    if (cap) {
        if (e < r->energyMax) r->setKeyValue("energy", e + std::min<double>(amount, r->energyMax - e));
    } else {
        r->setKeyValue("energy", e + amount);
    }
    triggerSave();
}

void Player::update() {
    if (record()) initializeEnergyTimer();
}

// The countdown is stored even when energy is full; just the event is held back then, since there
// is no refill to show.
void Player::setCountdown(double c) {
    m_prevCountdown = m_countdown;
    m_countdown = c;
    // The record is looked up once: the clock sets the countdown every second.
    if (PlayerData* r = record(); r && r->energy() < r->energyMax)
        PlayerManager::send(PlayerEvent::ENERGY_TIMER_CHANGED, c);
}

// Grants the energy of whole intervals that have passed, and returns true if the energy changed.
// The comparisons are written so that a NaN count or NaN energy also ends here.
bool Player::catchUp(double intervals) {
    auto* r = record();
    if (!r || !(intervals > 0) || !(r->energy() < r->energyMax)) return false;
    // The check moves on by whole intervals, not to the present, so the started part of the
    // current interval is not lost. It moves even when the cap cuts the gain.
    r->set("lastEnergyCheck", r->lastEnergyCheck + intervals * GameConfig::ENERGY_REG_SECONDS);
    // With 1 energy per interval, energy 3, a maximum of 5 and 4 intervals, the target is min(5,
    // 7) = 5 and the gain is 2.
    const double target = std::trunc(std::min(r->energyMax, r->energy() + intervals * GameConfig::ENERGY_REG_AMOUNT));
    const int gain = static_cast<int>(target - r->energy());
    if (gain <= 0) return false;
    reportEnergy(gain, "earn|regeneration|login");
    r->setKeyValue("energy", r->energy() + gain);
    PlayerManager::send(PlayerEvent::ENERGY_CHANGED);
    return true;
}

// Takes the time since the stored check apart into whole intervals, which catchUp grants, and a
// rest, which sets the countdown. If R were 300 and 750 seconds had passed, n would be 2 and the
// countdown 300 - 150 = 150. e may stay as computed before catchUp, as moving the check by whole
// intervals does not change the remainder.
void Player::initializeEnergyTimer() {
    auto* r = record();
    if (!r) return;
    const double R = GameConfig::ENERGY_REG_SECONDS;
    const double now = engine::GlobalEngine::serverTime() / 1000;
    const double e = now - r->lastEnergyCheck;
    const double n = std::floor(e / R);
    if (catchUp(n)) triggerSave();
    if (std::abs(e - m_prevCountdown) >= 1) setCountdown(R - std::fmod(e, R));
    ensureTimer();
}

void Player::updateEnergyTimer() {
    auto* r = record();
    if (!r) return;
    const double R = GameConfig::ENERGY_REG_SECONDS;
    const double now = engine::GlobalEngine::serverTime() / 1000;
    // The stored check is the start of the running interval (see onTick), so
    // the return counts from it exactly as a cold start does.
    const double e = now - r->lastEnergyCheck;
    catchUp(std::floor(e / R));  // saved with the next save
    if (std::abs(e - m_prevCountdown) >= 1) setCountdown(R - std::fmod(e, R));
    ensureTimer();
}

// Can be called repeatedly: the expiry listener is added once and a running timer is left alone.
// The listener outlives stopEnergyTimer, so the flag is needed when a new timer is made; a second
// listener would grant each interval twice.
void Player::ensureTimer() {
    if (!m_expiredHooked) {
        m_expiredHooked = true;
        m_expiredConn = PlayerManager::getInstance().addEventListener(
            PlayerEvent::ENERGY_TIMER_EXPIRED, [this](platform::Event&) { onEnergyTimerExpired(); }, false, 0, this);
    }
    if (m_timer) return;
    m_timer = std::make_shared<platform::Timer>(1000);
    m_tickConn = m_timer->addEventListener(platform::TimerEvent::TIMER, [this](platform::Event&) { onTick(); });
    m_timer->start();
}

// Counts down one second and announces expiry at zero; the refill itself is done by
// onEnergyTimerExpired. The upper limit R keeps the start stored below from lying in the future.
void Player::onTick() {
    const double R = GameConfig::ENERGY_REG_SECONDS;
    setCountdown(m_countdown - 1);
    if (m_countdown > R) setCountdown(R);
    if (m_countdown <= 0) {
        setCountdown(0);
        PlayerManager::send(PlayerEvent::ENERGY_TIMER_EXPIRED);
    }
    // Store where the running interval began, not the tick's time: the
    // countdown itself is not saved, and the next launch rebuilds it from
    // this check, so a player who quits with 3:10 left comes back to 3:10
    // minus the time away rather than to a fresh interval.
    if (auto* r = record()) r->set("lastEnergyCheck", engine::GlobalEngine::serverTime() / 1000 - (R - m_countdown));
}

// Clearing m_timer is what lets ensureTimer build a new one later. Does nothing when no timer
// runs, so the destructor can call it in any state.
void Player::stopEnergyTimer() {
    if (!m_timer) return;
    m_timer->stop();
    m_tickConn.disconnect();
    m_timer.reset();
}

// Starts the next interval and asks for a save even when nothing was gained.
void Player::onEnergyTimerExpired() {
    if (auto* r = record()) {
        const double e = r->energy();
        double next = e + GameConfig::ENERGY_REG_AMOUNT;
        // The lower bound of 1 is applied before the maximum, so the maximum wins. Energy above
        // the maximum is not cut: at 12 of 10, next becomes 10, which is not greater than 12, and
        // the record stays as it is.
        if (next < 1) next = 1;
        if (next > r->energyMax) next = r->energyMax;
        if (next > e) {
            reportEnergy(next - e, "earn|regeneration|interval");
            r->setKeyValue("energy", next);
            PlayerManager::send(PlayerEvent::ENERGY_CHANGED, 1);
        }
    }
    setCountdown(GameConfig::ENERGY_REG_SECONDS);
    triggerSave();
}

// ---- Experience, level and round records.

double Player::xp() const { return record() ? record()->xp() : NaN; }
void Player::setXp(double v) {
    if (auto* r = record()) r->setKeyValue("xp", v);
    triggerSave();
}
double Player::level() const { return record() ? record()->level() : NaN; }
int Player::getLevelByXP(int xp) { return GameConfig::getLevelByXP(xp); }
// Missing or non-finite experience counts as 0, because converting NaN to an integer is undefined.
int Player::getCurrentXPLevel() const {
    const double x = xp();
    return getLevelByXP(std::isfinite(x) ? static_cast<int32_t>(x) : 0);
}

// Compares the level reached by experience with Global::preciousLevel, not with the level in the
// record. Level 1 never counts as a level-up. When there is none, a pending level-up popup is
// withdrawn.
bool Player::checkLevelUp() {
    auto* r = record();
    if (!r || !(r->xp() > 0)) return false;
    // Saved experience beyond the int range is the most there is.
    int reached = getLevelByXP(static_cast<int32_t>(std::min(r->xp(), 2147483647.0)));
    if (reached < 1) reached = 1;
    if (Global::preciousLevel < reached && reached > 1) {
        r->setKeyValue("level", reached);
        StatsTrackingManager::instance().Milestone("level_up", reached);
        triggerSave();
        if (Global::ui) Global::ui->markNeedPopups(PopupManager::LEVEL_UP);
        GameConfig::setCurrentDirtGenerateRulesForLevel(reached);
        engine::DataServicesManager::setLevel(reached);
        return true;
    }
    if (Global::ui) Global::ui->unMarkNeedlessPopups(PopupManager::LEVEL_UP);
    return false;
}

namespace {
// -1 stands for no such threshold, here when the level does not convert to a 32-bit integer. The
// three getters below use the same value for levels past the end of the table.
int requiredXPOf(double level) {
    const auto l = engine::Utilities::toInt32Checked(level);
    return l ? GameConfig::getRequiredXP(*l) : -1;
}
}  // namespace

int Player::getCurrentLevelXP() const {
    const double l = level();
    return l > GameConfig::HIGHEST_LEVEL ? -1 : requiredXPOf(l);
}
int Player::getPreviousLevelXP() const {
    const double l = level();
    return l > GameConfig::HIGHEST_LEVEL ? -1 : requiredXPOf(l - 1);
}
// The highest level itself is excluded here, unlike in the two getters above, because it has no
// next level.
int Player::getNextLevelXP() const {
    const double l = level();
    return l >= GameConfig::HIGHEST_LEVEL ? -1 : requiredXPOf(l + 1);
}

double Player::maxScore() const { return LeaderBoardManager::getInstance().myWeeklyBest(); }

// Accepts nothing but a score above the board's weekly best; equal scores and NaN are dropped. The
// board gets the score even without a record.
void Player::setMaxScore(double v) {
    if (!(v > maxScore())) return;
    // The board is the one store of the week's score; the phone has no host
    // page to submit to (the board's owner uploads it).
    LeaderBoardManager::getInstance().setMyScore(v);
    const std::string check = DAPI::encryptDataBy3DES(v);
    if (auto* r = record()) {
        // The score and its check text belong together. Writing maxScore alone would make
        // maxScoreCheckHolds fail, and updateAndSyncScore would then refuse the score.
        r->setKeyValue("maxScore", v);
        r->set("maxScoreValidation", check);
    }
}

bool Player::maxScoreCheckHolds() const {
    auto* r = record();
    if (!r || !r->maxScoreValidation) return false;
    const double best = r->maxScore();
    return std::isfinite(best) && DAPI::decryptSecureData(r->maxScoreValidation, true) == best;
}

namespace {
/// Seconds of the server clock; the device clock while it is not known.
double nowSeconds() {
    const double server = engine::GlobalEngine::serverTime();
    if (server > 0) return server / 1000;
    return static_cast<double>(platform::Scheduler::current().clock().epochMs()) / 1000;
}
std::string loggedInQid() {
    const auto& sn = engine::GlobalEngine::socialNetwork;
    return sn ? sn->getLoggedInUserId().value_or("") : std::string();
}
int& resendCount() {
    static int n = 0;
    static const platform::ProcessResetHook hook([] { resendCount() = 0; });
    return n;
}
}  // namespace

void Player::updateLeaderboardInfo(double score, double depth) {
    setMaxScore(score);
    setMaxDepth(depth);
    if (auto* r = record()) r->set("lastPlayTime", nowSeconds());
    triggerSave();
}

// Offers the stored best to the page's table or to the phone's board, and changes it only if the
// best is higher. The resend counter is shared by both branches and rises only when resend is set,
// so at most three resends go out until it is reset.
void Player::updateAndSyncScore(bool resend) {
    auto* r = record();
    if (!r || std::isnan(r->maxScore())) return;
    // With a host page the week's table is the page's (DAPI); the phone's is its board.
    const bool page = engine::HostPage::available();
    auto& board = LeaderBoardManager::getInstance();
    const double weekEnd = page ? DAPI::leaderboardResetTime() : board.getLeaderboardResetTime();
    // A best from before this week's start is an earlier week's.
    if (r->lastPlayTime < weekEnd - static_cast<double>(DAPI::LEADERBOARD_RESET_PERIOD)) return;
    // A best whose check text does not hold was edited: it reaches no board.
    if (!maxScoreCheckHolds()) return;
    const double best = r->maxScore();
    if (page) {
        const std::string me = loggedInQid();
        if (me.empty() || !(best > DAPI::getLeaderboardScoreByQid(me))) return;
        DAPI::setLeaderboardScoreByQid(me, best);
        if (resend && resendCount()++ < 3) DAPI::setLeaderboardByScore(best);
        return;
    }
    if (!(best > board.myWeeklyBest())) return;
    board.setMyScore(best);
    if (resend && resendCount()++ < 3) board.saveMyScoreToDAPI();
}

// Clears the record and the board first, so the value saved at the end is the reset one. With a
// host page the method stops after updating the page's table and does not reach that save.
void Player::resetLeaderboard() {
    if (auto* r = record()) {
        r->setKeyValue("maxScore", 0);
        r->set("maxScoreValidation", "0");
    }
    auto& board = LeaderBoardManager::getInstance();
    board.resetMyWeeklyScore();
    // The page's reset hands the page its forced 0 itself.
    if (engine::HostPage::available()) {
        if (const std::string me = loggedInQid(); !me.empty()) DAPI::setLeaderboardScoreByQid(me, 0);
        return;
    }
    board.saveMyScoreToDAPI();
}

// Positions start at 1, and others give no entry. The list is sorted as a copy, so its own order
// is kept; the stable sort leaves equal scores in list order.
std::optional<Player::LeaderBoardEntry> Player::getUserByPosition(int position) const {
    if (!leaderBoardListByScore || position < 1 || position > static_cast<int>(leaderBoardListByScore->size()))
        return std::nullopt;
    auto sorted = *leaderBoardListByScore;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const LeaderBoardEntry& a, const LeaderBoardEntry& b) { return a.value > b.value; });
    return sorted[static_cast<size_t>(position - 1)];
}

int Player::getScoreByQid(const std::string& qid) const {
    if (leaderBoardListByScore)
        for (const auto& e : *leaderBoardListByScore)
            if (e.qid == qid) return platform::toInt32(e.value);
    return 0;
}

int Player::getCountScoreGT(int score) const {
    if (!leaderBoardListByScore) return 0;
    return static_cast<int>(std::count_if(leaderBoardListByScore->begin(), leaderBoardListByScore->end(),
                                          [score](const LeaderBoardEntry& e) { return e.value > score; }));
}

// Equal scores share a position: with 50, 40, 40 and 30, both 40s are at 2 and the 30 is at 4. An
// id that is not in the list has score 0 and comes after all positive scores.
int Player::getPositionAtLeaderBoard(const std::string& qid) const { return 1 + getCountScoreGT(getScoreByQid(qid)); }
double Player::maxDepth() const { return record() ? record()->maxDepth() : NaN; }
// A depth never set is NaN and takes the first value. No save is requested here;
// updateLeaderboardInfo does so once for the score, depth and time together.
void Player::setMaxDepth(double depth) {
    auto* r = record();
    if (!r) return;
    const double cur = r->maxDepth();
    if (std::isnan(cur) || depth > cur) r->setKeyValue("maxDepth", depth);
}
double Player::lastDepth() const {
    auto* r = record();
    return r && std::isfinite(r->lastDepth) ? r->lastDepth : 0;
}
void Player::setLastDepth(double depth) {
    if (auto* r = record()) r->set("lastDepth", depth);
    triggerSave();
}

void Player::logRecentPlaySession(int score, int depth, int duration) {
    std::vector<int> depths;
    const std::pair<const char*, int> entries[] = {{"recent_ten_rounds_score", score},
                                                   {"recent_ten_rounds_duration", duration},
                                                   {"recent_ten_rounds_depth", depth}};
    // Each flag holds a comma-separated list with the newest round last, cut to ten entries.
    // depths is overwritten on each pass, so the depth entry has to stay last in the table above
    // for the average below to use depths.
    for (const auto& [flag, value] : entries) {
        std::vector<int> list;
        const Json f = getFlag(flag);
        if (f.is_string() && !f.get<std::string>().empty())
            for (const auto& part : engine::Utilities::splitAndTrim(",", f.get<std::string>()))
                list.push_back(engine::ModelValue::toInt(Json(part)));
        list.push_back(value);
        while (list.size() > 10) list.erase(list.begin());
        std::string joined;
        for (size_t i = 0; i < list.size(); ++i) joined += (i ? "," : "") + std::to_string(list[i]);
        setFlag(flag, joined);
        depths = list;
    }
    // Until ten rounds are stored, the average is reported as 0.
    if (depths.size() < 10) {
        setAverageDepth(0);
        return;
    }
    std::sort(depths.begin(), depths.end());
    int sum = 0;
    // Averages the six lowest of the ten depths, so the four deepest rounds have no influence.
    // Depths of 10, 20 and so on up to 100 give 210 / 6 = 35; the division drops any fraction.
    for (int i = 0; i < 6; ++i) sum += depths[i];
    setAverageDepth(sum / 6);
}

int Player::averageDepth() const { return engine::ModelValue::toInt(getFlag("average_depth")); }
void Player::setAverageDepth(int v) { setFlag("average_depth", v); }
int Player::roundPlayed() const { return engine::ModelValue::toInt(getFlag("round_played")); }
void Player::increaseRoundPlayedByOne() { setFlag("round_played", roundPlayed() + 1); }

// ---- Options, flags, seen flags.

Json Player::storeOf(const char* name) const {
    auto* r = record();
    return r ? objectOr(r->getPlainValue(name)) : Json::object();
}

bool Player::getOption(const std::string& key) const {
    const Json o = storeOf("options");
    return o.contains(key) ? engine::ModelValue::toFlag(o[key]) : false;
}
// A missing key counts as on here, while in getOption it counts as off.
bool Player::getNotificationOption(const std::string& key) const {
    const Json o = storeOf("options");
    return o.contains(key) ? engine::ModelValue::toFlag(o[key]) : true;
}
std::string Player::getStringOption(const std::string& key) const {
    const Json o = storeOf("options");
    return o.contains(key) ? engine::ModelValue::toText(o[key]).value_or("") : "";
}
Json Player::getObjectOption(const std::string& key) const {
    const Json o = storeOf("options");
    return o.contains(key) ? o[key] : Json();
}
// Unlike setFlag, this asks for no save itself.
void Player::setOptionValue(const std::string& key, const Json& v) {
    auto* r = record();
    if (!r) return;
    Json o = storeOf("options");
    o[key] = v;
    r->set("options", o);
}

Json Player::getFlag(const std::string& name) const {
    const Json f = storeOf("flags");
    return f.contains(name) ? f[name] : Json();
}
void Player::setFlag(const std::string& name, const Json& value) {
    if (auto* r = record()) {
        Json f = storeOf("flags");
        f[name] = value;
        r->set("flags", f);
    }
    triggerSave();
}
bool Player::getSeenFlag(const std::string& name) const {
    const Json s = storeOf("seenFlags");
    return s.contains(name) && engine::ModelValue::toFlag(s[name]);
}
void Player::setSeenFlag(const std::string& name, bool v) {
    if (auto* r = record()) {
        Json s = storeOf("seenFlags");
        s[name] = v;
        r->set("seenFlags", s);
    }
    triggerSave();
}

// ---- Items, gifts, quests, achievements, session spends.

Json Player::usableGameItems() const {
    auto* r = record();
    return r && r->usableGameItems.is_object() ? r->usableGameItems : Json();
}
void Player::setUsableGameItems(const Json& items) {
    if (auto* r = record()) r->set("usableGameItems", items);
    triggerSave();
}
Json Player::friendsInDirt() const {
    const Json items = usableGameItems();
    return items.is_object() && items.contains("friends_in_dirt") && items["friends_in_dirt"].is_object()
               ? items["friends_in_dirt"]
               : Json::object();
}
// Takes one use from each listed friend. A count of 2 becomes 1, while a count of 1 is removed
// together with its key; an id that is not in the map also reaches the erase, which then does
// nothing.
void Player::useFriendInDirt(const std::vector<std::string>* ids) {
    if (!ids) return;
    Json map = friendsInDirt();
    for (const auto& id : *ids) {
        const int n = (map.contains(id) ? engine::ModelValue::toInt(map[id]) : 0) - 1;
        if (n <= 0)
            map.erase(id);
        else
            map[id] = n;
    }
    Json items = usableGameItems();
    if (!items.is_object()) items = Json::object();
    items["friends_in_dirt"] = map;
    setUsableGameItems(items);
}
void Player::addFriendInDirt(const std::string& id) {
    if (id.empty()) return;
    Json map = friendsInDirt();
    // Sets the count to 1 whatever it was before; it does not add to it.
    map[id] = 1;
    Json items = usableGameItems();
    if (!items.is_object()) items = Json::object();
    items["friends_in_dirt"] = map;
    setUsableGameItems(items);
}
int Player::numOfGiftAcceptedByFriend() const {
    return std::max(0, engine::ModelValue::toInt(getFlag("gift_accepted")));
}
void Player::setNumOfGiftAcceptedByFriend(int v) { setFlagInt("gift_accepted", v); }
int Player::oldNumOfGiftAcceptedByFriend() const {
    return std::max(0, engine::ModelValue::toInt(getFlag("old_gift_accepted")));
}
void Player::setOldNumOfGiftAcceptedByFriend(int v) { setFlagInt("old_gift_accepted", v); }
// -1 means that no usable time is stored; a value that is not a number is treated like a missing
// one.
double Player::weeklyPrizeAquiredTime() const {
    const Json f = getFlag("weekly_prize");
    return f.is_number() && std::isfinite(f.get<double>()) ? f.get<double>() : -1;
}
void Player::setWeeklyPrizeAquiredTime(double v) { setFlag("weekly_prize", v); }

// The quests are read from the record on first use and then kept in m_quests, so later edits must
// go through setQuests to reach the record. If the record has no activeQuests, a new blob is made
// and written back at once.
std::shared_ptr<QuestsBlobData> Player::getQuests() {
    auto* r = record();
    if (!r) return nullptr;
    if (!m_quests) {
        const Json& q = r->quests;
        if (!q.is_object() || !q.contains("activeQuests")) {
            m_quests = std::make_shared<QuestsBlobData>();
            r->set("quests", m_quests->data());
        } else {
            m_quests = std::make_shared<QuestsBlobData>(q);
        }
    }
    return m_quests;
}
void Player::addQuest(const Json& quest) {
    auto q = getQuests();
    if (!q) return;
    q->activeQuests->push_back(quest);
    setQuests(q);
}
// Finds the quest by comparing the whole JSON value, so the argument must equal the stored one in
// all its fields. Without a match nothing is changed or saved.
void Player::setQuestComplete(const Json& quest) {
    auto q = getQuests();
    if (!q) return;
    auto& active = *q->activeQuests;
    for (auto it = active.begin(); it != active.end(); ++it)
        if (*it == quest) {
            // The copy must come before the erase, which invalidates the iterator; for the same
            // reason the loop is left right after it.
            q->completedQuests->push_back(*it);
            active.erase(it);
            setQuests(q);
            return;
        }
}
void Player::setQuests(std::shared_ptr<QuestsBlobData> quests) {
    m_quests = std::move(quests);
    if (auto* r = record(); r && m_quests) r->set("quests", m_quests->data());
    triggerSave();
}

// Not const, because looking up an unknown key creates an empty object for it in the record's
// data.
unsigned Player::getAchievementProgress(const std::string& key) {
    auto* r = record();
    if (!r || !r->achievementData.is_object()) return 0;
    Json& e = r->achievementData[key];
    if (!e.is_object()) e = Json::object();
    return e.contains("progress") ? static_cast<unsigned>(engine::ModelValue::toInt(e["progress"])) : 0;
}
// Changes the record's object in place without asking for a save; call saveAchievementData after a
// group of such changes.
void Player::setAchievementProgress(const std::string& key, unsigned progress) {
    auto* r = record();
    if (!r || !r->achievementData.is_object()) return;
    Json& e = r->achievementData[key];
    if (!e.is_object()) e = Json::object();
    e["progress"] = progress;
}
bool Player::getAchievementStatus(const std::string& key, const std::string& field) {
    auto* r = record();
    if (!r || !r->achievementData.is_object()) return false;
    Json& e = r->achievementData[key];
    if (!e.is_object()) e = Json::object();
    return e.contains(field) && engine::ModelValue::toFlag(e[field]);
}
void Player::setAchievementStatus(const std::string& key, const std::string& field, bool v) {
    auto* r = record();
    if (!r || !r->achievementData.is_object()) return;
    Json& e = r->achievementData[key];
    if (!e.is_object()) e = Json::object();
    e[field] = v;
}
// Turns saveModelNow on before asking, so the request goes through even if saving was switched
// off, and leaves it on afterwards.
void Player::saveAchievementData() {
    auto* r = record();
    if (!r || !r->achievementData.is_object()) return;
    r->set("achievementData", r->achievementData);
    saveModelNow = true;
    triggerSave();
}

void Player::addSesstionSpentItem(const std::string& name, int count) {
    if (auto* r = record()) {
        Json m = storeOf("sessionSpendItems");
        m[name] = count;
        r->set("sessionSpendItems", m);
    }
    triggerSave();
}
void Player::clearLastSessionSpentItems() {
    if (auto* r = record()) r->set("sessionSpendItems", Json::object());
    triggerSave();
}
Json Player::getLastSessionSpentItems() const {
    auto* r = record();
    return r ? r->sessionSpendItems : Json();
}
// Gives back the items noted by addSesstionSpentItem. The list is copied for the loop because the
// grants write to the same record, and it is emptied afterwards so that a second call gives
// nothing.
void Player::recoverLastSesstionSpentItems() {
    auto* r = record();
    if (!r || !r->sessionSpendItems.is_object()) return;
    const Json items = r->sessionSpendItems;
    for (auto it = items.begin(); it != items.end(); ++it) {
        const int count = engine::ModelValue::toInt(it.value());
        if (it.key() == GameConfig::GAME_ITEM_COIN_NAME)
            addGold(count, "earn|OOS");
        else if (it.key() == GameConfig::GAME_ITEM_ENERGY_NAME)
            addEnergy(count, "earn|OOS");
        else
            collections.addCollection(it.key(), count, "earn|OOS");
    }
    r->set("sessionSpendItems", Json::object());
    triggerSave();
}

// A null pointer keeps the present list, while an empty vector clears it.
void Player::setFriends(const std::vector<engine::SocialNetworkUser>* users) {
    if (users) m_friends = *users;
}

// The pointer leads into m_friends and becomes invalid once setFriends replaces the list, so do
// not store it.
const engine::SocialNetworkUser* Player::findFriendById(const std::string& uid) const {
    for (const auto& f : m_friends)
        if (f.uid() == uid) return &f;
    return nullptr;
}

void Player::setFriendsInAppIds(const std::vector<std::string>* ids) {
    if (ids) m_friendInAppIds = *ids;
}

}  // namespace qrx
