#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/BitmapFilter.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/Matrix.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"
#include "platform/events/EventDispatcher.h"

namespace platform {

class DisplayObjectContainer;
class InteractiveObject;
class Stage;
struct ConstructionRequest;
class RenderTarget;

/// Names what an object's own content (`renderContent`) draws in its local
/// space: two equal stamps draw the same pixels. Stamps come from one
/// process-wide counter (`DisplayObject::newContentStamp`), so a value is
/// never reused for other content.
struct ContentStamp {
    uint64_t own = 0;     // the object's own drawing state
    uint64_t source = 0;  // what it shows from elsewhere (a bitmap's pixels)
    bool operator==(const ContentStamp&) const = default;
};

/// Base of the classic display list.
///
/// Ownership: a container holds its children by shared_ptr; parent() is a
/// plain non-owning pointer. Objects meant to live in the tree are made with
/// std::make_shared (events keep the propagation path alive through it).
class DisplayObject : public EventDispatcher {
public:
    DisplayObject();
    ~DisplayObject() override;

    const std::string& name() const { return m_name; }
    void setName(std::string n);

    double x() const { return m_matrix.tx; }
    double y() const { return m_matrix.ty; }
    void setX(double v);
    void setY(double v);
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }
    void setScaleX(double v);
    void setScaleY(double v);
    /// Degrees, -180..180.
    double rotation() const { return m_rotation; }
    void setRotation(double degrees);
    double alpha() const { return m_alpha; }
    void setAlpha(double v);
    bool visible() const { return m_visible; }
    void setVisible(bool v);

    /// Drawn width/height: the extent of everything drawn, in the parent's space.
    double width() const;
    double height() const;
    /// Changes the scale so the drawn size becomes `v` (a text field changes its box).
    virtual void setWidth(double v);
    virtual void setHeight(double v);

    /// The local transform (position, scale, rotation, skew).
    const Matrix& transformMatrix() const { return m_matrix; }
    void setTransformMatrix(const Matrix& m);
    const ColorTransform& colorTransform() const { return m_color; }
    void setColorTransform(const ColorTransform& c);
    /// Local-to-stage transform (to the root when off stage).
    Matrix concatenatedMatrix() const;
    /// The colour transform with alpha folded in, concatenated up to the root.
    ColorTransform concatenatedColorTransform() const;

    DisplayObjectContainer* parent() const { return m_parent; }
    /// The stage when this object is on it, else null.
    Stage* stage() const { return m_stage; }
    /// The top-most ancestor (the stage when on it).
    const DisplayObject* root() const;

    /// Bounds in `targetSpace`'s coordinates (null: global), strokes included.
    Rectangle getBounds(const DisplayObject* targetSpace) const;
    /// As getBounds without strokes.
    Rectangle getRect(const DisplayObject* targetSpace) const;
    Point localToGlobal(const Point& p) const;
    Point globalToLocal(const Point& p) const;
    /// `x`, `y` in stage (global) coordinates. shapeFlag: test drawn pixels, not bounds.
    bool hitTestPoint(double x, double y, bool shapeFlag = false) const;
    bool hitTestObject(const DisplayObject& other) const;
    /// Pointer position in this object's space (from the stage's last pointer).
    double mouseX() const;
    double mouseY() const;

    /// The mask (any display object, usually a sibling); null for none.
    const std::shared_ptr<DisplayObject>& mask() const { return m_mask; }
    void setMask(std::shared_ptr<DisplayObject> m);
    /// True while some object uses this one as its mask (it is then not drawn itself).
    bool isUsedAsMask() const { return m_maskUsers > 0; }
    /// Filters are kept as parameters (copies, as the runtime does).
    const std::vector<std::shared_ptr<BitmapFilter>>& filters() const { return m_filters; }
    void setFilters(const std::vector<std::shared_ptr<BitmapFilter>>& f);
    bool cacheAsBitmap() const { return m_cacheAsBitmap; }
    void setCacheAsBitmap(bool v) { m_cacheAsBitmap = v; }
    /// "normal", "add", "multiply", "screen", "erase", "layer"... (add and
    /// multiply are drawn; the others draw as normal).
    const std::string& blendMode() const { return m_blendMode; }
    void setBlendMode(std::string m);
    /// Clips drawing (and hit tests) to this rectangle in local space, scrolled by its origin.
    const std::optional<Rectangle>& scrollRect() const { return m_scrollRect; }
    void setScrollRect(std::optional<Rectangle> r);

    /// Casts (null when the object is not one).
    virtual DisplayObjectContainer* asContainer() { return nullptr; }
    virtual const DisplayObjectContainer* asContainer() const { return nullptr; }
    virtual InteractiveObject* asInteractive() { return nullptr; }
    virtual const InteractiveObject* asInteractive() const { return nullptr; }

    /// Bounds of what this object itself draws (not its children), local space.
    virtual Rectangle contentBounds(bool withStrokes) const;
    /// True when the object itself draws at local (lx, ly). shapeFlag false: its content bounds.
    virtual bool hitTestContent(double lx, double ly, bool shapeFlag) const;
    /// Draws what this object itself draws (children are drawn by the renderer).
    virtual void renderContent(RenderTarget& target) const;

    /// Bounds of this object and its children after `toTarget`.
    virtual Rectangle boundsThrough(const Matrix& toTarget, bool withStrokes) const;
    /// Hit test at a local point, children included, visibility and masks respected.
    virtual bool hitTestLocal(double lx, double ly, bool shapeFlag) const;

    /// Called once per stage frame before the frame event (clips advance here).
    virtual void advanceFrame() {}

    /// What renderContent draws now (see ContentStamp); a subclass that draws
    /// renews its stamp on every change of its drawing (touchContent).
    virtual ContentStamp contentStamp() const { return {m_contentStamp, 0}; }
    /// This object's creation number, unique in the process.
    uint64_t serial() const { return m_serial; }
    /// A stamp no content had before.
    static uint64_t newContentStamp();
    /// Increases when every object's drawing may have changed at once (a font
    /// face registered or the locale's faces switched).
    static uint64_t contentEpoch();
    static void touchAllContent();

    /// Increases on every change that may alter what is drawn (any object).
    static uint64_t displayRevision();
    /// Marks the display as changed (subclasses call it from their setters).
    static void touchDisplay();

    /// Dispatches `type` to every live display object that listens for it,
    /// on stage or not, in creation order (enterFrame, activate). Returns how many got it.
    static int broadcast(const std::string& type);

protected:
    EventDispatcher* propagationParent() const override;
    /// Keeps the broadcast's lists of listening objects.
    void listenerCountChanged(const std::string& type, int delta) final;
    /// The pending art request this object took in its constructor (null after construction).
    ConstructionRequest* pendingArt() const { return m_art; }
    /// Marks this object's own drawing as changed: a new stamp, and the display touched.
    void touchContent();

private:
    friend class DisplayObjectContainer;
    friend class Stage;
    friend std::shared_ptr<DisplayObject> constructArtObject(ConstructionRequest,
                                                             const std::function<std::shared_ptr<DisplayObject>()>&,
                                                             int);
    void updateMatrix();
    void setStageRecursive(Stage* s);

    std::string m_name;
    Matrix m_matrix;
    double m_scaleX = 1, m_scaleY = 1, m_rotation = 0;
    double m_alpha = 1;
    bool m_visible = true;
    ColorTransform m_color;
    DisplayObjectContainer* m_parent = nullptr;
    Stage* m_stage = nullptr;
    std::shared_ptr<DisplayObject> m_mask;
    std::vector<std::shared_ptr<BitmapFilter>> m_filters;
    bool m_cacheAsBitmap = false;
    std::string m_blendMode = "normal";
    std::optional<Rectangle> m_scrollRect;
    ConstructionRequest* m_art = nullptr;
    int m_maskUsers = 0;
    uint64_t m_serial;
    uint64_t m_contentStamp;
};

}  // namespace platform
