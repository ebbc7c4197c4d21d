// The week's board at a round's stop: reloading and sorting the rows of a
// player with 500 friends and reading the rank, and one best score's check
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

void BM_LeaderBoard_refreshAndRank500Friends(benchmark::State& state) {
    Fresh f;
    auto& local = engine::LocalDataManager::getInstance();
    auto& fb = qrx::FacebookManager::getInstance();
    for (int i = 0; i < 500; ++i) {
        const std::string q = "friend" + std::to_string(i);
        local.receiveFacebookUserInfo(q, "uid" + std::to_string(i), "Friend " + std::to_string(i % 50));
        local.saveScoreByQid((i * 7919) % 20000, q);
        fb.friendQids.push_back(q);
    }
    auto& board = qrx::LeaderBoardManager::getInstance();
    board.setMyScore(9000);
    for (auto _ : state) {
        board.refreshScore();
        benchmark::DoNotOptimize(board.getMyRankByScore());
    }
}
BENCHMARK(BM_LeaderBoard_refreshAndRank500Friends)->Unit(benchmark::kMicrosecond);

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
