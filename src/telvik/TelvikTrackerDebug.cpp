/*
 * Provides a developer overlay whose keys switch frame-time graphs, a forced repaint and
 * inspections of the whole display tree. Construction runs the sampler self-tests and makes a
 * sprite that listens for keys once it is added to a stage. Frame times flow through sample() into
 * whichever spinners exist, while onKey() creates and drops them. The inspection keys share
 * walk(), which goes from the stage downwards, overlay included, and differ in the test and action
 * they pass to it.
 */
#include "telvik/TelvikTrackerDebug.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <typeinfo>

#include "platform/display/KeyboardEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "telvik/FullRedrawForcer.h"
#include "telvik/FunkySpinner.h"
#include "telvik/Samplers.h"
#include "telvik/TelvikTrackers.h"
#include "telvik/Trace.h"

namespace telvik {

namespace {

// Fifteen significant digits without padding: 0.1 prints as "0.1", where std::to_string would give
// "0.100000".
std::string num(double v) {
    std::ostringstream o;
    o.precision(15);
    o << v;
    return o.str();
}

/// "[object Sprite]": the object's class without its namespace.
std::string textForm(const platform::DisplayObject& o) {
    // Applied to a reference of a polymorphic type, typeid yields the object's runtime class, so a
    // spinner is named as such and not as a DisplayObject.
    const char* mangled = typeid(o).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    // The demangler allocates its result with malloc, so it is released with free, after name has
    // taken its copy. On failure plain is null, which free accepts.
    std::free(plain);
    if (auto at = name.rfind("::"); at != std::string::npos) name = name.substr(at + 2);
    return "[object " + name + "]";
}

bool isStage(const platform::DisplayObject& o) { return dynamic_cast<const platform::Stage*>(&o) != nullptr; }
// The casts match derived classes too: a ColorPoly counts as a Shape, and a FunkySpinner or the
// redraw overlay as a Sprite.
bool isShape(const platform::DisplayObject& o) { return dynamic_cast<const platform::Shape*>(&o) != nullptr; }
bool isSprite(const platform::DisplayObject& o) { return dynamic_cast<const platform::Sprite*>(&o) != nullptr; }

void logEmpty(platform::DisplayObject& o) {
    trace(textForm(o));
    trace("  name:        " + o.name());
    trace("  x:           " + num(o.x()));
    trace("  y:           " + num(o.y()));
    trace("  width:       " + num(o.width()));
    trace("  height:      " + num(o.height()));
    trace("  scaleX:      " + num(o.scaleX()));
    trace("  scaleY:      " + num(o.scaleY()));
    trace("  rotation:    " + num(o.rotation()));
    trace(std::string("  cab:         ") + (o.cacheAsBitmap() ? "true" : "false"));
    trace(std::string("  visible:     ") + (o.visible() ? "true" : "false"));
    trace("  mouseX:      " + num(o.mouseX()));
    trace("  mouseY:      " + num(o.mouseY()));
    if (auto* c = o.asContainer()) trace("  numChildren: " + std::to_string(c->numChildren()));
}

}  // namespace

// The self-tests run on every construction, before the sprite exists; a failed check leaves the
// constructor as std::logic_error.
TelvikTrackerDebug::TelvikTrackerDebug(TelvikTrackerBase* base, bool useOef)
    : baseTracker(base), useSpinnerOef(useOef) {
    CircularBuffer<int>::test();
    SumSampler::test();
    m_sprite = std::make_shared<platform::Sprite>();
    // Key presses count only while the overlay is on a stage.
    m_spriteConns += m_sprite->addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event&) {
        platform::Stage* st = m_sprite->stage();
        if (!st) return;
        // The spinners sit near the right edge of a 760 px wide page; a
        // narrower stage (the phone's portrait) moves the overlay left so
        // they stay in view.
        m_sprite->setX(std::min(0.0, st->stageWidth() - OVERLAY_WIDTH));
        m_keyConn = st->addEventListener(platform::KeyboardEvent::KEY_DOWN, [this](platform::Event& e) {
            if (auto* k = dynamic_cast<platform::KeyboardEvent*>(&e)) onKey(k->keyCode);
        });
    });
    m_spriteConns += m_sprite->addEventListener(platform::Event::REMOVED_FROM_STAGE,
                                                [this](platform::Event&) { m_keyConn.disconnect(); });
}

// The sprite is shared and may outlive this object, while its listeners capture this. They are
// disconnected first, so that taking the sprite off its parent cannot call back into a
// half-destroyed tracker.
TelvikTrackerDebug::~TelvikTrackerDebug() {
    m_keyConn.disconnect();
    m_spriteConns.clear();
    if (auto* p = m_sprite->parent()) p->removeChild(m_sprite.get());
}

// Inactive spinners are null and skipped, so samples taken before activation are not shown later.
// The smoothed spinner gets the base tracker's value, or the raw time when there is no base.
void TelvikTrackerDebug::sample(double f2f, double oef) {
    if (spinnerF2F) spinnerF2F->sample(f2f);
    if (spinnerEMA) spinnerEMA->sample(baseTracker ? baseTracker->f2f() : f2f);
    if (spinnerOEF) spinnerOEF->sample(oef);
}

void TelvikTrackerDebug::log_report() const { trace("PERFORMANCE REPORT DEBUG"); }

void TelvikTrackerDebug::activateSpinners() {
    if (areSpinnersActive()) return;
    const double r = SPINNER_RADIUS;
    const double y = 5 + r;
    // Centres lie 1.4 radii apart, less than the two radii that would keep the circles separate,
    // so neighbours overlap and the order of adding decides which one is on top.
    const double xEma = 475, xF2F = xEma + 1.4 * r, xOef = xF2F + 1.4 * r;
    spinnerEMA = std::make_shared<FunkySpinner>(xEma, y, r);
    spinnerF2F = std::make_shared<FunkySpinner>(xF2F, y, r);
    if (useSpinnerOef) spinnerOEF = std::make_shared<FunkySpinner>(xOef, y, r);
    try {
        // The smoothed spinner lies above the raw one where they overlap.
        m_sprite->addChild(spinnerF2F);
        m_sprite->addChild(spinnerEMA);
        if (spinnerOEF) m_sprite->addChild(spinnerOEF);
    } catch (...) {
        spinnerF2F.reset();
        spinnerEMA.reset();
        spinnerOEF.reset();
        throw;
    }
}

void TelvikTrackerDebug::deactivateSpinners() {
    for (auto* s : {&spinnerF2F, &spinnerEMA, &spinnerOEF}) {
        // A spinner may already have left the overlay, for instance through the pruning key, so it
        // is removed only while the overlay is still its parent. The pointer is dropped either
        // way.
        if (*s && (*s)->parent() == m_sprite.get()) m_sprite->removeChild(s->get());
        s->reset();
    }
}

void TelvikTrackerDebug::activateFullRedraw() {
    if (fullRedraw) return;
    fullRedraw = std::make_shared<FullRedrawForcer>();
    try {
        m_sprite->addChild(fullRedraw);
    } catch (...) {
        fullRedraw.reset();
        throw;
    }
}

void TelvikTrackerDebug::deactivateFullRedraw() {
    if (!fullRedraw) return;
    if (fullRedraw->parent() == m_sprite.get()) m_sprite->removeChild(fullRedraw.get());
    fullRedraw.reset();
}

bool TelvikTrackerDebug::isEmpty(const platform::DisplayObject& o) {
    if (!o.visible()) return true;
    if (o.width() != 0 || o.height() != 0) return false;
    const auto* c = o.asContainer();
    return !c || c->numChildren() == 0;
}

// Visits a parent before its children and returns how many objects passed the test; without an
// action it just counts. Because the action runs before the descent, children it removes are
// neither visited nor counted.
int TelvikTrackerDebug::walk(platform::DisplayObject& o, const std::function<bool(platform::DisplayObject&)>& test,
                             const std::function<void(platform::DisplayObject&)>& action) {
    int n = 0;
    if (test(o)) {
        ++n;
        if (action) action(o);
    }
    if (auto* c = o.asContainer()) {
        // The number of children is read afresh: an action may prune them.
        for (int i = 0; i < c->numChildren(); ++i) {
            auto child = c->getChildAt(i);
            n += walk(*child, test, action);
        }
    }
    return n;
}

void TelvikTrackerDebug::onKey(uint32_t keyCode) {
    // The toggle key is handled ahead of the keysActive check; otherwise the keys could not be
    // switched on again once off.
    if (keyCode == KEY_TOGGLE) {
        keysActive = !keysActive;
        // The disabled message keeps its historical spelling: log readers grep for it.
        trace(keysActive ? "keyboard input for TELVIK enabled" : "keyboard input for TELVIK disnabled");
        return;
    }
    if (!keysActive) return;
    platform::Stage* st = m_sprite->stage();
    // The title is traced before the walk, so lines written by the action land between it and the
    // total. Off the stage nothing is walked and the total is 0.
    auto count = [&](const char* title, const std::function<bool(platform::DisplayObject&)>& test,
                     const std::function<void(platform::DisplayObject&)>& action) {
        trace(title);
        trace("  num: " + std::to_string(st ? walk(*st, test, action) : 0));
    };
    auto notStage = [](platform::DisplayObject& o) { return !isStage(o); };
    switch (keyCode) {
        case 'R':
            if (baseTracker) baseTracker->log_report();
            break;
        case '1':
            count(
                "disabling all cacheAsBitmap", [](platform::DisplayObject& o) { return o.cacheAsBitmap(); },
                [](platform::DisplayObject& o) { o.setCacheAsBitmap(false); });
            break;
        case '2':
            count("enabling all cacheAsBitmap", notStage, [](platform::DisplayObject& o) { o.setCacheAsBitmap(true); });
            break;
        case '3':
            // Each object flips its own flag, so a mixed tree stays mixed; pressing the key twice
            // restores it if nothing else changed.
            count("toggling Shapes cacheAsBitmap", isShape,
                  [](platform::DisplayObject& o) { o.setCacheAsBitmap(!o.cacheAsBitmap()); });
            break;
        case '4':
            count("toggling Sprites cacheAsBitmap", isSprite,
                  [](platform::DisplayObject& o) { o.setCacheAsBitmap(!o.cacheAsBitmap()); });
            break;
        case '6':
            if (areSpinnersActive()) {
                trace("deactivating spinners");
                deactivateSpinners();
            } else {
                trace("activating spinners");
                activateSpinners();
            }
            break;
        case '7':
            if (isFullRedrawActive()) {
                trace("deactivating forced full redraw");
                deactivateFullRedraw();
            } else {
                trace("activating forced full redraw");
                activateFullRedraw();
            }
            break;
        case '8':
            trace("bringing spinners to front");
            // The last child index is the front. The whole overlay sprite moves, so the redraw
            // marks come forward along with the spinners.
            if (auto* p = m_sprite->parent()) p->setChildIndex(m_sprite.get(), p->numChildren() - 1);
            break;
        case '0':
            count(
                "logging empties", [](platform::DisplayObject& o) { return isEmpty(o); }, logEmpty);
            break;
        case 'V':
            // The action prunes the children of the object visited, and the stage is left out by
            // the test, so its direct children stay. The total is the number of objects visited,
            // not of those removed. A container emptied by this pass remains until the next press,
            // since its parent was examined earlier.
            count("pruning empties", notStage, [](platform::DisplayObject& o) {
                auto* c = o.asContainer();
                if (!c) return;
                // Counting down keeps the indices still to be checked valid after a removal.
                for (int i = c->numChildren() - 1; i >= 0; --i)
                    if (isEmpty(*c->getChildAt(i))) c->removeChildAt(i);
            });
            break;
        case '9': {
            if (!st) break;
            const int has = walk(*st, [](platform::DisplayObject& o) { return !isStage(o) && o.cacheAsBitmap(); });
            const int all = walk(*st, notStage);
            trace("counting objects cacheAsBitmap");
            trace("  has: " + std::to_string(has));
            trace("  not: " + std::to_string(all + 1 - has));
            trace("  all: " + std::to_string(all));
            // These groups overlap: an empty Shape counts both here and among the empties. The
            // overlay is included as well, so each active spinner on the stage adds its 150 slices
            // to the Shapes.
            trace("num Shapes:      " + std::to_string(walk(*st, isShape)));
            trace("num Sprites:     " + std::to_string(walk(*st, isSprite)));
            trace("num empties:     " +
                  std::to_string(walk(*st, [](platform::DisplayObject& o) { return isEmpty(o); })));
            break;
        }
        default:
            break;
    }
}

}  // namespace telvik
