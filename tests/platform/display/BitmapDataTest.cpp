/*
 * Exercises the software bitmap: pixel access, copying, drawing display trees into it, blur, hit
 * tests and image coding. Most tests paint a small scene, draw it into a fresh bitmap and compare
 * chosen pixels as 0xAARRGGBB values. Exact values are expected where the arithmetic is fixed, and
 * a small tolerance is given where rounding or lossy coding comes in. Decoding is also tested with
 * damaged and oversized pictures, once in a child process with little memory.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Font.h"
#include "platform/display/RenderTarget.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "support/ProcessReset.h"

using namespace platform;

namespace {

class BitmapDataTest : public ::testing::Test, public qrxtest::ProcessReset {};

// The offset goes into the drawing itself, not into the shape's x and y, so the shape's own
// transform stays neutral for tests that set scale, alpha or a mask.
std::shared_ptr<Shape> rect(uint32_t rgb, double x, double y, double w, double h, double alpha = 1) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(rgb, alpha);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

TEST_F(BitmapDataTest, PixelAccessTransparencyAndFills) {
    BitmapData t(4, 4, true, 0);
    t.setPixel32(1, 1, 0x80FF0000);
    EXPECT_EQ(t.getPixel32(1, 1), 0x80FF0000u);
    EXPECT_EQ(t.getPixel(1, 1), 0xFF0000u);
    EXPECT_EQ(t.getPixel32(9, 9), 0u);  // outside reads 0
    t.setPixel32(-1, 0, 0xFFFFFFFF);    // outside writes are ignored

    BitmapData o(4, 4, false, 0x00123456);
    EXPECT_EQ(o.getPixel32(0, 0), 0xFF123456u);  // opaque keeps alpha 0xFF
    o.setPixel32(0, 0, 0x00ABCDEF);
    EXPECT_EQ(o.getPixel32(0, 0), 0xFFABCDEFu);
    // The rectangle reaches to 12 on a bitmap 4 wide, so it must be clipped; pixel (1, 1) lies
    // outside it and keeps the first colour.
    o.fillRect(Rectangle(2, 2, 10, 10), 0xFF00FF00);
    EXPECT_EQ(o.getPixel32(3, 3), 0xFF00FF00u);
    EXPECT_EQ(o.getPixel32(1, 1), 0xFF123456u);
}

TEST_F(BitmapDataTest, CopyPixelsWithAndWithoutAlphaMerge) {
    BitmapData src(2, 2, true, 0x80FF0000);
    BitmapData dst(4, 4, true, 0xFF0000FF);
    dst.copyPixels(src, src.rect(), Point(1, 1));
    EXPECT_EQ(dst.getPixel32(1, 1), 0x80FF0000u);  // replaced
    BitmapData dst2(4, 4, true, 0xFF0000FF);
    // With merging, the source is laid over what is there: its alpha is 0x80 / 255, about 0.502,
    // so red becomes about 128 and the blue below keeps about 127, while the result stays opaque.
    dst2.copyPixels(src, src.rect(), Point(1, 1), nullptr, Point(), true);
    uint32_t p = dst2.getPixel32(1, 1);
    EXPECT_EQ(p >> 24, 0xFFu);
    EXPECT_NEAR(int((p >> 16) & 0xFF), 128, 2);
    EXPECT_NEAR(int(p & 0xFF), 127, 2);
}

TEST_F(BitmapDataTest, DrawRendersShapesAlphaColourTransformAndMatrix) {
    auto root = std::make_shared<Sprite>();
    root->addChild(rect(0xFF0000, 0, 0, 10, 10));
    auto half = root->add(rect(0x0000FF, 10, 0, 10, 10));
    half->setAlpha(0.5);
    BitmapData out(40, 20, true, 0);
    out.draw(*root);
    EXPECT_EQ(out.getPixel32(5, 5), 0xFFFF0000u);
    EXPECT_EQ(out.getPixel32(15, 5) >> 24, 128u);
    EXPECT_EQ(out.getPixel32(25, 5), 0u);

    BitmapData scaled(40, 20, false, 0xFFFFFFFF);
    Matrix m;
    m.scale(2, 2);
    ColorTransform tint;
    // The tint replaces the colour but leaves alpha alone. At scale 2, pixel (35, 15) falls in the
    // half-transparent square: white under alpha 128 keeps 127 (0x7F) in red and blue, and green
    // stays full.
    tint.setColor(0x00FF00);
    scaled.draw(*root, m, &tint);
    EXPECT_EQ(scaled.getPixel32(15, 15), 0xFF00FF00u);  // inside the scaled red square, tinted
    EXPECT_EQ(scaled.getPixel32(35, 15), 0xFF7FFF7Fu);  // half-alpha square over white
}

// The rasteriser keeps coverage from row to row and blends a run of one
// colour once: each pixel must still come out as it does drawn on its own
// (through a window of one row or one column), and a fill over a picture
// must blend with each pixel under it.
TEST_F(BitmapDataTest, EveryPixelOfAShapeIsAsDrawnAloneAndBlendsWithWhatIsUnderIt) {
    using Draw = std::function<void(Graphics&)>;
    // Fractional edges give partly covered pixels, the circle changes its span from row to row,
    // and the star's crossing lines give several spans in one row.
    const std::vector<std::pair<const char*, Draw>> shapes = {
        {"outline",
         [](Graphics& g) {
             g.lineStyle(3, 0x00FF00, 0.7);
             g.drawRect(1.5, 2.25, 37, 30);
         }},
        {"translucent fill",
         [](Graphics& g) {
             g.beginFill(0x3366FF, 0.4);
             g.drawRect(0.3, 0.6, 35.2, 28.7);
             g.endFill();
         }},
        {"circle",
         [](Graphics& g) {
             g.beginFill(0xFF8800);
             g.drawCircle(20, 17, 14.5);
             g.endFill();
         }},
        {"crossed star",
         [](Graphics& g) {
             g.beginFill(0x8800FF, 0.9);
             g.moveTo(20, 0);
             g.lineTo(32, 34);
             g.lineTo(1, 12);
             g.lineTo(39, 12);
             g.lineTo(8, 34);
             g.lineTo(20, 0);
             g.endFill();
         }},
    };
    constexpr int W = 44, H = 40;
    auto shape = [](const Draw& d) {
        auto s = std::make_shared<Shape>();
        d(s->graphics());
        return s;
    };
    // The bitmap keeps its full size and only the writes are limited, so a pixel has the same
    // coordinates here as in the whole picture. The window's right and bottom edges are exclusive:
    // {0, y, W, y + 1} is a single row.
    auto drawThrough = [](const DisplayObject& o, const PixelRect& window) {
        BitmapData out(W, H, true, 0);
        RenderTarget target(out, nullptr, false);
        target.setWriteWindow(window);
        target.drawTree(o, Matrix(), ColorTransform());
        return out;
    };
    for (const auto& [name, draw] : shapes) {
        SCOPED_TRACE(name);
        const auto s = shape(draw);
        BitmapData whole(W, H, true, 0);
        whole.draw(*s);
        // Differences are counted and checked once per shape, so a broken rasteriser gives one
        // failure instead of one for each pixel.
        int differing = 0, drawn = 0;
        for (int y = 0; y < H; ++y) {
            const BitmapData row = drawThrough(*s, {0, y, W, y + 1});
            for (int x = 0; x < W; ++x) {
                differing += row.getPixel32(x, y) != whole.getPixel32(x, y);
                drawn += whole.getPixel32(x, y) != 0;
            }
        }
        for (int x = 0; x < W; ++x) {
            const BitmapData column = drawThrough(*s, {x, 0, x + 1, H});
            for (int y = 0; y < H; ++y) differing += column.getPixel32(x, y) != whole.getPixel32(x, y);
        }
        // Without this, a shape that drew nothing at all would pass, since blank equals blank.
        EXPECT_GT(drawn, 300);
        EXPECT_EQ(differing, 0);
    }
    // A translucent fill over columns of two colours blends with each.
    const auto fill = shape(shapes[1].second);
    // The plain red and blue bitmaps give the right answer for each kind of column. If a run were
    // blended once with its first pixel and then repeated, every second column of the striped one
    // would come out wrong.
    BitmapData striped(W, H, false, 0xFF000000), red(W, H, false, 0xFFFF0000), blue(W, H, false, 0xFF0000FF);
    for (int x = 0; x < W; ++x) striped.fillRect(Rectangle(x, 0, 1, H), x % 2 ? 0xFF0000FF : 0xFFFF0000);
    striped.draw(*fill);
    red.draw(*fill);
    blue.draw(*fill);
    for (int x = 0; x < W; ++x)
        EXPECT_EQ(striped.getPixel32(x, 10), (x % 2 ? blue : red).getPixel32(x, 10)) << "column " << x;
}

TEST_F(BitmapDataTest, DrawHonoursMasksAndHiddenObjects) {
    auto root = std::make_shared<Sprite>();
    auto content = root->add(rect(0xFF0000, 0, 0, 20, 20));
    // The mask is black and added after the content, so it would cover the left half if it were
    // painted. The hidden green square would cover everything.
    auto maskShape = root->add(rect(0x000000, 0, 0, 10, 20));
    content->setMask(maskShape);
    auto hidden = root->add(rect(0x00FF00, 0, 0, 20, 20));
    hidden->setVisible(false);
    BitmapData out(20, 20, true, 0);
    out.draw(*root);
    EXPECT_EQ(out.getPixel32(5, 5), 0xFFFF0000u);
    EXPECT_EQ(out.getPixel32(15, 5), 0u);  // masked off, and the mask itself is not drawn
}

TEST_F(BitmapDataTest, DrawsBitmapsAndText) {
    auto img = std::make_shared<BitmapData>(2, 2, true, 0xFF00FF00);
    auto root = std::make_shared<Sprite>();
    auto b = root->add(std::make_shared<Bitmap>(img));
    b->setX(3);
    // Two pixels at double width starting from x = 3 cover columns 3 to 6, so column 6 is the last
    // one painted and 7 stays empty.
    b->setScaleX(2);
    Font::setFontsDir(QRX_ASSETS_DIR "/fonts");
    auto t = root->add(std::make_shared<TextField>());
    TextFormat f("_sans", 20.0, 0x000000u);
    t->setDefaultTextFormat(f);
    t->setText("W");
    t->setY(10);
    BitmapData out(40, 40, true, 0);
    out.draw(*root);
    EXPECT_EQ(out.getPixel32(6, 1), 0xFF00FF00u);
    EXPECT_EQ(out.getPixel32(7, 1), 0u);
    // Some dark, opaque glyph pixels inside the text box.
    Rectangle ink = out.getColorBoundsRect(0xFFFFFFFFu, 0xFF000000u);
    EXPECT_GT(ink.width, 5);
    EXPECT_GE(ink.y, 10);
}

TEST_F(BitmapDataTest, BlurSpreadsAndHitTestIsPixelExact) {
    BitmapData b(5, 5, true, 0);
    b.setPixel32(2, 2, 0xFFFFFFFF);
    b.blur3x3();
    EXPECT_EQ(b.getPixel32(2, 2) >> 24, 28u);  // 255 / 9
    EXPECT_EQ(b.getPixel32(1, 1) >> 24, 28u);
    EXPECT_EQ(b.getPixel32(0, 0), 0u);
    // Colour is averaged by alpha: the neighbours fade to alpha 28 but stay white.
    EXPECT_EQ(b.getPixel32(1, 1) & 0xFFFFFF, 0xFFFFFFu);  // no darkening from transparent neighbours

    BitmapData h(4, 4, true, 0);
    h.setPixel32(3, 3, 0xFF000000);
    // The first point is where the bitmap's corner lies, so (13, 13) tests pixel (3, 3), the only
    // one set, and (12, 13) tests the empty pixel (2, 3).
    EXPECT_TRUE(h.hitTest(Point(10, 10), 1, Point(13, 13)));
    EXPECT_FALSE(h.hitTest(Point(10, 10), 1, Point(12, 13)));
    BitmapData other(2, 2, true, 0xFF000000);
    // Placed at (3, 3) the 2x2 bitmap overlaps the set pixel; at (0, 0) it ends at 1 and misses
    // it.
    EXPECT_TRUE(h.hitTest(Point(0, 0), 1, other, Point(3, 3)));
    EXPECT_FALSE(h.hitTest(Point(0, 0), 1, other, Point(0, 0)));
}

TEST_F(BitmapDataTest, PngRoundTripIsExactAndJpegIsClose) {
    BitmapData b(16, 8, true, 0);
    for (int y = 0; y < 8; ++y) {
        // Alpha runs from 0 to 240 across the columns, so fully transparent and translucent pixels
        // are part of the comparison, which is made with what the bitmap holds, not with the
        // values passed in here.
        for (int x = 0; x < 16; ++x) b.setPixel32(x, y, (uint32_t(x * 16) << 24) | (uint32_t(y * 30) << 8) | 0x40);
    }
    auto png = BitmapData::decode(b.encodePNG());
    ASSERT_TRUE(png.ok()) << png.error().message;
    ASSERT_EQ(png.value()->width(), 16);
    EXPECT_TRUE(png.value()->transparent());
    for (int i = 0; i < 16 * 8; ++i) EXPECT_EQ(png.value()->data()[i], b.data()[i]);

    // JPEG is lossy and has no alpha channel, so one flat colour keeps the error small and the
    // decoded picture must be opaque.
    BitmapData flat(16, 16, false, 0xFF3366CC);
    auto jpg = BitmapData::decode(flat.encodeJPEG(90));
    ASSERT_TRUE(jpg.ok()) << jpg.error().message;
    EXPECT_FALSE(jpg.value()->transparent());
    uint32_t p = jpg.value()->getPixel32(8, 8);
    EXPECT_EQ(p >> 24, 0xFFu);
    EXPECT_NEAR(int((p >> 16) & 0xFF), 0x33, 4);
    EXPECT_NEAR(int(p & 0xFF), 0xCC, 4);
}

TEST_F(BitmapDataTest, CorruptImagesAreFailedResults) {
    BitmapData b(8, 8, true, 0xFFFF0000);
    auto png = b.encodePNG();
    auto cut = std::vector<unsigned char>(png.begin(), png.begin() + png.size() / 2);
    EXPECT_FALSE(BitmapData::decode(cut).ok());
    auto jpg = b.encodeJPEG();
    jpg.resize(jpg.size() / 3);
    // A truncated JPEG either fails or decodes what it has; it must not crash.
    (void)BitmapData::decode(jpg);
    EXPECT_FALSE(BitmapData::decode(std::vector<unsigned char>{'G', 'I', 'F', '8', '9', 'a'}).ok());
}

TEST_F(BitmapDataTest, DecodeRefusesImagesWiderOrTallerThanTheCallersLimit) {
    // One long side at a time, so width and height are each checked alone. The limit is inclusive:
    // 40 passes and 39 refuses.
    for (auto [w, h] : {std::pair{40, 2}, std::pair{2, 40}}) {
        BitmapData b(w, h, false, 0xFF00FF00);
        for (const auto& bytes : {b.encodePNG(), b.encodeJPEG()}) {
            EXPECT_TRUE(BitmapData::decode(bytes).ok());
            EXPECT_TRUE(BitmapData::decode(bytes, 40).ok());
            EXPECT_FALSE(BitmapData::decode(bytes, 39).ok()) << w << "x" << h;
        }
    }
}

// A picture over the caller's limit is refused from its header, before its
// pixels take any memory: with the address space capped well below their
// size, the refusal still comes back as a failed result (a decode before the
// check dies allocating them).
TEST_F(BitmapDataTest, AnOversizedPictureIsRefusedBeforeItsPixelsAreAllocated) {
    BitmapData big(3000, 3000, false, 0xFF336699);  // 36 MB of pixels
    for (const auto& bytes : {big.encodePNG(), big.encodeJPEG()}) {
        // The picture decodes without a limit, so a refusal in the child can only come from the
        // limit or from lack of memory.
        ASSERT_TRUE(BitmapData::decode(bytes).ok());  // a valid picture
        // The cap on address space is set in a child, because it would also starve the test
        // process and every test after it.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            long pages = 0;
            std::ifstream("/proc/self/statm") >> pages;
            // The first number in statm is the process's size in pages. The cap leaves 16 MiB on
            // top of that, less than half of what 3000 * 3000 pixels of 4 bytes need.
            const rlim_t cap = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (16u << 20);
            const rlimit limit{cap, cap};
            if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(2);
            // _exit skips the exit handlers and buffered output copied from the parent. Code 0
            // means refused, 1 wrongly accepted and 2 that the cap could not be set.
            _exit(BitmapData::decode(bytes, 40).ok() ? 1 : 0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // A child killed by a signal has not exited normally, so a crash or abort on a failed
        // allocation counts as a failure too.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
}

}  // namespace
