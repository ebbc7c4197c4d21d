#pragma once
#include <map>
#include <memory>
#include <vector>

#include "norvo2/rad/buttons/QSelectableButton.h"
#include "platform/core/Connection.h"

namespace norvo2 {

/// Keeps one of several selectable buttons selected.
class TabGroup {
public:
    /// Groups `tabs`; the first is clicked, so the group selects and records it.
    explicit TabGroup(std::vector<std::shared_ptr<QSelectableButton>> tabs = {});
    ~TabGroup();
    TabGroup(const TabGroup&) = delete;
    TabGroup& operator=(const TabGroup&) = delete;

    void addTab(const std::shared_ptr<QSelectableButton>& tab);
    void removeTab(const std::shared_ptr<QSelectableButton>& tab);
    /// Changes the looks only: selectedTab keeps its value, no event is sent.
    void selectTab(const QSelectableButton* tab);
    /// Clicks the tab at `index` (0 .. count - 1); any other index does nothing.
    void selectTabByIndex(int index);
    const std::vector<std::shared_ptr<QSelectableButton>>& tabs() const { return m_tabs; }
    const std::shared_ptr<QSelectableButton>& selectedTab() const { return m_selectedTab; }
    void setEnabled(bool v);
    bool enabled() const { return m_enabled; }
    /// Detaches the group from every tab; selectedTab keeps its value.
    void destroy();

private:
    void listen(const std::shared_ptr<QSelectableButton>& tab);

    std::vector<std::shared_ptr<QSelectableButton>> m_tabs;
    std::shared_ptr<QSelectableButton> m_selectedTab;
    bool m_enabled = true;
    std::map<const QSelectableButton*, platform::ScopedConnection> m_listeners;
};

}  // namespace norvo2
