/*
 * Times two things on the shipped configuration: a complete load from text, and the rule lookup by
 * depth that relies on such a load. What is loaded outlives the reader object, so both benchmarks
 * reset GameConfig before loading and again when done.
 */
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "config/GameConfig.h"

namespace {

std::string shippedConfig() {
    std::ifstream in(std::string(QRX_ASSETS_DIR) + "/configs/Config.xml", std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The whole start-up read of the shipped document: parse, sections, content checks, roll-back.
void BM_ParseShippedConfig(benchmark::State& state) {
    const std::string text = shippedConfig();
    for (auto _ : state) {
        qrx::GameConfig::reset();
        qrx::GameConfig reader;
        auto status = reader.loadConfigWithText(text);
        benchmark::DoNotOptimize(status);
    }
    qrx::GameConfig::reset();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseShippedConfig)->Unit(benchmark::kMicrosecond);

// The per-row lookup the dirt generator makes.
void BM_DirtRuleByDepth(benchmark::State& state) {
    qrx::GameConfig::reset();
    qrx::GameConfig reader;
    (void)reader.loadConfigWithText(shippedConfig());
    int depth = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(qrx::GameConfig::getDirtGenerateRuleByDepth(depth));
        // Depth runs from 1 to 999 and starts over: 998 gives 999, and 999 % 999 + 1 gives 1, so 0
        // is not asked for.
        depth = depth % 999 + 1;
    }
    qrx::GameConfig::reset();
}
BENCHMARK(BM_DirtRuleByDepth);

}  // namespace
