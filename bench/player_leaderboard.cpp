// The week's board at a round's stop: reloading and sorting the rows of a
// player with 500 friends and reading the rank, the 245 friends of five full
// pages with ties loaded and sorted both ways, and one best score's check
// text written and read back. Read against a 16 ms frame.
#include <benchmark/benchmark.h>

#include "Engine/LocalDB/LocalDataManager.h"
#include "Game/Classes/DAPI.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "platform/core/Singleton.h"
#include "platform/io/File.h"
#include "platform/time/Scheduler.h"
#include "support/FreshStorage.h"

namespace {

using Fresh = qrxtest::FreshStorage;

/// `n` friends with names and weekly scores (the player is the local user).
void seedFriends(int n, int names, int scores) {
    auto& local = engine::LocalDataManager::getInstance();
    auto& fb = qrx::FacebookManager::getInstance();
    for (int i = 0; i < n; ++i) {
        const std::string q = "friend" + std::to_string(i);
        local.receiveFacebookUserInfo(q, "uid" + std::to_string(i), "Friend " + std::to_string(i % names));
        local.saveScoreByQid((i * 7919) % scores, q);
        fb.friendQids.push_back(q);
    }
}

void BM_LeaderBoard_refreshAndRank500Friends(benchmark::State& state) {
    Fresh f;
    seedFriends(500, 50, 20000);
    auto& board = qrx::LeaderBoardManager::getInstance();
    board.setMyScore(9000);
    for (auto _ : state) {
        board.refreshScore();
        benchmark::DoNotOptimize(board.getMyRankByScore());
    }
}
BENCHMARK(BM_LeaderBoard_refreshAndRank500Friends)->Unit(benchmark::kMicrosecond);

// The largest list the friend pages give (five full pages, 245), with ties
// in score and in name: the rows loaded and both orders (score, points) made.
void BM_LeaderBoard_loadAndBothSorts245FriendsWithTies(benchmark::State& state) {
    Fresh f;
    seedFriends(245, 12, 40);  // about six friends to a score, twenty to a name
    auto& board = qrx::LeaderBoardManager::getInstance();
    board.setMyScore(700);
    for (auto _ : state) {
        board.refreshScore();
        benchmark::DoNotOptimize(board.getFriendQidsOrderByScore());
        benchmark::DoNotOptimize(board.getFriendQidsOrderByAchievementPoint());
    }
}
BENCHMARK(BM_LeaderBoard_loadAndBothSorts245FriendsWithTies)->Unit(benchmark::kMicrosecond);

void BM_DAPI_checkTextRoundTrip(benchmark::State& state) {
    Fresh f;
    uint32_t v = 0;
    for (auto _ : state) {
        const std::string text = qrx::DAPI::encryptDataBy3DES(++v);
        benchmark::DoNotOptimize(qrx::DAPI::decryptSecureData(text, true));
    }
}
BENCHMARK(BM_DAPI_checkTextRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
