#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <string_view>

#include "platform/display/ArtConstruction.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

namespace platform {

namespace {

uint64_t& revisionCounter() {
    static uint64_t r = 1;
    return r;
}

/// Every live display object by creation serial: the broadcast list.
std::map<uint64_t, DisplayObject*>& liveObjects() {
    // Never destroyed: objects held by other statics die after it at exit.
    static auto* m = new std::map<uint64_t, DisplayObject*>();
    return *m;
}

/// The types the stage broadcasts (its frame and activation events).
constexpr std::array<std::string_view, 4> kBroadcastTypes{Event::ENTER_FRAME, Event::EXIT_FRAME, Event::ACTIVATE,
                                                          Event::DEACTIVATE};
int broadcastIndex(std::string_view type) {
    for (size_t i = 0; i < kBroadcastTypes.size(); ++i)
        if (kBroadcastTypes[i] == type) return static_cast<int>(i);
    return -1;
}

/// For each broadcast type, the live objects listening for it, by creation
/// serial: a frame's broadcast visits those few, not every live object.
using Listening = std::map<uint64_t, DisplayObject*>;
std::array<Listening, kBroadcastTypes.size()>& broadcastListeners() {
    // Never destroyed, as liveObjects().
    static auto* a = new std::array<Listening, kBroadcastTypes.size()>();
    return *a;
}

uint64_t& contentStampCounter() {
    static uint64_t s = 0;
    return s;
}

uint64_t& contentEpochCounter() {
    static uint64_t e = 0;
    return e;
}

uint64_t& serialCounter() {
    static uint64_t s = 0;
    return s;
}

uint64_t& instanceCounter() {
    static uint64_t n = 0;
    return n;
}

}  // namespace

// Declared in ArtConstruction.cpp.
ConstructionRequest* claimConstructionRequest();

uint64_t DisplayObject::displayRevision() { return revisionCounter(); }
void DisplayObject::touchDisplay() { ++revisionCounter(); }

uint64_t DisplayObject::newContentStamp() { return ++contentStampCounter(); }
uint64_t DisplayObject::contentEpoch() { return contentEpochCounter(); }
void DisplayObject::touchAllContent() {
    ++contentEpochCounter();
    touchDisplay();
}

void DisplayObject::touchContent() {
    m_contentStamp = newContentStamp();
    touchDisplay();
}

DisplayObject::DisplayObject() : m_serial(++serialCounter()), m_contentStamp(newContentStamp()) {
    liveObjects().emplace(m_serial, this);
    if (ConstructionRequest* r = claimConstructionRequest()) {
        m_art = r;
        m_name = r->name;
        m_parent = r->parent;  // provisional until attached
        setTransformMatrix(r->matrix);
        m_alpha = r->alpha;
        m_visible = r->visible;
        m_color = r->colorTransform;
    }
    if (m_name.empty()) m_name = "instance" + std::to_string(++instanceCounter());
    touchDisplay();
}

DisplayObject::~DisplayObject() {
    if (m_mask) --m_mask->m_maskUsers;
    liveObjects().erase(m_serial);
    for (auto& listening : broadcastListeners()) listening.erase(m_serial);
    touchDisplay();
}

void DisplayObject::listenerCountChanged(const std::string& type, int) {
    const int i = broadcastIndex(type);
    if (i < 0) return;
    auto& listening = broadcastListeners()[static_cast<size_t>(i)];
    if (hasEventListener(type))
        listening.emplace(m_serial, this);
    else
        listening.erase(m_serial);
}

int DisplayObject::broadcast(const std::string& type) {
    std::vector<std::pair<uint64_t, DisplayObject*>> targets;
    if (const int i = broadcastIndex(type); i >= 0) {
        const auto& listening = broadcastListeners()[static_cast<size_t>(i)];
        targets.assign(listening.begin(), listening.end());
    } else {
        for (auto& [serial, obj] : liveObjects())
            if (obj->hasEventListener(type)) targets.emplace_back(serial, obj);
    }
    int n = 0;
    auto& live = liveObjects();
    for (auto& [serial, obj] : targets) {
        // Skip objects destroyed by an earlier listener of this broadcast.
        auto it = live.find(serial);
        if (it == live.end() || it->second != obj) continue;
        auto keep = obj->weak_from_this().lock();
        Event e(type);
        obj->dispatchEvent(e);
        ++n;
    }
    return n;
}

void DisplayObject::setName(std::string n) { m_name = std::move(n); }

void DisplayObject::updateMatrix() {
    double r = m_rotation * std::numbers::pi / 180.0;
    double co = std::cos(r), si = std::sin(r);
    if (m_rotation == 0) co = 1, si = 0;
    if (m_rotation == 90 || m_rotation == -270) co = 0, si = 1;
    if (m_rotation == 180 || m_rotation == -180) co = -1, si = 0;
    if (m_rotation == -90 || m_rotation == 270) co = 0, si = -1;
    m_matrix.a = co * m_scaleX;
    m_matrix.b = si * m_scaleX;
    m_matrix.c = -si * m_scaleY;
    m_matrix.d = co * m_scaleY;
    touchDisplay();
}

void DisplayObject::setX(double v) {
    if (std::isnan(v) || v == m_matrix.tx) return;
    m_matrix.tx = v;
    touchDisplay();
}
void DisplayObject::setY(double v) {
    if (std::isnan(v) || v == m_matrix.ty) return;
    m_matrix.ty = v;
    touchDisplay();
}
void DisplayObject::setScaleX(double v) {
    if (std::isnan(v) || v == m_scaleX) return;
    m_scaleX = v;
    updateMatrix();
}
void DisplayObject::setScaleY(double v) {
    if (std::isnan(v) || v == m_scaleY) return;
    m_scaleY = v;
    updateMatrix();
}
void DisplayObject::setRotation(double degrees) {
    if (std::isnan(degrees)) return;
    double r = std::fmod(degrees, 360.0);
    if (r > 180) r -= 360;
    if (r < -180) r += 360;
    if (r == m_rotation) return;
    m_rotation = r;
    updateMatrix();
}
void DisplayObject::setAlpha(double v) {
    if (std::isnan(v) || v == m_alpha) return;
    m_alpha = v;
    touchDisplay();
}
void DisplayObject::setVisible(bool v) {
    if (v == m_visible) return;
    m_visible = v;
    touchDisplay();
}

void DisplayObject::setTransformMatrix(const Matrix& m) {
    const bool same = m == m_matrix;
    m_matrix = m;
    m_scaleX = std::hypot(m.a, m.b);
    m_scaleY = std::hypot(m.c, m.d);
    if (m.a * m.d - m.b * m.c < 0) m_scaleY = -m_scaleY;
    m_rotation = (m.a == 0 && m.b == 0) ? 0 : std::atan2(m.b, m.a) * 180.0 / std::numbers::pi;
    if (!same) touchDisplay();
}

void DisplayObject::setColorTransform(const ColorTransform& c) {
    const ColorTransform& o = m_color;
    if (c.redMultiplier == o.redMultiplier && c.greenMultiplier == o.greenMultiplier &&
        c.blueMultiplier == o.blueMultiplier && c.alphaMultiplier == o.alphaMultiplier && c.redOffset == o.redOffset &&
        c.greenOffset == o.greenOffset && c.blueOffset == o.blueOffset && c.alphaOffset == o.alphaOffset)
        return;
    m_color = c;
    touchDisplay();
}

double DisplayObject::width() const { return boundsThrough(m_matrix, true).width; }
double DisplayObject::height() const { return boundsThrough(m_matrix, true).height; }

void DisplayObject::setWidth(double v) {
    if (std::isnan(v)) return;
    Rectangle b = boundsThrough(Matrix(), true);
    if (b.width == 0) return;
    setScaleX(v / b.width);
}

void DisplayObject::setHeight(double v) {
    if (std::isnan(v)) return;
    Rectangle b = boundsThrough(Matrix(), true);
    if (b.height == 0) return;
    setScaleY(v / b.height);
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = m_matrix;
    for (const DisplayObject* p = m_parent; p; p = p->m_parent) m.concat(p->m_matrix);
    return m;
}

ColorTransform DisplayObject::concatenatedColorTransform() const {
    ColorTransform c;
    std::vector<const DisplayObject*> chain;
    for (const DisplayObject* p = this; p; p = p->m_parent) chain.push_back(p);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        ColorTransform own = (*it)->m_color;
        own.alphaMultiplier *= (*it)->m_alpha;
        c.concat(own);
    }
    return c;
}

const DisplayObject* DisplayObject::root() const {
    const DisplayObject* r = this;
    while (r->m_parent) r = r->m_parent;
    return r;
}

Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    Matrix m = concatenatedMatrix();
    if (targetSpace) m.concat(targetSpace->concatenatedMatrix().inverted());
    return boundsThrough(m, true);
}

Rectangle DisplayObject::getRect(const DisplayObject* targetSpace) const {
    Matrix m = concatenatedMatrix();
    if (targetSpace) m.concat(targetSpace->concatenatedMatrix().inverted());
    return boundsThrough(m, false);
}

Point DisplayObject::localToGlobal(const Point& p) const { return concatenatedMatrix().transformPoint(p); }
Point DisplayObject::globalToLocal(const Point& p) const { return concatenatedMatrix().inverted().transformPoint(p); }

bool DisplayObject::hitTestPoint(double x, double y, bool shapeFlag) const {
    if (!shapeFlag) return getBounds(nullptr).contains(x, y);
    Point l = globalToLocal({x, y});
    return hitTestLocal(l.x, l.y, true);
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    return getBounds(nullptr).intersects(other.getBounds(nullptr));
}

double DisplayObject::mouseX() const {
    Stage* s = m_stage;
    if (!s) return 0;
    return globalToLocal({s->pointerX(), s->pointerY()}).x;
}
double DisplayObject::mouseY() const {
    Stage* s = m_stage;
    if (!s) return 0;
    return globalToLocal({s->pointerX(), s->pointerY()}).y;
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> m) {
    if (m == m_mask) return;
    if (m_mask) --m_mask->m_maskUsers;
    m_mask = std::move(m);
    if (m_mask) ++m_mask->m_maskUsers;
    touchDisplay();
}

void DisplayObject::setFilters(const std::vector<std::shared_ptr<BitmapFilter>>& f) {
    // No filters before or after: nothing to draw again.
    if (m_filters.empty() && std::none_of(f.begin(), f.end(), [](const auto& x) { return x != nullptr; })) return;
    m_filters.clear();
    for (auto& x : f) {
        if (x) m_filters.push_back(x->clone());
    }
    touchDisplay();
}

void DisplayObject::setBlendMode(std::string m) {
    if (m == m_blendMode) return;
    m_blendMode = std::move(m);
    touchDisplay();
}

void DisplayObject::setScrollRect(std::optional<Rectangle> r) {
    if (r == m_scrollRect) return;
    m_scrollRect = r;
    touchDisplay();
}

Rectangle DisplayObject::contentBounds(bool) const { return {}; }
bool DisplayObject::hitTestContent(double lx, double ly, bool) const { return contentBounds(true).contains(lx, ly); }
void DisplayObject::renderContent(RenderTarget&) const {}

Rectangle DisplayObject::boundsThrough(const Matrix& toTarget, bool withStrokes) const {
    Rectangle b = contentBounds(withStrokes);
    if (m_scrollRect) b = Rectangle(0, 0, m_scrollRect->width, m_scrollRect->height);
    if (b.isEmpty()) {
        Point p = toTarget.transformPoint({0, 0});
        return {p.x, p.y, 0, 0};
    }
    return toTarget.transformRect(b);
}

bool DisplayObject::hitTestLocal(double lx, double ly, bool shapeFlag) const {
    if (m_scrollRect) {
        if (lx < 0 || ly < 0 || lx >= m_scrollRect->width || ly >= m_scrollRect->height) return false;
        lx += m_scrollRect->x;
        ly += m_scrollRect->y;
    }
    if (m_mask) {
        Point g = localToGlobal({lx, ly});
        Point ml = m_mask->globalToLocal(g);
        if (!m_mask->hitTestLocal(ml.x, ml.y, true)) return false;
    }
    return hitTestContent(lx, ly, shapeFlag);
}

EventDispatcher* DisplayObject::propagationParent() const { return m_parent; }

void DisplayObject::setStageRecursive(Stage* s) {
    m_stage = s;
    if (auto* c = asContainer()) {
        for (auto& ch : c->m_children) ch->setStageRecursive(s);
    }
}

}  // namespace platform
