/*
 * Checks that keptBounds, which a sprite can hold from one read to the next, agrees with what
 * getBounds computes afresh in the sprite's own space. A case builds a Layers scene, reads both
 * nested sprites so that they have bounds to keep, changes something and reads both again. The
 * effect of a change has to travel from the changed object up through its parents, which is why
 * the layer and the sprite around it are both compared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/GpuStage.h"
#include "platform/gpu/Juggler.h"
#include "platform/gpu/MovieClip.h"
#include "platform/gpu/ParticleSystem.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/Sprite.h"
#include "platform/gpu/TextField.h"
#include "platform/gpu/Texture.h"
#include "support/ProcessReset.h"

using namespace platform::gpu;

namespace {

/// Draws for itself: its bounds follow a field no setter marks.
class SelfDrawn : public DisplayObject {
public:
    Rectangle getBounds(const DisplayObject* target) const override {
        return getTransformationMatrix(target).transformRect({0, 0, size, size});
    }
    void render(Painter&) override {}
    double size = 4;
};

/// A layer holding one object of each kind, nested in an outer sprite; both
/// keep their bounds. Each object sits where a change to it moves the
/// layer's bounds.
struct Layers {
    Layers() {
        atlas = Texture::fromColor(64, 64, 0xFF808080);
        small = Texture::fromTexture(atlas, {0, 0, 16, 16});
        big = Texture::fromColor(300, 300, 0xFFFFFFFF);
        stage = std::make_shared<GpuStage>(200, 200);
        outer = std::make_shared<Sprite>();
        outer->setPosition(5, 7);
        stage->addChild(outer);
        layer = std::make_shared<Sprite>();
        layer->setY(11);
        outer->addChild(layer);
        quad = std::make_shared<Quad>(10, 6, 0xFF0000);
        // The quad alone reaches left of and above the origin, so it sets the layer's left and top
        // edges at -10; setX(-40) then takes the left edge from -10 to -40.
        quad->setPosition(-10, -10);
        layer->addChild(quad);
        image = std::make_shared<Image>(small);
        image->setPosition(20, 4);
        layer->addChild(image);
        text = std::make_shared<TextField>(40, 24, "12");
        text->setPosition(40, 0);
        layer->addChild(text);
        inner = std::make_shared<Sprite>();
        inner->setPosition(0, 30);
        layer->addChild(inner);
        deep = std::make_shared<Image>(small);
        deep->setPosition(5, 5);
        inner->addChild(deep);
        clip = std::make_shared<MovieClip>(std::vector<std::shared_ptr<Texture>>{small, big}, 10);
        clip->setPosition(60, 30);
        clip->pause();
        juggler.add(clip);
        layer->addChild(clip);
        clipper = std::make_shared<ClippingSprite>(12, 12);
        clipper->setPosition(30, 60);
        // Far larger than the 12 by 12 clip, so with clipping off the clipper's right edge goes
        // from 42 to 30 + 200 = 230.
        clipped = std::make_shared<Quad>(200, 200, 0x0000FF);
        clipper->addChild(clipped);
        layer->addChild(clipper);
        auto def = ParticleDefinition::parse(
            "<particleEmitterConfig><maxParticles value=\"4\"/><particleLifeSpan "
            "value=\"1\"/></particleEmitterConfig>");
        EXPECT_TRUE(def);
        particles = std::make_shared<ParticleSystem>(*def, small);
        particles->setPosition(100, 100);
        layer->addChild(particles);
    }

    // Declared first, so it is built before the juggler and the display objects and destroyed
    // after them.
    qrxtest::ProcessReset reset;
    Juggler juggler;
    std::shared_ptr<Texture> atlas, small, big;
    std::shared_ptr<GpuStage> stage;
    std::shared_ptr<Sprite> outer, layer, inner;
    std::shared_ptr<ClippingSprite> clipper;
    std::shared_ptr<Quad> quad, clipped;
    std::shared_ptr<Image> image, deep;
    std::shared_ptr<TextField> text;
    std::shared_ptr<MovieClip> clip;
    std::shared_ptr<ParticleSystem> particles;
};

struct Change {
    std::string name;
    std::function<void(Layers&)> apply;
    // Puts an object on the layer's edge when its change would not show otherwise. The clipper
    // normally ends at y 72, inside the layer's bounds; moved to (100, 120) it ends at 132, and
    // shifting its child to y -195 leaves 5 rows inside the clip, so the bottom edge becomes 125.
    std::function<void(Layers&)> prepare = {};  ///< before the first read
};

// Kept bounds are read, then each kind of change that moves what a layer
// encloses must show in the next read, in the layer and in the sprite
// holding it, exactly as a fresh getBounds gives it.
TEST(KeptBounds, EveryChangeInsideVoidsTheKeptBoundsUpToTheTop) {
    const std::vector<Change> changes = {
        {"child setX", [](Layers& l) { l.quad->setX(-40); }},
        {"child setY", [](Layers& l) { l.quad->setY(-30); }},
        {"child setPivotX", [](Layers& l) { l.quad->setPivotX(20); }},
        {"child setPivotY", [](Layers& l) { l.quad->setPivotY(20); }},
        {"child setScale", [](Layers& l) { l.image->setScale(20); }},
        {"child setRotation", [](Layers& l) { l.quad->setRotation(2.5); }},
        {"child setWidth", [](Layers& l) { l.image->setWidth(400); }},
        {"image readjustSize",
         [](Layers& l) {
             l.image->setTexture(l.big);
             l.image->readjustSize();
         }},
        {"text box", [](Layers& l) { l.text->setWidth(500); }},
        {"clipping rectangle",
         [](Layers& l) {
             l.clipper->setClipRect({0, 0, 150, 150});
         }},
        {"clipping off", [](Layers& l) { l.clipper->setClipping(false); }},
        {"clipped child moved", [](Layers& l) { l.clipped->setPosition(0, -195); },
         [](Layers& l) { l.clipper->setPosition(100, 120); }},
        {"emitter moved", [](Layers& l) { l.particles->setEmitterX(300); }},
        {"grandchild moved", [](Layers& l) { l.deep->setY(400); }},
        {"grandchild resized",
         [](Layers& l) {
             l.deep->setTexture(l.big);
             l.deep->readjustSize();
         }},
        {"inner sprite moved", [](Layers& l) { l.inner->setPosition(-90, 0); }},
        {"child added", [](Layers& l) { l.layer->addChild(std::make_shared<Quad>(500, 5)); }},
        {"grandchild added", [](Layers& l) { l.inner->addChild(std::make_shared<Quad>(5, 500)); }},
        {"child removed", [](Layers& l) { l.particles->removeFromParent(); }},
        {"child removed by index", [](Layers& l) { l.layer->removeChildAt(0); }},
        {"grandchild moved out", [](Layers& l) { l.stage->addChild(l.deep); }, [](Layers& l) { l.deep->setY(400); }},
        {"grandchild moved in",
         [](Layers& l) {
             auto far = std::make_shared<Quad>(5, 5);
             far->setPosition(-300, 0);
             // The newcomer already has a parent, and outer is read again while it is still
             // outside. Taking it into inner must void the bounds two levels further up and move
             // the layer's left edge to -300.
             l.stage->addChild(far);
             (void)l.outer->keptBounds();
             l.inner->addChild(far);
         }},
        {"child removed, then its own child moved",
         [](Layers& l) {
             l.inner->removeFromParent();
             (void)l.layer->keptBounds();
             // The layer was just read without inner, so what it keeps knows nothing of it. The
             // return and the later move must both show: deep then ends at 30 + 600 + 16 = 646.
             l.layer->addChild(l.inner);
             l.deep->setY(600);
         }},
        {"two changes between reads",
         [](Layers& l) {
             l.quad->setX(-20);
             (void)l.layer->keptBounds();
             // The read in between filled the layer's bounds again, so the second move has to void
             // them anew; otherwise the left edge would stay at -20 instead of -60.
             l.quad->setX(-60);
         }},
        {"removeChildren", [](Layers& l) { l.layer->removeChildren(); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        Layers l;
        if (c.prepare) c.prepare(l);
        // These reads fill the kept bounds. Without them the reads after the change would be the
        // first ones and would agree whether or not the change voids anything.
        const Rectangle layerBefore = l.layer->keptBounds();
        const Rectangle outerBefore = l.outer->keptBounds();
        ASSERT_EQ(layerBefore, l.layer->getBounds(l.layer.get()));
        ASSERT_EQ(outerBefore, l.outer->getBounds(l.outer.get()));
        c.apply(l);
        const Rectangle layerFresh = l.layer->getBounds(l.layer.get());
        // If the bounds did not move, stale kept bounds would equal the fresh ones and the two
        // checks below would prove nothing.
        EXPECT_NE(layerFresh, layerBefore) << "the change must move the layer's bounds";
        EXPECT_EQ(l.layer->keptBounds(), layerFresh);
        EXPECT_EQ(l.outer->keptBounds(), l.outer->getBounds(l.outer.get()));
    }
}

// Moving the container itself leaves what it encloses alone: the kept
// bounds still equal a fresh read in its own space, and a change inside
// after the move still voids them.
TEST(KeptBounds, TheContainersOwnMoveKeepsThemAndLaterChangesStillShow) {
    Layers l;
    const Rectangle before = l.layer->keptBounds();
    // A sprite's own position and scale are no part of its own space, so the layer's rectangle
    // stays. Outer does see them: there the quad's left edge goes from -10 to 50 + 2 * -10 = 30.
    l.layer->setPosition(50, -20);
    l.layer->setScale(2);
    EXPECT_EQ(l.layer->keptBounds(), before);
    EXPECT_EQ(l.layer->keptBounds(), l.layer->getBounds(l.layer.get()));
    EXPECT_EQ(l.outer->keptBounds(), l.outer->getBounds(l.outer.get()));
    l.quad->setX(-70);
    EXPECT_EQ(l.layer->keptBounds(), l.layer->getBounds(l.layer.get()));
    EXPECT_NE(l.layer->keptBounds(), before);
}

// An object that draws for itself changes without marks: nothing holding
// it keeps bounds.
TEST(KeptBounds, NotKeptOverAnObjectThatDrawsForItself) {
    Layers l;
    auto self = std::make_shared<SelfDrawn>();
    self->setPosition(0, 30);
    l.inner->addChild(self);
    (void)l.layer->keptBounds();
    // Written straight to the field, so nothing tells the parents. The new bottom is 960, and
    // bounds held from the read above would end far higher.
    self->size = 900;
    EXPECT_EQ(l.layer->keptBounds(), l.layer->getBounds(l.layer.get()));
    EXPECT_EQ(l.layer->keptBounds().bottom(), 30 + 30 + 900);
}

}  // namespace
