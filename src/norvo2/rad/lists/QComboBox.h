#pragma once
#include <memory>
#include <vector>

#include "norvo2/rad/BaseUI.h"
#include "norvo2/rad/buttons/QToggleButton.h"
#include "norvo2/rad/buttons/TabGroup.h"
#include "norvo2/rad/containers/ILayout.h"
#include "norvo2/rad/containers/QContainer.h"
#include "norvo2/rad/lists/StackList.h"
#include "platform/core/Connection.h"

namespace norvo2 {

/// A drop-down: its toggle `button` opens `listContainer` (holding the
/// `list` of selectable entries) on top of the stage; any release outside
/// the combo closes it.
class QComboBox : public BaseUI, public ILayout {
public:
    QComboBox();

    std::shared_ptr<QToggleButton> button;
    std::shared_ptr<VStackList> list;
    std::shared_ptr<QContainer> listContainer;

    /// The entry's release closes the open list; it joins the group and the list.
    void addItem(const std::shared_ptr<QSelectableButton>& item);
    /// Entries without the combo's release handler (the release-outside rule closes the list).
    void addItems(const std::vector<std::shared_ptr<QSelectableButton>>& items);
    void removeItem(const std::shared_ptr<QSelectableButton>& item);
    void clear();
    void doLayout() override;
    void setEnabled(bool v) override;
    bool listOpen() const { return listContainer && listContainer->parent() != nullptr; }
    TabGroup& group() { return *m_group; }

private:
    void onButtonRelease();
    void onStageRelease(platform::Event& e);

    platform::Point m_originalListPosition;
    std::unique_ptr<TabGroup> m_group = std::make_unique<TabGroup>();
    platform::ScopedConnection m_buttonConn, m_stageConn;
    std::vector<platform::ScopedConnection> m_itemConns;
};

}  // namespace norvo2
