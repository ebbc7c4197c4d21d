/*
 * Times text lookups through the localizer and the parsing of a locale document. The lookup
 * benchmarks share one localizer, parsed from the English asset on first use and also installed as
 * the global instance, and they fetch it before their loops so the parse is not timed. The load
 * benchmark generates its own document and leaves that shared instance alone.
 */
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "QLocalization/FastLocalizer.h"
#include "QLocalization/QLoc.h"
#include "QLocalization/serializers/StringXMLSerializer.h"
#include "platform/core/Singleton.h"

using namespace QLocalization;

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no error.
std::string readAsset(const std::string& name) {
    std::ifstream in(std::string(QRX_ASSETS_DIR) + "/" + name, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The static is filled by the first caller only; later callers get the same object, so the global
// instance is also set just once.
std::shared_ptr<FastLocalizer> english() {
    static std::shared_ptr<FastLocalizer> l = [] {
        auto pkg = StringXMLSerializer().deserialize(readAsset("en_US.xml"));
        auto loc = std::make_shared<FastLocalizer>(pkg.value());
        QLoc::setInstance(loc);
        return loc;
    }();
    return l;
}

// A locale document of about 200 KB: the shipped English texts repeated
// under distinct keys, with messages, variations and nouns.
std::string bigDocument() {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<strings locale=\"en_US\" revision=\"\">\n";
    int i = 0;
    for (const char* bundle : {"Dialogs", "Main", "Items", "Feeds", "Achievements", "Requests", "PowerUpTips"}) {
        out += std::string("<pkg name=\"") + bundle + "\">\n";
        // k restarts for each bundle but i runs on, so Main begins at Key_140 and the seven
        // bundles hold 980 distinct keys.
        for (int k = 0; k < 140; ++k, ++i) {
            std::string key = "Key_" + std::to_string(i);
            out += "<string key=\"" + key + "\" hash=\"d41d8cd98f00b204e9800998ecf8427e\"";
            // Every third entry is a noun with a gender and a plural, 47 of the 140 in a bundle;
            // the other 93 are messages with placeholders.
            if (k % 3 == 0) {
                out += " gender=\"fem\"><original>treasure chest " + std::to_string(i) +
                       "</original><variation index=\"plural\">treasure chests</variation></string>\n";
            } else {
                out += "><original>{who} sent you {n,singular} gift for level " + std::to_string(i) +
                       "!</original><variation index=\"0\">{who,fem} sent you {n,plural} gifts for level {lvl}"
                       "</variation></string>\n";
            }
        }
        out += "</pkg>\n";
    }
    return out + "</strings>\n";
}

void BM_LocPlainLookup(benchmark::State& state) {
    auto l = english();
    for (auto _ : state) benchmark::DoNotOptimize(l->t("Dialogs", "QuitGame_Content"));
}
BENCHMARK(BM_LocPlainLookup);

void BM_LocMissingKey(benchmark::State& state) {
    auto l = english();
    for (auto _ : state) benchmark::DoNotOptimize(l->t("Dialogs", "No_Such_Key"));
}
BENCHMARK(BM_LocMissingKey);

void BM_LocNumberPlaceholders(benchmark::State& state) {
    auto l = english();
    for (auto _ : state) {
        // The map is built inside the loop, so its cost is part of the result, as it would be for
        // a caller.
        LocMap m{{"num", 1200}, {"level", 7}};
        benchmark::DoNotOptimize(l->t("Dialogs", "HUD_Level_tip", &m));
    }
}
BENCHMARK(BM_LocNumberPlaceholders);

void BM_LocTokenAndVariation(benchmark::State& state) {
    auto l = english();
    int n = 0;
    for (auto _ : state) {
        // The last argument cycles through 1, 2, 3, 4, 5, so the passes do not all ask for the
        // same number. The token then goes into the second lookup as a value, and both calls are
        // timed together.
        auto day = l->tk("Dialogs", "UI_Dialog_TryToWinWeeklyPrize_DayObj", "", 1 + (n++ % 5));
        LocMap m{{"number", 3}, {"day", day}};
        benchmark::DoNotOptimize(l->t("Dialogs", "UI_Dialog_TryToWinWeeklyPrize_Desc", &m));
    }
}
BENCHMARK(BM_LocTokenAndVariation);

void BM_LocLoad200KB(benchmark::State& state) {
    const std::string doc = bigDocument();
    state.counters["bytes"] = static_cast<double>(doc.size());
    for (auto _ : state) {
        // The parsed package is also destroyed within the pass, so the time covers building and
        // freeing it.
        auto pkg = StringXMLSerializer().deserialize(doc);
        benchmark::DoNotOptimize(pkg);
    }
    // Widened before the multiplication, so the product of passes and bytes is formed in 64 bits.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(doc.size()));
}
BENCHMARK(BM_LocLoad200KB)->Unit(benchmark::kMillisecond);

}  // namespace
