#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace qrx {

class RequestBase;

/// The stored form of one friend's cover cooldown (a player flag).
struct LeaderBoardCoverViralCDBlobObj {
    int status = 3;  // VIRAL_READY
    double time_stamp = 0;
};

/// One friend's cover-prompt state: send a gift, collect the bonus, then rest
/// for the cooldown. Kept in the player's flag "CD_LB_COVER_VIRAL_<id>" so
/// that it survives restarts; server time in ms throughout.
class LeaderBoardCoverViralCD {
public:
    static constexpr int NO_COVER = 0;
    static constexpr int COVER_IN_CD = 1;
    static constexpr int BONUS_READY = 2;
    static constexpr int VIRAL_READY = 3;
    static constexpr int VIRAL_SENDING = 4;
    static constexpr int VIRAL_SUCCESS = 5;
    static constexpr int VIRAL_CANCELED = 6;
    static constexpr int VIRAL_TIMEOUT = 7;
    static constexpr int VIRAL_TIMEOUT_SUCCESS = 8;
    static constexpr int VIRAL_REJECTED = 9;
    static constexpr int VIRAL_FAILED = 10;

    static constexpr int SUCCESS = 0;
    static constexpr int UNKNOWN_ERROR = 1;
    static constexpr int STATUS_ERROR = 2;
    static constexpr int CD_STATUS_CHANGE = 3;
    static constexpr int CD_STATUS_NOT_CHANGE = 4;

    static constexpr const char* FLAG_PREFFIX = "CD_LB_COVER_VIRAL";
    static constexpr double FALL_BACK_CD = 5 * 60 * 1000;
    static constexpr double FALL_BACK_SENDING_TIME_OUT = 5 * 60 * 1000;
    /// The mystery-gift request reset time (18 h); FALL_BACK_CD when unset.
    static double cooldown();
    static double sendingTimeout() { return FALL_BACK_SENDING_TIME_OUT; }
    /// The flag key of a friend ("NOBODY" for an empty id).
    static std::string getFlag(const std::string& id);

    /// Loads the friend's stored record (NO_COVER without a player).
    explicit LeaderBoardCoverViralCD(std::string id);

    int status() const { return m_status; }
    double time_stamp() const { return m_timeStamp; }
    const std::string& id() const { return m_id; }
    bool canSendOrCollect() const;

    int btnClickSend();
    int btnClickCollect();
    int callbackViralSuccess();
    int callbackViralCancel();
    /// The periodic check: a cooldown or a send that ran out.
    void checkTimeout();

private:
    bool inCoolDown() const;
    int checkCoolDown();
    int checkSending();
    void processAutoStatusChange();
    void store() const;
    int refuse(const char* op, const char* need) const;

    std::string m_id;
    int m_status = NO_COVER;
    double m_timeStamp = 0;
    double m_sendingLock = 0;
    bool m_fakingSuccess = false;
};

/// The cooldowns of every friend seen, and the cover's sends still awaiting
/// the page's answer.
class CDPoolLBVC {
public:
    /// The friend's object, made (and loaded) on first lookup; null for an empty id.
    LeaderBoardCoverViralCD* getOrGenCDObj(const std::string& id);
    /// A send to the friend awaits its answer; the request tells the answer
    /// apart by its send key and counter.
    void markRequestSend(const std::string& id, const std::shared_ptr<RequestBase>& request = nullptr);
    /// The page sent to the friend: off the waiting list, and the send succeeded.
    void onRequestSendSuccess(const std::string& id);
    /// The page cancelled the request with this data: the waiting friend
    /// whose request carries its send key and counter is taken off and told.
    /// An answer that matches no waiting send changes nothing.
    void cancelRequest(const nlohmann::ordered_json& requestData);
    std::vector<std::string> waitingIds() const;

private:
    struct Waiting {
        std::string id;
        std::shared_ptr<RequestBase> request;  // kept until its answer
    };
    std::map<std::string, std::unique_ptr<LeaderBoardCoverViralCD>> m_objects;
    std::vector<Waiting> m_waiting;
};

/// Entry point of the cover cooldowns: the pool, and the page's answers to
/// requests sent with the handler "COOL_DOWN_MANAGER".
class CoolDownManager {
public:
    static constexpr const char* NOBODY = "NOBODY";
    static constexpr const char* FLAG_PREFFIX_LeaderBoardcoverViral = LeaderBoardCoverViralCD::FLAG_PREFFIX;

    static CoolDownManager& getInstance();
    static void setInstance(std::unique_ptr<CoolDownManager> manager);

    /// results: the friends the request went to (keys); none means a cancel.
    void onRequestSendComplete(const nlohmann::ordered_json& results, const std::string& info,
                               const nlohmann::ordered_json& requestData);

    CDPoolLBVC pool_lbvc;
};

}  // namespace qrx
