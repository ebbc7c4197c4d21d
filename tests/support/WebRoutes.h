#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/LoopbackServer.h"
#include "support/RemotingTestGateway.h"

namespace qrxtest {

/// A user of the browser edition's social network as the game server and
/// the page know it.
struct WebUser {
    std::string qid;  ///< numeric text
    std::string name;
    std::string firstName;
    std::string sex = "M";
    bool plays = true;  ///< a friend who plays (in "appFriendIds")
};

/// The browser edition's game-server routes, mountable on any loopback
/// server: under "sn_callback_url" the send key ("sendkey.json", GET with
/// the signed set in the query) and the friend list ("friends.json", POST of
/// {"signedParams": set}), both refused with 403 unless the signed set is
/// the one handed out; under "app_url" the remoting gateway
/// ("flashservices/gateway.php", passed on to a RemotingTestGateway that
/// answers "DataServicesService.filterMFS" and "FeedService.streamPublish"),
/// "record_stats.php" and "record_error.php"; and a picture per uid. Handlers
/// run on the server's threads; state is guarded by one mutex.
class WebRoutes {
public:
    using Json = nlohmann::ordered_json;

    /// friends.json and sendkey.json faults.
    enum class Fault {
        None,
        Delay,    ///< answers after the given delay
        Closed,   ///< declares a body, sends part of it and drops the connection
        NotJson,  ///< HTTP 200 with an HTML page
        Falsy,    ///< HTTP 200 "null"
        Status500,
    };

    struct Seed {
        WebUser me;
        std::vector<WebUser> friends;
        /// The signed launch set ("qy..."), values as text.
        Json signedParams = Json::object();
    };
    /// The player 1001 and `friends` friends 2001.. (every third one does
    /// not play), signed set {"qyUid", "qySnid", "qyTime", "qyTag", "qySig"}
    /// ("qyTag" holds the characters a query must escape).
    static Seed defaultSeed(int friends = 12);

    explicit WebRoutes(Seed seed = defaultSeed());
    ~WebRoutes();
    WebRoutes(const WebRoutes&) = delete;
    WebRoutes& operator=(const WebRoutes&) = delete;

    /// Routes on `server`: snPath + "sendkey.json", snPath + "friends.json",
    /// appPath + "flashservices/gateway.php", appPath + "record_stats.php",
    /// appPath + "record_error.php", picPath + "<uid>/picture".
    void install(LoopbackServer& server, const std::string& snPath = "/sn/", const std::string& appPath = "/app/",
                 const std::string& picPath = "/graph/");

    const Seed& seed() const { return m_seed; }
    /// The page's record of a user ({"qid", "name", "first_name", "sex", "pic_square"}).
    Json pageUser(const WebUser& u) const;
    /// The friends.json answer: {"appFriendIds", "allFriends"}.
    Json friendsAnswer() const;
    /// The filter groups of a list type: "AllFriends" (everyone),
    /// "LikesGames" (friends who do not play), "KalithFriends" (who do).
    Json filterGroups(const std::string& type) const;

    /// The next `times` calls of "friends" or "sendkey" meet `fault`.
    void inject(const std::string& operation, Fault fault, int times = 1, int delayMs = 0);
    /// The gateway behind "flashservices/gateway.php" (script faults there).
    RemotingTestGateway& gateway() { return m_gateway; }
    /// Replaces the filter answer of a list type.
    void setFilterGroups(const std::string& type, Json groups);
    /// Every later send key is `key` (none: a new key per call).
    void setFixedKey(std::string key);
    /// The feed object "FeedService.streamPublish" answers with.
    void setFeed(Json feed);

    /// The decoded queries of "sendkey.json" received, in order.
    std::vector<std::map<std::string, std::string>> sendKeyQueries() const;
    /// The keys handed out, in order.
    std::vector<std::string> issuedKeys() const;
    int friendsCalls() const;
    /// Calls refused for a wrong signed set.
    int refusedCalls() const;
    /// Bodies posted to record_stats.php / record_error.php.
    std::vector<std::string> statsPosts() const;
    std::vector<std::string> errorPosts() const;
    /// The streamPublish calls' arguments and the filterMFS calls' arguments.
    std::vector<Json> feedCalls() const;
    std::vector<Json> filterCalls() const;

    /// A URL on 127.0.0.1 where nothing listens (a refused connection).
    static std::string refusedUrl(const std::string& path);

private:
    struct Pending {
        Fault fault = Fault::None;
        int times = 0;
        int delayMs = 0;
    };
    Fault take(const std::string& op, int& delayMs);
    bool signedOk(const Json& got) const;
    /// Writes a fault's reply; false when the route answers normally.
    bool applyFault(Fault f, int delayMs, LoopbackServer& server, httplib::Response& res);

    Seed m_seed;
    RemotingTestGateway m_gateway;
    mutable std::mutex m_mutex;
    std::map<std::string, Pending> m_faults;
    std::map<std::string, Json> m_filters;
    Json m_feed;
    std::vector<std::map<std::string, std::string>> m_keyQueries;
    std::vector<std::string> m_keys;
    std::vector<std::string> m_stats, m_errors;
    std::vector<Json> m_feedCalls, m_filterCalls;
    std::string m_fixedKey;
    int m_friendsCalls = 0;
    int m_refused = 0;
    std::string m_picPath = "/graph/";
    /// The servers these routes are mounted on: each must stop before the routes go.
    std::vector<std::weak_ptr<const std::atomic<bool>>> m_mounts;
};

}  // namespace qrxtest
