/*
 * Links a list of tabs so that a release on one marks it selected and the others unselected.
 * Listeners, kept by tab address, record the tab and then refresh the looks through selectTab.
 * Removing the selected tab falls back to the first one left.
 */
#include "norvo2/rad/buttons/TabGroup.h"

#include <algorithm>

namespace norvo2 {

TabGroup::TabGroup(std::vector<std::shared_ptr<QSelectableButton>> tabs) {
    for (auto& t : tabs) {
        listen(t);
        m_tabs.push_back(t);
    }
    if (!m_tabs.empty()) {
        m_tabs.front()->click();
        m_selectedTab = m_tabs.front();
    }
}

TabGroup::~TabGroup() = default;

void TabGroup::listen(const std::shared_ptr<QSelectableButton>& tab) {
    std::weak_ptr<QSelectableButton> weak = tab;
    // Holds the tab weakly, so the tab's own listener does not keep it alive.
    m_listeners[tab.get()] = tab->addEventListener(QButtonEvent::RELEASE, [this, weak](platform::Event&) {
        if (auto t = weak.lock()) {
            m_selectedTab = t;
            selectTab(t.get());
        }
    });
}

void TabGroup::addTab(const std::shared_ptr<QSelectableButton>& tab) {
    listen(tab);
    m_tabs.push_back(tab);
    if (m_tabs.size() == 1) {
        selectTab(tab.get());
        m_selectedTab = tab;
    }
}

void TabGroup::removeTab(const std::shared_ptr<QSelectableButton>& tab) {
    auto it = std::find(m_tabs.begin(), m_tabs.end(), tab);
    if (it == m_tabs.end()) return;
    m_listeners.erase(tab.get());
    m_tabs.erase(it);
    if (m_selectedTab == tab) {
        if (m_tabs.empty()) {
            m_selectedTab.reset();
        } else {
            // With A, B, C and C selected, removing C selects A by look and record only, without a
            // click.
            selectTab(m_tabs.front().get());
            m_selectedTab = m_tabs.front();
        }
    }
}

void TabGroup::selectTab(const QSelectableButton* tab) {
    // Iterates over a copy, so a change to m_tabs while a tab updates its look cannot invalidate
    // the loop.
    auto tabs = m_tabs;
    for (auto& t : tabs) {
        if (t.get() == tab)
            t->select();
        else
            t->unselect();
    }
}

void TabGroup::selectTabByIndex(int index) {
    if (index < 0 || index >= static_cast<int>(m_tabs.size())) return;
    auto t = m_tabs[index];
    t->click();
}

void TabGroup::setEnabled(bool v) {
    m_enabled = v;
    for (auto& t : m_tabs) t->setEnabled(v);
}

void TabGroup::destroy() {
    m_listeners.clear();
    m_tabs.clear();
}

}  // namespace norvo2
