// Building art: a large package parsed and built, and a typical dialog drawn
// with the software rasteriser (what the window backend does per frame).
#include <benchmark/benchmark.h>

#include "platform/art/ArtLibrary.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Font.h"
#include "platform/display/Sprite.h"

using namespace platform;

namespace {

// Builds a three-level package in memory: Root places the panels, and each panel places its
// children, either a text field or the shared Leaf. Symbols refer to each other by name, so the
// names given here must match those used in the child entries. With 50 symbols of 40 children that
// is 2,000 placed children, 500 of them texts.
ArtPackage largePackage(int symbols, int childrenEach) {
    ArtPackage p;
    ArtPackage::Symbol leaf;
    leaf.name = "Leaf";
    leaf.kind = "movieclip";
    leaf.graphics = {{"beginFill", {}, 0x3366CC, 1, ""}, {"roundRect", {0, 0, 40, 20, 8}, 0, 1, ""}};
    leaf.frames = {{}, {}};
    p.symbols.push_back(leaf);
    for (int s = 0; s < symbols; ++s) {
        ArtPackage::Symbol sym;
        sym.name = "Panel" + std::to_string(s);
        std::vector<ArtPackage::Child> kids;
        for (int c = 0; c < childrenEach; ++c) {
            ArtPackage::Child k;
            k.id = uint32_t(c + 1);
            k.name = "item" + std::to_string(c);
            // Ten children to a row, 45 apart across and 25 down. c / 10 is an integer division
            // and gives the row: child 23 lands at (135, 50).
            k.matrix = Matrix(1, 0, 0, 1, (c % 10) * 45.0, (c / 10) * 25.0);
            if (c % 4 == 3) {
                k.kind = ArtPackage::ChildKind::Text;
                k.text = "Label " + std::to_string(c);
                k.format.size = 14.0;
                k.width = 80;
                k.height = 20;
            } else {
                k.symbol = "Leaf";
            }
            kids.push_back(std::move(k));
        }
        sym.frames = {kids};
        p.symbols.push_back(std::move(sym));
    }
    ArtPackage::Symbol root;
    root.name = "Root";
    std::vector<ArtPackage::Child> kids;
    for (int s = 0; s < symbols; ++s) {
        ArtPackage::Child k;
        k.id = uint32_t(s + 1);
        k.symbol = "Panel" + std::to_string(s);
        kids.push_back(k);
    }
    root.frames = {kids};
    p.symbols.push_back(root);
    return p;
}

void BM_ArtPackageParse(benchmark::State& st) {
    // Encoded once ahead of the loop, so only the parse is timed.
    auto bytes = largePackage(50, 40).write(true);
    for (auto _ : st) {
        auto r = ArtPackage::parse(bytes);
        benchmark::DoNotOptimize(r.ok());
    }
    st.SetBytesProcessed(int64_t(st.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_ArtPackageParse)->Unit(benchmark::kMillisecond);

void BM_ArtPackageBuild(benchmark::State& st) {
    auto& lib = ArtLibrary::getInstance();
    (void)lib.load("bench_large.qxa", largePackage(50, 40).write(true));
    for (auto _ : st) {
        auto root = lib.create("Root");
        benchmark::DoNotOptimize(root.get());
    }
    // 50 and 40 repeat the arguments given to largePackage above and must change with them.
    st.SetItemsProcessed(int64_t(st.iterations()) * 50 * 40);
    // The library is shared, and the dialog benchmark loads symbols of the same names, so this
    // package must not stay loaded.
    lib.unload("bench_large.qxa");
}
BENCHMARK(BM_ArtPackageBuild)->Unit(benchmark::kMillisecond);

void BM_DrawTypicalDialog(benchmark::State& st) {
    auto& lib = ArtLibrary::getInstance();
    (void)lib.load("bench_dialog.qxa", largePackage(1, 40).write());
    auto dialog = lib.create("Root");
    auto root = std::make_shared<Sprite>();
    auto backing = std::make_shared<Sprite>();
    backing->graphics().beginFill(0x202020, 0.8);
    backing->graphics().drawRoundRect(0, 0, 480, 160, 20);
    root->addChild(backing);
    root->addChild(dialog);
    root->setX(160);
    root->setY(100);
    BitmapData target(800, 480, true, 0);
    for (auto _ : st) {
        // The backing is partly transparent, so without clearing, each pass would blend over the
        // last one and the picture would differ between iterations.
        target.fillRect(target.rect(), 0);
        target.draw(*root);
        benchmark::DoNotOptimize(target.data());
    }
    lib.unload("bench_dialog.qxa");
}
BENCHMARK(BM_DrawTypicalDialog)->Unit(benchmark::kMillisecond);

}  // namespace
