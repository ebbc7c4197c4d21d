/*
 * Runs the collect loop between the model and the panel. Showing the panel scrolls to the first
 * waiting award; a collect runs through the panel, whose callback marks the tier in the model, and
 * the model's event comes back to refresh the row and scroll to the next one. Two flags, scrolling
 * and collecting, block further collects and closing until the step under way has ended.
 */
#include "Game/Achievement/AchievementController.h"

#include "Game/Classes/Player.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/Managers/PlayerManager.h"
#include "config/Global.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/io/File.h"

namespace qrx {

// The model reads its groups from the AchievementConfig tables here, so the configuration must be
// loaded before this controller is made.
AchievementController::AchievementController() : m_model(std::make_shared<AchievementModel>()) {
    m_modelConn = m_model->addEventListener(AchievementEvent::ACHIEVEMENT_COLLECTED, [this](platform::Event& e) {
        if (auto* a = dynamic_cast<AchievementEvent*>(&e)) onModelCollected(a->achievementGid);
    });
}

AchievementController::~AchievementController() = default;

const std::shared_ptr<AchievementView>& AchievementController::view() {
    if (!m_view) {
        m_view = AchievementView::create();
        m_view->setDelegate(this);
        m_view->initData(m_model->getAmount(), m_model->data());
    }
    return m_view;
}

void AchievementController::addViewToStage() { view()->addToStage(); }

void AchievementController::addViewToStageAfterBoard() {
    platform::Stage* stage = Global::stage;
    if (!stage || !platform::File::holdingWrites()) {
        addViewToStage();
        return;
    }
    // A wait already running is enough; a second listener is not added.
    if (m_stageLater.connected()) return;
    m_stageLater = stage->addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) {
        if (platform::File::holdingWrites()) return;
        // Disconnecting first makes the staging happen once instead of on each later frame.
        m_stageLater.disconnect();
        addViewToStage();
    });
}

bool AchievementController::needCollect() { return m_model->needCollect(); }

void AchievementController::showView() {
    auto& v = *view();
    // Laid out on the stage before its rows are filled, as when staged at start-up.
    v.addToStage();
    v.updateValue(m_model->getCollectedAmount(), m_model->getCollectedValue());
    v.updateList();
    v.show();
    scrollToNextCollect();
}

void AchievementController::scrollToNextCollect() {
    m_scrolling = true;
    const int index = m_model->nextCollectPosition();
    if (index < 0) {
        view()->setButtonStatus(AchievementView::BUTTON_CLOSE);
        m_scrolling = false;
        return;
    }
    view()->scrollToListItem(index, [this](const std::string& award) {
        // "coin_500" gives AWARD_COIN; an empty award matches nothing and sends no event, but the
        // Collect button is still set.
        const char* type = award.find("cash") != std::string::npos      ? AWARD_CASH
                           : award.find("coin") != std::string::npos    ? AWARD_COIN
                           : award.find("emerald") != std::string::npos ? AWARD_EMERALD
                                                                        : nullptr;
        if (type) dispatchEvent(AchievementEvent(type));
        m_view->setButtonStatus(AchievementView::BUTTON_COLLECT);
        m_scrolling = false;
    });
}

void AchievementController::onCollect() {
    if (m_collecting || m_scrolling) return;
    const int index = m_model->nextCollectPosition();
    if (index < 0) return;
    // Stays set until onModelCollected has run, so a second press cannot start another collect for
    // the same tier.
    m_collecting = true;
    view()->collect(index, [this](const std::string& kind) {
        if (kind == "cash")
            PlayerManager::send(PlayerEvent::CASH_CHANGED);
        else if (kind == "coin")
            PlayerManager::send(PlayerEvent::GOLD_CHANGED);
        else if (kind == "emerald")
            PlayerManager::send(PlayerEvent::TREASURE_CHANGE);
        m_model->collect();
        // The award just paid and the tier's mark reach storage in one save,
        // so a stop in between can neither pay twice nor lose the award.
        if (Global::player) Global::player->saveAchievementData();
    });
}

void AchievementController::onModelCollected(const std::string& gid) {
    // The row data is rebuilt first, so the panel is not told to update the row ahead of its new
    // content.
    m_model->invalidate(gid);
    // Tests the member instead of calling view(), which would build the panel.
    if (m_view) {
        m_view->updateValue(m_model->getCollectedAmount(), m_model->getCollectedValue());
        m_view->updateListItem(m_model->getIndex(gid));
        scrollToNextCollect();
    }
    // If the scroll to the next award is still running, its own flag keeps presses blocked after
    // this one is cleared.
    m_collecting = false;
}

void AchievementController::onClose() {
    if (m_collecting || m_scrolling) return;
    view()->close();
    dispatchEvent(AchievementEvent(ACHIEVEMENT_CLOSED));
    if (Global::player) Global::player->saveAchievementData();
}

}  // namespace qrx
