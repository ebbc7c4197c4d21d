#include "platform/gpu/DisplayObject.h"

#include <cmath>

#include "platform/gpu/DisplayObjectContainer.h"
#include "platform/gpu/GpuStage.h"

namespace platform::gpu {

DisplayObject::DisplayObject() = default;
DisplayObject::~DisplayObject() = default;

void DisplayObject::setRotation(double radians) {
    constexpr double PI = 3.14159265358979323846;
    while (radians < -PI) radians += 2 * PI;
    while (radians > PI) radians -= 2 * PI;
    m_rotation = radians;
    m_matrixValid = false;
}

void DisplayObject::alignPivotCenter() {
    Rectangle b = getBounds(this);
    m_pivotX = b.x + b.width / 2;
    m_pivotY = b.y + b.height / 2;
    m_matrixValid = false;
}

double DisplayObject::width() const { return getBounds(m_parent).width; }
double DisplayObject::height() const { return getBounds(m_parent).height; }

void DisplayObject::setWidth(double w) {
    // Scale from the unscaled width so a zero scale can be undone.
    const double sx = m_scaleX;
    setScaleX(1);
    const double actual = width();
    setScaleX(actual != 0 ? w / actual : sx);
}

void DisplayObject::setHeight(double h) {
    const double sy = m_scaleY;
    setScaleY(1);
    const double actual = height();
    setScaleY(actual != 0 ? h / actual : sy);
}

GpuStage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->m_parent) o = o->m_parent;
    return dynamic_cast<GpuStage*>(const_cast<DisplayObject*>(o));
}

DisplayObject* DisplayObject::base() {
    DisplayObject* o = this;
    while (o->m_parent) o = o->m_parent;
    return o;
}

void DisplayObject::removeFromParent(bool dispose_) {
    if (m_parent)
        m_parent->removeChild(this, dispose_);
    else if (dispose_)
        dispose();
}

void DisplayObject::dispose() { removeAllEventListeners(); }

const Matrix& DisplayObject::transformationMatrix() const {
    if (m_matrixValid) return m_matrix;
    m_matrixValid = true;
    if (m_rotation == 0) {
        m_matrix = {m_scaleX, 0, 0, m_scaleY, m_x - m_pivotX * m_scaleX, m_y - m_pivotY * m_scaleY};
        return m_matrix;
    }
    const double cs = std::cos(m_rotation), sn = std::sin(m_rotation);
    const double a = m_scaleX * cs, b = m_scaleX * sn, c = -m_scaleY * sn, d = m_scaleY * cs;
    m_matrix = {a, b, c, d, m_x - m_pivotX * a - m_pivotY * c, m_y - m_pivotX * b - m_pivotY * d};
    return m_matrix;
}

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* target) const {
    if (target == this) return {};
    Matrix toRoot;
    for (const DisplayObject* o = this; o; o = o->m_parent) {
        if (o == target) return toRoot;
        toRoot = toRoot.then(o->transformationMatrix());
    }
    if (!target) return toRoot;
    // target is not an ancestor: go through the common root.
    Matrix targetToRoot;
    for (const DisplayObject* o = target; o; o = o->m_parent)
        targetToRoot = targetToRoot.then(o->transformationMatrix());
    return toRoot.then(targetToRoot.inverted());
}

DisplayObject* DisplayObject::hitTest(const Point& local, bool forTouch) {
    if (forTouch && (!m_visible || !m_touchable)) return nullptr;
    return getBounds(this).contains(local.x, local.y) ? this : nullptr;
}

Point DisplayObject::localToGlobal(const Point& p) const { return getTransformationMatrix(nullptr).transform(p); }
Point DisplayObject::globalToLocal(const Point& p) const {
    return getTransformationMatrix(nullptr).inverted().transform(p);
}

EventDispatcher* DisplayObject::propagationParent() const { return m_parent; }

void DisplayObject::listenerCountChanged(const std::string& type, int delta) {
    if (type == EnterFrameEvent::ENTER_FRAME) addEnterFrameListeners(delta);
}

void DisplayObject::addEnterFrameListeners(int delta) {
    for (DisplayObject* o = this; o; o = o->m_parent) o->m_enterFrameListeners += delta;
}

void DisplayObject::setParent(DisplayObjectContainer* p) {
    if (m_parent == p) return;
    const int mine = m_enterFrameListeners;
    if (m_parent && mine) m_parent->addEnterFrameListeners(-mine);
    m_parent = p;
    if (m_parent && mine) m_parent->addEnterFrameListeners(mine);
}

void renderChild(Painter& painter, DisplayObject& child) {
    if (!child.m_visible || child.m_alpha <= 0 || child.m_scaleX == 0 || child.m_scaleY == 0) return;
    // Saved here rather than on the painter's stack: this runs for every
    // drawn object of every frame.
    auto& st = painter.state();
    const Painter::State saved = st;
    st.matrix = child.transformationMatrix().then(saved.matrix);
    st.alpha *= child.m_alpha;
    if (child.m_blend != BlendMode::Auto) st.blend = child.m_blend;
    child.render(painter);
    painter.restoreState(saved);
}

}  // namespace platform::gpu
