/*
 * Holds and edits a buffer of ARGB pixels: single pixels, fills, block copies, drawing, colour
 * changes, blur, hit tests and loading from a file. Pixel storage may be shared between bitmaps,
 * so writers get their span from ownPixels(), which copies shared storage first, while readers use
 * pixels(). Writers finish with markChanged(), which gives the buffer a new revision. Opaque
 * buffers need their alpha forced back to 0xFF after any step that could lower it. Drawing is
 * handed to a RenderTarget set up over this buffer.
 */
#include "platform/display/BitmapData.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ProgrammingError.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/PixelOps.h"
#include "platform/display/RenderTarget.h"
#include "platform/io/File.h"

namespace platform {

namespace {
constexpr int kMaxSide = 8191;

struct IRect {
    int x0, y0, x1, y1;
};
// Turns a rectangle into half-open pixel ranges inside a w by h buffer. Both edges are floored, so
// x 1.5 with width 2 covers columns 1 and 2 (floor of 3.5 is the end, 3). A negative width or
// height gives an empty range, not a reversed one.
IRect clipRect(const Rectangle& r, int w, int h) {
    int x0 = std::clamp(static_cast<int>(std::floor(r.x)), 0, w);
    int y0 = std::clamp(static_cast<int>(std::floor(r.y)), 0, h);
    int x1 = std::clamp(static_cast<int>(std::floor(r.x + r.width)), 0, w);
    int y1 = std::clamp(static_cast<int>(std::floor(r.y + r.height)), 0, h);
    return {x0, y0, std::max(x0, x1), std::max(y0, y1)};
}
}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillColor)
    : m_w(std::clamp(width, 0, kMaxSide)),
      m_h(std::clamp(height, 0, kMaxSide)),
      m_transparent(transparent),
      m_revision(DisplayObject::newContentStamp()) {
    if (!m_transparent) fillColor |= 0xFF000000u;
    m_px = std::make_shared<SharedPixels>(PixelStore(size_t(m_w) * m_h, fillColor));
}

BitmapData::BitmapData(int width, int height, bool transparent, PixelStore argb)
    : m_w(width), m_h(height), m_transparent(transparent), m_revision(DisplayObject::newContentStamp()) {
    // Sizes are refused here, not clamped, because the rows are already laid out for the given
    // width; a changed width would shift every row in the index y * width + x.
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide ||
        argb.size() != size_t(width) * size_t(height))
        throw ProgrammingError("bitmap pixels do not match their size");
    m_px = std::make_shared<SharedPixels>(std::move(argb));
}

BitmapData::BitmapData(int width, int height, bool transparent, std::shared_ptr<SharedPixels> pixels)
    : m_w(width),
      m_h(height),
      m_transparent(transparent),
      m_px(std::move(pixels)),
      m_revision(DisplayObject::newContentStamp()) {
    // The check reads m_px because the parameter has been moved from by now, and the null test
    // must come before size().
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide || !m_px ||
        m_px->size() != size_t(width) * size_t(height))
        throw ProgrammingError("bitmap pixels do not match their size");
}

// Copy on write: while anyone else holds m_px, the pixels are copied and this bitmap moves to the
// copy. A span taken earlier from pixels() still views the old buffer, so take the writing span
// first and read through it.
std::span<uint32_t> BitmapData::ownPixels() {
    if (m_px.use_count() > 1) {
        const auto shared = pixels();
        m_px = std::make_shared<SharedPixels>(PixelStore(shared.begin(), shared.end()));
    }
    return m_px->pixels();
}

// Call this after writing through data() as well, since handing out the pointer does not change
// the revision.
void BitmapData::markChanged() {
    m_revision = DisplayObject::newContentStamp();
    DisplayObject::touchDisplay();
}

uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_w || y >= m_h) return 0;
    return pixels()[size_t(y) * m_w + x];
}

void BitmapData::setPixel(int x, int y, uint32_t rgb) {
    if (x < 0 || y < 0 || x >= m_w || y >= m_h) return;
    uint32_t& p = ownPixels()[size_t(y) * m_w + x];
    // The old alpha stays and the top byte of rgb is ignored, so an opaque buffer needs no
    // correction here.
    p = (p & 0xFF000000u) | (rgb & 0xFFFFFF);
    markChanged();
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= m_w || y >= m_h) return;
    ownPixels()[size_t(y) * m_w + x] = m_transparent ? argb : (argb | 0xFF000000u);
    markChanged();
}

void BitmapData::fillRect(const Rectangle& r, uint32_t argb) {
    if (!m_transparent) argb |= 0xFF000000u;
    IRect c = clipRect(r, m_w, m_h);
    const auto px = ownPixels();
    for (int y = c.y0; y < c.y1; ++y) std::fill_n(&px[size_t(y) * m_w + c.x0], c.x1 - c.x0, argb);
    markChanged();
}

void BitmapData::copyPixels(const BitmapData& src, const Rectangle& sourceRect, const Point& destPoint,
                            const BitmapData* alphaBitmap, const Point& alphaPoint, bool mergeAlpha) {
    int sx0 = static_cast<int>(std::floor(sourceRect.x)), sy0 = static_cast<int>(std::floor(sourceRect.y));
    int w = static_cast<int>(std::floor(sourceRect.width)), h = static_cast<int>(std::floor(sourceRect.height));
    int dx0 = static_cast<int>(std::floor(destPoint.x)), dy0 = static_cast<int>(std::floor(destPoint.y));
    // Work on a copy when source and destination are one buffer (the same
    // bitmap, or two that still share their pixels).
    const auto px = ownPixels();
    PixelStore tmp;
    // This must come after ownPixels(): if the two bitmaps shared storage, this one has just moved
    // to its own copy and src still reads the old pixels. Only a copy onto itself needs tmp, or
    // overlapping blocks would read pixels already overwritten.
    const uint32_t* sp = src.pixels().data();
    if (&src == this) {
        tmp.assign(px.begin(), px.end());
        sp = tmp.data();
    }
    for (int j = 0; j < h; ++j) {
        int sy = sy0 + j, dy = dy0 + j;
        // Clipping is done per row and per pixel, so a block partly outside either buffer keeps
        // its alignment and just loses the outside part.
        if (sy < 0 || sy >= src.m_h || dy < 0 || dy >= m_h) continue;
        for (int i = 0; i < w; ++i) {
            int sx = sx0 + i, dx = dx0 + i;
            if (sx < 0 || sx >= src.m_w || dx < 0 || dx >= m_w) continue;
            uint32_t p = sp[size_t(sy) * src.m_w + sx];
            if (!src.m_transparent) p |= 0xFF000000u;
            if (alphaBitmap) {
                // Outside the alpha bitmap getPixel32 gives 0, which makes the source pixel fully
                // clear.
                uint32_t am =
                    alphaBitmap->getPixel32(static_cast<int>(alphaPoint.x) + i, static_cast<int>(alphaPoint.y) + j) >>
                    24;
                // The two alphas multiply on a 0..255 scale, rounded down: 128 with 128 gives
                // 16384 / 255 = 64.
                p = (((p >> 24) * am / 255) << 24) | (p & 0xFFFFFF);
            }
            uint32_t& d = px[size_t(dy) * m_w + dx];
            // An alpha bitmap brings blending with it, even when mergeAlpha is false; otherwise
            // the pixel replaces the old one, alpha included.
            if (mergeAlpha || alphaBitmap) {
                pixel::blendOver(d, p);
            } else {
                d = p;
            }
            if (!m_transparent) d |= 0xFF000000u;
        }
    }
    markChanged();
}

void BitmapData::draw(const DisplayObject& source, const Matrix& matrix, const ColorTransform* ct,
                      const Rectangle* clip, bool smoothing) {
    RenderTarget t(*this, clip, smoothing);
    t.drawTree(source, matrix, ct ? *ct : ColorTransform());
    if (!m_transparent) {
        // Restores full alpha over the whole buffer, not just inside the clip.
        for (auto& p : ownPixels()) p |= 0xFF000000u;
    }
    markChanged();
}

void BitmapData::drawBitmap(const BitmapData& source, const Matrix& matrix, const ColorTransform* ct,
                            const Rectangle* clip, bool smoothing) {
    RenderTarget t(*this, clip, smoothing);
    // Same steps as draw(), with one bitmap in place of a display tree.
    t.drawBitmapAt(source, matrix, ct ? *ct : ColorTransform());
    if (!m_transparent) {
        for (auto& p : ownPixels()) p |= 0xFF000000u;
    }
    markChanged();
}

void BitmapData::colorTransform(const Rectangle& r, const ColorTransform& ct) {
    IRect c = clipRect(r, m_w, m_h);
    const auto px = ownPixels();
    for (int y = c.y0; y < c.y1; ++y) {
        for (int x = c.x0; x < c.x1; ++x) {
            uint32_t& p = px[size_t(y) * m_w + x];
            p = ct.apply(p);
            // The transform may change alpha too, so an opaque buffer is corrected pixel by pixel.
            if (!m_transparent) p |= 0xFF000000u;
        }
    }
    markChanged();
}

void BitmapData::blur3x3() {
    if (m_w == 0 || m_h == 0) return;
    const auto in = pixels();
    // Results go to a separate buffer because each pixel needs its neighbours as they were before
    // the pass.
    PixelStore out(in.size(), 0);
    for (int y = 0; y < m_h; ++y) {
        for (int x = 0; x < m_w; ++x) {
            // Alpha-weighted average of the 3x3 neighbourhood (edges clamp).
            uint32_t a = 0, r = 0, g = 0, b = 0;
            for (int j = -1; j <= 1; ++j) {
                int yy = std::clamp(y + j, 0, m_h - 1);
                for (int i = -1; i <= 1; ++i) {
                    int xx = std::clamp(x + i, 0, m_w - 1);
                    uint32_t p = in[size_t(yy) * m_w + xx];
                    uint32_t pa = p >> 24;
                    a += pa;
                    // Weighting by alpha keeps the colour of clear pixels from bleeding in. The
                    // largest sum, 9 * 255 * 255 = 585225, fits easily in 32 bits.
                    r += pa * ((p >> 16) & 0xFF);
                    g += pa * ((p >> 8) & 0xFF);
                    b += pa * (p & 0xFF);
                }
            }
            uint32_t o = 0;
            // Alpha is averaged over nine pixels, colour over the summed alpha, both rounded. One
            // opaque red pixel among eight clear ones gives alpha (255 + 4) / 9 = 28 and red still
            // 255. When a is 0 the pixel stays 0, which avoids dividing by zero.
            if (a > 0) o = ((a + 4) / 9 << 24) | ((r + a / 2) / a << 16) | ((g + a / 2) / a << 8) | (b + a / 2) / a;
            out[size_t(y) * m_w + x] = o;
        }
    }
    // A fresh buffer: whoever shared the old pixels keeps them.
    m_px = std::make_shared<SharedPixels>(std::move(out));
    if (!m_transparent) {
        for (auto& p : ownPixels()) p |= 0xFF000000u;
    }
    markChanged();
}

void BitmapData::applyFilter(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                             const BitmapFilter& filter) {
    // The work buffer is transparent and starts clear, so parts of sourceRect outside the source
    // stay clear. It also lets source be this very bitmap.
    BitmapData work(static_cast<int>(sourceRect.width), static_cast<int>(sourceRect.height), true, 0);
    work.copyPixels(source, sourceRect, Point());
    if (auto* blur = dynamic_cast<const BlurFilter*>(&filter)) {
        // Each 3x3 pass spreads one pixel; repeat for the requested radius.
        int passes = std::max(1, static_cast<int>(std::lround(std::max(blur->blurX, blur->blurY) / 2)));
        // The larger radius serves both axes: blurX 4, blurY 6 and quality 2 give 3 * 2 = 6
        // passes. With both radii at 0 no pass runs.
        passes *= std::max(1, blur->quality);
        if (blur->blurX > 0 || blur->blurY > 0) {
            for (int i = 0; i < passes; ++i) work.blur3x3();
        }
    }
    // Copied without merging, so clear result pixels also replace what was at the destination.
    copyPixels(work, work.rect(), destPoint);
}

bool BitmapData::hitTest(const Point& firstPoint, uint32_t threshold, const Point& p) const {
    // Floor, not a plain cast: -0.5 must become -1 and miss, where a cast would give 0 and hit the
    // first column.
    int x = static_cast<int>(std::floor(p.x - firstPoint.x)), y = static_cast<int>(std::floor(p.y - firstPoint.y));
    if (x < 0 || y < 0 || x >= m_w || y >= m_h) return false;
    return (pixels()[size_t(y) * m_w + x] >> 24) >= threshold;
}

bool BitmapData::hitTest(const Point& firstPoint, uint32_t threshold, const BitmapData& other, const Point& secondPoint,
                         uint32_t secondThreshold) const {
    // ox and oy place the other buffer in this one's coordinates, and only the overlap is scanned.
    // With this buffer 10 wide, the other 8 wide and ox 6, columns 6 to 9 here meet columns 0 to 3
    // there.
    int ox = static_cast<int>(std::floor(secondPoint.x - firstPoint.x));
    int oy = static_cast<int>(std::floor(secondPoint.y - firstPoint.y));
    int x0 = std::max(0, ox), y0 = std::max(0, oy);
    int x1 = std::min(m_w, ox + other.m_w), y1 = std::min(m_h, oy + other.m_h);
    if (x0 >= x1 || y0 >= y1) return false;
    const auto px = pixels(), otherPx = other.pixels();
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if ((px[size_t(y) * m_w + x] >> 24) >= threshold &&
                (otherPx[size_t(y - oy) * other.m_w + (x - ox)] >> 24) >= secondThreshold) {
                return true;
            }
        }
    }
    return false;
}

Rectangle BitmapData::getColorBoundsRect(uint32_t mask, uint32_t color, bool findColor) const {
    // The box starts inside out so the first matching pixel sets all four sides; r still at -1
    // afterwards means nothing matched.
    int l = m_w, t = m_h, r = -1, b = -1;
    const auto px = pixels();
    for (int y = 0; y < m_h; ++y) {
        for (int x = 0; x < m_w; ++x) {
            bool match = (px[size_t(y) * m_w + x] & mask) == color;
            if (match == findColor) {
                l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
            }
        }
    }
    if (r < 0) return {};
    // l and r are both inside the box, hence the + 1: a single match at (3, 5) gives a 1 x 1
    // rectangle there.
    return {double(l), double(t), double(r - l + 1), double(b - t + 1)};
}

void BitmapData::dispose() {
    m_w = m_h = 0;
    // A new empty store replaces the old one, so copies and textures that shared the pixels keep
    // them, and m_px stays non-null. With both sides 0, getPixel32 and the pixel setters turn down
    // every coordinate.
    m_px = std::make_shared<SharedPixels>();
    markChanged();
}

Result<std::shared_ptr<BitmapData>> BitmapData::loadFile(const std::string& path, ImageOrigin origin) {
    auto bytes = readFileBytes(path);
    if (!bytes) return Result<std::shared_ptr<BitmapData>>::fail("cannot open " + path);
    // Kept with the bitmap while its pixels may still be encoded.
    return decode(SharedBytes::of(std::move(bytes).value()), MAX_DECODE_SIDE, origin);
}

}  // namespace platform
