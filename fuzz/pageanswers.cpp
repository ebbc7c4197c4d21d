// What the host page answers the browser edition, one answer a line, each
// read as JSON within the reader's limits (a line that does not parse is
// the page's function failing). The game's readers each take their answer
// once: the player and the friends, the experiments, the data client's
// token, the friends list from the game server and the score table's lists.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Classes/SocialNetworkWeb.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/ExperimentManager.h"
#include "Game/Classes/DAPI.h"
#include "corvane/client/Auth.h"
#include "corvane/client/Corvane.h"
#include "corvane/client/ErrorCodes.h"
#include "platform/codec/Json.h"
#include "platform/core/Singleton.h"
#include "platform/io/File.h"
#include "platform/runtime/PageBridge.h"

namespace {

using Json = platform::PageBridge::Json;

/// The line of each answer, in the input's order.
const char* const NAMES[] = {
    "getUserInfo",         "getFriendData", "getAppFriendIds",          "getExperiments",
    "Q.auth.getAuthToken", "friends.json",  "leaderboardQueryComplete", "leaderboardSetComplete"};

struct FuzzedPage : platform::PageBridge::Page {
    std::map<std::string, Json> answers;
    Json call(const std::string& name, const Json&) override {
        const auto it = answers.find(name);
        if (it == answers.end()) throw platform::PageBridge::PageError("no answer");
        return it->second;
    }
};

std::string& folder() {
    static std::string f;
    return f;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    folder() = "/tmp/qrx-fuzz-page-XXXXXX";
    if (!::mkdtemp(folder().data())) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // Each input meets a fresh process: no table, reports or friends of the last one.
    platform::ProcessState::resetAll();
    platform::File::setStorageRoot(folder());
    auto page = std::make_shared<FuzzedPage>();
    platform::PageBridge::install(page);
    qrx::DAPI::registerPageCallbacks();
    std::map<std::string, std::string> raw;
    auto& answers = page->answers;
    size_t at = 0;
    for (const char* name : NAMES) {
        if (at > input.size()) break;
        const size_t nl = std::min(input.find('\n', at), input.size());
        const std::string_view line = input.substr(at, nl - at);
        at = nl + 1;
        raw[name] = std::string(line);
        if (auto v = platform::Json::parse(line)) answers[name] = v.value();
    }

    auto network = std::make_shared<engine::OrvexSocialNetwork_Web>();
    engine::GlobalEngine::socialNetwork = network;
    network->getUser();
    (void)network->getLoggedInUserId();
    (void)network->getLoggedInUser();
    network->initFriendList(true);
    for (const auto& u : network->getFriendUsers()) (void)network->getFriendById(u.uid());
    (void)network->getAppFriendsIds();

    engine::ExperimentManager experiments;
    experiments.init();
    (void)experiments.getVariant("x");

    {
        corvane::Corvane client;
        client.timekeeper().update(1.8e12);
        corvane::Auth auth(client);
        if (auth.init()) {
            try {
                (void)auth.Qid();
                (void)auth.Expires();
                (void)auth.Flags();
                (void)auth.Signature();
            } catch (const corvane::CorvaneError&) {
                // an unreadable token is the caller's error path
            }
        }
    }

    // The score table reads the lists on top of the friends read above.
    for (const char* name : {"leaderboardQueryComplete", "leaderboardSetComplete"})
        if (const auto it = answers.find(name); it != answers.end())
            (void)platform::PageBridge::callBack(name, it->second);
    (void)qrx::DAPI::leaderboardListByScore();
    if (const auto me = network->getLoggedInUserId()) (void)qrx::DAPI::getLeaderboardScoreByQid(*me);

    network->takeFriendsAnswer(raw["friends.json"]);
    (void)network->getFriendUsers();
    engine::GlobalEngine::socialNetwork = nullptr;
    platform::PageBridge::uninstall();
    return 0;
}
