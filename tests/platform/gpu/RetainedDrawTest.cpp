#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gpu/GaugeImage.h"
#include "platform/gpu/GpuStage.h"
#include "platform/gpu/Juggler.h"
#include "platform/gpu/MovieClip.h"
#include "platform/gpu/ParticleSystem.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/RenderSink.h"
#include "platform/gpu/Sprite.h"
#include "platform/gpu/TextField.h"
#include "platform/gpu/Texture.h"
#include "support/ProcessReset.h"

using namespace platform::gpu;

namespace {

/// What a frame sent: its quads, and each clip with the number of quads
/// sent before it; and how many of the quads came as replayed batches.
class FrameSink : public RecordingSink {
public:
    void drawQuads(const DrawQuad* q, size_t count) override {
        batchedQuads += count;
        RecordingSink::drawQuads(q, count);
    }
    void setClip(const std::optional<Rectangle>& c) override { clips.push_back({quads.size(), c}); }
    std::vector<std::pair<size_t, std::optional<Rectangle>>> clips;
    size_t batchedQuads = 0;
};

bool sameQuads(const FrameSink& a, const FrameSink& b) {
    if (a.quads.size() != b.quads.size() || a.clips != b.clips) return false;
    for (size_t i = 0; i < a.quads.size(); ++i) {
        const DrawQuad &p = a.quads[i], &q = b.quads[i];
        if (p.texture != q.texture || p.color != q.color || p.alpha != q.alpha || p.blend != q.blend ||
            p.smoothing != q.smoothing)
            return false;
        for (int k = 0; k < 4; ++k)
            if (p.v[k].x != q.v[k].x || p.v[k].y != q.v[k].y || p.v[k].u != q.v[k].u || p.v[k].v != q.v[k].v)
                return false;
    }
    return true;
}

// Glyphs "1" and "2", `width` pixels wide, in a face called `face`.
std::shared_ptr<BitmapFont> digitFont(const std::string& face, int width) {
    std::string chars;
    for (int id : {49, 50})
        chars += "<char id=\"" + std::to_string(id) + "\" x=\"" + std::to_string((id - 49) * width) +
                 "\" y=\"0\" width=\"" + std::to_string(width) +
                 "\" height=\"10\" xoffset=\"0\" yoffset=\"0\" xadvance=\"" + std::to_string(width + 1) + "\"/>";
    const std::string xml = "<font><info face=\"" + face + "\" size=\"10\"/><common lineHeight=\"12\" base=\"9\"/>" +
                            "<chars count=\"2\">" + chars + "</chars></font>";
    auto f = BitmapFont::create(Texture::fromColor(40, 10, 0xFFFFFFFF), xml);
    EXPECT_TRUE(f);
    return *f;
}

std::string particleXml() {
    return "<particleEmitterConfig><maxParticles value=\"8\"/><particleLifeSpan value=\"1\"/>"
           "<speed value=\"40\"/><angle value=\"90\"/><angleVariance value=\"60\"/>"
           "<startParticleSize value=\"4\"/><finishParticleSize value=\"2\"/></particleEmitterConfig>";
}

/// A small scene with one object of every kind, some nested, some flattened.
struct Scene {
    Scene() {
        TextField::registerBitmapFont(digitFont("retainFace", 4));
        TextField::registerBitmapFont(digitFont("otherFace", 6));
        atlas = Texture::fromColor(64, 64, 0xFF808080);
        frameA = Texture::fromTexture(atlas, {0, 0, 16, 16});
        frameB = Texture::fromTexture(atlas, {16, 0, 16, 16});
        wide = Texture::fromTexture(atlas, {0, 16, 32, 8});
        stage = std::make_shared<GpuStage>(200, 200);
        layer = std::make_shared<Sprite>();
        stage->addChild(layer);
        quad = std::make_shared<Quad>(10, 6, 0xFF0000);
        quad->setPosition(3, 4);
        layer->addChild(quad);
        image = std::make_shared<Image>(frameA);
        image->setPosition(20, 4);
        layer->addChild(image);
        text = std::make_shared<TextField>(40, 24, "12", "retainFace");
        text->setPosition(40, 0);
        layer->addChild(text);
        inner = std::make_shared<Sprite>();
        inner->setPosition(0, 30);
        layer->addChild(inner);
        deep = std::make_shared<Image>(frameB);
        deep->setPosition(5, 5);
        inner->addChild(deep);
        clip = std::make_shared<MovieClip>(std::vector<std::shared_ptr<Texture>>{frameA, frameB}, 10);
        clip->setPosition(60, 30);
        clip->pause();
        juggler.add(clip);
        layer->addChild(clip);
        gauge = std::make_shared<GaugeImage>(wide);
        gauge->setPosition(80, 30);
        layer->addChild(gauge);
        flat = std::make_shared<Sprite>();
        flat->setPosition(0, 60);
        flatChild = std::make_shared<Quad>(8, 8, 0x00FF00);
        flat->addChild(flatChild);
        flat->flatten();
        layer->addChild(flat);
        clipper = std::make_shared<ClippingSprite>(12, 12);
        clipper->setPosition(30, 60);
        clipped = std::make_shared<Quad>(20, 20, 0x0000FF);
        clipper->addChild(clipped);
        stage->addChild(clipper);  // beside the layer: a clip inside would keep the layer from replaying
        auto def = ParticleDefinition::parse(particleXml());
        EXPECT_TRUE(def);
        particles = std::make_shared<ParticleSystem>(*def, frameA);
        particles->setPosition(100, 100);
        juggler.add(particles);
        layer->addChild(particles);
    }
    /// One frame drawn as the game draws it.
    FrameSink drawRetained(const Matrix& above = {}) {
        FrameSink sink;
        Painter p(sink);
        p.state().matrix = above;
        stage->render(p);
        return sink;
    }
    /// The same frame drawn afresh, touching nothing retained.
    FrameSink drawFresh(const Matrix& above = {}) {
        FrameSink sink;
        Painter p(sink);
        p.setRetaining(false);
        p.state().matrix = above;
        stage->render(p);
        return sink;
    }

    qrxtest::ProcessReset reset;
    Juggler juggler;
    std::shared_ptr<Texture> atlas, frameA, frameB, wide;
    std::shared_ptr<GpuStage> stage;
    std::shared_ptr<Sprite> layer, inner, flat;
    std::shared_ptr<ClippingSprite> clipper;
    std::shared_ptr<Quad> quad, flatChild, clipped;
    std::shared_ptr<Image> image, deep;
    std::shared_ptr<TextField> text;
    std::shared_ptr<MovieClip> clip;
    std::shared_ptr<GaugeImage> gauge;
    std::shared_ptr<ParticleSystem> particles;
};

struct Change {
    std::string name;
    std::function<void(Scene&)> apply;
};

// A scene that kept still replays its quads; after each kind of change the
// next frame shows it, and sends exactly what a fresh draw sends.
TEST(GpuRetainedDraw, EveryKindOfChangeShowsInTheNextFrame) {
    const std::vector<Change> changes = {
        {"setX", [](Scene& s) { s.quad->setX(7); }},
        {"setY", [](Scene& s) { s.quad->setY(9); }},
        {"setPosition", [](Scene& s) { s.image->setPosition(21, 5); }},
        {"setPivotX", [](Scene& s) { s.quad->setPivotX(2); }},
        {"setPivotY", [](Scene& s) { s.quad->setPivotY(2); }},
        {"alignPivotCenter", [](Scene& s) { s.quad->alignPivotCenter(); }},
        {"setScaleX", [](Scene& s) { s.quad->setScaleX(2); }},
        {"setScaleY", [](Scene& s) { s.quad->setScaleY(0.5); }},
        {"setScale", [](Scene& s) { s.image->setScale(1.5); }},
        {"setRotation", [](Scene& s) { s.image->setRotation(0.3); }},
        {"setWidth", [](Scene& s) { s.quad->setWidth(30); }},
        {"setHeight", [](Scene& s) { s.quad->setHeight(3); }},
        {"setAlpha", [](Scene& s) { s.image->setAlpha(0.5); }},
        {"setVisible", [](Scene& s) { s.image->setVisible(false); }},
        {"setBlendMode", [](Scene& s) { s.image->setBlendMode(BlendMode::Add); }},
        {"quad setColor", [](Scene& s) { s.quad->setColor(0x00FFFF); }},
        {"setTexture", [](Scene& s) { s.image->setTexture(s.frameB); }},
        {"readjustSize",
         [](Scene& s) {
             s.image->setTexture(s.wide);
             s.image->readjustSize();
         }},
        {"setSmoothing", [](Scene& s) { s.image->setSmoothing(false); }},
        {"clip setCurrentFrame", [](Scene& s) { s.clip->setCurrentFrame(1); }},
        {"clip playing",
         [](Scene& s) {
             s.clip->play();
             s.juggler.advanceTime(0.15);
         }},
        {"gauge setMaskWidth", [](Scene& s) { s.gauge->setMaskWidth(10); }},
        {"gauge tween",
         [](Scene& s) {
             s.gauge->tweenMaskWidth(4, 1, s.juggler);
             s.juggler.advanceTime(0.5);
         }},
        {"setText", [](Scene& s) { s.text->setText("21"); }},
        {"setFontName", [](Scene& s) { s.text->setFontName("otherFace"); }},
        {"setFontSize", [](Scene& s) { s.text->setFontSize(20); }},
        {"text setColor", [](Scene& s) { s.text->setColor(0x112233); }},
        {"setHAlign", [](Scene& s) { s.text->setHAlign("left"); }},
        {"setVAlign", [](Scene& s) { s.text->setVAlign("top"); }},
        {"setAutoScale",
         [](Scene& s) {
             s.text->setText("1212121212121212");
             s.text->setAutoScale(true);
         }},
        {"text box width", [](Scene& s) { s.text->setWidth(80); }},
        {"text box height", [](Scene& s) { s.text->setHeight(60); }},
        {"font registered again", [](Scene&) { TextField::registerBitmapFont(digitFont("retainFace", 5)); }},
        {"font unregistered", [](Scene&) { TextField::unregisterBitmapFont("retainFace"); }},
        {"addChild", [](Scene& s) { s.inner->addChild(std::make_shared<Quad>(4, 4, 0xFFFF00)); }},
        {"addChildAt", [](Scene& s) { s.layer->addChildAt(std::make_shared<Quad>(4, 4, 0xFFFF00), 0); }},
        {"removeChild", [](Scene& s) { s.layer->removeChild(s.image.get()); }},
        {"removeChildAt", [](Scene& s) { s.inner->removeChildAt(0); }},
        {"removeFromParent", [](Scene& s) { s.deep->removeFromParent(); }},
        {"setChildIndex", [](Scene& s) { s.layer->setChildIndex(s.quad.get(), 2); }},
        {"swapChildren", [](Scene& s) { s.layer->swapChildren(s.quad.get(), s.image.get()); }},
        {"move between parents", [](Scene& s) { s.layer->addChild(s.deep); }},
        {"deep setX", [](Scene& s) { s.deep->setX(9); }},
        {"sprite setX", [](Scene& s) { s.inner->setX(2.5); }},
        {"sprite setPivotY", [](Scene& s) { s.inner->setPivotY(-1.25); }},
        {"sprite scaled", [](Scene& s) { s.inner->setScale(1.5); }},
        {"layer setPosition", [](Scene& s) { s.layer->setPosition(0.3, -7.7); }},
        {"flattened sprite moved", [](Scene& s) { s.flat->setY(61.5); }},
        {"clipping sprite moved", [](Scene& s) { s.clipper->setX(33.25); }},
        {"alpha above", [](Scene& s) { s.inner->setAlpha(0.25); }},
        {"blend above", [](Scene& s) { s.layer->setBlendMode(BlendMode::Add); }},
        {"visibility above", [](Scene& s) { s.inner->setVisible(false); }},
        {"reflatten",
         [](Scene& s) {
             s.flatChild->setColor(0xFF00FF);
             s.flat->flatten();
         }},
        {"unflatten",
         [](Scene& s) {
             s.flatChild->setX(3);
             s.flat->unflatten();
         }},
        {"flatten",
         [](Scene& s) {
             s.inner->flatten();
             s.deep->setX(12);  // recorded at the next draw, with the move
         }},
        {"setClipRect",
         [](Scene& s) {
             s.clipper->setClipRect({0, 0, 6, 12});
         }},
        {"setClipping", [](Scene& s) { s.clipper->setClipping(false); }},
        {"clipped child", [](Scene& s) { s.clipped->setX(-4); }},
        {"particles",
         [](Scene& s) {
             s.particles->start(1);
             s.juggler.advanceTime(0.3);
         }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        Scene s;
        for (int i = 0; i < 3; ++i) s.drawRetained();
        const FrameSink still = s.drawRetained();
        // The clipping sprite changes the clip, which quads alone do not
        // replay, but what it holds replays on its own.
        ASSERT_EQ(still.batchedQuads, still.quads.size()) << "a scene that kept still replays";
        ASSERT_TRUE(sameQuads(still, s.drawFresh()));
        c.apply(s);
        const FrameSink fresh = s.drawFresh();
        EXPECT_FALSE(sameQuads(fresh, still)) << "the change draws nothing different";
        EXPECT_TRUE(sameQuads(s.drawRetained(), fresh)) << "the next frame does not show the change";
        // And the frames after it, once the changed part is retained again.
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(sameQuads(s.drawRetained(), s.drawFresh())) << "frame " << i;
    }
}

// A sink without a translated batch of its own gets the moved quads as one
// batch each time, from a buffer it keeps: a smaller batch after a larger
// one holds only its own quads.
TEST(GpuRetainedDraw, TheDefaultMovedBatchHoldsOnlyItsOwnQuads) {
    struct Batches : RecordingSink {
        void drawQuads(const DrawQuad* q, size_t count) override { batches.emplace_back(q, q + count); }
        std::vector<std::vector<DrawQuad>> batches;
    } sink;
    DrawQuad quads[3];
    for (int i = 0; i < 3; ++i)
        for (auto& v : quads[i].v) v = {static_cast<float>(i), 0.5f, 0, 0};
    sink.drawQuadsMoved(quads, 3, 0.25, -1);
    sink.drawQuadsMoved(quads + 2, 1, 10, 0);
    sink.drawQuadsMoved(quads, 2, 0, 0);
    ASSERT_EQ(sink.batches.size(), 3u);
    ASSERT_EQ(sink.batches[0].size(), 3u);
    ASSERT_EQ(sink.batches[1].size(), 1u);
    ASSERT_EQ(sink.batches[2].size(), 2u);
    EXPECT_EQ(sink.batches[0][1].v[0].x, 1.25f);
    EXPECT_EQ(sink.batches[0][2].v[3].y, -0.5f);
    EXPECT_EQ(sink.batches[1][0].v[0].x, 12.0f);
    EXPECT_EQ(sink.batches[2][1].v[0].x, 1.0f);
}

// A clip that steps every other draw (a 24 fps clip in a 60 fps game)
// records at each step, so the still draw after it sends the recording again
// (it and its ancestors); every frame still equals a fresh draw.
TEST(GpuRetainedDraw, AClipSteppingEveryOtherDrawReplaysTheDrawsBetween) {
    Scene s;
    for (int i = 0; i < 4; ++i) s.drawRetained();
    for (int i = 0; i < 10; ++i) {
        const bool step = i % 2 == 0;
        if (step) s.clip->setCurrentFrame(s.clip->currentFrame() == 0 ? 1 : 0);
        const FrameSink frame = s.drawRetained();
        EXPECT_TRUE(sameQuads(frame, s.drawFresh())) << "draw " << i;
        if (!step && i > 2) {
            EXPECT_EQ(frame.batchedQuads, frame.quads.size()) << "draw " << i << " drew afresh";
        }
    }
}

// An image or clip that takes another texture of the same place and size,
// its whole region shown (a clip's frames cut alike from an atlas), sends its
// recording again with the new texture: on every draw, steps included, every
// quad comes in a batch, and each frame equals a fresh draw. A frame placed
// otherwise in its frame, one of another size, or a gauge cut at its mask is
// drawn afresh, and equals a fresh draw too.
TEST(GpuRetainedDraw, ATextureOfTheSamePlaceReplaysRetextured) {
    struct Case {
        std::string name;
        std::function<void(Scene&)> setup;
        std::function<void(Scene&, int)> step;
        bool retextured;
    };
    const auto clipStep = [](Scene& s, int i) { s.clip->setCurrentFrame(i % 2); };
    const std::vector<Case> cases = {
        {"clip, frames of one place", [](Scene&) {}, clipStep, true},
        {"image, textures of one place", [](Scene&) {},
         [](Scene& s, int i) { s.image->setTexture(i % 2 ? s.frameB : s.frameA); }, true},
        {"clip, a frame trimmed otherwise",
         [](Scene& s) {
             s.clip->setFrameTexture(1, Texture::fromTexture(s.atlas, {16, 0, 16, 16}, {{-2, -1, 20, 18}}));
         },
         clipStep, false},
        {"clip, a frame of another size",
         [](Scene& s) {
             s.clip->setFrameTexture(1, Texture::fromTexture(s.atlas, {0, 32, 8, 8}));
         },
         clipStep, false},
        {"gauge cut at its mask", [](Scene& s) { s.gauge->setMaskWidth(10); },
         [](Scene& s, int i) {
             s.gauge->setTexture(i % 2 ? Texture::fromTexture(s.atlas, {32, 16, 32, 8}) : s.wide);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        c.setup(s);
        for (int i = 0; i < 4; ++i) s.drawRetained();
        for (int i = 1; i <= 8; ++i) {
            c.step(s, i);
            const FrameSink frame = s.drawRetained();
            ASSERT_TRUE(sameQuads(frame, s.drawFresh())) << "draw " << i;
            // The first step draws afresh what was recorded before it kept still.
            if (i > 1) {
                EXPECT_EQ(frame.batchedQuads == frame.quads.size(), c.retextured) << "draw " << i;
            }
        }
    }
}

// Each way of hiding an object (not visible, fully transparent, scaled to
// nothing) drops its quad from the next frame, and undoing it brings it back.
TEST(GpuRetainedDraw, EachWayOfHidingDropsTheQuadUntilUndone) {
    const std::vector<std::pair<Change, Change>> ways = {
        {{"setVisible", [](Scene& s) { s.image->setVisible(false); }},
         {"visible", [](Scene& s) { s.image->setVisible(true); }}},
        {{"setAlpha", [](Scene& s) { s.image->setAlpha(0); }}, {"opaque", [](Scene& s) { s.image->setAlpha(1); }}},
        {{"setScaleX", [](Scene& s) { s.image->setScaleX(0); }}, {"scaleX", [](Scene& s) { s.image->setScaleX(1); }}},
        {{"setScaleY", [](Scene& s) { s.image->setScaleY(0); }}, {"scaleY", [](Scene& s) { s.image->setScaleY(1); }}},
        {{"setScale", [](Scene& s) { s.image->setScale(0); }}, {"scale", [](Scene& s) { s.image->setScale(1); }}},
        {{"setWidth", [](Scene& s) { s.image->setWidth(0); }}, {"width", [](Scene& s) { s.image->setScaleX(1); }}},
    };
    for (const auto& [hide, show] : ways) {
        SCOPED_TRACE(hide.name);
        Scene s;
        for (int i = 0; i < 3; ++i) s.drawRetained();
        const size_t all = s.drawRetained().quads.size();
        hide.apply(s);
        const FrameSink hidden = s.drawRetained();
        EXPECT_EQ(hidden.quads.size(), all - 1);
        EXPECT_TRUE(sameQuads(hidden, s.drawFresh()));
        show.apply(s);
        const FrameSink shown = s.drawRetained();
        EXPECT_EQ(shown.quads.size(), all);
        EXPECT_TRUE(sameQuads(shown, s.drawFresh()));
    }
}

// What a painter's state above the tree changes (a matrix set by the
// caller, as a stage scale or a shake would) shows in the next frame too.
TEST(GpuRetainedDraw, StateAboveTheTreeShowsInTheNextFrame) {
    Scene s;
    for (int i = 0; i < 4; ++i) s.drawRetained();
    const Matrix moved{2, 0, 0, 2, 5, -3};
    EXPECT_TRUE(sameQuads(s.drawRetained(moved), s.drawFresh(moved)));
    EXPECT_FALSE(sameQuads(s.drawFresh(moved), s.drawFresh()));
    EXPECT_TRUE(sameQuads(s.drawRetained(), s.drawFresh()));
}

// Objects whose parent only moves (a shaking scene, a scrolling layer) send
// their recordings again, placed where a fresh draw puts them to the last
// bit: turned, nested, flattened and text children alike, under a state from
// above that moves too. A change of scale or a subtree that sets its own
// matrix (live particles) is drawn afresh, and still equals a fresh draw.
TEST(GpuRetainedDraw, ObjectsUnderAMovingParentReplayMovedExactly) {
    const std::vector<Change> setups = {
        {"as made", [](Scene&) {}},
        {"turned child", [](Scene& s) { s.inner->setRotation(0.7); }},
        {"scaled layer", [](Scene& s) { s.layer->setScale(1.37); }},
        {"particles",
         [](Scene& s) {
             s.particles->start(10);
             s.juggler.advanceTime(0.2);
         }},
    };
    for (const auto& setup : setups) {
        SCOPED_TRACE(setup.name);
        Scene s;
        setup.apply(s);
        const bool particles = setup.name == "particles";
        for (int i = 0; i < 4; ++i) s.drawRetained();
        for (int i = 0; i < 12; ++i) {
            SCOPED_TRACE(i);
            if (particles) s.juggler.advanceTime(0.02);
            // Along x, along y, or both.
            if (i % 2)
                s.layer->setY(-1.3 * i);
            else
                s.layer->setX(0.1 * i + 0.37);
            const Matrix above{1.25, 0, 0, 1.25, 0.3 * (i / 3), 7.1};
            const FrameSink frame = s.drawRetained(above);
            ASSERT_TRUE(sameQuads(frame, s.drawFresh(above)));
            // The first moved draw records what moving takes; from then on
            // every quad is sent again but, when the state above moved, the
            // clipping sprite's child's (its clip moves too, which quads alone
            // do not follow).
            if (i >= 2 && !particles) {
                EXPECT_GE(frame.batchedQuads + 1, frame.quads.size());
            }
        }
        // Scaled from above: drawn afresh, then recorded again.
        const Matrix scaled{1.5, 0, 0, 1.5, 2, 2};
        EXPECT_TRUE(sameQuads(s.drawRetained(scaled), s.drawFresh(scaled)));
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(sameQuads(s.drawRetained(scaled), s.drawFresh(scaled)));
    }
}

// A flattened sprite keeps showing what it recorded while its children
// change, retained or not; retention does not bring the change in early.
TEST(GpuRetainedDraw, AFlattenedSpriteStillHidesItsChildrensChanges) {
    Scene s;
    for (int i = 0; i < 4; ++i) s.drawRetained();
    const FrameSink before = s.drawFresh();
    s.flatChild->setColor(0xFF00FF);
    EXPECT_TRUE(sameQuads(s.drawRetained(), before));
    EXPECT_TRUE(sameQuads(s.drawFresh(), before));
}

}  // namespace
