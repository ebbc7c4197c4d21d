#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/CorvaneTestService.h"
#include "support/LoopbackServer.h"

namespace qrxtest {

/// A user the social service knows: the player or one of the player's friends.
struct SocialUser {
    std::string qid;    ///< game user id
    std::string snUid;  ///< the social network's uid (digits)
    std::string name;
    std::string sex = "male";
    std::string locale = "en_US";
    bool plays = true;  ///< a friend who plays the game (false: an invite target)
};

/// Everything the service holds. Routes read and change it under the
/// service's lock (SocialTestService::withState).
struct SocialState {
    SocialUser me;
    std::string userKey;    ///< the player's user key (the anonymous id)
    std::string authToken;  ///< the social session's token the phone hands out
    std::vector<SocialUser> friends;
    /// Values per metric and game user id ("score_<end>", "achievement_point_test_005", ...).
    std::map<std::string, std::map<std::string, int64_t>> values;
    /// The game user id each user key is bound to (its session).
    std::map<std::string, std::string> sessions;
    /// Gifts waiting in the player's inbox: {"id","from","kind"}.
    std::vector<nlohmann::json> gifts;
    /// Pushes accepted by "PN"/"PNSend": {"senderqid","receiverqids","pntype","body"}.
    std::vector<nlohmann::json> pushes;
    nlohmann::json latestVersion = nlohmann::json{{"lastestversion", "v1.1.3"}};
    int supportStatus = 200;
    std::string supportBody = R"({"link":"https://support.example.com/"})";
};

/// One signed form POST to the mobile web service, as a route sees it.
struct MobileCall {
    std::string controller, action, userKey, device;
    bool signatureOk = false;
    nlohmann::json form = nlohmann::json::object();  ///< every field, as text
    std::string field(const std::string& name) const { return form.value(name, std::string()); }
};

/// The social back end of our own on 127.0.0.1, one server for all of it: the
/// mobile web service ("app_url", form POSTs signed as the game signs them),
/// the social network's picture service (a PNG per uid) and whatever pages
/// route files add; beside it, in the same process, the data service
/// (CorvaneTestService). Its seed is a player with 36 friends who play, a few
/// who do not, scores of this week and the eight before, points, trophies and
/// waiting gifts. Routes come from route files (SocialRoutes.cpp lists them).
///
///   SocialTestService svc;                       // port 0: any free port
///   svc.writeDeviceSettings(dir + "/device.json");
///   for (auto& [name, value] : svc.gameSettings()) setenv(...);
class SocialTestService {
public:
    using Json = nlohmann::json;
    using MobileRoute = std::function<void(SocialTestService&, const MobileCall&, httplib::Response&)>;

    /// Per-operation faults. The first four any route meets through
    /// applyFault; the others are for the routes they name.
    enum class Fault {
        None,
        NoReply,          ///< never answers (until the service stops)
        Http5xx,          ///< HTTP 503, plain text
        PlainText,        ///< HTTP 200 whose body is not JSON
        EmptyBody,        ///< HTTP 200 with nothing in it
        ObjectForArray,   ///< an object where a list belongs
        WrongMetric,      ///< a reply about another metric
        NoLeadboard,      ///< a score reply without its "leadboard"
        NoSuccess,        ///< a gift reply without its success member
        ForeignRedirect,  ///< a redirect to a host that is not ours
        Missing,          ///< pictures: 404
        ZeroWide,         ///< pictures: a PNG header 0 pixels wide
        Junk,             ///< pictures: bytes that are no image
        Oversize,         ///< pictures: a body larger than any picture
    };

    struct Options {
        int port = 0;
        /// The constant the form signature uses (BaseMobileRequest::appConstant).
        std::string appConstant;
        /// Runs the data service in the same process.
        bool withDataService = true;
        std::string dataServiceKey = "loopback-test-key";
        /// Unix seconds the seed's weeks are counted from (0: now).
        int64_t now = 0;
        /// Seconds from Sunday 00:00 UTC to the weekly reset.
        int64_t resetOffset = 284400;
        /// The data service's port (0 takes a free one): a fixed one lets a
        /// running game find the service again after a restart.
        int dataPort = 0;
        /// Where the service keeps what it holds across a restart (scores,
        /// sessions, the inbox, the data service's accounts); empty keeps
        /// nothing. Read at start when the file exists.
        std::string stateFile;
    };

    explicit SocialTestService(Options options);
    ~SocialTestService();
    SocialTestService(const SocialTestService&) = delete;
    SocialTestService& operator=(const SocialTestService&) = delete;

    int port() const { return m_server.port(); }
    /// "app_url": the mobile web service (ends with "/").
    std::string appUrl() const { return m_server.url("/kalithmobile/"); }
    /// The picture service's base (ends with "/"): base + uid + "/picture[?type=t]".
    std::string pictureUrl() const { return m_server.url("/graph/"); }
    /// Any path on the service's server.
    std::string url(const std::string& path) const { return m_server.url(path); }
    CorvaneTestService* dataService() { return m_data.get(); }

    /// The settings the game runs on ("NAME", "value"), the data service's too.
    std::vector<std::pair<std::string, std::string>> gameSettings() const;
    /// Writes the simulated phone's settings (same player, friends, token).
    bool writeDeviceSettings(const std::string& path) const;
    /// Writes what the service holds to `Options::stateFile` (atomically); false without one or on a write error.
    bool saveState() const;
    /// The simulated phone's settings as JSON.
    Json deviceSettings() const;

    // ---- Routes (route files call these while the service is made).
    /// Answers form POSTs whose "_c" is `controller` and "action" is
    /// `action` ("*": any action of the controller).
    void onMobile(const std::string& controller, const std::string& action, MobileRoute route);
    /// Any other path on the server (pages, pictures).
    void onPage(const std::string& method, const std::string& pattern, LoopbackServer::Handler handler);

    // ---- State and faults.
    /// Runs `f` on the state under the service's lock; its result is returned.
    template <class F>
    auto withState(F&& f) {
        std::lock_guard<std::mutex> l(m_mutex);
        return f(m_state);
    }
    template <class F>
    auto withState(F&& f) const {
        std::lock_guard<std::mutex> l(m_mutex);
        return f(m_state);
    }
    /// The next `times` calls of `operation` meet `fault`. Operation names:
    /// "<controller>" or "<controller>.<action>" (a route's choice), "picture";
    /// the score routes take "Score.<type>" and "Score.<type>:<metric>".
    void inject(const std::string& operation, Fault fault, int times = 1);
    void clearFaults();
    /// Takes one pending fault of `operation` (None when there is none).
    Fault takeFault(const std::string& operation);
    /// Takes a fault and, when it is one of the generic four, answers with
    /// it: true means the reply is written and the route returns.
    bool applyFault(const std::string& operation, httplib::Response& res);
    /// Sleeps on a handler thread until the service stops (NoReply).
    void hangUntilStopped();

    /// The JSON answer routes write.
    static void reply(httplib::Response& res, int status, const Json& body);

    /// The week that ends at the first reset after `now`, in Unix seconds.
    static int64_t weekEndAfter(int64_t now, int64_t resetOffset);
    int64_t thisWeekEnd() const { return m_weekEnd; }
    /// "score_" followed by the end of the week `weeksBack` weeks before this one.
    std::string weekMetric(int weeksBack = 0) const;

    /// Requests received, by path prefix ("" for all).
    std::vector<LoopbackServer::Received> requests(const std::string& pathPrefix = "") const;
    /// The mobile calls received, in order.
    std::vector<MobileCall> calls() const;
    LoopbackServer& server() { return m_server; }
    /// Every answer of the service and of its data service waits `ms` first
    /// (0, the default: at once).
    void setAnswerDelay(int ms) {
        m_server.setAnswerDelay(ms);
        if (m_data) m_data->setAnswerDelay(ms);
    }

    /// The message centre's auth token of a friend's own session (her inbox).
    static std::string friendAuthToken(const std::string& qid) { return "loopback-friend-token-" + qid; }

    /// A small PNG picture (ARGB), used for every uid's picture.
    static std::string pngOf(int width, int height, uint32_t argb);

private:
    void seed(int64_t now);
    void loadState();
    void handleMobile(const httplib::Request& req, httplib::Response& res);

    Options m_options;
    int64_t m_weekEnd = 0;
    std::unique_ptr<CorvaneTestService> m_data;
    mutable std::mutex m_mutex;
    SocialState m_state;
    std::map<std::string, std::pair<Fault, int>> m_faults;
    std::map<std::string, MobileRoute> m_routes;
    std::vector<MobileCall> m_calls;
    // Last, so it stops (and its handlers end) before the state they use goes.
    LoopbackServer m_server;
};

/// The route files: each installs its routes on the service.
using SocialRouteFile = void (*)(SocialTestService&);
const std::vector<std::pair<const char*, SocialRouteFile>>& socialRouteFiles();

/// The core routes: "UserInfo", "PN"/"PNSend", "NewVersion" and a picture per uid.
void installCoreSocialRoutes(SocialTestService& service);

}  // namespace qrxtest
