#pragma once
#include <deque>
#include <map>
#include <optional>

#include "Game/Display/UIManager_mobile.h"
#include "platform/core/Connection.h"
#include "platform/display/Point.h"

namespace qrx {

/// The phone's dialog registry: its 19 packages (first set by user kind, the
/// rest delayed), its own classes served for the common ones, and the
/// dialogs built as their package arrives. Until the first board frame (while
/// start-up's writes are held) a dialog kept out of the game root is built
/// when first asked for, or one a frame once that frame is drawn.
class UIManager_iOS_iPhone : public UIManager_mobile {
public:
    static constexpr const char* RAD_LOADING_DIALOG_URL = "assets/rad_kalith_dialog/LoadingData";
    static constexpr const char* RAD_HUD_BELOW_URL = "assets/rad_kalith_dialog/HUD_Below";
    static constexpr const char* HOMESCREEN_URL = "assets/rad_kalith_dialog/HomeScreen";
    static constexpr const char* RAD_LEADBOARD_MOBILE_URL = "assets/rad_kalith_dialog/LeaderBoard_mobile";
    static constexpr const char* RAD_APP_UPGRADE_MOBILE_URL = "assets/rad_kalith_dialog/AppUpgrade";
    static constexpr const char* RAD_PANEL_SETTINGS_URL = "assets/rad_kalith_dialog/Panel_Settings";
    static constexpr const char* RAD_MSC_PANEL_URL = "assets/rad_kalith_dialog/MSCPanel";
    static constexpr const char* RAD_FTUE_LOGINFACEBOOK_URL = "assets/rad_kalith_dialog/FTUE_LoginFaceBook";
    static constexpr const char* RAD_FB_LOGIN_REWARD_URL = "assets/rad_kalith_dialog/FBLoginSuccess";
    static constexpr const char* RAD_TIP_FOR_TILE_URL = "assets/rad_kalith_dialog/TipForTile2";
    static constexpr const char* RAD_PAUSEGAME_URL = "assets/rad_kalith_dialog/PauseGamePanel";
    static constexpr const char* RAD_POPUP_URL = "assets/rad_kalith_dialog/PopupDialog";
    static constexpr const char* RAD_NPSSURVEY_URL = "assets/rad_kalith_dialog/NPSSurveyDialog";
    static constexpr const char* RAD_RATEPROMOT_URL = "assets/rad_kalith_dialog/RatingPrompt";
    static constexpr const char* RAD_PAIDAWARD_DIALOG_URL = "assets/rad_kalith_dialog/PaidAwardDialog";
    /// The hidden layer at the bottom of the stage that keeps the shared art.
    static constexpr const char* UNUSED_LAYER_NAME = "object_unuse_layer";

    UIManager_iOS_iPhone();

    /// The 19 packages in load order.
    std::vector<std::string> m_total_urls;
    /// A request for the key is served with the value.
    std::map<std::string, std::string> _classMap;

    /// How arrival builds one dialog of a package.
    struct Build {
        std::string asked;
        /// Built instead on tall screens ("" = the same).
        std::string tall;
        bool stopTimelines = false;
        /// Inserted into the game root just below its topmost child.
        bool intoRoot = false;
        /// Only when the root has children (the store panel).
        bool rootNeedsChildren = false;
        bool hidden = false;
        bool deviceStep = false;
        /// The entry tween's target, in base units (times `Offset_Ratio`).
        std::optional<platform::Point> entryPoint;
    };
    /// Package path -> what its arrival builds, in order.
    static const std::map<std::string, std::vector<Build>>& arrivalTable();
    /// The difference of two lists, keeping `all`'s order; each entry of
    /// `minus` removes one equal entry.
    static std::vector<std::string> listDifference(const std::vector<std::string>& all, std::vector<std::string> minus);
    /// Whether the paid edition's award has been shown (true unless the
    /// screen's offset ratio is 2, so never on Android's screen classes).
    static bool paidAwardShownOnce();

protected:
    std::string servedClass(const std::string& asked) const override;
    void createDialog(const norvo2::ResultItem& item) override;
    void checkPreloadedAssets(const norvo2::ResultItem& item) override;
    std::string shareArretUrlConvert(const std::string& importName) override;
    /// Builds the dialogs of an arrived package.
    virtual void buildArrived(const std::string& path);

public:
    DialogPtr getSingleDialog(const std::string& dialogClass) override;
    /// Arrival builds still waiting for the first board frame or a request.
    size_t pendingBuilds() const { return m_pending.size(); }

private:
    void build(const Build& b);
    void onPendingFrame();
    /// A build waiting, with the class a request for it is served (asked
    /// for every frame by the home and the round while the list is long).
    struct Pending {
        const Build* build;
        std::string served;
    };
    std::deque<Pending> m_pending;
    platform::ScopedConnection m_pendingFrame;
};

}  // namespace qrx
