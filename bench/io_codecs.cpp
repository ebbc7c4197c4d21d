/*
 * Times the round trip of one saved-data-like blob through AMF3 and through JSON, and the writing
 * of a 16 KB file below a temporary storage root. Both codec benchmarks take their input from the
 * same builder, so their figures compare; each counts the encoded size once for an encode and a
 * decode together.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "platform/codec/Json.h"
#include "platform/io/Amf3.h"
#include "platform/io/File.h"
#include "support/TempDir.h"

namespace {

// A user blob of about 20 KB: options, counters and lists, as saved data looks.
nlohmann::ordered_json blob() {
    nlohmann::ordered_json j;
    j["uid"] = "1:100000123456789";
    j["level"] = 37;
    j["xp"] = 123456;
    for (int i = 0; i < 150; ++i) {
        nlohmann::ordered_json item;
        item["id"] = "item_" + std::to_string(i);
        item["note"] = "collected on level " + std::to_string(i * 7) + " at depth " + std::to_string(i * 13);
        item["count"] = i * 3;
        // Sevenths have no short decimal form except at multiples of 7, so the text codec has long
        // numbers to print and read.
        item["ratio"] = i / 7.0;
        item["owned"] = i % 2 == 0;
        item["tags"] = {"gem", "dirt", std::to_string(i)};
        j["items"].push_back(item);
    }
    for (int i = 0; i < 60; ++i) j["options"]["opt_" + std::to_string(i)] = std::to_string(i * 1000003);
    return j;
}

void BM_Amf3EncodeDecode20KB(benchmark::State& state) {
    const platform::AmfValue v = platform::AmfValue::fromJson(blob());
    std::size_t bytes = 0;
    for (auto _ : state) {
        const platform::Bytes enc = platform::Amf3::encode(v);
        auto back = platform::Amf3::decode(enc);
        benchmark::DoNotOptimize(back);
        bytes = enc.size();
    }
    state.counters["blob_bytes"] = double(bytes);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_Amf3EncodeDecode20KB);

void BM_JsonEncodeDecode20KB(benchmark::State& state) {
    const nlohmann::ordered_json j = blob();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = platform::Json::stringify(j);
        auto back = platform::Json::parse(text);
        benchmark::DoNotOptimize(back);
        bytes = text.size();
    }
    state.counters["blob_bytes"] = double(bytes);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_JsonEncodeDecode20KB);

void BM_AtomicFileWrite16KB(benchmark::State& state) {
    qrxtest::TempDir dir;
    platform::File::setStorageRoot(dir.path());
    // The path is resolved after the root has been set, so the file lands in the temporary folder.
    const platform::File f = *platform::File::applicationStorageDirectory().resolvePath("data/user.corvane");
    const platform::Bytes data(16 * 1024, 0x5A);
    for (auto _ : state) {
        auto s = f.write(data);
        if (!s) state.SkipWithError(s.error().message.c_str());
    }
    // Undone before dir leaves scope, so the storage root does not go on naming a folder that is
    // gone.
    platform::File::setStorageRoot({});
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
}
// Wall time, because waiting for the disk does not show up as processor time.
BENCHMARK(BM_AtomicFileWrite16KB)->UseRealTime();

}  // namespace
