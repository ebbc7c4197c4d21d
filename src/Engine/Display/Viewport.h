#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Helpers/Vectors.h"
#include "platform/core/Connection.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Sprite.h"

namespace platform {
class Bitmap;
class BitmapData;
class Matrix;
}  // namespace platform

namespace engine {

/// One named layer of the viewport; higher priorities lie above lower ones.
class ViewportLayer : public platform::Sprite {
public:
    explicit ViewportLayer(std::string layerName, double priority = 0) : m_priority(priority) {
        setName(std::move(layerName));
    }
    double priority() const { return m_priority; }
    void setPriority(double p) { m_priority = p; }
    /// Told the new viewport rectangle on every layout change.
    virtual void onViewportSizeChange(const platform::Rectangle& /*rect*/) {}
    /// Places the layer from the engine's viewport scroll and zoom.
    virtual void onMatrixChange(const platform::Matrix& matrix);

private:
    double m_priority;
};

/// Margins of the stage the viewport leaves free.
struct ViewportBorder {
    double left = 0, top = 0, right = 0, bottom = 0;
};

/// The engine's screen viewport: a background the size of the whole stage,
/// filled with the clear colour, under the layers "ui" (1), "overlay" (1.5)
/// and "hud" (2). It lays itself out again on every stage resize and redraws
/// its background only when marked dirty.
class Viewport : public platform::Sprite {
public:
    static constexpr const char* MATRIX_CHANGED = "matrix_changed";
    static constexpr const char* LAYOUT_CHANGED = "layout_changed";

    explicit Viewport(bool listenToFrames = true);
    ~Viewport() override;

    /// Adds "overlay", "ui" and "hud" (the constructor runs this class's own).
    virtual void initialize();
    std::shared_ptr<ViewportLayer> getLayer(const std::string& name) const;
    std::shared_ptr<ViewportLayer> uiBase() const { return getLayer("ui"); }
    std::shared_ptr<ViewportLayer> overlayBase() const { return getLayer("overlay"); }
    std::shared_ptr<ViewportLayer> hudBase() const { return getLayer("hud"); }
    std::shared_ptr<ViewportLayer> broBase() const { return getLayer("broLayer"); }
    const std::vector<std::shared_ptr<ViewportLayer>>& layers() const { return m_layers; }
    const std::vector<std::shared_ptr<ViewportLayer>>& layersSubscribedToCamera() const {
        return m_layersSubscribedToCamera;
    }

    void updateLayerOrdering();
    void updateViewportLayout();
    void regenerateBitmapData();
    /// Fills the whole buffer with the clear colour.
    virtual void drawBackground(platform::BitmapData& buffer);
    const ViewportBorder& getViewportBorder();
    virtual void recalculateViewportBorder() { m_viewportBorder = {}; }
    const platform::Rectangle& getViewportRect();
    virtual void onViewportLayoutChanged() {}

    Vector2 getScrollPosition() const { return m_position.cloneVec2(); }
    void setScrollPosition(const platform::Point& p);
    void setZoom(double zoom);
    double getZoom() const { return m_zoom; }
    void setDirty() { m_bitmapDirty = true; }
    bool isDirty() const { return m_bitmapDirty; }
    int screenWidth() const;
    int screenHeight() const;
    const std::shared_ptr<platform::BitmapData>& getBitmapData() const { return m_bitmapData; }
    void clearBitmapData();
    bool showBitmap() const { return m_showBitmap; }
    void setShowBitmap(bool on);
    /// Copies into the buffer at `dest` (the buffer's own origin when none is given).
    void copyPixels(const platform::BitmapData& source, const platform::Rectangle& sourceRect,
                    const platform::Point* dest = nullptr, const platform::BitmapData* alphaSource = nullptr,
                    const platform::Point& alphaPoint = platform::Point(), bool mergeAlpha = false);
    uint32_t clearColor() const;

    /// Hooks for a viewport with a camera; the base has none.
    virtual void centerViewport() {}
    virtual void centerOnWorldGroundCoordinate(double /*x*/, double /*y*/) {}
    platform::Point stageToViewport(const platform::Point&) const { return {0, 0}; }
    platform::Point viewportToStage(const platform::Point&) const { return {0, 0}; }
    void convertWorldToViewportPos(const Vector3& world, Vector3& out) const;
    void convertViewportToWorldPos(const Vector3& viewport, Vector3& out) const;
    void convertWorldPosToStagePixel(const Vector3& world, platform::Point& out) const;
    void convertStagePixelToWorldPos(const platform::Point& pixel, Vector3& out) const;

    /// The background on screen (its index is 0 while laid out).
    const std::shared_ptr<platform::Bitmap>& background() const { return m_bitmap; }

protected:
    void addLayer(std::shared_ptr<ViewportLayer> layer, bool followsCamera = false);
    /// Redraws the background when dirty (or forced); true when it drew.
    bool render(bool force = false);
    std::optional<Vector2> m_desiredWorldScroll;
    ViewportBorder m_viewportBorder;

private:
    void onAddedToStage();
    bool onStageWithArea() const;

    double m_zoom = 1;
    std::shared_ptr<platform::BitmapData> m_bitmapData;
    bool m_showBitmap = true;
    bool m_bitmapDirty = true;
    Vector2 m_position;
    std::shared_ptr<platform::Bitmap> m_bitmap;
    std::vector<std::shared_ptr<ViewportLayer>> m_layers;
    platform::Rectangle m_viewportRect{0, 0, 0, 0};
    std::vector<std::shared_ptr<ViewportLayer>> m_layersSubscribedToCamera;
    platform::ScopedConnection m_addedConn, m_frameConn, m_resizeConn;
};

}  // namespace engine
