#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "norvo2/rad/dialogs/DialogData.h"
#include "platform/core/Seam.h"
#include "platform/display/Point.h"

namespace platform {
class DisplayObject;
}

namespace qrx {

/// What the game's logic asks of its display: the registry's dialogs, the
/// dialogs a manager drives, the home page, the leaderboard panel and the
/// HUD's flights. The wiring pass installs the display's; before it, every
/// call answers the neutral value (no dialog, nothing shown, the tutorial
/// over), so the logic never includes or links display code.
class DialogSource : public platform::Seam<DialogSource> {
public:
    static constexpr const char* seamName = "DialogSource";
    static constexpr int TUTORIAL_OVER = 999;
    /// The phone HUD's layer that holds the achievement panel.
    static constexpr const char* ACHIEVEMENT_LAYER = "achievement_layer";
    /// Kinds of icon that fly to the HUD.
    static constexpr const char* FLY_GOLD = "gold";
    static constexpr const char* FLY_GREEN = "green";
    static constexpr const char* FLY_CASH = "cash";
    using Done = std::function<void()>;
    using Json = nlohmann::ordered_json;

    virtual ~DialogSource();

    // -- dialogs ----------------------------------------------------------------------
    /// The registry's shared instance of a dialog class; null while its art
    /// has not arrived.
    virtual std::shared_ptr<platform::DisplayObject> singleDialog(const std::string& dialogClass);
    /// The data of the phone popup a queued request of `type` shows.
    virtual norvo2::DialogData popupData(const std::string& type, const Json& para);
    /// The rate prompt, told what led to it; nothing while its art is missing.
    virtual void showRatePrompt(const std::string& triggerSource);
    /// The survey page at `url`; false while its art is missing.
    virtual bool showSurvey(const std::string& url);
    /// The remove-ads offer, `onAccept` when bought; false while its art is missing.
    virtual bool showRemoveAdOffer(Done onAccept);
    /// The message centre's panel: shown with `onClose`, or marked offline.
    virtual void showInboxPanel(Done onClose);
    virtual void inboxPanelOffline();
    /// A modal dialog takes the input from the home page, and gives it back.
    virtual void modalDialogUp(bool up);

    // -- the home page and the leaderboard ---------------------------------------------
    /// Whether the phone home page shows its leaderboard.
    virtual bool homeLeaderboardShown();
    /// The phone home page goes to its leaderboard.
    virtual void showHomeLeaderboard();
    /// The leaderboard panel re-checks its cooldowns.
    virtual void checkLeaderboardTimeOut();
    /// The coins fly from the leaderboard cover.
    virtual void playCoverGiveAnimation();

    // -- the HUD, the store and the tutorial ---------------------------------------------
    /// Icons of `kind` fly from `start` to the HUD's bar, then `done` (at
    /// once when nothing can fly).
    virtual void flyToHud(const std::string& kind, platform::Point start, Done done);
    /// The store's direct purchase of the smallest pack covering `count` of `kind`.
    virtual void directPurchase(const std::string& kind, int count, Done onSuccess, Done onFail);
    /// The tutorial's phone section (TUTORIAL_OVER when past it).
    virtual int tutorialSection();
};

}  // namespace qrx
