/*
 * Builds an art package in memory from a JSON description, then times two jobs on the objects made
 * from it: laying out a nested dialog and binding named parts. The symbols refer to each other by
 * name, and the package goes into the shared ArtLibrary, from which each benchmark creates its
 * root object. Both benchmarks therefore call loadArt before createAs, and both do so outside the
 * timed loop. Each loop then works on one live object again and again, so creating it is not part
 * of the figures.
 */
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "norvo2/rad/RadClasses.h"
#include "norvo2/rad/RadStage.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/ArtPackage.h"
#include "platform/art/SymbolRegistry.h"
#include "platform/core/Singleton.h"
#include "platform/display/TextField.h"

namespace {

using nlohmann::json;

// Places the "Unit" symbol, a rectangle of 1 by 1, so the scale factors are the size in pixels:
// box("icon", 260, 0, 20, 20) is a 20 by 20 square at x 260.
json box(const std::string& name, double x, double y, double w, double h) {
    return {{"symbol", "Unit"}, {"name", name}, {"x", x}, {"y", y}, {"scaleX", w}, {"scaleY", h}};
}

/// Loads a package whose "Deep" dialog nests `depth` containers, each with a
/// row layout of text containers, a bottom anchor and an inner container; the
/// innermost holds the long text in an HTextContainer. `Wide` is one
/// container with `wide` named parts spread over nested empty containers.
void loadArt(int depth, int wide) {
    // Comes before any registration: both benchmarks may run in one process, and each adds its own
    // package under the same library name.
    platform::ProcessState::resetAll();
    norvo2::registerClasses(platform::SymbolRegistry::getInstance());
    norvo2::RadStage::local = "en_US";
    json syms = json::array();
    syms.push_back(
        {{"name", "Unit"},
         {"kind", "sprite"},
         {"graphics", {{{"op", "beginFill"}, {"color", 0x808080}}, {{"op", "rect"}, {"args", {0, 0, 1, 1}}}}}});
    auto text = [](const std::string& name, double w, const std::string& t, double size) {
        return json{{"kind", "text"}, {"name", name}, {"width", w},
                    {"height", 40},   {"text", t},    {"format", {{"font", "_sans"}, {"size", size}}}};
    };
    syms.push_back({{"name", "Long"},
                    {"class", "HTextContainer"},
                    {"kind", "sprite"},
                    {"children",
                     {text("longTxt", 300,
                           "A long localised sentence that will never fit into three hundred "
                           "pixels at forty points and has to shrink all the way down",
                           40)}}});
    syms.push_back({{"name", "Cap"},
                    {"class", "HTextContainer"},
                    {"kind", "sprite"},
                    {"children", {text("cap", 120, "Caption", 16)}}});
    syms.push_back({{"name", "Row"},
                    {"class", "HLayout"},
                    {"kind", "sprite"},
                    {"children",
                     json::array({json{{"symbol", "Cap"}, {"name", "c1"}},
                                  json{{"symbol", "Cap"}, {"name", "c2"}, {"x", 130}}, box("icon", 260, 0, 20, 20)})}});
    syms.push_back(
        {{"name", "Pin"}, {"class", "BottomAnchor"}, {"kind", "sprite"}, {"children", {box("pinBox", 0, 0, 40, 20)}}});
    // Runs from the innermost level outwards, so the "Level" symbol a container refers to is
    // already in the list. A depth of 5 pushes Level5 (with the long text), Level4 down to Level1,
    // and last "Deep", which is six levels.
    for (int d = depth; d >= 0; --d) {
        json children =
            json::array({box("backing", 0, 0, 400, 300), json{{"symbol", "Row"}, {"name", "row"}, {"x", 10}, {"y", 10}},
                         json{{"symbol", "Pin"}, {"name", "pin"}, {"x", 10}, {"y", 270}}});
        if (d == depth)
            children.push_back({{"symbol", "Long"}, {"name", "long"}, {"x", 10}, {"y", 60}});
        else
            children.push_back({{"symbol", "Level" + std::to_string(d + 1)}, {"name", "inner"}, {"x", 10}, {"y", 60}});
        // Level 0 is the outermost and the one looked up from outside, so it alone gets the name
        // "Deep" and the dialog class.
        syms.push_back({{"name", d == 0 ? std::string("Deep") : "Level" + std::to_string(d)},
                        {"class", d == 0 ? "QBaseDialog" : "QContainer"},
                        {"kind", "sprite"},
                        {"children", children}});
    }
    json groups = json::array();
    // The division drops a remainder: 2000 gives 200 groups of ten, while 25 would give 2 groups
    // and 20 parts.
    for (int g = 0; g < wide / 10; ++g) {
        json kids = json::array();
        // Numbering runs on across the groups (group 3, k 7 is "part37"), so no two parts share a
        // name.
        for (int k = 0; k < 10; ++k) kids.push_back(box("part" + std::to_string(g * 10 + k), k * 5, 0, 4, 4));
        syms.push_back({{"name", "Group" + std::to_string(g)},
                        {"class", "UnboundedContainer"},
                        {"kind", "sprite"},
                        {"children", kids}});
        groups.push_back({{"symbol", "Group" + std::to_string(g)}, {"name", "g" + std::to_string(g)}});
    }
    syms.push_back({{"name", "Wide"}, {"class", "BaseUI"}, {"kind", "sprite"}, {"children", groups}});
    // "Wide" names BaseUI as its class, so that name is registered before the benchmark creates
    // the symbol.
    platform::SymbolRegistry::getInstance().registerClass<norvo2::BaseUI>("BaseUI");
    auto p = platform::ArtPackage::fromDescription(json{{"symbols", syms}}.dump());
    // A description that does not parse stops the run here, before anything is added to the
    // library.
    if (!p.ok()) throw std::runtime_error(p.error().message);
    platform::ArtLibrary::getInstance().add("bench/ui.qxa",
                                            std::make_shared<const platform::ArtPackage>(std::move(*p)));
}

// One full layout of a six-level dialog whose innermost text shrinks 40 -> 8 pt.
void BM_DeepDialogLayoutWithShrinkingText(benchmark::State& state) {
    // Only the depth matters here; the 10 keeps the unused "Wide" symbol down to a single group.
    loadArt(5, 10);
    auto d = platform::ArtLibrary::getInstance().createAs<norvo2::QBaseDialog>("Deep");
    // The field sits in the innermost level but is looked up from the dialog itself, once, so the
    // search is not timed.
    auto field = d->namedAs<platform::TextField>("longTxt");
    for (auto _ : state) {
        field->setText(field->text());  // back to 40 pt: every run shrinks the whole way
        d->doLayout();
        benchmark::DoNotOptimize(d->width());
    }
    // Read after the last layout, so the report shows the size the text ended at; 0 means the
    // format carries no size.
    state.counters["final_pt"] = field->getTextFormat().size.value_or(0);
}
BENCHMARK(BM_DeepDialogLayoutWithShrinkingText)->Unit(benchmark::kMicrosecond);

// The binding walk over a package with 2,000 named parts in 200 nested groups.
void BM_BindingWalkLargePackage(benchmark::State& state) {
    // The reverse of the other benchmark: the dialog is kept at two levels and the 2,000 parts
    // carry the load.
    loadArt(1, 2000);
    auto w = platform::ArtLibrary::getInstance().createAs<norvo2::BaseUI>("Wide");
    for (auto _ : state) {
        // Walks the same tree each time, so passes after the first meet an object whose names were
        // bound before.
        norvo2::QuiUtil::setNamedInstances(*w);
        benchmark::DoNotOptimize(w->extraProperties().size());
    }
    state.counters["parts"] = static_cast<double>(w->extraProperties().size());
}
BENCHMARK(BM_BindingWalkLargePackage)->Unit(benchmark::kMicrosecond);

}  // namespace
