/*
 * Declares the drag, throw and pull-back strategy with its tuning constants, and an interface
 * through which a content can state its own size. Subclasses can override the protected virtual
 * steps, while the elastic pull and the paging check are private. Gestures and throws calculate on
 * the current scroll position; m_coordinate is the copy that position() and the signals hand out.
 */
#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "platform/core/Connection.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Rectangle.h"
#include "tavlist/controls/viewport/context/IScrollViewportStrategy.h"
#include "tavlist/model/ScrollMark.h"

namespace tavlist {

/// A content that reports a stored size (the list's row holder); other
/// contents are measured by their drawing.
class ISizedContent {
public:
    // The strategy finds this by dynamic_cast on the content, so inheriting it is enough to
    // replace the drawn size.
    virtual ~ISizedContent() = default;
    virtual double contentWidth() const = 0;
    virtual double contentHeight() const = 0;
};

/// The content follows the finger, coasts with damping after a flick, may go
/// 100 px past either end when taller than its area and is pulled back from
/// there, and a throw released past an end raises a paging event on it.
///
/// Pointer events and frames allocate nothing: the 20 marks are made when the
/// strategy is mediated and overwritten in place.
class BaseScrollViewportStrategy : public IScrollViewportStrategy {
public:
    // Share of the velocity that a throw keeps from one frame to the next.
    static constexpr double DAMP = 0.8;
    // Share of the bounds' width or height to be covered within the return time for a throw; a
    // height of 300 needs 3 px.
    static constexpr double THRESHOLD = 0.01;
    // In pixels a frame. Damping alone only approaches zero, so a smaller velocity is set to 0 to
    // let the throw end.
    static constexpr double VECTOR_MIN = 0.065;
    // Limits each axis on its own, so a diagonal throw can be faster than this.
    static constexpr int32_t VECTOR_MAX = 60;
    // Turns the distance covered in the return time into pixels a frame: 80 px gives 20.
    static constexpr double VECTOR_MULTIPLIER = 0.25;
    // How far before the release end() looks back, in the unit of the mark times.
    static constexpr int32_t RETURN_TIME = 85;
    // Widens the scroll bounds only when the content is taller than its area; doElastic() takes it
    // off again to find the resting limit.
    static constexpr double ELASTIC_MARGIN_TOP = 100;
    static constexpr double ELASTIC_MARGIN_BOTTOM = ELASTIC_MARGIN_TOP;
    // Also the modulus of m_markIndex, which therefore stays within 0 to 19.
    static constexpr uint32_t CAPACITY = 20;

    BaseScrollViewportStrategy();
    ~BaseScrollViewportStrategy() override;

    void mediate(IScrollViewport* viewport) override;
    void unmediate() override;
    void reset() override;
    void start(const platform::Point& p) override;
    void move(const platform::Point& p) override;
    void end(const platform::Point& p) override;
    ScrollSignal* scrollStart() override { return m_scrollStart; }
    ScrollSignal* scrollEnd() override { return m_scrollEnd; }
    ScrollSignal* scrollChange() override { return m_scrollChange; }
    // A live reference that changes as the content moves; copy it to keep a value.
    const platform::Point& position() const override { return m_coordinate; }
    // Starts an ease through the adaptor, so position() reaches the point over later frames.
    // Without an adaptor it does nothing.
    void setPosition(const platform::Point& p) override { invalidatePosition(p); }
    const std::shared_ptr<ITargetScrollAdaptor>& targetScrollAdaptor() const override { return m_targetAdaptor; }
    void setTargetScrollAdaptor(std::shared_ptr<ITargetScrollAdaptor> a) override { m_targetAdaptor = std::move(a); }
    void dispose() override;

    // Read by tests and the viewport's owner.
    bool touching() const { return m_touching; }
    bool throwing() const { return m_animating; }
    double velocityX() const { return m_velocityX; }
    double velocityY() const { return m_velocityY; }
    double workingX() const { return m_currentScrollPositionX; }
    double workingY() const { return m_currentScrollPositionY; }
    bool isScrollableX() const { return m_isScrollableX; }
    bool isScrollableY() const { return m_isScrollableY; }
    int32_t scrollBoundsTop() const { return m_scrollBoundsTop; }
    int32_t scrollBoundsBottom() const { return m_scrollBoundsBottom; }
    int32_t scrollBoundsLeft() const { return m_scrollBoundsLeft; }
    int32_t scrollBoundsRight() const { return m_scrollBoundsRight; }
    uint32_t markIndex() const { return m_markIndex; }
    uint32_t markStoreKey() const { return m_markStoreKey; }
    const ScrollMark* markAt(uint32_t slot) const { return slot < CAPACITY ? m_marks[slot].get() : nullptr; }

protected:
    virtual void setScrollValues();
    virtual std::shared_ptr<ITargetScrollAdaptor> getDefaultTargetScrollAdaptor();
    virtual void initialize();
    virtual void invalidatePosition(const platform::Point& p);
    ScrollMark* addMark(double x, double y, double time);
    void returnAllMarks();
    ScrollMark* recentMark();
    static double linearMap(double value, double inLow, double inHigh, double outLow, double outHigh);
    virtual void limitPosition();
    virtual void startAnimate();
    virtual void endAnimate();
    virtual void animate();

    // Copies of the constants for this instance, which setScrollValues() can change.
    double m_damp = DAMP, m_threshold = THRESHOLD, m_minimumVector = VECTOR_MIN, m_maximumVector = VECTOR_MAX,
           m_vectorMultiplier = VECTOR_MULTIPLIER;
    int32_t m_returnTime = RETURN_TIME;

    // Borrowed from the viewport by mediate(), as are the bounds and signals below; dispose() sets
    // them to null.
    platform::DisplayObject* m_content = nullptr;
    platform::Rectangle* m_bounds = nullptr;
    ScrollSignal *m_scrollStart = nullptr, *m_scrollEnd = nullptr, *m_scrollChange = nullptr;
    std::shared_ptr<ITargetScrollAdaptor> m_targetAdaptor;
    double m_currentScrollPositionX = 0, m_currentScrollPositionY = 0;
    platform::Point m_coordinate;
    // Limits for the content's position, so right is at most left and bottom at most top.
    int32_t m_scrollBoundsLeft = 0, m_scrollBoundsRight = 0, m_scrollBoundsTop = 0, m_scrollBoundsBottom = 0;
    int32_t m_scrollAreaWidth = 0, m_scrollAreaHeight = 0;
    bool m_isScrollableX = false, m_isScrollableY = false;
    double m_thresholdX = 0, m_thresholdY = 0;
    double m_velocityX = 0, m_velocityY = 0;
    std::array<std::shared_ptr<ScrollMark>, CAPACITY> m_marks;
    // True while the slots hold marks; the gesture methods check it before using them.
    bool m_hasMarks = false;
    uint32_t m_markIndex = 0;
    uint32_t m_markStoreKey = 0;
    // Set by start() and move() and cleared by end(). Each gesture needs its end(), or the elastic
    // pull stays off.
    bool m_touching = false;
    bool m_animating = false;

private:
    void doElastic();
    static double elasticStep(double d);
    void checkPaging();
    void publish();
    double contentWidthOf() const;
    double contentHeightOf() const;

    platform::ScopedConnection m_throwConn, m_exitConn;
};

}  // namespace tavlist
