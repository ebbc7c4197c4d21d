// Drawing 2,000 GPU images from one atlas per frame through our scene graph,
// against drawing the same sprites straight through SDL2. Both render with
// SDL's software renderer into a surface, so no window or display is needed.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/backend/sdl/SdlRenderSink.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Sprite.h"
#include "platform/gpu/TextureAtlas.h"

using namespace platform;

namespace {

constexpr int W = 480, H = 800, N = 2000, CELL = 40;

// One set of sprites in two forms: a tree of images under root, and plain source and target
// rectangles in src and dst. Index i means the same sprite in both, so both drawing benchmarks put
// the same cells at the same places. The surface is declared before the renderer because the
// renderer's initialiser uses it.
struct Scene {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::shared_ptr<gpu::Texture> sheet;
    std::vector<SDL_Rect> src, dst;
    std::shared_ptr<gpu::Sprite> root = std::make_shared<gpu::Sprite>();

    Scene() {
        // An 8x8 grid of 40 px regions, as the board's atlas holds its tiles.
        platform::PixelStore px(static_cast<size_t>(8 * CELL) * 8 * CELL);
        // The OR with 0xFF000000 keeps each pixel opaque whatever the product leaves in the top
        // byte; pixel 1 becomes 0xFF9E3779.
        for (size_t i = 0; i < px.size(); ++i) px[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
        sheet = gpu::Texture::fromPixels(8 * CELL, 8 * CELL, px);
        gpu::TextureAtlas atlas(sheet, "<TextureAtlas/>");
        for (int r = 0; r < 64; ++r)
            atlas.addRegion("t" + std::to_string(r), {double(r % 8 * CELL), double(r / 8 * CELL), CELL, CELL});
        for (int i = 0; i < N; ++i) {
            const int region = i % 64;
            // The modulus leaves room for a full cell, so no sprite is cut at the edge. Sprite 12
            // shows region 12, taken from (160, 40), and sits at x 444 % 440 = 4, y 636.
            const int x = (i * 37) % (W - CELL), y = (i * 53) % (H - CELL);
            auto img = std::make_shared<gpu::Image>(atlas.getTexture("t" + std::to_string(region)));
            img->setPosition(x, y);
            root->addChild(img);
            src.push_back({region % 8 * CELL, region / 8 * CELL, CELL, CELL});
            dst.push_back({x, y, CELL, CELL});
        }
    }
    ~Scene() {
        // The renderer draws into the surface, so it has to go first.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

void BM_GpuTree2000Images(benchmark::State& state) {
    Scene s;
    SdlRenderSink sink(s.renderer);
    for (auto _ : state) {
        SDL_RenderClear(s.renderer);
        gpu::Painter p(sink);
        s.root->render(p);
        // Quads the sink still holds must reach SDL before SDL's own queue is flushed, or they
        // would fall outside this frame.
        sink.flush();
        SDL_RenderFlush(s.renderer);
    }
    // The sink's count runs on over the frames, hence the division.
    state.counters["drawCalls/frame"] = static_cast<double>(sink.drawCalls()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GpuTree2000Images)->Unit(benchmark::kMicrosecond);

void BM_RawSdlCopy2000Sprites(benchmark::State& state) {
    Scene s;
    const auto& d = *s.sheet->root();
    SDL_Texture* tex =
        SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, d.width, d.height);
    // The last argument is the row length in bytes, four for each ARGB8888 pixel.
    SDL_UpdateTexture(tex, nullptr, d.argb->data(), d.width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_RenderClear(s.renderer);
        for (int i = 0; i < N; ++i) SDL_RenderCopy(s.renderer, tex, &s.src[i], &s.dst[i]);
        SDL_RenderFlush(s.renderer);
    }
    // Destroying a renderer also frees its textures, so this must come before the Scene's
    // destructor runs.
    SDL_DestroyTexture(tex);
}
BENCHMARK(BM_RawSdlCopy2000Sprites)->Unit(benchmark::kMicrosecond);

// Our traversal alone: building the quads without rasterising them.
void BM_GpuTreeTraverse2000Images(benchmark::State& state) {
    Scene s;
    struct Null : gpu::RenderSink {
        size_t n = 0;
        void drawQuad(const gpu::DrawQuad&) override { ++n; }
        void setClip(const std::optional<gpu::Rectangle>&) override {}
    } sink;
    for (auto _ : state) {
        gpu::Painter p(sink);
        s.root->render(p);
    }
    benchmark::DoNotOptimize(sink.n);
}
BENCHMARK(BM_GpuTreeTraverse2000Images)->Unit(benchmark::kMicrosecond);

}  // namespace
