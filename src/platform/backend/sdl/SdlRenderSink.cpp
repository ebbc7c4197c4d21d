#include "platform/backend/sdl/SdlRenderSink.h"

#include <cmath>

namespace platform {

namespace {
SDL_BlendMode sdlBlend(gpu::BlendMode m) {
    switch (m) {
        case gpu::BlendMode::Add:
            return SDL_BLENDMODE_ADD;
        case gpu::BlendMode::None:
            return SDL_BLENDMODE_NONE;
        default:
            return SDL_BLENDMODE_BLEND;
    }
}
}  // namespace

SdlRenderSink::SdlRenderSink(SDL_Renderer* renderer) : m_renderer(renderer) {
    m_verts.reserve(4 * 4096);
    m_indices.reserve(6 * 4096);
}

SdlRenderSink::~SdlRenderSink() { dropTextures(); }

void SdlRenderSink::dropTextures() {
    for (auto& [id, c] : m_textures) SDL_DestroyTexture(c.tex);
    m_textures.clear();
    m_batchTex = nullptr;
    m_verts.clear();
    m_indices.clear();
}

SDL_Texture* SdlRenderSink::textureFor(const gpu::TextureData& data, bool smoothing) {
    auto it = m_textures.find(data.id);
    if (it != m_textures.end() && it->second.version != data.version) {
        SDL_DestroyTexture(it->second.tex);
        m_textures.erase(it);
        it = m_textures.end();
    }
    if (it == m_textures.end()) {
        SDL_Texture* t =
            SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, data.width, data.height);
        if (!t) return nullptr;
        SDL_UpdateTexture(t, nullptr, data.argb.data(), data.width * 4);
        it = m_textures.emplace(data.id, Cached{t, data.version}).first;
    }
    SDL_SetTextureScaleMode(it->second.tex, smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return it->second.tex;
}

void SdlRenderSink::drawQuad(const gpu::DrawQuad& q) {
    if (m_clippedAway) return;
    SDL_Texture* tex = nullptr;
    if (q.texture) {
        if (q.texture->width <= 0 || q.texture->height <= 0) return;
        auto it = m_textures.find(q.texture->id);
        const bool sameAsBatch = it != m_textures.end() && it->second.tex == m_batchTex &&
                                 it->second.version == q.texture->version && m_batchSmooth == q.smoothing;
        if (sameAsBatch) {
            tex = m_batchTex;
        } else {
            flush();
            tex = textureFor(*q.texture, q.smoothing);
            if (!tex) return;
        }
    }
    const bool solid = tex == nullptr;
    if (!m_indices.empty() && (tex != m_batchTex || solid != m_batchSolid || q.blend != m_batchBlend ||
                               (!solid && q.smoothing != m_batchSmooth)))
        flush();
    m_batchTex = tex;
    m_batchSolid = solid;
    m_batchBlend = q.blend;
    m_batchSmooth = q.smoothing;
    const Uint8 r = (q.color >> 16) & 0xFF, g = (q.color >> 8) & 0xFF, b = q.color & 0xFF;
    const Uint8 a = static_cast<Uint8>(std::lround(std::clamp(q.alpha, 0.0f, 1.0f) * 255));
    const int base = static_cast<int>(m_verts.size());
    for (const auto& v : q.v) m_verts.push_back(SDL_Vertex{{v.x, v.y}, {r, g, b, a}, {v.u, v.v}});
    for (int i : {0, 1, 2, 1, 3, 2}) m_indices.push_back(base + i);
}

void SdlRenderSink::setClip(const std::optional<gpu::Rectangle>& clip) {
    flush();
    if (!clip) {
        m_clippedAway = false;
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    SDL_Rect r{static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(clip->y)),
               static_cast<int>(std::ceil(clip->right()) - std::floor(clip->x)),
               static_cast<int>(std::ceil(clip->bottom()) - std::floor(clip->y))};
    // SDL treats an empty clip rect as no clipping at all: drop quads instead.
    m_clippedAway = r.w <= 0 || r.h <= 0;
    if (!m_clippedAway) SDL_RenderSetClipRect(m_renderer, &r);
}

void SdlRenderSink::flush() {
    if (m_indices.empty()) return;
    if (m_batchTex)
        SDL_SetTextureBlendMode(m_batchTex, sdlBlend(m_batchBlend));
    else
        SDL_SetRenderDrawBlendMode(m_renderer, sdlBlend(m_batchBlend));
    SDL_RenderGeometry(m_renderer, m_batchTex, m_verts.data(), static_cast<int>(m_verts.size()), m_indices.data(),
                       static_cast<int>(m_indices.size()));
    ++m_calls;
    m_verts.clear();
    m_indices.clear();
}

}  // namespace platform
