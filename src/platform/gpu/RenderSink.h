#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gpu/Geometry.h"
#include "platform/gpu/Texture.h"

namespace platform::gpu {

enum class BlendMode {
    Auto,    ///< take the parent's mode
    Normal,  ///< source over
    Add,     ///< destination + source * alpha
    None,    ///< source replaces destination
};

/// One textured or solid quad in stage pixels. Corners: 0 top-left,
/// 1 top-right, 2 bottom-left, 3 bottom-right (of the untransformed quad).
struct DrawQuad {
    struct Vertex {
        float x = 0, y = 0;  ///< stage pixels
        float u = 0, v = 0;  ///< 0..1 over the root texture
    };
    const TextureData* texture = nullptr;  ///< null: solid colour
    Vertex v[4];
    uint32_t color = 0xFFFFFF;  ///< RGB tint (textured) or fill (solid)
    float alpha = 1;
    BlendMode blend = BlendMode::Normal;
    bool smoothing = true;
};

/// Where a frame of the GPU tree goes: an SDL renderer, a software canvas,
/// or a recording (flattened sprites).
class RenderSink {
public:
    virtual ~RenderSink() = default;
    virtual void drawQuad(const DrawQuad& q) = 0;
    /// Limits drawing to `clip` (stage pixels, axis-aligned); nullopt ends it.
    virtual void setClip(const std::optional<Rectangle>& clip) = 0;
    /// Called when the painter is done, so batching sinks can submit.
    virtual void flush() {}
};

/// Keeps the quads it receives (flattened sprites, tests).
class RecordingSink : public RenderSink {
public:
    void drawQuad(const DrawQuad& q) override { quads.push_back(q); }
    void setClip(const std::optional<Rectangle>&) override {}
    std::vector<DrawQuad> quads;
};

/// Walks the tree with a state stack (matrix, alpha, blend, clip).
class Painter {
public:
    explicit Painter(RenderSink& sink) : m_sink(&sink) {}
    struct State {
        Matrix matrix;
        double alpha = 1;
        BlendMode blend = BlendMode::Normal;
        std::optional<Rectangle> clip;
    };
    State& state() { return m_state; }
    void pushState() { m_stack.push_back(m_state); }
    void popState() {
        const State saved = m_stack.back();
        m_stack.pop_back();
        restoreState(saved);
    }
    /// Puts back a state taken from state() earlier; the sink hears of the
    /// clip only when it changes.
    void restoreState(const State& saved) {
        const bool clipChanged = saved.clip != m_state.clip;
        m_state = saved;
        if (clipChanged) m_sink->setClip(m_state.clip);
    }
    /// Intersects the clip with `r` given in the current object's space.
    void pushClip(const Rectangle& r) {
        Rectangle g = m_state.matrix.transformRect(r);
        m_state.clip = m_state.clip ? m_state.clip->intersection(g) : g;
        m_sink->setClip(m_state.clip);
    }
    /// A quad of `w` x `h` at (x, y) in the current space, textured with the
    /// `uv` rectangle of `tex` (null: solid `color`).
    void drawRect(double x, double y, double w, double h, const TextureData* tex, const Rectangle& uv, uint32_t color,
                  bool smoothing);
    /// Replays recorded quads (in the space they were recorded in).
    void drawRecorded(const std::vector<DrawQuad>& quads);
    RenderSink& sink() { return *m_sink; }
    size_t quadCount() const { return m_quads; }

private:
    RenderSink* m_sink;
    State m_state;
    std::vector<State> m_stack;
    size_t m_quads = 0;
};

}  // namespace platform::gpu
