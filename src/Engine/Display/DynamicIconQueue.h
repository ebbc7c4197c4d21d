#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"

namespace engine {

class QueuedIcon;

/// A column of at most five clickable icons, unique by name, that can be
/// locked against new ones. The engine keeps one; this game never shows it.
class DynamicIconQueue : public platform::Sprite {
public:
    static constexpr int MAX_ICONS_DISPLAYED = 5;
    static constexpr double ICON_SPACING = 60;

    DynamicIconQueue();

    /// False while locked or when an icon of that name is listed.
    bool addIcon(const std::shared_ptr<QueuedIcon>& icon);
    std::shared_ptr<QueuedIcon> getIconByName(const std::string& name) const;
    void removeIconByName(const std::string& name);
    /// Hands the list over and leaves the queue empty.
    std::vector<std::shared_ptr<QueuedIcon>> saveQueue();
    void loadQueue(std::vector<std::shared_ptr<QueuedIcon>> icons);
    void reset();
    const std::vector<std::shared_ptr<QueuedIcon>>& icons() const { return m_icons; }
    bool locked() const { return m_locked; }
    void setLocked(bool v) { m_locked = v; }
    /// Shown only when asked to and holding at least one icon.
    void setVisible(bool v);

private:
    void resetDisplay();

    std::vector<std::shared_ptr<QueuedIcon>> m_icons;
    bool m_locked = false;
};

}  // namespace engine
