// Local database: one immediate row write, the whole migration of a fresh
// file (version 0 to 5), and loading the pools of a player with about 500
// friends and their avatars. Read against a 16 ms frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "Engine/LocalDB/DbInfoScore.h"
#include "Engine/LocalDB/LocalDB.h"
#include "Engine/LocalDB/LocalDataManager.h"
#include "Engine/LocalDB/ORMDelaySaveToDBQueue.h"
#include "Engine/LocalDB/SnPhoto.h"
#include "platform/core/Singleton.h"
#include "platform/display/BitmapData.h"
#include "platform/io/File.h"
#include "platform/time/Scheduler.h"
#include "support/FreshStorage.h"

namespace {

using namespace engine;

using Fresh = qrxtest::FreshStorage;

void BM_LocalDB_saveToDB(benchmark::State& state) {
    Fresh f;
    LocalDB::getInstance();
    auto row = std::make_shared<DbInfoScore>();
    row->qid = "me";
    row->saveToDB();
    int n = 0;
    for (auto _ : state) {
        row->weekly_high_score = ++n;
        row->saveToDB();
    }
}
BENCHMARK(BM_LocalDB_saveToDB)->Unit(benchmark::kMicrosecond);

void BM_LocalDB_migrate0to5(benchmark::State& state) {
    Fresh f;
    for (auto _ : state) {
        state.PauseTiming();
        LocalDB::resetInstance();
        std::filesystem::remove(LocalDB::dbPath());
        state.ResumeTiming();
        LocalDB::getInstance();
    }
}
BENCHMARK(BM_LocalDB_migrate0to5)->Unit(benchmark::kMillisecond);

void BM_LocalDataManager_load500Friends(benchmark::State& state) {
    Fresh f;
    {
        LocalDataManager::INIT();
        auto& m = LocalDataManager::getInstance();
        auto avatar = std::make_shared<platform::BitmapData>(50, 50, true, 0xFF3366AA);
        for (int i = 0; i < 500; ++i) {
            const std::string q = "friend" + std::to_string(i);
            m.receiveFacebookUserInfo(q, "uid" + std::to_string(i), "Friend Name " + std::to_string(i));
            m.receiveMyFriend(q);
            m.saveScoreByQid(i * 10, q);
            m.savePhoto(q, avatar);
        }
        ORMDelaySaveToDBQueue::getInstance().flush();
    }
    for (auto _ : state) {
        LocalDataManager::resetInstance();
        ORMPhotoPrepareQueue::resetInstance();  // the decodes are not part of the load
        LocalDataManager::getInstance();
    }
}
BENCHMARK(BM_LocalDataManager_load500Friends)->Unit(benchmark::kMillisecond);

}  // namespace
