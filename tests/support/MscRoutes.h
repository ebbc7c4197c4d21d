#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace qrxtest {

/// The maker's message-centre pages of our social service: send keys
/// ("kalith_msc.json", action "getSendkey"), gifts ("kalith_msc.php",
/// action "sendRequest") and the inbox page ("kalith_msc.php" without an
/// action) whose title reports "#count=N"; its "Accept" links take a
/// waiting gift, hand it to `onAccept` and report
/// "#count=N:operations=<gift>". Every call needs the auth token of the
/// session of its "qid". Faults per page stand in for a broken service.
class MscRoutes {
public:
    using Json = nlohmann::json;
    using Query = std::map<std::string, std::string>;
    enum class Fault { None, Status500, NotJson, NoKey, NoSuccess, EmptyTitle, ForeignRedirect };
    struct Reply {
        Reply(int s = 200, std::string b = {}, std::string type = "application/json", std::string loc = {})
            : status(s), body(std::move(b)), contentType(std::move(type)), location(std::move(loc)) {}
        int status;
        std::string body;
        std::string contentType;
        std::string location;  ///< a redirect's target
    };
    struct Gift {
        int id = 0;
        std::string from, to, item;
        bool accepted = false;
    };

    /// `path` is the page's name ("kalith_msc.json", "kalith_msc.php").
    Reply handle(const std::string& page, const Query& query);

    void bindSession(const std::string& qid, const std::string& authToken);
    /// "sendkey", "sendRequest" or "inbox".
    void setFault(const std::string& op, Fault f);
    /// A gift waiting in `to`'s inbox.
    void addWaiting(const std::string& from, const std::string& to, const std::string& item);
    std::vector<Gift> gifts() const;
    /// Every query received, in order (decoded pairs, with "_page").
    std::vector<Query> received() const;
    void clearReceived();
    std::function<void(const Gift&)> onAccept;

private:
    std::string inboxPage(const std::string& qid, const Query& q, const std::string& report);
    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_tokens;
    std::map<std::string, Fault> m_faults;
    std::vector<Gift> m_gifts;
    std::vector<Query> m_received;
    int m_keys = 0;
};

}  // namespace qrxtest
