/*
 * Checks that a raster updated in place matches one drawn from scratch. The fixture builds a stage
 * whose objects use different ways of drawing, a test changes one of them and calls update, and
 * the returned rectangles tell how much was drawn again. The comparison then draws the same stage
 * into a fresh bitmap and looks at each pixel. Changes in the long test pile up on one stage and
 * one raster, so a case starts from what the cases before it left, and their order matters.
 */
#include "platform/backend/sdl/KeptRaster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Font.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/ProcessReset.h"

using namespace platform;

namespace {

// The buffer has 160 * 120 = 19200 pixels, the figure behind the area checks below.
constexpr int W = 160, H = 120;

// The rectangle is drawn at the shape's own origin and put in place by x and y, so moving the
// shape later leaves its drawing as it is.
std::shared_ptr<Shape> box(double x, double y, double w, double h, uint32_t rgb, double alpha = 1) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(rgb, alpha);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    s->setX(x);
    s->setY(y);
    return s;
}

// Drawn round the shape's origin, so x and y give the centre of the disc and not a corner.
std::shared_ptr<Shape> disc(double x, double y, double r, uint32_t rgb, double alpha = 1) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(rgb, alpha);
    s->graphics().drawCircle(0, 0, r);
    s->graphics().endFill();
    s->setX(x);
    s->setY(y);
    return s;
}

/// A stage with one of each way of drawing: vector fills at fractional
/// places, text spilling out of its box, a scaled and smoothed bitmap, a
/// mask, an additive layer, a scroll window, colour and alpha, and a row of
/// overlapping boxes to reorder.
class KeptRasterTest : public ::testing::Test, public qrxtest::ProcessReset {
protected:
    void SetUp() override {
        // QRX_ASSETS_DIR has to be a string literal, as it is joined with the path by the
        // compiler.
        Font::setFontsDir(QRX_ASSETS_DIR "/fonts");
        ASSERT_TRUE(Font::registerFont("TestMono", QRX_ASSETS_DIR "/fonts/DejaVuSansMono.ttf"));
        stage = std::make_shared<Stage>(W, H);
        // A half-transparent ground over the whole stage. Drawing it a second time over old pixels
        // would make them more opaque, so an update that forgets to clear a region shows up in the
        // comparison.
        stage->addChild(box(0, 0, W, H, 0x203040, 0.5));
        // The edges fall inside pixels, from 44.8 to 95.8 across, so partly covered pixels have to
        // come out the same in both rasters.
        ring = disc(70.3, 60.7, 25.5, 0xE0A020, 0.8);
        stage->addChild(ring);

        text = std::make_shared<TextField>();
        text->setDefaultTextFormat(TextFormat("TestMono", 14));
        text->setWidth(30);  // the text runs past its box
        text->setHeight(18);
        text->setText("04:59 left");
        text->setX(8.5);
        text->setY(6.25);
        stage->addChild(text);

        pixels = std::make_shared<BitmapData>(8, 8, true, 0xFF30C060);
        // A single half-transparent pixel. Scaled by 2.5 it covers 2.5 stage pixels each way, and
        // smoothing blends it with its neighbours.
        pixels->setPixel32(2, 3, 0x80FF0000);
        picture = std::make_shared<Bitmap>(pixels, PixelSnapping::AUTO, true);
        picture->setScaleX(2.5);
        picture->setScaleY(2.5);
        picture->setX(110.4);
        picture->setY(12.6);
        stage->addChild(picture);

        masked = std::make_shared<Sprite>();
        masked->addChild(box(0, 0, 40, 30, 0xFF0000));
        masked->addChild(disc(30, 25, 12, 0x00FF00));
        masked->setX(14);
        masked->setY(70);
        stage->addChild(masked);
        // The mask is a child of the stage and not of the sprite it masks, so its centre is in
        // stage coordinates. It covers x from 19 to 51, while the masked box runs from 14 to 54.
        maskShape = disc(35, 85, 16, 0xFFFFFF);
        stage->addChild(maskShape);
        masked->setMask(maskShape);

        glow = std::make_shared<Sprite>();
        glow->addChild(disc(0, 0, 14, 0x4060FF, 0.7));
        glow->setX(95);
        glow->setY(70);
        // An additive layer depends on what lies under it. It spans x from 81 to 109 and reaches
        // over the right edge of the ring, so a change of the ring affects pixels of this layer
        // too.
        glow->setBlendMode("add");
        stage->addChild(glow);

        window = std::make_shared<Sprite>();
        window->addChild(box(0, 0, 60, 60, 0x80FF80));
        window->addChild(disc(30, 30, 20, 0x802080));
        // Shows a 30 by 24 part of a 60 by 60 content. What lies outside the window must neither
        // be drawn nor count as changed.
        window->setScrollRect(Rectangle(5, 5, 30, 24));
        window->setX(120);
        window->setY(85);
        stage->addChild(window);

        tinted = std::make_shared<Sprite>();
        tinted->addChild(box(0, 0, 20, 20, 0xFFFFFF));
        // Overlaps the white box from 10 to 20 on both axes, so colour and alpha set on the
        // container act on children that blend with each other.
        tinted->addChild(box(10, 10, 20, 20, 0x0000FF, 0.6));
        tinted->setX(60);
        tinted->setY(8);
        stage->addChild(tinted);

        row = std::make_shared<Sprite>();
        row->setY(100);
        const uint32_t colors[] = {0xFF4040, 0x40FF40, 0x4040FF, 0xFFFF40, 0x40FFFF};
        // The boxes start at x 4, 16, 28, 40 and 52 with gaps of 2 between them. The last is then
        // moved to 18, 5 and covers part of the second, which spans 16 to 26.
        for (int i = 0; i < 5; ++i) row->addChild(box(4 + 12 * i, 0, 10, 12, colors[i]));
        // The second and the last overlap.
        row->getChildAt(4)->setX(18);
        row->getChildAt(4)->setY(5);
        stage->addChild(row);
    }

    /// The first pixel where the kept raster and a full one differ, or
    /// where a drawn pixel lies outside the occupied rectangles.
    std::string differenceFromAFullRaster(const KeptRaster& kept) {
        // Starts fully transparent, so a pixel left at 0 is one that no object has drawn on.
        BitmapData full(W, H, true, 0);
        full.draw(*stage);
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const std::string at = " at " + std::to_string(x) + "," + std::to_string(y);
                if (kept.pixels().getPixel32(x, y) != full.getPixel32(x, y)) return "differs" + at;
                const bool inside =
                    std::any_of(kept.occupied().begin(), kept.occupied().end(), [&](const PixelRect& r) {
                        // A one-pixel rectangle, with right and bottom one past the pixel, turns
                        // the overlap test into a test for a single point.
                        return r.intersects({x, y, x + 1, y + 1});
                    });
                // Goes one way only: drawn pixels must be covered, but the occupied rectangles may
                // also take in empty ones.
                if (full.getPixel32(x, y) != 0 && !inside) return "drawn outside the occupied rectangles" + at;
            }
        }
        // An empty string means a match. Returning text instead of a bool lets a failing check
        // name the pixel.
        return "";
    }

    std::shared_ptr<Stage> stage;
    std::shared_ptr<Shape> ring, maskShape;
    std::shared_ptr<TextField> text;
    std::shared_ptr<BitmapData> pixels;
    std::shared_ptr<Bitmap> picture;
    std::shared_ptr<Sprite> masked, glow, window, tinted, row;
};

// Adds up the areas without looking for overlap, so a pixel that lies in two rectangles counts
// twice.
int64_t areaOf(const std::vector<PixelRect>& rects) {
    int64_t a = 0;
    for (const auto& r : rects) a += r.area();
    return a;
}

// After each change the kept raster equals a full one pixel for pixel, and
// a change of one small object draws only a part of the buffer again.
TEST_F(KeptRasterTest, EachChangeLeavesTheBufferEqualToAFullRaster) {
    KeptRaster kept(W, H);
    // The first update has nothing to build on and covers the full 19200 pixels.
    EXPECT_EQ(areaOf(kept.update(*stage)), int64_t(W) * H);
    EXPECT_EQ(differenceFromAFullRaster(kept), "");

    // Declared outside the cases because the lambdas hold it by reference: one case creates the
    // disc and a later one removes it.
    std::shared_ptr<Shape> extra;
    struct Case {
        const char* what;
        std::function<void()> change;
        bool partial;  // drawn again in part only
    };
    const std::vector<Case> cases = {
        {"the text changes", [&] { text->setText("04:58 left"); }, true},
        {"a disc moves by a fraction", [&] { ring->setX(ring->x() + 0.37); }, true},
        {"a bitmap is hidden", [&] { picture->setVisible(false); }, true},
        {"and shown again", [&] { picture->setVisible(true); }, true},
        {"a bitmap's pixels change", [&] { pixels->setPixel32(5, 5, 0xFF0000FF); }, true},
        {"a child is added under others",
         [&] {
             extra = disc(20, 20, 9, 0xFF00FF, 0.9);
             // Index 1 is just above the ground, so the ring, the text and the rest stay on top.
             // The disc reaches under the text, which therefore has to be drawn again over it.
             stage->addChildAt(extra, 1);
         },
         true},
        {"and removed", [&] { stage->removeChild(extra.get()); }, true},
        {"the mask moves", [&] { maskShape->setX(maskShape->x() + 6); }, true},
        {"the mask's drawing changes",
         [&] {
             maskShape->graphics().clear();
             maskShape->graphics().beginFill(0xFFFFFF);
             // With the mask already moved from 35 to 41, the new rectangle covers x from 31 to 51
             // and y from 75 to 100 on the stage.
             maskShape->graphics().drawRect(-10, -10, 20, 25);
             maskShape->graphics().endFill();
         },
         true},
        {"a masked child moves", [&] { masked->getChildAt(1)->setY(10); }, true},
        {"the additive layer turns normal", [&] { glow->setBlendMode("normal"); }, true},
        {"the scroll window scrolls", [&] { window->setScrollRect(Rectangle(12, 9, 30, 24)); }, true},
        {"a container's colour changes", [&] { tinted->setColorTransform(ColorTransform(1, 0.5, 0.2, 1)); }, true},
        {"a container fades", [&] { tinted->setAlpha(0.4); }, true},
        {"two boxes far apart in the order trade places",
         [&] {
             // 0 1 2 3 4 -> 3 4 0 1 2: 1 and 4 overlap, and neither is next to the other.
             row->setChildIndex(row->getChildAt(3).get(), 0);
             // The call before gives 3 0 1 2 4, so the old box 4 is still at index 4 here. Moving
             // it to index 1 puts it under box 1, which changes the pixels where the two overlap.
             row->setChildIndex(row->getChildAt(4).get(), 1);
         },
         true},
        {"the mask is taken off", [&] { masked->setMask(nullptr); }, true},
        {"a container turns", [&] { tinted->setRotation(17); }, true},
        {"a font face is registered",
         [&] { ASSERT_TRUE(Font::registerFont("TestMono", QRX_ASSETS_DIR "/fonts/DejaVuSans.ttf")); }, false},
        {"text and a far box change in one frame",
         [&] {
             text->setText("04:57 left");
             // Since the reordering child 0 is the old box 3, which goes from x 40 to 100 near the
             // bottom while the text changes at the top. One rectangle round both would cover more
             // than 10000 pixels, over the limit of 4800, so the two regions have to be kept
             // apart.
             row->getChildAt(0)->setX(100);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        const int64_t drawn = areaOf(kept.update(*stage));
        // Each change must cause some drawing; an unnoticed one would give an area of 0.
        EXPECT_GT(drawn, 0);
        if (c.partial) {
            // A quarter of the buffer, 4800 pixels. The font case is exempt, since its flag makes
            // no promise about how much is drawn.
            EXPECT_LT(drawn, int64_t(W) * H / 4);
        }
        EXPECT_EQ(differenceFromAFullRaster(kept), "");
        // The second call follows without a change in between, so it also shows that update has
        // used up the changes it was told about.
        EXPECT_TRUE(kept.update(*stage).empty()) << "a still frame draws nothing";
    }
}

// Setting what an object already holds, or touching the display with no
// change, draws nothing again.
TEST_F(KeptRasterTest, UnchangedObjectsDrawNothingAgain) {
    KeptRaster kept(W, H);
    kept.update(*stage);
    ring->setX(ring->x());
    picture->setVisible(true);
    text->setX(text->x());
    // Signals a change of the display although no object differs, so update has to find out by
    // itself that there is nothing to draw.
    DisplayObject::touchDisplay();
    // Never added to the stage, so creating and moving it must not reach the raster.
    auto offStage = box(0, 0, 10, 10, 0xFFFFFF);
    offStage->setX(5);
    EXPECT_TRUE(kept.update(*stage).empty());
    // After this the whole buffer is drawn again, even though the stage is the same as before the
    // call.
    kept.invalidate();
    EXPECT_EQ(areaOf(kept.update(*stage)), int64_t(W) * H);
    EXPECT_EQ(differenceFromAFullRaster(kept), "");
}

}  // namespace
