/*
 * Builds textures over shared pixel data and reads single pixels back. The pixel, colour and PNG
 * factories all end in the shared-pixels overload of fromPixels(), which makes a new root with its
 * own id; fromTexture() makes no root but points at its parent's. Both set the region first and
 * then call keepTexCoords(), which reads root and region.
 */
#include "platform/gpu/Texture.h"

#include <atomic>
#include <cmath>

#include "platform/gpu/PngCodec.h"

namespace platform::gpu {

uint64_t nextTextureId() {
    // Atomic, so threads calling at once get different ids; the first is 1, leaving 0 for a
    // TextureData that has not been given one.
    static std::atomic<uint64_t> next{1};
    return next++;
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, PixelStore argb) {
    // Negative sizes count as 0; the size_t cast comes before the product so that large sizes do
    // not overflow int.
    argb.resize(static_cast<size_t>(std::max(0, width)) * std::max(0, height), 0);
    return fromPixels(width, height, std::make_shared<const SharedPixels>(std::move(argb)));
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::shared_ptr<const SharedPixels> argb) {
    auto data = std::make_shared<TextureData>();
    data->width = std::max(0, width);
    data->height = std::max(0, height);
    const size_t n = static_cast<size_t>(data->width) * data->height;
    if (!argb || argb->size() != n) {
        // Not the size given: a copy of the right size (zeros past the end).
        PixelStore fitted;
        if (argb) fitted.assign(argb->pixels().begin(), argb->pixels().end());
        fitted.resize(n, 0);
        argb = std::make_shared<const SharedPixels>(std::move(fitted));
    }
    data->argb = std::move(argb);
    data->id = nextTextureId();
    auto t = std::make_shared<Texture>();
    t->m_root = std::move(data);
    t->m_region = {0, 0, static_cast<double>(t->m_root->width), static_cast<double>(t->m_root->height)};
    t->keepTexCoords();
    return t;
}

std::shared_ptr<Texture> Texture::fromColor(int width, int height, uint32_t argb) {
    return fromPixels(width, height, PixelStore(static_cast<size_t>(std::max(0, width)) * std::max(0, height), argb));
}

Result<std::shared_ptr<Texture>> Texture::fromPng(const std::string& bytes) {
    auto img = decodePng(bytes);
    if (!img) return img.error();
    return fromPixels(img->width, img->height, PixelStore(img->argb.begin(), img->argb.end()));
}

std::shared_ptr<Texture> Texture::fromTexture(const std::shared_ptr<Texture>& parent, const Rectangle& region,
                                              std::optional<Rectangle> frame) {
    auto t = std::make_shared<Texture>();
    t->m_root = parent->m_root;
    // The parent's own coordinates start at its region's corner (ignoring its
    // frame offset, as atlas regions are given in image pixels).
    Rectangle r{parent->m_region.x + region.x, parent->m_region.y + region.y, region.width, region.height};
    // A 20-wide region at x = 50 of a 64-wide parent keeps 14 columns. The frame below is stored
    // as given, not trimmed with it.
    t->m_region = r.intersection(parent->m_region);
    if (t->m_region.isEmpty()) t->m_region = {r.x, r.y, 0, 0};
    t->m_frame = frame;
    t->keepTexCoords();
    return t;
}

void Texture::keepTexCoords() {
    const double w = m_root->width, h = m_root->height;
    m_texCoords = TexCoords::of({m_region.x / w, m_region.y / h, m_region.width / w, m_region.height / h});
}

uint32_t Texture::getPixel(int x, int y) const {
    double fx = x, fy = y;
    // With a frame at (-1, -1), pixel (0, 0) maps to (-1, -1) and returns 0, while (1, 1) maps to
    // the region's corner.
    if (m_frame) {
        fx += m_frame->x;
        fy += m_frame->y;
    }
    if (fx < 0 || fy < 0 || fx >= m_region.width || fy >= m_region.height || !m_root) return 0;
    const int px = static_cast<int>(std::floor(m_region.x + fx)), py = static_cast<int>(std::floor(m_region.y + fy));
    if (px < 0 || py < 0 || px >= m_root->width || py >= m_root->height) return 0;
    return m_root->pixel(px, py);
}

}  // namespace platform::gpu
