#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {
class Stage;
}
namespace QLocalization {
class ILocalizer;
}

namespace qrx {

class Game;
class Player;
class GameBoard;
class UI;
class Guide;
class UIManager;
class StatsTrackingManager;
class ViralManager;
class MFSManager;
class UrlTransform;
class UserData;

/// The game's static registry of process-wide objects, launch flags,
/// cross-screen flags and the per-option merge functions of the cloud save.
class Global {
public:
    using Json = nlohmann::ordered_json;

    static constexpr const char* GAME_MODE_HARDWARE = "Hardware";
    static constexpr const char* GAME_MODE_SOFTWARE = "Software";
    static constexpr int DIRECT_LAUNCH = 0;
    static constexpr int LN_LAUNCH = 1;
    static constexpr int PN_LAUNCH = 2;

    // Game-wide objects. Display objects on the stage are not owned here.
    static Game* game;
    static platform::Stage* stage;
    static std::shared_ptr<Player> player;
    static std::string loggedInUserId;
    static GameBoard* gameBoard;
    static std::shared_ptr<UI> ui;
    static std::shared_ptr<Guide> guide;
    static Json guideData;
    static std::shared_ptr<QLocalization::ILocalizer> localizer;
    static std::shared_ptr<UIManager> uiManager;
    static std::shared_ptr<StatsTrackingManager> statsTrackingManager;
    static std::shared_ptr<ViralManager> viralManager;
    static std::shared_ptr<MFSManager> mfsManager;
    static std::shared_ptr<UrlTransform> urlTransform;
    static std::shared_ptr<UserData> userData_localDebug;
    static Json serverData;

    // Launch flags.
    static bool testMode;
    static bool localDebug;
    static bool IS_QLIVE;
    static std::string assetPrefix;
    static std::string particlePrefix;
    static std::string preferredLocale;
    static bool forceUncached;
    static std::string versionPrefix;
    static uint32_t perfTrackingRate;
    static std::string gameMode;
    /// Deterministic boards: draws from Rndm, "Automation" variants.
    static bool staticBoardFlag;

    // Cross-screen flags and values.
    static bool firstPlay;
    static bool startIdle;
    static std::string unlockPowerUp;
    static bool pauseEnable;
    static bool initComplete;
    static bool oosTriggered;
    static bool isQSCOpened;
    static bool useAtfTexture;
    static bool isDrillRuning;
    static int preciousLevel;
    static bool recordHasLogin;
    static double stageClickedTime;
    static int POPUP_Y_POSITION;
    static int POPUP_Y_POSITION_IPHONE5;

    // Session bookkeeping.
    static double startSessionTime;
    static std::string startSessionTimeFormat;
    static double endSessionTime;
    static std::string endSessionTimeFormat;
    static int sessionRound;
    static int launchMode;

    /// The URL an asset path loads from: the asset prefix in test or
    /// local-debug mode, else the hashed URL; then the URL transform.
    static std::string getURL(const std::string& path);
    /// Browser edition: asks the host page for the payment frame.
    static void showAddGoldAndCashDialog(int kind);

    // Option merge functions: (device value, server value) -> merged value;
    // a missing side is null.
    static Json mobile_hasloginedFB_Function(const Json& local, const Json& remote);
    static Json mobile_lastLoginedFB_Time_Function(const Json& local, const Json& remote);
    static Json mobile_has_paid_pw_slot_Function(const Json& local, const Json& remote);
    static Json mobile_has_android_paid_Function(const Json& local, const Json& remote);
    static Json mobile_has_seen_freeDrill_tip_Function(const Json& local, const Json& remote);
    static Json mobile_has_got_free_drill_Function(const Json& local, const Json& remote);
    static Json mobile_seen_intro_lava_Function(const Json& local, const Json& remote);
    static Json mobile_seen_intro_iron_Function(const Json& local, const Json& remote);
    static Json mobile_seen_intro_friend_Function(const Json& local, const Json& remote);
    static Json mobile_isPayer_Function(const Json& local, const Json& remote);
    static Json mobile_fbHasRecordInstall_Function(const Json& local, const Json& remote);
    /// The shared "either is true" rule.
    static Json syncMobileBoolValue(const Json& local, const Json& remote);

    using MergeFunction = Json (*)(const Json&, const Json&);
    /// The merge function named key + "_Function", or null when there is none.
    static MergeFunction findMergeFunction(const std::string& optionKey);
    /// Merges two option objects in place: every "mobile" key through its
    /// function (device value without one); other keys untouched.
    static void mergeOptions(Json& device, Json& server);

    /// Every field back to its initial value (tests).
    static void resetAll();
};

}  // namespace qrx
