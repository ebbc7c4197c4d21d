#pragma once
// The browser edition's host page, simulated: it takes the game's page calls
// ("queryLeaderboard", "setLeaderboard") through the page bridge, asks our
// social service's score controller on loopback as the page would, and
// answers through the page's callbacks on the next turn of the loop.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Engine/GlobalEngine.h"
#include "Engine/HostPage.h"
#include "Game/Managers/BaseMobileRequest.h"
#include "platform/time/Scheduler.h"
#include "support/SocialTestService.h"

namespace qrxtest {

class SimulatedHostPage {
public:
    using Json = nlohmann::json;
    enum class Fault {
        None,
        NeverAnswers,  ///< takes the call, never calls back
        OlderWeek,     ///< answers with the week before the one asked
        OutOfOrder,    ///< the rows lowest first
        NoList,        ///< the metric without its rows
    };

    /// Installs itself as the bridge; the player `qid` with `friends`, signed with `userKey`.
    SimulatedHostPage(SocialTestService& service, std::string qid, std::vector<std::string> friends,
                      std::string userKey);
    ~SimulatedHostPage();
    SimulatedHostPage(const SimulatedHostPage&) = delete;
    SimulatedHostPage& operator=(const SimulatedHostPage&) = delete;

    void setFault(Fault f) { m_fault = f; }
    /// The page calls received: {"name", "args"}.
    const std::vector<Json>& calls() const { return m_calls; }
    size_t callsOf(const std::string& name) const;
    /// The developer key that resets the player's week on the page.
    void pressResetKey();

private:
    Json askService(const Json& params) const;
    void onCall(const std::string& name, const Json& args);

    SocialTestService& m_service;
    std::string m_qid, m_userKey;
    std::vector<std::string> m_friends;
    Fault m_fault = Fault::None;
    std::vector<Json> m_calls;
};

inline SimulatedHostPage::SimulatedHostPage(SocialTestService& service, std::string qid,
                                            std::vector<std::string> friends, std::string userKey)
    : m_service(service), m_qid(std::move(qid)), m_userKey(std::move(userKey)), m_friends(std::move(friends)) {
    engine::GlobalEngine::externalCallArgsHandler = [this](const std::string& name,
                                                           const engine::GlobalEngine::Json& args) {
        onCall(name, Json::parse(args.dump()));
        return engine::GlobalEngine::Json();
    };
}

inline SimulatedHostPage::~SimulatedHostPage() { engine::GlobalEngine::externalCallArgsHandler = nullptr; }

inline size_t SimulatedHostPage::callsOf(const std::string& name) const {
    return static_cast<size_t>(
        std::count_if(m_calls.begin(), m_calls.end(), [&](const Json& c) { return c["name"] == name; }));
}

inline SimulatedHostPage::Json SimulatedHostPage::askService(const Json& params) const {
    const auto built = qrx::BaseMobileRequest::generateRequest(m_userKey, "Score", "Default", params);
    httplib::Client client("127.0.0.1", m_service.port());
    httplib::Headers headers;
    for (const auto& [n, v] : built.headers)
        if (n != "Content-Type") headers.emplace(n, v);
    const auto path = built.url.substr(built.url.find('/', built.url.find("//") + 2));
    auto res = client.Post(path, headers, built.body, "application/x-www-form-urlencoded");
    if (!res || res->status != 200) return nullptr;
    return Json::parse(res->body, nullptr, false);
}

inline void SimulatedHostPage::onCall(const std::string& name, const Json& args) {
    m_calls.push_back({{"name", name}, {"args", args}});
    auto later = [](std::string callback, Json cbArgs) {
        platform::Scheduler::current().callLater([callback = std::move(callback), cbArgs = std::move(cbArgs)] {
            engine::HostPage::invoke(callback, engine::HostPage::Json::parse(cbArgs.dump()));
        });
    };
    if (name == "queryLeaderboard" && args.is_array() && !args.empty()) {
        if (m_fault == Fault::NeverAnswers) return;
        std::string metric = args[0].get<std::string>();
        if (m_fault == Fault::OlderWeek && metric.rfind("score_", 0) == 0)
            metric = "score_" + std::to_string(std::stoll(metric.substr(6)) - 604800);
        std::vector<std::string> ids = m_friends;
        ids.push_back(m_qid);
        const Json reply = askService({{"type", "getv2"}, {"qids", Json(ids).dump()}, {"metric", metric}});
        Json rows = reply.is_object() && reply.contains("leadboard") ? reply["leadboard"] : Json::array();
        // The page hands its rows best first.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const Json& a, const Json& b) { return a.value("value", 0) > b.value("value", 0); });
        if (m_fault == Fault::OutOfOrder) std::reverse(rows.begin(), rows.end());
        later("leaderboardQueryComplete",
              m_fault == Fault::NoList ? Json::array({metric}) : Json::array({metric, rows}));
        return;
    }
    if (name == "setLeaderboard" && args.is_array() && args.size() >= 3) {
        const std::string metric = args[0].get<std::string>();
        const auto value = static_cast<int64_t>(args[1].get<double>());
        (void)askService({{"type", "set"},
                          {"qid", m_qid},
                          {"metric", metric},
                          {"value", std::to_string(value)},
                          {"key", args[2].get<std::string>()}});
        later("leaderboardSetComplete", Json::array({metric, value}));
    }
}

inline void SimulatedHostPage::pressResetKey() {
    platform::Scheduler::current().callLater(
        [] { engine::HostPage::invoke("leaderboardReset", engine::HostPage::Json::array()); });
}

}  // namespace qrxtest
