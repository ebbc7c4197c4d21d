#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "Game/Classes/GameBoard.h"
#include "platform/core/Connection.h"

namespace engine {
class InitializationAction;
}

namespace qrx {

/// The phone scene: builds itself once the start-up actions have completed,
/// runs the deferred start-up actions meanwhile and holds the first round
/// back until those have completed too.
class GameBoard_mobile : public GameBoard {
public:
    using Configure = void (*)();
    /// Makes the deferred actions ("DelayedAssetsInit_delay",
    /// "EmbeddedArtInit_delay", "UIDialogsInit_delay"); none until the
    /// asset loaders provide them.
    static platform::Hook<std::vector<std::shared_ptr<engine::InitializationAction>>()>& deferredActions();
    /// Phone hooks of the screens, ads and achievements (no-ops until those exist).
    struct PhoneHooks {
        platform::Hook<void()> hideBanner{"GameBoard_mobile.hideBanner", [] {}};
        platform::Hook<void()> addAchievementsView{"GameBoard_mobile.addAchievementsView", [] {}};
        platform::Hook<void()> homePageInitMC{"GameBoard_mobile.homePageInitMC", [] {}};
        platform::Hook<void(const std::string&, bool)> homePageState{"GameBoard_mobile.homePageState",
                                                                     [](const std::string&, bool) {}};
        platform::Hook<void(bool)> homePageMouse{"GameBoard_mobile.homePageMouse", [](bool) {}};
        platform::Hook<void(const std::string&)> openPausePanel{"GameBoard_mobile.openPausePanel",
                                                                [](const std::string&) {}};
        platform::Hook<bool()> socialPromotionDue{"GameBoard_mobile.socialPromotionDue", [] { return false; }};
        platform::Hook<void(const std::string&)> showHomeScreen{"GameBoard_mobile.showHomeScreen",
                                                                [](const std::string&) {}};
    };
    static PhoneHooks& phoneHooks();

    GameBoard_mobile() : GameBoard_mobile(nullptr) {}
    ~GameBoard_mobile() override;

    bool isDelayInitCompleted = false;
    bool isNeedStartGame = false;

    void startGame() override;

protected:
    /// `configure` sets the layout values before anything is built.
    explicit GameBoard_mobile(Configure configure);
    void init() override;
    /// Builds the scene (base build, classic layers, home states).
    virtual void init_Ex();

private:
    void onStartupComplete();
    void onDeferredComplete();
    platform::ScopedConnection m_initConn;
    bool m_waitingDeferred = false;
};

}  // namespace qrx
