/*
 * Times three parts of asset loading: unpacking coded alpha planes, working off the request queue,
 * and finding atlas frames by name prefix. The decoding benchmarks draw a synthetic page once and
 * keep it in a static, so making it is not timed. The queue benchmarks share the process-wide
 * LoadingManager, so they reset the process state before and after and install a virtual
 * scheduler. For the drain, two small loader classes replace real loading, which leaves the
 * benchmark to decide when a slot becomes free. The two lookup benchmarks ask for the same names,
 * once from the atlas each time and once through a map.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "../tools/qsci/QsciWriter.h"
#include "Engine/Classes/FastQsci.h"
#include "Engine/Classes/QSCI.h"
#include "Engine/Managers/LoadingManager.h"
#include "platform/core/Singleton.h"
#include "platform/display/BitmapData.h"
#include "platform/gpu/TextureAtlas.h"
#include "platform/time/Scheduler.h"

namespace {

// A 2048 x 2048 atlas page: opaque sprites, clear gaps and soft edges, as
// packed art looks.
platform::BitmapData atlasImage() {
    const int n = 2048;
    platform::BitmapData img(n, n, true, 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int cx = x % 64, cy = y % 64;
            // d is the larger of the two distances from the centre of a 64 x 64 cell, which makes
            // square sprites. Alpha is 255 up to d = 23, falls in steps of 40 from 255 at 24 to 55
            // at 29, and is 0 from 30 on, so neighbouring sprites are separated by a clear gap.
            const int d = std::max(std::abs(cx - 32), std::abs(cy - 32));
            const uint32_t a = d < 24 ? 255 : d < 30 ? uint32_t(255 - (d - 24) * 40) : 0;
            // The masks keep red and green within 8 bits; without them the larger products would
            // spill into the channel above.
            img.setPixel32(x, y, (a << 24) | uint32_t((x * 7) & 0xFF) << 16 | uint32_t((y * 3) & 0xFF) << 8 | 0x40);
        }
    return img;
}

void BM_QsciAlphaDecode(benchmark::State& state) {
    static const platform::BitmapData img = atlasImage();
    const auto plane = qsci::planeBytes(qsci::codePlane(img));
    // The decoder gets a writable copy, made once, so the static page stays as drawn and the
    // copying is not timed.
    std::vector<uint32_t> px(img.data(), img.data() + size_t(img.width()) * img.height());
    for (auto _ : state) {
        auto st = engine::FastQsciLib::decodeAlpha(px.data(), plane, img.width(), img.height());
        benchmark::DoNotOptimize(st);
    }
    // Counts the pixels handled and not the size of the coded plane: 2048 * 2048 * 4 is 16,777,216
    // bytes for each pass.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(px.size() * 4));
}
BENCHMARK(BM_QsciAlphaDecode)->Unit(benchmark::kMillisecond);

void BM_QsciContainerInflateAndDecode(benchmark::State& state) {
    static const platform::BitmapData img = atlasImage();
    // Encoding happens once, outside the loop. Each pass parses the container anew and then
    // decodes it, so the result includes the parsing that the benchmark above leaves out.
    static const auto file = qsci::encode(img, 80);
    for (auto _ : state) {
        auto q = engine::QSCI::parse(file);
        auto out = q->decodeAlpha(img);
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(img.width()) * img.height() * 4);
}
BENCHMARK(BM_QsciContainerInflateAndDecode)->Unit(benchmark::kMillisecond);

// Queues a long waiting list on one loopback domain: six requests start (and
// are cancelled by clearAll before any answer), the rest wait in priority order.
void BM_QueuePumpLongWaitingList(benchmark::State& state) {
    platform::ProcessState::resetAll();
    platform::Scheduler::installVirtual();
    auto& q = engine::LoadingManager::getInstance();
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // i % 3 mixes the priorities 0, 1, 2, 0 and so on, so requests do not arrive already
        // sorted and the queue has ordering to do.
        for (int i = 0; i < n; ++i) q.load("http://127.0.0.1:9/asset" + std::to_string(i) + ".png", {}, i % 3);
        benchmark::DoNotOptimize(q.waitingCount());
        // Emptying the queue is part of the measured time, and it lets the next pass begin with
        // free slots.
        q.clearAll();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * n);
    platform::ProcessState::resetAll();
}
BENCHMARK(BM_QueuePumpLongWaitingList)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// A request that answers at once, and one that holds its slot until told.
class InstantRequest : public engine::ResourceLoader {
public:
    // The completion is sent from inside startLoad, so listeners hear of it before the call
    // returns and no scheduler step is needed.
    void startLoad() override {
        platform::Event e(platform::Event::COMPLETE);
        dispatchEvent(e);
    }

protected:
    friend class engine::ResourceLoader;
    using engine::ResourceLoader::ResourceLoader;
};
class HeldRequest : public engine::ResourceLoader {
public:
    // Sends nothing by itself. The slot stays taken until the benchmark dispatches an event on the
    // request or clears the queue.
    void startLoad() override {}

protected:
    friend class engine::ResourceLoader;
    using engine::ResourceLoader::ResourceLoader;
};

// Pumps a long waiting list dry: six held requests fill the domain, n mixed
// priority requests wait behind them, then one held request finishes and the
// queue starts every waiting one in order.
void BM_QueuePumpDrainLongWaitingList(benchmark::State& state) {
    platform::ProcessState::resetAll();
    platform::Scheduler::installVirtual();
    auto& q = engine::LoadingManager::getInstance();
    const int n = static_cast<int>(state.range(0));
    engine::LoadOptions held;
    held.resourceLoaderClass = engine::ResourceLoader::classOf<HeldRequest>();
    for (auto _ : state) {
        state.PauseTiming();
        // These are plain pointers to requests that the manager owns, so they may be used only
        // until clearAll at the end of the pass.
        std::vector<engine::ResourceLoader*> slots;
        for (int i = 0; i < engine::LoadingManager::maxLoadsPerDomain; ++i)
            q.loadFromUrl("held" + std::to_string(i), held);
        for (auto& [raw, r] : q.getOutstandingRequests()) slots.push_back(r.get());
        state.ResumeTiming();
        // With all slots held, these requests can only join the waiting list. Queueing them is
        // timed together with the drain.
        for (int i = 0; i < n; ++i) {
            engine::LoadOptions o;
            o.priority = i % 3;
            o.resourceLoaderClass = engine::ResourceLoader::classOf<InstantRequest>();
            q.loadFromUrl("asset" + std::to_string(i) + ".png", std::move(o));
        }
        platform::Event done(platform::Event::COMPLETE);
        // One completion is enough for the whole list: the freed slot starts a waiting request,
        // which finishes at once and frees it again. With 1000 requests the slot is used 1000
        // times while the other held requests stay put.
        slots.front()->dispatchEvent(done);
        // A list that is not empty would make the time meaningless, so the benchmark is marked as
        // failed, though this pass still cleans up below.
        if (q.waitingCount() != 0) state.SkipWithError("the waiting list did not drain");
        state.PauseTiming();
        q.clearAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * n);
    platform::ProcessState::resetAll();
}
BENCHMARK(BM_QueuePumpDrainLongWaitingList)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

std::shared_ptr<platform::gpu::TextureAtlas> bigAtlas() {
    std::string xml = "<TextureAtlas imagePath=\"x.png\">";
    // Dividing by ten gives 200 prefixes with ten frames each: i = 1234 becomes tile123_04. All
    // frames share one rectangle, as only the names matter here.
    for (int i = 0; i < 2000; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "tile%03d_%02d", i / 10, i % 10);
        xml += std::string("<SubTexture name=\"") + name + "\" x=\"0\" y=\"0\" width=\"8\" height=\"8\"/>";
    }
    xml += "</TextureAtlas>";
    return std::make_shared<platform::gpu::TextureAtlas>(platform::gpu::Texture::fromColor(64, 64, 0xFFFFFFFF), xml);
}

void BM_AtlasPrefixLookupCold(benchmark::State& state) {
    static auto atlas = bigAtlas();
    int i = 0;
    for (auto _ : state) {
        char name[16];
        // 37 and 200 have no common factor, so all 200 prefixes come up once before one repeats,
        // in scattered order: 000, 037, 074, 111, 148, 185, 022.
        std::snprintf(name, sizeof name, "tile%03d", (i++ * 37) % 200);
        benchmark::DoNotOptimize(atlas->getTextures(name));
    }
}
BENCHMARK(BM_AtlasPrefixLookupCold);

void BM_AtlasPrefixLookupCached(benchmark::State& state) {
    // The registry's frame cache: a name found once is answered from the map.
    static auto atlas = bigAtlas();
    // The map starts empty, so the first 200 passes miss and go to the atlas. All later ones are
    // hits, and a long run measures mostly those.
    std::map<std::string, std::vector<std::shared_ptr<platform::gpu::Texture>>> cache;
    int i = 0;
    for (auto _ : state) {
        char name[16];
        std::snprintf(name, sizeof name, "tile%03d", (i++ * 37) % 200);
        auto it = cache.find(name);
        if (it == cache.end()) it = cache.emplace(name, atlas->getTextures(name)).first;
        benchmark::DoNotOptimize(it->second);
    }
}
BENCHMARK(BM_AtlasPrefixLookupCached);

}  // namespace
