/*
 * Opens an SDL window, feeds its input to the stage and the GPU layer, and brings each frame to
 * the screen along one of two paths. The constructor picks the path: an SDL renderer with a
 * texture for the classic raster, or a canvas composed in memory and copied to the window's
 * surface. A non-null m_canvas marks the second path from then on. Either way recordFrame() runs
 * first and decides whether anything changed, drawing follows, and render() then swaps the
 * recorded frame into m_shown, against which the next one is compared. m_shownValid ties the parts
 * together: whatever spoils the window's contents clears it, which forces a whole frame.
 */
#include "platform/backend/sdl/SdlBackend.h"

#include <fstream>
#include <map>
#include <set>
#include <string>

#include "platform/backend/sdl/SdlMixerBackend.h"
#include "platform/display/BitmapData.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/UpdateAfterEvent.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/gpu/TouchEvent.h"
#include "platform/sound/SoundMixer.h"
#include "platform/time/Scheduler.h"

namespace platform {

// Letters give their upper-case code whatever the shift state, and digits their own character
// code. A key without a mapping gives 0, which handle() takes as "no key code".
uint32_t sdlKeyToKeyCode(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<uint32_t>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<uint32_t>(key);
    // F3 gives 114 and F12 gives 114 + 9 = 123. F1 and F2 stay out of the range because the switch
    // below gives them phone keys.
    if (key >= SDLK_F3 && key <= SDLK_F12) return 114 + static_cast<uint32_t>(key - SDLK_F3);
    switch (key) {
        case SDLK_ESCAPE:
            return Keyboard::BACK;  // the phone's hardware back key
        case SDLK_F1:
            return Keyboard::MENU;
        case SDLK_F2:
            return Keyboard::SEARCH;
        case SDLK_BACKSPACE:
            return Keyboard::BACKSPACE;
        case SDLK_TAB:
            return Keyboard::TAB;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Keyboard::ENTER;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Keyboard::SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return Keyboard::CONTROL;
        case SDLK_SPACE:
            return Keyboard::SPACE;
        case SDLK_LEFT:
            return Keyboard::LEFT;
        case SDLK_UP:
            return Keyboard::UP;
        case SDLK_RIGHT:
            return Keyboard::RIGHT;
        case SDLK_DOWN:
            return Keyboard::DOWN;
        case SDLK_DELETE:
            return Keyboard::DELETE;
        // Punctuation has key codes that differ from its characters: slash is 191 here, while
        // sdlKeyToCharCode() gives 47 for the same key.
        case SDLK_SLASH:
            return 191;
        case SDLK_MINUS:
            return 189;
        case SDLK_EQUALS:
            return 187;
        case SDLK_PERIOD:
            return 190;
        case SDLK_COMMA:
            return 188;
        case SDLK_LEFTBRACKET:
            return 219;
        case SDLK_RIGHTBRACKET:
            return 221;
        default:
            return 0;
    }
}

// Shift affects letters only; other printable keys give SDL's unshifted character. Arrows and
// function keys have SDL codes far above 127 and Delete is 127 itself, so they fall through to 0,
// as Escape (27) does.
uint32_t sdlKeyToCharCode(SDL_Keycode key, bool shift) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<uint32_t>((shift ? 'A' : 'a') + (key - SDLK_a));
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) return 13;
    if (key == SDLK_BACKSPACE) return 8;
    if (key == SDLK_TAB) return 9;
    if (key >= 32 && key < 127) return static_cast<uint32_t>(key);  // digits, space, punctuation
    return 0;
}

namespace {
// Each KMOD mask covers the left and the right key, so either one sets the flag.
KeyModifiers mods(Uint16 m) {
    KeyModifiers k;
    k.ctrl = (m & KMOD_CTRL) != 0;
    k.alt = (m & KMOD_ALT) != 0;
    k.shift = (m & KMOD_SHIFT) != 0;
    return k;
}

/// What SDL says of `renderer`; the GL renderer's name is read from its
/// context, which is current while the renderer lives.
RendererReport reportOf(SDL_Renderer* renderer) {
    RendererReport r;
    SDL_RendererInfo info{};
    // With no renderer, or one SDL can't describe, the report keeps made = false, which
    // composesOnSurface() counts under Auto as a reason to use the surface.
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return r;
    r.made = true;
    r.flags = info.flags;
    r.name = info.name ? info.name : "";
    // rfind at position 0 tests for a prefix, so "opengles2" passes as well as "opengl". Without a
    // current context the GL query below has no defined result, so glRenderer stays empty.
    if (r.name.rfind("opengl", 0) != 0 || !SDL_GL_GetCurrentContext()) return r;
    using GetString = const unsigned char* (*)(unsigned);
    // The function is looked up through SDL, so this code needs no GL header or link of its own. A
    // failed lookup or a null string also leaves glRenderer empty.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    if (const auto* gl = getString ? getString(kGlRenderer) : nullptr) r.glRenderer = reinterpret_cast<const char*>(gl);
    return r;
}

/// Draws into the canvas only inside one window, under each clip the frame sets.
class WindowedSink final : public gpu::RenderSink {
public:
    WindowedSink(gpu::SoftwareRenderer& canvas, const PixelRect& r)
        : m_canvas(canvas),
          m_window{static_cast<double>(r.x0), static_cast<double>(r.y0), static_cast<double>(r.width()),
                   static_cast<double>(r.height())} {
        // Sets the clip to the window at once, so quads that come before the frame's first clip
        // are confined too.
        setClip(std::nullopt);
    }
    void drawQuad(const gpu::DrawQuad& q) override {
        if (!m_empty) m_canvas.drawQuad(q);
    }
    // A frame's clip can only narrow the window. With a window over x 100 to 200, a clip over 150
    // to 300 leaves 150 to 200; no clip means the whole window. Where nothing is left, m_empty
    // makes drawQuad() drop quads until the next clip.
    void setClip(const std::optional<gpu::Rectangle>& clip) override {
        const gpu::Rectangle r = clip ? clip->intersection(m_window) : m_window;
        m_empty = r.isEmpty();
        m_canvas.setClip(r);
    }

private:
    gpu::SoftwareRenderer& m_canvas;
    gpu::Rectangle m_window;
    bool m_empty = false;
};

/// Straight-alpha `src` over opaque `dst`, as the renderer blends the classic texture.
inline uint32_t over(uint32_t dst, uint32_t src) {
    const uint32_t a = src >> 24;
    if (a == 0) return dst;
    if (a == 255) return src;
    uint32_t out = 0xFF000000u;
    for (int sh : {16, 8, 0}) {
        const uint32_t c = (((src >> sh) & 0xFF) * a + ((dst >> sh) & 0xFF) * (255 - a) + 127) / 255;
        out |= c << sh;
    }
    return out;
}

}  // namespace

// The flag settles SDL's own software renderer. Beyond that only GL renderers are judged, by
// substrings of glRenderer; an empty one matches nothing, so an unknown GL driver counts as
// hardware.
bool drawsOnProcessor(const RendererReport& renderer) {
    if (!renderer.made) return false;
    if (renderer.flags & SDL_RENDERER_SOFTWARE) return true;
    if (renderer.name.rfind("opengl", 0) != 0) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "SwiftShader", "Software Rasterizer"})
        if (renderer.glRenderer.find(soft) != std::string::npos) return true;
    return false;
}

bool composesOnSurface(const SdlBackend::Options& asked, const RendererReport& made) {
    using Present = SdlBackend::Options::Present;
    // An explicit choice wins over everything, even when no renderer could be made:
    // Present::Renderer then gives false here and the constructor reports the error.
    if (asked.present != Present::Auto) return asked.present == Present::Surface;
    // Flags asked for (the window tests' software renderer) keep the renderer.
    if (asked.rendererFlags != 0) return false;
    return !made.made || drawsOnProcessor(made);
}

// Each early return leaves both m_renderer and m_canvas null, which is what ok() tests, with SDL's
// message in m_error. Without a stage the window is 480 x 800.
SdlBackend::SdlBackend(std::shared_ptr<Stage> stage, Options options) : m_stage(std::move(stage)) {
    m_w = m_stage ? m_stage->stageWidth() : 480;
    m_h = m_stage ? m_stage->stageHeight() : 800;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        m_error = SDL_GetError();
        return;
    }
    Uint32 wflags = options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    m_window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m_w, m_h, wflags);
    if (!m_window) {
        m_error = SDL_GetError();
        return;
    }
    using Present = Options::Present;
    // When the surface is asked for, no renderer is made at all. The software retry is only for
    // callers that left the flags at 0; under Auto such a renderer then leads to the surface path
    // below, while Present::Renderer keeps it.
    if (options.present != Present::Surface) {
        m_renderer = SDL_CreateRenderer(m_window, -1, options.rendererFlags);
        if (!m_renderer && options.rendererFlags == 0)
            m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    // A renderer on the processor redraws its whole back buffer each present;
    // the surface path draws and shows only what changed.
    if (composesOnSurface(options, reportOf(m_renderer))) {
        // A window shows either a renderer or its own surface.
        if (m_renderer) SDL_DestroyRenderer(m_renderer);
        // Cleared so that the destructor doesn't destroy it a second time and ok() depends on the
        // canvas alone.
        m_renderer = nullptr;
        // SDL would otherwise show the surface through a renderer of its own,
        // which redraws the whole window each update.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // Fetched here only to learn whether the window can give a surface, before m_canvas makes
        // ok() true. showCanvas() fetches it again for each frame.
        if (!SDL_GetWindowSurface(m_window)) {
            m_error = SDL_GetError();
            return;
        }
        m_canvas = std::make_unique<gpu::SoftwareRenderer>(m_w, m_h);
        m_classic = std::make_unique<KeptRaster>(m_w, m_h);
        return;
    }
    if (!m_renderer) {
        m_error = SDL_GetError();
        return;
    }
    m_classicTex = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, m_w, m_h);
    // Blending lets the GPU quads drawn earlier show through wherever the classic raster is
    // transparent.
    SDL_SetTextureBlendMode(m_classicTex, SDL_BLENDMODE_BLEND);
    m_classic = std::make_unique<KeptRaster>(m_w, m_h);
    m_sink = std::make_unique<SdlRenderSink>(m_renderer);
}

// The hook goes first because its callback captures `this` and uses m_sink. The sink and the
// texture go before the renderer they belong to, and the renderer before its window.
SdlBackend::~SdlBackend() {
    m_lostHook.disconnect();
    m_sink.reset();
    if (m_classicTex) SDL_DestroyTexture(m_classicTex);
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The last user shuts SDL down, which also releases its D-Bus connection.
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

// When the mixer can't be opened, the sound backend already installed stays in place.
bool SdlBackend::enableSound() {
    auto b = SdlMixerBackend::open();
    if (!b) return false;
    SoundMixer::setBackend(std::move(b));
    return true;
}

// With fingers A and B holding 0 and 1, lifting A frees 0, so the next finger C gets 0 while B
// keeps 1. The entry is erased only after its id has been read, so the lifting event still carries
// the id its gesture began with.
int SdlBackend::touchId(int64_t finger, bool ends) {
    // SDL's finger ids are large; the stage takes small ones: the lowest id
    // no live finger holds. A finger's id is free again once it lifts.
    int id = 0;
    if (auto it = m_touchIds.find(finger); it != m_touchIds.end()) {
        id = it->second;
    } else {
        std::set<int> held;
        for (const auto& [f, i] : m_touchIds) held.insert(i);
        while (held.count(id)) ++id;
        m_touchIds[finger] = id;
    }
    if (ends) m_touchIds.erase(finger);
    return id;
}

// A target equal to the stage itself means that no object was hit. Without a stage the answer is
// false, so presses go to the GPU layer.
bool SdlBackend::displayListTakes(double x, double y) const {
    return m_stage && m_stage->pointerTarget(x, y) != m_stage.get();
}

// The stage gets every pointer event; the GPU layer gets only gestures whose press found no
// classic object. That choice is made once, on Down, and holds until Up: a drag begun on the bare
// stage keeps reaching the GPU layer even while it crosses a classic object.
void SdlBackend::routePointer(PointerPhase phase, int pointer, double x, double y, bool held) {
    // Decided before the press reaches the list, which may change under it.
    if (phase == PointerPhase::Down) {
        // Drops an entry left by an earlier press whose release never arrived, so this press is
        // judged afresh.
        m_gpuPointers.erase(pointer);
        if (!displayListTakes(x, y)) m_gpuPointers.insert(pointer);
    }
    if (m_stage) {
        if (pointer == MOUSE)
            m_stage->injectPointer(phase, x, y, mods(static_cast<Uint16>(SDL_GetModState())));
        else
            m_stage->injectTouch(phase, pointer, x, y);
    }
    if (auto* gpu = gpu::GpuLayer::current()) {
        // The GPU layer knows the mouse as id 0, but m_gpuPointers files it under MOUSE (-1),
        // apart from a finger whose id is 0.
        const int id = pointer == MOUSE ? 0 : pointer;
        if (phase == PointerPhase::Move && !held) {
            // Only a mouse moves unpressed: a hover where the list takes nothing.
            if (!displayListTakes(x, y)) gpu->touch(gpu::TouchEvent::HOVER, x, y, id);
        } else if (m_gpuPointers.count(pointer)) {
            gpu->touch(phase == PointerPhase::Down ? gpu::TouchEvent::BEGAN
                       : phase == PointerPhase::Up ? gpu::TouchEvent::ENDED
                                                   : gpu::TouchEvent::MOVED,
                       x, y, id);
        }
    }
    // Erased only now, because the branch above needs the entry to send ENDED.
    if (phase == PointerPhase::Up) m_gpuPointers.erase(pointer);
}

void SdlBackend::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            m_quit = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also makes mouse events out of touches. Those are skipped here and under motion,
            // since the finger events already route them and a tap would otherwise count twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            routePointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up, MOUSE, e.button.x,
                         e.button.y, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            routePointer(PointerPhase::Move, MOUSE, e.motion.x, e.motion.y, (e.motion.state & SDL_BUTTON_LMASK) != 0);
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            if (m_stage) m_stage->injectWheel(x, y, e.wheel.y);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            // Finger positions run from 0 to 1 across the window, so 0.5 on a window 480 wide
            // becomes 240. Passing "ends" on the lift makes touchId() free the id for later
            // fingers.
            routePointer(e.type == SDL_FINGERDOWN ? PointerPhase::Down
                         : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                  : PointerPhase::Move,
                         touchId(e.tfinger.fingerId, e.type == SDL_FINGERUP), e.tfinger.x * m_w, e.tfinger.y * m_h,
                         e.type != SDL_FINGERUP);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const uint32_t code = sdlKeyToKeyCode(e.key.keysym.sym);
            const bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
            // A key is passed on if it has either a code or a character: an apostrophe has no key
            // code here but still types 39. A key with neither is dropped.
            if (m_stage && (code || sdlKeyToCharCode(e.key.keysym.sym, shift)))
                m_stage->injectKey(e.type == SDL_KEYDOWN, code, sdlKeyToCharCode(e.key.keysym.sym, shift),
                                   mods(e.key.keysym.mod));
            break;
        }
        case SDL_WINDOWEVENT:
            // The window system lost or resized what was shown: show it whole again.
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                m_shownValid = false;
            if (!m_stage) break;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                m_stage->injectActivate(true);
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                m_stage->injectActivate(false);
            else if (e.window.event == SDL_WINDOWEVENT_LEAVE)
                m_stage->injectPointerLeave();
            break;
        case SDL_RENDER_DEVICE_RESET:
        case SDL_RENDER_TARGETS_RESET:
            // The device dropped its textures: the GPU layer makes its context again.
            if (m_sink) m_sink->dropTextures();
            // Makes drawClassic() upload the whole raster again, since the pending rectangles
            // alone would not refill a lost texture. The sink is told directly as well, because
            // the hook that does so exists only once recordFrame() has seen a GPU layer.
            m_classicTexValid = false;
            m_shownValid = false;
            if (auto* gpu = gpu::GpuLayer::current()) gpu->loseContext();
            break;
        default:
            break;
    }
}

bool SdlBackend::pollInput() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        handle(e);
        // Work deferred by one event runs before the next event is handled, and a redraw it asks
        // for is shown between the two. A quit doesn't cut the loop short: the queue is emptied
        // first, and then the result is false.
        Scheduler::current().drainLater();
        if (takeRedrawRequest()) render();
    }
    return !m_quit;
}

void SdlBackend::drawClassic() {
    if (!m_stage || !m_classic || !m_classicTex) return;
    const BitmapData& px = m_classic->pixels();
    // A whole upload covers whatever is pending, so the list is cleared after either branch.
    if (!m_classicTexValid) {
        SDL_UpdateTexture(m_classicTex, nullptr, px.data(), m_w * 4);
        m_classicTexValid = true;
    } else {
        for (const PixelRect& r : m_classicPending) {
            const SDL_Rect rect{r.x0, r.y0, r.width(), r.height()};
            // The source starts at the rectangle's first pixel but steps by full buffer rows. For
            // a corner at (10, 20) in a width of 480 that is 20 * 480 + 10 = 9610 pixels in, with
            // a pitch of 1920 bytes.
            SDL_UpdateTexture(m_classicTex, &rect, px.data() + static_cast<size_t>(r.y0) * m_w + r.x0, m_w * 4);
        }
    }
    m_classicPending.clear();
    // Blending the transparent rest changes no pixel and costs a renderer
    // that draws on the processor most of the frame.
    for (const PixelRect& r : m_classic->occupied()) {
        const SDL_Rect rect{r.x0, r.y0, r.width(), r.height()};
        SDL_RenderCopy(m_renderer, m_classicTex, &rect, &rect);
    }
}

// Leaves the GPU quads in m_frame and adds the classic rectangles to m_classicPending, where they
// gather until a draw uses them. Drawing must follow a true result before m_frame is recorded
// again.
bool SdlBackend::recordFrame() {
    auto* gpu = gpu::GpuLayer::current();
    // The layer's address serves only to notice a change of layer. A new one gets its own
    // context-loss hook and a whole frame.
    if (gpu != m_lostLayer) {
        m_lostLayer = gpu;
        m_lostHook = gpu ? gpu->onContextLost.add([this] {
            if (m_sink) m_sink->dropTextures();
            m_shownValid = false;
        })
                         : Connection();
        m_shownValid = false;
    }
    // After the swap in render() this still holds an older frame.
    m_frame.clear();
    if (gpu) gpu->render(m_frame);
    const uint32_t bg = gpu ? gpu->stage().color() : (m_stage ? m_stage->color() : 0);
    bool classicChanged = false;
    // An unchanged revision skips even the survey of the tree. A changed one may still yield no
    // rectangles, and then the classic part doesn't count as changed.
    if (m_stage && m_classic && (!m_classicValid || m_stage->displayRevision() != m_classicRevision)) {
        const auto& rects = m_classic->update(*m_stage);
        // Read after the raster: drawing into the kept buffer bumps the revision.
        m_classicRevision = m_stage->displayRevision();
        m_classicValid = true;
        if (!rects.empty()) {
            classicChanged = true;
            ++m_classicRasters;
            for (const PixelRect& r : rects) m_classicPixels += static_cast<uint64_t>(r.area());
            m_classicPending.insert(m_classicPending.end(), rects.begin(), rects.end());
        }
    }
    const bool changed = !m_shownValid || classicChanged || bg != m_shownBg || !(m_frame == m_shown);
    // From here on m_shownBg is this frame's background, not yet on screen. That is why
    // composeCanvas() keeps m_canvasBg of its own to tell whether the colour changed.
    m_shownBg = bg;
    return changed;
}

// Draws back to front: background, GPU quads, then the classic tree. The whole back buffer is
// redrawn, because its contents are not reliable after a present.
void SdlBackend::drawFrame() {
    SDL_SetRenderDrawColor(m_renderer, (m_shownBg >> 16) & 0xFF, (m_shownBg >> 8) & 0xFF, m_shownBg & 0xFF, 0xFF);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_RenderClear(m_renderer);
    m_frame.replay(*m_sink);
    drawClassic();
}

// The canvas keeps the last composed frame, so only differences need drawing: the pending classic
// rectangles and those where m_frame departs from m_shown. It must therefore run before render()
// swaps the two. The result refers to m_canvasRects, which the next call overwrites.
const std::vector<PixelRect>& SdlBackend::composeCanvas() {
    auto& rects = m_canvasRects;
    if (!m_shownValid || m_shownBg != m_canvasBg) {
        rects.assign(1, PixelRect{0, 0, m_w, m_h});
    } else {
        rects = m_classicPending;
        m_frame.addChanges(m_shown, m_w, m_h, rects);
        mergeRects(rects, m_w, m_h, KeptRaster::MAX_RECTS, CANVAS_SHARE_PERCENT);
    }
    m_classicPending.clear();
    m_canvasBg = m_shownBg;
    const uint32_t* classic = m_classic ? m_classic->pixels().data() : nullptr;
    uint32_t* px = m_canvas->data();
    for (const PixelRect& r : rects) {
        // Each rectangle drawn afresh, as a whole frame draws it.
        m_canvas->fillRect(r.x0, r.y0, r.x1, r.y1, 0xFF000000u | m_canvasBg);
        WindowedSink sink(*m_canvas, r);
        m_frame.replay(sink);
        m_canvas->setClip(std::nullopt);
        // Outside its occupied rectangles the classic raster is transparent.
        if (classic) {
            for (const PixelRect& o : m_classic->occupied()) {
                // Only the overlap is blended. A rectangle from (100, 100) to (200, 200) and an
                // occupied one from (150, 0) to (400, 150) share (150, 100) to (200, 150).
                const PixelRect c = r.intersection(o);
                for (int y = c.y0; y < c.y1; ++y) {
                    const size_t row = static_cast<size_t>(y) * static_cast<size_t>(m_w);
                    for (int x = c.x0; x < c.x1; ++x) px[row + x] = over(px[row + x], classic[row + x]);
                }
            }
        }
        m_surfacePixels += static_cast<uint64_t>(r.area());
    }
    return rects;
}

void SdlBackend::showCanvas(const std::vector<PixelRect>& rects) {
    // Fetched anew each time, since SDL invalidates the surface when the window's size changes.
    SDL_Surface* ws = SDL_GetWindowSurface(m_window);
    if (!ws) return;
    if (SDL_MUSTLOCK(ws)) SDL_LockSurface(ws);
    std::vector<SDL_Rect> shown;
    shown.reserve(rects.size());
    // The surface may be smaller than the canvas; clamping to both keeps the copy inside the two
    // buffers.
    const PixelRect bounds{0, 0, std::min(m_w, ws->w), std::min(m_h, ws->h)};
    for (const PixelRect& r : rects) {
        const PixelRect c = r.intersection(bounds);
        if (c.empty()) continue;
        // Converts from the canvas's ARGB to whatever format the window uses. The two sides have
        // separate strides: the canvas counts pixels of m_w per row, the surface bytes by its
        // pitch and BytesPerPixel.
        SDL_ConvertPixels(c.width(), c.height(), SDL_PIXELFORMAT_ARGB8888,
                          m_canvas->data() + static_cast<size_t>(c.y0) * static_cast<size_t>(m_w) + c.x0, m_w * 4,
                          ws->format->format,
                          static_cast<uint8_t*>(ws->pixels) + static_cast<ptrdiff_t>(c.y0) * ws->pitch +
                              static_cast<ptrdiff_t>(c.x0) * ws->format->BytesPerPixel,
                          ws->pitch);
        shown.push_back(SDL_Rect{c.x0, c.y0, c.width(), c.height()});
    }
    if (SDL_MUSTLOCK(ws)) SDL_UnlockSurface(ws);
    if (!shown.empty()) SDL_UpdateWindowSurfaceRects(m_window, shown.data(), static_cast<int>(shown.size()));
}

void SdlBackend::render() {
    if (!ok()) return;
    // A still screen stays as presented: nothing is drawn, uploaded or sent.
    if (!recordFrame()) return;
    if (m_canvas) {
        showCanvas(composeCanvas());
    } else {
        drawFrame();
        SDL_RenderPresent(m_renderer);
    }
    // The frame just shown becomes the reference for the next comparison, and the old one's
    // storage is recorded into next. m_shownValid is set only here, after the frame has gone out.
    std::swap(m_frame, m_shown);
    m_shownValid = true;
    ++m_framesPresented;
}

// A virtual clock is moved on by one frame with no real waiting. On a real clock the deadlines
// advance in fixed steps, so a late frame shortens the next wait: with 33 ms frames, a call at
// 1000 waits 33 until 1033, and one at 1043 aims for 1066 and waits 23. More than five frames
// behind, the schedule restarts from now.
void SdlBackend::pace(int64_t frameMs) {
    auto& sched = Scheduler::current();
    if (dynamic_cast<VirtualClock*>(&sched.clock())) {
        sched.advance(frameMs);
        return;
    }
    const int64_t now = sched.clock().nowMs();
    if (m_nextFrameMs < 0 || now - m_nextFrameMs > 5 * frameMs) m_nextFrameMs = now;  // fell far behind: catch up
    m_nextFrameMs += frameMs;
    const int64_t wait = m_nextFrameMs - now;
    if (wait > 0) SDL_Delay(static_cast<Uint32>(wait));
}

Result<gpu::PixelImage> SdlBackend::capture() {
    if (!ok()) return Result<gpu::PixelImage>::fail("no window: " + m_error);
    // The result is ignored because a picture is wanted even when nothing changed.
    recordFrame();
    gpu::PixelImage img;
    img.width = m_w;
    img.height = m_h;
    if (m_canvas) {
        composeCanvas();
        // The canvas has moved on while m_shown still holds the frame on screen, so comparing the
        // next frame with m_shown would miss what was composed here.
        m_shownValid = false;  // composed but not shown: the next frame is shown whole
        img.argb = m_canvas->pixels();
        for (auto& p : img.argb) p |= 0xFF000000u;
        return img;
    }
    drawFrame();
    // Drawn but not presented: the next frame is presented whole.
    m_shownValid = false;
    img.argb.resize(static_cast<size_t>(m_w) * m_h);
    // Read before any present, while the back buffer still holds the frame just drawn.
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, img.argb.data(), m_w * 4) != 0)
        return Result<gpu::PixelImage>::fail(std::string("read pixels: ") + SDL_GetError());
    for (auto& p : img.argb) p |= 0xFF000000u;  // the window is opaque
    return img;
}

// Failures of the capture and of the encoding are passed on before the file is opened, so they
// leave an existing file untouched.
Status SdlBackend::saveScreenshot(const std::string& path) {
    auto img = capture();
    if (!img) return img.error();
    auto png = gpu::encodePng(*img);
    if (!png) return png.error();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(png->data(), static_cast<std::streamsize>(png->size()));
    // A failed open also ends up here: the write then does nothing and the stream stays failed.
    if (!out) return Status::fail("cannot write " + path);
    return {};
}

}  // namespace platform
