// Player profile: one full cloud-save merge of a played-in user blob with a
// server copy (a later synchronisation with pending counters, an earlier
// upload's changes still in flight, options and achievements merged key by
// key), and the merge's one durable write of the device file.
#include <benchmark/benchmark.h>

#include "Engine/GlobalEngine.h"
#include "Engine/Init/CorvaneInit.h"
#include "Engine/Model/ModelManager.h"
#include "Game/Managers/SavedData.h"
#include "Game/Models/UserBlobMerge.h"
#include "Game/Models/UserData.h"
#include "corvane/client/Corvane.h"
#include "platform/core/Singleton.h"
#include "platform/io/File.h"
#include "support/TempDir.h"
#include "support/TestWiring.h"

namespace {

using Json = nlohmann::ordered_json;

void BM_Player_FullMerge(benchmark::State& state) {
    platform::ProcessState::resetAll();
    qrxtest::TempDir dir;
    platform::File::setStorageRoot(dir.path());
    engine::GlobalEngine::resetAll();
    qrx::SavedData::install(qrxtest::wiringKey());
    engine::GlobalEngine::parseFlashVars(Json{{"corvane", "1"}});
    engine::CorvaneInit init;
    init.execute();
    auto& files = engine::GlobalEngine::corvane->storage();

    auto u = std::make_shared<qrx::UserData>("0", "user");
    auto& p = *u->player;
    p.setGold(48210);
    p.setCash(120);
    p.setXp(91234);
    p.setLevel(23);
    Json options = Json::object(), achievements = Json::object(), flags = Json::object();
    for (int i = 0; i < 40; ++i) options["mobile_option_" + std::to_string(i)] = i % 3 == 0;
    for (int i = 0; i < 45; ++i) achievements["ach_" + std::to_string(i)] = Json{{"progress", i * 13}};
    for (int i = 0; i < 60; ++i) flags["seen_flag_" + std::to_string(i)] = 1;
    flags["firstsyn"] = false;
    p.setOptions(options);
    p.setAchievementData(achievements);
    p.setFlags(flags);
    u->setIsNew(false);
    engine::ModelManager::getInstance().loadModel(u, "0", "user");
    const std::string server = u->serialize().dump();

    for (auto _ : state) {
        qrx::SaveLedger l = qrx::SaveLedger::fromJson(u->ledger);
        l.pending.add("gold", -30);
        l.pending.add("cash", 2);
        l.inFlight.add("goldPaid", 5);
        l.inFlightRevision = "bench.1";
        qrx::SaveLedger::store(*u, l, true);
        platform::Bytes local, remote = platform::toBytes(server);
        qrx::UserBlobMerge::compare_blob(true, "user", local, remote);
        // What the data client does with the result before the upload.
        files.writeLocalBlob("user", local);
        benchmark::DoNotOptimize(remote.data());
    }
    engine::GlobalEngine::resetAll();
    platform::File::setStorageRoot({});
}
BENCHMARK(BM_Player_FullMerge)->Unit(benchmark::kMicrosecond);

}  // namespace
