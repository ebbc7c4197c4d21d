/*
 * Keeps a status per friend in memory, in front of the times stored in the local database. The
 * first lookup derives the status from the stored time; after that the table answers, and act()
 * keeps both up to date. No timer runs: getStatus() and act() call autoSteps() first, which ends
 * locks and cooldowns that have run out. The clock guard sits before the answers, so a device
 * clock that was set back does not shorten a wait.
 */
#include "Game/Managers/CoolDownManagerMobile.h"

#include "Engine/LocalDB/DbInfoCore.h"
#include "Engine/LocalDB/LocalDataManager.h"
#include "Engine/LocalDB/SnCoolDown.h"
#include "Engine/Test/TestConsole.h"
#include "platform/time/Scheduler.h"

namespace qrx {

namespace {
engine::LocalDataManager& local() { return engine::LocalDataManager::getInstance(); }
bool knownChannel(const std::string& c) {
    return c == CoolDownManagerMobile::MYST || c == CoolDownManagerMobile::MYST_BONUS;
}
}  // namespace

void CoolDownManagerMobile::ACT(const std::string& qid, const std::string& act, const std::string& channel) {
    getInstance().act(qid, act, channel);
}

std::string CoolDownManagerMobile::GET_STATUS(const std::string& qid, const std::string& channel) {
    return getInstance().getStatus(qid, channel);
}

double CoolDownManagerMobile::now() { return static_cast<double>(platform::Scheduler::current().clock().epochMs()); }

double CoolDownManagerMobile::period(const std::string& channel) {
    return channel == MYST_BONUS ? COOL_DOWN_RESET_PERIOD_MYST_BONUS : COOL_DOWN_RESET_PERIOD_MYST;
}

// The current user is read at each call, so after a change of user the other user's table is used.
// Missing tables are created here, but not for an unknown channel, which gives null.
CoolDownManagerMobile::Table* CoolDownManagerMobile::tableOf(const std::string& channel) {
    if (!knownChannel(channel)) return nullptr;
    return &m_status[local().curUserQid()][channel];
}

// 0 stands for no time. Measured from the epoch it is far longer ago than a period, so it reads as
// free.
double CoolDownManagerMobile::storedTime(const std::string& qid, const std::string& channel) const {
    const auto row = local().getCoolDown(qid);
    if (!row || !knownChannel(channel)) return 0;
    return channel == MYST ? row->cd_myst() : row->cd_myst_bonus();
}

void CoolDownManagerMobile::storeTime(const std::string& qid, const std::string& channel, double time) {
    if (channel == MYST)
        local().saveCoolDownMyst(qid, time);
    else if (channel == MYST_BONUS)
        local().saveCoolDownMystBonus(qid, time);
}

std::string CoolDownManagerMobile::lookup(const std::string& qid, const std::string& channel) {
    Table* table = tableOf(channel);
    if (!table) {
        engine::TestConsole::FATAL("CoolDownManagerMobile.getCoolDownStatus fail to access status dict");
        return FREE;
    }
    if (auto it = table->find(qid); it != table->end()) return it->second;
    // Not looked at in this run: a recent stored time (also a lock's) is a cooldown.
    std::string status = FREE;
    // A time stored 7 hours ago gives a cooldown, one from 9 hours ago leaves the friend free. The
    // result goes into the table, so the row is not judged again in this run.
    if (local().getCoolDown(qid) && now() - storedTime(qid, channel) <= period(channel)) status = IN_COOL_DOWN;
    (*table)[qid] = status;
    return status;
}

void CoolDownManagerMobile::setStatus(const std::string& qid, const std::string& channel, const std::string& status) {
    Table* table = tableOf(channel);
    if (!table) {
        engine::TestConsole::FATAL("CoolDownManagerMobile.setCoolDownStatus fail to access status dict qid=" + qid +
                                   " status=" + status + " chanel=" + channel);
        return;
    }
    (*table)[qid] = status;
}

// A lock ends after more than 30 seconds, a cooldown after more than its period. At exactly 8
// hours the friend still cools down, the same as in lookup().
void CoolDownManagerMobile::autoSteps(const std::string& qid, const std::string& channel) {
    const std::string status = lookup(qid, channel);
    const double elapsed = now() - storedTime(qid, channel);
    if (status == LOCKED && elapsed > COOL_DOWN_AUTO_UNLOCK_PERIOD)
        setStatus(qid, channel, FREE);
    else if (status == IN_COOL_DOWN && elapsed > period(channel))
        setStatus(qid, channel, FREE);
}

double CoolDownManagerMobile::guardTime() {
    // Without a user the guard is 0, and no present time lies before that.
    if (local().curUserQid().empty()) return 0;
    return local().getCoreDataCurUser(LAST_TIME_SAVED_FOR_ANTI_CHEAT)->num_val();
}

void CoolDownManagerMobile::saveCurTime() {
    if (local().curUserQid().empty()) return;
    auto row = local().getCoreDataCurUser(LAST_TIME_SAVED_FOR_ANTI_CHEAT);
    const double t = now();
    // The guard only moves forward. If it was saved at 12:00 and the clock now says 11:00, it
    // stays at 12:00, which is how cheatingDetect() notices.
    if (t > row->num_val()) {
        row->updateNumValue(t);
        row->saveToDB();
    }
}

bool CoolDownManagerMobile::cheatingDetect() { return now() < guardTime(); }

std::string CoolDownManagerMobile::getStatus(const std::string& qid, const std::string& channel) {
    // Comes before everything else: while the clock is behind the guard, any friend reads as
    // cooling down, and normal answers return once it has caught up.
    if (cheatingDetect()) return IN_COOL_DOWN;
    if (qid.empty()) return FREE;
    autoSteps(qid, channel);
    return lookup(qid, channel);
}

void CoolDownManagerMobile::act(const std::string& qid, const std::string& action, const std::string& channel) {
    // Runs before the status is read, so a LOCK can succeed on a friend whose old lock has just
    // run out.
    if (!qid.empty()) autoSteps(qid, channel);
    if (qid.empty()) {
        engine::TestConsole::FATAL("CoolDownManager.act blank qid");
        return;
    }
    if (action.empty()) {
        engine::TestConsole::FATAL("CoolDownManager.act blank act");
        return;
    }
    // After the argument checks, so a rejected call does not move the guard.
    saveCurTime();
    const std::string status = lookup(qid, channel);
    const bool known = knownChannel(channel);
    if (action == LOCK) {
        // A second LOCK changes nothing and does not renew the time, so the 30 seconds count from
        // the first.
        if (status == FREE) {
            setStatus(qid, channel, LOCKED);
            if (known) storeTime(qid, channel, now());
        }
    } else if (action == UNLOCK) {
        if (status == LOCKED) setStatus(qid, channel, FREE);
        // Cleared, or the next run would take the lock's time for the start of a cooldown.
        if (known) storeTime(qid, channel, 0);
    } else if (action == START_CD_FROM_LOCK) {
        // From a lock the lock time becomes the cooldown's start.
        if (status != LOCKED && known) storeTime(qid, channel, now());
        // Locked at 10:00:00 and sent at 10:00:05, the friend cools down until 18:00:00, counted
        // from the lock.
        setStatus(qid, channel, IN_COOL_DOWN);
    } else if (action == RESET) {
        setStatus(qid, channel, FREE);
    } else {
        engine::TestConsole::FATAL("CoolDownManager.act unrecognized act " + action);
    }
}

}  // namespace qrx
