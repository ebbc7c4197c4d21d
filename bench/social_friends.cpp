// The browser edition's friend list: a 5,000-friend "friends.json" answer
// read into the web social layer's lists (decode, convert, key by uid).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "Engine/Classes/SocialNetworkWeb.h"
#include "support/ProcessReset.h"

namespace {

// Builds the answer as text, so the benchmark pays for the decoding as well as the conversion. The
// ids run from 100000 upwards, one for each friend.
std::string friendsAnswer(int n) {
    nlohmann::json all = nlohmann::json::array(), app = nlohmann::json::array();
    for (int i = 0; i < n; ++i) {
        const std::string qid = std::to_string(100000 + i);
        all.push_back({{"qid", qid},
                       {"first_name", "Friend"},
                       {"name", "Friend Number " + std::to_string(i)},
                       {"pic_square", "https://127.0.0.1/pic/" + qid + ".png"},
                       {"sex", i % 2 ? "F" : "M"}});
        // Friends 0, 3, 6 and so on also go into the app list by id: 1,667 of 5,000.
        if (i % 3 == 0) app.push_back(qid);
    }
    return nlohmann::json{{"appFriendIds", app}, {"allFriends", all}}.dump();
}

void BM_FriendsJson5000(benchmark::State& state) {
    qrxtest::ProcessReset reset;
    const std::string body = friendsAnswer(5000);
    engine::OrvexSocialNetwork_Web sn;
    for (auto _ : state) {
        sn.takeFriendsAnswer(body);
        // The last friend of the list, 100000 + 4999, so the lookup needs the whole answer to have
        // been read.
        benchmark::DoNotOptimize(sn.getFriendById("104999"));
    }
    // The same object takes the same answer on each pass, so exactly 5,000 also shows that
    // repeated answers do not pile up.
    if (sn.getFriendUsers().size() != 5000) state.SkipWithError("list not read");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(body.size()));
}
BENCHMARK(BM_FriendsJson5000)->Unit(benchmark::kMillisecond);

}  // namespace
