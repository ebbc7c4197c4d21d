/*
 * Turns a press, moves and a release into a content position, a damped throw and an elastic
 * return. mediate() borrows the viewport's content, bounds and signals and fills the marks;
 * without marks, start(), move() and end() return at once. Gesture points go into a ring of marks,
 * from which end() derives the release velocity, and two frame listeners on the content run
 * animate() and doElastic(). These work on the current scroll position and then copy it to the
 * content and to the published coordinate, which the target adaptor moves directly.
 */
#include "tavlist/controls/viewport/context/BaseScrollViewportStrategy.h"

#include <algorithm>
#include <cmath>

#include "platform/time/Scheduler.h"
#include "tavlist/controls/viewport/IScrollViewport.h"
#include "tavlist/controls/viewport/adaptor/TargetScrollAdaptor.h"
#include "tavlist/events/ScrollPagingEvent.h"

namespace tavlist {

namespace {
double now() { return static_cast<double>(platform::getTimer()); }
// NaN and infinity become 0, because converting them to an integer is undefined.
int32_t cut(double v) { return std::isfinite(v) ? static_cast<int32_t>(v) : 0; }
}  // namespace

// Inside a constructor the virtual calls run this class's versions, even for a subclass that
// overrides them.
BaseScrollViewportStrategy::BaseScrollViewportStrategy() {
    setScrollValues();
    m_targetAdaptor = getDefaultTargetScrollAdaptor();
    m_markStoreKey = ScrollMark::generateKey();
}

BaseScrollViewportStrategy::~BaseScrollViewportStrategy() = default;

void BaseScrollViewportStrategy::setScrollValues() {
    m_damp = DAMP;
    m_threshold = THRESHOLD;
    m_minimumVector = VECTOR_MIN;
    m_maximumVector = VECTOR_MAX;
    m_vectorMultiplier = VECTOR_MULTIPLIER;
    m_returnTime = RETURN_TIME;
}

std::shared_ptr<ITargetScrollAdaptor> BaseScrollViewportStrategy::getDefaultTargetScrollAdaptor() {
    return std::make_shared<TargetScrollAdaptor>();
}

// Needs a non-null m_content, as does the height version.
double BaseScrollViewportStrategy::contentWidthOf() const {
    if (auto* s = dynamic_cast<const ISizedContent*>(m_content)) return s->contentWidth();
    return m_content->width();
}

double BaseScrollViewportStrategy::contentHeightOf() const {
    if (auto* s = dynamic_cast<const ISizedContent*>(m_content)) return s->contentHeight();
    return m_content->height();
}

void BaseScrollViewportStrategy::mediate(IScrollViewport* viewport) {
    if (!viewport) return;
    m_scrollStart = &viewport->scrollStart();
    m_scrollEnd = &viewport->scrollEnd();
    m_scrollChange = &viewport->scrollChange();
    m_content = viewport->content().get();
    m_bounds = &viewport->scrollBounds();
    // Marks from an earlier mediation go back first, because initialize() fills all the slots
    // anew.
    returnAllMarks();
    if (m_content && m_bounds) initialize();
}

// For bounds with y 0 and height 300 and a content 500 high, the top bound is 100 and the bottom
// bound is 300 - 500 - 100 = -300. On an axis where the content fits, both bounds are equal, which
// pins it there.
void BaseScrollViewportStrategy::initialize() {
    m_velocityX = m_velocityY = 0;
    const auto& b = *m_bounds;
    m_scrollAreaWidth = cut(b.width - b.x);
    m_scrollAreaHeight = cut(b.height - b.y);
    const double cw = contentWidthOf(), ch = contentHeightOf();
    m_isScrollableX = !std::isnan(cw) && m_scrollAreaWidth < cw;
    m_isScrollableY = !std::isnan(ch) && m_scrollAreaHeight < ch;
    m_scrollBoundsLeft = cut(b.x);
    m_scrollBoundsTop = m_isScrollableY ? cut(b.y + ELASTIC_MARGIN_TOP) : cut(b.y);
    m_scrollBoundsRight = m_isScrollableX ? cut(m_scrollAreaWidth - cw) : m_scrollBoundsLeft;
    m_scrollBoundsBottom = m_isScrollableY ? cut(m_scrollAreaHeight - ch - ELASTIC_MARGIN_BOTTOM) : m_scrollBoundsTop;
    m_thresholdX = m_threshold * b.width;
    m_thresholdY = m_threshold * b.height;
    for (auto& slot : m_marks) slot = ScrollMark::getScrollMark(m_markStoreKey, 0, 0, 0);
    m_hasMarks = true;
    // The working position is kept across mediations, so mediating again does not reset the
    // scroll.
    m_coordinate.x = m_currentScrollPositionX;
    m_coordinate.y = m_currentScrollPositionY;
    m_exitConn = m_content->addEventListener(platform::Event::EXIT_FRAME, [this](platform::Event&) { doElastic(); });
    // The throw's frame listener stays on while mediated and runs only while
    // a throw is on, so a release adds no listener (and allocates nothing).
    m_throwConn = m_content->addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) {
        if (m_animating) animate();
    });
}

void BaseScrollViewportStrategy::unmediate() {
    if (m_targetAdaptor) m_targetAdaptor->stop();
    // With this listener gone, startAnimate() refuses to start a throw until the next mediation.
    m_throwConn.disconnect();
    m_animating = false;
    returnAllMarks();
}

// Changes the stored numbers only; the content's own x and y are not touched here.
void BaseScrollViewportStrategy::reset() {
    m_currentScrollPositionX = m_currentScrollPositionY = 0;
    m_coordinate.x = m_coordinate.y = 0;
}

void BaseScrollViewportStrategy::invalidatePosition(const platform::Point& p) {
    if (!m_targetAdaptor) return;
    // Stopping first makes a new target replace a running ease.
    m_targetAdaptor->stop();
    m_targetAdaptor->scrollToPosition(p, m_coordinate, m_content, this);
}

// Reuses the slot at m_markIndex, so the returned mark keeps its values until the ring comes round
// to it again or endAnimate() clears it.
ScrollMark* BaseScrollViewportStrategy::addMark(double x, double y, double time) {
    ScrollMark* m = m_marks[m_markIndex].get();
    m->x = x;
    m->y = y;
    m->time = time;
    m_markIndex = (m_markIndex + 1) % CAPACITY;
    return m;
}

// Adding CAPACITY keeps the unsigned index from wrapping below zero: index 0 gives slot 19.
ScrollMark* BaseScrollViewportStrategy::recentMark() { return m_marks[(m_markIndex + CAPACITY - 1) % CAPACITY].get(); }

void BaseScrollViewportStrategy::returnAllMarks() {
    // The flag makes a repeated call harmless, as when dispose() follows unmediate(), so no slot
    // is handed back twice.
    if (!m_hasMarks) return;
    for (auto& slot : m_marks) ScrollMark::returnScrollMark(m_markStoreKey, std::move(slot));
    ScrollMark::flush(m_markStoreKey);
    m_hasMarks = false;
}

// The divisor is at least 1, so two marks with the same time cause no division by zero. Values
// outside the input range extrapolate: 955 in 1000 to 1020, mapped to 0 to 1, gives -2.25.
double BaseScrollViewportStrategy::linearMap(double value, double inLow, double inHigh, double outLow, double outHigh) {
    return outLow + (value - inLow) / std::max(inHigh - inLow, 1.0) * (outHigh - outLow);
}

// Left and top are the upper limits, right and bottom the lower ones, because a content scrolls
// forward by moving to smaller coordinates.
void BaseScrollViewportStrategy::limitPosition() {
    auto& x = m_currentScrollPositionX;
    auto& y = m_currentScrollPositionY;
    if (x > m_scrollBoundsLeft)
        x = m_scrollBoundsLeft;
    else if (x < m_scrollBoundsRight)
        x = m_scrollBoundsRight;
    if (y > m_scrollBoundsTop)
        y = m_scrollBoundsTop;
    else if (y < m_scrollBoundsBottom)
        y = m_scrollBoundsBottom;
}

void BaseScrollViewportStrategy::publish() {
    m_content->setX(m_currentScrollPositionX);
    m_content->setY(m_currentScrollPositionY);
    m_coordinate.x = m_currentScrollPositionX;
    m_coordinate.y = m_currentScrollPositionY;
}

void BaseScrollViewportStrategy::start(const platform::Point& p) {
    if (!m_content || !m_hasMarks) return;
    m_touching = true;
    if (m_targetAdaptor) m_targetAdaptor->stop();
    m_velocityX = m_velocityY = 0;
    // The gesture's first point goes into slot 0, where recentMark() finds it at the first move.
    m_markIndex = 0;
    addMark(p.x, p.y, now());
    // An ease moves only m_coordinate and the content, so the working position has to catch up
    // here or the drag would jump back.
    m_currentScrollPositionX = m_coordinate.x;
    m_currentScrollPositionY = m_coordinate.y;
    if (m_scrollStart) m_scrollStart->dispatch(m_coordinate);
}

// Adds the distance from the previous mark: a finger going from 100 to 130 moves the content by
// 30. As steps are relative, a drag held at a bound reverses as soon as the finger turns back.
void BaseScrollViewportStrategy::move(const platform::Point& p) {
    if (!m_content || !m_hasMarks) return;
    m_touching = true;
    const ScrollMark* prev = recentMark();
    const double px = prev->x, py = prev->y;
    addMark(p.x, p.y, now());
    m_velocityX = m_velocityY = 0;
    m_currentScrollPositionX += p.x - px;
    m_currentScrollPositionY += p.y - py;
    limitPosition();
    publish();
    if (m_scrollChange) m_scrollChange->dispatch(m_coordinate);
}

// Applies the last step, then compares the release point with an estimate of where the finger was
// m_returnTime earlier. The difference decides between stopping at once and throwing.
void BaseScrollViewportStrategy::end(const platform::Point& p) {
    if (!m_content || !m_hasMarks) return;
    m_touching = false;
    const ScrollMark* prev = recentMark();
    const double px = prev->x, py = prev->y;
    const ScrollMark* last = addMark(p.x, p.y, now());
    m_currentScrollPositionX += last->x - px;
    m_currentScrollPositionY += last->y - py;
    limitPosition();
    const double cutOff = last->time - m_returnTime;
    uint32_t k = 1;
    for (uint32_t i = 1; i < CAPACITY; ++i)
        if (m_marks[i]->time > cutOff) {
            k = i;
            break;
        }
    const ScrollMark& a = *m_marks[k - 1];
    const ScrollMark& b = *m_marks[k];
    // With the release at time 1000, cutOff is 915. Marks at time 900 with y 200 and time 940 with
    // y 240 give t = 0.375 and ey = 215; a release at y 300 then gives dy = 85 and a velocity of
    // 21.25.
    const double t = linearMap(cutOff, a.time, b.time, 0, 1);
    double ex = a.x * (1 - t) + b.x * t, ey = a.y * (1 - t) + b.y * t;
    const double dx = last->x - ex, dy = last->y - ey;
    if (std::abs(dx) < m_thresholdX) ex = last->x;
    if (std::abs(dy) < m_thresholdY) ey = last->y;
    // Both axes have to fall short of their thresholds for the gesture to end without a throw.
    if (ex == last->x && ey == last->y) {
        endAnimate();
        return;
    }
    m_velocityX = dx * m_vectorMultiplier;
    m_velocityY = dy * m_vectorMultiplier;
    // Scaling by the absolute value keeps the direction: -80 becomes -60.
    if (std::abs(m_velocityX) >= m_maximumVector) m_velocityX *= m_maximumVector / std::abs(m_velocityX);
    if (std::abs(m_velocityY) >= m_maximumVector) m_velocityY *= m_maximumVector / std::abs(m_velocityY);
    startAnimate();
    checkPaging();
}

void BaseScrollViewportStrategy::startAnimate() {
    if (m_content && m_throwConn.connected()) m_animating = true;
}

// Ends a throw that has run down, and also serves a release too slow to start one, so either way
// scrollEnd is dispatched.
void BaseScrollViewportStrategy::endAnimate() {
    m_animating = false;
    m_coordinate.x = m_currentScrollPositionX;
    m_coordinate.y = m_currentScrollPositionY;
    if (m_scrollEnd) m_scrollEnd->dispatch(m_coordinate);
    for (auto& m : m_marks)
        if (m) m->x = m->y = m->time = 0;
    m_markIndex = 0;
}

void BaseScrollViewportStrategy::animate() {
    if (!m_content) return;
    m_currentScrollPositionX += m_velocityX;
    m_currentScrollPositionY += m_velocityY;
    limitPosition();
    publish();
    // start() and move() zero the velocity but leave m_animating set, so frames under a held
    // finger stop here without a change signal or a scrollEnd.
    if (m_velocityX == 0 && m_velocityY == 0) return;
    if (m_scrollChange) m_scrollChange->dispatch(m_coordinate);
    // From 60, the next steps are 48 and 38.4; the 31st damping falls below 0.065 and ends the
    // throw after about 300 px, if no bound is met.
    m_velocityX *= m_damp;
    if (std::abs(m_velocityX) < m_minimumVector) m_velocityX = 0;
    m_velocityY *= m_damp;
    if (std::abs(m_velocityY) < m_minimumVector) m_velocityY = 0;
    if (m_velocityX == 0 && m_velocityY == 0) endAnimate();
}

// The pull grows with the distance: 30 px past the end gives floor(4.8) + 1 = 5 px a frame, and
// from 43.75 px on it stays at 8.
double BaseScrollViewportStrategy::elasticStep(double d) { return std::min(8.0, std::floor(16 * d / 100) + 1); }

// Runs at each EXIT_FRAME but waits while a finger is down, so it never fights a drag. Taking the
// margins off scroll bounds of 100 and -300 gives resting limits of 0 and -200.
void BaseScrollViewportStrategy::doElastic() {
    if (m_touching || !m_isScrollableY || !m_content) return;
    const double innerTop = m_scrollBoundsTop - ELASTIC_MARGIN_TOP;
    const double innerBottom = m_scrollBoundsBottom + ELASTIC_MARGIN_BOTTOM;
    auto& y = m_currentScrollPositionY;
    const double before = y;
    // Both ends pull back for any content taller than its area.
    if (y > innerTop)
        y -= elasticStep(y - innerTop);
    else if (y < innerBottom)
        y += elasticStep(innerBottom - y);
    if (y != before) {
        publish();
        if (m_scrollChange) m_scrollChange->dispatch(m_coordinate);
    }
}

// Reached only from a release that passes the throw threshold. With resting limits of 0 and -200,
// a position of 40 asks for the page up and -250 for the page down; positions between them raise
// nothing.
void BaseScrollViewportStrategy::checkPaging() {
    if (!m_content || !m_isScrollableY) return;
    const double y = m_currentScrollPositionY;
    if (y > m_scrollBoundsTop - ELASTIC_MARGIN_TOP) {
        ScrollPagingEvent e(ScrollPagingEvent::SCORE_PAGE_UP);
        m_content->dispatchEvent(e);
    } else if (y < m_scrollBoundsBottom + ELASTIC_MARGIN_BOTTOM) {
        ScrollPagingEvent e(ScrollPagingEvent::SCORE_PAGE_DOWN);
        m_content->dispatchEvent(e);
    }
}

void BaseScrollViewportStrategy::dispose() {
    returnAllMarks();
    // The adaptor is shared and keeps raw pointers to this strategy and its coordinate, so it is
    // told to drop them before the reference is released.
    if (m_targetAdaptor) m_targetAdaptor->dispose();
    m_targetAdaptor.reset();
    m_throwConn.disconnect();
    m_animating = false;
    m_exitConn.disconnect();
    m_content = nullptr;
    m_bounds = nullptr;
    m_scrollStart = m_scrollEnd = m_scrollChange = nullptr;
}

}  // namespace tavlist
