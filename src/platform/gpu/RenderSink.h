#pragma once
#include <cstddef>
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
    /// This quad moved by (dx, dy) stage pixels, summed in double.
    DrawQuad moved(double dx, double dy) const {
        DrawQuad q = *this;
        for (auto& c : q.v) {
            c.x = static_cast<float>(c.x + dx);
            c.y = static_cast<float>(c.y + dy);
        }
        return q;
    }
};

/// A quad's corner axis.
enum class Axis { X, Y };
/// Sets axis `A` of `q`'s corners to `base` plus `t`, summed in double: a
/// quad moved again and again keeps its corners as made plus the whole move,
/// so the float rounding of the moves does not add up.
template <Axis A, class T>
inline void placeCorners(DrawQuad& q, const T (&base)[4], double t) {
    // Written out: compilers keep the loop form as a loop, and this runs for
    // every moved quad.
    auto corner = [&q](int c) -> float& { return A == Axis::X ? q.v[c].x : q.v[c].y; };
    corner(0) = static_cast<float>(base[0] + t);
    corner(1) = static_cast<float>(base[1] + t);
    corner(2) = static_cast<float>(base[2] + t);
    corner(3) = static_cast<float>(base[3] + t);
}

/// Where a frame of the GPU tree goes: an SDL renderer, a software canvas,
/// or a recording (flattened sprites).
class RenderSink {
public:
    virtual ~RenderSink() = default;
    virtual void drawQuad(const DrawQuad& q) = 0;
    /// Draws `count` quads in order, as that many drawQuad calls would; a
    /// sink that batches appends them in one go.
    virtual void drawQuads(const DrawQuad* quads, size_t count) {
        for (size_t i = 0; i < count; ++i) drawQuad(quads[i]);
    }
    /// Draws `count` quads, each moved by (dx, dy) stage pixels: the batch's
    /// translation, as a GPU applies a model matrix to a vertex buffer it
    /// keeps. By default the moved copies (DrawQuad::moved) go to drawQuads in
    /// one batch, through a buffer the sink keeps between calls.
    virtual void drawQuadsMoved(const DrawQuad* quads, size_t count, double dx, double dy);
    /// Limits drawing to `clip` (stage pixels, axis-aligned); nullopt ends it.
    virtual void setClip(const std::optional<Rectangle>& clip) = 0;
    /// Called when the painter is done, so batching sinks can submit.
    virtual void flush() {}

private:
    std::vector<DrawQuad> m_moved;
};

/// Keeps the quads it receives (flattened sprites, tests).
class RecordingSink : public RenderSink {
public:
    void drawQuad(const DrawQuad& q) override { quads.push_back(q); }
    void drawQuads(const DrawQuad* q, size_t count) override { quads.insert(quads.end(), q, q + count); }
    void setClip(const std::optional<Rectangle>&) override {}
    std::vector<DrawQuad> quads;
};

/// Walks the tree with a state stack (matrix, alpha, blend, clip).
class Painter {
public:
    explicit Painter(RenderSink& sink) : m_sink(&sink) {}
    /// Starts a new frame into `sink`, as a new painter would (state, stack,
    /// counts and captures back to the start), keeping the buffers it grew:
    /// a painter kept across frames allocates nothing once warm.
    void restart(RenderSink& sink);
    struct State {
        Matrix matrix;
        double alpha = 1;
        BlendMode blend = BlendMode::Normal;
        std::optional<Rectangle> clip;
        bool operator==(const State&) const = default;
    };
    /// The part of the state an object's own transform sets: all but the clip.
    struct Placement {
        Matrix matrix;
        double alpha;
        BlendMode blend;
    };
    State& state() { return m_state; }
    Placement placement() const { return {m_state.matrix, m_state.alpha, m_state.blend}; }
    void setPlacement(const Placement& p) {
        m_state.matrix = p.matrix;
        m_state.alpha = p.alpha;
        m_state.blend = p.blend;
    }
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
        if (clipChanged) setSinkClip();
    }
    /// Intersects the clip with `r` given in the current object's space.
    /// Between pushState and popState: whoever narrows the clip puts it back.
    void pushClip(const Rectangle& r) {
        Rectangle g = m_state.matrix.transformRect(r);
        m_state.clip = m_state.clip ? m_state.clip->intersection(g) : g;
        setSinkClip();
    }
    /// A quad of `w` x `h` at (x, y) in the current space, textured with the
    /// `uv` rectangle of `tex` (null: solid `color`).
    void drawRect(double x, double y, double w, double h, const TextureData* tex, const TexCoords& uv, uint32_t color,
                  bool smoothing);
    /// The same with the `uv` rectangle in 0..1 units.
    void drawRect(double x, double y, double w, double h, const TextureData* tex, const Rectangle& uv, uint32_t color,
                  bool smoothing) {
        drawRect(x, y, w, h, tex, TexCoords::of(uv), color, smoothing);
    }
    /// Replays recorded quads (in the space they were recorded in).
    void drawRecorded(const std::vector<DrawQuad>& quads);
    /// Sends quads already in stage space to the sink as they are, counted
    /// like drawRect's.
    void drawQuads(const DrawQuad* quads, size_t count);
    /// The same, each quad moved by (dx, dy) stage pixels: the sink gets the
    /// batch with its translation (RenderSink::drawQuadsMoved).
    void drawQuadsMoved(const DrawQuad* quads, size_t count, double dx, double dy);

    /// What a capture kept: the quads as sent and, when the painter placed
    /// every one of them itself, what it takes to place them again under a
    /// parent state that differs only in its translation, exactly as drawing
    /// them afresh there would (the same sums in the same order).
    struct Recording {
        std::vector<DrawQuad> quads;
        /// Of each quad: the placement it was drawn under, and its corners
        /// less that placement's translation (what Matrix::deltaTransform gives).
        struct Corners {
            uint32_t place;
            double x[4], y[4];
        };
        std::vector<Corners> corners;
        /// Each object placed while capturing, in drawing order: the index of
        /// the one it was placed in (-1: the recording's parent), and its
        /// translation less that one's (which depends only on the linear part).
        struct Place {
            int32_t parent;
            double dx, dy;
        };
        std::vector<Place> places;
        /// Every quad has its corners and placement.
        bool movable = false;
        /// The parent translation the quads are placed under.
        double tx = 0, ty = 0;
    };
    /// Sends a recording's quads again as they are (a retained batch).
    /// Inline: most objects that did not change replay through it.
    void sendRecording(const Recording& rec) {
        const size_t count = rec.quads.size();
        if (count == 0) return;
        m_quads += count;
        if (m_captures) captureRecording(rec);
        m_sink->drawQuads(rec.quads.data(), count);
    }
    /// Sends them placed under a parent translation of (tx, ty), rewriting the
    /// recording's quads to match; it must be movable and the parent state
    /// otherwise the one it was made under.
    void moveRecording(Recording& rec, double tx, double ty);
    /// Called when an object's transform has been applied to the state
    /// (`local` then `parent`); answers what leavePlace takes back.
    int32_t enterPlace(const Matrix& local, const Matrix& parent) {
        const int32_t outer = m_place;
        if (m_placedCaptures) openPlace(local, parent);
        return outer;
    }
    void leavePlace(int32_t outer) { m_place = outer; }
    RenderSink& sink() { return *m_sink; }
    size_t quadCount() const { return m_quads; }

    /// Whether objects that did not change since their last draw replay the
    /// quads they sent then (on by default). Off, every object draws afresh
    /// and no object's retained quads are touched.
    bool retaining() const { return m_retaining; }
    void setRetaining(bool on) { m_retaining = on; }
    /// Where a capture of the quads sent began.
    struct Capture {
        size_t start;
        size_t corners;
        size_t places;
        uint64_t clipChanges;
        uint64_t unplaced;
        bool placed;
        double tx, ty;  ///< the translation of the state it began under
    };
    /// Starts keeping a copy of every quad sent from now on (captures nest);
    /// `placed`: with what moving them takes (a movable recording), which
    /// costs more to keep.
    Capture beginCapture(bool placed = false) {
        ++m_captures;
        if (placed) ++m_placedCaptures;
        return {m_captured.size(), m_capturedCorners.size(), m_places.size(), m_clipChanges, m_unplaced, placed,
                m_state.matrix.tx, m_state.matrix.ty};
    }
    /// Ends the capture begun at `c`: its quads go to `out`. False when the
    /// clip changed meanwhile, which the quads alone would not replay.
    bool endCapture(const Capture& c, Recording& out);

private:
    /// Sends `q`, whose corners less the state's translation are xs, ys.
    void send(const DrawQuad& q, const double xs[4], const double ys[4]) {
        ++m_quads;
        if (m_captures) capture(q, xs, ys);
        m_sink->drawQuad(q);
    }
    void capture(const DrawQuad& q, const double xs[4], const double ys[4]);
    /// Keeps quads whose corners the painter did not place (they make the
    /// capture not movable).
    void captureUnplaced(const DrawQuad* quads, size_t count);
    /// Keeps a recording sent while capturing (apart: most are sent with
    /// no capture open).
    [[gnu::noinline]] void captureRecording(const Recording& rec);
    void openPlace(const Matrix& local, const Matrix& parent);
    void setSinkClip() {
        ++m_clipChanges;
        m_sink->setClip(m_state.clip);
    }
    RenderSink* m_sink;
    State m_state;
    std::vector<State> m_stack;
    size_t m_quads = 0;
    bool m_retaining = true;
    int m_captures = 0;
    uint64_t m_clipChanges = 0;
    std::vector<DrawQuad> m_captured;
    /// Captures open with their placements, and one corners entry for each
    /// quad captured while one is open.
    int m_placedCaptures = 0;
    std::vector<Recording::Corners> m_capturedCorners;
    /// Objects placed while such a capture is open, and the one drawing now (-1: none).
    struct OpenPlace {
        Recording::Place place;
        Matrix matrix;  ///< the state it set, which its quads must be drawn under
    };
    std::vector<OpenPlace> m_places;
    int32_t m_place = -1;
    uint64_t m_unplaced = 0;  ///< quads captured without their corners
    std::vector<Point> m_moves;
};

}  // namespace platform::gpu
