/*
 * Draws one tree of transformed quads twice, through the reference software renderer and through
 * the SDL sink onto a plain surface, and compares the pictures. Both passes use a Painter, so only
 * what lies behind it differs. The reference is first checked against fixed colours, which keeps
 * two equally wrong pictures from passing. Chosen probe pixels are then compared channel by
 * channel.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/backend/sdl/SdlRenderSink.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/SoftwareRenderer.h"
#include "platform/gpu/Sprite.h"

using namespace platform;

namespace {

// An image whose left half is red and right half blue, to see flips.
std::shared_ptr<gpu::Texture> halves() {
    platform::PixelStore px(8 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) px[y * 8 + x] = x < 4 ? 0xFFFF0000u : 0xFF0000FFu;
    return gpu::Texture::fromPixels(8, 4, px);
}

}  // namespace

// The SDL sink (software renderer on a surface, no window) draws what the
// reference software renderer draws for rotated, mirrored, tinted, added and
// clipped images.
TEST(SdlRenderSink, MatchesTheReferenceRendererForTransformedQuads) {
    auto root = std::make_shared<gpu::Sprite>();
    auto add = [&](double x, double y, double rot, double sx, gpu::BlendMode mode, uint32_t tint, double alpha) {
        auto img = std::make_shared<gpu::Image>(halves());
        img->setSmoothing(false);
        // With the pivot in the middle of the 8 x 4 texture, x and y give the centre of a 16 x 8
        // picture. The first, at (12, 10), covers x 4 to 20 and y 6 to 14; the quarter turn at
        // (40, 12) covers y 4 to 20.
        img->setScaleX(sx * 2);
        img->setScaleY(2);
        img->setPivotX(4);
        img->setPivotY(2);
        img->setPosition(x, y);
        img->setRotation(rot);
        img->setBlendMode(mode);
        img->setColor(tint);
        img->setAlpha(alpha);
        root->addChild(img);
    };
    add(12, 10, 0, 1, gpu::BlendMode::Normal, 0xFFFFFF, 1);
    add(40, 12, M_PI / 2, 1, gpu::BlendMode::Normal, 0xFFFFFF, 1);
    add(12, 30, 0, -1, gpu::BlendMode::Normal, 0xFFFFFF, 1);  // mirrored
    add(40, 40, 0, 1, gpu::BlendMode::Add, 0x808080, 1);
    auto q = std::make_shared<gpu::Quad>(20, 6, 0x00FF00);
    q->setPosition(2, 48);
    q->setAlpha(0.5);
    root->addChild(q);
    auto clip = std::make_shared<gpu::ClippingSprite>(5, 5);
    clip->setPosition(50, 50);
    // The child reaches from 50 to 70 but the clip ends at 55, so the probe at (58, 58) is inside
    // the child and outside the clip.
    clip->addChild(std::make_shared<gpu::Quad>(20, 20, 0xFFFFFF));
    root->addChild(clip);

    gpu::SoftwareRenderer ref(64, 64);
    ref.clear(0xFF101010);
    gpu::Painter rp(ref);
    root->render(rp);

    // The reference shows what the probes expect.
    ASSERT_EQ(ref.pixel(6, 10), 0xFFFF0000u);
    ASSERT_EQ(ref.pixel(6, 30), 0xFF0000FFu);
    ASSERT_EQ(ref.pixel(40, 6), 0xFFFF0000u);
    ASSERT_EQ(ref.pixel(58, 58), 0xFF101010u);

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(r) << SDL_GetError();
    SDL_SetRenderDrawColor(r, 0x10, 0x10, 0x10, 0xFF);
    SDL_RenderClear(r);
    {
        SdlRenderSink sink(r);
        gpu::Painter p(sink);
        root->render(p);
        sink.setClip(std::nullopt);
        sink.flush();
        // The probes read the surface's memory directly, so the draw commands SDL still holds must
        // run first.
        SDL_RenderFlush(r);
    }
    auto at = [&](int x, int y) {
        // The pitch is in bytes and may exceed the row's width, hence the division by 4.
        return static_cast<uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x] & 0xFFFFFF;
    };
    struct Probe {
        int x, y;
        const char* what;
    };
    for (const Probe& p :
         {Probe{6, 10, "left half red"}, Probe{18, 10, "right half blue"}, Probe{40, 6, "rotated: top red"},
          Probe{40, 18, "rotated: bottom blue"}, Probe{6, 30, "mirrored: left blue"},
          Probe{18, 30, "mirrored: right red"}, Probe{34, 40, "added, tinted"}, Probe{10, 50, "half-alpha quad"},
          Probe{52, 52, "inside the clip"}, Probe{58, 58, "outside the clip"}}) {
        const uint32_t want = ref.pixel(p.x, p.y) & 0xFFFFFF, got = at(p.x, p.y);
        // Red, green and blue may each differ by 2, which leaves room for different rounding in
        // blends.
        for (int s : {16, 8, 0})
            EXPECT_NEAR(static_cast<int>((got >> s) & 0xFF), static_cast<int>((want >> s) & 0xFF), 2)
                << p.what << std::hex << " got " << got << " want " << want;
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}
