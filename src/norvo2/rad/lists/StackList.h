#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "norvo2/rad/BaseUI.h"
#include "norvo2/rad/containers/ILayout.h"

namespace norvo2 {

/// Toolkit objects one after another with a fixed gap, optionally kept in
/// the order of a sort function. `Vertical` stacks along y, otherwise x.
class StackList : public BaseUI, public ILayout {
public:
    using Compare = std::function<int(const BaseUI&, const BaseUI&)>;

    std::shared_ptr<platform::DisplayObject> backing;

    /// Appends, attaches, sorts (when a sort function is set) and re-stacks;
    /// an object already in the list is left alone.
    void addItem(const std::shared_ptr<BaseUI>& item);
    /// Removes, detaches, destroys (with `destroy`) and re-stacks; unknown objects are ignored.
    void removeItem(const std::shared_ptr<BaseUI>& item, bool destroy = true);
    /// Destroys and detaches every entry.
    void clear();
    /// The gap after each entry; no re-stack.
    void setPadding(double p) { m_padding = p; }
    const std::vector<std::shared_ptr<BaseUI>>& items() const { return m_listItems; }
    /// No re-sort.
    void setSortFunction(Compare c) { m_sortFunction = std::move(c); }
    void sort();
    /// Only detaches the editor's backing marker; the list lays itself out.
    void doLayout() override;

protected:
    explicit StackList(bool vertical);

private:
    void restack();
    bool m_vertical;
    std::vector<std::shared_ptr<BaseUI>> m_listItems;
    double m_padding = 0;
    Compare m_sortFunction;
};

/// Stacks its entries top to bottom.
class VStackList : public StackList {
public:
    VStackList() : StackList(true) {}
};

/// Lines its entries up left to right.
class HStackList : public StackList {
public:
    HStackList() : StackList(false) {}
};

}  // namespace norvo2
