#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Connection.h"
#include "platform/core/Singleton.h"

namespace platform {
class BitmapData;
class Stage;
}  // namespace platform

namespace engine {

class DbInfoCore;
class DbInfoScore;
class SnInfoFriend;
class SnInfoR;
class SnPhoto;
class SnCoolDown;

/// The one entry point to the local database: the current user's rows in
/// memory pools, answered from memory, written at once or behind the frame.
class LocalDataManager : public platform::Singleton<LocalDataManager> {
public:
    static constexpr const char* APP_SHARE = "APP_SHARE";
    static constexpr const char* LOCAL_DEVICE = "LOCAL_DEVICE";
    static constexpr const char* KEY_CUR_USER = "CUR_USER";

    ~LocalDataManager();
    /// The instance, made on first use (construction only happens here).
    static LocalDataManager& getInstance() {
        if (!hasInstance()) setInstance(std::unique_ptr<LocalDataManager>(new LocalDataManager()));
        return Singleton::getInstance();
    }

    /// Creates the instance when there is none.
    static void INIT();
    /// Flushes the write-behind queue whenever `stage` is deactivated.
    void watchStage(platform::Stage& stage);

    std::string curUserQid() const;
    void switchUser(const std::string& qid);
    /// Device clock in ms as of the last 1 s tick.
    double curTime() const { return m_time; }

    std::shared_ptr<DbInfoCore> getCoreDataAppShare(const std::string& key);
    /// Throws "Fail to get cur qid!" without a current user.
    std::shared_ptr<DbInfoCore> getCoreDataCurUser(const std::string& key);

    std::shared_ptr<DbInfoScore> getScore(const std::string& qid) const;
    void initMyScore();
    void saveScoreByQid(int32_t score, const std::string& qid);
    void saveAchievementPointByQid(int32_t points, const std::string& qid);
    void resetBufferedScore();

    void receiveMyFacebookInfo(const std::string& qid, const std::string& uid, const std::string& name);
    void receiveFacebookUserInfo(const std::string& qid, const std::string& uid, const std::string& name);
    void receiveMyFriend(const std::string& friendQid);
    void makeListSnFriendsPlusMe();
    const std::vector<std::shared_ptr<SnInfoFriend>>& getSnInfoFriends() const { return m_pool_sn_friend_arr; }
    std::shared_ptr<SnInfoFriend> getSnInfoFriendByQid(const std::string& qid) const;
    std::optional<std::string> getQidByFBuid(const std::string& uid) const;

    void savePhoto(const std::string& qid, std::shared_ptr<platform::BitmapData> bitmap);
    std::shared_ptr<platform::BitmapData> getPhotoData(const std::string& qid) const;
    bool checkPhotoPreparing(const std::string& qid) const;

    std::shared_ptr<SnCoolDown> getCoolDown(const std::string& friendQid) const;
    void saveCoolDownMyst(const std::string& friendQid, double time);
    void saveCoolDownMystBonus(const std::string& friendQid, double time);

protected:
    LocalDataManager();
    friend class platform::Singleton<LocalDataManager>;

private:
    template <class Row>
    struct Pool {
        std::vector<std::shared_ptr<Row>> arr;
        std::map<std::string, std::shared_ptr<Row>> dict;
    };
    void tick();
    void loadCurUserPools();
    void saveProfileInfo(const std::string& qid, const std::string& uid, const std::string& name, bool later);
    std::shared_ptr<DbInfoScore> scoreRow(const std::string& qid);
    std::shared_ptr<SnCoolDown> coolDownRow(const std::string& friendQid);

    double m_time = 0;
    Pool<DbInfoCore> m_core_app_share, m_core_cur_user;
    Pool<DbInfoScore> m_score;
    std::vector<std::shared_ptr<SnInfoFriend>> m_pool_sn_friend_arr;
    std::map<std::string, std::shared_ptr<SnInfoFriend>> m_pool_sn_friend_dict;
    Pool<SnInfoR> m_sn_r;
    Pool<SnPhoto> m_photo;
    Pool<SnCoolDown> m_cool_down;
    std::map<std::string, std::string> m_map_fbuid_to_qid;
    uint64_t m_timer = 0;
    platform::ScopedConnection m_deactivateConn;
};

}  // namespace engine
