// The browser edition's friend lists with 5,000 friends: a friend-filter
// answer parsed and delivered through the buffer (and the local fallback it
// builds when the server is slow), and the selector's candidate list rebuilt
// from the groups with the cooldown test per friend. Read against a 16 ms frame.
#include <benchmark/benchmark.h>

#include <map>

#include "Engine/Classes/SocialNetwork.h"
#include "Engine/GlobalEngine.h"
#include "Game/Managers/Viral/FriendListBuf.h"
#include "Game/Managers/Viral/MFSManager.h"
#include "Game/Virals/TFilterMFS.h"
#include "platform/core/Singleton.h"
#include "platform/time/Scheduler.h"
#include "support/TestWiring.h"

namespace {

using Json = nlohmann::ordered_json;
// Shared by the network and the answer text, which both number friends from 100000 to 104999, so
// each id in the answer belongs to a known friend.
constexpr int FRIENDS = 5000;

// A social network held in memory: its constructor makes the users once, and the overrides answer
// from those lists without any request.
class ManyFriends : public engine::OrvexSocialNetwork {
public:
    ManyFriends() {
        for (int i = 0; i < FRIENDS; ++i) {
            engine::SocialNetworkUser u(100000 + i);
            u.name = "Friend " + std::to_string(i);
            m_byUid.emplace(u.uid(), u);
            m_friends.push_back(u);
            // Leaves out each index divisible by 3, so 3,333 of the 5,000 friends count as app
            // friends and 1,667 do not.
            if (i % 3) m_app.push_back(u.uid());
        }
    }
    std::optional<std::string> getLoggedInUserId() const override { return std::string("1"); }
    std::vector<engine::SocialNetworkUser> getFriendUsers() const override { return m_friends; }
    // Gives the caller a new copy on each call, so changing it does not touch the stored user; an
    // unknown uid gives null.
    std::shared_ptr<engine::SocialNetworkUser> getFriendById(const std::string& uid) const override {
        auto it = m_byUid.find(uid);
        return it == m_byUid.end() ? nullptr : std::make_shared<engine::SocialNetworkUser>(it->second);
    }
    std::vector<std::string> getAppFriendsIds() const override { return m_app; }

private:
    // The same users are kept twice: the vector gives the whole list in order, the map finds one
    // by uid.
    std::vector<engine::SocialNetworkUser> m_friends;
    std::map<std::string, engine::SocialNetworkUser> m_byUid;
    std::vector<std::string> m_app;
};

/// The server's answer text: three groups over the 5,000 friends.
std::string filterAnswerText() {
    Json all = Json::array(), likes = Json::array(), plays = Json::array();
    for (int i = 0; i < FRIENDS; ++i) {
        const std::string id = std::to_string(100000 + i);
        // Splits by the same rule as the network's app friends: 3,333 ids go to "KalithFriends"
        // and 1,667 to "LikesGames", while "AllFriends" holds all 5,000.
        all.push_back(id);
        (i % 3 ? plays : likes).push_back(id);
    }
    return Json::array({Json{{"name", "AllFriends"}, {"qids", all}}, Json{{"name", "LikesGames"}, {"qids", likes}},
                        Json{{"name", "KalithFriends"}, {"qids", plays}}})
        .dump();
}

// Sets up the global state for one benchmark and undoes it on every way out. The reset comes first
// so that it cannot undo the scheduler and network installed after it; the destructor drops the
// network before resetting again.
struct Scope {
    Scope() {
        platform::ProcessState::resetAll();
        platform::Scheduler::installVirtual();
        engine::GlobalEngine::socialNetwork = std::make_shared<ManyFriends>();
    }
    ~Scope() {
        engine::GlobalEngine::socialNetwork.reset();
        platform::ProcessState::resetAll();
    }
};

void BM_FriendFilter_parseAndDeliver5000Friends(benchmark::State& state) {
    Scope s;
    const std::string text = filterAnswerText();
    size_t delivered = 0;
    for (auto _ : state) {
        // Clearing the buffer and installing the source happen in every pass, so their cost is
        // part of the figure.
        qrx::FriendListBuf::getInstance().clear();
        qrx::FriendListBuf::source().install(qrxtest::wiringKey(),
                                             [&text](const std::string&, qrx::FriendListBuf::Callback done) {
                                                 // Parses the text and calls done before returning,
                                                 // so the answer needs no network wait or later
                                                 // scheduler turn.
                                                 done(qrx::TFilterMFS::parse(Json::parse(text)));
                                             });
        qrx::FriendListBuf::getInstance().requestFriendList(
            qrx::FriendListBuf::GIFT, [&](const qrx::FriendAnswer& a) { delivered += a[0].qids.size(); });
    }
    // The sum over all passes keeps the delivered lists in use, so the compiler cannot drop the
    // work.
    benchmark::DoNotOptimize(delivered);
}
BENCHMARK(BM_FriendFilter_parseAndDeliver5000Friends)->Unit(benchmark::kMicrosecond);

void BM_FriendFilter_localFallback5000Friends(benchmark::State& state) {
    Scope s;
    // Calls the fallback directly, without a request or a timeout before it.
    for (auto _ : state) benchmark::DoNotOptimize(qrx::FriendListBuf::genFallBackResult(qrx::FriendListBuf::INVITE));
}
BENCHMARK(BM_FriendFilter_localFallback5000Friends)->Unit(benchmark::kMicrosecond);

void BM_Selector_rebuildGiftList5000Friends(benchmark::State& state) {
    Scope s;
    qrx::MFSManager mfs;
    // Loads the friends once, outside the loop, so only building the candidate list is timed.
    mfs.initFriendsData();
    for (auto _ : state) benchmark::DoNotOptimize(mfs.getMFSUserList(qrx::MFSManager::MFS_GIFT));
}
BENCHMARK(BM_Selector_rebuildGiftList5000Friends)->Unit(benchmark::kMicrosecond);

}  // namespace
