#pragma once
#include <memory>
#include <string>

#include "Game/Achievement/View/AchievementItemRenderer.h"
#include "platform/core/Connection.h"
#include "platform/core/Singleton.h"
#include "platform/events/EventDispatcher.h"
#include "platform/time/Timer.h"

namespace qrx {

/// The "unlocked" toast: background, the tier's badge, the tip and the title.
class AchievementNotification : public platform::Sprite {
public:
    static constexpr int64_t NOTIFICATION_TIME = 3000;

    AchievementNotification();
    ~AchievementNotification() override;
    /// Tier 0 to 2; any other throws "The number of achievements in a group is greater than 3".
    void setData(const std::string& icon, int tierIndex, const std::string& title);
    /// Onto the top layer for NOTIFICATION_TIME, with the fanfare; a toast
    /// already up only takes the new data.
    void show();
    bool showing() const;
    const std::shared_ptr<AchievementSymbolicIcon>& badge() const { return mBadge; }
    const std::shared_ptr<platform::TextField>& tipLine() const { return mTip; }
    const std::shared_ptr<mobile::ui::TextView>& nameLine() const { return mName; }

private:
    std::shared_ptr<platform::DisplayObject> mBackground;
    std::shared_ptr<AchievementSymbolicIcon> mBadge;
    std::shared_ptr<platform::TextField> mTip;
    std::shared_ptr<mobile::ui::TextView> mName;
    std::shared_ptr<platform::Timer> mTimer;
    platform::ScopedConnection mTimerConn;
};

/// The hub on which tiers announce themselves: a finished tier shows the
/// toast, a collected one adds its points; both are counted.
class AchievementNotificationManager : public platform::EventDispatcher,
                                       public platform::Singleton<AchievementNotificationManager> {
public:
    AchievementNotificationManager();
    ~AchievementNotificationManager() override;
    /// The one toast, made on first need.
    const std::shared_ptr<AchievementNotification>& notification();

private:
    void onFinished(platform::Event& e);
    void onCollected(platform::Event& e);
    std::shared_ptr<AchievementNotification> m_toast;
    platform::ScopedConnection m_finishedConn, m_collectedConn;
};

}  // namespace qrx
