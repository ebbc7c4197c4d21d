#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/codec/Bytes.h"
#include "platform/core/PixelStore.h"
#include "platform/core/Result.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/Matrix.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

namespace platform {

class DisplayObject;
class BitmapFilter;

/// Where encoded image bytes come from: our own application package (read
/// from the application folder), or anywhere else (downloads, user pictures,
/// files the user names).
enum class ImageOrigin { Outside, Package };

/// A pixel buffer of 32-bit ARGB, stored straight (not premultiplied) as
/// 0xAARRGGBB words, row-major, top row first. An opaque buffer keeps every
/// alpha at 0xFF. Coordinates outside the buffer are ignored on write and
/// read as 0.
class BitmapData {
public:
    /// Sizes are clamped to 0..8191 (the runtime's limit); `fillColor` is ARGB.
    BitmapData(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);
    /// Over pixels made elsewhere (a decoder's rows), kept as they are:
    /// `argb` must hold width*height words, each side 0..8191, every one
    /// written (a store sized without a value is not zeroed).
    BitmapData(int width, int height, bool transparent, PixelStore argb);
    /// Over pixels that may still be encoded (`SharedPixels`): width*height
    /// words, decoded when first read or written.
    BitmapData(int width, int height, bool transparent, std::shared_ptr<SharedPixels> pixels);
    virtual ~BitmapData() = default;
    BitmapData(const BitmapData&) = default;
    BitmapData& operator=(const BitmapData&) = default;

    int width() const { return m_w; }
    int height() const { return m_h; }
    bool transparent() const { return m_transparent; }
    Rectangle rect() const { return {0, 0, double(m_w), double(m_h)}; }
    /// Straight ARGB words, width()*height().
    const uint32_t* data() const { return std::as_const(*m_px).data(); }
    /// The same for writing: pixels a texture or a copy still shares are
    /// first copied, so what they show never changes under them.
    uint32_t* data() { return ownPixels().data(); }
    /// The pixels as they are now, for a texture to keep without a copy (or
    /// a decode: pixels still encoded stay so until someone reads them); the
    /// bitmap's next write goes to a copy of its own.
    std::shared_ptr<const SharedPixels> sharedPixels() const { return m_px; }
    /// Changes on every change of the pixels (for texture upload caches and
    /// the window's kept raster): a content stamp (DisplayObject::newContentStamp),
    /// so two bitmaps share a revision only while one is an unchanged copy of the other.
    uint64_t revision() const { return m_revision; }
    void markChanged();

    uint32_t getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }
    uint32_t getPixel32(int x, int y) const;
    void setPixel(int x, int y, uint32_t rgb);
    void setPixel32(int x, int y, uint32_t argb);
    void fillRect(const Rectangle& r, uint32_t argb);
    /// Copies a block (no blending unless `mergeAlpha`); alphaBitmap, when given,
    /// multiplies the source alpha by its own at the same offset.
    void copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                    const BitmapData* alphaBitmap = nullptr, const Point& alphaPoint = Point(),
                    bool mergeAlpha = false);
    /// Renders `source` (and its children) through `matrix` onto this buffer,
    /// blending over what is there. Smoothing samples bitmaps bilinearly.
    void draw(const DisplayObject& source, const Matrix& matrix = Matrix(),
              const ColorTransform* colorTransform = nullptr, const Rectangle* clipRect = nullptr,
              bool smoothing = false);
    /// Draws another bitmap through `matrix` (blended).
    void drawBitmap(const BitmapData& source, const Matrix& matrix = Matrix(),
                    const ColorTransform* colorTransform = nullptr, const Rectangle* clipRect = nullptr,
                    bool smoothing = false);
    void colorTransform(const Rectangle& r, const ColorTransform& ct);
    /// Applies a filter from `source` (sourceRect) into this buffer at destPoint.
    /// Blur is applied (3x3 box passes, `quality` times); other filters copy.
    void applyFilter(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                     const BitmapFilter& filter);
    /// One 3x3 box blur pass over the whole buffer.
    void blur3x3();
    /// Pixel-exact hit test: any pixel of this buffer (placed at firstPoint)
    /// with alpha >= threshold at `point`.
    bool hitTest(const Point& firstPoint, uint32_t alphaThreshold, const Point& point) const;
    /// Against another buffer placed at secondPoint: overlapping pixels both at
    /// or above their thresholds.
    bool hitTest(const Point& firstPoint, uint32_t alphaThreshold, const BitmapData& other, const Point& secondPoint,
                 uint32_t secondAlphaThreshold = 1) const;
    /// The bounding box of pixels where (pixel & mask) == color (findColor) or != color.
    Rectangle getColorBoundsRect(uint32_t mask, uint32_t color, bool findColor = true) const;
    std::shared_ptr<BitmapData> clone() const { return std::make_shared<BitmapData>(*this); }
    /// Releases the pixels (the runtime's dispose); the size becomes 0 x 0.
    void dispose();

    /// PNG bytes of the buffer (with alpha when transparent).
    std::vector<unsigned char> encodePNG() const;
    /// JPEG bytes, quality 1..100.
    std::vector<unsigned char> encodeJPEG(int quality = 80) const;
    /// Decodes PNG or JPEG bytes (sniffed by signature). An image wider or
    /// taller than `maxSide` is refused from its header, before any pixel
    /// memory is taken. Art of our own package (`ImageOrigin::Package`) skips
    /// the PNG checksums; pictures from anywhere else keep them.
    static constexpr int MAX_DECODE_SIDE = 8191;
    static Result<std::shared_ptr<BitmapData>> decode(const unsigned char* bytes, size_t size,
                                                      int maxSide = MAX_DECODE_SIDE,
                                                      ImageOrigin origin = ImageOrigin::Outside);
    static Result<std::shared_ptr<BitmapData>> decode(const std::vector<unsigned char>& bytes,
                                                      int maxSide = MAX_DECODE_SIDE,
                                                      ImageOrigin origin = ImageOrigin::Outside) {
        return decode(bytes.data(), bytes.size(), maxSide, origin);
    }
    /// The same over bytes their owner keeps alive. Our own package's 8-bit
    /// RGBA art whose chunks and checksums all check out is left encoded
    /// with them: its pixels are inflated when first read or written (a
    /// stream that still fails then, which only a made-up file can do,
    /// leaves the picture clear and is reported).
    static Result<std::shared_ptr<BitmapData>> decode(const SharedBytes& bytes, int maxSide, ImageOrigin origin);
    /// Reads and decodes an image file; `origin` as for decode (Package only
    /// for files of the application package).
    static Result<std::shared_ptr<BitmapData>> loadFile(const std::string& path,
                                                        ImageOrigin origin = ImageOrigin::Outside);

private:
    /// The pixels to write: this bitmap's own (copied first while shared).
    std::span<uint32_t> ownPixels();
    /// The pixels to read.
    std::span<const uint32_t> pixels() const { return std::as_const(*m_px).pixels(); }

    int m_w;
    int m_h;
    bool m_transparent;
    /// Never null; shared with copies of this bitmap and with textures until
    /// a write (every write goes through ownPixels()).
    std::shared_ptr<SharedPixels> m_px;
    uint64_t m_revision = 0;
};

}  // namespace platform
