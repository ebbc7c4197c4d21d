#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Game/Managers/PopupManager.h"
#include "platform/display/Sprite.h"

namespace qrx {

class Gem;
class GemBox;
class McHome;

/// A layout size in pixels.
struct UISize {
    double x = 760;
    double y = 600;
};

/// The HUD as the play scene, its effects, the round flow and the managers
/// reach it (`Global::ui`): every call answers with the neutral behaviour (no
/// widgets, no home page). The HUD controller (`UI`, on the display side)
/// derives from it and does the work, so the logic never includes display.
class HudView : public platform::Sprite {
public:
    using Size = UISize;
    static constexpr const char* DIALOG_LAYER_NAME = "dialogs_layer";
    static constexpr const char* EFFECT_LAYER_NAME = "effect_layer";
    static constexpr const char* TOP_LAYER_NAME = "top_layer";
    static constexpr const char* MAIN_LAYER_NAME = "main_game";
    static constexpr const char* PRELOADER_LAYER_NAME = "prelaoder";
    /// The layout size of the screen; the play scene's variants set it.
    static inline Size SIZE_NORMAL{};

    /// Subscribes to the new board's drill-start, time and score signals.
    virtual void registerGameEvents(GemBox& /*box*/) {}
    virtual void initGameStart() {}
    virtual void resetTimeBar() {}
    virtual void appearDrillDepth() {}
    virtual void showReadyAnimation() {}
    /// Whether a home page exists (the scene shows it for returning players).
    virtual bool hasHomePage() const { return m_homePage != nullptr; }
    virtual void showHomePage() {}
    /// Whether the home page exists and is shown.
    virtual bool homePageShown() const { return false; }
    /// The home page (null before the HUD controller makes it).
    const std::shared_ptr<McHome>& homePage() const { return m_homePage; }
    /// The time bar: whether it exists, is visible and on the display list.
    virtual bool timeBarShown() const { return false; }
    /// Its position in its parent plus (30, 30), in stage pixels.
    virtual platform::Point timeBarTarget() const { return {}; }
    virtual void playTimeBarHighlight(int /*flashes*/, double /*seconds*/) {}
    /// The friends-in-dirt bar: the centre of a friend's icon in stage
    /// pixels while it is on the display (none: no bar, or no such icon).
    virtual std::optional<platform::Point> friendIconCentre(const std::string& /*uid*/) const { return std::nullopt; }
    /// Flies the friend's icon to a stage point (grown 20 px in 0.2 s, then
    /// 0.3 s to the point while shrinking to one cell) and disposes it there.
    virtual void flyFriendIcon(const std::string& /*uid*/, platform::Point /*to*/, double /*cellSize*/) {}
    virtual void removeFriendItemByQid(const std::string& /*uid*/) {}
    /// Whether the HUD has a friends-in-dirt bar.
    virtual bool hasFriendsInDirtBar() const { return false; }
    /// Writes the next hidden friend's depth on the bar (a friend gem was used).
    virtual void showNextFriendInDirtDepth() {}
    /// The HUD's work when the round state changes ("started", "over", "stop"):
    /// the HUD controller of both editions does it, the round end included.
    virtual void onGameStateChange(const std::string& /*state*/) {}

    // -- in-round calls of the board ------------------------------------------
    /// A gem of a charged colour was collected: grow that colour's bar.
    virtual void updateGemCollection(const std::string& /*colour*/) {}
    /// Stage point near the right end of the colour's fill gauge; (0, 0) without a bar.
    virtual platform::Point getPosOfPowerUpBar(const std::string& /*colour*/) const { return {}; }
    virtual void updateScoreBarGoldText(const std::string& /*text*/) {}
    virtual void showScoreMultiplerIcon(double /*x*/, double /*y*/, const std::string& /*texture*/) {}
    /// The closing's announcement after the clock ran out.
    virtual bool showTimeUpAnimation() { return false; }
    virtual void setPauseButtonUsable(bool /*usable*/) {}
    virtual void disableImpulseButton() {}
    /// The friend drill parks beside a friend gem; the drills' two passes
    /// (the first returns its length in s); the bought drill shows with no gem.
    virtual void showFriendDrill(const std::shared_ptr<Gem>& /*gem*/, const std::string& /*uid*/) {}
    virtual double friendDrillFirstLine(int /*row*/) { return 1; }
    virtual void friendDrillSecondLine(int /*row*/) {}
    virtual double impulseDrillFirstLine(int /*row*/) { return 1; }
    virtual void impulseDrillShow() {}
    virtual void impulseDrillSecondLine(int /*row*/) {}

    /// Opens the browser's friend selector for a request type ("66004" gift,
    /// "66005" invitation, "66006" item request; `item` the gift or item
    /// asked for, "" for none): the prize-bar form for gifts while incentive
    /// gifts are on. A new dialog each time, queued behind others unless `queued` is false.
    /// The display's override keeps the same default arguments.
    virtual void showFriendDialog(const std::string& /*type*/, const std::string& /*item*/,
                                  const std::string& /*source*/, const std::vector<std::string>& /*defaultIds*/ = {},
                                  const std::vector<std::string>& /*preferredIds*/ = {}, bool /*queued*/ = true) {}

    // -- the level-up mark the player's level check keeps ---------------------
    /// For `LEVEL_UP` marks the level-up popup as needed; other
    /// types are ignored. The mark lives across rounds: only a level check
    /// changes it.
    virtual void markNeedPopups(const std::string& type) {
        if (type == PopupManager::LEVEL_UP) m_need_popup_level_up = true;
    }
    /// For `LEVEL_UP` clears the mark; other types are ignored.
    void unMarkNeedlessPopups(const std::string& type) {
        if (type == PopupManager::LEVEL_UP) m_need_popup_level_up = false;
    }
    bool levelUpMarked() const { return m_need_popup_level_up; }

protected:
    std::shared_ptr<McHome> m_homePage;
    bool m_need_popup_level_up = false;
};

}  // namespace qrx
