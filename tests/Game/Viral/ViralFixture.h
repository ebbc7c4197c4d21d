/*
 * Plays the host page and the social network for the viral tests, in one process with a loopback
 * game server. A request leaves through PageSocialNetwork::sendRequest, reaches onPage by way of
 * the engine's external call and is kept in requestsShown; answerRequest later hands its data back
 * through the page callback. The constructor only hooks up the page, so a test must call start()
 * before it uses the network or the manager. Time moves on the virtual clock through setServerTime
 * and stepClock, while waitFor pumps the network.
 */
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Classes/SocialNetwork.h"
#include "Engine/Classes/SocialNetworkUser.h"
#include "Engine/GlobalEngine.h"
#include "Engine/HostPage.h"
#include "Engine/Transactions/TransactionManager.h"
#include "Game/Events/RequestEvent.h"
#include "Game/Managers/Viral/FriendListBuf.h"
#include "Game/Managers/Viral/MFSManager.h"
#include "Game/Managers/Viral/RequestBase.h"
#include "Game/Player/PlayerFixture.h"
#include "config/Global.h"
#include "support/NetworkWait.h"
#include "support/WebGameServerDouble.h"

namespace viraltest {

using Json = nlohmann::ordered_json;

/// The browser social layer as far as these tests need it: the seed's
/// player and friends, and requests and feed posts handed to the page.
class PageSocialNetwork : public engine::OrvexSocialNetwork {
public:
    // All the seed's friends go into `friends`, but only those who play also go into `appFriends`.
    explicit PageSocialNetwork(const qrxtest::WebRoutes::Seed& seed) {
        me = user(seed.me);
        for (const auto& f : seed.friends) {
            friends.push_back(user(f));
            if (f.plays) appFriends.push_back(f.qid);
        }
    }
    // The seed's id must be numeric text, because std::stod throws on anything else.
    static engine::SocialNetworkUser user(const qrxtest::WebUser& u) {
        engine::SocialNetworkUser s(std::stod(u.qid));
        s.name = u.name;
        s.firstName = u.firstName;
        s.gender = u.sex;
        return s;
    }
    std::optional<std::string> getLoggedInUserId() const override { return me.uid(); }
    std::shared_ptr<engine::SocialNetworkUser> getLoggedInUser() const override {
        return std::make_shared<engine::SocialNetworkUser>(me);
    }
    std::vector<engine::SocialNetworkUser> getFriendUsers() const override { return friends; }
    // Searches the friends only, not the player, and returns a copy, or null for an unknown uid.
    std::shared_ptr<engine::SocialNetworkUser> getFriendById(const std::string& uid) const override {
        for (const auto& f : friends)
            if (f.uid() == uid) return std::make_shared<engine::SocialNetworkUser>(f);
        return nullptr;
    }
    std::vector<std::string> getAppFriendsIds() const override { return appFriends; }
    void sendRequest(const std::vector<std::string>& ids, const std::string& id, const std::string& title,
                     const std::string& body, const Json& data) override {
        auto r = engine::GlobalEngine::callExternal("requestSend", Json::array({ids, id, title, body, data}));
        // Turns a failed page call into an exception, so that the sender learns of it and can
        // cancel the request.
        if (!r) throw std::runtime_error("page call failed");
    }
    // The feed is written out and parsed again to turn it into the ordered JSON type the page call
    // takes. The result of the call is dropped.
    void orvexStreamPublish(const nlohmann::json& feed) override {
        (void)engine::GlobalEngine::callExternal("determinePermission", Json::array({Json::parse(feed.dump())}));
    }
    engine::SocialNetworkUser me;
    std::vector<engine::SocialNetworkUser> friends;
    std::vector<std::string> appFriends;
};

/// A player on device files, the game server double on loopback, the page
/// simulated per test (its calls recorded; "requestSend" answered later
/// through the callback "onRequestSendComplete"), the server clock at a
/// fixed epoch on the virtual clock.
struct ViralFixture : playertest::PlayerFixture {
    // In seconds, while serverTime() counts milliseconds; hence the factor 1000 in setServerTime.
    static constexpr double EPOCH_S = 1798675200;

    // The handlers are set before start(), so page calls made during start-up are recorded as
    // well.
    ViralFixture() {
        engine::GlobalEngine::externalCallHandler = [this](const std::string& name) {
            return onPage(name, Json::array());
        };
        engine::GlobalEngine::externalCallArgsHandler = [this](const std::string& name, const Json& args) {
            return onPage(name, args);
        };
    }
    // The handlers hold `this` and the network and manager are global, so all four are cleared
    // before the next test can meet them.
    ~ViralFixture() override {
        engine::GlobalEngine::externalCallHandler = nullptr;
        engine::GlobalEngine::externalCallArgsHandler = nullptr;
        engine::GlobalEngine::socialNetwork.reset();
        qrx::Global::mfsManager.reset();
    }
    /// `remoting`: the batched server calls go to the double's gateway.
    void start(bool remoting = false) {
        Json launch = server.launchParameters();
        if (remoting) {
            // The canned session answer is registered before anything is sent, and it describes a
            // player who is not new.
            server.routes().gateway().onCall("CommonService.startSession", [](const Json&) {
                return Json{
                    {"errorType", 0}, {"errorData", ""}, {"data", {{"blobs", {{"user", {{"is_new", false}}}}}}}};
            });
            engine::GlobalEngine::parseFlashVars(launch);
            engine::TransactionManager::initialize();
        } else {
            launch["corvane"] = "1";
        }
        startUp(launch);
        if (remoting) {
            // With remoting the user's data comes over the network, so start() waits for it before
            // building what follows.
            EXPECT_TRUE(qrxtest::pumpNetworkUntil([] { return qrx::GameModelManager::loggedInUserBlob() != nullptr; }));
        }
        // The network is in place before initFriendsData() runs, so that the manager finds the
        // seed's friends.
        network = std::make_shared<PageSocialNetwork>(server.routes().seed());
        engine::GlobalEngine::socialNetwork = network;
        qrx::Global::mfsManager = std::make_shared<qrx::MFSManager>();
        qrx::Global::mfsManager->initFriendsData();
        qrx::MFSManager::registerPageCallbacks();
        setServerTime(0);
    }
    /// The server clock `ms` after the fixed epoch.
    void setServerTime(double ms) {
        // Sets the clock to the epoch, reads what serverTime() makes of it and advances by the
        // difference to the target. With ms = 1000 and a reading exactly at the epoch, that is
        // 1000 ms; with ms = 0 nothing moves.
        engine::GlobalEngine::setInternalServerTime(EPOCH_S);
        engine::GlobalEngine::updateTimers();
        const double now = engine::GlobalEngine::serverTime();
        if (ms > 0 || now != EPOCH_S * 1000) {
            advance(static_cast<int64_t>(EPOCH_S * 1000 + ms - now));
            engine::GlobalEngine::updateTimers();
        }
    }
    // Moves on from the present time, unlike setServerTime, and updates the timers so that due
    // timeouts fire within this call.
    void stepClock(int64_t ms) {
        advance(ms);
        engine::GlobalEngine::updateTimers();
    }
    Json onPage(const std::string& name, const Json& args) {
        pageCalls.push_back({name, args});
        if (name == "requestSend") requestsShown.push_back(args);
        return Json();
    }
    /// The page's answer to the n-th request it showed: the uids sent to ({} cancels).
    void answerRequest(size_t n, const std::vector<std::string>& sentTo) {
        ASSERT_LT(n, requestsShown.size());
        Json results = Json::object();
        for (const auto& id : sentTo) results[id] = "1";
        ASSERT_TRUE(
            engine::HostPage::invoke("onRequestSendComplete", Json::array({results, "ignored", requestsShown[n][4]})));
    }
    bool waitFor(const std::function<bool()>& cond) { return qrxtest::pumpNetworkUntil(cond, 1000); }
    // Returns -1 when the flag is missing or not a number, so a test that expects 0 proves that a
    // cancel wrote it.
    double flag(const std::string& name) {
        const auto f = player().getFlag(name);
        return f.is_number() ? f.get<double>() : -1;
    }
    /// Records the dispatcher's request events in order.
    void record(platform::EventDispatcher& d, std::vector<std::string>& into) {
        for (const char* t : {qrx::RequestEvent::REQUEST_SENDING, qrx::RequestEvent::REQUEST_SENT,
                              qrx::RequestEvent::REQUEST_CANCELLED})
            conns += d.addEventListener(t, [&into](platform::Event& e) { into.push_back(e.type()); });
    }

    qrxtest::WebGameServerDouble server;
    std::shared_ptr<PageSocialNetwork> network;
    std::vector<std::pair<std::string, Json>> pageCalls;
    std::vector<Json> requestsShown;
    // Declared last and so destroyed first, before the records and the server above.
    platform::ConnectionBag conns;
};

}  // namespace viraltest
