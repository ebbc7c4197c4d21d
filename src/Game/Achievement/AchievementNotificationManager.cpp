/*
 * Listens on its own hub for finished and collected tiers, which AchievementData dispatches there,
 * and answers with a toast, points and tracking counts. Both handlers stay silent while
 * AchievementManager is syncing, because loading saved progress goes through the same setters and
 * sends the same events. One toast object is reused: it is filled first, then shown, and a timer
 * takes it off the top layer.
 */
#include "Game/Achievement/AchievementNotificationManager.h"

#include <algorithm>
#include <stdexcept>

#include "Game/Achievement/Event/AchievementEvent.h"
#include "Game/Achievement/manager/AchievementManager.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/HudView.h"
#include "Game/Managers/TrackManager.h"
#include "Game/Sounds/Sounds.h"
#include "Game/Utils/EmbedFont.h"
#include "QLocalization/QLoc.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "platform/display/Stage.h"

namespace qrx {

namespace {
// A ratio of zero or less falls back to 1, so no size is multiplied by zero.
double ratio() { return Defines::Offset_Ratio > 0 ? Defines::Offset_Ratio : 1; }

// Looked up afresh on each call; null when there is no stage or it has no such layer.
platform::DisplayObjectContainer* topLayer() {
    return Global::stage ? Global::stage->findChild<platform::DisplayObjectContainer>(HudView::TOP_LAYER_NAME).get()
                         : nullptr;
}
}  // namespace

// ---- toast ----------------------------------------------------------------------------------

AchievementNotification::AchievementNotification()
    : mBackground(EmbeddedArt::getAssetInstance("AchievementNotificationBackground")),
      mBadge(std::make_shared<AchievementSymbolicIcon>()),
      mTip(std::make_shared<platform::TextField>()),
      mName(std::make_shared<mobile::ui::TextView>()) {
    // An empty sprite stands in for missing art, so the size reads below have an object to work
    // on.
    if (!mBackground) mBackground = std::make_shared<platform::Sprite>();
    setMouseEnabled(false);
    setMouseChildren(false);
    addChild(mBackground);
    const double r = ratio();
    const double h = mBackground->height();
    mBadge->setX(10 * r);
    mBadge->setY((h - mBadge->sideLength()) / 2);
    addChild(mBadge);
    const double textX = mBadge->x() + mBadge->sideLength() + 10 * r;
    // At ratio 1 with a background 300 wide and a badge 50 wide, text starts at 10 + 50 + 10 = 70
    // and gets 300 - 70 - 10 = 220; a narrow background still leaves 40.
    const double textW = std::max(40 * r, mBackground->width() - textX - 10 * r);
    for (auto* t : {static_cast<platform::TextField*>(mTip.get()), static_cast<platform::TextField*>(mName.get())}) {
        platform::TextFormat f;
        f.size = (t == mTip.get() ? 12 : 16) * r;
        f.color = t == mTip.get() ? 0xFFE98A : 0xFFFFFF;
        f.bold = t != mTip.get();
        t->setDefaultTextFormat(f);
        t->setSelectable(false);
        t->setMouseEnabled(false);
        t->setWidth(textW);
        t->setHeight(f.size.value_or(12) * 1.5);
        t->setX(textX);
        useEmbedFont(*t);
    }
    mTip->setText(QLocalization::QLoc::t("Achievements", "Tip_Unlock"));
    // The tip ends at the middle of the background and the title starts there.
    mTip->setY(h / 2 - mTip->height());
    mName->setY(h / 2);
    addChild(mTip);
    addChild(mName);
}

AchievementNotification::~AchievementNotification() = default;

void AchievementNotification::setData(const std::string& icon, int tierIndex, const std::string& title) {
    static const char* const FRAMES[] = {AchievementSymbolicIcon::BRONZE_ICON_URL,
                                         AchievementSymbolicIcon::SILVER_ICON_URL,
                                         AchievementSymbolicIcon::GOLD_ICON_URL};
    // The index picks the frame: 0 bronze, 1 silver, 2 gold. Testing it before any setter means a
    // throw leaves the toast as it was.
    if (tierIndex < 0 || tierIndex > 2)
        throw std::out_of_range("The number of achievements in a group is greater than 3");
    mBadge->setCoreIconUrl(icon);
    mBadge->setFrameIconUrl(FRAMES[tierIndex]);
    auto f = mName->defaultTextFormat();
    mName->setTextFormat(f);
    mName->setText(title);
}

bool AchievementNotification::showing() const {
    auto* top = topLayer();
    return top && parent() == top;
}

void AchievementNotification::show() {
    auto* top = topLayer();
    if (!top) return;
    // A toast already up keeps its running timer: data arriving 2 seconds in is shown for the
    // remaining 1 second, without a new sound.
    if (parent() == top) return;
    // shared_from_this needs a shared_ptr owner, which notification() provides; on an object
    // without one it throws std::bad_weak_ptr.
    auto self = std::static_pointer_cast<platform::DisplayObject>(shared_from_this());
    top->addChild(self);
    setX((HudView::SIZE_NORMAL.x - mBackground->width()) / 2);
    setY(12 * ratio());
    mTimer = std::make_shared<platform::Timer>(NOTIFICATION_TIME, 1);
    // The toast owns the timer, so a strong pointer in its listener would form a cycle and keep
    // the toast alive.
    std::weak_ptr<platform::DisplayObject> weak = self;
    mTimerConn = mTimer->addEventListener(platform::TimerEvent::TIMER, [weak](platform::Event&) {
        auto held = weak.lock();
        auto* layer = topLayer();
        // Removes the toast only while it still sits on the current top layer, which may have
        // changed or gone during the wait.
        if (held && layer && held->parent() == layer) layer->removeChild(held.get());
    });
    mTimer->start();
    Sounds::play(Sounds::NAME_QRX_SFX_Celebration_Achievement);
}

// ---- hub ------------------------------------------------------------------------------------

AchievementNotificationManager::AchievementNotificationManager() {
    m_finishedConn =
        addEventListener(AchievementEvent::ACHIEVEMENT_FINISHED, [this](platform::Event& e) { onFinished(e); });
    m_collectedConn =
        addEventListener(AchievementEvent::ACHIEVEMENT_COLLECTED, [this](platform::Event& e) { onCollected(e); });
}

AchievementNotificationManager::~AchievementNotificationManager() = default;

const std::shared_ptr<AchievementNotification>& AchievementNotificationManager::notification() {
    if (!m_toast) m_toast = std::make_shared<AchievementNotification>();
    return m_toast;
}

void AchievementNotificationManager::onFinished(platform::Event& e) {
    auto* a = dynamic_cast<AchievementEvent*>(&e);
    if (!a || AchievementManager::getInstance().isSyncing()) return;
    auto& toast = *notification();
    // An index outside 0 to 2 throws here, before the toast is shown or the event counted.
    toast.setData(AchievementManager::getInstance().achievementModel()->getIcon(a->achievementGid), a->achievementIndex,
                  a->achievementTitle);
    toast.show();
    TrackManager::getInstance().count("achievement", a->achievementGid, a->achievementUid, a->achievementTitle,
                                      "completed", "", 1);
}

void AchievementNotificationManager::onCollected(platform::Event& e) {
    auto* a = dynamic_cast<AchievementEvent*>(&e);
    if (!a || AchievementManager::getInstance().isSyncing()) return;
    AchievementManager::getInstance().addAchievementValue(a->achievementValue);
    TrackManager::getInstance().count("achievement", a->achievementGid, a->achievementUid, a->achievementTitle,
                                      "collected", "", 1);
}

}  // namespace qrx
