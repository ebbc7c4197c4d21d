/*
 * Drives the GPU tree from frame to frame. nextFrame() makes a pending context, measures the frame
 * rate and, while started, advances the juggler and then sends the frame event, so listeners see
 * values already moved for that frame. render() draws the stage separately and also works while
 * stopped. touch() needs both a started layer and a context.
 */
#include "platform/gpu/GpuLayer.h"

#include "platform/core/ErrorSink.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/gpu/TouchEvent.h"
#include "platform/time/Scheduler.h"

namespace platform::gpu {

namespace {
GpuLayer*& currentLayer() {
    static GpuLayer* l = nullptr;
    return l;
}
}  // namespace

GpuLayer::GpuLayer(RootFactory rootFactory, int stageWidth, int stageHeight)
    : m_rootFactory(std::move(rootFactory)), m_stage(std::make_shared<GpuStage>(stageWidth, stageHeight)) {
    currentLayer() = this;
}

GpuLayer::~GpuLayer() {
    // A newer layer may have taken the slot; it must stay current when an older one goes.
    if (currentLayer() == this) currentLayer() = nullptr;
    m_juggler.purge();
}

GpuLayer* GpuLayer::current() { return currentLayer(); }

void GpuLayer::start() {
    if (m_started) return;
    m_started = true;
    // The time spent stopped is not passed to the juggler.
    m_lastFrameMs = getTimer();
}

void GpuLayer::stop() { m_started = false; }

void GpuLayer::setNominalFrameRate(double fps) {
    // Ignored once the first frame has opened the measuring window.
    if (fps > 0 && m_windowStartMs < 0) m_fps = fps;
}

void GpuLayer::loseContext() {
    if (!m_context) return;
    m_context = false;
    m_touchTargets.clear();
    onContextLost.dispatch();
    // With handling off nothing sets the pending flag, so render() keeps returning 0 and touches
    // are dropped.
    if (m_handleLost)
        m_contextPending = true;
    else
        ErrorSink::report("gpu layer", "context lost and lost-context handling is off");
}

void GpuLayer::createContext() {
    m_contextPending = false;
    m_context = true;
    // A factory that returned null leaves m_root empty and is called again with the next context.
    if (!m_root && m_rootFactory) {
        ErrorSink::guard("gpu root", [&] {
            m_root = m_rootFactory();
            if (m_root) m_stage->addChildAt(m_root, 0);
        });
        dispatchEventType(ROOT_CREATED);
    }
    dispatchEventType(CONTEXT3D_CREATE);
}

void GpuLayer::nextFrame() {
    if (m_contextPending) createContext();
    const int64_t now = getTimer();
    // The first frame opens the window; the frames after it are counted.
    if (m_windowStartMs < 0)
        m_windowStartMs = now;
    else
        ++m_windowFrames;
    if (now - m_windowStartMs >= 1000) {
        // Divides by the real window length: 50 frames counted over 1010 ms give about 49.5. The
        // closing frame also opens the next window.
        m_fps = m_windowFrames * 1000.0 / static_cast<double>(now - m_windowStartMs);
        m_windowStartMs = now;
        m_windowFrames = 0;
    }
    if (!m_started) return;
    const double passed = m_lastFrameMs < 0 ? 0 : static_cast<double>(now - m_lastFrameMs) / 1000.0;
    m_lastFrameMs = now;
    advanceTime(passed);
}

void GpuLayer::advanceTime(double seconds) {
    m_juggler.advanceTime(seconds);
    EnterFrameEvent e(seconds);
    m_stage->broadcastEvent(e);
}

size_t GpuLayer::render(RenderSink& sink) {
    if (!m_context) return 0;
    if (m_painter)
        m_painter->restart(sink);
    else
        m_painter.emplace(sink);
    m_stage->render(*m_painter);
    sink.setClip(std::nullopt);
    sink.flush();
    return m_painter->quadCount();
}

void GpuLayer::setNativeStage(const std::shared_ptr<platform::Stage>& stage) {
    m_nativeStage = stage;
    if (m_overlay && stage) stage->addChild(m_overlay);
}

std::shared_ptr<platform::Sprite> GpuLayer::nativeOverlay() {
    if (!m_overlay) {
        m_overlay = std::make_shared<platform::Sprite>();
        if (auto st = m_nativeStage.lock()) st->addChild(m_overlay);
    }
    return m_overlay;
}

void GpuLayer::touch(const std::string& phase, double x, double y, int id) {
    if (!m_started || !m_context) return;
    std::shared_ptr<EventDispatcher> target;
    // A began touch keeps its target, even a null one, until it ends; hovers and unknown ids are
    // hit-tested each time and not stored.
    if (phase == TouchEvent::BEGAN || phase == TouchEvent::HOVER || !m_touchTargets.count(id)) {
        DisplayObject* hit = m_stage->hitTest({x, y}, true);
        if (hit) target = hit->weak_from_this().lock();
        if (phase == TouchEvent::BEGAN) m_touchTargets[id] = target;
    } else {
        target = m_touchTargets[id].lock();
    }
    // Erased before dispatching, so a listener that calls touch() again finds the id free.
    if (phase == TouchEvent::ENDED) m_touchTargets.erase(id);
    if (!target) return;
    TouchEvent e(phase, x, y, id);
    e.touchTarget = dynamic_cast<DisplayObject*>(target.get());
    target->dispatchEvent(e);
}

}  // namespace platform::gpu
