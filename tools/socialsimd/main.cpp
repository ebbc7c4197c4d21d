// qrx_socialsimd: the loopback social service on 127.0.0.1, with the data
// service of qrx_corvaned in the same process.
//
//   qrx_socialsimd [--port N] [--device-settings FILE] [--page-settings FILE]
//
// With --page-settings it also serves the browser edition's game server:
// under the page's "sn_callback_url" the send key ("sendkey.json") and the
// friend list ("friends.json", for the signed set it handed the page), under
// its "app_url" the remoting gateway (the friend filter and the feed
// composition) and the statistics and error posts; and it writes the
// simulated host page's settings (player, friends, launch parameters) to FILE.
//
// Writes the simulated phone's settings (the seeded player, friends and
// social token) to FILE (default: qrx-device-settings.json in the working
// folder), prints the settings to give the game, one "NAME=value" a line
// (QRX_DEVICE_SETTINGS among them), then serves until interrupted, printing
// each mobile call it answers. The mobile service's signing constant is the
// game's: QRX_MOBILE_APP_KEY, or the same default the game has.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <thread>

#include <atomic>
#include <fstream>
#include <mutex>

#include "support/RemotingTestGateway.h"
#include "support/SocialTestService.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }

using Json = nlohmann::ordered_json;

/// A page record of a service user.
Json pageRecord(const qrxtest::SocialUser& u) {
    const auto blank = u.name.find(' ');
    return Json{{"qid", u.qid},
                {"first_name", blank == std::string::npos ? u.name : u.name.substr(0, blank)},
                {"name", u.name},
                {"pic_square", ""},
                {"sex", u.sex == "female" ? "F" : "M"}};
}

/// The browser edition's game server beside the social service.
class WebGameServer {
public:
    WebGameServer(qrxtest::SocialTestService& service, std::string signature)
        : m_service(service), m_signature(std::move(signature)) {
        auto& server = service.server();
        server.on("GET", "/web/callback/sendkey.json", [this](const httplib::Request& req, httplib::Response& res) {
            if (req.get_param_value("qySig") != m_signature) {
                res.status = 403;
                return;
            }
            res.set_content(Json{{"sendkey", "sk" + std::to_string(++m_keys)}}.dump(), "application/json");
        });
        server.on("POST", "/web/callback/friends.json", [this](const httplib::Request& req, httplib::Response& res) {
            const auto body = Json::parse(req.body, nullptr, false);
            if (body.is_discarded() || !body.contains("signedParams") || !body["signedParams"].is_object() ||
                body["signedParams"].value("qySig", std::string()) != m_signature) {
                res.status = 403;
                return;
            }
            res.set_content(friends().dump(), "application/json");
        });
        m_gateway.onCall("DataServicesService.filterMFS", [this](const Json&) {
            Json all = Json::array(), playing = Json::array();
            for (const auto& f : friends()["allFriends"]) all.push_back(f["qid"]);
            for (const auto& id : friends()["appFriendIds"]) playing.push_back(id);
            return Json{{"errorType", 0},
                        {"data", Json::array({Json{{"name", "AllFriends"}, {"qids", all}},
                                              Json{{"name", "LikesGames"}, {"qids", all}},
                                              Json{{"name", "KalithFriends"}, {"qids", playing}}})}};
        });
        m_gateway.onCall("FeedService.streamPublish", [](const Json&) {
            return Json{{"errorType", 0}, {"data", Json{{"title", "A new feat"}, {"body", "Dug deeper than ever"}}}};
        });
        for (const char* page : {"/app/record_stats.php", "/app/record_error.php"})
            m_gateway.server().reply("POST", page, 200, "ok");
    }
    /// What the page's settings file holds.
    Json pageSettings() const {
        Json s;
        const auto list = friends();
        s["player"] = m_service.withState([](const qrxtest::SocialState& st) { return pageRecord(st.me); });
        s["friends"] = list["allFriends"];
        s["appFriendIds"] = list["appFriendIds"];
        s["launchParameters"] = Json{{"sn_callback_url", m_service.url("/web/callback/")},
                                     {"sn_app_url", m_service.url("/web/apps/")},
                                     {"app_url", m_gateway.appUrl()},
                                     {"qySnid", "1"},
                                     {"qyUid", s["player"]["qid"]},
                                     {"qyAuthHash", "socialsimd-session"},
                                     {"qySig", m_signature}};
        return s;
    }

private:
    Json friends() const {
        return m_service.withState([](const qrxtest::SocialState& st) {
            Json all = Json::array(), playing = Json::array();
            for (const auto& f : st.friends) {
                all.push_back(pageRecord(f));
                if (f.plays) playing.push_back(f.qid);
            }
            return Json{{"appFriendIds", playing}, {"allFriends", all}};
        });
    }
    qrxtest::SocialTestService& m_service;
    std::string m_signature;
    std::atomic<int> m_keys{0};
    qrxtest::RemotingTestGateway m_gateway;
};
}  // namespace

int main(int argc, char** argv) {
    qrxtest::SocialTestService::Options options;
    std::string settingsFile = "qrx-device-settings.json";
    std::string pageFile;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
            options.port = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--device-settings") == 0 && i + 1 < argc) {
            settingsFile = argv[++i];
        } else if (std::strcmp(argv[i], "--page-settings") == 0 && i + 1 < argc) {
            pageFile = argv[++i];
        } else {
            std::cerr << "usage: qrx_socialsimd [--port N] [--device-settings FILE] [--page-settings FILE]\n";
            return 2;
        }
    }
    const char* appKey = std::getenv("QRX_MOBILE_APP_KEY");
    options.appConstant = appKey && *appKey ? appKey : "8c1e4b27-6f3a-4d95-b802-7a9e5c3d1f60";
    if (const char* k = std::getenv("QRX_CORVANED_KEY"); k && *k) options.dataServiceKey = k;
    qrxtest::SocialTestService service(options);
    if (service.port() <= 0) {
        std::cerr << "qrx_socialsimd: cannot listen on port " << options.port << "\n";
        return 1;
    }
    if (auto* data = service.dataService()) data->setNewAccountCopy("null");
    if (!service.writeDeviceSettings(settingsFile)) {
        std::cerr << "qrx_socialsimd: cannot write " << settingsFile << "\n";
        return 1;
    }
    std::unique_ptr<WebGameServer> web;
    if (!pageFile.empty()) {
        web = std::make_unique<WebGameServer>(service, "socialsimd-signature");
        std::ofstream out(pageFile);
        out << web->pageSettings().dump(2) << "\n";
        if (!out) {
            std::cerr << "qrx_socialsimd: cannot write " << pageFile << "\n";
            return 1;
        }
        std::cout << "QRX_HOST_PAGE_SETTINGS=" << std::filesystem::absolute(pageFile).string() << "\n";
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    for (const auto& [name, value] : service.gameSettings()) std::cout << name << "=" << value << "\n";
    std::cout << "QRX_DEVICE_SETTINGS=" << std::filesystem::absolute(settingsFile).string() << "\n" << std::flush;
    size_t seen = 0;
    while (!g_stop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const auto calls = service.calls();
        for (; seen < calls.size(); ++seen)
            std::cout << "call " << calls[seen].controller << "/" << calls[seen].action
                      << (calls[seen].signatureOk ? "" : " (bad signature)") << "\n";
        std::cout << std::flush;
    }
    return 0;
}
