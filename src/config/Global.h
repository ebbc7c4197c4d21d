#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Singleton.h"

namespace platform {
class Stage;
}
namespace platform::gpu {
class GpuLayer;
}
namespace engine {
class BaseGame;
}
namespace QLocalization {
class ILocalizer;
}

namespace qrx {

class Player;
class GameBoard;
class HudView;
class Guide;
class UIManager;
class StatsTrackingManager;
class ViralManager;
class MFSManager;
class SocialLeaderboardManager;
class UrlTransform;
class UserData;

/// Every field of Global with its value at program start, written once:
/// the fields refer into one instance and the process reset assigns a fresh one.
struct GlobalValues {
    using Json = nlohmann::ordered_json;
    engine::BaseGame* game = nullptr;
    platform::gpu::GpuLayer* gameGpuLayer = nullptr;
    platform::Stage* stage = nullptr;
    std::shared_ptr<Player> player{};
    std::string loggedInUserId{};
    GameBoard* gameBoard = nullptr;
    std::shared_ptr<HudView> ui{};
    std::shared_ptr<Guide> guide{};
    Json guideData = Json::object();
    std::shared_ptr<QLocalization::ILocalizer> localizer{};
    std::shared_ptr<UIManager> uiManager{};
    std::shared_ptr<StatsTrackingManager> statsTrackingManager{};
    std::shared_ptr<ViralManager> viralManager{};
    std::shared_ptr<MFSManager> mfsManager{};
    std::shared_ptr<SocialLeaderboardManager> slbManager{};
    std::shared_ptr<UrlTransform> urlTransform{};
    std::shared_ptr<UserData> userData_localDebug{};
    Json serverData{};
    bool testMode = false;
    bool localDebug = false;
    bool packageAssets = false;
    bool IS_QLIVE = false;
    std::string assetPrefix{};
    std::string particlePrefix{};
    std::string preferredLocale = "en_US";
    bool forceUncached = false;
    std::string versionPrefix{};
    uint32_t perfTrackingRate = 0;
    std::string gameMode{};
    bool staticBoardFlag = false;
    bool firstPlay = true;
    bool startIdle = true;
    std::string unlockPowerUp{};
    bool pauseEnable = true;
    bool initComplete = false;
    bool oosTriggered = false;
    bool isQSCOpened = false;
    bool useAtfTexture = false;
    bool isDrillRuning = false;
    int preciousLevel = 1;
    bool recordHasLogin = false;
    double stageClickedTime = 0;
    int POPUP_Y_POSITION = 50;
    int POPUP_Y_POSITION_IPHONE5 = 90;
    double startSessionTime = 0;
    std::string startSessionTimeFormat{};
    double endSessionTime = 0;
    std::string endSessionTimeFormat{};
    int sessionRound = 0;
    int launchMode = 0;
};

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

    /// The record the fields below refer into.
    static inline GlobalValues s_values;

    // Game-wide objects. Display objects on the stage are not owned here.
    static inline engine::BaseGame*& game = s_values.game;
    /// The running game's GPU layer (the shell makes it with the game).
    static inline platform::gpu::GpuLayer*& gameGpuLayer = s_values.gameGpuLayer;
    static inline platform::Stage*& stage = s_values.stage;
    static inline std::shared_ptr<Player>& player = s_values.player;
    static inline std::string& loggedInUserId = s_values.loggedInUserId;
    static inline GameBoard*& gameBoard = s_values.gameBoard;
    static inline std::shared_ptr<HudView>& ui = s_values.ui;
    static inline std::shared_ptr<Guide>& guide = s_values.guide;
    static inline Json& guideData = s_values.guideData;
    static inline std::shared_ptr<QLocalization::ILocalizer>& localizer = s_values.localizer;
    static inline std::shared_ptr<UIManager>& uiManager = s_values.uiManager;
    static inline std::shared_ptr<StatsTrackingManager>& statsTrackingManager = s_values.statsTrackingManager;
    static inline std::shared_ptr<ViralManager>& viralManager = s_values.viralManager;
    static inline std::shared_ptr<MFSManager>& mfsManager = s_values.mfsManager;
    static inline std::shared_ptr<SocialLeaderboardManager>& slbManager = s_values.slbManager;
    static inline std::shared_ptr<UrlTransform>& urlTransform = s_values.urlTransform;
    static inline std::shared_ptr<UserData>& userData_localDebug = s_values.userData_localDebug;
    static inline Json& serverData = s_values.serverData;

    // Launch flags.
    static inline bool& testMode = s_values.testMode;
    static inline bool& localDebug = s_values.localDebug;
    /// The run reads the installed package's own unhashed files (under
    /// `assetPrefix`) though it is neither a test nor a local-debug run: the
    /// browser edition on its simulated page, whose player is a real one.
    static inline bool& packageAssets = s_values.packageAssets;
    /// Whether asset addresses are the package's own (the prefix and the
    /// path), not looked up in a hashed index.
    static bool unhashedAssets() { return s_values.localDebug || s_values.testMode || s_values.packageAssets; }
    static inline bool& IS_QLIVE = s_values.IS_QLIVE;
    static inline std::string& assetPrefix = s_values.assetPrefix;
    static inline std::string& particlePrefix = s_values.particlePrefix;
    static inline std::string& preferredLocale = s_values.preferredLocale;
    static inline bool& forceUncached = s_values.forceUncached;
    static inline std::string& versionPrefix = s_values.versionPrefix;
    static inline uint32_t& perfTrackingRate = s_values.perfTrackingRate;
    static inline std::string& gameMode = s_values.gameMode;
    /// Deterministic boards: draws from Rndm, "Automation" variants.
    static inline bool& staticBoardFlag = s_values.staticBoardFlag;

    // Cross-screen flags and values.
    static inline bool& firstPlay = s_values.firstPlay;
    static inline bool& startIdle = s_values.startIdle;
    static inline std::string& unlockPowerUp = s_values.unlockPowerUp;
    static inline bool& pauseEnable = s_values.pauseEnable;
    static inline bool& initComplete = s_values.initComplete;
    static inline bool& oosTriggered = s_values.oosTriggered;
    static inline bool& isQSCOpened = s_values.isQSCOpened;
    static inline bool& useAtfTexture = s_values.useAtfTexture;
    static inline bool& isDrillRuning = s_values.isDrillRuning;
    static inline int& preciousLevel = s_values.preciousLevel;
    static inline bool& recordHasLogin = s_values.recordHasLogin;
    static inline double& stageClickedTime = s_values.stageClickedTime;
    static inline int& POPUP_Y_POSITION = s_values.POPUP_Y_POSITION;
    static inline int& POPUP_Y_POSITION_IPHONE5 = s_values.POPUP_Y_POSITION_IPHONE5;

    // Session bookkeeping.
    static inline double& startSessionTime = s_values.startSessionTime;
    static inline std::string& startSessionTimeFormat = s_values.startSessionTimeFormat;
    static inline double& endSessionTime = s_values.endSessionTime;
    static inline std::string& endSessionTimeFormat = s_values.endSessionTimeFormat;
    static inline int& sessionRound = s_values.sessionRound;
    static inline int& launchMode = s_values.launchMode;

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
    /// Registered wherever the registry is used, so the process reset always resets it.
    static inline const platform::ProcessResetHook s_resetHook{[] { resetAll(); }};
};

}  // namespace qrx
