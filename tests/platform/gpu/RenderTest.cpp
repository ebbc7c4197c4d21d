#include <gtest/gtest.h>

#include <cmath>

#include "GpuTestUtil.h"
#include "platform/gpu/GaugeImage.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/SoftwareRenderer.h"
#include "platform/gpu/Sprite.h"

using namespace platform::gpu;

namespace {

SoftwareRenderer draw(DisplayObjectContainer& root, int w = 40, int h = 40, uint32_t bg = 0xFF000000) {
    SoftwareRenderer r(w, h);
    r.clear(bg);
    Painter p(r);
    root.render(p);
    return r;
}

// Channel `shift` of an ARGB word.
int ch(uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

}  // namespace

TEST(GpuTransforms, PivotScaleAndRotationPlaceTheImage) {
    auto root = std::make_shared<Sprite>();
    auto img = std::make_shared<Image>(gputest::solid(10, 4, 0xFFFFFFFF));
    img->setPivotX(5);
    img->setPivotY(2);
    img->setPosition(20, 20);
    root->addChild(img);

    EXPECT_EQ(img->getBounds(root.get()), (Rectangle{15, 18, 10, 4}));
    img->setScaleX(2);
    EXPECT_EQ(img->getBounds(root.get()), (Rectangle{10, 18, 20, 4}));
    EXPECT_DOUBLE_EQ(img->width(), 20);
    img->setWidth(5);  // width setter scales
    EXPECT_DOUBLE_EQ(img->scaleX(), 0.5);

    img->setScaleX(1);
    img->setRotation(M_PI / 2);  // about the pivot: a vertical 4x10 bar centred at (20, 20)
    Rectangle b = img->getBounds(root.get());
    EXPECT_NEAR(b.x, 18, 1e-9);
    EXPECT_NEAR(b.y, 15, 1e-9);
    EXPECT_NEAR(b.width, 4, 1e-9);
    EXPECT_NEAR(b.height, 10, 1e-9);
    auto px = draw(*root);
    EXPECT_EQ(px.pixel(19, 16), 0xFFFFFFFFu);
    EXPECT_EQ(px.pixel(19, 24), 0xFFFFFFFFu);
    EXPECT_EQ(px.pixel(16, 19), 0xFF000000u);  // where the unrotated bar would be
    EXPECT_EQ(px.pixel(23, 19), 0xFF000000u);

    // Points convert through the same transform.
    Point g = img->localToGlobal({5, 0});
    EXPECT_NEAR(g.x, 22, 1e-9);
    EXPECT_NEAR(g.y, 20, 1e-9);
    Point l = img->globalToLocal(g);
    EXPECT_NEAR(l.x, 5, 1e-9);
    EXPECT_NEAR(l.y, 0, 1e-9);
}

TEST(GpuTransforms, AlphaMultipliesDownTheTreeAndBlendModesMix) {
    auto root = std::make_shared<Sprite>();
    auto group = std::make_shared<Sprite>();
    group->setAlpha(0.5);
    auto red = std::make_shared<Image>(gputest::solid(10, 10, 0xFFFF0000));
    red->setAlpha(0.5);  // 0.25 in all
    group->addChild(red);
    root->addChild(group);

    auto add = std::make_shared<Image>(gputest::solid(10, 10, 0xFF0000FF));
    add->setPosition(20, 0);
    add->setBlendMode(BlendMode::Add);
    add->setAlpha(0.5);
    root->addChild(add);
    auto under = std::make_shared<Quad>(10, 10, 0x00FF00);  // drawn first, under the added blue
    under->setPosition(20, 0);
    root->addChildAt(under, 0);

    auto px = draw(*root, 40, 40, 0xFF000000);
    const uint32_t r = px.pixel(5, 5);
    EXPECT_NEAR(ch(r, 16), 64, 1);  // 255 * 0.25 over black
    EXPECT_EQ(ch(r, 8), 0);
    const uint32_t a = px.pixel(25, 5);
    EXPECT_EQ(ch(a, 8), 255);       // green stays
    EXPECT_NEAR(ch(a, 0), 128, 1);  // blue added at half strength
    EXPECT_EQ(px.pixel(35, 5), 0xFF000000u);

    // Invisible, zero-alpha and zero-scale objects draw nothing.
    red->setVisible(false);
    add->setAlpha(0);
    under->setScaleX(0);
    auto none = draw(*root);
    EXPECT_EQ(none.pixel(5, 5), 0xFF000000u);
    EXPECT_EQ(none.pixel(25, 5), 0xFF000000u);
}

TEST(GpuTransforms, ImageTintMultipliesTheTexture) {
    auto root = std::make_shared<Sprite>();
    auto img = std::make_shared<Image>(gputest::solid(4, 4, 0xFF808080));
    img->setColor(0xFF0000);
    root->addChild(img);
    auto px = draw(*root);
    EXPECT_EQ(px.pixel(1, 1), 0xFF800000u);
}

// Scaled, placed between pixels or taken from an atlas, a texture is filtered
// linearly; drawn 1:1 on whole pixels, or without smoothing, texels are copied.
TEST(GpuSoftwareRenderer, FiltersScaledAndFractionalTexturesAndCopiesWholeOnes) {
    // Columns: opaque red, opaque blue, then fully transparent green.
    platform::PixelStore px = {0xFFFF0000, 0xFF0000FF, 0x0000FF00, 0xFFFF0000, 0xFF0000FF, 0x0000FF00};
    auto tex = Texture::fromPixels(3, 2, std::move(px));
    auto root = std::make_shared<Sprite>();
    auto img = std::make_shared<Image>(tex);
    root->addChild(img);

    // 1:1 on whole pixels: the texels themselves.
    img->setPosition(2, 3);
    auto copy = draw(*root, 10, 10);
    EXPECT_EQ(copy.pixel(2, 3), 0xFFFF0000u);
    EXPECT_EQ(copy.pixel(3, 4), 0xFF0000FFu);
    EXPECT_EQ(copy.pixel(4, 3), 0xFF000000u);  // the transparent texel leaves the black

    // Half a pixel to the right: each pixel half of one texel, half of the next.
    img->setPosition(2.5, 3);
    const uint32_t half = draw(*root, 10, 10).pixel(3, 3);
    EXPECT_NEAR(ch(half, 16), 128, 1);
    EXPECT_NEAR(ch(half, 0), 128, 1);

    // Scaled up, blue fades out towards the transparent texel without taking
    // on its green.
    img->setPosition(0, 0);
    img->setScaleX(8);
    auto scaled = draw(*root, 24, 2);
    for (int x = 0; x < 24; ++x) EXPECT_EQ(ch(scaled.pixel(x, 0), 8), 0) << x;
    EXPECT_GT(ch(scaled.pixel(5, 0), 16), ch(scaled.pixel(10, 0), 16));  // red to blue, by steps
    EXPECT_GT(ch(scaled.pixel(10, 0), 0), ch(scaled.pixel(5, 0), 0));
    EXPECT_GT(ch(scaled.pixel(12, 0), 0), ch(scaled.pixel(17, 0), 0));  // blue to nothing
    EXPECT_GT(ch(scaled.pixel(17, 0), 0), 0);
    EXPECT_EQ(scaled.pixel(1, 0), 0xFFFF0000u);  // the edge clamps to the first texel

    // Without smoothing the scaled texels stay blocks.
    img->setSmoothing(false);
    auto blocks = draw(*root, 24, 2);
    for (int x = 0; x < 8; ++x) EXPECT_EQ(blocks.pixel(x, 0), 0xFFFF0000u) << x;
    for (int x = 8; x < 16; ++x) EXPECT_EQ(blocks.pixel(x, 0), 0xFF0000FFu) << x;

    // A region of an atlas reads only its own texels: the red column scaled
    // shows no blue from its neighbour.
    auto red = std::make_shared<Image>(Texture::fromTexture(tex, {0, 0, 1, 2}));
    red->setScaleX(5);
    red->setScaleY(3.5);
    auto only = std::make_shared<Sprite>();
    only->addChild(red);
    auto region = draw(*only, 6, 8);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(region.pixel(x, y), 0xFFFF0000u) << x << "," << y;
}

// Onto an opaque canvas (the window's) quads blend in integers: the bytes of
// blendPixel's sums, exactly for a whole-alpha quad and within a step for a
// faded one; onto a transparent canvas, blendPixel's own.
TEST(GpuSoftwareRenderer, BlendsTexelsAsBlendPixelDoes) {
    const std::vector<uint32_t> texels = {0x00FF00FF, 0x01FF8040, 0x80FF8040, 0x7F102030,
                                          0xFE00FFFF, 0xFFFFFFFF, 0xFF123456, 0x40FFFFFF};
    const int n = static_cast<int>(texels.size());
    struct Case {
        BlendMode mode;
        double alpha;
        uint32_t bg;
    };
    for (const Case& c : {Case{BlendMode::Normal, 1, 0xFF4080C0}, Case{BlendMode::Normal, 0.5, 0xFF4080C0},
                          Case{BlendMode::Normal, 0.01, 0xFFFFFFFF}, Case{BlendMode::Normal, 0.73, 0xFF000000},
                          Case{BlendMode::Add, 1, 0xFF4080C0}, Case{BlendMode::Add, 0.35, 0xFF4080C0},
                          Case{BlendMode::Normal, 0.5, 0x00000000}, Case{BlendMode::Add, 0.5, 0x80204060}}) {
        auto img =
            std::make_shared<Image>(Texture::fromPixels(n, 1, platform::PixelStore(texels.begin(), texels.end())));
        img->setAlpha(c.alpha);
        img->setBlendMode(c.mode);
        auto root = std::make_shared<Sprite>();
        root->addChild(img);
        const auto px = draw(*root, n, 1, c.bg);
        const bool exact = c.alpha == 1 || (c.bg >> 24) != 0xFF;
        for (int x = 0; x < n; ++x) {
            const uint32_t want = blendPixel(c.bg, texels[static_cast<size_t>(x)], c.alpha, c.mode);
            for (int sh : {24, 16, 8, 0})
                EXPECT_NEAR(ch(px.pixel(x, 0), sh), ch(want, sh), exact ? 0 : 1)
                    << "texel " << x << " alpha " << c.alpha << " bg " << std::hex << c.bg << " shift " << sh;
        }
    }
}

TEST(GpuSprite, FlattenedSpriteKeepsItsBatchUntilUnflattened) {
    auto root = std::make_shared<Sprite>();
    auto layer = std::make_shared<Sprite>();
    auto q = std::make_shared<Quad>(10, 10, 0xFF0000);
    layer->addChild(q);
    root->addChild(layer);
    layer->flatten();
    EXPECT_EQ(draw(*root).pixel(5, 5), 0xFFFF0000u);
    q->setColor(0x00FF00);
    q->setX(20);
    EXPECT_EQ(draw(*root).pixel(5, 5), 0xFFFF0000u);  // the cached batch still shows
    layer->setX(1);                                   // but the sprite's own transform applies
    EXPECT_EQ(draw(*root).pixel(0, 5), 0xFF000000u);
    layer->flatten();  // flattening again takes the changes
    EXPECT_EQ(draw(*root).pixel(25, 5), 0xFF00FF00u);
    layer->unflatten();
    q->setX(0);
    EXPECT_EQ(draw(*root).pixel(5, 5), 0xFF00FF00u);
    EXPECT_FALSE(layer->isFlattened());
}

TEST(GpuSprite, ClippingSpriteDrawsAndHitsOnlyInsideItsRectWhileOn) {
    auto root = std::make_shared<Sprite>();
    auto clip = std::make_shared<ClippingSprite>(10, 10);
    clip->setPosition(5, 5);
    auto q = std::make_shared<Quad>(30, 30, 0xFFFFFF);
    clip->addChild(q);
    root->addChild(clip);
    auto px = draw(*root);
    EXPECT_EQ(px.pixel(6, 6), 0xFFFFFFFFu);
    EXPECT_EQ(px.pixel(14, 14), 0xFFFFFFFFu);
    EXPECT_EQ(px.pixel(15, 15), 0xFF000000u);
    EXPECT_EQ(clip->getBounds(root.get()), (Rectangle{5, 5, 10, 10}));
    EXPECT_EQ(root->hitTest({20, 20}, true), nullptr);
    EXPECT_EQ(root->hitTest({8, 8}, true), q.get());

    clip->setClipping(false);
    EXPECT_EQ(draw(*root).pixel(20, 20), 0xFFFFFFFFu);
    EXPECT_EQ(root->hitTest({20, 20}, true), q.get());
}

TEST(GpuGauge, MaskWidthCutsTheTextureAtOnceOrByTween) {
    gputest::LayerFixture f;
    auto root = std::make_shared<Sprite>();
    auto gauge = std::make_shared<GaugeImage>(gputest::solid(20, 4, 0xFFFFFFFF));
    root->addChild(gauge);
    EXPECT_DOUBLE_EQ(gauge->maskWidth(), 20);
    gauge->setMaskWidth(5);
    auto px = draw(*root);
    EXPECT_EQ(px.pixel(4, 1), 0xFFFFFFFFu);
    EXPECT_EQ(px.pixel(5, 1), 0xFF000000u);
    EXPECT_DOUBLE_EQ(gauge->width(), 20);  // its own size stays the full texture's
    gauge->update(0.1);
    EXPECT_EQ(draw(*root).pixel(0, 1), 0xFF000000u);  // 0.1 px covers no pixel centre

    gauge->tweenMaskWidth(15, 1.0, f.layer.juggler());
    f.frames(50, 10);
    EXPECT_NEAR(gauge->maskWidth(), 0.1 + 14.9 * 0.5, 1e-6);
    f.frames(60, 10);
    EXPECT_DOUBLE_EQ(gauge->maskWidth(), 15);
    EXPECT_EQ(draw(*root).pixel(14, 1), 0xFFFFFFFFu);
    gauge->tweenMaskWidth(0, 1.0, f.layer.juggler());
    gauge->setMaskWidth(10);  // an immediate set stops the tween
    f.frames(200, 10);
    EXPECT_DOUBLE_EQ(gauge->maskWidth(), 10);
}
