#include "Engine/Managers/DataServicesManager.h"

#include <exception>
#include <memory>

#include "Engine/Config.h"
#include "Engine/Transactions/TransactionManager.h"
#include "Engine/Utils/LaunchParamCheck.h"
#include "platform/core/Singleton.h"
#include "platform/net/URLLoader.h"
#include "platform/time/Timer.h"

namespace engine {

namespace {
struct State {
    nlohmann::ordered_json data = nlohmann::ordered_json::array();
    std::shared_ptr<platform::Timer> timer;
    bool sending = false;
};
State& st() {
    static State s;
    static const platform::ProcessResetHook reset([] { DataServicesManager::resetState(); });
    return s;
}
}  // namespace

void DataServicesManager::resetState() { st() = State{}; }
const nlohmann::ordered_json& DataServicesManager::queued() { return st().data; }
bool DataServicesManager::sending() { return st().sending; }

void DataServicesManager::setLevel(int level) {
    add(Json{{"dataFunction", "setLevel"}, {"data", Json::array({level})}});
}

void DataServicesManager::setAchievement(const std::string& name, uint32_t value) {
    add(Json{{"dataFunction", "setAchievement"}, {"data", Json::array({name, value})}});
}

void DataServicesManager::setArcadeCompetitionAchievement(int points) {
    if (points <= 0) return;
    add(Json{{"dataFunction", "setAchievement"},
             {"data", Json::array({"tarvo_play_challenge_user_points", points, 1, 80000003})}});
}

void DataServicesManager::add(Json record) {
    auto& s = st();
    if (!s.timer) {
        s.timer = std::make_shared<platform::Timer>(REPORT_DELAY);
        s.timer->addEventListener(platform::TimerEvent::TIMER, [](platform::Event&) { onTick(); });
        s.timer->start();
    }
    s.data.push_back(std::move(record));
    while (s.data.size() > MAX_QUEUED_RECORDS) s.data.erase(s.data.begin());
}

void DataServicesManager::onTick() {
    auto& s = st();
    if (s.sending || s.data.empty()) return;
    s.sending = true;
    try {
        const Json message{{"signedParams", TransactionManager::additionalSignedParams()}, {"data", s.data}};
        const std::string url = Config::BASE_PATH + "record_data.json";
        // Only ever posted over HTTP: a base that is no web address would
        // make the loader read a local file instead.
        if (LaunchParamCheck::isWebUrl(url)) {
            platform::URLRequest req(url);
            req.method = platform::URLRequestMethod::POST;
            req.contentType = "application/json";
            req.followRedirects = false;
            req.fromServer = true;
            // A text that is not UTF-8 (an achievement name) is written with
            // replacement characters instead of failing the whole post.
            req.data = message.dump(-1, ' ', false, Json::error_handler_t::replace);
            auto loader = std::make_shared<platform::URLLoader>();
            loader->dataFormat = platform::URLLoaderDataFormat::BINARY;
            // Failures are ignored; the loader keeps itself alive while it loads.
            loader->addEventListener(platform::ErrorEvent::IO_ERROR, [](platform::Event&) {});
            loader->addEventListener(platform::ErrorEvent::SECURITY_ERROR, [](platform::Event&) {});
            loader->load(req);
        }
        s.data = Json::array();
    } catch (const std::exception&) {
        // The records stay queued (capped) for the next tick.
    }
    s.sending = false;
}

}  // namespace engine
