// The weekly board's service side: a friends' score reply of 245 rows read
// into results, and one redraw's gift statuses for a page of 20 rows (both
// channels each). Read against a 16 ms frame.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "Engine/LocalDB/LocalDataManager.h"
#include "Game/Managers/CoolDownManagerMobile.h"
#include "Game/Managers/DAPIManagerMobile.h"
#include "support/FreshStorage.h"

namespace {

using Fresh = qrxtest::FreshStorage;

void BM_DAPI_friendScoreReply245Rows(benchmark::State& state) {
    Fresh f;
    auto& dapi = qrx::DAPIManagerMobile::getInstance();
    nlohmann::json rows = nlohmann::json::array();
    // Every third value is sent as a string and the others as numbers, so both forms are read: row
    // 1 holds 7919, row 3 holds "3", and row 4 holds 31676 % 20000 = 11676.
    for (int i = 0; i < 245; ++i)
        rows.push_back({{"qid", "1000" + std::to_string(i)},
                        {"value", i % 3 ? nlohmann::json((i * 7919) % 20000) : nlohmann::json(std::to_string(i))}});
    const std::string body =
        nlohmann::json{{"leadboard", rows}, {"metric", qrx::DAPIManagerMobile::weekMetric()}}.dump();
    for (auto _ : state) {
        // Parsing the text is timed together with handling the reply.
        const auto reply = nlohmann::json::parse(body);
        dapi.onFriendScoreReply(reply);
        benchmark::DoNotOptimize(reply.size());
    }
}
BENCHMARK(BM_DAPI_friendScoreReply245Rows)->Unit(benchmark::kMicrosecond);

void BM_CoolDown_pageOf20RowsStatuses(benchmark::State& state) {
    Fresh f;
    using CD = qrx::CoolDownManagerMobile;
    // The user is chosen before any cooldown is started, so the actions and the lookups run under
    // the same user.
    engine::LocalDataManager::getInstance().switchUser("me");
    std::vector<std::string> ids;
    for (int i = 0; i < 20; ++i) ids.push_back("friend" + std::to_string(i));
    // Starts a cooldown for friends 0, 3, 6 and so on to 18, seven of the 20, and on the MYST
    // channel only. The 40 lookups of one pass thus meet a mix of started and untouched entries.
    for (int i = 0; i < 20; i += 3) CD::ACT(ids[static_cast<size_t>(i)], CD::START_CD_FROM_LOCK, CD::MYST);
    for (auto _ : state)
        for (const auto& id : ids) {
            benchmark::DoNotOptimize(CD::GET_STATUS(id, CD::MYST));
            benchmark::DoNotOptimize(CD::GET_STATUS(id, CD::MYST_BONUS));
        }
}
BENCHMARK(BM_CoolDown_pageOf20RowsStatuses)->Unit(benchmark::kMicrosecond);

}  // namespace
