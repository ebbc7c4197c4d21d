#pragma once
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "support/LoopbackServer.h"

namespace qrxtest {

/// The mobile web service of our own on 127.0.0.1: it checks every form
/// POST's signature over the raw body (MD5 of body, user key and the app
/// constant), serves "PN"/"PNSend" (the sender must be the user id of the
/// key's session), "NewVersion"/"GetLastestVersion" and "UserInfo"/"GetCSLink",
/// and can be switched
/// to answer with an empty body, "null", an HTML page or never.
class MobileServiceDouble {
public:
    using Json = nlohmann::json;
    enum class Mode { Normal, Empty, Null, Html, Hang };

    explicit MobileServiceDouble(std::string appConstant);
    /// The address to use as "app_url".
    std::string url() const { return m_server.url("/kalithmobile/"); }
    /// An address on which nothing listens (connection refused).
    static std::string refusedUrl();

    void setMode(Mode m);
    /// The user id bound to a user key (the key's session).
    void bindSession(const std::string& userKey, const std::string& qid);
    /// The whole reply of GetLastestVersion.
    void setLatestVersion(Json data);
    /// The status and raw body of "UserInfo"/"GetCSLink" (the support page).
    void setSupportReply(int status, std::string body);

    struct Seen {
        std::string controller, action, body, userKey, device;
        bool signatureOk = false;
        Json form;
    };
    std::vector<Seen> seen() const;
    /// Pushes the service accepted: {"senderqid","receiverqids","pntype","body"}.
    std::vector<Json> pushes() const;
    LoopbackServer& server() { return m_server; }

private:
    void handle(const httplib::Request& req, httplib::Response& res);
    std::string m_constant;
    mutable std::mutex m_mutex;
    Mode m_mode = Mode::Normal;
    std::map<std::string, std::string> m_sessions;
    Json m_version = Json{{"lastestversion", "v1.1.3"}};
    int m_supportStatus = 200;
    std::string m_supportBody = "{}";
    std::vector<Seen> m_seen;
    std::vector<Json> m_pushes;
    // Last, so it stops (and its handlers end) before the state they use goes.
    LoopbackServer m_server;
};

}  // namespace qrxtest
