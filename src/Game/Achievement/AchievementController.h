#pragma once
#include <memory>

#include "Game/Achievement/Event/AchievementEvent.h"
#include "Game/Achievement/Model/AchievementModel.h"
#include "Game/Achievement/View/AchievementView.h"
#include "platform/core/Connection.h"
#include "platform/core/Singleton.h"
#include "platform/events/EventDispatcher.h"

namespace qrx {

/// Owns the achievement model and the list panel and runs the collect flow:
/// the panel stops on each waiting award in turn, pays it on Collect and
/// offers Close only when nothing is left. The model is made with the
/// controller; the panel only when first put on the stage or shown, so the
/// rules run without a display.
class AchievementController : public platform::EventDispatcher,
                              public platform::Singleton<AchievementController>,
                              public OnCollectListener {
public:
    static constexpr const char* ACHIEVEMENT_CLOSED = AchievementEvent::ACHIEVEMENT_CLOSED;
    static constexpr const char* AWARD_CASH = AchievementEvent::ACHIEVEMENT_AWARD_CASH;
    static constexpr const char* AWARD_COIN = AchievementEvent::ACHIEVEMENT_AWARD_COIN;
    static constexpr const char* AWARD_EMERALD = AchievementEvent::ACHIEVEMENT_AWARD_EMERALD;

    AchievementController();
    ~AchievementController() override;

    /// When true, the next switch to the leaderboard state skips the view.
    bool skipDisplay = false;

    const std::shared_ptr<AchievementModel>& model() const { return m_model; }
    /// The panel, built on first use.
    const std::shared_ptr<AchievementView>& view();
    bool hasView() const { return m_view != nullptr; }
    /// Puts the panel, hidden, on the HUD's achievement layer.
    void addViewToStage();
    /// The same once the first board frame is drawn (while start-up's writes
    /// are held): its rows load their pictures as they are staged, which
    /// neither the home nor the board shows. Showing the panel stages it first.
    void addViewToStageAfterBoard();
    /// Opens the panel and scrolls to the first waiting award.
    void showView();
    /// Whether a finished tier waits to be collected (fixes which one).
    bool needCollect();

    void onCollect() override;
    void onClose() override;

    bool busy() const { return m_scrolling || m_collecting; }

private:
    void scrollToNextCollect();
    void onModelCollected(const std::string& gid);

    std::shared_ptr<AchievementModel> m_model;
    std::shared_ptr<AchievementView> m_view;
    bool m_scrolling = false;
    bool m_collecting = false;
    platform::ScopedConnection m_modelConn;
    platform::ScopedConnection m_stageLater;
};

}  // namespace qrx
