#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/backend/sdl/KeptRaster.h"
#include "platform/backend/sdl/SdlRenderSink.h"
#include "platform/core/Result.h"
#include "platform/display/Stage.h"
#include "platform/gpu/PngCodec.h"
#include "platform/gpu/SoftwareRenderer.h"
#include "platform/runtime/RunLoop.h"

namespace platform {

class Stage;
class BitmapData;

/// Key mapping of the window backend (runtime key codes). Escape is the
/// hardware back key, F1 the menu key and F2 the search key.
uint32_t sdlKeyToKeyCode(SDL_Keycode key);
/// The character a key press types (no text input method): 0 for none.
uint32_t sdlKeyToCharCode(SDL_Keycode key, bool shift);

/// A real window: input from SDL events, each frame the GPU tree (the
/// current GPU layer) and then the classic tree on top, real-time pacing.
/// Runs on the process scheduler's clock (the real one for play).
class SdlBackend : public Backend {
public:
    struct Options {
        std::string title = "Quarrix";
        bool hidden = false;
        /// Renderer flags: 0 lets SDL choose; SDL_RENDERER_SOFTWARE forces the CPU one.
        uint32_t rendererFlags = 0;
        /// How frames reach the window. Renderer: through SDL's renderer, whole
        /// each present. Surface: composed on the processor into the window's
        /// surface, only the changed rectangles drawn and shown. Auto: the
        /// surface where SDL's renderer would draw on the processor anyway (its
        /// software renderer, or OpenGL on a software rasteriser), else the
        /// renderer; renderer flags asked for keep the renderer.
        enum class Present { Auto, Renderer, Surface };
        Present present = Present::Auto;
    };
    /// Opens a window at the stage's size. Check ok() before use.
    SdlBackend(std::shared_ptr<Stage> stage, Options options);
    explicit SdlBackend(std::shared_ptr<Stage> stage) : SdlBackend(std::move(stage), Options()) {}
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    /// False when SDL could not open a window or renderer; error() says why.
    bool ok() const { return m_renderer != nullptr || m_canvas != nullptr; }
    /// Whether frames are composed into the window's surface (Present::Surface).
    bool composesSurface() const { return m_canvas != nullptr; }
    const std::string& error() const { return m_error; }

    bool pollInput() override;
    void render() override;
    void pace(int64_t frameMs) override;

    /// Draws a frame without showing it and reads its pixels.
    Result<gpu::PixelImage> capture();
    /// Writes the frame (as capture()) to a PNG file.
    Status saveScreenshot(const std::string& path);

    /// How many times the classic tree has been rastered, in part or whole (a
    /// still frame reuses the last raster; a change rasters what it touched).
    uint64_t classicRasters() const { return m_classicRasters; }
    /// Pixels of the classic tree rastered and uploaded so far.
    uint64_t classicPixelsDrawn() const { return m_classicPixels; }
    /// The classic tree's raster as the window shows it.
    const BitmapData* classicPixels() const { return m_classic ? &m_classic->pixels() : nullptr; }
    /// How many frames were drawn and presented; a frame the same as the one
    /// on screen is neither drawn nor presented.
    uint64_t framesPresented() const { return m_framesPresented; }
    /// Pixels composed and shown so far on the surface path (0 on the renderer's).
    uint64_t surfacePixelsShown() const { return m_surfacePixels; }

    SDL_Window* window() const { return m_window; }
    /// Null on the surface path.
    SDL_Renderer* renderer() const { return m_renderer; }
    /// Installs SDL_mixer as the sound backend (headless runs keep the null one).
    bool enableSound();

private:
    void drawFrame();
    /// Records the GPU tree's frame into m_frame and rasters what changed in
    /// the classic tree; whether either differs from what the window shows.
    bool recordFrame();
    void drawClassic();
    /// Surface path: brings the canvas up to this frame, drawing again only
    /// where it changed, and returns the rectangles drawn.
    const std::vector<PixelRect>& composeCanvas();
    void showCanvas(const std::vector<PixelRect>& rects);
    /// Past this share of the window (percent) the canvas is composed whole.
    /// A rectangle more costs the surface path one more pass over the frame's
    /// quads, little beside the pixels it spares, so it keeps drawing apart
    /// further than the classic raster, whose rectangles each walk the tree.
    static constexpr int CANVAS_SHARE_PERCENT = 80;
    void handle(const SDL_Event& e);
    /// Whether a press at the window point lands on a classic object (not the bare stage).
    bool displayListTakes(double x, double y) const;
    int touchId(int64_t finger, bool ends);
    static constexpr int MOUSE = -1;
    /// The mouse and every finger take this one route to the display list and
    /// the GPU layer; held: a button or finger is down.
    void routePointer(PointerPhase phase, int pointer, double x, double y, bool held);

    std::shared_ptr<Stage> m_stage;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_classicTex = nullptr;
    std::unique_ptr<KeptRaster> m_classic;
    std::vector<PixelRect> m_classicPending;  // rastered, not yet uploaded
    bool m_classicTexValid = false;           // false: upload the whole raster
    std::unique_ptr<SdlRenderSink> m_sink;
    std::unique_ptr<gpu::SoftwareRenderer> m_canvas;  // the surface path's frame, composed
    std::vector<PixelRect> m_canvasRects;
    uint32_t m_canvasBg = 0;
    uint64_t m_surfacePixels = 0;
    std::string m_error;
    int m_w = 0, m_h = 0;
    int64_t m_nextFrameMs = -1;
    uint64_t m_classicRevision = 0;
    uint64_t m_classicRasters = 0;
    uint64_t m_classicPixels = 0;
    bool m_classicValid = false;
    FrameRecord m_frame, m_shown;  // this frame's GPU tree, and the one on screen
    uint32_t m_shownBg = 0;
    bool m_shownValid = false;  // false: the window needs a full frame (exposed, reset, captured)
    uint64_t m_framesPresented = 0;
    bool m_quit = false;
    std::map<int64_t, int> m_touchIds;  // live fingers: SDL finger id -> stage touch id
    // Gestures that began where the display list took nothing: only those
    // reach the GPU layer, from their start to their end. Keyed by touch id,
    // the mouse as MOUSE.
    std::set<int> m_gpuPointers;
    ScopedConnection m_lostHook;
    void* m_lostLayer = nullptr;
};

/// What SDL reports of the renderer it made for a window.
struct RendererReport {
    bool made = false;       ///< false: SDL made none
    uint32_t flags = 0;      ///< SDL_RendererInfo's flags
    std::string name;        ///< SDL_RendererInfo's name: "software", "opengl", "opengles2"...
    std::string glRenderer;  ///< GL_RENDERER of a GL renderer's context; empty when unknown
};
/// Whether that renderer draws on the processor: SDL's software renderer, or
/// OpenGL (ES) on a software rasteriser (llvmpipe, softpipe, swrast,
/// SwiftShader, a "Software Rasterizer").
bool drawsOnProcessor(const RendererReport& renderer);
/// Whether the window composes its own surface rather than showing frames
/// through the renderer: Surface asked for, or Auto with no renderer flags
/// asked for and no renderer made or one that draws on the processor.
bool composesOnSurface(const SdlBackend::Options& asked, const RendererReport& made);

}  // namespace platform
