#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/PixelStore.h"
#include "platform/core/Result.h"
#include "platform/gpu/Geometry.h"

namespace platform::gpu {

/// Pixels uploaded to the GPU: straight (not premultiplied) 0xAARRGGBB,
/// row-major. Kept in memory so a lost context can upload them again.
struct TextureData {
    int width = 0;
    int height = 0;
    /// width*height words, never null and never changed: a texture made from
    /// a bitmap shares the bitmap's pixels (the bitmap copies before writing),
    /// still encoded until first read when the bitmap's are.
    /// (A GPU font of a face draws each glyph into its empty slot of the page
    /// when first asked for it, and raises `version`.)
    std::shared_ptr<const SharedPixels> argb;
    /// Unique per upload source; renderers key their GPU copies on it.
    uint64_t id = 0;
    /// Raised when the pixels change so renderers upload again.
    uint64_t version = 0;
    uint32_t pixel(int x, int y) const { return argb->pixels()[static_cast<size_t>(y) * width + x]; }
};

/// Texture coordinates of a quad, 0..1 over the root texture: (u0, v0) at
/// the top-left corner, (u1, v1) at the bottom-right.
struct TexCoords {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    /// Of a rectangle in 0..1 units; the far edges are summed in double.
    static TexCoords of(const Rectangle& uv) {
        return {static_cast<float>(uv.x), static_cast<float>(uv.y), static_cast<float>(uv.right()),
                static_cast<float>(uv.bottom())};
    }
};

/// A texture or a sub-texture: a region of its root pixels, optionally
/// placed inside a larger frame (trimmed atlas regions).
class Texture {
public:
    /// A texture over `argb` (w*h straight ARGB pixels).
    static std::shared_ptr<Texture> fromPixels(int width, int height, PixelStore argb);
    /// A texture over pixels it shares, read-only (a bitmap's sharedPixels()):
    /// no copy (nor a decode) when they hold exactly w*h words.
    static std::shared_ptr<Texture> fromPixels(int width, int height, std::shared_ptr<const SharedPixels> argb);
    /// A texture of one colour.
    static std::shared_ptr<Texture> fromColor(int width, int height, uint32_t argb);
    /// Decodes PNG bytes; fails on anything that is not a readable PNG.
    static Result<std::shared_ptr<Texture>> fromPng(const std::string& bytes);
    /// A sub-texture: `region` in the parent's own coordinates (clipped to it);
    /// `frame`, when given, places the region at (-frame.x, -frame.y) inside a
    /// frame.width x frame.height box.
    static std::shared_ptr<Texture> fromTexture(const std::shared_ptr<Texture>& parent, const Rectangle& region,
                                                std::optional<Rectangle> frame = std::nullopt);

    /// Drawn size: the frame's when there is one, else the region's.
    double width() const { return m_frame ? m_frame->width : m_region.width; }
    double height() const { return m_frame ? m_frame->height : m_region.height; }
    /// Region in root pixels.
    const Rectangle& region() const { return m_region; }
    const std::optional<Rectangle>& frame() const { return m_frame; }
    const std::shared_ptr<TextureData>& root() const { return m_root; }
    /// The whole region in texture coordinates, worked out once: every quad
    /// that shows all of it draws with these.
    const TexCoords& texCoords() const { return m_texCoords; }
    /// Straight ARGB at (x, y) of this texture's frame; 0 outside the region.
    uint32_t getPixel(int x, int y) const;

private:
    std::shared_ptr<TextureData> m_root;
    Rectangle m_region;
    std::optional<Rectangle> m_frame;
    TexCoords m_texCoords;
    void keepTexCoords();
};

/// A process-unique id for a new TextureData.
uint64_t nextTextureId();

}  // namespace platform::gpu
