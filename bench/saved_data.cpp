// Saved data: serialising the user blob, and the save path of one dirty
// blob through the model manager and the data client to its durable device
// file (no data service: the device write is the whole save).
#include <benchmark/benchmark.h>

#include "Engine/GlobalEngine.h"
#include "Engine/Init/CorvaneInit.h"
#include "Engine/Init/Deserializers/blobs/BlobContentDeserializer.h"
#include "Engine/Managers/ContentManager.h"
#include "Game/Managers/GameContentManager.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Managers/SavedData.h"
#include "Game/Models/UserData.h"
#include "config/GameConfig.h"
#include "platform/codec/Json.h"
#include "platform/core/Singleton.h"
#include "platform/io/ByteArray.h"
#include "platform/io/File.h"
#include "platform/time/Scheduler.h"
#include "support/TempDir.h"
#include "support/TestWiring.h"

namespace {

using Json = nlohmann::ordered_json;

// A player blob of a played-in size: options, items, flags and achievements.
std::shared_ptr<qrx::UserData> makeUser() {
    // The user and player share the id "0" and the name "user". The player is filled first and
    // attached at the end, so a caller receives one complete tree to serialise or load.
    auto u = std::make_shared<qrx::UserData>("0", "user");
    auto p = std::make_shared<qrx::PlayerData>("0", "user");
    p->setCash(120);
    p->setGold(48210);
    p->setLevel(23);
    p->setXp(91234);
    p->setEnergy(17);
    p->energyMax = 25;
    // The comparison is made before the assignment, so the option holds a bool: options 0, 3, 6
    // and so on up to 39 are true, 14 of the 40.
    for (int i = 0; i < 40; ++i) p->options["mobile_option_" + std::to_string(i)] = i % 3 == 0;
    for (int i = 0; i < 12; ++i) p->usableGameItems["item_" + std::to_string(i)] = i * 7;
    for (int i = 0; i < 60; ++i) p->flags["seen_flag_" + std::to_string(i)] = 1;
    // Tier cycles through 0, 1 and 2, while progress grows by 13 an entry: entry 44 gets tier 2
    // and progress 572.
    for (int i = 0; i < 45; ++i)
        p->achievementData["ach_" + std::to_string(i)] = Json{{"tier", i % 3}, {"progress", i * 13}, {"seen", true}};
    u->player = p;
    u->is_new = false;
    return u;
}

// The user is built once outside the loop, so a pass times the serialising, the JSON text, its
// copy into a byte array and the compression.
void BM_SavedData_SerializeUserBlob(benchmark::State& state) {
    platform::ProcessState::resetAll();
    auto u = makeUser();
    size_t bytes = 0;
    for (auto _ : state) {
        platform::ByteArray b(platform::toBytes(platform::Json::stringify(u->serialize())));
        // Taken before compress(), because the counter reports the size of the plain JSON text and
        // not of the packed bytes.
        bytes = b.length();
        b.compress();
        benchmark::DoNotOptimize(b.bytes().data());
    }
    state.counters["json_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SavedData_SerializeUserBlob);

void BM_SavedData_SaveOneDirtyBlob(benchmark::State& state) {
    platform::ProcessState::resetAll();
    platform::Scheduler::installVirtual();
    qrxtest::TempDir dir;
    // File storage points into the temporary folder before any model is loaded, so the saves land
    // there and not in real storage.
    platform::File::setStorageRoot(dir.path());
    // The settings key "user" matches the name given to makeUser() and loadModel() below; all
    // three need to change together.
    qrx::GameConfig().loadConfigWithText(R"(<Config><BasicConfig name="BlobSettings"><Property key="user">
        <Property key="name" value="user"/><Property key="clientRoot" value="UserData"/></Property>
        </BasicConfig></Config>)");
    qrx::SavedData::install(qrxtest::wiringKey());
    auto cm = engine::ContentManager::create<qrx::GameContentManager>();
    cm->registerModuleDeserializer(std::make_shared<engine::BlobContentDeserializer>());
    engine::GlobalEngine::parseFlashVars(Json{{"corvane", "1"}});
    engine::CorvaneInit().execute();
    auto& mm = engine::ModelManager::getInstance();
    auto u = makeUser();
    mm.loadModel(u, "0", "user");
    int32_t seq = 0;
    for (auto _ : state) {
        // A new sequence number for each pass, 1, 2, 3 and so on, gives every save a change to
        // write.
        u->setSequence(++seq);
        mm.saveBlobsNow();
    }
    // The storage root is cleared while the folder still exists, since dir is destroyed after
    // this, when the function returns.
    platform::File::setStorageRoot({});
    engine::ContentManager::resetInstance();
    platform::ProcessState::resetAll();
}
BENCHMARK(BM_SavedData_SaveOneDirtyBlob)->Unit(benchmark::kMicrosecond);

}  // namespace
