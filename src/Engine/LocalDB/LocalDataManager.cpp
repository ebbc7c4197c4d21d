/*
 * Loads the local database's rows into memory pools, answers lookups from them and writes changes
 * back. Start-up reads the app-wide rows first, because one of them names the current user, and
 * then that user's own pools; switching user updates that row and loads the user's pools again. A
 * pool's list and index point at the same row objects, so a change made through one shows in the
 * other. The save methods change the pooled row first and then write it, either at once with
 * saveToDB or deferred with saveToDBLater.
 */
#include "Engine/LocalDB/LocalDataManager.h"

#include "Engine/GlobalEngine.h"
#include "Engine/LocalDB/DbInfoCore.h"
#include "Engine/LocalDB/DbInfoScore.h"
#include "Engine/LocalDB/LocalDB.h"
#include "Engine/LocalDB/ORMDelaySaveToDBQueue.h"
#include "Engine/LocalDB/SnCoolDown.h"
#include "Engine/LocalDB/SnInfoFriend.h"
#include "Engine/LocalDB/SnInfoR.h"
#include "Engine/LocalDB/SnPhoto.h"
#include "Engine/Test/TestConsole.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/time/Scheduler.h"

namespace engine {

namespace {
// Keeps the query's order in the list; where two rows share a key the index
// holds the first.
template <class Pool, class Rows, class KeyFn>
void fill(Pool& pool, Rows rows, KeyFn key) {
    pool.arr.clear();
    pool.dict.clear();
    // Walking backwards lets the earliest row overwrite later ones: for rows a1, b, a2 the index
    // takes a2, then b, then a1, and ends with a1 under key a. The loop has to run before the list
    // is moved away below.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) pool.dict[key(**it)] = *it;
    pool.arr = std::move(rows);
}
}  // namespace

LocalDataManager::LocalDataManager() {
    auto& sched = platform::Scheduler::current();
    // Set here as well as in tick(), so that curTime() does not read 0 until the first interval
    // has passed.
    m_time = static_cast<double>(sched.clock().epochMs());
    m_timer = sched.setInterval([this] { tick(); }, 1000);
    ORMDelaySaveToDBQueue::getInstance();
    // Must come before loadCurUserPools(), which finds the current user through this pool.
    fill(m_core_app_share, DbInfoCore::shared_instance().getAllFromDB(APP_SHARE),
         [](const DbInfoCore& r) { return r.name(); });
    loadCurUserPools();
}

// The interval's callback holds a bare pointer to this object, so it must not outlive it.
LocalDataManager::~LocalDataManager() { platform::Scheduler::current().clearInterval(m_timer); }

void LocalDataManager::INIT() { getInstance(); }

void LocalDataManager::watchStage(platform::Stage& stage) {
    m_deactivateConn = stage.addEventListener(platform::Event::DEACTIVATE, [](const platform::Event&) {
        // The check keeps a deactivation from asking for a queue that does not exist.
        if (ORMDelaySaveToDBQueue::hasInstance()) ORMDelaySaveToDBQueue::getInstance().flush();
    });
}

void LocalDataManager::tick() { m_time = static_cast<double>(platform::Scheduler::current().clock().epochMs()); }

// Falls back to LOCAL_DEVICE when the row is missing or its text is empty, so the result is never
// empty.
std::string LocalDataManager::curUserQid() const {
    const auto it = m_core_app_share.dict.find(KEY_CUR_USER);
    if (it == m_core_app_share.dict.end() || it->second->str_val().empty()) return LOCAL_DEVICE;
    return it->second->str_val();
}

// Replaces the per-user pools, so a row pointer fetched before a user switch may no longer be the
// one the pool holds. The uid-to-qid map is added to without being cleared, so uids met under an
// earlier user still resolve.
void LocalDataManager::loadCurUserPools() {
    const std::string me = curUserQid();
    fill(m_core_cur_user, DbInfoCore::shared_instance().getAllFromDB(me), [](const DbInfoCore& r) { return r.name(); });
    fill(m_score, DbInfoScore::shared_instance().getAllFromDB(me), [](const DbInfoScore& r) { return r.qid; });
    auto friends = SnInfoFriend::shared_instance().getAllFromDB(me);
    m_pool_sn_friend_dict.clear();
    for (auto it = friends.rbegin(); it != friends.rend(); ++it) {
        m_pool_sn_friend_dict[(*it)->qid()] = *it;
        m_map_fbuid_to_qid[(*it)->uid()] = (*it)->qid();
    }
    m_pool_sn_friend_arr = std::move(friends);
    // Needs the friend index filled above, since it looks there for the user's own row before
    // asking the database.
    makeListSnFriendsPlusMe();
    fill(m_sn_r, SnInfoR::shared_instance().getAllFromDB(me), [](const SnInfoR& r) { return r.f_qid(); });
    // Photo rows: the index keeps rows of earlier users; only new ones replace.
    auto photos = SnPhoto::shared_instance().getAllFromDB(me);
    for (auto it = photos.rbegin(); it != photos.rend(); ++it) m_photo.dict[(*it)->qid()] = *it;
    m_photo.arr = std::move(photos);
    fill(m_cool_down, SnCoolDown::shared_instance().getAllFromDB(me), [](const SnCoolDown& r) { return r.f_qid(); });
}

void LocalDataManager::switchUser(const std::string& qid) {
    if (qid.empty() || qid == curUserQid()) return;
    auto row = getCoreDataAppShare(KEY_CUR_USER);
    // The pooled row must carry the new id before the reload, because curUserQid() reads it from
    // memory and not from the table.
    row->setStrValue(APP_SHARE, KEY_CUR_USER, qid);
    row->saveToDB();
    loadCurUserPools();
}

// Gives null for an empty key. A missing key gets a new row with integer value 0, which exists in
// memory alone until the caller saves it.
std::shared_ptr<DbInfoCore> LocalDataManager::getCoreDataAppShare(const std::string& key) {
    if (key.empty()) return nullptr;
    auto& slot = m_core_app_share.dict[key];
    if (!slot) {
        slot = std::make_shared<DbInfoCore>();
        slot->setIntValue(APP_SHARE, key, 0);
        m_core_app_share.arr.push_back(slot);
    }
    return slot;
}

std::shared_ptr<DbInfoCore> LocalDataManager::getCoreDataCurUser(const std::string& key) {
    const std::string me = curUserQid();
    if (me.empty()) throw std::runtime_error("Fail to get cur qid!");
    if (key.empty()) return nullptr;
    auto& slot = m_core_cur_user.dict[key];
    if (!slot) {
        slot = std::make_shared<DbInfoCore>();
        // The row is tied to the user who is current at this moment.
        slot->setIntValue(me, key, 0);
        m_core_cur_user.arr.push_back(slot);
    }
    return slot;
}

std::shared_ptr<DbInfoScore> LocalDataManager::getScore(const std::string& qid) const {
    const auto it = m_score.dict.find(qid);
    return it == m_score.dict.end() ? nullptr : it->second;
}

// Finds or creates the row, without saving it. A new row keeps -1 in its number fields until a
// caller sets them: a first saveScoreByQid(500, "a") leaves weekly_high_score at 500 and
// achievement_point at -1.
std::shared_ptr<DbInfoScore> LocalDataManager::scoreRow(const std::string& qid) {
    auto& slot = m_score.dict[qid];
    if (!slot) {
        slot = std::make_shared<DbInfoScore>();
        slot->qid = qid;
        m_score.arr.push_back(slot);
    }
    return slot;
}

void LocalDataManager::initMyScore() {
    const std::string me = curUserQid();
    if (getScore(me)) {
        TestConsole::FATAL("LocalDataManager.initMyScore my score already in buffer!");
        return;
    }
    // Writes the row straight away, with its values still at -1.
    scoreRow(me)->saveToDB();
}

void LocalDataManager::saveScoreByQid(int32_t score, const std::string& qid) {
    // Zero is a real score and is stored, while -1 stands for an unknown value and is ignored. The
    // new score replaces the old one even when it is lower.
    if (qid.empty() || score < 0) return;
    auto row = scoreRow(qid);
    row->weekly_high_score = score;
    row->saveToDBLater();
}

void LocalDataManager::saveAchievementPointByQid(int32_t points, const std::string& qid) {
    if (qid.empty() || points < 0) return;
    auto row = scoreRow(qid);
    row->achievement_point = points;
    row->saveToDBLater();
}

void LocalDataManager::resetBufferedScore() {
    for (auto& r : m_score.arr) r->weekly_high_score = 0;
    // The statement has no WHERE clause, so it resets the whole table, matching the loop over the
    // pooled rows.
    LocalDB::getInstance().sqlExecute("UPDATE score SET weekly_high_score = ?", {int64_t{0}});
}

void LocalDataManager::receiveMyFacebookInfo(const std::string& qid, const std::string& uid, const std::string& name) {
    saveProfileInfo(qid, uid, name, false);
}

void LocalDataManager::receiveFacebookUserInfo(const std::string& qid, const std::string& uid,
                                               const std::string& name) {
    saveProfileInfo(qid, uid, name, true);
}

void LocalDataManager::saveProfileInfo(const std::string& qid, const std::string& uid, const std::string& name,
                                       bool later) {
    if (qid.empty()) return;
    auto write = [later](const std::shared_ptr<SnInfoFriend>& r) {
        if (later)
            r->saveToDBLater();
        else
            r->saveToDB();
    };
    if (auto it = m_pool_sn_friend_dict.find(qid); it != m_pool_sn_friend_dict.end()) {
        auto& r = it->second;
        // A repeated, unchanged profile costs no write.
        if (r->uid() != uid || r->user_name() != name) {
            r->setInfo(qid, uid, name);
            write(r);
        }
        return;
    }
    auto r = std::make_shared<SnInfoFriend>();
    r->setInfo(qid, uid, name);
    write(r);
    // A new profile has to enter the list, the index and the uid map together, as each is searched
    // on its own.
    m_pool_sn_friend_arr.push_back(r);
    m_pool_sn_friend_dict[qid] = r;
    m_map_fbuid_to_qid[uid] = qid;
}

void LocalDataManager::receiveMyFriend(const std::string& friendQid) {
    if (m_sn_r.dict.count(friendQid)) return;
    auto r = std::make_shared<SnInfoR>();
    // The time is that of the last tick, so it can lag the clock by about a second.
    r->update(curUserQid(), friendQid, m_time);
    m_sn_r.arr.push_back(r);
    m_sn_r.dict[friendQid] = r;
    r->saveToDBLater();
}

// Adds the user's own row to the index but not to the list, so getSnInfoFriends() does not gain an
// entry from it. A later profile save for the user then updates this row instead of appending
// another.
void LocalDataManager::makeListSnFriendsPlusMe() {
    const std::string me = curUserQid();
    auto row = getSnInfoFriendByQid(me);
    if (!row) row = SnInfoFriend::shared_instance().getSingleFromDB(me);
    if (row)
        m_pool_sn_friend_dict[me] = row;
    else
        TestConsole::FATAL("LocalDataManager.makeListSnFriendsPlusMe fail to get me," + me);
}

std::shared_ptr<SnInfoFriend> LocalDataManager::getSnInfoFriendByQid(const std::string& qid) const {
    const auto it = m_pool_sn_friend_dict.find(qid);
    return it == m_pool_sn_friend_dict.end() ? nullptr : it->second;
}

std::optional<std::string> LocalDataManager::getQidByFBuid(const std::string& uid) const {
    const auto it = m_map_fbuid_to_qid.find(uid);
    if (it == m_map_fbuid_to_qid.end()) return std::nullopt;
    return it->second;
}

void LocalDataManager::savePhoto(const std::string& qid, std::shared_ptr<platform::BitmapData> bitmap) {
    if (qid.empty() || !bitmap || bitmap->width() < 1 || bitmap->height() < 1) return;
    auto& slot = m_photo.dict[qid];
    if (!slot) {
        slot = std::make_shared<SnPhoto>();
        m_photo.arr.push_back(slot);
    }
    // An existing row is changed in place, so the list and the index both see the new bitmap.
    slot->setPhoto(qid, std::move(bitmap));
    slot->saveToDBLater();
    ORMDelaySaveToDBQueue::getInstance().report("LocalDataManager.savePhoto " + qid + " ");
}

std::shared_ptr<platform::BitmapData> LocalDataManager::getPhotoData(const std::string& qid) const {
    const auto it = m_photo.dict.find(qid);
    return it == m_photo.dict.end() ? nullptr : it->second->bmpData();
}

// False also when there is no row for the id, so it does not by itself mean that a photo is ready.
bool LocalDataManager::checkPhotoPreparing(const std::string& qid) const {
    const auto it = m_photo.dict.find(qid);
    return it != m_photo.dict.end() && it->second->bmp_preparing();
}

std::shared_ptr<SnCoolDown> LocalDataManager::getCoolDown(const std::string& friendQid) const {
    const auto it = m_cool_down.dict.find(friendQid);
    return it == m_cool_down.dict.end() ? nullptr : it->second;
}

// Unlike scoreRow(), leaves a new row without its ids; the caller has to fill them through an
// update call before saving.
std::shared_ptr<SnCoolDown> LocalDataManager::coolDownRow(const std::string& friendQid) {
    auto& slot = m_cool_down.dict[friendQid];
    if (!slot) {
        slot = std::make_shared<SnCoolDown>();
        m_cool_down.arr.push_back(slot);
    }
    return slot;
}

void LocalDataManager::saveCoolDownMyst(const std::string& friendQid, double time) {
    if (friendQid.empty()) return;
    auto row = coolDownRow(friendQid);
    row->updateCoolDownMyst(curUserQid(), friendQid, time);
    row->saveToDB();
}

// Shares one row per friend with saveCoolDownMyst(), and likewise writes at once.
void LocalDataManager::saveCoolDownMystBonus(const std::string& friendQid, double time) {
    if (friendQid.empty()) return;
    auto row = coolDownRow(friendQid);
    row->updateCoolDownMystBonus(curUserQid(), friendQid, time);
    row->saveToDB();
}

}  // namespace engine
