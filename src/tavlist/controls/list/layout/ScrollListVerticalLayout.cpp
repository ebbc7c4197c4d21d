/*
 * Stacks rows downwards and works out the total size of the content. Setters store a changed value
 * and, once a target is set, run a placing pass over its rows; setTarget() itself places nothing,
 * so an update has to follow it. Position lookups read the rows' current y and height, so they are
 * only as fresh as the last pass.
 */
#include "tavlist/controls/list/layout/ScrollListVerticalLayout.h"

#include "platform/display/DisplayObject.h"
#include "tavlist/controls/list/IScrollListContainer.h"
#include "tavlist/enum/OrientationEnum.h"
#include "tavlist/util/DisplayPositionSearch.h"

namespace tavlist {

void ScrollListVerticalLayout::updateDisplay() { place(true); }

void ScrollListVerticalLayout::setPadding(std::shared_ptr<BoxPadding> p) {
    if (!p || BoxPadding::equals(p.get(), m_padding.get())) return;
    m_padding = std::move(p);
    if (m_target) place(false);
}

void ScrollListVerticalLayout::setItemHeight(double h) {
    // NaN differs from itself, so the second test is needed to skip a pass when NaN is set again.
    // With NaN, rows keep their own height.
    if (h == m_itemHeight || (std::isnan(h) && std::isnan(m_itemHeight))) return;
    m_itemHeight = h;
    if (m_target) updateDisplay();
}

void ScrollListVerticalLayout::setUseVariableHeight(bool v) {
    if (v == m_useVariableHeight) return;
    m_useVariableHeight = v;
    if (m_target) {
        updateDisplay();
        updateScrollPosition();
    }
}

void ScrollListVerticalLayout::place(bool full) {
    if (!m_target) return;
    const auto& rows = m_target->renderers();
    const double w = m_target->scrollBounds().width - m_padding->left - m_padding->right;
    const int32_t s = m_target->seperatorLength();
    const auto& data = m_target->dataProvider();
    int32_t y = m_padding->top;
    double sum = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        auto& r = *rows[i];
        r.lock();
        if (full) {
            r.setOrientation(OrientationEnum::VERTICAL);
            r.setUseVariableWidth(false);
            r.setUseVariableHeight(m_useVariableHeight);
        }
        r.setRowWidth(w);
        if (!std::isnan(m_itemHeight)) r.setRowHeight(m_itemHeight);
        if (full) r.setData(data && i < data->size() ? (*data)[i] : nullptr);
        // Unlocking comes before the height is read: it applies held changes, and with variable
        // height that can resize the row.
        r.unlock();
        r.rowDisplay().setX(0);
        r.rowDisplay().setY(y);
        if (full) m_target->addRendererToDisplay(r);
        // Each y is cut to a whole number while sum keeps fractions: two rows of 20.5 with
        // separator 2 and no padding lie at 0 and 22, and the content height is 43.
        y = static_cast<int32_t>(y + r.rowHeight());
        y = static_cast<int32_t>(y + s);
        sum += r.rowHeight();
    }
    // size() is unsigned, so size() - 1 on an empty list would wrap to a huge number.
    const double gaps = rows.empty() ? 0 : static_cast<double>(rows.size() - 1) * s;
    m_contentHeight = sum + gaps + m_padding->top + m_padding->bottom;
    m_contentWidth = m_target->scrollBounds().width;
    m_target->commitContentChange();
}

const platform::Point& ScrollListVerticalLayout::getPositionFromIndex(uint32_t index) {
    if (!m_target) return m_point;
    const auto& rows = m_target->renderers();
    if (index >= rows.size()) {
        m_point.x = 0;
        m_point.y = 0;
        return m_point;
    }
    m_point.x = 0;
    // Negative because the content moves up to show lower rows: layout top padding 3, row y 53 and
    // list padding 0 give -50.
    m_point.y = -(rows[index]->rowDisplay().y() - m_padding->top) - m_target->listTopPadding();
    return m_point;
}

bool ScrollListVerticalLayout::compareItemPosition(const std::shared_ptr<IScrollListItemRenderer>& row,
                                                   double position) {
    const double y = row->rowDisplay().y();
    // True for a row that ends above the position. A row at 50 with height 48 gives true at 99 but
    // not at 98, which isWithinRange() still counts as inside.
    return y < position && y + row->rowHeight() < position;
}

bool ScrollListVerticalLayout::isWithinRange(const std::shared_ptr<IScrollListItemRenderer>& row, double position) {
    const double y = row->rowDisplay().y();
    return y <= position && position <= y + row->rowHeight();
}

int32_t ScrollListVerticalLayout::getChildIndexAtPosition(double, double y) const {
    if (!m_target) return -1;
    using Row = std::shared_ptr<IScrollListItemRenderer>;
    return DisplayPositionSearch::findCellIndexInPosition<Row>(m_target->renderers(), y, compareItemPosition,
                                                               isWithinRange);
}

}  // namespace tavlist
