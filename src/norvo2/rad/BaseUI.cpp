/*
 * Keeps a toolkit object's named art parts, plays labelled stretches of clips and moves the object
 * out of and back into its container. Named parts go to a declared member first and to the extras
 * otherwise. An animation lives in two maps keyed by the clip's raw pointer, one holding the stop
 * label and one the frame listener, which must be cleared together.
 */
#include "norvo2/rad/BaseUI.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <typeinfo>

#include "norvo2/BaseObject.h"
#include "norvo2/rad/containers/IMutable.h"
#include "platform/core/Singleton.h"
#include "platform/display/BitmapData.h"

namespace norvo2 {

using platform::DisplayObject;

std::shared_ptr<ILogger> BaseUI::logger;

namespace {
const platform::ProcessResetHook s_loggerReset([] { BaseUI::logger.reset(); });
}  // namespace

// Each length-prefixed piece overwrites the last, so the innermost name wins: "N3abc4ListE" passes
// "abc" and ends with "List".
std::string textForm(const DisplayObject& o) {
    std::string n = typeid(o).name();
    // Itanium names: strip the length-prefixed namespaces ("N7norvo212BottomAnchorE").
    std::string out;
    size_t i = 0;
    if (!n.empty() && n[0] == 'N') i = 1;
    while (i < n.size() && std::isdigit(static_cast<unsigned char>(n[i]))) {
        size_t len = 0;
        while (i < n.size() && std::isdigit(static_cast<unsigned char>(n[i]))) len = len * 10 + (n[i++] - '0');
        out = n.substr(i, len);
        i += len;
    }
    // A name without length prefixes is shown whole.
    if (out.empty()) out = n;
    return "[object " + out + "]";
}

BaseUI::BaseUI() { stop(); }

BaseUI::~BaseUI() {
    // The listeners capture `this`, and a clip may outlive this object.
    for (auto& [clip, c] : m_animationFrames) c.disconnect();
}

// A null `part` empties a declared slot, while in the extras it leaves an entry, so hasNamed stays
// true and named gives null. A part of the wrong type makes the member's setter throw.
void BaseUI::storeNamed(const std::string& name, const std::shared_ptr<DisplayObject>& part) {
    auto m = m_members.find(name);
    if (m != m_members.end()) {
        m->second.set(part);
        return;
    }
    if (!isOpen()) throw platform::ProgrammingError(textForm(*this) + " declares no member \"" + name + "\"");
    m_extras[name] = part;
}

bool BaseUI::hasNamed(const std::string& name) const { return m_members.count(name) > 0 || m_extras.count(name) > 0; }

std::shared_ptr<DisplayObject> BaseUI::named(const std::string& name) const {
    auto m = m_members.find(name);
    if (m != m_members.end()) return m->second.get();
    auto e = m_extras.find(name);
    return e == m_extras.end() ? nullptr : e->second;
}

void BaseUI::assertCondition(bool condition, const std::string& message) const { toolkitAssert(condition, message); }

void BaseUI::removeAllChildren() {
    while (numChildren() > 0) removeChildAt(0);
}

void BaseUI::fitToTarget(const std::shared_ptr<DisplayObject>& object, platform::DisplayObjectContainer& target,
                         bool force) {
    platform::Rectangle b = object->getBounds(object.get());
    // Taken before the object joins the target, so its own size cannot count. A 200x100 object in
    // a 100x100 target gets 0.5; a 50x50 one gets 2 and is enlarged only with `force`.
    double ratio = std::min(target.width() / b.width, target.height() / b.height);
    object->setX(-b.x);
    object->setY(-b.y);
    if (ratio < 1 || force) {
        object->setScaleX(ratio);
        object->setScaleY(ratio);
    }
    target.addChild(object);
}

void BaseUI::playAnimation(const std::shared_ptr<platform::MovieClip>& clip, const std::string& label) {
    platform::MovieClip* key = clip.get();
    m_mcToStopFrame[key] = label + " stop";
    clip->gotoAndPlay(label);
    // Held weakly so that the listener does not keep the clip alive.
    std::weak_ptr<platform::MovieClip> weak = clip;
    // Replaying a clip replaces its listener, so two never watch the same clip.
    m_animationFrames[key].disconnect();
    m_animationFrames[key] = clip->addEventListener(platform::Event::ENTER_FRAME, [this, key, weak](platform::Event&) {
        auto c = weak.lock();
        auto it = m_mcToStopFrame.find(key);
        // The clip is gone or its stop label was dropped, so there is nothing left to wait for.
        if (!c || it == m_mcToStopFrame.end()) {
            m_animationFrames[key].disconnect();
            return;
        }
        if (c->currentLabel() != it->second) return;
        // Copied because the erase below destroys the string `it` refers to.
        std::string stopLabel = it->second;
        m_mcToStopFrame.erase(it);
        c->gotoAndStop(stopLabel);
        m_animationFrames[key].disconnect();
    });
}

void BaseUI::addChildren(std::initializer_list<std::shared_ptr<DisplayObject>> objects) {
    for (auto& o : objects) addChild(o);
}

// Declared members and extras keep their references, so parts bound there outlive their removal as
// children.
void BaseUI::destroy() {
    m_parentContainer = nullptr;
    m_mcToStopFrame.clear();
    for (auto& [clip, c] : m_animationFrames) c.disconnect();
    m_animationFrames.clear();
    removeAllChildren();
}

void BaseUI::removeFromParentContainer() {
    auto* m = dynamic_cast<IMutable*>(parent());
    if (!m) return;
    // Not owned: the container must still exist when addToParentContainer is called. With a parent
    // of another kind, the container remembered earlier stays.
    m_parentContainer = m;
    m->removeItem(std::static_pointer_cast<DisplayObject>(shared_from_this()));
}

void BaseUI::addToParentContainer() {
    if (m_parentContainer) m_parentContainer->addItem(std::static_pointer_cast<DisplayObject>(shared_from_this()));
}

std::shared_ptr<platform::BitmapData> BaseUI::cloneAsBitmap(const DisplayObject& object) {
    // Fractions are cut off and each side is at least 1: 120.7 by 0.4 gives 120 by 1.
    int w = static_cast<int>(object.width()), h = static_cast<int>(object.height());
    auto bmp = std::make_shared<platform::BitmapData>(std::max(w, 1), std::max(h, 1), true, 0xFFFFFFFF);
    // Carries the object's scale only, not its position or rotation.
    platform::Matrix m;
    m.scale(object.scaleX(), object.scaleY());
    bmp->draw(object, m, nullptr, nullptr, true);
    return bmp;
}

}  // namespace norvo2
