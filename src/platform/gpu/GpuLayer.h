#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Connection.h"
#include "platform/events/EventDispatcher.h"
#include "platform/gpu/GpuStage.h"
#include "platform/gpu/Juggler.h"
#include "platform/gpu/RenderSink.h"
#include "platform/signals/Signal.h"

namespace platform {
class Sprite;
class Stage;
}  // namespace platform

namespace platform::gpu {

/// The GPU layer's host: owns the GPU stage, the root object, the juggler
/// and the frame loop. The context arrives on the first frame after the
/// layer is made (as a device creates it asynchronously): the root is made
/// ("rootCreated"), then "context3DCreate" is sent. A lost context is made
/// again on the next frame when handleLostContext is on, and
/// "context3DCreate" is sent again; the root is not made twice.
///
/// While stopped the juggler and the frame events do not advance and the
/// stopped time is not counted when it starts again; the tree is still drawn.
class GpuLayer : public EventDispatcher {
public:
    static constexpr const char* ROOT_CREATED = "rootCreated";
    static constexpr const char* CONTEXT3D_CREATE = Event::CONTEXT3D_CREATE;

    using RootFactory = std::function<std::shared_ptr<DisplayObject>()>;

    /// Becomes the current layer.
    GpuLayer(RootFactory rootFactory, int stageWidth, int stageHeight);
    ~GpuLayer() override;

    /// The layer the process draws (the last one made), or null.
    static GpuLayer* current();

    void start();
    void stop();
    bool isStarted() const { return m_started; }

    Juggler& juggler() { return m_juggler; }
    GpuStage& stage() { return *m_stage; }
    const std::shared_ptr<GpuStage>& stagePtr() const { return m_stage; }
    /// The root object, once created.
    const std::shared_ptr<DisplayObject>& root() const { return m_root; }

    /// Frames per second measured over the last full second of frames; the
    /// nominal rate until a second has been measured.
    double fps() const { return m_fps; }
    void setNominalFrameRate(double fps);

    bool contextReady() const { return m_context; }
    bool handleLostContext() const { return m_handleLost; }
    void setHandleLostContext(bool on) { m_handleLost = on; }
    /// Simulates the device dropping the GPU context.
    void loseContext();
    /// Renderers drop their GPU copies of textures when this fires.
    Signal<> onContextLost;

    /// The classic stage the layer sits under (the window draws the GPU tree
    /// first and this stage on top). Adds the overlay to it.
    void setNativeStage(const std::shared_ptr<platform::Stage>& stage);
    /// A classic sprite on top of the classic stage, for classic objects
    /// shown above the GPU tree; made on first use.
    std::shared_ptr<platform::Sprite> nativeOverlay();

    /// Flags the host keeps for its callers (no visible effect here).
    bool showStats = false;
    bool simulateMultitouch = false;
    bool enableErrorChecking = false;
    bool multitouchEnabled = false;

    /// One frame: context (re)creation, time measuring, and when started the
    /// juggler and "enterFrame" on the tree.
    void nextFrame();
    /// Advances the juggler and the tree's frame event by `seconds`.
    void advanceTime(double seconds);
    /// Draws the tree (when a context exists) into `sink`; returns quads drawn.
    size_t render(RenderSink& sink);

    /// Runs nextFrame() on `loop`'s frame handler (a RunLoop) from now on.
    template <class Loop>
    void attach(Loop& loop) {
        m_loopHook = loop.addFrameHandler([this] { nextFrame(); });
    }

    /// Pointer input in stage pixels: phase is a TouchEvent phase.
    void touch(const std::string& phase, double x, double y, int id = 0);

private:
    void createContext();

    RootFactory m_rootFactory;
    std::shared_ptr<GpuStage> m_stage;
    std::shared_ptr<DisplayObject> m_root;
    Juggler m_juggler;
    bool m_started = false;
    bool m_context = false;
    bool m_contextPending = true;
    bool m_handleLost = true;
    int64_t m_lastFrameMs = -1;
    double m_fps = 60;
    int64_t m_windowStartMs = -1;
    int m_windowFrames = 0;
    std::map<int, std::weak_ptr<EventDispatcher>> m_touchTargets;
    ScopedConnection m_loopHook;
    std::weak_ptr<platform::Stage> m_nativeStage;
    std::shared_ptr<platform::Sprite> m_overlay;
    /// Restarted every frame; kept so its stack and capture buffers are not
    /// allocated again each frame.
    std::optional<Painter> m_painter;
};

}  // namespace platform::gpu
