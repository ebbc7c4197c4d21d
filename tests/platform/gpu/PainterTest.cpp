#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/gpu/Image.h"
#include "platform/gpu/RenderSink.h"
#include "platform/gpu/Sprite.h"
#include "platform/gpu/Texture.h"

using namespace platform::gpu;

namespace {

// Unrotated quads take a shorter path than the rest: whatever the matrix
// (scaled, mirrored, moved, rotated or skewed), every corner lands exactly
// where the matrix puts it, and the texture corners follow the quad's.
TEST(GpuPainter, EveryCornerLandsWhereTheMatrixPutsIt) {
    const Matrix matrices[] = {
        {},
        {2, 0, 0, 3, 10.25, -4.5},
        {-1, 0, 0, 1, 100, 0},
        {1, 0, 0, -0.5, 0, 50},
        {0, 1, -1, 0, 7, 9},
        {0.8, 0.6, -0.6, 0.8, 1.5, 2.5},
        {1, 0, 0.5, 1, 0, 0},
    };
    const TextureData tex{64, 32, {}, 1, 0};
    const Rectangle uv{0.25, 0.5, 0.5, 0.25};
    for (const Matrix& m : matrices) {
        RecordingSink sink;
        Painter p(sink);
        p.state().matrix = m;
        p.drawRect(3.3, -1.7, 12.5, 6.25, &tex, uv, 0x123456, false);
        ASSERT_EQ(sink.quads.size(), 1u);
        const DrawQuad& q = sink.quads[0];
        const double xs[4] = {3.3, 3.3 + 12.5, 3.3, 3.3 + 12.5}, ys[4] = {-1.7, -1.7, -1.7 + 6.25, -1.7 + 6.25};
        const float us[4] = {0.25f, 0.75f, 0.25f, 0.75f}, vs[4] = {0.5f, 0.5f, 0.75f, 0.75f};
        for (int i = 0; i < 4; ++i) {
            const Point want = m.transform(xs[i], ys[i]);
            EXPECT_EQ(q.v[i].x, static_cast<float>(want.x)) << "corner " << i << " of matrix " << m.a << "," << m.b;
            EXPECT_EQ(q.v[i].y, static_cast<float>(want.y)) << "corner " << i << " of matrix " << m.a << "," << m.b;
            EXPECT_EQ(q.v[i].u, us[i]);
            EXPECT_EQ(q.v[i].v, vs[i]);
        }
        EXPECT_EQ(q.texture, &tex);
        EXPECT_EQ(q.color, 0x123456u);
        EXPECT_FALSE(q.smoothing);
    }
}

/// Counts the clip changes it hears of.
class ClipSink : public RecordingSink {
public:
    void setClip(const std::optional<Rectangle>& c) override { clips.push_back(c); }
    std::vector<std::optional<Rectangle>> clips;
};

// Each child is drawn under its parent's state, and what it changes of the
// state (matrix, alpha, blend, clip) is gone for its next sibling; the sink
// hears of a clip when it starts and when it ends.
TEST(GpuPainter, ChildStateEndsWithTheChild) {
    auto root = std::make_shared<Sprite>();
    auto clipped = std::make_shared<ClippingSprite>(5, 5);
    clipped->setPosition(10, 0);
    clipped->setAlpha(0.5);
    clipped->setBlendMode(BlendMode::Add);
    clipped->addChild(std::make_shared<Quad>(2, 2));
    root->addChild(clipped);
    auto after = std::make_shared<Quad>(2, 2);
    root->addChild(after);
    ClipSink sink;
    Painter p(sink);
    root->render(p);
    ASSERT_EQ(sink.quads.size(), 2u);
    EXPECT_EQ(sink.quads[0].v[0].x, 10);
    EXPECT_EQ(sink.quads[0].alpha, 0.5f);
    EXPECT_EQ(sink.quads[0].blend, BlendMode::Add);
    EXPECT_EQ(sink.quads[1].v[0].x, 0);
    EXPECT_EQ(sink.quads[1].alpha, 1.0f);
    EXPECT_EQ(sink.quads[1].blend, BlendMode::Normal);
    ASSERT_EQ(sink.clips.size(), 2u);
    EXPECT_EQ(sink.clips[0], (Rectangle{10, 0, 5, 5}));
    EXPECT_EQ(sink.clips[1], std::nullopt);
    EXPECT_EQ(p.state().alpha, 1);
    EXPECT_FALSE(p.state().clip);
}

// A painter kept across frames (the GPU layer's) starts each frame as a new
// one would: a frame left mid-way (state changed, a clip and a capture open,
// quads counted) leaves nothing behind in the next.
TEST(GpuPainter, ARestartedPainterStartsLikeANewOne) {
    const TextureData tex{8, 8, {}, 1, 0};
    ClipSink first;
    Painter kept(first);
    kept.state().matrix = {2, 0, 0, 2, 5, 5};
    kept.state().alpha = 0.25;
    kept.state().blend = BlendMode::Add;
    kept.pushState();
    kept.pushClip({0, 0, 4, 4});
    const Painter::Capture open = kept.beginCapture();
    (void)open;
    kept.drawRect(1, 1, 2, 2, &tex, Rectangle{0, 0, 1, 1}, 0xFFFFFF, true);

    ClipSink second, fresh;
    kept.restart(second);
    Painter made(fresh);
    for (Painter* p : {&kept, &made}) {
        EXPECT_EQ(p->quadCount(), 0u);
        EXPECT_EQ(p->state(), Painter::State{});
        p->drawRect(1, 1, 2, 2, &tex, Rectangle{0, 0, 1, 1}, 0xFFFFFF, true);
        // A capture begun now holds this frame's quads only.
        const Painter::Capture c = p->beginCapture();
        p->drawRect(3, 3, 1, 1, &tex, Rectangle{0, 0, 1, 1}, 0xFFFFFF, true);
        Painter::Recording captured;
        EXPECT_TRUE(p->endCapture(c, captured));
        EXPECT_EQ(captured.quads.size(), 1u);
        EXPECT_EQ(p->quadCount(), 2u);
    }
    EXPECT_EQ(first.quads.size(), 1u);
    ASSERT_EQ(second.quads.size(), fresh.quads.size());
    for (size_t i = 0; i < fresh.quads.size(); ++i) {
        EXPECT_EQ(second.quads[i].v[0].x, fresh.quads[i].v[0].x);
        EXPECT_EQ(second.quads[i].v[3].y, fresh.quads[i].v[3].y);
        EXPECT_EQ(second.quads[i].alpha, fresh.quads[i].alpha);
        EXPECT_EQ(second.quads[i].blend, fresh.quads[i].blend);
    }
    EXPECT_TRUE(second.clips.empty());
}

}  // namespace
