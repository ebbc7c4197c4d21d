/*
 * Records frames of quads and clips, compares them, and draws them through an SDL renderer.
 * FrameRecord stores calls in order; replay sends them to another sink, and addChanges pairs the
 * quads of two records to find the areas that differ. SdlRenderSink sorts incoming quads by shape:
 * right-angled ones go to drawRect at once, skewed ones collect in a vertex batch until flush.
 * Both paths share the texture cache behind textureFor, and drawRect and setClip flush first so
 * that quads reach SDL in the order they came.
 */
#include "platform/backend/sdl/SdlRenderSink.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Modes other than Add and None, Auto and Normal among them, come out as plain alpha blending.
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

void FrameRecord::drawQuad(const gpu::DrawQuad& q) {
    Op op;
    op.quad = q;
    if (q.texture) {
        // Copied now because the texture may get new pixels and a new version after this frame; a
        // later comparison needs the version that was drawn.
        op.textureId = q.texture->id;
        op.textureVersion = q.texture->version;
    }
    m_ops.push_back(op);
}

void FrameRecord::drawQuads(const gpu::DrawQuad* quads, size_t count) {
    for (size_t i = 0; i < count; ++i) drawQuad(quads[i]);
}

void FrameRecord::setClip(const std::optional<gpu::Rectangle>& clip) {
    Op op;
    op.isClip = true;
    op.clip = clip;
    m_ops.push_back(op);
}

void FrameRecord::replay(gpu::RenderSink& sink) const {
    for (const Op& op : m_ops) {
        if (op.isClip)
            sink.setClip(op.clip);
        else
            sink.drawQuad(op.quad);
    }
    // Pushes out whatever the sink still holds in a batch, so the whole frame is submitted on
    // return.
    sink.flush();
}

namespace {

/// A quad of a record with the clip it is drawn under.
struct ClippedQuad {
    const gpu::DrawQuad* quad;
    const std::optional<gpu::Rectangle>* clip;
    // Index into the record's ops, so that whole ops can be compared, texture version included.
    size_t op;
};

// Drops the clip ops and gives each quad the clip last set before it. The results point into ops,
// so they hold only while that vector stays unchanged.
std::vector<ClippedQuad> clippedQuads(const std::vector<FrameRecord::Op>& ops) {
    std::vector<ClippedQuad> out;
    out.reserve(ops.size());
    // Static, because the returned quads that come before the first clip op keep pointing at it.
    static const std::optional<gpu::Rectangle> kNone;
    const std::optional<gpu::Rectangle>* clip = &kNone;
    for (size_t i = 0; i < ops.size(); ++i) {
        if (ops[i].isClip)
            clip = &ops[i].clip;
        else
            out.push_back({&ops[i].quad, clip, i});
    }
    return out;
}

/// The pixels whose centres the quad may cover (as the software renderer samples), within its clip.
PixelRect pixelsOf(const ClippedQuad& q, int width, int height) {
    float x0 = q.quad->v[0].x, x1 = x0, y0 = q.quad->v[0].y, y1 = y0;
    for (const auto& v : q.quad->v) {
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    }
    // Rounds outwards so that partly covered pixels count: a quad from x 10.2 to 20.5 gives 10 to
    // 21.
    PixelRect r{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), static_cast<int>(std::ceil(x1)),
                static_cast<int>(std::ceil(y1))};
    r = r.intersection({0, 0, width, height});
    if (const auto& c = *q.clip)
        r = r.intersection({static_cast<int>(std::floor(c->x)), static_cast<int>(std::floor(c->y)),
                            static_cast<int>(std::ceil(c->right())), static_cast<int>(std::ceil(c->bottom()))});
    return r;
}

}  // namespace

void FrameRecord::addChanges(const FrameRecord& last, int width, int height, std::vector<PixelRect>& out) const {
    const auto now = clippedQuads(m_ops), before = clippedQuads(last.m_ops);
    auto same = [&](const ClippedQuad& a, const ClippedQuad& b) {
        // The clip is compared too, so a quad that stayed the same under a clip that moved counts
        // as changed.
        return m_ops[a.op] == last.m_ops[b.op] && *a.clip == *b.clip;
    };
    auto add = [&](const ClippedQuad& q, int w, int h) {
        const PixelRect r = pixelsOf(q, w, h);
        if (!r.empty()) out.push_back(r);
    };
    // A pixel outside every quad marked meets the same quads, in the same
    // order, in both frames. Quads are compared place by place up to the
    // first that differs; when the count changed, the longer frame's extra
    // quads are taken as added (or removed) right there and the rest compared
    // place by place again, shifted by them. Any such pairing keeps that
    // true; this one keeps a quad added or removed to itself, however much
    // else moves.
    const bool grew = now.size() > before.size();
    const auto& longer = grew ? now : before;
    const size_t shorter = std::min(now.size(), before.size()), extra = longer.size() - shorter;
    size_t head = 0;
    while (head < shorter && same(now[head], before[head])) ++head;
    // With A B C before and A X B C now, head stops at 1 and extra is 1, so X alone is added here;
    // the loop below then pairs now[2] with before[1], both B, and finds nothing more.
    for (size_t i = head; i < head + extra; ++i) add(longer[i], width, height);
    for (size_t i = head; i < shorter; ++i) {
        const ClippedQuad& a = grew ? now[i + extra] : now[i];
        const ClippedQuad& b = grew ? before[i] : before[i + extra];
        if (same(a, b)) continue;
        // Both places are needed: the new one has to be painted, and the old one has to show what
        // lay beneath.
        add(a, width, height);
        add(b, width, height);
    }
}

bool FrameRecord::Op::operator==(const Op& o) const {
    if (isClip != o.isClip) return false;
    if (isClip) return clip == o.clip;
    // The texture by identity and version: the same pixels, wherever it lives.
    const auto& a = quad;
    const auto& b = o.quad;
    // An untextured quad keeps id and version 0, so having a texture at all is compared apart from
    // the numbers.
    if ((a.texture == nullptr) != (b.texture == nullptr) || textureId != o.textureId ||
        textureVersion != o.textureVersion)
        return false;
    for (int i = 0; i < 4; ++i) {
        if (a.v[i].x != b.v[i].x || a.v[i].y != b.v[i].y || a.v[i].u != b.v[i].u || a.v[i].v != b.v[i].v) return false;
    }
    return a.color == b.color && a.alpha == b.alpha && a.blend == b.blend && a.smoothing == b.smoothing;
}

SdlRenderSink::SdlRenderSink(SDL_Renderer* renderer) : m_renderer(renderer) {
    // Room for 4096 quads, at four corners and six indices each, before the vectors have to grow.
    m_verts.reserve(4 * 4096);
    m_indices.reserve(6 * 4096);
}

SdlRenderSink::~SdlRenderSink() { dropTextures(); }

// Quads still waiting in the batch are discarded, not drawn, since the texture they refer to is
// destroyed here. Later draws upload their textures afresh.
void SdlRenderSink::dropTextures() {
    for (auto& [id, c] : m_textures) SDL_DestroyTexture(c.tex);
    m_textures.clear();
    m_batchTex = nullptr;
    m_verts.clear();
    m_indices.clear();
}

// Returns the cached texture for the data's id, uploading it when the id is new or its version has
// changed. Null means SDL could not create it, and callers then skip the quad. Nothing is cached
// in that case, so the next draw tries again.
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
        SDL_UpdateTexture(t, nullptr, data.argb->data(), data.width * 4);
        // The entry starts out matching the new texture: full alpha, white tint, and Auto, which
        // sdlBlend maps to the mode set on the next line. Scale -1 matches neither mode, so the
        // scale mode is set below on first use.
        it = m_textures.emplace(data.id, Cached{t, data.version, 0xFFFFFFFFu, gpu::BlendMode::Auto, -1}).first;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    const int scale = smoothing ? 1 : 0;
    if (it->second.scale != scale) {
        SDL_SetTextureScaleMode(it->second.tex, smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        it->second.scale = scale;
    }
    return it->second.tex;
}

void SdlRenderSink::drawQuad(const gpu::DrawQuad& q) {
    if (m_clippedAway) return;
    if (q.texture && (q.texture->width <= 0 || q.texture->height <= 0)) return;
    // Rectangles, rotated or not, go through SDL's copy calls, which every
    // renderer batches and the software one draws fastest; skewed quads go
    // through geometry batches.
    const float ex = q.v[1].x - q.v[0].x, ey = q.v[1].y - q.v[0].y;
    const float fx = q.v[2].x - q.v[0].x, fy = q.v[2].y - q.v[0].y;
    const float len1 = std::hypot(ex, ey), len2 = std::hypot(fx, fy);
    // A quad with a zero edge has no area, and it would pass the right-angle test below as 0 <= 0.
    if (len1 <= 0 || len2 <= 0) return;
    // The dot product is the cosine of the angle times both lengths, so the tolerance is a cosine
    // of 0.001, about 0.06 degrees off square, whatever the quad's size.
    const bool orthogonal = std::fabs(ex * fx + ey * fy) <= 1e-3f * len1 * len2;
    if (orthogonal) {
        drawRect(q, ex, ey, fx, fy, len1, len2);
        return;
    }
    SDL_Texture* tex = nullptr;
    if (q.texture) {
        tex = textureFor(*q.texture, q.smoothing);
        if (!tex) return;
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
    // Two triangles that share the diagonal from corner 1 to corner 2. Indices count from the
    // start of the batch: the second quad has base 4 and adds 4, 5, 6, 5, 7, 6.
    for (int i : {0, 1, 2, 1, 3, 2}) m_indices.push_back(base + i);
}

void SdlRenderSink::drawQuads(const gpu::DrawQuad* quads, size_t count) {
    if (m_clippedAway) return;
    for (size_t i = 0; i < count; ++i) drawQuad(quads[i]);
}

void SdlRenderSink::drawQuadsMoved(const gpu::DrawQuad* quads, size_t count, double dx, double dy) {
    if (m_clippedAway) return;
    for (size_t i = 0; i < count; ++i) drawQuad(quads[i].moved(dx, dy));
}

// Rebuilds the quad in the form SDL's copy calls take: an upright rectangle, an angle about its
// centre, and flips. The edges and their lengths come from drawQuad, which has already ruled out
// zero lengths.
void SdlRenderSink::drawRect(const gpu::DrawQuad& q, float ex, float ey, float fx, float fy, float len1, float len2) {
    flush();  // keep the order with pending geometry
    const Uint8 r = (q.color >> 16) & 0xFF, g = (q.color >> 8) & 0xFF, b = q.color & 0xFF;
    const Uint8 a = static_cast<Uint8>(std::lround(std::clamp(q.alpha, 0.0f, 1.0f) * 255));
    // Half of both edges from corner 0 is the centre, which turning leaves in place. With corner 0
    // at (100, 50) and edges (0, 40) and (-20, 0), the centre is (90, 70), dst is 40 x 20 at (70,
    // 60), and the angle is 90 degrees.
    const float cx = q.v[0].x + (ex + fx) / 2, cy = q.v[0].y + (ey + fy) / 2;
    const SDL_FRect dst{cx - len1 / 2, cy - len2 / 2, len1, len2};
    const double angle = std::atan2(ey, ex) * 180.0 / M_PI;
    // A mirrored quad (second edge anticlockwise of the first) flips vertically.
    const bool mirrored = ex * fy - ey * fx < 0;
    if (!q.texture) {
        SDL_SetRenderDrawBlendMode(m_renderer, sdlBlend(q.blend));
        SDL_SetRenderDrawColor(m_renderer, r, g, b, a);
        // Mirroring makes no difference to a single colour, so only the angle decides whether a
        // plain fill will do.
        if (std::fabs(angle) < 1e-3) {
            SDL_RenderFillRectF(m_renderer, &dst);
            ++m_calls;
            return;
        }
        // Rotated solid quads: one geometry call.
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{{q.v[i].x, q.v[i].y}, {r, g, b, a}, {0, 0}};
        const int idx[6] = {0, 1, 2, 1, 3, 2};
        SDL_RenderGeometry(m_renderer, nullptr, v, 4, idx, 6);
        ++m_calls;
        return;
    }
    SDL_Texture* tex = textureFor(*q.texture, q.smoothing);
    if (!tex) return;
    const auto& d = *q.texture;
    // Takes u to run along the first edge and v along the second, so corner 3's coordinates are
    // not needed.
    float u0 = q.v[0].u, u1 = q.v[1].u, v0 = q.v[0].v, v1 = q.v[2].v;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    // SDL wants a source rectangle of positive size, so a reversed range is swapped and drawn
    // flipped: u from 0.75 to 0.25 on a 64 pixel wide texture reads 32 pixels from x 16, flipped
    // horizontally.
    if (u1 < u0) {
        std::swap(u0, u1);
        flip = static_cast<SDL_RendererFlip>(flip | SDL_FLIP_HORIZONTAL);
    }
    if (v1 < v0) {
        std::swap(v0, v1);
        flip = static_cast<SDL_RendererFlip>(flip | SDL_FLIP_VERTICAL);
    }
    // Exclusive or, because a mirrored quad whose v range is also reversed has two vertical flips
    // that cancel out.
    if (mirrored) flip = static_cast<SDL_RendererFlip>(flip ^ SDL_FLIP_VERTICAL);
    const SDL_Rect src{static_cast<int>(std::lround(u0 * d.width)), static_cast<int>(std::lround(v0 * d.height)),
                       static_cast<int>(std::lround((u1 - u0) * d.width)),
                       static_cast<int>(std::lround((v1 - v0) * d.height))};
    if (src.w <= 0 || src.h <= 0) return;
    // The entry exists, since textureFor has just returned its texture.
    Cached& c = m_textures[d.id];
    if (c.mod != ((static_cast<uint32_t>(a) << 24) | (q.color & 0xFFFFFF)) || c.blend != q.blend) {
        SDL_SetTextureColorMod(tex, r, g, b);
        SDL_SetTextureAlphaMod(tex, a);
        SDL_SetTextureBlendMode(tex, sdlBlend(q.blend));
        c.mod = (static_cast<uint32_t>(a) << 24) | (q.color & 0xFFFFFF);
        c.blend = q.blend;
    }
    if (flip == SDL_FLIP_NONE && std::fabs(angle) < 1e-3)
        SDL_RenderCopyF(m_renderer, tex, &src, &dst);
    else
        SDL_RenderCopyExF(m_renderer, tex, &src, &dst, angle, nullptr, flip);
    ++m_calls;
}

void SdlRenderSink::setClip(const std::optional<gpu::Rectangle>& clip) {
    // Waiting quads belong to the old clip and must be submitted before it changes.
    flush();
    if (!clip) {
        m_clippedAway = false;
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    // Rounds outwards: a clip from x 10.5 to 20.2 starts at 10 and is 11 wide.
    SDL_Rect r{static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(clip->y)),
               static_cast<int>(std::ceil(clip->right()) - std::floor(clip->x)),
               static_cast<int>(std::ceil(clip->bottom()) - std::floor(clip->y))};
    // SDL treats an empty clip rect as no clipping at all: drop quads instead.
    m_clippedAway = r.w <= 0 || r.h <= 0;
    // An empty clip leaves SDL's own rectangle as it was; the draw methods drop their quads until
    // the next setClip.
    if (!m_clippedAway) SDL_RenderSetClipRect(m_renderer, &r);
}

void SdlRenderSink::flush() {
    if (m_indices.empty()) return;
    // SDL_RenderGeometry takes its blend mode from the texture, or from the renderer's draw state
    // when there is none.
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
