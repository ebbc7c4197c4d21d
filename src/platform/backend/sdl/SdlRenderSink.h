#pragma once
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/display/PixelRect.h"
#include "platform/gpu/RenderSink.h"

namespace platform {

/// One frame of the GPU tree as drawn: its quads and clips in order, each
/// quad's texture with the version it had. Two equal records draw the same
/// pixels, so a frame equal to the one on screen need not be drawn again.
class FrameRecord : public gpu::RenderSink {
public:
    void drawQuad(const gpu::DrawQuad& q) override;
    void drawQuads(const gpu::DrawQuad* quads, size_t count) override;
    void setClip(const std::optional<gpu::Rectangle>& clip) override;
    /// Sends the frame to `sink` as it came.
    void replay(gpu::RenderSink& sink) const;
    void clear() { m_ops.clear(); }
    bool operator==(const FrameRecord& o) const { return m_ops == o.m_ops; }
    /// Adds to `out` rectangles (inside width x height) that hold every pixel
    /// where this frame may draw differently from `last`: the places, within
    /// their clips, of the quads drawn in one and not the same in the other.
    void addChanges(const FrameRecord& last, int width, int height, std::vector<PixelRect>& out) const;

    /// One call as recorded: a clip set, or a quad with its texture's version.
    struct Op {
        bool isClip = false;
        std::optional<gpu::Rectangle> clip;
        gpu::DrawQuad quad;
        uint64_t textureId = 0, textureVersion = 0;
        bool operator==(const Op& o) const;
    };

private:
    std::vector<Op> m_ops;
};

/// Draws GPU-layer quads through an SDL_Renderer. Rectangles (rotated or
/// not) go out as copy calls, which SDL queues and batches per texture;
/// consecutive skewed quads that share a texture, blend mode, sampling and
/// clip go out as one SDL_RenderGeometry call. Textures are uploaded on first use and again
/// when their pixels change; dropTextures() forgets them (lost context).
class SdlRenderSink : public gpu::RenderSink {
public:
    explicit SdlRenderSink(SDL_Renderer* renderer);
    ~SdlRenderSink() override;
    SdlRenderSink(const SdlRenderSink&) = delete;
    SdlRenderSink& operator=(const SdlRenderSink&) = delete;

    void drawQuad(const gpu::DrawQuad& q) override;
    /// A replayed batch: dropped at once when clipped away, else each quad
    /// takes its usual way (SDL queues the copy calls and batches them).
    void drawQuads(const gpu::DrawQuad* quads, size_t count) override;
    /// The same, each quad moved as it goes (SDL's 2D calls take no matrix).
    void drawQuadsMoved(const gpu::DrawQuad* quads, size_t count, double dx, double dy) override;
    void setClip(const std::optional<gpu::Rectangle>& clip) override;
    void flush() override;
    void dropTextures();

    /// Draw calls submitted since the last reset (for benchmarks).
    size_t drawCalls() const { return m_calls; }
    void resetStats() { m_calls = 0; }

private:
    SDL_Texture* textureFor(const gpu::TextureData& data, bool smoothing);
    void drawRect(const gpu::DrawQuad& q, float ex, float ey, float fx, float fy, float len1, float len2);
    struct Cached {
        SDL_Texture* tex;
        uint64_t version;
        uint32_t mod;          ///< alpha << 24 | tint last set on the texture
        gpu::BlendMode blend;  ///< blend mode last set on the texture
        int scale;             ///< scale mode last set (-1 unset)
    };
    SDL_Renderer* m_renderer;
    std::unordered_map<uint64_t, Cached> m_textures;
    std::vector<SDL_Vertex> m_verts;
    std::vector<int> m_indices;
    SDL_Texture* m_batchTex = nullptr;
    bool m_batchSolid = false;
    gpu::BlendMode m_batchBlend = gpu::BlendMode::Normal;
    bool m_batchSmooth = true;
    size_t m_calls = 0;
    bool m_clippedAway = false;
};

}  // namespace platform
