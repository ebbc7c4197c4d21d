/*
 * Manages a stage-sized background buffer and the layers stacked above it. Joining the stage or a
 * stage resize leads to updateViewportLayout, which computes the area inside the border, makes a
 * new buffer and tells the layers and listeners. Scroll, zoom and resize mark the buffer dirty,
 * and the next frame's render fills it again if the viewport listens to frames. Buffer creation
 * also restores the child order, with the background at index 0 and the layers after it by
 * priority.
 */
#include "Engine/Display/Viewport.h"

#include <algorithm>

#include "Engine/Config.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/ErrorManager.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Matrix.h"
#include "platform/display/Stage.h"

namespace engine {

// The argument is not used; scroll and zoom come from the engine's viewport. Scroll (0, 0) puts
// the layer's origin at the middle of the screen. On a 480 x 800 stage, zoom 2 and scroll (10, 0)
// give x = 10 * 2 + 240 = 260 and y = 400.
void ViewportLayer::onMatrixChange(const platform::Matrix& /*matrix*/) {
    auto vp = GlobalEngine::viewport;
    if (!vp) return;
    const double zoom = vp->getZoom();
    const Vector2 scroll = vp->getScrollPosition();
    setX(scroll.x * zoom + vp->screenWidth() / 2.0);
    setY(scroll.y * zoom + vp->screenHeight() / 2.0);
    setScaleX(zoom);
    setScaleY(zoom);
}

Viewport::Viewport(bool listenToFrames) : m_bitmap(std::make_shared<platform::Bitmap>()) {
    m_addedConn = addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event& e) {
        if (e.target() == this) onAddedToStage();
    });
    if (listenToFrames)
        m_frameConn = addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) {
            if (stage()) render();
        });
    Viewport::initialize();
}

Viewport::~Viewport() = default;

void Viewport::initialize() {
    addLayer(std::make_shared<ViewportLayer>("overlay", 1.5), true);
    addLayer(std::make_shared<ViewportLayer>("ui", 1), true);
    // Unlike the two above, this layer is not listed among those that follow the camera.
    addLayer(std::make_shared<ViewportLayer>("hud", 2));
}

void Viewport::addLayer(std::shared_ptr<ViewportLayer> layer, bool followsCamera) {
    if (!layer) return;
    m_layers.push_back(layer);
    if (followsCamera) m_layersSubscribedToCamera.push_back(layer);
    updateLayerOrdering();
}

std::shared_ptr<ViewportLayer> Viewport::getLayer(const std::string& name) const {
    for (const auto& l : m_layers)
        if (l->name() == name) return l;
    return nullptr;
}

// Takes the background and each layer out and inserts them again, so child order matches priority.
// ViewportLayer::setPriority does not trigger this, so call it after changing a priority. Children
// added to the viewport by other means end up above the layers.
void Viewport::updateLayerOrdering() {
    // Equal priorities keep the order they were added in.
    std::stable_sort(m_layers.begin(), m_layers.end(),
                     [](const auto& a, const auto& b) { return a->priority() < b->priority(); });
    if (m_bitmap->parent()) m_bitmap->parent()->removeChild(m_bitmap.get());
    addChildAt(m_bitmap, 0);
    m_bitmap->setVisible(m_showBitmap);
    int index = 1;
    for (const auto& l : m_layers) {
        if (l->parent()) l->parent()->removeChild(l.get());
        addChildAt(l, std::min(index++, numChildren()));
    }
}

bool Viewport::onStageWithArea() const {
    auto* st = stage();
    return st && st->stageWidth() > 0 && st->stageHeight() > 0;
}

int Viewport::screenWidth() const {
    // The engine's stage comes before the viewport's own, so a size is available even before the
    // viewport is added; with neither, the size is 0.
    auto* st = GlobalEngine::stage ? GlobalEngine::stage : stage();
    return st ? st->stageWidth() : 0;
}
int Viewport::screenHeight() const {
    auto* st = GlobalEngine::stage ? GlobalEngine::stage : stage();
    return st ? st->stageHeight() : 0;
}

void Viewport::onAddedToStage() {
    if (auto* st = stage())
        m_resizeConn = st->addEventListener(platform::Event::RESIZE, [this](platform::Event&) {
            updateViewportLayout();
            // A layout change leaves a new, transparent buffer and does not mark it dirty itself.
            m_bitmapDirty = true;
        });
    if (m_desiredWorldScroll) {
        // Copied and cleared before the call, so an override that stores a new wish does not have
        // it erased.
        const Vector2 at = *m_desiredWorldScroll;
        m_desiredWorldScroll.reset();
        centerOnWorldGroundCoordinate(at.x, at.y);
    }
    updateViewportLayout();
}

// Does nothing off stage or when the area is unchanged. The stored rectangle starts at size 0 and
// the wanted one is at least 1 x 1, so the first call on a stage with an area goes through.
// Borders of 20 left and 30 right on a stage 480 wide give x = 20 and width 430.
void Viewport::updateViewportLayout() {
    if (!onStageWithArea()) return;
    const double W = stage()->stageWidth(), H = stage()->stageHeight();
    recalculateViewportBorder();
    const auto& b = m_viewportBorder;
    const platform::Rectangle want{b.left, b.top, std::max(1.0, W - b.left - b.right),
                                   std::max(1.0, H - b.top - b.bottom)};
    if (want.x == m_viewportRect.x && want.y == m_viewportRect.y && want.width == m_viewportRect.width &&
        want.height == m_viewportRect.height)
        return;
    // Stored before the steps below: the buffer's offset is computed from it, and a listener that
    // calls getViewportRect finds the same area and does not start another layout.
    m_viewportRect = want;
    setX(want.x);
    setY(want.y);
    regenerateBitmapData();
    for (const auto& l : m_layers) l->onViewportSizeChange(m_viewportRect);
    onViewportLayoutChanged();
    dispatchEventType(LAYOUT_CHANGED);
}

void Viewport::regenerateBitmapData() {
    if (!onStageWithArea()) return;
    const int W = stage()->stageWidth(), H = stage()->stageHeight();
    if (m_bitmap->parent()) m_bitmap->parent()->removeChild(m_bitmap.get());
    // The old buffer is disposed, so a pointer from getBitmapData must not be kept across a layout
    // or a render.
    if (m_bitmapData) m_bitmapData->dispose();
    m_bitmapData = std::make_shared<platform::BitmapData>(W, H, true, 0);
    m_bitmap->setBitmapData(m_bitmapData);
    // The buffer covers the whole stage, wherever the viewport's area starts.
    m_bitmap->setX(-m_viewportRect.x);
    m_bitmap->setY(-m_viewportRect.y);
    m_bitmap->setVisible(m_showBitmap);
    updateLayerOrdering();
}

bool Viewport::render(bool force) {
    // No buffer exists before the first layout or after clearBitmapData; even a forced render
    // draws nothing then.
    if (!m_bitmapData || !(m_bitmapDirty || force)) return false;
    // Drawing starts from a new buffer, so pixels added with copyPixels last until the next render
    // that draws.
    regenerateBitmapData();
    if (!m_bitmapData) return false;
    drawBackground(*m_bitmapData);
    m_bitmapDirty = false;
    touchDisplay();
    return true;
}

uint32_t Viewport::clearColor() const { return Config::VIEWPORT_CLEAR_COLOR; }

void Viewport::drawBackground(platform::BitmapData& buffer) { buffer.fillRect(buffer.rect(), clearColor()); }

const ViewportBorder& Viewport::getViewportBorder() {
    recalculateViewportBorder();
    return m_viewportBorder;
}

// More than a getter: it may lay out the viewport and dispatch LAYOUT_CHANGED. Off stage it
// returns the last rectangle, at first all zeros.
const platform::Rectangle& Viewport::getViewportRect() {
    updateViewportLayout();
    return m_viewportRect;
}

// Marks the buffer dirty even for an unchanged position, unlike setZoom. The layers are not moved
// here; ViewportLayer::onMatrixChange does that.
void Viewport::setScrollPosition(const platform::Point& p) {
    m_position.x = p.x;
    m_position.y = p.y;
    m_bitmapDirty = true;
}

void Viewport::setZoom(double zoom) {
    if (zoom == m_zoom) return;
    m_zoom = zoom;
    m_bitmapDirty = true;
}

void Viewport::clearBitmapData() {
    if (!m_bitmapData) return;
    m_bitmapData->dispose();
    m_bitmapData = nullptr;
    // The bitmap lets go of the buffer too, so that it does not go on showing disposed pixels.
    m_bitmap->setBitmapData(nullptr);
    m_bitmapDirty = true;
}

void Viewport::setShowBitmap(bool on) {
    // The flag is remembered because each reordering and each new buffer applies it to the bitmap
    // again.
    m_showBitmap = on;
    m_bitmap->setVisible(on);
}

void Viewport::copyPixels(const platform::BitmapData& source, const platform::Rectangle& sourceRect,
                          const platform::Point* dest, const platform::BitmapData* alphaSource,
                          const platform::Point& alphaPoint, bool mergeAlpha) {
    // Without a buffer the copy is dropped silently. Positions count from the stage's corner, not
    // the viewport's, as the buffer is shifted back by the viewport's offset.
    if (!m_bitmapData) return;
    m_bitmapData->copyPixels(source, sourceRect, dest ? *dest : platform::Point(0, 0), alphaSource, alphaPoint,
                             mergeAlpha);
    touchDisplay();
}

// This and the three conversions below report an error and leave the output argument as the caller
// passed it.
void Viewport::convertWorldToViewportPos(const Vector3&, Vector3&) const {
    ErrorManager::addError("convertWorldToViewportPos not implemented in Viewport");
}
void Viewport::convertViewportToWorldPos(const Vector3&, Vector3&) const {
    ErrorManager::addError("convertViewportToWorldPos not implemented in Viewport");
}
void Viewport::convertWorldPosToStagePixel(const Vector3&, platform::Point&) const {
    ErrorManager::addError("convertWorldPosToStagePixel not implemented in Viewport");
}
void Viewport::convertStagePixelToWorldPos(const platform::Point&, Vector3&) const {
    ErrorManager::addError("convertStagePixelToWorldPos not implemented in Viewport");
}

}  // namespace engine
