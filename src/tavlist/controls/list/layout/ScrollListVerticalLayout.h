#pragma once
#include <cmath>

#include "tavlist/controls/list/layout/IScrollListLayout.h"

namespace tavlist {

class IScrollListItemRenderer;

/// Stacks every row from the top, each as wide as the list's scroll bounds
/// less the layout's side padding, with the list's separator between rows.
/// Rows are never hidden or recycled by scroll position.
class ScrollListVerticalLayout : public IScrollListVerticalLayout {
public:
    void updateDisplay() override;
    void updateScrollPosition() override {}
    const platform::Point& getPositionFromIndex(uint32_t index) override;
    int32_t getChildIndexAtPosition(double x, double y) const override;
    double getContentWidth() const override { return m_contentWidth; }
    double getContentHeight() const override { return m_contentHeight; }
    const std::shared_ptr<BoxPadding>& padding() const override { return m_padding; }
    void setPadding(std::shared_ptr<BoxPadding> p) override;
    IScrollListContainer* target() const override { return m_target; }
    void setTarget(IScrollListContainer* t) override { m_target = t; }
    double itemHeight() const override { return m_itemHeight; }
    void setItemHeight(double h) override;
    bool useVariableHeight() const override { return m_useVariableHeight; }
    void setUseVariableHeight(bool v) override;
    void dispose() override { m_target = nullptr; }

protected:
    static bool compareItemPosition(const std::shared_ptr<IScrollListItemRenderer>& row, double position);
    static bool isWithinRange(const std::shared_ptr<IScrollListItemRenderer>& row, double position);

private:
    void place(bool full);

    IScrollListContainer* m_target = nullptr;
    double m_contentWidth = NAN, m_contentHeight = NAN;
    double m_itemHeight = NAN;
    std::shared_ptr<BoxPadding> m_padding = BoxPadding::make();
    bool m_useVariableHeight = false;
    platform::Point m_point;
};

}  // namespace tavlist
