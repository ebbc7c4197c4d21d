// The store's product list: a list of 200 packs (all sold to this client)
// parsed into the products the store shows, as the phone does (ids lower-cased).
#include <benchmark/benchmark.h>

#include "Game/Managers/IAPManager.h"
#include "support/StoreService.h"

namespace {

std::string list200() {
    std::vector<qrxtest::StoreProduct> products;
    for (int i = 0; i < 200; ++i)
        products.push_back({"Quarrix.Pack." + std::to_string(i),
                            "assets/images/shop/pack_" + std::to_string(i) + ".png", std::to_string(i % 50) + ".99",
                            i % 2 ? "coin" : "cash", std::to_string(i * 10) + " Cash", i * 10});
    return qrxtest::storeProductList(products);
}

void BM_StoreParse200Products(benchmark::State& state) {
    const std::string xml = list200();
    for (auto _ : state) {
        auto list = qrx::IAPManager::parseProductList(xml, true);
        benchmark::DoNotOptimize(list);
        if (!list || list->products.size() != 200) state.SkipWithError("list not parsed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(xml.size()));
}
BENCHMARK(BM_StoreParse200Products)->Unit(benchmark::kMicrosecond);

}  // namespace
