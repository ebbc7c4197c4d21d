// The kit's callback table answering one key while many others wait.
#include <benchmark/benchmark.h>

#include "platform/core/Singleton.h"
#include "platform/time/Scheduler.h"
#include "vek/CallBackTable.h"

namespace {

void CallBackTable_statusUpdate(benchmark::State& state) {
    platform::ProcessState::resetAll();
    platform::Scheduler::installVirtual();
    auto& t = vek::CallBackTable::getSingleton();
    // These entries are never answered; they only fill the table to the size under test.
    for (int64_t i = 0; i < state.range(0); ++i) t.registerCallBack([](const nlohmann::json&) {}, "getUserInfo");
    int64_t answered = 0;
    const std::string level = R"({"errorCode":0,"data":{"qid":"10000001"}})";
    for (auto _ : state) {
        // Each pass answers the key it has just registered, so the time covers one registration
        // and one answer.
        const std::string key = t.registerCallBack([&](const nlohmann::json&) { ++answered; }, "connectToSN");
        t.statusUpdate(key, level);
    }
    benchmark::DoNotOptimize(answered);
    // Equals the argument if every answered entry has left the table; a larger number means that
    // some stayed.
    state.counters["pending"] = static_cast<double>(t.size());
    platform::ProcessState::resetAll();
}
BENCHMARK(CallBackTable_statusUpdate)->Name("CallBackTable.statusUpdate")->Arg(10)->Arg(1000)->Arg(100000);

}  // namespace
