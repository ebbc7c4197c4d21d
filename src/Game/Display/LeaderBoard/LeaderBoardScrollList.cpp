/*
 * Runs the friend list: sets its size and row class, keeps the scroll position across new data,
 * and routes pointer events to rows. A press goes through rowAt to the row beneath; a release does
 * so only if MouseTapMediator accepts the pair as a tap, and then every row is told to drop its
 * pressed look. showRows hands over the data first and restores the position in a later invalidate
 * callback, because taking rows resets the scroll.
 */
#include "Game/Display/LeaderBoard/LeaderBoardScrollList.h"

#include <algorithm>

#include "Game/Display/LeaderBoard/ILeaderBoardRow.h"
#include "Game/Display/LeaderBoard/LeaderBoardScrollListRender.h"
#include "Game/Display/LeaderBoard/LeaderBoard_ScrollListSkin.h"
#include "config/Defines.h"
#include "platform/display/MouseEvent.h"
#include "tavlist/controls/viewport/adaptor/ITargetScrollAdaptor.h"
#include "tavlist/controls/viewport/context/BaseScrollViewportStrategy.h"
#include "tavlist/controls/viewport/context/ScrollViewportMouseContext.h"
#include "tavlist/util/RendererClasses.h"

namespace qrx {

namespace {
/// Puts the content at the position at once (the strategy's own adaptor eases).
class JumpAdaptor : public tavlist::ITargetScrollAdaptor {
public:
    void scrollToPosition(const platform::Point& target, platform::Point& coordinate, platform::DisplayObject* content,
                          tavlist::IScrollViewportStrategy* strategy) override {
        // The coordinate is the caller's own, passed by reference, so it has to be updated along
        // with the content or the two would disagree about the position.
        coordinate = target;
        if (content) {
            content->setX(target.x);
            content->setY(target.y);
        }
        // Listeners to the scroll signal hear of the jump as they would of an ordinary scroll.
        if (strategy && strategy->scrollChange()) strategy->scrollChange()->dispatch(coordinate);
    }
    void stop() override {}
    void dispose() override {}
};
}  // namespace

LeaderBoardScrollList::LeaderBoardScrollList() { registerClasses(); }
LeaderBoardScrollList::~LeaderBoardScrollList() = default;

void LeaderBoardScrollList::registerClasses() {
    // The check makes repeated calls harmless: the constructor runs this for each list made.
    if (!tavlist::RendererClasses::has(LeaderBoardScrollListRender::CLASS_NAME))
        tavlist::RendererClasses::registerClass(LeaderBoardScrollListRender::CLASS_NAME, [] {
            return tavlist::TavlistComponent::create<LeaderBoardScrollListRender>();
        });
}

void LeaderBoardScrollList::initialize() {
    ScrollList::initialize();
    m_width = CANVAS_WIDTH * Defines::Offset_Ratio;
    // On the tall screen the height is 176 * 1.18 = 207.68 units before Offset_Ratio, which shows
    // more of the rows without widening them.
    m_height = CANVAS_HEIGHT * Defines::Offset_Ratio * (Defines::is_IPhone5 ? 1.18 : 1.0);
    updatePadding(INSET, INSET, INSET, INSET);
    m_seperatorLength = 2;
    m_selectionEnabled = true;
    // The rows span the window, not the insets: a vertical list never scrolls sideways.
    m_bounds = platform::Rectangle(0, 0, m_width - 2 * INSET, m_height - 2 * INSET);
    m_currentScrollPosition = platform::Point(0, 0);
    m_cells.clear();
    // The list makes its rows by this name, so the class must be registered first; the constructor
    // sees to that.
    m_itemRenderer = LeaderBoardScrollListRender::CLASS_NAME;
    m_skin = std::make_shared<LeaderBoard_ScrollListSkin>();
    m_skin->setTarget(this);
}

void LeaderBoardScrollList::createChildren() {
    ScrollList::createChildren();
    // The inset is taken off both sides: with Offset_Ratio 1 and the normal height, the window is
    // 276 by 172.
    m_listHolder->setVisibleWidth(m_width - 2 * INSET);
    m_listHolder->setVisibleHeight(m_height - 2 * INSET);
    m_downConn = addEventListener(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event& e) { onPress(e); });
    m_upConn = addEventListener(platform::MouseEvent::MOUSE_UP, [this](platform::Event& e) { onRelease(e); });
}

void LeaderBoardScrollList::refreshBtnVisible() {
    for (auto& r : m_cells)
        if (auto* row = dynamic_cast<ILeaderBoardRow*>(r.get())) row->updateBtnVisible();
}

// A touch may be known to the mouse context as a gesture or to the scroll strategy itself, so both
// are asked. Without a viewport or context the answer is false.
bool LeaderBoardScrollList::touching() const {
    if (!m_viewport || !m_viewport->context()) return false;
    const auto& ctx = m_viewport->context();
    if (auto* mouse = dynamic_cast<const tavlist::ScrollViewportMouseContext*>(ctx.get()); mouse && mouse->inGesture())
        return true;
    auto* s = dynamic_cast<const tavlist::BaseScrollViewportStrategy*>(ctx->strategy().get());
    return s && s->touching();
}

void LeaderBoardScrollList::showRows(tavlist::DataProvider rows, bool keepPosition) {
    // Read before the new rows are set, since taking them moves the holder back to the top.
    const double y = m_listHolder ? m_listHolder->y() : 0;
    setDataProvider(std::move(rows));
    commitContentChange();
    if (!keepPosition) return;
    // Runs after the list has taken the rows (which puts them back at the top).
    invalidate([this, y] {
        if (!m_listHolder || !m_viewport) return;
        // The lowest allowed y puts the end of the content at the bottom of the window. With 172
        // visible and 450 of content it is -278, so an old y of -300 becomes -278; with 100 of
        // content it is 0 and the list stays at the top.
        const double lowest = std::min(0.0, m_listHolder->visibleHeight() - m_listHolder->contentHeight());
        const double to = std::clamp(y, lowest, 0.0);
        // The rows already start at the top, so there is nothing to restore.
        if (to == 0) return;
        const auto& ctx = m_viewport->context();
        auto strategy = ctx ? ctx->strategy() : nullptr;
        if (!strategy) return;
        // The easing adaptor is kept aside and put back after the jump. Left out, the list would
        // glide to the old position now, or later scrolls would lose their easing.
        auto eased = strategy->targetScrollAdaptor();
        strategy->setTargetScrollAdaptor(std::make_shared<JumpAdaptor>());
        strategy->setPosition({0, to});
        strategy->setTargetScrollAdaptor(eased);
        // Covers the case where the strategy did not leave the holder exactly at the wanted y.
        if (m_listHolder->y() != to) m_listHolder->setY(to);
        // The visible range has moved, so the cells for it are brought up after the jump.
        showCells();
    });
}

// rowX and rowY are meaningful only when the result is not null; a cell of another class gives
// null even though they were written.
ILeaderBoardRow* LeaderBoardScrollList::rowAt(double stageX, double stageY, double& rowX, double& rowY) {
    if (!m_listHolder || !m_layout) return nullptr;
    // The holder's space already holds the scroll offset and the inset.
    const auto p = m_listHolder->globalToLocal({stageX, stageY});
    const int32_t i = m_layout->getChildIndexAtPosition(p.x, p.y);
    // The layout can give an index with no cell behind it, such as a negative one for a point on
    // no row.
    if (i < 0 || static_cast<size_t>(i) >= m_cells.size()) return nullptr;
    auto& cell = *m_cells[static_cast<size_t>(i)];
    rowX = p.x - cell.rowDisplay().x();
    rowY = p.y - cell.rowDisplay().y();
    return dynamic_cast<ILeaderBoardRow*>(&cell);
}

void LeaderBoardScrollList::onPress(platform::Event& e) {
    auto* me = e.as<platform::MouseEvent>();
    if (!me) return;
    m_pressed = true;
    m_pressX = me->stageX;
    m_pressY = me->stageY;
    m_tapRule.notePress();
    // The row gets the point relative to its own corner, which is what its button areas are tested
    // against.
    double x = 0, y = 0;
    if (auto* row = rowAt(me->stageX, me->stageY, x, y)) row->handleMouseDown(x, y);
}

void LeaderBoardScrollList::onRelease(platform::Event& e) {
    auto* me = e.as<platform::MouseEvent>();
    if (!me) return;
    // A release with no press on this list before it is never a tap, however close it lies to an
    // old press point.
    const bool tap = m_pressed && m_tapRule.isTap(m_pressX, m_pressY, me->stageX, me->stageY);
    m_pressed = false;
    double x = 0, y = 0;
    if (tap)
        if (auto* row = rowAt(me->stageX, me->stageY, x, y)) row->handleMouseUp(x, y);
    // A drag, or a tap on another row than the press, leaves no button pressed.
    for (auto& cell : m_cells)
        if (auto* row = dynamic_cast<ILeaderBoardRow*>(cell.get())) row->releasePress();
}

}  // namespace qrx
