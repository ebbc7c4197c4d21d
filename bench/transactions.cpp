// Batched server calls: one batch of 50 call records encoded into the
// remoting packet the gateway receives, and its reply (50 per-call results)
// decoded back into the JSON the transaction manager walks.
#include <benchmark/benchmark.h>

#include "platform/io/Amf0.h"

namespace {

using Json = nlohmann::ordered_json;
using platform::AmfMessage;
using platform::AmfPacket;
using platform::AmfValue;

constexpr int kCalls = 50;

AmfPacket batchPacket() {
    Json signedParams{
        {"qySnid", "1"}, {"qyAuthHash", "0123456789abcdef"}, {"qySig", "00112233"}, {"flashRevision", 123}};
    Json calls = Json::array();
    for (int i = 0; i < kCalls; ++i)
        calls.push_back(
            Json{{"stamp", 1.7e12 + i},
                 {"functionName", "ModelService.syncModel"},
                 {"params", Json::array({"rotateObject", Json::array({{{"id", i}, {"direction", 1}}}), nullptr})},
                 {"sequence", i + 1}});
    AmfPacket p;
    p.messages.push_back(AmfMessage{
        "EngineService.dispatchBatch", "/1",
        AmfValue::array({AmfValue::fromJson(signedParams), AmfValue::fromJson(calls), AmfValue::integer(0)})});
    return p;
}

AmfPacket replyPacket() {
    Json data = Json::array();
    for (int i = 0; i < kCalls; ++i)
        data.push_back(
            Json{{"errorType", 0}, {"errorData", ""}, {"serverTime", 1700000000 + i}, {"data", {{"ok", true}}}});
    AmfPacket p;
    p.messages.push_back(AmfMessage{"/1/onResult", "null",
                                    AmfValue::fromJson(Json{{"errorType", 0}, {"errorData", ""}, {"data", data}})});
    return p;
}

// From the call records (JSON) to the bytes posted: what one send step does.
void BM_Batch50Encode(benchmark::State& state) {
    const AmfPacket p = batchPacket();
    for (auto _ : state) {
        const platform::Bytes out = batchPacket().encode();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel(std::to_string(p.encode().size()) + " bytes");
}
BENCHMARK(BM_Batch50Encode);

// The gateway's side: the posted packet back to its call records.
void BM_Batch50Decode(benchmark::State& state) {
    const platform::Bytes bytes = batchPacket().encode();
    for (auto _ : state) {
        auto p = AmfPacket::decode(bytes);
        Json calls = p->messages[0].body.dense()[1].toJson();
        benchmark::DoNotOptimize(calls.size());
    }
}
BENCHMARK(BM_Batch50Decode);

// The reply of 50 results back to the JSON the manager walks.
void BM_Reply50Decode(benchmark::State& state) {
    const platform::Bytes bytes = replyPacket().encode();
    for (auto _ : state) {
        auto p = AmfPacket::decode(bytes);
        Json reply = p->messages[0].body.toJson();
        benchmark::DoNotOptimize(reply.size());
    }
    state.SetLabel(std::to_string(bytes.size()) + " bytes");
}
BENCHMARK(BM_Reply50Decode);

}  // namespace
