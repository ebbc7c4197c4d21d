/*
 * Keeps an ordered list of icons and shows the first five as a column. Adding or removing an icon
 * changes the list and rebuilds the column through resetDisplay. saveQueue, loadQueue and reset
 * change the list alone.
 */
#include "Engine/Display/DynamicIconQueue.h"

#include "Engine/Display/QueuedIcon.h"

namespace engine {

DynamicIconQueue::DynamicIconQueue() {
    platform::Sprite::setVisible(false);
    setMouseEnabled(true);
    setMouseChildren(true);
}

bool DynamicIconQueue::addIcon(const std::shared_ptr<QueuedIcon>& icon) {
    if (m_locked || !icon || getIconByName(icon->iconName())) return false;
    m_icons.push_back(icon);
    resetDisplay();
    return true;
}

std::shared_ptr<QueuedIcon> DynamicIconQueue::getIconByName(const std::string& name) const {
    for (const auto& i : m_icons)
        if (i && i->iconName() == name) return i;
    return nullptr;
}

void DynamicIconQueue::removeIconByName(const std::string& name) {
    for (auto it = m_icons.begin(); it != m_icons.end(); ++it)
        if (*it && (*it)->iconName() == name) {
            m_icons.erase(it);
            resetDisplay();
            return;
        }
}

std::vector<std::shared_ptr<QueuedIcon>> DynamicIconQueue::saveQueue() {
    auto out = std::move(m_icons);
    m_icons.clear();
    return out;
}

void DynamicIconQueue::loadQueue(std::vector<std::shared_ptr<QueuedIcon>> icons) { m_icons = std::move(icons); }

void DynamicIconQueue::reset() { m_icons.clear(); }

// The list is checked at the time of the call, so an icon added later does not show a queue that
// was hidden for being empty.
void DynamicIconQueue::setVisible(bool v) { platform::Sprite::setVisible(v && !m_icons.empty()); }

void DynamicIconQueue::resetDisplay() {
    removeChildren();
    // Icons past the fifth wait in the list and move up at the rebuild after an earlier one is
    // removed.
    for (size_t i = 0; i < m_icons.size() && i < static_cast<size_t>(MAX_ICONS_DISPLAYED); ++i) {
        if (!m_icons[i]) continue;
        // loadQueue does not filter nulls; a null at index 2 leaves the slot at y = 120 empty.
        m_icons[i]->setY(ICON_SPACING * static_cast<double>(i));
        addChild(m_icons[i]);
    }
}

}  // namespace engine
